/// The strand list beside the net: after a calculation of the example net one strand per radiator; the chosen one is
/// marked in the drawing from its radiator over supply and return up to the root, and listed by its calculation
/// numbers; both lists follow the net's edits.
#include "bldmodel/document/data_container.h"
#include "corelib/project/environment.h"
#include "example_window.h"
#include "neteditor/calc_catalog.h"
#include "neteditor/main_window.h"
#include "netview/mask_form.h"
#include "netview/strand_list.h"
#include "pipecalc/elements/element_base.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/first_start.h"
#include "pipecalc/net/example_net.h"
#include "platform/core/locale.h"
#include "support/damaged_files.h"
#include "support/support.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QSplitter>
#include <QStyle>
#include <QTableWidget>
#include <QTest>

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace neteditor {
namespace {

class StrandDock : public ExampleWindow {
protected:
    void SetUp() override {
        openExample();
        if (HasFatalFailure())
            return;
        list = window.findChild<netview::StrandList*>();
        ASSERT_NE(list, nullptr);
        // The list reads the net while it is in sight.
        for (QAction* action : window.findChildren<QAction*>())
            if (action->text() == "&Stränge")
                action->trigger();
        ASSERT_TRUE(list->isVisible());
    }
    std::uint32_t idAt(QTableWidget* table, int row, int column) {
        return table->item(row, column)->data(Qt::UserRole).toUInt();
    }
    std::size_t radiators() {
        std::size_t n = 0;
        for (bldmodel::ZqElementsABC_t_* e : view().container().elements())
            n += e->getKind() == std::uint32_t(pipecalc::RcElem_RHK);
        return n;
    }

    netview::StrandList* list = nullptr;
};

TEST_F(StrandDock, ACalculatedNetShowsAStrandPerRadiatorFromItUpToTheRoot) {
    EXPECT_EQ(list->strands()->rowCount(), 0) << "strands are numbered by a calculation";
    window.findChild<QAction*>("calculate")->trigger();
    // The valves are found in the catalogue: the run ends without a message.
    QStringList hints;
    for (const QLabel* label : window.findChildren<QLabel*>())
        hints << label->text();
    EXPECT_TRUE(hints.contains("Die Berechnung ist ohne Meldungen abgeschlossen.")) << hints.join('|').toStdString();
    ASSERT_EQ(std::size_t(list->strands()->rowCount()), radiators());
    ASSERT_GT(radiators(), 0u);

    for (int r = 0; r < list->strands()->rowCount(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(list->strands()->item(r, 0)->text(), QString::number(r + 1));
        const std::uint32_t leaf = idAt(list->strands(), r, 1);
        bldmodel::ZqElementsABC_t_* radiator = view().container().elements().getElem(leaf);
        ASSERT_NE(radiator, nullptr);
        EXPECT_EQ(radiator->getKind(), std::uint32_t(pipecalc::RcElem_RHK));

        list->strands()->cellClicked(r, 0);
        EXPECT_EQ(list->strand(), leaf);
        QTableWidget* elements = list->elements();
        ASSERT_GT(elements->rowCount(), 2);
        // The radiator, its supply and return up to the root; each element once and numbered downwards.
        std::set<std::uint32_t> ids;
        std::uint32_t number = std::numeric_limits<std::uint32_t>::max();
        bool root = false;
        for (int e = 0; e < elements->rowCount(); ++e) {
            const std::uint32_t id = elements->item(e, 0)->text().toUInt();
            EXPECT_TRUE(ids.insert(id).second) << id;
            const std::uint32_t n = elements->item(e, 1)->text().toUInt();
            EXPECT_LT(n, number);
            number = n;
            bldmodel::ZqElementsABC_t_* element = view().container().elements().getElem(id);
            ASSERT_NE(element, nullptr);
            root |= element->getKind() == std::uint32_t(pipecalc::RcElem_ROOT);
            // The drawing marks the elements of the chosen strand.
            EXPECT_NE(view().container().strand().getElem(id), nullptr) << id;
        }
        EXPECT_TRUE(root);
        EXPECT_TRUE(ids.count(leaf));
        // The list holds one row per calculation number of the marked strand, from the highest down to 1: the
        // element of the lowest id that bears the number.
        std::map<std::uint32_t, std::uint32_t, std::greater<>> firstOfNumber;
        for (const bldmodel::ZqElementsABC_t_* e : view().container().strand())
            if (const std::uint32_t n = e->getStoredSerialNum(); n > 0)
                firstOfNumber.emplace(n, e->getId());
        std::vector<std::uint32_t> listed, expected;
        for (int e = 0; e < elements->rowCount(); ++e)
            listed.push_back(elements->item(e, 0)->text().toUInt());
        for (const auto& [n, id] : firstOfNumber)
            expected.push_back(id);
        EXPECT_EQ(listed, expected);
        // A pipe of a calculated strand carries water.
        bool flows = false;
        for (int e = 0; e < elements->rowCount(); ++e)
            flows |= core::parseNumber(elements->item(e, 4)->text()).value_or(0) != 0;
        EXPECT_TRUE(flows);
        // Pressures of thousands of pascals read without a thousands point.
        bool thousands = false;
        for (int e = 0; e < elements->rowCount(); ++e)
            for (int c = 3; c < elements->columnCount(); ++c) {
                const QString text = elements->item(e, c)->text();
                EXPECT_FALSE(text.contains(QRegularExpression("\\d\\.\\d{3}"))) << text.toStdString();
                thousands |= text.contains(QRegularExpression("^-?\\d{4}"));
            }
        EXPECT_TRUE(thousands) << "the example has pressures of thousands of pascals";
    }
}

TEST_F(StrandDock, TheKeysChooseAStrandAndShowOneOfItsElementsAsTheMouseDoes) {
    window.findChild<QAction*>("calculate")->trigger();
    QTableWidget* strands = list->strands();
    ASSERT_GE(strands->rowCount(), 2);
    QApplication::setActiveWindow(&window);
    strands->setFocus();
    // The arrow keys walk the strands; the drawing and the elements follow each one.
    for (const int row : {0, 1, 0}) {
        SCOPED_TRACE(row);
        QTest::keyClick(strands, row == 0 ? Qt::Key_Up : Qt::Key_Down);
        if (strands->currentRow() != row)
            QTest::keyClick(strands, row == 0 ? Qt::Key_Home : Qt::Key_Down);
        ASSERT_EQ(strands->currentRow(), row);
        const std::uint32_t leaf = idAt(strands, row, 1);
        EXPECT_EQ(list->strand(), leaf);
        EXPECT_TRUE(view().container().strand().getElem(leaf)) << "the drawing marks the strand";
        bool listed = false;
        for (int e = 0; e < list->elements()->rowCount(); ++e)
            listed |= list->elements()->item(e, 0)->text().toUInt() == leaf;
        EXPECT_TRUE(listed) << "the elements are those of the strand";
    }
    // A click of the mouse chooses the strand it is on.
    const QRect second = strands->visualRect(strands->model()->index(1, 1));
    QTest::mouseClick(strands->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    EXPECT_EQ(list->strand(), idAt(strands, 1, 1));

    // Enter on an element shows it in the data form, as a double click does.
    auto* mask = window.findChild<netview::MaskForm*>();
    ASSERT_NE(mask, nullptr);
    QTableWidget* elements = list->elements();
    ASSERT_GT(elements->rowCount(), 1);
    elements->setFocus();
    elements->setCurrentCell(1, 0);
    QTest::keyClick(elements, Qt::Key_Return);
    EXPECT_EQ(mask->element(), elements->item(1, 0)->text().toUInt());
}

/// The decimals the lists show in each unit, as the data form has them: pascals whole, flows to the gram a second.
int placesIn(const QString& caption) {
    const std::pair<const char*, int> units[] = {{"[Pa]", 0}, {"[m]", 3}, {"[kg/s]", 4}, {"[m/s]", 2}, {"[°C]", 2}};
    for (const auto& [unit, places] : units)
        if (caption.endsWith(QString::fromUtf8(unit)))
            return places;
    return -1;
}

// Every number of a column has all the decimals of its unit, so that the places line up from row to row: a nominal
// size of 0,010 m reads "0,010" beside "0,015", not "0,01"; no thousands points.
TEST_F(StrandDock, EveryNumberOfTheListsHasAllTheDecimalsOfItsUnit) {
    window.findChild<QAction*>("calculate")->trigger();
    ASSERT_GT(list->strands()->rowCount(), 0);
    std::set<QString> columns;
    const auto check = [&](QTableWidget* table) {
        for (int c = 0; c < table->columnCount(); ++c) {
            const QString caption = table->horizontalHeaderItem(c)->toolTip();
            if (!caption.endsWith(u']'))
                continue;
            const int places = placesIn(caption);
            ASSERT_GE(places, 0) << caption.toStdString();
            const QRegularExpression shape(places == 0 ? QStringLiteral("^-?\\d+$")
                                                       : QStringLiteral("^-?\\d+,\\d{%1}$").arg(places));
            for (int r = 0; r < table->rowCount(); ++r) {
                const QString text = table->item(r, c)->text();
                // A value the element does not hold shows as none.
                if (text.isEmpty())
                    continue;
                EXPECT_TRUE(shape.match(text).hasMatch()) << caption.toStdString() << ": " << text.toStdString();
                EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("^-0(,0*)?$"))))
                    << caption.toStdString() << ": " << text.toStdString();
                columns.insert(caption);
            }
        }
    };
    check(list->strands());
    for (int r = 0; r < list->strands()->rowCount(); ++r) {
        SCOPED_TRACE(r);
        list->strands()->cellClicked(r, 0);
        ASSERT_GT(list->elements()->rowCount(), 0);
        check(list->elements());
    }
    EXPECT_GE(columns.size(), 8u) << "the sizes, flows, speeds, temperatures and pressures have numbers";
}

// The root ends each strand's list with the net's flow and temperature, not with zeros that read as no flow there;
// what a root has not, a size or a velocity, stays empty.
TEST_F(StrandDock, TheRootsRowCarriesTheNetsFlowAndLeavesWhatARootHasNotEmpty) {
    window.findChild<QAction*>("calculate")->trigger();
    ASSERT_GT(list->strands()->rowCount(), 0);
    list->strands()->cellClicked(0, 0);
    QTableWidget* rows = list->elements();
    ASSERT_GT(rows->rowCount(), 1);
    const int last = rows->rowCount() - 1;
    std::map<QString, QString> root;
    for (int c = 0; c < rows->columnCount(); ++c)
        root[rows->horizontalHeaderItem(c)->toolTip()] = rows->item(last, c)->text();
    ASSERT_EQ(root["Art"], "Netzwurzel");
    const auto* element =
        dynamic_cast<pipecalc::RcROOT_t_*>(view().container().elements().getElem(root["Id"].toUInt()));
    ASSERT_NE(element, nullptr);
    // The value to the last place its unit shows.
    const auto expectShows = [&](const char* caption, float value) {
        const QString text = root[QString::fromUtf8(caption)];
        const std::optional<double> shown = core::parseNumber(text);
        ASSERT_TRUE(shown) << caption << ": " << text.toStdString();
        EXPECT_NEAR(*shown, value, 0.5 * std::pow(10.0, -placesIn(QString::fromUtf8(caption))) * 1.001) << caption;
    };
    EXPECT_GT(element->net.mIdeal, 0);
    expectShows("Massenstrom ideal [kg/s]", element->net.mIdeal);
    if (element->holdsReal())
        expectShows("Massenstrom real [kg/s]", element->net.mReal);
    else
        EXPECT_EQ(root["Massenstrom real [kg/s]"], QString());
    expectShows("Temperatur [°C]", element->net.tVor);
    expectShows("Druckverlust Strecke [Pa]", element->net.pDiff);
    for (const char* none : {"Nennweite [m]", "Geschwindigkeit [m/s]", "Druck statisch [Pa]",
                             "Druckverlust Ventile [Pa]", "Drosseldruck [Pa]"})
        EXPECT_TRUE(root[QString::fromUtf8(none)].isEmpty())
            << none << ": " << root[QString::fromUtf8(none)].toStdString();
}

TEST_F(StrandDock, TheListsFollowTheEditsOfTheNet) {
    window.findChild<QAction*>("calculate")->trigger();
    const int strands = list->strands()->rowCount();
    ASSERT_GT(strands, 1);
    list->strands()->cellClicked(0, 0);
    const std::uint32_t leaf = list->strand();

    // Deleting the chosen radiator takes its strand out of both lists and out of the drawing's marks.
    view().document().drawSelection(false);
    view().container().selected().clear();
    view().container().selected().add(leaf);
    // Selected in the selection mode, which shows what the delete takes.
    view().startMode(bldmodel::ZqMode_Select);
    // The question whether to delete is answered "Ja".
    testing_support::ui().answers.push_back(core::Answer::Yes);
    view().deleteSelection();
    EXPECT_EQ(list->strands()->rowCount(), strands - 1);
    EXPECT_EQ(list->strand(), 0u);
    EXPECT_EQ(list->elements()->rowCount(), 0);
    EXPECT_TRUE(view().container().strand().isEmpty());

    // Undo brings it back; the strand list shows it again and it can be chosen.
    view().undo();
    ASSERT_EQ(list->strands()->rowCount(), strands);
    bool found = false;
    for (int r = 0; r < strands; ++r)
        found |= idAt(list->strands(), r, 1) == leaf;
    EXPECT_TRUE(found);
    list->showStrand(leaf);
    EXPECT_GT(list->elements()->rowCount(), 2);
    EXPECT_FALSE(view().container().strand().isEmpty());
}

namespace neteditor {
namespace {

TEST_F(StrandDock, TheDrawingMarksTheChosenStrandOnlyWhileTheListIsInSight) {
    window.findChild<QAction*>("calculate")->trigger();
    ASSERT_GT(list->strands()->rowCount(), 1);
    list->strands()->cellClicked(1, 0);
    const std::uint32_t leaf = list->strand();
    ASSERT_TRUE(view().container().strand().getElem(leaf)) << "the drawing marks the strand";
    QAction* shown = nullptr;
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == "&Stränge")
            shown = action;
    ASSERT_NE(shown, nullptr);

    // Hidden, the list leaves no mark in the drawing, also after an edit and its undo.
    shown->trigger();
    ASSERT_FALSE(list->isVisible());
    EXPECT_TRUE(view().container().strand().isEmpty());
    view().container().selected().clear();
    view().container().selected().add(leaf);
    view().startMode(bldmodel::ZqMode_Select);
    testing_support::ui().answers.push_back(core::Answer::Yes);
    view().deleteSelection();
    view().undo();
    EXPECT_TRUE(view().container().strand().isEmpty());

    // Shown again, the strand chosen before is marked and listed again.
    shown->trigger();
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->strand(), leaf);
    EXPECT_TRUE(view().container().strand().getElem(leaf));
    EXPECT_GT(list->elements()->rowCount(), 2);
}

TEST_F(StrandDock, AValveThatNoPresettingSetCountsInItsLineWithTheDropThePressuresWereCountedWith) {
    // The example is calculated without presetting: its valves stay fully open.
    window.findChild<QAction*>("calculate")->trigger();
    int pipesWithValves = 0;
    for (bldmodel::ZqElementsABC_t_* element : view().container().elements()) {
        auto* pipe = dynamic_cast<pipecalc::RcElementsABC_t_*>(element);
        // A pipe drawn on in line with another is calculated as part of it: it shows the line's flow, and the
        // line values stay with the pipe that stands for the line.
        if (!pipe || pipe->getKind() != std::uint32_t(pipecalc::RcElem_RR) || !pipe->getValveData(0) || pipe->pLineHead)
            continue;
        ASSERT_GT(pipe->Ideal, 0);
        SCOPED_TRACE(pipe->getId());
        ++pipesWithValves;
        double valves = 0;
        for (int n = 0; pipecalc::RcElementVentil_t_* valve = pipe->getValveData(n); ++n) {
            EXPECT_GT(valve->pOpen, 0);
            EXPECT_FLOAT_EQ(valve->pDrop, valve->pOpen);
            valves += valve->pDrop;
        }
        // Each valve sits on the pipe that joins a radiator to its tee, where the line values start.
        EXPECT_FLOAT_EQ(pipe->ValveLine, float(valves));
        EXPECT_GT(pipe->DropLine, pipe->ValveLine);
    }
    EXPECT_EQ(pipesWithValves, 2 * int(radiators()));
    // Every drawn pipe of a line shows the size and flow of its line, also those the valves sit on.
    int merged = 0;
    for (bldmodel::ZqElementsABC_t_* element : view().container().elements()) {
        auto* pipe = dynamic_cast<pipecalc::RcElementsABC_t_*>(element);
        if (!pipe || pipe->getKind() != std::uint32_t(pipecalc::RcElem_RR) || !pipe->pLineHead)
            continue;
        SCOPED_TRACE(pipe->getId());
        ++merged;
        EXPECT_GT(pipe->DNout, 0);
        EXPECT_EQ(pipe->Ideal, pipe->pLineHead->Ideal);
        EXPECT_EQ(pipe->w, pipe->pLineHead->w);
    }
    EXPECT_GT(merged, 0);
    ASSERT_GT(list->strands()->rowCount(), 0);
    for (int r = 0; r < list->strands()->rowCount(); ++r)
        EXPECT_GT(core::parseNumber(list->strands()->item(r, 2)->text()).value_or(0), 0) << r;
}

}  // namespace
}  // namespace neteditor

// The strands stand beside the elements with every heading whole on the screens the editor is made for; the
// elements' columns scroll, and each reads whole once scrolled to. Headings go in two lines and keep their captions
// whole as tooltips. A split the user moved stays as it was put.
TEST_F(StrandDock, EveryHeadingReadsWholeWhereItIsShownAndTheStrandsFitBesideTheElements) {
    window.findChild<QAction*>("calculate")->trigger();
    ASSERT_GT(list->strands()->rowCount(), 0);
    list->strands()->cellClicked(0, 0);
    ASSERT_GT(list->elements()->rowCount(), 0);
    const auto headingFits = [](const QTableWidget* table, int c) {
        const QHeaderView* header = table->horizontalHeader();
        const QTableWidgetItem* heading = table->horizontalHeaderItem(c);
        // The heading of a chosen row's columns is drawn bold.
        QFont bold = header->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        int widest = 0;
        for (const QString& line : heading->text().split(u'\n'))
            widest = std::max(widest, metrics.horizontalAdvance(line));
        return widest + 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) <=
               header->sectionSize(c);
    };
    for (const QSize screen : {QSize(1280, 800), QSize(1024, 768)}) {
        SCOPED_TRACE(screen.width());
        window.resize(screen);
        QTest::qWait(50);
        ASSERT_GT(list->width(), screen.width() / 2) << "the strands' tab in front, across the window below the view";
        const QTableWidget* strands = list->strands();
        const QHeaderView* header = strands->horizontalHeader();
        EXPECT_LE(header->length(), strands->viewport()->width()) << "the strands need no scrolling";
        for (int c = 0; c < strands->columnCount(); ++c) {
            SCOPED_TRACE(strands->horizontalHeaderItem(c)->toolTip().toStdString());
            EXPECT_TRUE(headingFits(strands, c)) << header->sectionSize(c);
            EXPECT_GE(header->sectionViewportPosition(c), 0);
            EXPECT_LE(header->sectionViewportPosition(c) + header->sectionSize(c), strands->viewport()->width());
        }
        QTableWidget* elements = list->elements();
        EXPECT_GE(elements->viewport()->width(), screen.width() / 2) << "the elements keep the larger part";
        for (int c = 0; c < elements->columnCount(); ++c) {
            SCOPED_TRACE(elements->horizontalHeaderItem(c)->toolTip().toStdString());
            EXPECT_TRUE(headingFits(elements, c)) << elements->horizontalHeader()->sectionSize(c);
            elements->scrollToItem(elements->item(0, c));
            QApplication::processEvents();
            const QHeaderView* top = elements->horizontalHeader();
            EXPECT_GE(top->sectionViewportPosition(c), 0);
            EXPECT_LE(top->sectionViewportPosition(c) + top->sectionSize(c), elements->viewport()->width());
        }
        elements->scrollToItem(elements->item(0, 0));
    }
    for (QTableWidget* table : {list->strands(), list->elements()})
        for (int c = 0; c < table->columnCount(); ++c) {
            const QTableWidgetItem* heading = table->horizontalHeaderItem(c);
            EXPECT_EQ(heading->text().count(u'\n'), heading->toolTip().contains(u' ') ? 1 : 0);
            EXPECT_EQ(QString(heading->text()).replace(u'\n', u' '), heading->toolTip());
        }

    // The user gives the elements more room; a new calculation and another window size keep the split.
    auto* split = list->findChild<QSplitter*>();
    ASSERT_NE(split, nullptr);
    QSplitterHandle* handle = split->handle(1);
    const QPoint middle = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, middle);
    QTest::mouseMove(handle, middle - QPoint(120, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, middle - QPoint(120, 0));
    QApplication::processEvents();
    const int chosen = split->sizes().front();
    EXPECT_LT(chosen, list->strands()->horizontalHeader()->length());
    window.findChild<QAction*>("calculate")->trigger();
    window.resize(1100, 780);
    QTest::qWait(50);
    EXPECT_EQ(split->sizes().front(), chosen);
}

}  // namespace
}  // namespace neteditor

namespace neteditor {
namespace {

// The note above the lists tells how to read them once a calculation gave strands, and that it gives them before;
// the dock keeps its height when the one takes the other's place, so that the drawing does not jump.
TEST_F(StrandDock, TheDockKeepsItsHeightWhenItsNoteChanges) {
    for (const int width : {1200, 900}) {
        SCOPED_TRACE(width);
        ASSERT_TRUE(window.openNet(base));
        window.resize(width, 800);
        QTest::qWait(50);
        ASSERT_EQ(list->strands()->rowCount(), 0);
        const int before = view().height();
        window.findChild<QAction*>("calculate")->trigger();
        QTest::qWait(50);
        ASSERT_GT(list->strands()->rowCount(), 0);
        EXPECT_EQ(view().height(), before) << "after the calculation";
        ASSERT_TRUE(window.openNet(base));
        QTest::qWait(50);
        ASSERT_EQ(list->strands()->rowCount(), 0);
        EXPECT_EQ(view().height(), before) << "the net opened again, not calculated";
    }
}

}  // namespace
}  // namespace neteditor
