// Random steps through the valve sheet, its basket and its catalogue: fields typed with valid values and left with
// Tab, Enter or Escape, sizes and long names chosen, valves added, basket rows clicked and deleted one by one or all
// at once (or that declined), the catalogue opened to choose products and to edit the sizes of a maker entered by
// hand, and the window opened afresh. After each step a basket row or a product may have changed only where the step
// typed into it, the window shows what the files hold, and no message came. A failing seed prints the steps that
// lead to it, and the run goes on with the next seed; the seeds that failed are listed at its end.
// OMNIVAR_RANDOM_EDIT_SEEDS ("1,2,3" or a count "20x") and OMNIVAR_RANDOM_EDITS (per seed) make long runs;
// OMNIVAR_RANDOM_EDIT_TRACE prints each step as it is made.
#include "random_walk.h"

#include <gtest/gtest.h>

namespace valvemod {
namespace {

class Walk : public RandomWalk {
protected:
    /// The inputs of the sheet and a valid value for each; none where the field is not offered now.
    std::optional<QString> valueFor(const QString& control) {
        if (control == "zqtbEinHerstKurz")
            return std::get<0>(valves_[std::size_t(any(int(valves_.size())))]);
        if (control == "zqtbEinArt" || control == "zqtbEinTyp") {
            std::vector<int> offered;
            const QString maker = sheet().input("EinHsKurz").toString().trimmed();
            for (const auto& [herst, kind, type] : valves_)
                if (herst == maker && (control == "zqtbEinArt" || kind == sheet().input("EinIndexHI").toInt()))
                    offered.push_back(control == "zqtbEinArt" ? kind : type);
            if (offered.empty())
                return std::nullopt;
            return QString::number(offered[std::size_t(any(int(offered.size())))]);
        }
        if (control == "zqtbEinRaumNr")
            return chance(20) ? QString() : QString("%1.%2").arg(any(3)).arg(any(40) + 1);
        if (control == "zqtbEinHkNr")
            return QString::number(any(200) + 1);
        if (control == "zqtbEinLeistung")
            return QString::number(100 + any(2900));
        if (control == "zqtbEinTVorlauf")
            return number(60, 90, 1);
        if (control == "zqtbEinTRuecklauf")
            return number(30, 55, 1);
        if (control == "zqtbEinMassenstrom")
            return number(10, 300, 2);
        if (control == "zqtbEinDrosselDruck")
            return chance(20) ? QString() : number(5, 200, 2);
        if (control == "zqcbEinSollDruck")
            return number(50, 140, 1);
        if (control == "zqtbEinKVWert")
            return chance(30) ? QString() : number(0.1, 2, 3);
        if (control == "zqcbEinXP")
            return number(0.5, 3, 1);
        if (control == "zqcbEinVoreinstell") {
            const QStringList offered = sheet().presettingList();
            if (offered.isEmpty() || chance(25))
                return QString();
            return offered[any(int(offered.size()))];
        }
        return std::nullopt;
    }

    /// Replaces a field's text with `text` and leaves it with `end`, as a user would.
    /// A modal window that closed may leave the window without the focus, which a user's click would give it.
    static void activate(QWidget& widget) {
        if (QWidget* window = widget.window(); !window->isActiveWindow()) {
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        }
    }

    static void typeInto(QWidget& field, const QString& text, Qt::Key end) {
        activate(field);
        field.setFocus();
        testing_support::settle();
        testing_support::press(Qt::Key_A, Qt::ControlModifier);
        testing_support::press(Qt::Key_Delete);
        testing_support::type(text);
        testing_support::press(end);
    }

    std::string typeField(Allowed& allowed) {
        static const QStringList fields{
            "zqtbEinHerstKurz",    "zqtbEinArt",      "zqtbEinTyp",        "zqtbEinRaumNr",      "zqtbEinHkNr",
            "zqtbEinLeistung",     "zqtbEinTVorlauf", "zqtbEinTRuecklauf", "zqtbEinMassenstrom", "zqcbEinSollDruck",
            "zqtbEinDrosselDruck", "zqtbEinKVWert",   "zqcbEinXP",         "zqcbEinVoreinstell"};
        const QString control = fields[any(int(fields.size()))];
        auto& field = testing_support::control<QWidget>(sheet(), control);
        const std::optional<QString> text = valueFor(control);
        if (!text || !field.isVisible() || sheet().cm().IsLockedCtl(control))
            return "nothing to type into " + control.toStdString();
        const Qt::Key end = ending();
        typeInto(field, *text, end);
        allowed = {.basket = Allowed::Row, .row = currentRow()};
        return "type '" + text->toStdString() + "' into " + control.toStdString() + ", " + keyName(end);
    }

    /// Chooses an entry of a list as a click would.
    std::string choose(const QString& control, Allowed& allowed) {
        auto& box = testing_support::control<QComboBox>(sheet(), control);
        if (!box.isEnabled() || box.count() == 0)
            return "nothing to choose in " + control.toStdString();
        const int entry = any(box.count());
        box.setCurrentIndex(entry);
        Q_EMIT box.activated(entry);
        testing_support::settle();
        allowed = {.basket = Allowed::Row, .row = currentRow()};
        return "choose '" + box.itemText(entry).toStdString() + "' in " + control.toStdString();
    }

    /// Clicks the cell, scrolled into view first, as a user would find it.
    void clickCell(uikit::Grid& grid, int col, int row) {
        activate(grid);
        grid.engine().showCell({col, row});
        testing_support::settle();
        const QRect cell = grid.engine().cellRect({col, row});
        QTest::mouseClick(grid.engine().viewport(), Qt::LeftButton, {}, cell.center());
        testing_support::settle();
    }

    std::string clickRow(Allowed& allowed) {
        uikit::Grid& grid = basketGrid();
        const int row = any(grid.sheets().GetNumberRows());
        const int col = 1 + any(grid.sheets().GetNumberColumns() - 1);
        clickCell(grid, col, row);
        if (currentRow() != row)
            fault_ = "the click on basket row " + std::to_string(row + 1) + " made row " +
                     std::to_string(currentRow() + 1) + " current";
        if (sizedAfresh(row))
            allowed = {.basket = Allowed::Results, .row = row};
        return "click basket row " + std::to_string(row + 1) + " in column " + std::to_string(col);
    }

    /// Showing a row sizes it afresh, which gives other results only when its valve was edited in the catalogue
    /// since.
    bool sizedAfresh(int row) const {
        const Stored now = stored();
        return row >= 0 && row < int(now.basket.size()) && edited_.count(now.basket[std::size_t(row)].product);
    }

    std::string addValve(Allowed& allowed) {
        testing_support::click(sheet(), "Hinzufügen");
        testing_support::settle();
        allowed = {.basket = Allowed::Added};
        return "add";
    }

    std::string deleteRow(Allowed& allowed, int& questions) {
        if (basketRows() >= 2 && chance(40))
            return deleteAll(allowed, questions);
        if (currentRow() >= basketRows())
            return "nothing to delete";
        const int row = currentRow();
        testing_support::ui().answers.push_back(core::Answer::Yes);
        testing_support::click(sheet(), "Löschen");
        testing_support::settle();
        testing_support::ui().answers.clear();
        questions = 1;
        // The row that is current afterwards is shown, as after a click.
        allowed = {.basket = Allowed::Deleted, .row = sizedAfresh(currentRow()) ? currentRow() : -1};
        return "delete basket row " + std::to_string(row + 1);
    }

    /// "Alle löschen", confirmed or declined. Declined, it leaves the basket as it was, the current row where it was
    /// (or on the last valve, from the new-row line) and the rows marked that were marked, or that row alone.
    std::string deleteAll(Allowed& allowed, int& questions) {
        const int rows = basketRows();
        const int row = currentRow();
        std::vector<int> marked;
        for (int each = 0; each < rows; ++each)
            if (basketGrid().IsSelectedRow(each))
                marked.push_back(each);
        const bool confirmed = chance(50);
        testing_support::ui().answers.push_back(confirmed ? core::Answer::Yes : core::Answer::No);
        testing_support::click(sheet(), "Alle löschen");
        testing_support::settle();
        testing_support::ui().answers.clear();
        questions = 1;
        const std::string done = (confirmed ? "delete all " : "decline deleting all ") + std::to_string(rows) + " rows";
        if (confirmed) {
            allowed = {.basket = Allowed::Emptied};
            return done;
        }
        const int stays = std::min(row, rows - 1);
        const QString asked =
            testing_support::ui().messages.empty() ? QString() : testing_support::ui().messages.back().text;
        if (!asked.contains(QString(" %1 ").arg(rows)))
            fault_ = "the question for " + std::to_string(rows) + " rows was '" + asked.toStdString() + "'";
        else if (currentRow() != stays)
            fault_ = "declined, row " + std::to_string(currentRow() + 1) + " is current instead of row " +
                     std::to_string(stays + 1);
        else if (const std::vector<int> wanted = marked.empty() ? std::vector{stays} : marked;
                 basketGrid().GetCountSelectedRows() != std::ssize(wanted) ||
                 !std::ranges::all_of(wanted, [&](int each) { return basketGrid().IsSelectedRow(each); }))
            fault_ = "declined, " + std::to_string(basketGrid().GetCountSelectedRows()) +
                     " rows stay marked instead of " + std::to_string(wanted.size());
        if (stays != row && sizedAfresh(stays))
            allowed = {.basket = Allowed::Results, .row = stays};
        return done;
    }

    std::string reopenWindow() {
        const QStringList before = shownTexts();
        reopen();
        testing_support::settle();
        const QStringList after = shownTexts();
        if (before != after) {
            for (qsizetype i = 0; i < std::max(before.size(), after.size()); ++i)
                if (before.value(i) != after.value(i)) {
                    fault_ = "opened afresh, the window shows '" + after.value(i).toStdString() +
                             "' where it showed '" + before.value(i).toStdString() + "'";
                    break;
                }
        }
        return "open the window afresh";
    }

    // The catalogue

    /// The product that the catalogue shows, as the file reader names it.
    QString shownProduct(CRUCVdiVent_t_& browser) const {
        const corelib::IZqRecordset& product = *browser.calc().VentProd2();
        return product.Value(0).toString().trimmed() + "/" + product.Value(1).toString() + "/" +
               product.Value(2).toString();
    }

    std::string catalogueStep(CRUCVdiVent_t_& browser, Allowed& allowed) {
        const auto row = [&](uikit::Grid& grid) {
            const int rows = grid.sheets().GetNumberRows() - (grid.properties().AllowAddNew ? 1 : 0);
            return rows > 0 ? any(rows) : -1;
        };
        auto* tech = dynamic_cast<CRCUCVdiDN_t_*>(browser.tab());
        switch (any(6)) {
        case 0: {
            uikit::Grid& grid = chance(30) ? browser.makers() : chance(50) ? browser.kinds() : browser.types();
            const int r = row(grid);
            if (r < 0)
                return "nothing to choose in " + grid.objectName().toStdString();
            clickCell(grid, 0, r);
            return "click row " + std::to_string(r + 1) + " of " + grid.objectName().toStdString();
        }
        case 1: {
            const int tab = any(6);
            browser.openTab(tab);
            testing_support::settle();
            return "open tab " + std::to_string(tab + 1);
        }
        case 2: {
            auto& edit = testing_support::control<QAbstractButton>(browser, "cbEdit");
            if (!edit.isVisible())
                return "no Editieren";
            edit.click();
            testing_support::settle();
            return edit.isChecked() ? "press Editieren" : "release Editieren";
        }
        case 3: {
            if (!tech)
                return "no size to choose";
            const int r = row(tech->sizes());
            if (r < 0)
                return "no size to choose";
            clickCell(tech->sizes(), 0, r);
            return "click size " + std::to_string(r + 1);
        }
        default: {
            if (!tech || !browser.isEditing())
                return "nothing to edit";
            const bool sizes = chance(60) || !tech->shown(0);
            uikit::Grid& grid = sizes ? tech->sizes() : tech->typeGrid(0);
            const int r = row(grid);
            if (r < 0)
                return "nothing to edit";
            // The size grid's kvs, allowed pressure and text; grid A's number, kv and pmax.
            const int col = sizes ? 1 + any(3) : std::array{2, 5, 6}[std::size_t(any(3))];
            const QString text = sizes ? (col == 1   ? number(0.5, 5, 2)
                                          : col == 2 ? number(100, 900, 2)
                                                     : "DN " + QString::number(any(100)))
                                       : (col == 2   ? number(1, 6, 2)
                                          : col == 5 ? number(0.05, 2, 3)
                                                     : number(100, 300, 1));
            const Qt::Key end = ending();
            grid.setFocus();
            grid.engine().gotoCell({col, r});
            testing_support::settle();
            allowed.products.insert(shownProduct(browser));
            edited_.insert(shownProduct(browser));
            testing_support::type(text);
            testing_support::press(end);
            return "type '" + text.toStdString() + "' into " + grid.objectName().toStdString() + " row " +
                   std::to_string(r + 1) + " column " + std::to_string(col) + ", " + keyName(end) + " (product " +
                   shownProduct(browser).toStdString() + ")";
        }
        }
    }

    /// Opens the catalogue, from the tool bar to edit or from the sheet to take a valve over, takes a few steps in it
    /// and closes it.
    std::string visitCatalogue(Allowed& allowed) {
        const bool fromBar = chance(50);
        std::string done = fromBar ? "catalogue from the tool bar:" : "catalogue from the sheet:";
        const testing_support::NextDialog inside([&](QDialog& dialog) {
            CRUCVdiVent_t_& browser = dynamic_cast<frmVdiVent_t_&>(dialog).browser();
            for (int steps = 1 + any(6); steps > 0; --steps)
                done += " " + catalogueStep(browser, allowed) + ";";
            if (!fromBar && chance(60) && browser.isValid()) {
                browser.setData(true);
                done += " take the valve over";
            } else {
                testing_support::click(browser, "Schliessen ");
                done += " close";
            }
            testing_support::settle();
        });
        if (fromBar)
            opened->main->ABToolClick("tVentile");
        else
            testing_support::control<QAbstractButton>(sheet(), "Command1").click();
        testing_support::settle();
        if (!inside.opened())
            fault_ = "the catalogue did not open";
        allowed.basket = Allowed::Row;
        allowed.row = currentRow();
        return done;
    }

    /// The sizes that a catalogue opened afresh lists for each product of the maker entered by hand, against the file.
    std::string catalogueAgainstStored() {
        std::string out;
        CRUCVdiVent_t_ browser(opened->main->data());
        for (int type = 1; type <= 2; ++type) {
            browser.CreateCM(ValveKeys{.sHerst = "Hnd", .nIndexHI = 2, .nIndexHII = type}, false);
            auto* tech = dynamic_cast<CRCUCVdiDN_t_*>(browser.tab());
            QStringList shown, kept;
            for (int r = 0; tech && r < tech->sizes().sheets().GetNumberRows(); ++r)
                shown << tech->sizes().cells().QuickGetText(1, r) + " " + tech->sizes().cells().QuickGetText(2, r);
            for (const pipecalc::VdiValveBasics& size :
                 pipecalc::ValveCatalogue(*calc().ZqConnection(corelib::ZqDbKind_Catalog))
                     .valveBasics.read({"Hnd", 2, type}))
                kept << core::fixedText(size.kvs * 3600, 2) + " " + core::fixedText(size.Diff / 100, 2);
            std::ranges::sort(shown);
            std::ranges::sort(kept);
            if (shown != kept)
                out += "the catalogue lists " + shown.join(", ").toStdString() + " for product " +
                       std::to_string(type) + ", the file holds " + kept.join(", ").toStdString() + "; ";
            browser.FreeCM();
        }
        return out;
    }

    std::string step(Kind kind, Allowed& allowed, int& questions) {
        switch (kind) {
        case Field: return typeField(allowed);
        case Size: return choose("zqcbNennweite", allowed);
        case LongName: {
            static const QStringList lists{"zqcbEinHerstLang", "zqcbEinArtLang", "zqcbEinTypLang", "zqcbEinBauformLang",
                                           "zqcbEinAntriebLang"};
            return choose(lists[any(int(lists.size()))], allowed);
        }
        case Add: return addValve(allowed);
        case ClickRow: return clickRow(allowed);
        case Delete: return deleteRow(allowed, questions);
        case Catalogue: return visitCatalogue(allowed);
        default: return reopenWindow();
        }
    }

    /// How often each kind of step is drawn, in per cent.
    Kind draw() {
        static constexpr std::array<std::pair<Kind, int>, KindCount> weights{{{Field, 45},
                                                                              {Size, 8},
                                                                              {LongName, 8},
                                                                              {Add, 10},
                                                                              {ClickRow, 12},
                                                                              {Delete, 4},
                                                                              {Catalogue, 9},
                                                                              {Reopen, 4}}};
        int draw = any(100);
        for (const auto& [kind, weight] : weights) {
            if (draw < weight)
                return kind;
            draw -= weight;
        }
        return Field;
    }

    /// Runs the steps of one seed; false at the first fault, which it reports with the steps that led to it.
    bool run(unsigned seed, int steps) {
        random_.seed(seed);
        testing_support::WalkLog log(seed);
        const auto fail = [&](const std::string& what) { return log.fail(what); };
        for (int i = 0; i < steps; ++i) {
            const Stored before = stored();
            testing_support::ui().messages.clear();
            testing_support::ui().errors.clear();
            Allowed allowed;
            int questions = 0;
            fault_.clear();
            const Kind kind = draw();
            log.add(step(kind, allowed, questions));
            if (!fault_.empty())
                return fail(fault_);
            const int asked = int(testing_support::ui().messages.size());
            if (testing_support::ui().errors.empty() && asked < questions)
                return fail(std::to_string(questions) + " question(s) expected, " + std::to_string(asked) + " came" +
                            (asked == 0 ? "" : ": " + testing_support::ui().shown().toStdString()));
            if (!testing_support::ui().errors.empty() || asked != questions)
                return fail("a valid step was answered with: " + testing_support::ui().shown().toStdString());
            const Stored after = stored();
            if (const std::string f = differences(before, after, allowed); !f.empty())
                return fail(f);
            if (const std::string f = shownAgainstStored(after); !f.empty())
                return fail(f);
            if (kind == Catalogue)
                if (const std::string f = catalogueAgainstStored(); !f.empty())
                    return fail(f);
        }
        return true;
    }

    std::string fault_;
    /// The products typed into in the catalogue, whose valves the basket may hold with results of before.
    std::set<QString> edited_;
};

TEST_F(Walk, ThroughTheSheetTheBasketAndTheCatalogue) {
    const testing_support::WalkSize size = testing_support::walkSize(300);
    bool first = true;
    testing_support::walkEverySeed(size.seeds, [&](unsigned seed) {
        if (!std::exchange(first, false)) {
            startAfresh();
            edited_.clear();
        }
        return run(seed, size.steps);
    });
}

}  // namespace
}  // namespace valvemod
