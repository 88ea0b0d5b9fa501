#include "uikit/input/length_limit.h"

#include "platform/core/ui.h"

#include <QLineEdit>
#include <QValidator>

namespace uikit {
namespace {

/// A field's own length limit cuts what comes in to the room that is left. A text the validator refuses is
/// taken back by the field whole, whichever way it came in, and the field reports it as rejected input.
class LengthLimit final : public QValidator {
public:
    LengthLimit(int characters, QObject* parent) : QValidator(parent), nCharacters(characters) {}

    State validate(QString& text, int&) const override { return text.size() > nCharacters ? Invalid : Acceptable; }

private:
    int nCharacters;
};

}  // namespace

void limitLength(QLineEdit& field, int characters) {
    // Without a length of its own: the field would cut a text before the validator sees it.
    field.setMaxLength(32767);
    field.setValidator(new LengthLimit(characters, &field));
    QObject::connect(&field, &QLineEdit::inputRejected, &field, [] { core::ui().beep(); });
}

}  // namespace uikit
