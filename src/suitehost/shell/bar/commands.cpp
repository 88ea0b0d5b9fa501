#include "suitehost/shell/bar/commands.h"

#include "applib/display.h"
#include "applib/ini/ini_file.h"
#include "applib/modules/common_tools.h"
#include "applib/modules/module_registry.h"
#include "corehub/database/container.h"
#include "corelib/project/environment.h"
#include "corelib/project/naming.h"
#include "platform/core/paths.h"
#include "platform/core/process.h"
#include "platform/core/settings.h"
#include "suitehost/shell/bar/common_menus.h"
#include "suitehost/shell/windows/info_box.h"
#include "suitehost/shell/windows/main_window.h"
#include "suitehost/shell/windows/module_window.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMdiArea>
#include <QStyle>

#include <algorithm>

namespace suitehost {
namespace {

using applib::CZQActiveBar;
using applib::CZqModulDefs;
using applib::ModuleFile;

/// Minimised windows in rows from the bottom left, as many to a row as the area is wide.
void arrangeMinimised(const CfrmMDIParent& window) {
    const QSize area = window.area().viewport()->size();
    QPoint bottomLeft(0, area.height());
    for (CfrmMDIChild* child : window.moduleWindows()) {
        if (!child->isMinimized())
            continue;
        if (bottomLeft.x() > 0 && bottomLeft.x() + child->width() > area.width())
            bottomLeft = {0, bottomLeft.y() - child->height()};
        child->move(bottomLeft.x(), bottomLeft.y() - child->height());
        bottomLeft.rx() += child->width();
    }
}

/// What the minimised windows leave above them, once they are put in their rows, so that those stay in sight.
QSize areaAboveMinimised(const CfrmMDIParent& window) {
    QSize area = window.area().viewport()->size();
    if (std::ranges::any_of(window.moduleWindows(), &CfrmMDIChild::isMinimized)) {
        arrangeMinimised(window);
        for (const CfrmMDIChild* child : window.moduleWindows())
            if (child->isMinimized())
                area.setHeight(std::min(area.height(), child->y()));
    }
    return area;
}

/// Side by side, or one above the other, in equal shares of the area above the minimised windows.
void tile(const CfrmMDIParent& window, Qt::Orientation direction) {
    const QSize area = areaAboveMinimised(window);
    QList<CfrmMDIChild*> children = window.moduleWindows();
    children.removeIf([](const CfrmMDIChild* child) { return child->isMinimized(); });
    const int count = static_cast<int>(children.size());
    for (int i = 0; i < count; ++i) {
        children[i]->showNormal();
        if (direction == Qt::Horizontal)
            children[i]->setGeometry(area.width() * i / count, 0, area.width() / count, area.height());
        else
            children[i]->setGeometry(0, area.height() * i / count, area.width(), area.height() / count);
    }
}

/// One title bar down and to the right each, all of one size, the window in front last and on top. The steps take
/// at most a third of the area, so that every window keeps two thirds of it at least and none ends up too small to
/// show what it holds; more windows begin again at the top left.
void cascade(const CfrmMDIParent& window) {
    const QSize area = areaAboveMinimised(window);
    QList<CfrmMDIChild*> children;
    for (QMdiSubWindow* shown : window.area().subWindowList(QMdiArea::ActivationHistoryOrder))
        if (auto* child = static_cast<CfrmMDIChild*>(shown);
            window.moduleWindows().contains(child) && !child->isMinimized())
            children << child;
    if (children.isEmpty())
        return;
    const int step = children.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, children.front());
    const int steps = std::min(static_cast<int>(children.size()) - 1, std::max(area.height() / (3 * step), 1));
    const QSize size = area - QSize(steps * step, steps * step);
    for (int i = 0; i < children.size(); ++i) {
        const int offset = (i % (steps + 1)) * step;
        children[i]->showNormal();
        children[i]->setGeometry(offset, offset, size.width(), size.height());
        children[i]->raise();
    }
}

/// Hands F1 to the control that has the focus, which may know a better page than the module's.
void showHelp(CfrmMDIChild& owner) {
    QWidget* focus = owner.control().focusWidget();
    QAction& tool = owner.control().GetActiveBar().tool("tHelp");
    tool.setEnabled(false);  // or the key would come back here
    QKeyEvent key(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(focus ? focus : &owner.control(), &key);
    tool.setEnabled(true);
}

/// A product page that was installed in the program folder goes before our own.
void ShowProductInfo() {
    const QString page = core::resolvePath(core::joinPath(corelib::ZqPaths().ProgPath(), "Global/index_s.html"));
    if (core::fileExists(page))
        core::openWithDesktop(page);
    else
        core::ui().showHelp("product");
}

void showWebSite() {
    const QString address = core::setting("web/address").value_or("");
    if (address.isEmpty())
        core::ui().inform("Es ist keine Web-Adresse eingestellt. Tragen Sie sie als 'address' im Abschnitt [web] "
                          "dieser Datei ein:\r\n" +
                          core::joinPath(core::configFolder(), "settings.ini"));
    else
        core::openWithDesktop(address);
}

void chooseLanguage(applib::ZqLanguage_t_ language) {
    const applib::CzqIniManager ini(applib::CZqGlobals::GetZQIniFile());
    if (!ini.WriteLong("Start", "ZqLanguage", language))
        throw core::Error("'" + ini.IniFile + "' kann nicht geschrieben werden.");
    core::ui().inform("Die Sprachänderung wird erst bei einem erneuten Programmstart gültig.");
}

QString CatalogTypeToName(corehub::ZqDbCatalogType type) {
    return type == corehub::ZqDbCatalogTypeLocal ? "*** PROJEKTKATALOG ***" : "";
}

std::vector<ModuleFile> filesOfKind(const QString& project, const applib::CZqModulDef& kind) {
    std::vector<ModuleFile> files;
    if (kind.m_bMulti) {
        for (const QFileInfo& entry : QDir(project).entryInfoList({"*_" + kind.m_sExtension + ".zq3"}, QDir::Files))
            files.push_back(ModuleFile::fromPath(entry.filePath()));
    } else if (ModuleFile only{kind.m_sExtension, project, corelib::CPRFunc_t_::PathToProjName(project)};
               core::fileExists(only.path())) {
        files.push_back(only);
    }
    return files;
}

/// Jumps to the one open window of that kind or, without one, to the project's one file of it.
void DoQuickClick(CfrmMDIParent& window, const QString& code) {
    const applib::CZqModulDef& kind = CZqModulDefs::GetZqModulDef(code);
    CfrmMDIChild& owner = *window.barOwner();
    QList<CfrmMDIChild*> open = window.moduleWindows();
    open.removeIf([&](CfrmMDIChild* child) { return child->GetModulEnum() != kind.m_eModul; });
    if (open.size() > 1)
        return core::ui().inform("Sie haben mehrere " + kind.m_sDescription +
                                 "-Fenster geöffnet.\r\nQuick-Klicks kann nur verwendet werden, wenn nicht "
                                 "mehrere\r\nFenster von einer Anlage geöffnet sind.");

    const QString project = owner.GetModulProp().ProjektPfad();
    const std::vector<ModuleFile> files =
        open.isEmpty() ? filesOfKind(project, kind) : std::vector{open.first()->GetModulProp().file()};
    if (files.empty())
        return core::ui().inform("Es ist keine " + kind.m_sDescription + "-Anlage im Projektverzeichnis\r\n" + project +
                                 "\r\nvorhanden. Sie müssen zuerst eine Anlage mit der Ravuveverurivuved anlegen, "
                                 "bevor Sie Quick-Klicks verwenden können.");
    if (files.size() > 1)
        return core::ui().inform("Es sind mehrere " + kind.m_sDescription + "-Anlagen im Projektverzeichnis\r\n" +
                                 project +
                                 "\r\nvorhanden. Wenn mehrere Anlagen angelegt sind,\r\ndann muss von genau einer "
                                 "Anlage ein Fenster geöffnet sein,\r\num Quick-Klicks verwenden zu können.");

    const ModuleFile& file = files.front();
    if (owner.control().QuickClickMsg(file.path()))
        return;
    corehub::CZqDbContainer& container = owner.GetModulProp().ZqGlobals().ZqDbContainer();
    window.ModulSelected(file, open.isEmpty() ? CatalogTypeToName(container.getZqProjectCatalogType(file.path()))
                                              : QString());
}

}  // namespace

bool runCommonCommand(CfrmMDIParent& window, const QString& toolName) {
    CfrmMDIChild& owner = *window.barOwner();
    const auto openProjectManager = [&] { window.ModulSelected({"PR"}); };
    const std::map<QString, std::function<void()>> commands{
        {"tHorizontal", [&] { tile(window, Qt::Vertical); }},
        {"tVertikal", [&] { tile(window, Qt::Horizontal); }},
        {"tUeberlappend", [&] { cascade(window); }},
        {"tSymAnordnen", [&] { arrangeMinimised(window); }},
        {CZQActiveBar::MNU_EXITMODUL_TOOLNAME, [&] { window.closeModuleWindow(owner, applib::UnloadMode::Program); }},
        {"tZqInWeb", showWebSite},
        {"tHelp", [&] { showHelp(owner); }},
        {"tProdInfo", ShowProductInfo},
        {"tShowShortcuts", [] { applib::CallHelpFile(applib::shortcutsHelpContext); }},
        {"tInfo", [&] { frmInfo_t_(window.product(), owner.GetModulProp().Modul()).run(); }},
        {CZQActiveBar::MNU_PROJVERW_TOOLNAME, openProjectManager},
        {quickClickPrefix + QString("PR"), openProjectManager},
        {"tGerman", [] { chooseLanguage(applib::zqlGerman); }},
        {"tEnglish", [] { chooseLanguage(applib::zqlEnglish); }},
    };

    if (const auto command = commands.find(toolName); command != commands.end())
        command->second();
    else if (toolName.startsWith(quickClickPrefix))
        DoQuickClick(window, toolName.mid(qstrlen(quickClickPrefix)));
    else if (!toolName.startsWith(windowToolPrefix))
        return toolName == CZQActiveBar::MNU_ZQINTELLISENSE_TOOLNAME;  // which switches itself
    else if (CfrmMDIChild* listed = window.moduleWindows().value(toolName.mid(qstrlen(windowToolPrefix)).toInt()))
        window.activate(*listed);
    return true;
}

}  // namespace suitehost
