#include "uikit/input/length_limit.h"

#include "platform/core/ui.h"

#include <QLineEdit>
#include <QPointer>
#include <QValidator>

namespace uikit {
namespace {

constexpr auto limitName = "lengthLimit";

/// A field's own length limit cuts what comes in to the room that is left. A text the validator refuses is
/// taken back by the field whole, whichever way it came in, and the field reports it as rejected input.
class LengthLimit final : public QValidator {
public:
    LengthLimit(int characters, CountedPart counted, const QValidator* own, QObject* parent)
        : QValidator(parent), nCharacters(characters), counted_(std::move(counted)), own_(own) {
        setObjectName(limitName);
    }

    void setCharacters(int characters) { nCharacters = characters; }

    State validate(QString& text, int& position) const override {
        if ((counted_ ? counted_(text) : text).size() > nCharacters)
            return Invalid;
        return own_ ? own_->validate(text, position) : Acceptable;
    }

    void fixup(QString& text) const override {
        if (own_)
            own_->fixup(text);
    }

private:
    int nCharacters;
    CountedPart counted_;
    QPointer<const QValidator> own_;  ///< the field's validator of its own, if it had one
};

}  // namespace

void limitLength(QLineEdit& field, int characters, CountedPart counted) {
    if (auto* limit = dynamic_cast<LengthLimit*>(field.findChild<QValidator*>(limitName, Qt::FindDirectChildrenOnly))) {
        limit->setCharacters(characters);
        return;
    }
    // Without a length of its own: the field would cut a text before the validator sees it.
    field.setMaxLength(32767);
    field.setValidator(new LengthLimit(characters, std::move(counted), field.validator(), &field));
    QObject::connect(&field, &QLineEdit::inputRejected, &field, [] { core::ui().beep(); });
}

}  // namespace uikit
