#include "uikit/design/resizer_page.h"

#include "platform/core/error.h"
#include "platform/core/locale.h"
#include "uikit/design/named.h"
#include "uikit/input/length_limit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

namespace uikit {
namespace {

constexpr int percentageDigits = 3;
constexpr int whole = 100;

std::optional<int> percentageIn(const forms::LineEdit* field) {
    const double rounded = std::nearbyint(field->number().value_or(-1));
    return rounded >= 0 && rounded <= whole ? std::optional(static_cast<int>(rounded)) : std::nullopt;
}

/// A rule written by hand may hold more digits than the box takes; they are shown as they are, and the box
/// takes three again once the user has shortened them.
void showShare(forms::LineEdit* field, const QString& text) {
    limitLength(*field, std::max(percentageDigits, static_cast<int>(text.size())));
    field->setText(text);
}

}  // namespace

papzqResizer::papzqResizer() : PropertyPage("Resizer") {
    const auto [left, right] = body().columns<2>({1, 0});
    list_ = named("zqtgrCtls", left.tree({"Controls"}));
    list_->setRootIsDecorated(false);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fields_ = right.group("Resize-Properties");
    addRuleFields();
    // A click on another control must not take the row away from a share that is still invalid.
    list_->viewport()->installEventFilter(this);
    connect(list_, &QTreeWidget::currentItemChanged, this, core::handler([this] {
                storeRow();
                showRow(list_->indexOfTopLevelItem(list_->currentItem()));
            }));
}

void papzqResizer::addRuleFields() {
    constexpr int indent = 20;
    behaviour_ = new forms::Options(this);
    const auto addOption = [this](eBehaviour behaviour, const QString& text) {
        behaviour_->addButton(fields_.add(new QRadioButton(text)), static_cast<int>(behaviour));
    };
    const auto addDetails = [this] {
        const forms::Panel details = fields_.section();
        details.widget()->setContentsMargins(indent, 0, 0, 0);
        return details;
    };
    connect(behaviour_, &QButtonGroup::idClicked, this, [this] { followBehaviour(); });

    addOption(resNoResize, "Keine Größenveränderung");
    addOption(resNoResizeButMove, "Keine Größenveränderung, aber Verschieben");
    moveOnly_ = addDetails();
    moveOnly_.label("Control soll beim Vergrössern oder Verkleinern am Rand bleiben")->setWordWrap(false);
    direction_ =
        moveOnly_.options({{static_cast<int>(resMoveWithWidth), "Mit der Breite verschieben"},
                           {static_cast<int>(resMoveWithHeight), "Mit der Höhe verschieben"},
                           {static_cast<int>(resMoveWithWidthAndHeight), "Mit der Breite und Höhe verschieben"}});

    addOption(resResizeAndMove, "Größenveränderung und Verschieben");
    shares_ = addDetails();
    auto field = percentages_.begin();
    for (const auto& [title, prefix] :
         {std::pair("Größenveränderung", "tbResize"), std::pair("Verschieben", "tbMove")}) {
        const forms::Panel group = shares_.group(title);
        for (const auto& [caption, suffix] :
             {std::pair("Mit der Breite:", "Width"), std::pair("Mit der Höhe:", "Height")}) {
            *field = named(QString(prefix) + suffix, group.numberEdit(caption, "% (von 0 bis 100)"));
            limitLength(**field, percentageDigits);
            (*field)->installEventFilter(this);
            connect(*field, &QLineEdit::textEdited, this, [field = *field](const QString& text) {
                if (text.size() <= percentageDigits)
                    limitLength(*field, percentageDigits);
            });
            ++field;
        }
    }
}

bool papzqResizer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_->viewport()) {
        const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
        return press && shares_.widget()->isEnabled() &&
               std::ranges::any_of(percentages_, [](const forms::LineEdit* field) { return !percentageIn(field); });
    }
    auto* field = static_cast<forms::LineEdit*>(watched);
    if (event->type() == QEvent::FocusOut && !percentageIn(field)) {
        // An invalid share keeps the focus while it moves within the page. Where it leaves the page for the
        // frame's buttons, the box falls back to 0. A menu or another window only borrows the focus.
        const QWidget* next = QApplication::focusWidget();
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        if (next && isAncestorOf(next))
            QTimer::singleShot(0, field, [field] { field->setFocus(Qt::OtherFocusReason); });
        else
            showShare(field, "0");
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool leaves = key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter;
    return leaves && !percentageIn(field);
}

void papzqResizer::SelectionChanged(const QObjectList& selected) {
    if (const auto first =
            std::ranges::find_if(selected, [](QObject* object) { return qobject_cast<ZQResizer*>(object); });
        first != selected.end())
        resizer_ = static_cast<ZQResizer*>(*first);
    if (!resizer_)
        return;

    row_ = -1;
    list_->clear();
    rules_ = resizer_->GetResizeCtlProperties();
    // Every name stays readable however narrow the page becomes.
    int widest = list_->fontMetrics().horizontalAdvance(list_->headerItem()->text(0));
    for (const ResizeRule& rule : rules_) {
        new QTreeWidgetItem(list_, {rule.CtlName});
        widest = std::max(widest, list_->fontMetrics().horizontalAdvance(rule.CtlName));
    }
    constexpr int spare = 16;
    list_->setMinimumWidth(widest + 2 * list_->frameWidth() + spare);
    list_->setCurrentItem(list_->findItems(appliedName_, Qt::MatchFixedString).value(0, list_->topLevelItem(0)));
    fields_.setVisible(!rules_.empty());
    setChanged(!rules_.empty());
}

void papzqResizer::followBehaviour() {
    const auto behaviour = static_cast<eBehaviour>(behaviour_->value());
    moveOnly_.setEnabled(behaviour == resNoResizeButMove);
    shares_.setEnabled(behaviour == resResizeAndMove);
    direction_->setValue(behaviour == resNoResizeButMove ? std::max(0, direction_->value()) : -1);
    if (behaviour != resResizeAndMove)
        for (forms::LineEdit* field : percentages_)
            showShare(field, "0");
}

void papzqResizer::showRow(int row) {
    row_ = row;
    if (row < 0)
        return;
    const ResizeRule& rule = rules_.at(row);
    behaviour_->setValue(static_cast<int>(rule.Behaviour));
    for (std::size_t share = 0; share < percentages_.size(); ++share)
        showShare(percentages_[share], QString::number(rule.SpecifiedBehaviour[share]));
    followBehaviour();
    if (rule.Behaviour != resNoResizeButMove)
        return;
    direction_->setValue(rule.SpecifiedBehaviour[0]);
    if (direction_->value() < 0)
        throw core::Error(
            QString("papResizer->SetValueNoResizeButMove: Unbekannter Wert %1").arg(rule.SpecifiedBehaviour[0]));
}

void papzqResizer::storeRow() {
    if (row_ < 0 || behaviour_->value() < 0)
        return;
    ResizeRule& rule = rules_.at(row_);
    rule.Behaviour = static_cast<eBehaviour>(behaviour_->value());
    if (rule.Behaviour == resNoResizeButMove && direction_->value() >= 0)
        rule.SpecifiedBehaviour[0] = direction_->value();
    const auto isValid = [](const forms::LineEdit* field) { return percentageIn(field).has_value(); };
    if (rule.Behaviour == resResizeAndMove && std::ranges::all_of(percentages_, isValid))
        for (std::size_t share = 0; share < percentages_.size(); ++share)
            rule.SpecifiedBehaviour[share] = *percentageIn(percentages_[share]);
}

void papzqResizer::ApplyChanges() {
    if (!resizer_)
        return;
    storeRow();
    if (row_ >= 0)
        appliedName_ = rules_[row_].CtlName;
    resizer_->SetResizeCtlProperties(rules_);
    SelectionChanged({});
}

}  // namespace uikit
