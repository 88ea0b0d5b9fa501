/*
 * Checks a module's own bar and then extends it with the host's menus, its language choice, its
 * window list and its quick-click buttons. One table of tools serves both steps: its names are
 * refused in the module's bar, and its entries are then added to it. TestActiveBar therefore has
 * to run before AddABCommon, since a bar that already holds the host's tools would fail the test.
 * The language ticks and the window list are set later, on the tools and bands that AddABCommon
 * has made, so both can be refreshed repeatedly.
 */
#include "suitehost/shell/bar/common_menus.h"

#include "applib/globals.h"
#include "applib/ini/ini_file.h"
#include "applib/modules/common_tools.h"
#include "applib/modules/module_registry.h"
#include "platform/core/error.h"
#include "platform/core/locale.h"

namespace suitehost {
namespace {

using applib::CZQActiveBar;
using applib::CZqModulDefs;
using forms::Band;

// Counts entries, so the list ends at "tWindow10". Windows after the eleventh get no entry, and if
// one of them is active, nothing is ticked.
constexpr int longestWindowList = 11;

/// The customise dialog's texts, in German whatever the program's language.
constexpr const char* customiseTexts =
    "Anpassen;Symbolleiste;Befehle;Symbolleisten:;Neu...;Umbennen...;Löschen;Zurücksetzen...;Kategorien:;Befehle:;"
    "Beschreibung;Schliessen;Neue Symbolleite;Name der Symbolleiste:;Ok;Abbruch;Symbolleiste umbennen;"
    "Sind Sie sicher, dass Sie die Symbolleiste löschen möchten?;Talvero;"
    "Eine Symbolleiste mit diesem Name existiert bereits. Bitte geben Sie einen anderen Namen ein.;Strg;Umschalt;"
    "Einfg;Entf;Rücktaste;Alt";

// Built once, on the first call. A new entry here also becomes a name that modules may not use,
// and it shows in a menu only if a band lists it too.
const std::vector<forms::ToolDescription>& hostTools() {
    static const std::vector<forms::ToolDescription> tools{
        {.name = "tQuestionMark", .caption = "?", .subBand = "bdHelp"},
        {"tHelp", "Hilfe", "Hilfe", Qt::Key_F1, "help"},
        {"tProdInfo", "Produktinformation"},
        {"tZqInWeb", "Talvero im Web"},
        {"tShowShortcuts", "Shortcuts"},
        {.name = "tInfo", .caption = "Info", .icon = "info"},
        {.name = "tWindow", .caption = "Fenster", .subBand = windowBand},
        {.name = "tUeberlappend", .caption = "Überlappend", .shortcut = Qt::SHIFT | Qt::Key_F5},
        {"tHorizontal", "Horizontal"},
        {"tVertikal", "Vertikal"},
        {"tSymAnordnen", "Symbole anordnen"},
        {.name = "tZqLanguage", .caption = "Sprache", .subBand = languageBand},
        {.name = "tGerman", .caption = "Deutsch", .icon = "flag_de", .checkable = true},
        {.name = "tEnglish", .caption = "English", .icon = "flag_en", .checkable = true},
    };
    return tools;
}

QStringList arrangementTools() {
    return {"tUeberlappend", "tHorizontal", "tVertikal", "tSymAnordnen"};
}

// The tests build on each other: the caption and the shortcut are read only once the tool is known
// to exist.
void testRequiredTool(const forms::Bar& bar, const forms::ToolDescription& required) {
    const QAction* tool = bar.findTool(required.name);
    // The second comparison is exact, so a tool found under a name that differs only in case
    // counts as missing.
    if (!tool || tool->objectName() != required.name)
        throw core::Error("Kein Tool mit dem Namen '" + required.name +
                          "'in der Activebar des Moduls gefunden.\r\n(Groß- und Kleinschreibung beachten!). ");
    if (required.name == CZQActiveBar::MNU_ZQABVERSION_TOOLNAME && !core::parseNumber(tool->text()))
        throw core::Error(
            "Im Tool " + required.name +
            " ist in der \r\nEigenschaft Caption keine Versionsnummer \r\n(positive Integerzahl) angegebenen.");
    if (tool->shortcut() != required.shortcut)
        throw core::Error("Dem Tool " + required.name + " wurde der falsche Shortcut zugeordnet.");
}

void addQuickClicks(forms::Bar& bar, const QStringList& codes) {
    // Without codes no band is made, so the bar gets no empty toolbar.
    if (codes.isEmpty())
        return;
    Band& band = bar.addBand({"bdQuickClicks", "QuickClicks", Band::Kind::RightToolBar});
    for (const QString& code : codes) {
        band.tools << quickClickPrefix + code;
        bar.addTool({.name = band.tools.last(),
                     .tip = "Aufruf: " + CZqModulDefs::GetModulDescription(code),
                     .icon = applib::moduleIconName(code)});
    }
}

}  // namespace

void TestActiveBar(forms::Bar& bar) {
    for (const forms::ToolDescription& required : applib::commonTools())
        testRequiredTool(bar, required);
    if (const QString popup = CZQActiveBar::MNU_ZQPOPUP_BANDNAME; !bar.findBand(popup))
        throw core::Error("Kein Band mit dem Namen '" + popup +
                          "'in der Activebar gefunden.\r\n(Groß- und Kleinschreibung beachten!). ");
    // The prefix is kept free for the window list, whatever the case: "twindow3" is refused, and
    // so is "tWindowColour".
    for (const QAction* tool : bar.tools())
        if (tool->objectName().startsWith(windowToolPrefix, Qt::CaseInsensitive))
            throw core::Error(core::errc::objectBase,
                              "Tool '" + tool->objectName() + "'beginnt mit dem Präfix '" + windowToolPrefix + "'");

    // Import and export are not in the host's table, so their names are added by hand.
    QStringList reserved{CZQActiveBar::MNU_IMPORT_TOOLNAME, CZQActiveBar::MNU_EXPORT_TOOLNAME};
    for (const forms::ToolDescription& tool : hostTools())
        reserved << tool.name;
    for (const QAction* tool : bar.tools())
        if (reserved.contains(tool->objectName(), Qt::CaseInsensitive))
            throw core::Error("Tool mit dem Namen '" + tool->objectName() + "'darf nicht verwendet werden.");
}

void AddABCommon(forms::Bar& bar, const QString& moduleCode) {
    // Only the first menu bar is extended.
    const auto menuBar = std::ranges::find(bar.bands(), Band::Kind::MenuBar, &Band::kind);
    if (menuBar == bar.bands().end())
        throw core::Error("In der Activar befindet sich kein Band mit dem Type DDBTMenuBar");
    bar.setLocaleString(customiseTexts);
    // Done before any band is added, because the iterator points into the bar's own list of bands.
    // The two names refer to tools that the loop below adds.
    menuBar->tools << "tWindow"
                   << "tQuestionMark";

    for (const forms::ToolDescription& tool : hostTools())
        bar.addTool(tool);
    // In a menu, the style shows a checked entry's picture only a little sunken; a tick is clearer.
    for (const char* language : {"tGerman", "tEnglish"})
        bar.tool(language).setIconVisibleInMenu(false);
    applib::addExchangeTools(bar);
    // Holds just the arranging commands until fillWindowList rebuilds it.
    bar.addBand({windowBand, "Fenster", Band::Kind::Popup, arrangementTools()});
    bar.addBand({languageBand, "Sprache", Band::Kind::Popup, {"tEnglish", "tGerman"}});
    bar.addBand({"bdHelp",
                 "Help",
                 Band::Kind::Popup,
                 {"tHelp", "tProdInfo", "tZqInWeb", "tShowShortcuts", "-", "tZqLanguage", "-", "tInfo"}});
    addQuickClicks(bar, CZqModulDefs::GetZqModulDef(moduleCode).m_aQuickClicks);
}

void markLanguage(forms::Bar& bar) {
    using applib::CZqGlobals;
    const int stored = applib::CzqIniManager(CZqGlobals::GetZQIniFile()).GetLong("Start", "ZqLanguage");
    // Without a choice of the user's, the language that the program shows now.
    const int shown = core::language() == core::Language::German ? applib::zqlGerman : applib::zqlEnglish;
    // A valid stored choice wins, then a valid language of the running program, and last the one
    // shown.
    const int chosen = CZqGlobals::IsZqLanguageOk(stored)                     ? stored
                       : CZqGlobals::IsZqLanguageOk(CZqGlobals::ZqLanguage()) ? CZqGlobals::ZqLanguage()
                                                                              : shown;
    // Both ticks are set each time, so that an earlier one is cleared.
    bar.tool("tGerman").setChecked(chosen == applib::zqlGerman);
    bar.tool("tEnglish").setChecked(chosen == applib::zqlEnglish);
}

void fillWindowList(forms::Bar& bar, const QStringList& captions, qsizetype active) {
    QStringList& tools = bar.band(windowBand).tools;
    // Starting afresh drops the entries of the previous call.
    tools = arrangementTools() << Band::separator;
    for (qsizetype n = 0; n < captions.size() && n < longestWindowList; ++n) {
        tools << windowToolPrefix + QString::number(n);
        // An ampersand in a caption is doubled so that it shows as a character: "A&B" as the first
        // window becomes "&1. A&&B". The tenth and eleventh entries, "&10." and "&11.", share the
        // access key 1 with the first.
        const QString caption = '&' + QString::number(n + 1) + ". " + QString(captions[n]).replace('&', "&&");
        // An `active` outside the listed positions, such as -1, leaves every entry unticked.
        bar.addTool({.name = tools.last(), .caption = caption, .checkable = true, .offered = false})
            .setChecked(n == active);
    }
}

}  // namespace suitehost
