#include "suitehost/shell/windows/info_box.h"

#include "applib/modules/module_registry.h"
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
    // The modules are built with the program and share its version and date.
    const QString date = core::dateText(QFileInfo(QApplication::applicationFilePath()).lastModified());
    for (const applib::CZqModulDef& kind : applib::CZqModulDefs::GetArrayZqModulDefs())
        if (product.modules.contains(kind.m_sExtension))
            (new QTreeWidgetItem(versions, {kind.m_sZqSpecDesc, OMNIVAR_VERSION, date}))
                ->setIcon(0, applib::GetModulIcon(kind.m_sExtension));
    addOk("Ok");
}

}  // namespace suitehost
