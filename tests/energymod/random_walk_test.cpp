// A random walk through the energy window on the example project, as a user would go: clicks on the tree's nodes
// and on tabs, scrolls of the pane, the tree and the grids, numbers typed into the fields and grid cells of the page
// shown and left with Tab, Enter or Escape, other entries of its lists (a calculation basis among them), its overrides
// ticked and unticked, generators chosen in the generation grid, the plant catalogue opened from the menu, its plants
// and tabs looked at and the window closed, or one of its plants taken. After every step:
// - a variant's stored rows and strand documents have changed only where the step typed into that variant;
// - the project read afresh and calculated gives the figures that the result box shows, to its last digit;
// - a strand's pages show the strand of the node selected, and its generation grid the kinds and bases stored;
// - a basis switched to direct input and back leaves no number of the strand's document 0 that held another, but
//   for the distribution's way back to the standard, which starts again from the standard's defaults;
// - each message of the message list names a variant that is there;
// - nothing has been shown as an error.
// A click on a node or a tab, a scroll and a look through the catalogue type into nothing: after them every variant's
// stored rows, strands and results are as before, and not a byte of the energy file has been written. A failing seed
// prints the steps that lead to it, and the run goes on with the next seed; the seeds that failed are listed at its
// end. OMNIVAR_RANDOM_WALK_SEEDS ("1,2,3" or a count "20x") and OMNIVAR_RANDOM_WALK_STEPS (per seed) make long runs;
// OMNIVAR_RANDOM_WALK_TRACE prints each step as it is made.
#include "energymod/catalog/example_products.h"
#include "energymod/catalog/plant_catalogue.h"
#include "energymod/pages/plant/frame/plant_page.h"
#include "energymod/panes/result_box.h"
#include "energymod/plant/standard/texts.h"
#include "energymod/plant/strand/generator_grid.h"
#include "energymod/plant/strand/strand.h"
#include "energymod/plant/variant/assessment.h"
#include "energymod/plant/variant/plant_tables.h"
#include "energymod/tree/tree_view.h"
#include "example_window.h"
#include "gridctl/engine/bound_grid.h"
#include "platform/core/locale.h"
#include "support/random_walk.h"
#include "uikit/grid/grid.h"
#include "uikit/manager/declaration.h"

#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QScrollBar>
#include <QTreeWidgetItemIterator>
#include <QXmlStreamReader>

#include <iostream>
#include <random>
#include <set>

namespace energymod {
namespace {

using namespace testing_support;

struct RunSize {
    std::vector<unsigned> seeds;
    int steps;
};

RunSize runSize() {
    RunSize size{seedsAsked("OMNIVAR_RANDOM_WALK_SEEDS", {1, 2, 3}), 200};
    if (const int steps = qEnvironmentVariableIntValue("OMNIVAR_RANDOM_WALK_STEPS"); steps > 0)
        size.steps = steps;
    return size;
}

/// Where two texts part, with a little of each around it.
QString differingPart(const QString& was, const QString& is) {
    qsizetype at = 0;
    while (at < was.size() && at < is.size() && was[at] == is[at])
        ++at;
    constexpr qsizetype around = 60;
    const qsizetype from = std::max<qsizetype>(0, at - around);
    return "\"" + was.mid(from, 2 * around) + "\" became \"" + is.mid(from, 2 * around) + "\"";
}

/// The values of a strand's document by their place: "Erzeuger/Kessel#0/alpha". Elements of one name count up.
std::map<QString, QString> leavesOf(const QString& document) {
    std::map<QString, QString> leaves;
    QXmlStreamReader reader(document);
    QStringList path;
    std::vector<std::map<QString, int>> seen{{}};
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const QString name = reader.name().toString();
            path << name + "#" + QString::number(seen.back()[name]++);
            seen.emplace_back();
            if (reader.attributes().hasAttribute("V"))
                leaves[path.join('/')] = reader.attributes().value("V").toString();
        } else if (reader.isEndElement()) {
            path.removeLast();
            seen.pop_back();
        }
    }
    return leaves;
}

/// The numbers among them.
std::map<QString, double> numbersOf(const QString& document) {
    std::map<QString, double> numbers;
    for (const auto& [place, text] : leavesOf(document)) {
        bool isNumber = false;
        const double value = text.toDouble(&isNumber);
        if (isNumber)
            numbers[place] = value;
    }
    return numbers;
}

/// An override's flag, which the pages clear under direct input where their basis says so.
bool isFlag(const QString& place) {
    const QString leaf = place.section('/', -1).section('#', 0, 0);
    return leaf.size() > 1 && leaf[0] == 'b' && leaf[1].isLetter();
}

/// A generator's results that its document keeps from the last reading. Only direct input takes them as they stand;
/// under any other basis the calculation works them out afresh, and a solar plant's auxiliary energy, worked out
/// with the share it had stored then, may well have been read as 0 while the share was.
bool isWorkedOut(const QString& place, const std::map<QString, double>& numbers) {
    static const QStringList results{"alpha", "egWE", "qgHE", "qgWE"};
    if (!results.contains(place.section('/', -1).section('#', 0, 0)))
        return false;
    const auto basis = numbers.find(place.section('/', 0, -2) + "/CalcValue#0");
    return basis != numbers.end() && basis->second != plant::code(plant::Basis::Direct);
}

/// The numbers that held a value before and are 0 now.
QStringList zeroedNumbers(const QString& was, const QString& is) {
    QStringList zeroed;
    const auto before = numbersOf(was);
    const auto after = numbersOf(is);
    for (const auto& [place, value] : after)
        if (const auto old = before.find(place);
            value == 0 && old != before.end() && old->second != 0 && !isFlag(place) && !isWorkedOut(place, after))
            zeroed << QString("%1 (was %2)").arg(place).arg(old->second);
    return zeroed;
}

/// What the file holds of one variant: its row with its results, its facades and components, its plants and strands.
struct VariantRows {
    std::vector<energycalc::EvVariante_t_> variant;
    std::vector<energycalc::EvFassade_t_> facades;
    std::vector<energycalc::EvBauteil_t_> components;
    std::vector<energycalc::EvAnlage_t_> plants;
    std::vector<energycalc::EvStrang_t_> strands;

    /// The first part that differs; empty if none does. A calculation of the variant brings its strands up to date:
    /// their areas and demands follow the building, and the strand check corrects their documents.
    QString differenceTo(const VariantRows& other, bool calculated) const {
        if (variant != other.variant)
            return "its row";
        if (facades != other.facades) {
            QStringList changed;
            for (std::size_t i = 0; i < facades.size() && i < other.facades.size(); ++i)
                if (facades[i] != other.facades[i])
                    changed << QString("%1 (Umfang %2 to %3, Wärmebrücken %4 to %5, Zuschlag %6 to %7, Flag %8 to %9)")
                                   .arg(facades[i].Fassade)
                                   .arg(other.facades[i].fPerimeter)
                                   .arg(facades[i].fPerimeter)
                                   .arg(other.facades[i].eBruecken)
                                   .arg(facades[i].eBruecken)
                                   .arg(other.facades[i].fdUWB)
                                   .arg(facades[i].fdUWB)
                                   .arg(other.facades[i].eFlag)
                                   .arg(facades[i].eFlag);
            return "its facades " + changed.join(", ");
        }
        if (components != other.components)
            return "its components";
        if (plants != other.plants)
            return "its plants";
        if (strands.size() != other.strands.size())
            return "its strands";
        for (std::size_t i = 0; i < strands.size() && !calculated; ++i)
            if (strands[i] != other.strands[i])
                return "its strand " + strands[i].Anlage + ":" + strands[i].Strang +
                       (strands[i].XML != other.strands[i].XML
                            ? " (its document: " + differingPart(other.strands[i].XML, strands[i].XML) + ")"
                            : QString(" (its area %1 to %2, its demand %3 to %4)")
                                  .arg(other.strands[i].An)
                                  .arg(strands[i].An)
                                  .arg(other.strands[i].Q)
                                  .arg(strands[i].Q));
        return {};
    }
};

class RandomWalk : public ExampleWindow {
protected:
    enum class Kind { Node, Tab, Scroll, Field, Cell, Choice, Override, Generator, Basis, Catalogue };
    static constexpr const char* everyVariant = "*";
    static constexpr std::array kindNames{"node",   "tab",      "scroll",    "field", "cell",
                                          "choice", "override", "generator", "basis", "catalogue"};
    /// A step that only looks: it types into nothing, and every variant's rows stay as they are. A catalogue
    /// step that takes a plant says so through the variant it names.
    static bool looks(Kind kind, const std::optional<QString>& typed = {}) {
        return kind == Kind::Node || kind == Kind::Tab || kind == Kind::Scroll || (kind == Kind::Catalogue && !typed);
    }

    void SetUp() override {
        ExampleWindow::SetUp();
        // The catalogue as a first start makes it, with the standard's plants.
        seedNewCatalogue(*data().EVCalc().ZqConnection(corelib::ZqDbKind_Catalog));
        window().infoPane().setCurrentIndex(CEVUCTInfo::VariantsTab);
        tree().ExpandAllNodes();
        show(window());
    }

    /// Each variant's rows as the file holds them, by variant.
    std::map<QString, VariantRows> stored() const {
        const StoredResults rows(data());
        std::map<QString, VariantRows> by;
        for (const auto& row : rows.variants)
            by[unpadded(row.Variante)].variant.push_back(row);
        for (const auto& row : rows.facades)
            by[unpadded(row.Variante)].facades.push_back(row);
        for (const auto& row : rows.components)
            by[unpadded(row.Variante)].components.push_back(row);
        for (const auto& row : rows.plants)
            by[unpadded(row.Variante)].plants.push_back(row);
        for (const auto& row : rows.strands)
            by[unpadded(row.Variante)].strands.push_back(row);
        return by;
    }

    /// The energy file as it lies on disk.
    QByteArray fileBytes() const {
        QFile energy(file.path());
        return energy.open(QIODevice::ReadOnly) ? energy.readAll() : QByteArray();
    }

    QWidget& pane() const { return window().dataPane(); }

    template <class Widget>
    std::vector<Widget*> shownInPane(const std::function<bool(Widget*)>& wanted = {}) const {
        std::vector<Widget*> found;
        for (Widget* widget : pane().findChildren<Widget*>())
            if (widget->isVisible() && widget->isEnabled() && (!wanted || wanted(widget)))
                found.push_back(widget);
        return found;
    }

    template <class Item>
    Item* any(const std::vector<Item*>& items) {
        return items.empty() ? nullptr : items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(random)];
    }
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    /// A value that the field's settings take, with the places that it shows.
    QString valueFor(const datalink::ColumnSettings& column) {
        const double low = column.min.tested ? column.min.value : 0;
        const double high = column.max.tested ? column.max.value : std::max(low, 0.0) + 100;
        const double value = std::uniform_real_distribution<double>(low, high)(random);
        const int decimals = column.type == datalink::TypI ? 0 : std::clamp(column.decimals, 0, 3);
        QString text = QLocale(QLocale::German).toString(value, 'f', decimals);
        text.remove('.');
        if (column.maxChars > 0 && text.size() > column.maxChars)
            text = text.left(column.maxChars);
        return text.endsWith(',') ? text.chopped(1) : text;
    }

    static bool isNumber(const QWidget* widget) {
        const uikit::Declaration* declared = uikit::declarationOf(widget);
        if (!declared || declared->properties.columns().empty())
            return false;
        const datalink::eTyp type = declared->properties.column(0).type;
        return type == datalink::TypF || type == datalink::TypI;
    }

    /// To whatever has the focus, which is the widget or lies within it, or else to the widget.
    static QWidget& target(QWidget& widget) {
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == &widget || widget.isAncestorOf(focus)) ? *focus : widget;
    }
    static void typeInto(QWidget& widget, const QString& text) {
        QTest::keyClicks(&target(widget), text);
        settle();
    }
    static void keyInto(QWidget& widget, Qt::Key key) {
        QTest::keyClick(&target(widget), key);
        settle();
    }

    static constexpr std::array<Qt::Key, 3> leaving{Qt::Key_Tab, Qt::Key_Return, Qt::Key_Escape};
    static QString keyName(Qt::Key key) {
        return key == Qt::Key_Tab ? "Tab" : key == Qt::Key_Return ? "Enter" : "Escape";
    }

    /// Makes one step of that kind; what it did, or empty where the page offers nothing for it. `typed` is the
    /// variant that the step may change.
    QString step(Kind kind, std::optional<QString>& typed) {
        // The project's data are every variant's.
        const QString current = tree().GetVLIndizesSelNode().kind() == evProjekt
                                    ? QString(everyVariant)
                                    : unpadded(data().Variante()->text("Variante"));
        switch (kind) {
        case Kind::Node: {
            ElementTreeView& view = tree().view();
            // Every other click goes to a strand, whose pages hold most of what can be typed.
            std::vector<QTreeWidgetItem*> nodes;
            std::vector<QTreeWidgetItem*> strands;
            for (QTreeWidgetItemIterator node(&view); *node; ++node) {
                nodes.push_back(*node);
                if (IsElemVLStrang(ElementTreeView::pathOf(*node).kind()))
                    strands.push_back(*node);
            }
            QTreeWidgetItem* node = any(between(0, 1) == 0 && !strands.empty() ? strands : nodes);
            view.scrollToItem(node);
            settle();
            QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualItemRect(node).center());
            settle();
            return "click node " + node->text(0) + " of " + ElementTreeView::pathOf(node).variant() +
                   (node->parent() ? " below " + node->parent()->text(0) : QString());
        }
        case Kind::Tab: {
            QTabBar* bar = any(shownInPane<QTabBar>());
            if (!bar)
                return {};
            const int tab = between(0, bar->count() - 1);
            if (!bar->isTabVisible(tab) || !bar->isTabEnabled(tab))
                return {};
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
            settle();
            return "tab " + bar->objectName() + " \"" + bar->tabText(tab) + "\"";
        }
        case Kind::Scroll: {
            // The data pane, the tree and the grids scroll as their bars are dragged.
            std::vector<QScrollBar*> bars =
                shownInPane<QScrollBar>([](QScrollBar* bar) { return bar->maximum() > bar->minimum(); });
            if (QScrollBar* treeBar = tree().view().verticalScrollBar();
                treeBar->isVisible() && treeBar->maximum() > treeBar->minimum())
                bars.push_back(treeBar);
            QScrollBar* bar = any(bars);
            if (!bar)
                return {};
            const int to = between(bar->minimum(), bar->maximum());
            bar->setSliderDown(true);
            bar->setSliderPosition(to);
            bar->setSliderDown(false);
            settle();
            QWidget* owner = bar->parentWidget() ? bar->parentWidget()->parentWidget() : nullptr;
            return QString("scroll %1 to %2").arg(owner ? owner->objectName() : QString()).arg(to);
        }
        case Kind::Field: {
            QLineEdit* field = any(shownInPane<QLineEdit>([](QLineEdit* edit) {
                return !edit->isReadOnly() && isNumber(edit) && !qobject_cast<uikit::Grid*>(edit->parentWidget());
            }));
            if (!field)
                return {};
            const QString value = valueFor(uikit::declarationOf(field)->properties.column(0));
            const Qt::Key key = leaving[static_cast<std::size_t>(between(0, 2))];
            typed = current;
            field->setFocus();
            field->selectAll();
            typeInto(*field, value);
            keyInto(*field, key);
            return "type " + value + " " + keyName(key) + " into " + field->objectName();
        }
        case Kind::Cell: {
            uikit::Grid* grid = any(shownInPane<uikit::Grid>());
            if (!grid)
                return {};
            auto& engine = grid->engine();
            const int col = between(engine.leftColumn(), std::max(engine.leftColumn(), engine.rightColumn()));
            const int row = between(engine.topRow(), std::max(engine.topRow(), engine.bottomRow()));
            const uikit::Declaration* declared = uikit::declarationOf(grid);
            if (!declared || col >= std::ssize(declared->properties.columns()))
                return {};
            const datalink::ColumnSettings& column = declared->properties.column(col);
            if (column.type != datalink::TypF && column.type != datalink::TypI)
                return {};
            const QString value = valueFor(column);
            const Qt::Key key = leaving[static_cast<std::size_t>(between(0, 2))];
            typed = current;
            grid->setFocus();
            engine.gotoCell({col, row});
            settle();
            typeInto(*grid, value);
            keyInto(*grid, key);
            return "type " + value + " " + keyName(key) +
                   QString(" into %1 %2, %3").arg(grid->objectName()).arg(col).arg(row);
        }
        case Kind::Choice: {
            // A calculation basis comes up more often than other lists.
            const auto lists = shownInPane<forms::ComboBox>([](forms::ComboBox* list) { return list->count() > 1; });
            const auto bases = shownInPane<forms::ComboBox>(
                [](forms::ComboBox* list) { return list->objectName() == "UCCalcVar" && list->count() > 1; });
            forms::ComboBox* list = !bases.empty() && between(0, 1) == 0 ? any(bases) : any(lists);
            if (!list)
                return {};
            const int entry = between(0, list->count() - 1);
            typed = current;
            list->setFocus();
            list->setCurrentIndex(entry);
            Q_EMIT list->activated(entry);
            settle();
            return "choose \"" + list->itemText(entry) + "\" in " + list->objectName();
        }
        case Kind::Override: {
            QCheckBox* box = any(shownInPane<QCheckBox>());
            if (!box)
                return {};
            typed = current;
            QTest::mouseClick(box, Qt::LeftButton, {}, {8, box->height() / 2});
            settle();
            return QString(box->isChecked() ? "tick " : "untick ") + box->objectName();
        }
        case Kind::Generator: {
            auto* grid = pane().findChild<uikit::Grid*>("zqErzeuger");
            if (!grid || !grid->isVisible())
                return {};
            constexpr int kindColumn = 2;
            const int row = between(0, 2);
            const int downs = between(0, 6);
            typed = current;
            activate();
            grid->setFocus();
            grid->engine().gotoCell({kindColumn, row});
            keyInto(*grid, Qt::Key_F4);
            if (!QApplication::activePopupWidget())
                return QString("no list in row %1").arg(row);
            press(Qt::Key_Home);
            for (int down = 0; down < downs; ++down)
                press(Qt::Key_Down);
            press(Qt::Key_Return);
            settle();
            return QString("generator %1 in row %2").arg(grid->engine().fetch({kindColumn, row}).text()).arg(row);
        }
        case Kind::Basis: return basisThereAndBack(current, typed);
        case Kind::Catalogue: return throughTheCatalogue(current, typed);
        }
        return {};
    }

    /// Opens the plant catalogue as its menu command does, looks at a few of its plants on a few of its tabs, and
    /// closes it, or now and then takes the plant last looked at into the variant shown.
    QString throughTheCatalogue(const QString& current, std::optional<QString>& typed) {
        QStringList seen;
        bool take = false;
        const NextDialog catalogue([&](QDialog& dialog) {
            auto& form = dynamic_cast<frmKatalog&>(dialog);
            auto& list = control<uikit::Grid>(form, "zqKatalog");
            auto& tabs = *form.findChild<QTabWidget*>();
            // The list shows the block of plants that the catalogue's recordset holds.
            const int plantsListed = std::max(1, data().Variante(corelib::ZqDbKind_Catalog)->BlockSize());
            for (int look = between(1, 3); look > 0; --look) {
                list.ZqRedrawAll({.CurrentRow = between(0, plantsListed - 1)});
                tabs.setCurrentIndex(between(0, tabs.count() - 1));
                settle();
                form.repaint();
                seen << form.selectedPlant() + " on \"" + tabs.tabText(tabs.currentIndex()) + "\"";
            }
            take = between(0, 3) == 0 && !form.selectedPlant().isEmpty();
            if (take)
                form.accept();
            else
                click(form, "Schliessen");
        });
        window().ABToolClick("Anlage");
        settle();
        if (!catalogue.opened())
            fault = "the plant catalogue did not open";
        if (take)
            typed = current;
        return "catalogue: " + seen.join(", ") + (take ? ", taken" : ", closed");
    }

    /// A cell's list opens only in the active window, which a fresh reading of the files may have taken away.
    void activate() {
        if (QApplication::activeWindow() == &window())
            return;
        window().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window()));
        settle();
    }

    /// The popup list's entry that is current, else the cell's text.
    static QString shownInCell(uikit::Grid& grid, int col, int row) {
        const QWidget* popup = QApplication::activePopupWidget();
        const auto* list = popup ? popup->findChild<QListWidget*>() : nullptr;
        if (!list)
            list = qobject_cast<const QListWidget*>(popup);
        if (list && list->currentItem())
            return list->currentItem()->text();
        return grid.engine().fetch({col, row}).text();
    }
    /// Opens the cell's list and takes the entry of that text; false, with the list closed, if it has none.
    bool pickInCell(uikit::Grid& grid, int col, int row, const QString& text) {
        activate();
        grid.setFocus();
        grid.engine().gotoCell({col, row});
        keyInto(grid, Qt::Key_F4);
        if (!QApplication::activePopupWidget())
            return false;
        press(Qt::Key_Home);
        for (int entry = 0; entry < 20 && shownInCell(grid, col, row) != text; ++entry)
            press(Qt::Key_Down);
        const bool found = shownInCell(grid, col, row) == text;
        press(found ? Qt::Key_Return : Qt::Key_Escape);
        settle();
        return found;
    }

    /// Switches a basis of the strand shown, in the generation grid or on a page, to direct input and back. Direct
    /// input takes results in place of the inputs but forgets none of them: every number of the strand's documents
    /// that held a value before does so after. What differs goes to `fault`.
    QString basisThereAndBack(const QString& current, std::optional<QString>& typed) {
        static const QString direct = CalcValueEnumToStr(plant::Basis::Direct);
        static const QString ignored = CalcValueEnumToStr(plant::Basis::Ignored);
        const auto before = strandDocuments();
        QString what;
        auto* grid = pane().findChild<uikit::Grid*>("zqErzeuger");
        constexpr int basisColumn = 1;
        if (grid && grid->isVisible() && between(0, 1) == 0) {
            const int row = between(0, 2);
            const QString was = grid->engine().fetch({basisColumn, row}).text();
            if (was.isEmpty() || was == direct || was == ignored)
                return {};
            typed = current;
            if (!pickInCell(*grid, basisColumn, row, direct))
                return QString("no direct input in row %1").arg(row);
            what = QString("basis of row %1 from \"%2\" to \"%3\"").arg(row).arg(was, direct);
            // Under direct input the row may leave no page, and the grid no longer offers the way back.
            grid = pane().findChild<uikit::Grid*>("zqErzeuger");
            if (!grid || !grid->isVisible() || !pickInCell(*grid, basisColumn, row, was))
                return what;
            what += " and back";
        } else {
            QPointer<forms::ComboBox> list = any(shownInPane<forms::ComboBox>([](forms::ComboBox* list) {
                return list->objectName() == "UCCalcVar" && list->findText(direct) >= 0;
            }));
            if (!list || list->currentText() == direct || list->currentText() == ignored)
                return {};
            const QString was = list->currentText();
            const QWidget* page = list->parentWidget();
            typed = current;
            const auto choose = [&](const QString& text) {
                list->setFocus();
                list->setCurrentIndex(list->findText(text));
                Q_EMIT list->activated(list->currentIndex());
                settle();
            };
            choose(direct);
            what = QString("%1 from \"%2\" to \"%3\"").arg(list->objectName(), was, direct);
            // A page that direct input replaces takes its list with it.
            if (!list || list->parentWidget() != page || !list->isVisible() || list->findText(was) < 0)
                return what;
            choose(was);
            what += " and back";
            // The distribution's way back to the standard starts again from the standard's defaults, which replace
            // what had been set: only that it is stored and counted at once is checked after every step.
            const PlantPage* owner = nullptr;
            for (const QWidget* above = page; above && !owner; above = above->parentWidget())
                owner = qobject_cast<const PlantPage*>(above);
            if (owner && owner->objectName() == "CEVUC4701TSysVer" && was == CalcValueEnumToStr(plant::Basis::Standard))
                return what;
        }
        for (const auto& [strand, document] : strandDocuments())
            if (const auto was = before.find(strand); was != before.end())
                if (const QStringList zeroed = zeroedNumbers(was->second, document); !zeroed.isEmpty())
                    fault = strand + " lost " + zeroed.join(", ");
        return what;
    }

    /// What differs between what the window shows and what a fresh reading of the file gives; empty if nothing.
    QString shownAgainstFresh() const {
        if (data().Variante()->isEmpty())
            return {};
        const QString variant = data().Variante()->text("Variante");
        const auto shownNumber = [&](const char* name) { return get<forms::LineEdit>(name).number(); };
        const std::optional<double> primary = shownNumber("zqtbJPBereWert");
        const std::optional<double> factor = shownNumber("zqeP");

        const FreshReading reading(*this, variant);
        CData_t_& fresh = reading.data;
        const std::optional<energycalc::VariantResults> results = fresh.calcEnEVAll();
        if (!results)
            return "the fresh reading does not calculate";
        // The box shows three places of a single-precision value, which may round a half either way.
        constexpr double halfOfLastPlace = 0.0005 * 1.01;
        QStringList differences;
        const auto compare = [&](const char* what, std::optional<double> shown, std::optional<double> worked) {
            if (shown.has_value() != worked.has_value() || (shown && std::abs(*shown - *worked) > halfOfLastPlace))
                differences << QString("%1 shown %2, read afresh %3")
                                   .arg(what)
                                   .arg(shown ? QString::number(*shown, 'f', 6) : "nothing")
                                   .arg(worked ? QString::number(*worked, 'f', 6) : "nothing");
        };
        // Plants that lack a product store their e_P, but the box shows none.
        const double freshFactor = fresh.Variante()->real("feP");
        compare("e_P", factor,
                freshFactor > 0 && !results->primaryEnergy.plantsIncomplete ? std::optional(freshFactor)
                                                                            : std::nullopt);
        // The box rounds the digits that the single holds (143.921494 holds 143.9215 and shows 143,922), so that is
        // the figure its last place is measured from.
        compare("QP", primary,
                results->primaryEnergy.calculated
                    ? std::optional(core::ownDigits(static_cast<float>(results->primaryEnergy.specific)))
                    : std::nullopt);
        if (const QString grid = generatorsAgainst(fresh); !grid.isEmpty())
            differences << grid;
        return differences.join("; ");
    }

    /// The generation grid shows for each place the kind and basis that the strand read afresh has there.
    QString generatorsAgainst(CData_t_& fresh) const {
        auto* grid = pane().findChild<uikit::Grid*>("zqErzeuger");
        const CVLIndizes_t_ node = tree().GetVLIndizesSelNode();
        if (!grid || !grid->isVisible() || !IsElemVLStrang(node.kind()))
            return {};
        plant::C4701Variante& plants = fresh.EVCalc4701();
        if (!plants.setVariante(node.variant()) || !plants.setStrang(plantKindOf(node.kind()), node.name()))
            return "the fresh reading has no strand " + node.name();
        const std::shared_ptr<plant::C4701Strang> strand = plants.getAktStrang();
        if (!strand)
            return {};
        const plant::GeneratorRows rows = plant::FillErzeugerGrid(*strand);
        QStringList differences;
        for (int row = 0; row < std::ssize(rows); ++row) {
            const plant::GeneratorRow& stored = rows[static_cast<std::size_t>(row)];
            const QString kind = stored.kind == plant::GeneratorKind::None ? QString() : ErzeugerEnumToStr(stored.kind);
            const QString basis =
                stored.kind == plant::GeneratorKind::None ? QString() : CalcValueEnumToStr(stored.basis);
            const auto compare = [&](int col, const QString& what, const QString& read) {
                const QString shown = grid->engine().fetch({col, row}).text();
                if (!read.isEmpty() && shown != read)
                    differences
                        << QString("row %1 shows %2 \"%3\", read afresh \"%4\"").arg(row).arg(what, shown, read);
            };
            compare(plant::GeneratorRow::Art, "kind", kind);
            compare(plant::GeneratorRow::CalcValue, "basis", basis);
        }
        return differences.join("; ");
    }

    /// Each page of a strand shown is bound to the strand of the node selected.
    QString pagesOfAnotherStrand() const {
        const CVLIndizes_t_ node = tree().GetVLIndizesSelNode();
        QStringList others;
        for (const PlantPage* page : pane().findChildren<PlantPage*>()) {
            if (!page->isVisible())
                continue;
            const StrandEditor& shown = *page->editor();
            if (!IsElemVLStrang(node.kind()) || !sameKey(shown.variant(), node.variant()) ||
                !sameKey(shown.name(), node.name()) || shown.kind() != plantKindOf(node.kind()))
                others << page->objectName() + " shows " + shown.name() + " of " + shown.variant();
        }
        return others.join("; ");
    }

    QString messagesOfGoneVariants() const {
        QStringList gone;
        const auto variants = stored();
        for (const corelib::CZqErrMsg& message : data().ErrList().m_colErrMsg)
            if (!message.m_colDbFieldList.empty()) {
                const QString variant = unpadded(message.m_colDbFieldList[0].toString());
                if (!variant.isEmpty() && !variants.contains(variant))
                    gone << message.m_sMsg;
            }
        return gone.join("; ");
    }

    bool run(unsigned seed, int steps) {
        random.seed(seed);
        const bool trace = qEnvironmentVariableIsSet("OMNIVAR_RANDOM_WALK_TRACE");
        std::vector<std::string> done;
        const auto fail = [&](const QString& what) {
            std::string list;
            for (std::size_t i = 0; i < done.size(); ++i)
                list += "  " + std::to_string(i + 1) + ". " + done[i] + "\n";
            ADD_FAILURE() << "seed " << seed << ", after step " << done.size() << ": " << what.toStdString()
                          << "\nsteps:\n"
                          << list;
            return false;
        };
        for (int made = 0; made < steps;) {
            const auto kind = static_cast<Kind>(between(0, static_cast<int>(kindNames.size()) - 1));
            const auto before = stored();
            const QByteArray bytesBefore = looks(kind) ? fileBytes() : QByteArray();
            const QString shownBefore = unpadded(data().Variante()->text("Variante"));
            std::optional<QString> typed;
            const QString what = step(kind, typed);
            if (what.isEmpty())
                continue;
            ++made;
            done.push_back(what.toStdString());
            if (trace)
                std::cerr << "seed " << seed << " step " << made << ": " << what.toStdString() << std::endl;

            if (!ui().errors.empty())
                return fail("shown as an error: " + ui().shown());
            if (!fault.isEmpty())
                return fail(std::exchange(fault, {}));
            ui().messages.clear();
            const auto after = stored();
            // A click on a node or a tab, or a scroll, types into nothing: every variant keeps its rows, its
            // strands and its results as stored, whether it is shown or not and whatever an edit before had left,
            // and the file is not written at all. Each stored value has the one computation of the step that
            // changed its inputs, and looking again works out nothing else.
            if (looks(kind, typed)) {
                for (const auto& [variant, rows] : before) {
                    const auto now = after.find(variant);
                    if (now == after.end())
                        return fail("looking took variant " + variant + " away");
                    if (const QString part = now->second.differenceTo(rows, false); !part.isEmpty())
                        return fail("looking changed " + part + " of variant " + variant);
                }
                if (after.size() != before.size())
                    return fail("looking added a variant");
                if (fileBytes() != bytesBefore)
                    return fail("looking wrote the energy file");
            }
            for (const auto& [variant, rows] : after) {
                // The project's data are read by every variant, so an edit of them may change any.
                if (typed && (*typed == everyVariant || sameKey(variant, *typed)))
                    continue;
                const auto was = before.find(variant);
                if (was == before.end())
                    continue;
                const bool calculated =
                    sameKey(variant, shownBefore) || sameKey(variant, data().Variante()->text("Variante"));
                // A look has been held to its own rule above.
                if (looks(kind, typed))
                    continue;
                if (const QString part = rows.differenceTo(was->second, calculated); !part.isEmpty())
                    return fail("the step changed " + part + " of variant " + variant);
            }

            if (const QString other = pagesOfAnotherStrand(); !other.isEmpty())
                return fail("with " + tree().GetVLIndizesSelNode().name() + " of " +
                            tree().GetVLIndizesSelNode().variant() + " selected, " + other);
            if (const QString differences = shownAgainstFresh(); !differences.isEmpty())
                return fail(differences);
            if (const QString gone = messagesOfGoneVariants(); !gone.isEmpty())
                return fail("messages of a variant that is gone: " + gone);
        }
        return true;
    }

    /// The project's files copied and read by a data hub of their own, so that the window's recordsets, which
    /// the connection shares, stay where they are.
    struct FreshReading {
        FreshReading(const RandomWalk& walk, const QString& variant)
            : copy{copied(walk)}, folder(copy.folder),
              properties(applib::ModuleFile{walk.file.sModul, folder, walk.file.sModulname}, bar), data(properties) {
            QObject::connect(&data, &CData_t_::OnGetTreeSelVLIndizes,
                             [variant](CVLIndizes_t_& node) { node = CVLIndizes_t_(variant); });
            data.setVariante(CVLIndizes_t_(variant));
        }
        static QString copied(const RandomWalk& walk) {
            const QString folder =
                tempPath(QString("frisch%1/").arg(++walk.copies)) + QFileInfo(walk.file.sProjectPfad).fileName();
            QDir().mkpath(folder);
            for (const QFileInfo& entry : QDir(walk.file.sProjectPfad).entryInfoList(QDir::Files))
                QFile::copy(entry.filePath(), folder + "/" + entry.fileName());
            return folder;
        }
        /// The copy goes once the reading that holds it open has gone: a long run makes tens of thousands.
        struct Copy {
            QString folder;
            ~Copy() { QDir(QFileInfo(folder).absolutePath()).removeRecursively(); }
        } copy;
        QString folder;
        forms::Bar bar;
        applib::CZqModulProp properties;
        mutable CData_t_ data;
    };

    std::mt19937 random;
    QString fault;  ///< what a step found wrong on its way
    mutable int copies = 0;
};

TEST_F(RandomWalk, ThroughTheExample) {
    const RunSize size = runSize();
    bool first = true;
    walkEverySeed(size.seeds, [&](unsigned seed) {
        if (!std::exchange(first, false)) {
            opened.reset();
            SetUp();
        }
        return run(seed, size.steps);
    });
}

}  // namespace
}  // namespace energymod
