/*
 * Picks the bound control for a widget by testing its runtime type from top to bottom, and the
 * first match wins. The control is only constructed here; check boxes, list boxes and text fields
 * look up their source later, in `bind`.
 */
#include "uikit/bound/combo_box.h"
#include "uikit/bound/simple_controls.h"
#include "uikit/grid/tree_grid.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QTreeWidget>

namespace uikit {

std::shared_ptr<BoundControl> BoundControl::make(QWidget* widget, CzqControlManager& manager) {
    if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget))
        return std::make_shared<CzqTextBox>(widget, manager);
    if (qobject_cast<QTextEdit*>(widget))
        return std::make_shared<CzqRTextBox>(widget, manager);
    if (auto* combo = qobject_cast<forms::ComboBox*>(widget))
        return std::make_shared<CzqComboBox>(combo, manager);
    if (auto* list = qobject_cast<QListWidget*>(widget))
        return std::make_shared<CzqListBox>(list, manager);
    if (auto* box = qobject_cast<QCheckBox*>(widget))
        return std::make_shared<CzqCheckBox>(box, manager);
    if (auto* tree = qobject_cast<QTreeWidget*>(widget))
        return std::make_shared<CzqTreeView>(tree, manager);
    if (auto* grid = qobject_cast<Grid*>(widget))
        return std::make_shared<CZqTreGrd>(grid, manager);
    if (qobject_cast<QLabel*>(widget))
        return std::make_shared<BoundWithoutValue>(Kind::Label, widget, manager);
    if (qobject_cast<QRadioButton*>(widget))
        return std::make_shared<BoundWithoutValue>(Kind::Option, widget, manager);
    // Has to stay behind the check box and radio button tests: both classes derive from
    // QAbstractButton, so a check box caught here would become a button without a value.
    if (qobject_cast<QAbstractButton*>(widget))
        return std::make_shared<BoundWithoutValue>(Kind::Button, widget, manager);
    // Also the answer for a null widget, since qobject_cast passes null through.
    return nullptr;
}

}  // namespace uikit
