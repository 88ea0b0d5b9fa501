/// The tools that every module's bar carries, under the names that the host and the forms know them by.
#pragma once

#include "platform/forms/bar/bar.h"

namespace applib {

struct CZQActiveBar {
    static constexpr const char* MNU_CUT_TOOLNAME = "tCut";
    static constexpr const char* MNU_COPY_TOOLNAME = "tCopy";
    static constexpr const char* MNU_PASTE_TOOLNAME = "tPaste";
    static constexpr const char* MNU_DELETE_TOOLNAME = "tDelete";
    static constexpr const char* MNU_ROWINSERT_TOOLNAME = "tRowInsert";
    static constexpr const char* MNU_SELECTIONLIST_TOOLNAME = "tSelectionlist";
    static constexpr const char* MNU_SELECTIONLISTSORT_TOOLNAME = "tSelectionlistSort";
    static constexpr const char* MNU_IMPORT_TOOLNAME = "tImport";
    static constexpr const char* MNU_EXPORT_TOOLNAME = "tExport";
    static constexpr const char* MNU_EXITMODUL_TOOLNAME = "tExitModul";
    static constexpr const char* MNU_PROJVERW_TOOLNAME = "tProjVerw";  ///< opens the project manager
    static constexpr const char* MNU_GRPDATKOP_TOOLNAME = "tGrpDatKop";
    static constexpr const char* MNU_ZQINTELLISENSE_TOOLNAME = "tZqIntelliSense";  ///< switches input proposals
    static constexpr const char* MNU_ZQABVERSION_TOOLNAME = "tZqABVersion";        ///< its caption is the bar's version
    static constexpr const char* MNU_ZQPOPUP_BANDNAME = "bdZQPopup";               ///< the context menu

    /// The tools that a module's bar must have.
    static QStringList ARRAY_TOOLNAMES();
    static bool IsToolInArrayToolnames(const QString& sToolname);
    /// Whether the tool acts on the control that has the focus, rather than on the module.
    static bool IsCMToolName(const QString& sToolname);
    /// A shortcut of the bar as the keys that stand for it: "^x" for Ctrl+X, "+^{F11}", "{DELETE}". Codes 1 to 26
    /// are Ctrl and a letter, 27 to 37 the keys F1 to F11, the next three elevens the same with Ctrl, Shift and
    /// Shift+Ctrl, 71 to 75 the insert, delete and backspace keys with their modifiers. Throws for another code.
    static QString ABKeyCodeToSendKeyStr(int ABKeyCode);
};

/// The required tools with their usual captions and their fixed shortcuts.
const std::vector<forms::ToolDescription>& commonTools();

/// Adds the required tools; a module may then change their captions. Raise `version` whenever the
/// module's tool bars change, so that arrangements which users saved for the old ones are dropped.
void addCommonTools(forms::Bar& bar, int version);

/// Adds `tImport` and `tExport`, which grids put into the context menu. The host does this.
void addExchangeTools(forms::Bar& bar);

}  // namespace applib
