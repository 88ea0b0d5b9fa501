/*
 * Builds the project window's menus and tool bar, then keeps them in step with the selection and
 * the list of recent modules. Tools are registered with the bar first, and bands then refer to
 * them by name, so a name must match in both places. BuildMenu runs first, because the other
 * functions look up the tools and the project band that it sets up. It ends by calling two of them
 * with empty arguments, which gives a menu without recent modules and disabled selection tools.
 */
#include "projmod/common/project_bar.h"

#include "applib/modules/common_tools.h"
#include "platform/forms/bar/bar.h"
#include "projmod/common/recent_modules.h"

namespace projmod {
namespace {

using Common = applib::CZQActiveBar;
using forms::Band;

constexpr int barVersion = 3;
constexpr const char* separator = Band::separator;

}  // namespace

void BuildMenu(forms::Bar& bar) {
    applib::addCommonTools(bar, barVersion);
    bar.tool(Common::MNU_SELECTIONLIST_TOOLNAME).setText("Auswahlliste");
    bar.tool(Common::MNU_SELECTIONLISTSORT_TOOLNAME).setText("Auswahlliste sortiert");
    bar.tool(Common::MNU_ZQINTELLISENSE_TOOLNAME).setText("Zq-IntelliSense");
    // SetABToolsEnabled has no entry for this tool, so a change of selection does not enable it.
    bar.tool(Common::MNU_ROWINSERT_TOOLNAME).setEnabled(false);

    const forms::ToolDescription own[] = {
        {.name = "tProject", .caption = "&Projekt", .subBand = projectBand},
        {.name = "tEdit", .caption = "&Bearbeiten", .subBand = "bdEdit"},
        {.name = tools::open, .caption = "Ö&ffnen", .icon = "folder_open"},
        {.name = tools::refresh, .caption = "Ak&tuallisieren", .shortcut = Qt::Key_F5, .icon = "refresh"},
        {.name = tools::zip, .caption = "&Komprimieren...", .icon = "archive"},
        {.name = tools::unzip, .caption = "&Dekomprimieren...", .icon = "import"},
        {.name = tools::convert, .caption = "&Altes Projekt konvertieren...", .icon = "project_old"},
        {.name = tools::mail, .caption = "Projekt als &E-Mail senden...", .icon = "mail"},
        {.name = tools::overview, .caption = "Über&sicht aller Projekte", .icon = "table"},
        {.name = tools::repair, .caption = "Datenbanken &reparieren/bereinigen...", .icon = "repair"},
    };
    for (const forms::ToolDescription& tool : own)
        bar.addTool(tool);

    const QStringList clipboard{Common::MNU_CUT_TOOLNAME, Common::MNU_COPY_TOOLNAME, Common::MNU_PASTE_TOOLNAME};
    const QStringList editing =
        clipboard + QStringList{Common::MNU_DELETE_TOOLNAME, separator, Common::MNU_ROWINSERT_TOOLNAME, separator};
    bar.addBand({"bdMainMenu", "Menüleiste", Band::Kind::MenuBar, {"tProject", "tEdit"}});
    bar.addBand({"bdEdit", "EditPopup", Band::Kind::Popup, editing + QStringList{tools::refresh}});
    bar.addBand({"Standard", "Standard", Band::Kind::ToolBar, clipboard});
    // Added without tools, but it must exist before ShowLastSelectModulsInMenue fetches it by name
    // and fills it.
    bar.addBand({projectBand, "Projekt"});
    bar.addBand({Common::MNU_ZQPOPUP_BANDNAME, "ZQPopup", Band::Kind::Popup,
                 editing + QStringList{tools::zip, tools::unzip, separator, tools::mail, tools::convert}});
    ShowLastSelectModulsInMenue(bar, {});
    SetABToolsEnabled(bar, {});
}

// Takes the whole state, not a change to it: a flag left at its default of false disables its
// tool, even if an earlier call had enabled it.
void SetABToolsEnabled(forms::Bar& bar, const ProjectTools& enabled) {
    const std::pair<const char*, bool> states[] = {
        {Common::MNU_CUT_TOOLNAME, enabled.cutOrCopy},
        {Common::MNU_COPY_TOOLNAME, enabled.cutOrCopy},
        {Common::MNU_PASTE_TOOLNAME, enabled.paste},
        {Common::MNU_DELETE_TOOLNAME, enabled.remove},
        {tools::refresh, enabled.refresh},
        {tools::open, enabled.open},
        {tools::zip, enabled.zip},
        {tools::unzip, enabled.unzip},
        {tools::convert, enabled.convert},
        {tools::mail, enabled.mail},
        {tools::overview, enabled.overview},
        {tools::repair, enabled.repair},
    };
    for (const auto& [name, state] : states)
        bar.tool(name).setEnabled(state);
}

void ShowLastSelectModulsInMenue(forms::Bar& bar, const QStringList& modulePaths) {
    // A reference to the band's own list, so the assignment below discards the entries of the
    // previous call and the menu does not grow with each rebuild.
    QStringList& menu = bar.band(projectBand).tools;
    menu = QStringList{tools::open, separator,       tools::zip,    tools::unzip,   separator,
                       tools::mail, tools::overview, tools::repair, tools::convert, separator};
    for (qsizetype i = 0; i < modulePaths.size(); ++i) {
        // An entry that names no file of a known kind is left out; those after it are still offered.
        QString text = recentModuleText(modulePaths[i]);
        if (text.isEmpty())
            continue;
        // The name carries the position in modulePaths, not in the menu, so that it still leads
        // back to the right path after a skipped entry. If the second of three paths is skipped,
        // the tools end in 0 and 2 and their captions start with 1 and 3.
        menu << tools::recentPrefix + QString::number(i);
        // The first ampersand makes the digit the access key. Those in the text are doubled so
        // that they show as characters and do not mark another key.
        bar.addTool({menu.last(), '&' + QString::number(i + 1) + ". " + text.replace('&', "&&")});
    }
    // Without recent entries the list still ends in the separator set above, and a second one
    // would follow it directly.
    if (menu.last() != separator)
        menu << separator;
    menu << Common::MNU_EXITMODUL_TOOLNAME;
}

QString toolCaption(const forms::Bar& bar, const QString& tool) {
    return bar.tool(tool).text().remove('&');
}

}  // namespace projmod
