/// The valve module's window walked at random through its fields, its basket and its catalogue, with what must hold
/// after each step: a basket row or a product changes only where the step typed into it, what the window shows is
/// what the files hold, and a valid value brings no message.
#pragma once

#include "corehub/database/connection.h"
#include "corehub/database/container.h"
#include "gridctl/automation/cell_methods.h"
#include "gridctl/automation/command_methods.h"
#include "gridctl/engine/bound_grid.h"
#include "hand_made_valves.h"
#include "pipecalc/vdi/valve_catalogue.h"
#include "platform/core/locale.h"
#include "platform/store/database.h"
#include "support/random_walk.h"
#include "valve_window.h"
#include "valvemod/catalog/browser.h"
#include "valvemod/catalog/tech_tab.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTest>

#include <map>
#include <random>
#include <set>

namespace valvemod {

/// Every row of a table as its fields' values, read through a connection of its own.
class FileReader {
public:
    // Callers make a new reader for each look at a file, so no recordset is kept from one look to
    // the next.
    explicit FileReader(const QString& path) : connection_(corehub::CZqDbContainer::openConnection(path)) {}

    // The values are keyed by the field name in lower case, so a caller that touches the map
    // directly must use lower case too; `field()` does that for its callers.
    struct Row {
        QString product;  ///< maker, kind and type, where the table has them
        std::map<QString, QString> values;
        // The map is sorted by field name, so two rows with equal values give equal text whatever
        // the order of their columns. The comparisons between two states rest on this.
        QString text() const {
            QStringList parts;
            for (const auto& [field, value] : values)
                parts << field + "=" + value;
            return parts.join(' ');
        }
    };

    // Rows keep the order in which the recordset delivers them. The basket checks depend on it,
    // since they match row i of the file with row i of the grid or of an earlier reading.
    std::vector<Row> rows(const QString& table) {
        corelib::RecordsetPtr records = connection_->getTable(table, false);
        std::vector<Row> out;
        // If the first block cannot be read the result is an empty list, not an error, so an empty
        // table simply counts as no rows.
        if (!records->readBlock(0))
            return out;
        for (int i = 0; records->goToPos(i); ++i) {
            Row row;
            const std::vector<corelib::Field>& fields = records->fields();
            for (int f = 0; f < int(fields.size()); ++f) {
                const core::Variant value = records->Value(f);
                const corelib::FieldType type = fields[std::size_t(f)].type;
                // Text is trimmed so that padding makes no difference. Anything else becomes a
                // number with nine significant digits, enough to keep any two different floats
                // apart: 0.015F reads as 0.0149999997.
                const bool text = type == corelib::FieldType::Text || type == corelib::FieldType::LongText;
                row.values[fields[std::size_t(f)].name.toLower()] =
                    text ? value.toString().trimmed() : QString::number(value.toDouble(), 'g', 9);
            }
            // A table without the column yields an empty part instead of failing, so the key has
            // two slashes in every table.
            const auto key = [&](const char* name) {
                const int at = records->Column(name);
                return at < 0 ? QString() : records->Value(at).toString().trimmed();
            };
            // The form is "Hnd/2/1". `shownProduct()` in the walk builds the same string from the
            // catalogue window, and the sets of edited products are looked up by it, so both must
            // change together.
            row.product = key("HsKurz") + "/" + key("IndexHI") + "/" + key("IndexHII");
            out.push_back(std::move(row));
        }
        return out;
    }

private:
    corehub::ConnectionPtr connection_;
};

/// A field's value by its name, whatever its case; empty if the row has no such field.
inline QString field(const std::map<QString, QString>& values, const QString& name) {
    // An absent field looks the same as an empty one, and both convert to 0 as a number, so a
    // misspelt column name does not announce itself here.
    const auto found = values.find(name.toLower());
    return found == values.end() ? QString() : found->second;
}

/// A maker entered by hand with two lockshields of two sizes each, with their presettings, so that the catalogue
/// can be edited and the sheet sizes its valves.
inline void addHandMadeValves(pipecalc::CZqValveCalc& calc) {
    // The helper is given this function to fill in further products, so the two types are written
    // into the same catalogue as the radiator valves it adds.
    addHandRadiatorValves(calc, [](pipecalc::ValveCatalogue& catalogue) {
        for (int type = 1; type <= 2; ++type) {
            const pipecalc::VdiProductKey product{handMaker, handKind, type};
            catalogue.products.write({product, "Verschraubung " + QString::number(type)});
            for (int size = 1; size <= 2; ++size) {
                // Diameters are held in metres and shown in millimetres. Rounding gives "DN 15"
                // even though 0.015F is slightly less than 0.015.
                const float dn = size == 1 ? 0.015F : 0.02F;
                // The flow value is divided by 3600 for storage and multiplied back for display:
                // type 1, size 2 stores 3/3600 and the catalogue lists 3.00. The pressure of 50000
                // is listed divided by 100, as 500.00.
                addHandSize(catalogue,
                            {.key = product,
                             .IndexPr = size,
                             .DN = dn,
                             .kvs = float(type + size) / 3600,
                             .Diff = 50000,
                             .ArmaTyp = 2},
                            "DN " + QString::number(std::lround(dn * 1000)));
                // The presettings rise in thirds up to the size's own kvs. For type 1, size 1 they
                // are 2/3, 4/3 and 2, each divided by 3600, so the last one equals the fully open
                // valve.
                for (int step = 1; step <= 3; ++step)
                    catalogue.typeA.write({.id = {product, size, step},
                                           .FEinstA = float(step),
                                           .kv = float(step * (type + size)) / 3 / 3600,
                                           .PMax = 30000});
            }
        }
    });
}

// Holds what a walk needs around its steps: a known start, the random draws, and the two checks. A
// derived class makes the steps, takes `stored()` before and after each, and passes both to
// `differences()` and the later one to `shownAgainstStored()`.
class RandomWalk : public ValveWindow {
protected:
    // `KindCount` is no step; it gives the size of the table of weights, so it has to stay last.
    enum Kind { Field, Size, LongName, Add, ClickRow, Delete, Catalogue, Reopen, KindCount };

    // The products are read only after `startAfresh()`, so the list includes the maker entered by
    // hand. It is not read again for later seeds, because each fresh start brings the same
    // products back.
    void SetUp() override {
        ValveWindow::SetUp();
        startAfresh();
        for (const FileReader::Row& row : catalogue().rows("RCC_ProdHauptII"))
            valves_.push_back({field(row.values, "HsKurz"), field(row.values, "IndexHI").toInt(),
                               field(row.values, "IndexHII").toInt()});
    }

    /// An empty basket and the maker entered by hand as it was made, so that each seed takes the same steps whether
    /// it runs alone or after others.
    void startAfresh() {
        // The window is closed before its tables are emptied behind its back, so it cannot go on
        // working with rows that are gone. Until `reopen()` there is no window, and `calc()` must
        // not be called.
        opened.reset();
        {
            // The block ends the direct access to both files before the window opens them again.
            store::Database basket(file.path());
            basket.execute("DELETE FROM RV_Warenkorb");
            basket.execute("DELETE FROM RV_Projekt");
            store::Database catalogue(cataloguePath);
            QStringList tables;
            {
                // Asking the schema for tables with a maker column finds every place where the
                // hand-made valves may have left records, without a list to maintain. The names
                // are gathered first and the query is closed before anything is deleted.
                store::Query query(catalogue, "SELECT m.name FROM sqlite_master m, pragma_table_info(m.name) c "
                                              "WHERE m.type = 'table' AND c.name = 'HsKurz'");
                while (query.step())
                    tables << query.text(0);
            }
            // Only the hand-made maker is removed; the records of all other makers stay in the
            // catalogue.
            for (const QString& table : tables)
                catalogue.execute("DELETE FROM " + store::quoted(table) + " WHERE HsKurz = 'Hnd'");
        }
        // The valves are written through the window's own calculation, so a window must exist
        // first. The second reopening gives the walk a window that started with the finished
        // catalogue.
        reopen();
        addHandMadeValves(calc());
        reopen();
    }

    // The reference belongs to the window now open, so it must be fetched anew after each
    // `reopen()`.
    pipecalc::CZqValveCalc& calc() const { return opened->main->data().ZqRCCalc(); }
    FileReader basketFile() const { return FileReader(file.path()); }
    FileReader catalogue() const { return FileReader(cataloguePath); }

    // Drawing

    int any(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    // `chance(20)` is true for the draws 0 to 19. Each call uses up a random number, so adding,
    // removing or reordering calls changes the steps that a given seed takes.
    bool chance(int percent) { return any(100) < percent; }
    /// A number between the two with that many decimals, written with the comma.
    QString number(double lowest, double highest, int decimals) {
        // The standard fixes the generator's sequence but not how distributions use it, so a seed
        // repeats its steps only with the same standard library.
        const double value = std::uniform_real_distribution<double>(lowest, highest)(random_);
        return core::fixedText(value, decimals);
    }
    // Half of the entries end with Tab, 35 in 100 with Enter and 15 in 100 with Escape. Escape
    // needs no case of its own in the checks, since a typed row may change but need not.
    Qt::Key ending() {
        const int draw = any(100);
        return draw < 50 ? Qt::Key_Tab : draw < 85 ? Qt::Key_Return : Qt::Key_Escape;
    }
    static const char* keyName(Qt::Key key) {
        return key == Qt::Key_Tab ? "Tab" : key == Qt::Key_Return ? "Enter" : "Escape";
    }

    // What the files hold

    struct Stored {
        // In file order, since the checks compare rows by position.
        std::vector<FileReader::Row> basket;
        std::map<QString, QStringList> products;  ///< each product's records of the catalogue
    };

    // Reads both files anew, so two calls around a step give independent states. Each product's
    // records carry their table's name and keep their order, so a record that changes, vanishes,
    // or moves among them counts as a difference.
    Stored stored() const {
        Stored state;
        state.basket = basketFile().rows("RV_Warenkorb");
        FileReader reader = catalogue();
        // Changes are noticed only in the tables named here, so a further table with product data
        // has to be added to the list.
        for (const char* table : {"RCC_Armaturen_Grunddaten", "RCC_TGANr", "RCC_TGAData", "RCC_Typspezifische_Daten_A",
                                  "RCC_Typspezifische_Daten_B", "RCC_Typspezifische_Daten_C",
                                  "RCC_Typspezifische_Daten_D", "RCC_ProdHauptII"})
            for (const FileReader::Row& row : reader.rows(table))
                state.products[row.product] << QString(table) + ": " + row.text();
        return state;
    }

    /// A basket row without its number, which an insertion or deletion before it changes.
    static QString content(const FileReader::Row& row) {
        FileReader::Row copy = row;
        // The name is in lower case because `rows()` stores it so. Without this removal, deleting
        // the first of three rows would make the other two look changed.
        copy.values.erase("zeilennr");
        return copy.text();
    }

    /// What a step may change: nothing, one basket row (or only its results), a row added, one deleted or all of
    /// them, and the products typed into. After a deletion `row` is the row then current, whose results may be new.
    struct Allowed {
        // `Row` and `Results` are permissions, and a step that changes nothing passes too.
        // `Added`, `Deleted` and `Emptied` are demands: the basket must really have gained or lost
        // one row, or be empty.
        enum { Nothing, Row, Results, Added, Deleted, Emptied } basket = Nothing;
        // Counted from 0; -1 matches no row.
        int row = -1;
        std::set<QString> products;
    };

    /// What sizing a row afresh may change.
    static bool isResult(const QString& column) {
        static const QStringList results{"pDrosselDruck", "kv",         "xp",    "Einstell",
                                         "HKAnteil",      "pSolldruck", "pRest", "TGA"};
        // Case must be ignored, because the column names arrive in lower case while the list is
        // written in mixed case.
        return results.contains(column, Qt::CaseInsensitive);
    }

    /// A basket row without its number and its results.
    static QString inputs(const FileReader::Row& row) {
        FileReader::Row copy = row;
        // The results go first and `content()` then drops the row number, leaving what was entered
        // for the valve.
        std::erase_if(copy.values, [](const auto& value) { return isResult(value.first); });
        return content(copy);
    }

    // Gathers all complaints into one text instead of stopping at the first; an empty text means
    // that the step kept to what it was allowed.
    static std::string differences(const Stored& was, const Stored& is, const Allowed& allowed) {
        std::string out;
        std::vector<QString> before, after;
        for (const FileReader::Row& row : was.basket)
            before.push_back(content(row));
        for (const FileReader::Row& row : is.basket)
            after.push_back(content(row));
        // Names each changed column with its old and new value. It returns an empty text when only
        // permitted results differ, which the caller takes as no fault.
        const auto rowChange = [&](std::size_t i, bool mayChange) {
            std::string changed;
            for (const auto& [column, value] : was.basket[i].values) {
                const bool allowedHere = mayChange && isResult(column);
                if (field(is.basket[i].values, column) != value && !allowedHere)
                    changed += " " + column.toStdString() + " " + value.toStdString() + " -> " +
                               field(is.basket[i].values, column).toStdString();
            }
            return changed;
        };
        if (allowed.basket == Allowed::Emptied) {
            if (!after.empty())
                out += "the basket kept " + std::to_string(after.size()) + " of its " + std::to_string(before.size()) +
                       " rows; ";
        } else if (allowed.basket == Allowed::Added || allowed.basket == Allowed::Deleted) {
            const bool added = allowed.basket == Allowed::Added;
            // Adding and deleting are the same check with the roles swapped: the longer basket
            // without one row must equal the shorter one.
            const std::vector<FileReader::Row>& longer = added ? is.basket : was.basket;
            const std::vector<FileReader::Row>& shorter = added ? was.basket : is.basket;
            // The row current after a deletion may come with new results; it is a row of the shorter basket.
            const int sizedAfresh = added ? -1 : allowed.row;
            bool found = false;
            // Tries each row of the longer basket as the extra one. From A B C to A C, leaving out
            // A fails at once because B meets A, and leaving out B matches. If the sizes do not
            // differ by exactly one, the loop never runs and the step is reported.
            for (std::size_t skip = 0; longer.size() == shorter.size() + 1 && skip < longer.size() && !found; ++skip) {
                found = true;
                for (std::size_t i = 0; i < shorter.size() && found; ++i) {
                    // Rows from the left-out one onwards are taken one place further on, which
                    // closes the gap.
                    const FileReader::Row& other = longer[i < skip ? i : i + 1];
                    found = int(i) == sizedAfresh ? inputs(other) == inputs(shorter[i])
                                                  : content(other) == content(shorter[i]);
                }
            }
            if (!found) {
                out += added ? "the basket did not gain one row, the others unchanged:"
                             : "the basket did not lose one row, the others unchanged:";
                // Rows are looked up by content and not by place, so the message lists those
                // without an equal on the other side and leaves out rows that merely moved.
                for (const QString& row : after)
                    if (std::ranges::find(before, row) == before.end())
                        out += " now " + row.toStdString() + ";";
                for (const QString& row : before)
                    if (std::ranges::find(after, row) == after.end())
                        out += " gone " + row.toStdString() + ";";
            }
        } else if (before.size() != after.size()) {
            out += "the basket has " + std::to_string(after.size()) + " rows instead of " +
                   std::to_string(before.size()) + "; ";
        } else {
            for (std::size_t i = 0; i < before.size(); ++i) {
                const bool mayChange = int(i) == allowed.row && allowed.basket != Allowed::Nothing;
                // With `Row`, anything in the permitted row may differ. With `Results`, the row
                // goes on to the comparison by column, which still reports a changed input.
                if (before[i] == after[i] || (mayChange && allowed.basket == Allowed::Row))
                    continue;
                if (const std::string changed = rowChange(i, mayChange); !changed.empty())
                    out += "basket row " + std::to_string(i + 1) + " changed:" + changed + " (it held " +
                           content(was.basket[i]).toStdString() + "); ";
            }
        }
        // A product that was typed into is passed over entirely; any other must still be there
        // with the same records.
        for (const auto& [product, records] : was.products) {
            const auto now = is.products.find(product);
            if (!allowed.products.count(product) && (now == is.products.end() || now->second != records))
                out += "product " + product.toStdString() + " changed though nothing was typed into it; ";
        }
        // A new product is reported even if it is among those typed into, since no step is meant
        // to create one.
        for (const auto& [product, records] : is.products)
            if (!was.products.count(product))
                out += "product " + product.toStdString() + " came in; ";
        return out;
    }

    // What the window shows

    UCMain& shownSheet() const { return sheet(); }
    uikit::Grid& basketGrid() const { return sheet().basket(); }
    int currentRow() const { return basketGrid().sheets().GetCurrentRow(); }
    // The grid's last line is the one for a new valve and is not counted. `currentRow() ==
    // basketRows()` therefore means that the new-row line is current.
    int basketRows() const { return basketGrid().sheets().GetNumberRows() - 1; }

    /// Where the window and the files disagree; empty if nowhere.
    std::string shownAgainstStored(const Stored& state) const {
        std::string out;
        uikit::Grid& grid = basketGrid();
        // Returns at once, because the loops below use the grid's row numbers as indexes into the
        // stored rows.
        if (basketRows() != int(state.basket.size()))
            return "the basket shows " + std::to_string(basketRows()) + " rows, the file holds " +
                   std::to_string(state.basket.size()) + "; ";
        // The grid leaves a cell blank where the file holds 0, so 0 becomes an empty text and 12
        // stays "12".
        const auto whole = [](const QString& value) {
            const int number = value.toInt();
            return number == 0 ? QString() : QString::number(number);
        };
        for (int row = 0; row < basketRows(); ++row) {
            const auto& values = state.basket[std::size_t(row)].values;
            // From metres to whole millimetres: 0.0149999997 gives 15, and a row without a
            // diameter gives a blank.
            const QString dn = whole(QString::number(std::lround(field(values, "DN").toDouble() * 1000)));
            const QStringList expected{field(values, "RaumNr").trimmed(), field(values, "HKNr").trimmed(),
                                       field(values, "HsKurz").trimmed(), whole(field(values, "IndexHI")),
                                       whole(field(values, "IndexHII")),  dn};
            QStringList shown;
            // These columns are in the order of the expected texts above; the two lists have to be
            // changed together.
            for (const int col : {1, 2, 3, 4, 5, 9})
                shown << grid.cells().QuickGetText(col, row).trimmed();
            if (shown != expected)
                out += "basket row " + std::to_string(row + 1) + " shows " + shown.join('|').toStdString() +
                       ", the file holds " + expected.join('|').toStdString() + "; ";
        }
        // On the new-row line the sheet has no stored row to be compared with, so only the grid
        // was checked.
        const int row = currentRow();
        if (row < 0 || row >= basketRows())
            return out;
        const auto& values = state.basket[std::size_t(row)].values;
        // The tolerance is relative for large values and absolute for small ones: 0.003 around
        // 300, but 0.00001 around 0.5. Near zero a purely relative one would shrink to nothing.
        const auto same = [](float a, float b) { return std::fabs(a - b) <= 1e-5F * std::max(1.0F, std::fabs(b)); };
        for (const auto& [input, column] :
             std::initializer_list<std::pair<const char*, const char*>>{{"EinLeistung", "Leistung"},
                                                                        {"EintVorlauf", "tVorlauf"},
                                                                        {"EintRuecklauf", "tRuecklauf"},
                                                                        {"Einm", "m"},
                                                                        {"EinIndexHI", "IndexHI"},
                                                                        {"EinIndexHII", "IndexHII"},
                                                                        {"EinXP", "xpEin"},
                                                                        {"ErgDrosselDruck", "pDrosselDruck"},
                                                                        {"ErgKVWert", "kv"},
                                                                        {"ErgRestdruck", "pRest"},
                                                                        {"ErgSollDruck", "pSolldruck"},
                                                                        {"ErgHKAnteil", "HKAnteil"},
                                                                        {"ErgRegelabweichung", "xp"}}) {
            const core::Variant value = sheet().input(input);
            // An empty field counts as 0, as does an empty column, so a blank in the sheet agrees
            // with a stored 0.
            const float shown = value.isNumeric() ? value.toFloat() : 0.0F;
            const float kept = field(values, column).toFloat();
            if (!same(shown, kept))
                out += std::string("the sheet shows ") + input + " " + std::to_string(shown) + ", its basket row " +
                       column + " " + std::to_string(kept) + "; ";
        }
        // These are compared as exact texts. The sheet's side is trimmed because the file's side
        // already was when it was read.
        for (const auto& [input, column] :
             std::initializer_list<std::pair<const char*, const char*>>{{"EinHsKurz", "HsKurz"},
                                                                        {"EinRaumNr", "RaumNr"},
                                                                        {"EinHkNr", "HKNr"},
                                                                        {"EinVoreinstell", "EinstellEin"}})
            if (sheet().input(input).toString().trimmed() != field(values, column))
                out += std::string("the sheet shows ") + input + " '" +
                       sheet().input(input).toString().trimmed().toStdString() + "', its basket row " + column + " '" +
                       field(values, column).toStdString() + "'; ";
        if (sheet().tga() != field(values, "TGA"))
            out += "the sheet's article " + sheet().tga().toStdString() + " is not its basket row's " +
                   field(values, "TGA").toStdString() + "; ";
        return out;
    }

    /// The texts of every field of the sheet and every cell of the basket, and the current row.
    QStringList shownTexts() const {
        // The lists from before and after a reopening are compared entry by entry, so the order
        // must be the same each time. The field names in the entries tell which field differs.
        QStringList texts{QString::number(currentRow())};
        uikit::Grid& grid = basketGrid();
        for (int row = 0; row < basketRows(); ++row)
            for (int col = 0; col < grid.sheets().GetNumberColumns(); ++col)
                texts << grid.cells().QuickGetText(col, row);
        // With the new-row line current, the sheet's fields are left out and only the basket
        // counts.
        if (currentRow() >= basketRows())
            return texts;
        for (const QLineEdit* edit : sheet().findChildren<QLineEdit*>())
            if (!edit->objectName().isEmpty() && edit->isVisibleTo(&sheet()))
                texts << edit->objectName() + " " + edit->text();
        for (const QComboBox* box : sheet().findChildren<QComboBox*>())
            if (!box->objectName().isEmpty() && box->isVisibleTo(&sheet()))
                texts << box->objectName() + " " + box->currentText();
        return texts;
    }

    // Seeded anew for each walk; every draw must come from here for a seed to be repeatable.
    std::mt19937 random_;
    // Also tells which kinds and types go with a maker, so that the walk types only combinations
    // that exist.
    std::vector<std::tuple<QString, int, int>> valves_;  ///< maker, kind and type of every product
};

}  // namespace valvemod
