/*
 * Drives the whole program as a user would, with real clicks and keystrokes in its windows, and
 * checks what the screen, the printed certificate and the copied project say. The long journey
 * builds a wall in the components module, takes it into the facade of an energy module, exports a
 * PDF and carries the resulting figures through a restart, a zip and an unzip. Each stage relies
 * on the project left by the stage before, so their order matters. Two shorter journeys check
 * which tools and which window hold the menu bar after a change of window.
 */
#include "applib/windows/message_list.h"
#include "energymod/hub/data_hub.h"
#include "energymod/panes/info_pane.h"
#include "energymod/panes/main_control.h"
#include "energymod/tree/tree_view.h"
#include "energymod/tree/variants_tree.h"
#include "journey_fixture.h"
#include "partsmod/main_control.h"
#include "platform/core/process.h"

#include <QRegularExpression>

namespace journeys {
namespace {

using namespace testing_support;

// Columns of the components module's grids.
constexpr int shortNameColumn = 0;
constexpr int nameColumn = 1;
constexpr int uValueColumn = 3;
// Counts in the grid of layers, not in that of elements, which is why it may share the 1 with
// nameColumn.
constexpr int materialColumn = 1;
constexpr int thicknessColumn = 2;

// Columns of the energy module's facade grid.
enum FacadeColumn { Kind = 1, Position, ShortName, Direction, Tilt, Count, Width, Height, Area, Deduction, Net, U };

using energymod::CVLIndizes_t_;

/// What the energy window's result box shows.
struct Figures {
    // Kept as the text on display, with its decimal comma, so equality means the same digits and
    // not merely the same value.
    QString HT, QP, eP;
    bool operator==(const Figures&) const = default;
};

class WholeProgram : public Journey {
protected:
    QStringList energyMessages() const {
        QStringList texts;
        for (const corelib::CZqErrMsg& message : energy().data().ErrList().m_colErrMsg)
            texts << message.m_sMsg;
        return texts;
    }

    Figures shownFigures() const { return {shown("zqtbSPBereWert"), shown("zqtbJPBereWert"), shown("zqeP")}; }

    /// Through the dialog "Drucken", with nothing but the certificate chosen.
    void exportCertificate(const QString& file) const {
        const NextDialog printing([&](QDialog& dialog) {
            // Only a box whose state differs from the wanted one is clicked, since a click
            // toggles. The click goes near the left edge, on the box's own mark, because the
            // middle of a wide check box can lie beyond its label, where Qt ignores it.
            for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
                if (box->isVisible() && box->isEnabled() && box->isChecked() != (box->objectName() == "zqcbEvAusweis"))
                    QTest::mouseClick(box, Qt::LeftButton, {}, {8, box->height() / 2});
            expectTidy(dialog, "journey_print");
            exportPdf(dialog, file, "journey_export");
            click(dialog, "Schließen");
        });
        // The handler above has to be waiting before the tool is pressed, as it works the dialog
        // that the press opens.
        pressTool("tDrucken");
        regainFocus();
        EXPECT_TRUE(printing.opened());
    }

    /// The second number of the first line after `heading` that has `unit` in it.
    static QString printedValue(const QString& text, const QString& heading, const QString& unit) {
        const QStringList lines = text.mid(text.indexOf(heading)).split('\n');
        for (const QString& line : lines)
            if (line.contains(unit)) {
                const QRegularExpression number(R"(\d+,\d+)");
                auto matches = number.globalMatch(line);
                QStringList found;
                while (matches.hasNext())
                    found << matches.next().captured();
                // Empty when the line has fewer than two numbers; later lines with the unit are
                // not tried.
                return found.value(1);
            }
        return {};
    }

    static Figures printedFigures(const QString& text) {
        const QRegularExpression eP(R"(Anlagenaufwandszahl eP\s+(\d+,\d+))");
        return {printedValue(text, "Transmissionswärmeverlust", "W/(m²K)"),
                printedValue(text, "Jahres-Primärenergiebedarf", "kWh/m²a"), eP.match(text).captured(1)};
    }

    static QString pdfText(const QString& file) {
        // "-layout" keeps a label and its numbers on one line, which printedValue depends on; "-"
        // sends the text to the output instead of a file.
        return QString::fromUtf8(core::runProgram({"pdftotext", {"-layout", file, "-"}}).output);
    }

    /// A component of the facade without an element of the components module: its U-value is typed.
    void addComponent(uikit::Grid& facade, int row, const QString& kind, const QString& direction, const QString& area,
                      const QString& u) const {
        pick(facade, Kind, row, kind);
        // An empty direction leaves the cell alone, as for the floor "FB". The exact match keeps
        // "S" from picking a longer entry that merely contains it.
        if (!direction.isEmpty())
            pick(facade, Direction, row, direction, Qt::MatchExactly);
        typeInto(facade, Area, row, area);
        typeInto(facade, U, row, u);
    }

    energymod::CEVUCMain& energy() const { return active<energymod::CEVUCMain>(); }

    /// Clicks the node of the variants tree.
    void select(const CVLIndizes_t_& node) const {
        regainFocus();
        energymod::ElementTreeView& view = energy().infoPane().GetVariantenTree().view();
        QTreeWidgetItem* item = view.FindNodeFromIndex(node);
        ASSERT_TRUE(item);
        // An item outside the visible part has no place in the viewport to click, so it is
        // scrolled in first.
        view.scrollToItem(item);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualItemRect(item).center());
        settle();
    }

    uikit::Grid& grid(const QString& name) const { return control<uikit::Grid>(*window, name); }

    /// Types a wall into the row for a new element of the components window, layer by layer from the inside.
    void buildWall(const QString& shortName, const QString& name,
                   std::initializer_list<std::pair<const char*, const char*>> layers) const {
        uikit::Grid& elements = grid("zqtgrBTElement");
        // The last row is the one for a new element. Once it is filled, another empty row follows,
        // so the finished wall is then found at rowCount() - 2.
        const int row = elements.engine().sheet().rowCount() - 1;
        typeInto(elements, shortNameColumn, row, shortName);
        typeInto(elements, nameColumn, row, name);
        int line = 0;
        for (const auto& [material, millimetres] : layers) {
            typeInto(grid("zqtgrWandschicht"), materialColumn, line, material);
            // The line advances only after the thickness, so both cells of a layer share a row:
            // "Kalkgipsputz" and 15 go to row 0, "Kalksandstein 1800" and 175 to row 1.
            typeInto(grid("zqtgrWandschicht"), thicknessColumn, line++, millimetres);
        }
    }
};

TEST_F(WholeProgram, AHouseFromTheFirstStartToItsCertificateSurvivesClosingZippingAndUnzipping) {
    newProject("Haus");
    newModule("Haus.zq3/Haus_BT.zq3", "Haus");
    active<partsmod::CBTUCMain>();
    clickTab("Lokaler Katalog");
    buildWall(
        "AW1", "Außenwand gedämmt",
        {{"Kalkgipsputz", "15"}, {"Kalksandstein 1800", "175"}, {"Mineralwolle 035", "140"}, {"Kalkzementputz", "10"}});
    uikit::Grid& elements = grid("zqtgrBTElement");
    EXPECT_EQ(cell(elements, uValueColumn, elements.engine().sheet().rowCount() - 2), "0,23");
    expectTidy(*window, "journey_wall");
    EXPECT_EQ(told(), "");

    newModule("Haus.zq3/Haus_EV.zq3", "Neubau");
    select(CVLIndizes_t_("Variante 1", energymod::evGebaeude));
    typeInto(control(*window, "zqtbVolumen"), "500");
    select(CVLIndizes_t_("Variante 1", energymod::evFassade, "Bauteile"));
    uikit::Grid& facade = grid("zqTreGrdBauteil");
    // A window is deducted from the component that follows it: here, the wall of the components module.
    addComponent(facade, 0, "AF", "S", "30", "1,3");
    // Not through addComponent: the short name and U-value of this row are to come from the
    // components module, and are checked after "Übernehmen".
    pick(facade, Kind, 1, "AW");
    pick(facade, Direction, 1, "N", Qt::MatchExactly);
    typeInto(facade, Area, 1, "280");
    goTo(facade, ShortName, 1);
    press(Qt::Key_F2);
    // The components window comes to the front, on the wall of that row.
    active<partsmod::CBTUCMain>();
    expectTidy(*window, "journey_take_wall");
    click(*window->barOwner(), "Übernehmen");
    regainFocus();
    EXPECT_EQ(cell(facade, ShortName, 1), "AW1");
    EXPECT_EQ(cell(facade, U, 1), "0,23");
    // The wall's 280 less the window's 30.
    EXPECT_EQ(cell(facade, Net, 1), "250,00");
    addComponent(facade, 2, "DA", "S", "80", "0,2");
    addComponent(facade, 3, "FB", {}, "80", "0,35");
    pick(facade, Position, 3, "U = zu unbeheizten");
    // The window counts once: 30 + 250 net wall + 80 roof + 80 floor = 440.
    EXPECT_EQ(shown("zqtbASumme"), "440,00");
    expectTidy(*window, "journey_facade");
    EXPECT_EQ(told(), "");

    select(CVLIndizes_t_("Variante 1", energymod::evAnlage));
    for (const char* plant : {"Trinkwasser", "Heizung"}) {
        clickTab(plant);
        click(*window->barOwner(), "Neuer Strang");
    }
    expectTidy(*window, "journey_plant");
    EXPECT_THAT(energyMessages(), testing::IsEmpty());
    clickTab("Varianten");
    const Figures figures = shownFigures();
    // Text that is no number converts to 0 and fails the lower bound, so an empty box is caught
    // here too.
    EXPECT_THAT(QLocale().toDouble(figures.eP), testing::AllOf(testing::Gt(1), testing::Lt(3)))
        << figures.eP.toStdString();
    EXPECT_EQ(told(), "");

    exportCertificate(path("Ausweis.pdf"));
    if (const QString folder = qEnvironmentVariable("OMNIVAR_SCREENSHOTS"); !folder.isEmpty())
        QFile::copy(path("Ausweis.pdf"), folder + "/journey_certificate.pdf");
    EXPECT_EQ(told(), "");
    const Figures calculated = shownFigures();
    // Two empty texts would compare as equal further down, on paper and after reopening, so
    // missing figures must stop the test here.
    ASSERT_FALSE(calculated.HT.isEmpty() || calculated.QP.isEmpty());
    const QString certificate = pdfText(path("Ausweis.pdf"));
    const Figures printed = printedFigures(certificate);
    // The project has no year of construction, so there is none to alter.
    EXPECT_TRUE(QRegularExpression("Jahr der baulichen Änderung *\n").match(certificate).hasMatch());
    // The tolerance covers rounding to two decimals: 1,234 on screen against 1,23 on paper differs
    // by 0.004 and passes, 1,236 against 1,23 does not.
    for (const auto& [screen, paper] :
         {std::pair{calculated.HT, printed.HT}, {calculated.QP, printed.QP}, {calculated.eP, printed.eP}})
        EXPECT_NEAR(QLocale().toDouble(screen), QLocale().toDouble(paper), 0.0051) << screen.toStdString();

    // The next day: the program starts again, and the project is sent away as an archive.
    ASSERT_TRUE(start());
    // The name "Neubau" given to the new module has taken the place of "Haus" in its file name.
    openModule("Haus.zq3/Neubau_EV.zq3");
    EXPECT_EQ(shownFigures(), calculated);
    closeModules();
    zip("Haus.zq3", "journey");
    unzip("Haus.zqz", "Kopie", "journey");
    EXPECT_EQ(told(), "");

    openModule("Kopie.zq3/Neubau_EV.zq3");
    EXPECT_EQ(shownFigures(), calculated);
    exportCertificate(path("Kopie.pdf"));
    // Both certificates come from the same data, so their figures must match digit for digit,
    // without a tolerance.
    EXPECT_EQ(printedFigures(pdfText(path("Kopie.pdf"))), printed);
    // The components module bore the project's name and is expected under the copy's name, while
    // "Neubau_EV" above keeps its own.
    openModule("Kopie.zq3/Kopie_BT.zq3");
    clickTab("Lokaler Katalog");
    EXPECT_EQ(cell(grid("zqtgrBTElement"), shortNameColumn, 0), "AW1");
    EXPECT_EQ(cell(grid("zqtgrBTElement"), uValueColumn, 0), "0,23");
    EXPECT_EQ(told(), "");
}

TEST_F(Journey, TheProjectToolsFollowTheChosenNodeWhenTheManagerIsClickedIntoAgain) {
    choose({});
    // False also when the window has no such tool, so the first assertion proves that it exists as
    // well.
    const auto overview = [&] {
        for (const QAction* tool : window->actions())
            if (tool->objectName() == "tProjUSichtUAlleProj")
                return tool->isEnabled();
        return false;
    };
    ASSERT_TRUE(overview());
    openModule("Beispiel.zq3/Beispiel_BT.zq3");
    // Back by a click on the manager's pane beside the tree, then on the node that is still chosen.
    QWidget& beside = *manager().findChild<QLabel*>();
    QTest::mouseClick(&beside, Qt::LeftButton, {}, {2, 2});
    settle();
    QTreeWidget& tree = projects().view();
    const QPoint node = tree.visualItemRect(tree.currentItem()).center();
    // The node is already the current one, so this click changes no selection; the tools have to
    // come back without such a change.
    QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, node);
    QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, node);
    settle();
    EXPECT_TRUE(tree.hasFocus());
    EXPECT_TRUE(overview());
}

TEST_F(Journey, AbbrechenInTheComponentsHandsTheMenuBarToTheWindowUsedBeforeThem) {
    openModule("Beispiel.zq3/Beispiel_BT.zq3");
    suitehost::CfrmMDIChild* components = window->barOwner();
    // Were the manager still the bar's owner, the click on "Abbrechen" would go to the wrong
    // window.
    ASSERT_NE(&components->control(), &manager());
    click(*components, "Abbrechen");
    settle();
    // "Abbrechen" minimises the window and does not destroy it, so the pointer taken before the
    // click can still be used.
    EXPECT_TRUE(components->isMinimized());
    // The project manager, from which the components were opened, was used last before them.
    QMdiSubWindow* active = window->findChild<QMdiArea*>()->activeSubWindow();
    EXPECT_EQ(window->barOwner(), active) << "the bar's commands would act on the minimised window";
    EXPECT_EQ(&window->barOwner()->control(), &manager());
    EXPECT_FALSE(active->isMinimized());
}

}  // namespace
}  // namespace journeys
