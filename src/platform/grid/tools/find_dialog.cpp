/*
 * Builds the find or replace window and runs its commands on the grid. Every command button is
 * usable only while there is a text to find, and its work starts only after `finishEdit` has
 * agreed. The fields are read afresh for each search, so changes count at once. Replacing relies
 * on `findText` to move from match to match.
 */
#include "platform/grid/tools/find_dialog.h"

#include "platform/core/locale.h"
#include "platform/core/ui.h"
#include "platform/grid/view/grid_view.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace grid {

using core::localized;

FindWindow::FindWindow(GridView& view, bool replacing)
    : QDialog(&view), view_(view), text_(new QLineEdit),
      entire_(new QCheckBox(localized("Nur ganze &Zelle", "Match &entire cell text"))),
      matchCase_(new QCheckBox(localized("&Groß-/Kleinschreibung beachten", "Match &case"))),
      backward_(new QCheckBox(localized("Nach &oben suchen", "Search &up"))) {
    setWindowTitle(replacing ? localized("Ersetzen", "Replace") : localized("Suchen", "Find"));
    auto* fields = new QFormLayout;
    auto* buttons = new QVBoxLayout;
    auto* both = new QHBoxLayout(this);
    both->addLayout(fields, 1);
    both->addLayout(buttons);

    fields->addRow(localized("&Suchen nach", "Fi&nd what"), text_);
    // Stays null in a window that only finds; `replaceAt` uses it and is reached only from the
    // replace buttons.
    if (replacing)
        fields->addRow(localized("Ersetzen &durch", "Re&place with"), replacement_ = new QLineEdit);
    for (QCheckBox* box : {entire_, matchCase_, backward_})
        fields->addRow(box);

    const auto addCommand = [&](const QString& caption, std::function<void()> work) {
        auto* button = new QPushButton(caption);
        // The field starts empty, and `textChanged` comes only with the first change.
        button->setEnabled(false);
        buttons->addWidget(button);
        connect(text_, &QLineEdit::textChanged, button,
                [button](const QString& text) { button->setEnabled(!text.isEmpty()); });
        // The handler outlives the constructor, so it holds `work` itself instead of a reference.
        connect(button, &QPushButton::clicked, this, [this, work = std::move(work)] {
            if (view_.finishEdit())
                view_.guarded(work);
        });
        return button;
    };
    addCommand(localized("&Weitersuchen", "&Find next"), [this] { findNext(); })->setDefault(true);
    if (replacing) {
        // If the current cell does not match, nothing is replaced and the click only moves on to
        // the next match.
        addCommand(localized("E&rsetzen", "&Replace"), [this] {
            replaceAt(view_.current());
            findNext();
        });
        addCommand(localized("&Alle ersetzen", "Replace &all"), [this] { replaceAll(); });
    }
    auto* closer = new QPushButton(localized("Schließen", "Close"));
    connect(closer, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(closer);
    buttons->addStretch();
}

// Two boxes ask the opposite of the fields they fill: a ticked `entire_` makes `partial` false, a
// ticked `matchCase_` makes `ignoreCase` false.
Search FindWindow::search() const {
    return {text_->text(), !entire_->isChecked(), !matchCase_->isChecked(), backward_->isChecked()};
}

void FindWindow::findNext() {
    std::optional<Position> found = findText(view_.sheet(), search(), view_.current());
    // The second pass covers the whole sheet from its first cell, or from its last when searching
    // backward, so it can find the current cell itself.
    if (!found)
        found = findText(view_.sheet(), search());
    if (found)
        view_.gotoCell(*found);
    else
        core::ui().inform(localized("'%1' wurde nicht gefunden.", "Cannot find '%1'.").arg(text_->text()));
}

bool FindWindow::replaceAt(Position at) {
    // A current position of -1 gives an empty cell, which a search text that is not empty cannot
    // match.
    const Cell shown = at.isData() ? view_.fetch(at) : Cell();
    if (!view_.isEditable() || shown.readOnly() || !search().matches(shown.text()))
        return false;
    view_.modify(at, [this](Cell& cell) { cell.setText(search().replaced(cell.text(), replacement_->text())); });
    view_.redraw();
    return true;
}

void FindWindow::replaceAll() {
    int count = 0;
    // Goes on behind the cell just changed, so replacing "a" by "aa" does not find its own result
    // again. Cells that refuse the change are passed over and not counted.
    for (auto at = findText(view_.sheet(), search()); at; at = findText(view_.sheet(), search(), at))
        count += replaceAt(*at) ? 1 : 0;
    core::ui().inform(localized("Geänderte Zellen: %1", "Cells changed: %1").arg(count));
}

}  // namespace grid
