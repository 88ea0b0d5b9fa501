#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/document/link_container.h"
#include "corelib/errors/exception.h"
#include "platform/core/error.h"

namespace bldmodel {

namespace {

Dialogs& dialogsOf(ZqDataContainer_t_* container) {
    Dialogs* dialogs = container ? container->link().dialogs() : nullptr;
    if (!dialogs)
        corelib::failCheck(QStringLiteral("Das Fenster hat keine Dialoge."));
    return *dialogs;
}

}  // namespace

void Zq3dData_t_::noRoot() {
    dialogsOf(pDataContainer).noRoot();
}

bool Zq3dData_t_::queryAllVisible() {
    return dialogsOf(pDataContainer).queryAllVisible();
}

bool Zq3dData_t_::queryDelSelection(std::int32_t count) {
    return dialogsOf(pDataContainer).queryDelSelection(count);
}

bool Zq3dData_t_::querySaveNow(const QString& netKind, const QString& path) {
    ZqDataContainer_t_* dc = pDataContainer;
    if (!dc || !dc->getFlag(ZqDataContainer_t_::TimedSaveDue))
        return false;
    if (dialogsOf(dc).querySaveNow(netKind, path)) {
        const bool saved = dc->link().saveNet(0);
        // A save the user agreed to keeps the window's settings with the net, as a save by hand does; a settings
        // file that cannot be written is told of and does not stop the step that asked. A net not saved has told
        // why, and its settings stay as they were with it.
        if (saved)
            core::guarded([&] { dc->link().saveData(); });
        return saved;
    }
    dc->resetFlag(ZqDataContainer_t_::TimedSaveDue);
    return false;
}

bool Zq3dData_t_::testSelection(std::int32_t kind) {
    ZqDataContainer_t_* dc = pDataContainer;
    if (!dc)
        return false;
    ZqIdList_t_& selected = dc->selected();
    bool anyAlive = false;
    for (std::uint32_t id : selected)
        anyAlive = anyAlive || dc->elements().getElem(id) != nullptr;
    if (!selected.isEmpty() && !anyAlive)
        selected.clear();
    if (dc->hasSelected())
        return true;
    switch (kind) {
    case ZqTestSelection_ask:
        if (dialogsOf(dc).querySelection(selected.isEmpty()))
            return false;
        dc->resetFlag(ZqDataContainer_t_::SelectionVoid);
        return true;
    case ZqTestSelection_none: dialogsOf(dc).querySelection(true); return false;
    case ZqTestSelection_kept:
        if (!selected.isEmpty())
            return true;
        dialogsOf(dc).querySelection(true);
        return false;
    default: ZQ_UNREACH("unknown test");
    }
}

}  // namespace bldmodel
