/*
 * Walks the example project through the project manager, the components, the energy module, the
 * print preview and the valve sizing in one long test, which runs once for each pairing of window
 * size and language. The steps share one window and build on each other, so their order matters.
 * Edits are checked by reading a value before and after, mostly without fixed results, and
 * pictures are named by size, language and step. The language is stored before the program starts
 * and set back to German at the end.
 */
#include "applib/globals.h"
#include "applib/ini/ini_file.h"
#include "energymod/panes/info_pane.h"
#include "energymod/panes/main_control.h"
#include "energymod/tree/tree_view.h"
#include "energymod/tree/variants_tree.h"
#include "journey_fixture.h"
#include "partsmod/main_control.h"
#include "printout/preview/preview_window.h"
#include "valvemod/main/main_control.h"
#include "valvemod/sheet/sheet.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>

namespace journeys {
namespace {

using namespace testing_support;

// Columns of the grids the walk types into.
constexpr int uValueColumn = 3;
// This column is used on the grid of layers, the three below it on the grid of the facade.
constexpr int thicknessColumn = 2;
constexpr int kindColumn = 1;
constexpr int widthColumn = 7;
constexpr int areaColumn = 9;

// One run of the walk: the size given to the main window and the preview, and the language stored
// before the start.
struct Setting {
    QSize size;
    applib::ZqLanguage_t_ language;
};

// Gives each run a readable name, such as 1280x800_English. Names must differ between runs and
// hold nothing but letters, digits and underscores.
std::string nameOf(const testing::TestParamInfo<Setting>& info) {
    return QString("%1x%2_%3")
        .arg(info.param.size.width())
        .arg(info.param.size.height())
        .arg(info.param.language == applib::zqlEnglish ? "English" : "German")
        .toStdString();
}

/// The walk through the example that the README gives, step by step as written there, in a window of the given
/// size and in either language of the program.
class ReadmeWalk : public Journey, public testing::WithParamInterface<Setting> {
protected:
    void SetUp() override {
        Journey::SetUp();
        // The language is read when the program starts.
        setLanguage(GetParam().language);
        // A failed start ends SetUp here, and the test's body is then skipped.
        ASSERT_TRUE(start());
        show(*window, GetParam().size);
    }

    // The language is kept in a global and in the ini file, both of which outlive the fixture, so
    // German is restored for whatever runs next.
    void TearDown() override {
        setLanguage(applib::zqlGerman);
        Journey::TearDown();
    }

    // Sets the language in both places: the ini file for the coming start, and the running
    // process. If the file can't be written, the assertion leaves before the process's language is
    // changed.
    static void setLanguage(applib::ZqLanguage_t_ language) {
        ASSERT_TRUE(
            applib::CzqIniManager(applib::CZqGlobals::GetZQIniFile()).WriteLong("Start", "ZqLanguage", language));
        applib::CZqGlobals::setZqLanguage(language);
    }

    // The step 2_wall in the small English window gives readme_1024x768_en_2_wall, so the four
    // runs never share a name.
    QString picture(const QString& step) const {
        const Setting& setting = GetParam();
        return QString("readme_%1x%2_%3_%4")
            .arg(setting.size.width())
            .arg(setting.size.height())
            .arg(setting.language == applib::zqlEnglish ? "en" : "de", step);
    }

    void look(const QString& step) const { expectTidy(*window, picture(step)); }

    /// A number as the program shows it in the chosen language.
    static double number(const QString& text) { return QLocale().toDouble(text); }

    // Searches all levels for a node whose whole text matches and takes the first. It is scrolled
    // into view before its rectangle is read, because the click goes to a point of the viewport.
    void clickNode(QTreeWidget& tree, const QString& text) const {
        const QList<QTreeWidgetItem*> found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        regainFocus();
        tree.scrollToItem(found[0]);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(found[0]).center());
        settle();
    }

    uikit::Grid& grid(const QString& name) const { return control<uikit::Grid>(*window, name); }

    // Joins three shown results into one text, so that one comparison notices a change in any of
    // them.
    QString resultBox() const { return shown("zqtbSPBereWert") + " " + shown("zqtbJPBereWert") + " " + shown("zqeP"); }
};

TEST_P(ReadmeWalk, FiveMinutesWithTheExample) {
    // 1. The project manager opens on the example project.
    choose("Beispiel.zq3");
    for (const char* tab : {"Adressen", "Beschreibung-Projekt", "Projektübersicht", "Kataloge"}) {
        clickTab(tab);
        look(QString("1_project_") + tab);
    }

    // 2. The components module: a wall of the outer walls, its layers, and a thickness changed.
    openModule("Beispiel.zq3/Beispiel_BT.zq3");
    auto& components = active<partsmod::CBTUCMain>();
    // Each visible tree has to hold this node, since clickNode fails when it finds none; hidden
    // trees are passed over.
    for (QTreeWidget* tree : components.findChildren<QTreeWidget*>())
        if (tree->isVisible())
            clickNode(*tree, "Aussenwand");
    uikit::Grid& walls = grid("zqtgrBTElement");
    int chosen = -1;
    // The column comes before the row in cell(). The loop runs on after a hit, so the last row
    // named AW1 would count, and -1 remains if there is none.
    for (int row = 0; row < walls.engine().sheet().rowCount(); ++row)
        if (cell(walls, 0, row) == "AW1")
            chosen = row;
    ASSERT_GE(chosen, 0) << "no wall AW1";
    goTo(walls, 0, chosen);
    // The & that marks an access key is removed before comparing, so "&Aufbau" matches too. The
    // walk doesn't press these buttons: both must already be checked when the wall is chosen.
    for (const char* pressed : {"Aufbau", "Editieren"}) {
        QPushButton* button = nullptr;
        for (QPushButton* candidate : components.findChildren<QPushButton*>())
            if (candidate->isVisible() && candidate->text().remove('&') == pressed)
                button = candidate;
        ASSERT_TRUE(button) << pressed;
        EXPECT_TRUE(button->isChecked()) << pressed;
    }
    look("2_wall");
    const QString uBefore = cell(walls, uValueColumn, chosen);
    uikit::Grid& layers = grid("zqtgrWandschicht");
    const double thickness = number(cell(layers, thicknessColumn, 1));
    // Reading and typing use the same default locale, so a German "17,5" is typed back as "67,5".
    typeInto(layers, thicknessColumn, 1, QLocale().toString(thickness + 50));
    EXPECT_NE(cell(walls, uValueColumn, chosen), uBefore) << "the U-value follows the thickness";
    look("2_wall_changed");
    EXPECT_EQ(told(), "");

    // 3. The energy module with its two variants and the result box.
    choose("Beispiel.zq3");
    openModule("Beispiel.zq3/Beispiel_EV.zq3");
    auto& energy = active<energymod::CEVUCMain>();
    energymod::ElementTreeView& variants = energy.infoPane().GetVariantenTree().view();
    for (const char* variant : {"Variante : Standard", "Variante : Effizienz"})
        EXPECT_FALSE(variants.findItems(variant, Qt::MatchExactly | Qt::MatchRecursive).isEmpty()) << variant;
    look("3_energy");
    EXPECT_FALSE(shown("zqeP").isEmpty());

    // 4. A facade's area changed: the results follow.
    clickNode(variants, "Bauteile : Wände");
    const QString before = resultBox();
    uikit::Grid& facade = grid("zqTreGrdBauteil");
    // A wall's area is its width times its height.
    int wall = -1;
    // The condition on wall ends the search at the first row whose kind starts with AW.
    for (int row = 0; wall < 0 && row < facade.engine().sheet().rowCount(); ++row)
        if (cell(facade, kindColumn, row).startsWith("AW"))
            wall = row;
    ASSERT_GE(wall, 0);
    const QString area = cell(facade, areaColumn, wall);
    // One more in width has to change the area: a wall 5 wide and 2 high would go from 10 to 12.
    typeInto(facade, widthColumn, wall, QLocale().toString(number(cell(facade, widthColumn, wall)) + 1));
    EXPECT_NE(cell(facade, areaColumn, wall), area);
    EXPECT_NE(resultBox(), before) << "the results follow the wall's area";
    look("4_facade");
    EXPECT_EQ(told(), "");

    // 5. The certificate in the preview.
    bool previewed = false;
    // Set up before the print button is pressed, so that it is waiting when the dialog opens. The
    // handler fills previewed by reference, which is why that is read only afterwards.
    const NextDialog printing([&](QDialog& dialog) {
        // Leaves zqcbEvAusweis as the only ticked box among those visible and enabled. A box is
        // clicked only if its state is wrong, as a click on a right one would turn it over. The
        // point near the left edge hits the mark itself, not the empty space of a wide box.
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
            if (box->isVisible() && box->isEnabled() && box->isChecked() != (box->objectName() == "zqcbEvAusweis"))
                QTest::mouseClick(box, Qt::LeftButton, {}, {8, box->height() / 2});
        expectTidy(dialog, picture("5_print"));
        previewed = preview(dialog, [&](printout::PreviewWindow& pages) {
            show(pages, GetParam().size);
            expectTidy(pages, picture("5_preview"));
        });
        click(dialog, "Schließen");
    });
    pressTool("tDrucken");
    regainFocus();
    // The checks inside the handler don't run if no dialog opens, so the opening itself has to be
    // checked.
    EXPECT_TRUE(printing.opened());
    EXPECT_TRUE(previewed);
    EXPECT_EQ(told(), "");

    // 6. The quick valve sizing with its basket of three valves; a row brings its inputs back.
    closeModules();
    openModule("Beispiel.zq3/Beispiel_RV.zq3");
    valvemod::UCMain& sheet = *active<valvemod::CRVUCMain>().sheet();
    EXPECT_EQ(sheet.basket().sheets().GetNumberRows(), 4) << "three valves and the line for a new one";
    const QStringList outputs{"1450", "900", "650"};
    // Stops before the fourth row, the line for a new valve.
    for (int row = 0; row < 3; ++row) {
        sheet.basket().sheets().SetCurrentRow(row);
        settle();
        EXPECT_EQ(control<QLineEdit>(sheet, "zqtbEinLeistung").text(), outputs[row]);
    }
    auto& flow = control<QLineEdit>(sheet, "zqtbEinMassenstrom");
    // The last row is still selected, so these texts belong to the output of 650 that is now
    // replaced by 800.
    const QString flowBefore = flow.text();
    auto& throttle = control<QLineEdit>(sheet, "zqtbEinDrosselDruck");
    const QString throttleBefore = throttle.text();
    typeInto(control<QLineEdit>(sheet, "zqtbEinLeistung"), "800");
    EXPECT_NE(flow.text(), flowBefore) << "the results follow the output";
    EXPECT_EQ(throttle.text(), throttleBefore) << "the pressure to throttle stays as given";
    look("6_valves");
    EXPECT_EQ(told(), "");
}

INSTANTIATE_TEST_SUITE_P(Screens, ReadmeWalk,
                         testing::Values(Setting{{1280, 800}, applib::zqlGerman},
                                         Setting{{1280, 800}, applib::zqlEnglish},
                                         Setting{{1024, 768}, applib::zqlGerman},
                                         Setting{{1024, 768}, applib::zqlEnglish}),
                         nameOf);

}  // namespace
}  // namespace journeys
