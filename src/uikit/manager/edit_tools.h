/// The editing tools of the menu bar and its context menu, as the bound controls see them.
#pragma once

#include <QString>

#include <functional>

class QKeyCombination;
class QObject;

namespace uikit {

enum class EditTool { Cut, Copy, Paste, Delete, RowInsert, SelectionList, SelectionListSort, Import, Export };

/// Which tools the control that has the focus can serve.
struct ToolStates {
    bool cut = false;
    bool copy = false;
    bool paste = false;
    bool remove = false;
    bool rowInsert = false;
    bool selectionList = false;  ///< sorted or not
    bool copyGroupData = false;
};

// Without a main window these three do nothing.

void SetActivebarPopupEnabled(const ToolStates& tools);
void RemoveImportExportTools();
/// Opens the context menu at the mouse.
void trackPopupMenu();

/// Calls `perform` for every click on an editing tool, until `receiver` ends.
void onEditTool(QObject* receiver, std::function<void(EditTool)> perform);

/// Presses a tool's key in a control, without setting off the tool's own shortcut again.
void sendToolKey(QObject& control, QKeyCombination key);

/// Whether typing is completed from earlier inputs in the active module window.
bool completionIsOn();
/// Which of a column's three tooltips is shown, from 1.
int toolTipLevel();
void showHelpContext(int context);

}  // namespace uikit
