/// The components window on the example project, driven by random clicks and values typed as a user types them,
/// with what must hold after each step: an element changes only where the step typed into it, or as its
/// calculation over what is stored gives; a window that reads the file afresh shows what this one shows; and no
/// valid value brings up an error or a message.
#pragma once

#include "partsmod/editors/group_columns.h"
#include "partsmod/elements/element_control.h"
#include "platform/core/locale.h"
#include "platform/forms/controls.h"
#include "platform/store/database.h"
#include "support/random_walk.h"
#include "uikit/manager/declaration.h"
#include "uikit/messages/error_list_view.h"
#include "window_fixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QTabBar>
#include <QTreeWidget>

#include <map>
#include <random>

namespace partsmod_tests {

using namespace partsmod;
using namespace partscalc;
using namespace testing_support;

/// An element by group and short name, as the file keys it (short names compare without regard to case).
using Key = std::pair<int, QString>;

inline Key keyOf(int group, const QString& shortName) {
    return {group, shortName.trimmed().toUpper()};
}

inline std::string nameOf(const Key& key) {
    return std::to_string(key.first) + " " + key.second.toStdString();
}

/// The element record and the details of an element, as stored, by table.
using Records = std::map<QString, QByteArray>;
using Stored = std::map<Key, Records>;
inline const QStringList elementTables{"bt_element", "bt_wandschicht", "bt_fenstertueren", "bt_mehrflaechenelement",
                                       "bt_elementgruppe"};

inline Stored storedIn(const QString& path) {
    store::Database file(path);
    Stored stored;
    for (const QString& table : elementTables) {
        store::Query rows(file, "SELECT Gruppe, KurzBez, OtherFields FROM " + store::quoted(table));
        while (rows.step())
            stored[keyOf(rows.integer(0), rows.text(1))][table] = rows.bytes(2).toByteArray();
    }
    store::Query materials(file, "SELECT Gruppe, Name, OtherFields FROM bt_baustoff ORDER BY Gruppe, Name");
    while (materials.step())
        stored[{0, "materials"}]["bt_baustoff"] += materials.text(1).toUtf8() + materials.bytes(2).toByteArray();
    return stored;
}

class RandomWalk : public partsmod::PartsWindow {
protected:
    enum Kind {
        Group,
        Row,
        Editing,
        Editor,
        Page,
        ElementCell,
        Field,
        DetailCell,
        NewElement,
        Rename,
        Material,
        KindCount
    };
    static constexpr const char* kindNames[KindCount] = {"Group",      "Row",         "Editing", "Editor",
                                                         "Page",       "ElementCell", "Field",   "DetailCell",
                                                         "NewElement", "Rename",      "Material"};

    RandomWalk() { addEveryGroup(); }

    /// A fresh example project in which every group has elements, so that no click leads into the catalogue.
    void freshProject() {
        close();
        QFile::remove(file.path());
        partscalc::createExampleFile(file.path());
        addEveryGroup();
        open();
        newElements = 0;
    }

    void addEveryGroup() {
        corehub::CZqDbContainer container;
        ZqCalc calc;
        calc.init(container, file.path());
        constexpr auto project = corelib::ZqDbKind_Project;
        put(calc.Element(project), {ZQ_GR_MehrflaechenElement, "MF1"}, {{"Name", "Mehrflächen"}});
        put(calc.Mehrflaechen(project), {ZQ_GR_MehrflaechenElement, "MF1", 1},
            {{"WaGruppe", ZQ_GR_Aussenwand}, {"WaKurzBez", "AW1"}, {"Anteil", 60}});
        put(calc.Mehrflaechen(project), {ZQ_GR_MehrflaechenElement, "MF1", 2},
            {{"WaGruppe", ZQ_GR_Aussenwand}, {"WaKurzBez", "AW2"}, {"Anteil", 40}});
        put(calc.Element(project), {ZQ_GR_ElementGruppe, "EG1"}, {{"Name", "Gruppe"}});
        put(calc.Gruppe(project), {ZQ_GR_ElementGruppe, "EG1", 1},
            {{"ElTyp", 1}, {"ElGruppe", ZQ_GR_Aussenwand}, {"ElKurzBez", "AW1"}, {"AnzBT", 1}, {"A_BT", 10}});
        put(calc.Gruppe(project), {ZQ_GR_ElementGruppe, "EG1", 2},
            {{"ElTyp", 2}, {"ElGruppe", ZQ_GR_FensterTueren}, {"ElKurzBez", "AF1"}, {"AnzBT", 2}, {"A_BT", 1.5}});
    }

    CUCBTElement& control() const { return *main->findChild<CUCBTElement*>(); }
    static QWidget* editorOf(const QWidget& window) {
        for (const char* name : {"UCWandaufbau", "UCFensterTueren", "UCMehrflaechen", "UCElementGruppe"})
            if (auto* found = window.findChild<QWidget*>(name))
                return found;
        return nullptr;
    }

    int any(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    bool chance(int percent) { return any(100) < percent; }

    /// A number that the field's settings allow, with a decimal comma and no more characters than it takes.
    QString numberFor(const datalink::CZQCMProperties& settings, int col) {
        const int decimals = settings.EnumTyp(col) == datalink::TypF ? settings.Nachkommastellen(col) : 0;
        const int chars = settings.MaxCountChars(col) > 0 ? settings.MaxCountChars(col) : 6;
        double low = settings.TestMI(col) ? settings.MI(col) : 0;
        double high = settings.TestMA(col) ? settings.MA(col) : 1000;
        // As many digits before the comma as the field has room for.
        const int whole = std::max(1, chars - (decimals > 0 ? decimals + 1 : 0) - (low < 0 ? 1 : 0));
        high = std::min(high, std::pow(10.0, std::min(whole, 3)) - 1);
        low = std::max(low, -(std::pow(10.0, std::min(whole, 2)) - 1));
        if (high < low)
            high = low;
        const double step = std::pow(10.0, -decimals);
        const double value = low + step * std::uniform_int_distribution<long>(0, long((high - low) / step))(random);
        QString text = core::fixedText(value, decimals);
        // A value typed with fewer decimals than shown, as users do.
        while (chance(30) && text.contains(',') && (text.endsWith('0') || text.endsWith(',')))
            text.chop(1);
        return text.left(chars);
    }

    static QString keyName(int key) {
        switch (key) {
        case Qt::Key_Tab: return "Tab";
        case Qt::Key_Return: return "Enter";
        default: return "Escape";
        }
    }
    Qt::Key finishingKey() {
        switch (any(5)) {
        case 0:
        case 1: return Qt::Key_Tab;
        case 2:
        case 3: return Qt::Key_Return;
        default: return Qt::Key_Escape;
        }
    }

    /// The cells of a grid that the user can type a number into, or a text where `texts` are wanted.
    static std::vector<grid::Position> typingCells(uikit::Grid& grid, bool texts) {
        std::vector<grid::Position> cells;
        const datalink::CZQCMProperties& settings = uikit::declarationOf(&grid)->properties;
        const grid::Sheet& sheet = grid.engine().sheet();
        for (int col = 0; col <= settings.GetDimension() && col < sheet.columnCount(); ++col) {
            const bool number = settings.EnumTyp(col) == datalink::TypF;
            // A short name typed over would rename the element, or be refused where it is taken.
            const bool text = settings.EnumTyp(col) == datalink::TypA && settings.DoubleClick(col) == 0 &&
                              settings.Field(col) != "KurzBez";
            if (settings.Locked(col) || !grid.GetColVisible(col) || !(texts ? text : number))
                continue;
            for (int row = 0; row < sheet.rowCount(); ++row)
                if (!grid.QuickGetReadOnly(col, row))
                    cells.push_back({col, row});
        }
        return cells;
    }

    /// Types into the cell and leaves it by the key; false if the grid takes no input there.
    bool typeIntoCell(uikit::Grid& grid, grid::Position at, const QString& text, Qt::Key key,
                      std::vector<Key>& typedInto) {
        grid.setFocus();
        if (!grid.engine().gotoCell(at))
            return false;
        settle();
        // In the element grid the cell's row is the element typed into, once the cursor is there.
        typedInto.push_back(current());
        if (!QApplication::focusWidget())
            return false;
        type(text);
        press(key);
        return true;
    }

    /// Scrolls the cell into view, as the user does before clicking it, and clicks it.
    static void clickCell(uikit::Grid& grid, int col, int row) {
        gridctl::CZqUGCtrl& engine = grid.engine();
        if (row < engine.topRow() || row >= engine.bottomRow() || col < engine.leftColumn() ||
            col >= engine.rightColumn()) {
            engine.showCell({col, row});
            settle();
        }
        clickAt(grid, col, row);
    }

    uikit::Grid* detailGrid() const {
        QWidget* shown = editorOf(*main);
        return shown ? shown->findChild<uikit::Grid*>() : nullptr;
    }

    Key current() const {
        const ElementState state = control().state();
        return keyOf(state.group, state.shortName);
    }

    /// Makes one step; what it did, in words. `typedInto` gets the elements it typed into, `escaped` whether the
    /// typing was given up with Escape.
    std::string step(Kind kind, std::vector<Key>& typedInto, bool& escaped) {
        escaped = false;
        // Before typing the user switches on what it needs.
        std::string before;
        if (kind >= ElementCell && !control().state().editing) {
            clickButton("Editieren");
            before += "click \"Editieren\", ";
        }
        if ((kind == Field || kind == DetailCell) && !editorOf(*main)) {
            clickButton("Aufbau");
            before += "click \"Aufbau\", ";
        }
        return before + act(kind, typedInto, escaped);
    }

    std::string act(Kind kind, std::vector<Key>& typedInto, bool& escaped) {
        switch (kind) {
        case Group: {
            auto& tree = testing_support::control<QTreeWidget>(*main, "tvwGruppen");
            QTreeWidgetItem* item = tree.topLevelItem(any(tree.topLevelItemCount()));
            tree.scrollToItem(item);
            QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(item).center());
            settle();
            return "click the group " + item->text(0).toStdString();
        }
        case Row: {
            uikit::Grid& grid = elements();
            const int row = any(grid.engine().sheet().rowCount());
            const int col = any(2);
            clickCell(grid, col, row);
            return "click the element row " + std::to_string(row) + ", column " + std::to_string(col);
        }
        case Editing: clickButton("Editieren"); return "click \"Editieren\"";
        case Editor: clickButton("Aufbau"); return "click \"Aufbau\"";
        case Page: {
            QWidget* shown = editorOf(*main);
            if (!shown)
                return "no editor, no page";
            const QList<QTabBar*> bars = shown->findChildren<QTabBar*>();
            QList<QTabBar*> visible;
            for (QTabBar* bar : bars)
                if (bar->isVisible())
                    visible << bar;
            if (visible.isEmpty())
                return "no pages";
            QTabBar* bar = visible[any(int(visible.size()))];
            const int tab = any(bar->count());
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
            settle();
            return "click the tab " + bar->tabText(tab).toStdString();
        }
        case ElementCell:
        case DetailCell: {
            uikit::Grid* grid = kind == ElementCell ? &elements() : detailGrid();
            if (!grid || !grid->AllowUpdate())
                return "no grid that takes input";
            const bool names = kind == ElementCell && chance(25);
            const std::vector<grid::Position> cells = typingCells(*grid, names);
            if (cells.empty())
                return "no cell that takes input";
            const grid::Position at = cells[std::size_t(any(int(cells.size())))];
            const QString text =
                names ? QString("Wand %1").arg(any(1000)) : numberFor(uikit::declarationOf(grid)->properties, at.col);
            const Qt::Key key = finishingKey();
            clickCell(*grid, at.col, at.row);
            if (!typeIntoCell(*grid, at, text, key, typedInto))
                return "the cell takes no input";
            escaped = key == Qt::Key_Escape;
            return "type " + text.toStdString() + " into " + grid->objectName().toStdString() + " at " +
                   std::to_string(at.col) + "," + std::to_string(at.row) + ", then " + keyName(key).toStdString();
        }
        case Field: {
            QWidget* shown = editorOf(*main);
            if (!shown)
                return "no editor, no field";
            std::vector<forms::LineEdit*> fields;
            for (forms::LineEdit* field : shown->findChildren<forms::LineEdit*>())
                if (field->isVisible() && field->isEnabled() && !forms::isLocked(field) && uikit::declarationOf(field))
                    fields.push_back(field);
            if (fields.empty())
                return "no field that takes input";
            forms::LineEdit* field = fields[std::size_t(any(int(fields.size())))];
            const datalink::CZQCMProperties& settings = uikit::declarationOf(field)->properties;
            if (settings.EnumTyp(0) != datalink::TypF && settings.EnumTyp(0) != datalink::TypI)
                return "no number field";
            const QString text = numberFor(settings, 0);
            const Qt::Key key = finishingKey();
            typedInto.push_back(current());
            field->setFocus();
            settle();
            if (!QApplication::focusWidget())
                return "nothing has the focus";
            press(Qt::Key_A, Qt::ControlModifier);
            press(Qt::Key_Delete);
            type(text);
            press(key);
            escaped = key == Qt::Key_Escape;
            return "type " + text.toStdString() + " into " + field->objectName().toStdString() + ", then " +
                   keyName(key).toStdString();
        }
        case NewElement: {
            uikit::Grid& grid = elements();
            if (!grid.AllowUpdate())
                return "the elements take no input";
            const int row = grid.engine().sheet().rowCount() - 1;
            const QString shortName = nextShortName();
            typedInto.push_back(keyOf(control().state().group, shortName));
            typeIntoCell(grid, {0, row}, shortName, Qt::Key_Return, typedInto);
            return "type the new element " + shortName.toStdString();
        }
        case Rename: {
            uikit::Grid& grid = elements();
            const int rows = grid.engine().sheet().rowCount() - 1;
            if (!grid.AllowUpdate() || rows <= 0)
                return "no element to rename";
            const int row = any(rows);
            const QString shortName = nextShortName();
            clickCell(grid, 0, row);
            typedInto.push_back(keyOf(control().state().group, shortName));
            const Qt::Key key = finishingKey();
            typeIntoCell(grid, {0, row}, shortName, key, typedInto);
            escaped = key == Qt::Key_Escape;
            return "rename row " + std::to_string(row) + " to " + shortName.toStdString() + ", then " +
                   keyName(key).toStdString();
        }
        case Material: {
            uikit::Grid* grid = detailGrid();
            if (!grid || grid->objectName() != "zqtgrWandschicht" || !grid->AllowUpdate())
                return "no layers that take input";
            const int row = any(grid->engine().sheet().rowCount());
            const QString name = materials[std::size_t(any(int(materials.size())))];
            const Qt::Key key = finishingKey();
            clickCell(*grid, 1, row);
            if (!typeIntoCell(*grid, {1, row}, name, key, typedInto))
                return "the layer takes no input";
            escaped = key == Qt::Key_Escape;
            return "type the material " + name.toStdString() + " into layer row " + std::to_string(row) + ", then " +
                   keyName(key).toStdString();
        }
        case KindCount: break;
        }
        return {};
    }

    static constexpr char refusal[] =
        "Die Eingabe wurde nicht gespeichert, weil sich das Bauteil damit nicht berechnen lässt:";

    static QStringList messagesIn(const QWidget& window) {
        const auto& list = testing_support::control<uikit::CzqErrListView>(window, "CzqErrListView1").m_ZqTreGrd();
        QStringList texts;
        for (int row = 0; row < list.engine().sheet().rowCount(); ++row)
            texts << list.engine().fetch({0, row}).text().trimmed();
        return texts;
    }

    /// What a window shows of the current element and its group, control by control.
    static QStringList shownIn(const QWidget& window) {
        QStringList shown;
        // A row for a new record shows what is being typed into it, which is stored only as the row is left; and a
        // row begun there stays until it is left, also after Escape.
        // The elements in any order: a renamed one keeps its row until the group is read again.
        const auto cells = [&](const uikit::Grid& grid, bool sorted) {
            const grid::Sheet& sheet = grid.engine().sheet();
            QStringList rows;
            for (int row = 0; row < sheet.rowCount(); ++row) {
                if (grid.engine().RowToZqDsRow(row) < 0)
                    continue;
                QStringList texts;
                for (int col = 0; col < sheet.columnCount(); ++col)
                    texts << grid.engine().fetch({col, row}).text().trimmed();
                rows << grid.objectName() + " row " + (sorted ? QString() : QString::number(row)) + ": " +
                            texts.join(" | ");
            }
            if (sorted)
                rows.sort();
            shown << rows;
        };
        cells(testing_support::control<uikit::Grid>(window, "zqtgrBTElement"), true);
        if (QWidget* editor = editorOf(window)) {
            QStringList fields;
            for (const forms::LineEdit* field : editor->findChildren<forms::LineEdit*>())
                fields << field->objectName() + ": " + field->text().trimmed();
            fields.sort();
            shown << fields;
            if (const auto* grid = editor->findChild<uikit::Grid*>())
                cells(*grid, false);
        }
        for (const QString& message : messagesIn(window))
            shown << "message: " + message;
        return shown;
    }

    /// Opens a second window on the file, on the element and the editor page shown, and answers the first
    /// difference from what this window shows, or nothing.
    std::string freshDifference() {
        const ElementState state = control().state();
        const QStringList here = shownIn(*main);
        CBTUCMain fresh;
        applib::CZqModulProp properties(file, fresh.GetActiveBar());
        if (!fresh.FormLoad(properties))
            return "a second window does not open: " + ui().shown().toStdString();
        auto& freshControl = *fresh.findChild<CUCBTElement*>();
        const bool editorShown = editorOf(*main) != nullptr;
        testing_support::show(fresh, main->size());
        freshControl.SetCheckValue(true);
        if (!editorShown)
            testing_support::click(fresh, "Aufbau");
        freshControl.SetSelBTElement(state.group, state.shortName);
        settle();
        if (state.shortName.isEmpty()) {
            uikit::Grid& grid = testing_support::control<uikit::Grid>(fresh, "zqtgrBTElement");
            grid.engine().gotoCell({0, grid.engine().sheet().rowCount() - 1});
            settle();
        }
        if (state.editing != freshControl.state().editing)
            testing_support::click(fresh, "Editieren");
        settle();
        const QStringList there = shownIn(fresh);
        fresh.FormQueryUnload(applib::UnloadMode::Program);
        fresh.hide();
        main->activateWindow();
        if (!QTest::qWaitForWindowActive(main.get()))
            return "the window does not come back to the front";
        settle();
        for (qsizetype i = 0; i < std::max(here.size(), there.size()); ++i)
            if (here.value(i) != there.value(i))
                return "this window shows \"" + here.value(i).toStdString() + "\", a window opened afresh \"" +
                       there.value(i).toStdString() + "\"";
        return {};
    }

    /// The element as its calculation gives it when everything else is stored as it is now and the element itself
    /// as it was before the step.
    Records recalculated(const Key& key, const Stored& before) {
        const QString copy = tempPath("walk_recalculated.zq3");
        QFile::remove(copy);
        if (!QFile::copy(file.path(), copy))
            return {{"no copy", {}}};
        {
            store::Database database(copy);
            for (const QString& table : elementTables)
                store::Query(database, "DELETE FROM " + store::quoted(table) + " WHERE Gruppe = ? AND KurzBez = ?",
                             {key.first, key.second})
                    .run();
            const Records none;
            for (const auto& [table, bytes] : before.count(key) ? before.at(key) : none) {
                store::Query insert(database,
                                    "INSERT INTO " + store::quoted(table) +
                                        " (Gruppe, KurzBez, OtherFields) VALUES (?, ?, ?)",
                                    {key.first, key.second});
                insert.bindBytes(bytes);
                insert.run();
            }
        }
        {
            corehub::CZqDbContainer container;
            ZqCalc calc;
            calc.init(container, copy);
            if (calc.Element(corelib::ZqDbKind_Project)->seek({key.first, key.second})) {
                calc.startMessages();
                calc.calculate(corelib::ZqDbKind_Project);
            }
        }
        const Stored after = storedIn(copy);
        return after.count(key) ? after.at(key) : Records();
    }

    /// Runs the steps of one seed; false at the first fault, which it reports with the steps that led to it.
    bool run(unsigned seed, int steps) {
        random.seed(seed);
        testing_support::WalkLog log(seed);
        const auto fail = [&](const std::string& what) { return log.fail(what); };
        // Typing is drawn more often than the clicks between it.
        const std::vector<Kind> kinds{Group,       Row,         Row,    Editing,  Editor,  Page,       Page,
                                      ElementCell, ElementCell, Field,  Field,    Field,   DetailCell, DetailCell,
                                      DetailCell,  NewElement,  Rename, Material, Material};
        for (int i = 0; i < steps; ++i) {
            const Kind kind = kinds[std::size_t(any(int(kinds.size())))];
            const Stored before = storedIn(file.path());
            const QStringList messagesBefore = messagesIn(*main);
            std::vector<Key> typedInto;
            bool escaped = false;
            log.add(step(kind, typedInto, escaped) + " (" + kindNames[kind] + ")");
            // A value after which the element needs another that cannot be calculated (a wall with a layer still
            // to be named has no U-value) or that is gone (renamed) is refused, and what was typed is taken back.
            if (ui().errors.empty() && ui().messages.size() == 1) {
                static const QRegularExpression another(
                    "(?:für Didiraz '([^']+)' nicht berechnet werden|das unbekannte Didiraz '([^']+)' verwendet)\\.$");
                QStringList reasons = ui().messages.front().text.split("\r\n");
                const bool refused = reasons.takeFirst() == refusal && !reasons.isEmpty();
                if (refused && std::all_of(reasons.begin(), reasons.end(), [&](const QString& reason) {
                        const QRegularExpressionMatch match = another.match(reason);
                        return match.hasMatch() && !typedInto.empty() &&
                               keyOf(typedInto.front().first, match.captured(1) + match.captured(2)) !=
                                   typedInto.front();
                    })) {
                    ui().messages.clear();
                    escaped = true;
                }
            }
            // An element that a multi-surface element or a group is made of keeps its short name, and the file stays
            // as it was.
            if (kind == Rename && ui().errors.empty() && ui().messages.size() == 1) {
                static const QRegularExpression inUse(
                    "^Das Bauteil '[^']+' wird (?:im Mehrflächenelement|in den Mehrflächenelementen|in der "
                    "Elementgruppe|in den Elementgruppen) .+ verwendet\\. Seine Kurzbezeichnung kann deshalb nicht "
                    "geändert werden\\.$");
                if (inUse.match(ui().messages.front().text).hasMatch()) {
                    ui().messages.clear();
                    escaped = true;
                }
            }
            if (!ui().errors.empty() || !ui().messages.empty())
                return fail("the window showed: " + ui().shown().toStdString() + "\nwith the messages before:\n" +
                            messagesBefore.join('\n').toStdString());
            if (control().state().kind != corelib::ZqDbKind_Project)
                return fail("the window went into the catalogue");
            const Stored after = storedIn(file.path());
            if (before.at({0, "materials"}) != after.at({0, "materials"}))
                return fail("the materials changed");
            std::set<Key> keys;
            for (const auto& [key, bytes] : before)
                keys.insert(key);
            for (const auto& [key, bytes] : after)
                keys.insert(key);
            for (const Key& key : keys) {
                const Records was = before.count(key) ? before.at(key) : Records();
                const Records is = after.count(key) ? after.at(key) : Records();
                if (was == is)
                    continue;
                const bool typed = std::find(typedInto.begin(), typedInto.end(), key) != typedInto.end();
                if (typed && !escaped)
                    continue;
                if (is.empty())
                    return fail("the element " + nameOf(key) + " is gone");
                // A window or door without its own record gets one as the editor shows it.
                Stored starting = before;
                if (key.first == ZQ_GR_FensterTueren && key == current() && !was.count("bt_fenstertueren") &&
                    is.count("bt_fenstertueren"))
                    starting[key]["bt_fenstertueren"] = is.at("bt_fenstertueren");
                if (const Records calculated = recalculated(key, starting); calculated != is) {
                    std::string tables;
                    for (const QString& table : elementTables)
                        if (calculated.count(table) != is.count(table) ||
                            (is.count(table) && calculated.at(table) != is.at(table)))
                            tables += " " + table.toStdString();
                    return fail("the element " + nameOf(key) +
                                (typed ? " changed though the typing was given up with Escape"
                                       : " changed though the step typed nothing into it") +
                                ", and not as its calculation gives, in" + tables);
                }
            }
            if (const std::string difference = freshDifference(); !difference.empty())
                return fail(difference);
        }
        return true;
    }

    std::mt19937 random;
    int newElements = 0;

    /// A short name the run has not given yet, of the three characters the key holds: Z01 to Z99, then ZA0 to ZZZ.
    QString nextShortName() {
        const int n = ++newElements;
        if (n < 100)
            return QString("Z%1").arg(n, 2, 10, QChar('0'));
        static const QString more = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        const int after = (n - 100) % (26 * 36);
        return QString("Z") + QChar('A' + after / 36) + more[after % 36];
    }
    /// Names of materials that the project or the catalogue has, as a user would type them.
    const QStringList materials = materialNames();

    QStringList materialNames() const {
        QStringList names;
        for (const QString& path : {file.path(), corelib::ZqPaths().CatalogPath() + "/Katalog_BT.zq3"}) {
            store::Database database(path);
            store::Query rows(database, "SELECT Name FROM bt_baustoff WHERE Gruppe BETWEEN 1 AND 10");
            while (rows.step())
                names << rows.text(0);
        }
        names.removeDuplicates();
        return names;
    }
};

}  // namespace partsmod_tests
