#include "suitehost/shell/windows/info_box.h"

#include "applib/modules/module_registry.h"
#include "platform/core/library.h"
#include "platform/core/locale.h"

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QTreeWidget>

namespace suitehost {

frmInfo_t_::frmInfo_t_(const Product& product, const QString& activeModule) : Dialog("Talvero") {
    setWindowIcon(applib::GetModulIcon(activeModule));
    setMinimumWidth(440);
    body().heading("Talvero Omnivar");
    body().label("Programme für die technische Gebäudeausrüstung\n© Talvero");

    QTreeWidget* versions = body().tree({"Anlage", "Version", "Datum"});
    versions->setObjectName("zqVersionen");
    versions->setRootIsDecorated(false);
    // Only to be read: without the focus frame around its first entry nothing looks cut off.
    versions->setFocusPolicy(Qt::NoFocus);
    versions->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // A module is listed when its library is installed, with that file's date; the modules share the program's
    // version.
    for (const applib::CZqModulDef& kind : applib::CZqModulDefs::GetArrayZqModulDefs()) {
        const bool offered = kind.m_bIsVisibleInTree || kind.m_sExtension == "PR";
        if (!offered || !product.modules.contains(kind.m_sExtension))
            continue;
        const auto library = product.libraries.find(kind.m_sExtension);
        const QFileInfo file(library == product.libraries.end() ? QApplication::applicationFilePath()
                                                                : core::libraryFile(library->second));
        if (!file.exists())
            continue;
        (new QTreeWidgetItem(versions, {kind.m_sZqSpecDesc, OMNIVAR_VERSION, core::dateText(file.lastModified())}))
            ->setIcon(0, applib::GetModulIcon(kind.m_sExtension));
    }
    addOk("Ok");
}

}  // namespace suitehost
