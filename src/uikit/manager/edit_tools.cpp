/*
 * Connects the application's menu bar with the bound controls, in both directions. Controls report
 * which tools they can serve, and this sets the matching menu entries; a click comes back as a
 * tool name over the shared events, is turned into an EditTool and handed to the registered
 * receiver. A control can then be sent the tool's key as if it had been typed. The remaining
 * functions pass on application-wide settings and help.
 */
#include "uikit/manager/edit_tools.h"

#include "applib/display.h"
#include "applib/globals.h"
#include "applib/modules/common_tools.h"
#include "platform/core/error.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace uikit {
namespace {

using applib::CZqGlobals;
using Names = applib::CZQActiveBar;

/// The shared events end with the last handle on the globals, so a listener holds one.
struct GlobalsKeeper : QObject {
    using QObject::QObject;
    CZqGlobals globals;
};

/// Claims every key for the object that it filters.
struct ShortcutBlocker : QObject {
    // An accepted ShortcutOverride tells Qt to deliver the key as ordinary input instead of
    // looking for a shortcut. Returning true also keeps the control from handling that event
    // itself; other events pass through.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        event->accept();
        return true;
    }
};

EditTool toolNamed(const QString& name) {
    static constexpr std::pair<const char*, EditTool> tools[] = {
        {Names::MNU_CUT_TOOLNAME, EditTool::Cut},
        {Names::MNU_COPY_TOOLNAME, EditTool::Copy},
        {Names::MNU_PASTE_TOOLNAME, EditTool::Paste},
        {Names::MNU_DELETE_TOOLNAME, EditTool::Delete},
        {Names::MNU_ROWINSERT_TOOLNAME, EditTool::RowInsert},
        {Names::MNU_SELECTIONLIST_TOOLNAME, EditTool::SelectionList},
        {Names::MNU_SELECTIONLISTSORT_TOOLNAME, EditTool::SelectionListSort},
        {Names::MNU_IMPORT_TOOLNAME, EditTool::Import},
        {Names::MNU_EXPORT_TOOLNAME, EditTool::Export},
    };
    // Names are compared without regard to case. One that is not in the table throws, which the
    // guard in onEditTool catches.
    for (const auto& [known, tool] : tools)
        if (name.compare(known, Qt::CaseInsensitive) == 0)
            return tool;
    throw core::Error("Toolname " + name + " kann vom CM nicht weiterverarbeitet werden.");
}

}  // namespace

void SetActivebarPopupEnabled(const ToolStates& tools) {
    const forms::Bar* bar = CZqGlobals().GetMDIParentAB();
    if (!bar)
        return;
    const std::pair<const char*, bool> states[] = {
        {Names::MNU_COPY_TOOLNAME, tools.copy},
        {Names::MNU_CUT_TOOLNAME, tools.cut},
        {Names::MNU_PASTE_TOOLNAME, tools.paste},
        {Names::MNU_DELETE_TOOLNAME, tools.remove},
        {Names::MNU_ROWINSERT_TOOLNAME, tools.rowInsert},
        {Names::MNU_SELECTIONLIST_TOOLNAME, tools.selectionList},
        {Names::MNU_SELECTIONLISTSORT_TOOLNAME, tools.selectionList},
        {Names::MNU_GRPDATKOP_TOOLNAME, tools.copyGroupData},
    };
    // A tool that this bar does not have is passed over.
    for (const auto& [name, enabled] : states)
        if (QAction* tool = bar->findTool(name))
            tool->setEnabled(enabled);
    // Unlike the others, this tool is hidden and not just greyed when it does not apply.
    if (QAction* tool = bar->findTool(Names::MNU_GRPDATKOP_TOOLNAME))
        tool->setVisible(tools.copyGroupData);
}

void RemoveImportExportTools() {
    forms::Bar* bar = CZqGlobals().GetMDIParentAB();
    // Only the context menu's band loses the two tools. A missing bar and a missing band both end
    // as null here.
    if (forms::Band* popup = bar ? bar->findBand(Names::MNU_ZQPOPUP_BANDNAME) : nullptr)
        popup->tools.removeIf([](const QString& name) {
            return QStringList{Names::MNU_IMPORT_TOOLNAME, Names::MNU_EXPORT_TOOLNAME}.contains(name,
                                                                                                Qt::CaseInsensitive);
        });
}

void trackPopupMenu() {
    CZqGlobals().ActivebarTrackPopup(Names::MNU_ZQPOPUP_BANDNAME);
}

void onEditTool(QObject* receiver, std::function<void(EditTool)> perform) {
    // The keeper is a child of the receiver and also the context of the connection, so the handle
    // on the globals and the connection end together with the receiver.
    auto* keeper = new GlobalsKeeper(receiver);
    QObject::connect(&keeper->globals.ZqComEvents(), &applib::CZqComEvents_t_::ActiveBarToolClickToCM, keeper,
                     [perform = std::move(perform)](const QString& name) {
                         core::guarded("mZQControlManager->SendKeysToCtrlFromAB", [&] { perform(toolNamed(name)); });
                     });
}

void sendToolKey(QObject& control, QKeyCombination key) {
    // Lives on the stack: sendEvent returns only after the key has been handled, and the filter
    // goes away with the blocker, so later keys reach shortcuts as usual.
    ShortcutBlocker blocker;
    control.installEventFilter(&blocker);
    QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers());
    QCoreApplication::sendEvent(&control, &press);
}

bool completionIsOn() {
    return CZqGlobals().ZqIntelliSense();
}

int toolTipLevel() {
    return CZqGlobals().ToolTipLevel();
}

void showHelpContext(int context) {
    applib::CallHelpFile(context);
}

}  // namespace uikit
