/*
 * Shows a table of standard values in a modal grid and returns what the user took from it. The
 * three free functions each build a dialog from a StandardValues, run it and read the result from
 * the dialog's own table by column number, so typed-over values count. The column numbers used
 * here must therefore match the order of columns and cells in value_tables.cpp. Rows of one cell
 * are headings and cannot be taken.
 */
#include "uikit/components/value_help.h"

#include "gridctl/engine/bound_grid.h"
#include "uikit/components/value_tables.h"
#include "uikit/form/form.h"
#include "uikit/helpers/errors.h"

#include <QPushButton>

namespace uikit {

namespace {

class ValueHelpDialog final : public Dialog {
public:
    // The base class is initialised before values_, so the title is read before the argument is
    // moved from.
    explicit ValueHelpDialog(StandardValues values) : Dialog("ValueHelp", values.title), values_(std::move(values)) {
        if (!values_.note.isEmpty())
            body().label(values_.note);
        // A value may be typed over before it is taken. The table whose cells are chosen one by one refuses it:
        // its cells are a choice among fixed values. Only a grid that can be edited marks a single cell.
        grid_ = body().grid("zqtgrWerte", values_.columns,
                            {.AllowAddNew = false,
                             .AllowUpdate = true,
                             .AllowDelete = false,
                             .AllowZqClipboard = false,
                             .EventGetCell = true});
        // listen() uses take_ and grid_, so both are set before it, and it runs before bind() and
        // gotoCell() so that the handlers are connected when the grid is filled and positioned.
        take_ = addOk("Übernehmen");
        addCancel();
        addHelp();
        forms::setHelpTopic(this, "BT#2050");
        listen();
        bind({table()});
        // Starts on a cell that can be taken: for sunProtectionFactors(), whose row 0 is the
        // heading "Außen", that is row 1, and for a table chosen by cell it is column 1.
        grid_->engine().gotoCell({values_.byCell ? 1 : 0, isHeading(0) ? 1 : 0});
        showAllRows();
    }

    /// The cell that the user has taken.
    std::optional<grid::Position> choose() { return run() ? std::optional(grid_->engine().current()) : std::nullopt; }

    /// As the table holds it now, with what the user may have typed over it.
    float valueAt(int col, int row) const { return table_->VA(col, row).toFloat(); }
    void hideColumn(int col) { grid_->SetColVisible(col, false); }

private:
    int columnCount() const { return static_cast<int>(values_.columns.size()); }

    bool isHeading(int row) const {
        // The range check comes first, so a negative row or one past the data counts as no heading
        // and does not index the vector.
        return row >= 0 && row < std::ssize(values_.rows) && values_.rows[row].size() == 1;
    }

    bool canTake(grid::Position at) const {
        // In a table chosen by cell, column 0 holds the row's key and is no answer.
        return at.row >= 0 && !isHeading(at.row) && (!values_.byCell || at.col > 0);
    }

    bool apply() override {
        // Closes an open editor first, so that a value still being typed reaches the table before
        // valueAt() reads it. The position is checked again because a double click and Return call
        // accept() whatever the state of the button.
        grid_->EndEdit();
        return canTake(grid_->engine().current());
    }

    datalink::DatasourcePtr table() {
        table_ = tableFor(*grid_, static_cast<int>(values_.rows.size()));
        for (int row = 0; row < std::ssize(values_.rows); ++row)
            for (int col = 0; col < std::ssize(values_.rows[row]); ++col)
                table_->setVA(col, row, values_.rows[row][col]);
        return table_;
    }

    void listen() {
        connect(grid_, &Grid::OnCellChange, this, [this](int, int, int col, int row) {
            take_->setEnabled(canTake({col, row}));
        });
        connect(grid_, &Grid::OnDClicked, this, [this] { accept(); });
        connect(grid_, &Grid::OnKeyDown, this, [this](int& key) {
            if (key != Qt::Key_Return && key != Qt::Key_Enter)
                return;
            // The key arrives by reference and is cleared, so that Return is not handled again as
            // a grid key.
            key = 0;
            accept();
        });
        connect(grid_, &Grid::OnEditStart, this,
                [this](int, int row, bool& allow) { allow = allow && !values_.byCell && !isHeading(row); });
        connect(grid_, &Grid::OnGetCell, this, [this](int col, int row) { dressHeading(col, row); });
        connect(grid_, &Grid::zqError, this, [this](corelib::ZqErrorKind_t_ kind, const corelib::CZqErrObject& error) {
            ShowErrObject(error);
            // Any error kind but resume closes the dialog as a cancel, so the caller gets nullopt.
            if (kind != corelib::ZqErrorKind_resume)
                reject();
        });
    }

    void dressHeading(int col, int row) {
        if (!isHeading(row))
            return;
        // The first cell names how many cells to its right it joins, the others how far back the
        // first one is: with three columns the values are 2, -1 and -2.
        grid_->CellSetJoinInfo(col == 0, col == 0 ? columnCount() - 1 : -col, 0);
        QFont bold = grid_->font();
        bold.setBold(true);
        grid_->cell()->setFont(std::make_shared<const QFont>(bold));
    }

    void showAllRows() {
        constexpr int frame = 6;
        constexpr int sideHeading = 40;
        const grid::Sheet& sheet = grid_->engine().sheet();
        int width = sideHeading;
        // Fixed columns get half as much again: a description of 400 and a value column of 70 give
        // 40 + 400 + 105 = 545.
        for (const GridColumn& column : values_.columns)
            width += column.isFixed ? column.settings.width * 3 / 2 : column.settings.width;
        grid_->setMinimumSize(width,
                              (sheet.rows().headingCount() + sheet.rowCount()) * grid_->engine().lineHeight() + frame);
    }

    StandardValues values_;
    datalink::DatasourcePtr table_;
    Grid* grid_ = nullptr;
    QPushButton* take_ = nullptr;
};

}  // namespace

std::optional<float> chooseValue(ValueTable table) {
    const StandardValues values = standardValues(table);
    // The dialog receives a copy, so values can still be asked for byCell and the column count
    // afterwards.
    ValueHelpDialog dialog(values);
    const std::optional<grid::Position> at = dialog.choose();
    if (!at)
        return std::nullopt;
    // Unless a cell was picked, the value is in the last column: column 1 for glazing, column 2
    // for the joints with their two name columns.
    return dialog.valueAt(values.byCell ? at->col : static_cast<int>(values.columns.size()) - 1, at->row);
}

std::optional<RiRa> chooseSurfaceResistances() {
    ValueHelpDialog dialog(surfaceResistanceValues());
    const std::optional<grid::Position> at = dialog.choose();
    if (!at)
        return std::nullopt;
    return RiRa{dialog.valueAt(1, at->row), dialog.valueAt(2, at->row)};
}

std::optional<TransparentComponent> chooseTransparentComponent(bool bShowUWert) {
    ValueHelpDialog dialog(transparentComponentValues());
    if (!bShowUWert)
        dialog.hideColumn(3);
    const std::optional<grid::Position> at = dialog.choose();
    if (!at)
        return std::nullopt;
    // The order of the arguments follows both the members of the struct and columns 1 to 3 of the
    // table.
    return TransparentComponent{dialog.valueAt(1, at->row), dialog.valueAt(2, at->row), dialog.valueAt(3, at->row)};
}

}  // namespace uikit
