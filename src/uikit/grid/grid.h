/// All that a form needs for its grids. See docs/forms.md.
///
///     using Col = uikit::GridColumn;
///     layers_ = body().grid("zqSchichten", {
///         Col::integer("Nr.", {.field = "nNr", .width = 35}).fixed(),
///         Col::text("Baustoff", {.field = "sName", .maxChars = 40, .width = 200}),
///         Col::number("Dicke", {.field = "fDicke", .unit = Unit::Length1, .decimals = 3}),
///     });
#pragma once

#include "gridctl/grid_control.h"
#include "uikit/form/panel.h"

namespace uikit {

using Grid = gridctl::CGridctlCtrl;

/// A column of a grid, or a line of a tree grid. Each kind sets the value type itself. "/3" breaks a caption.
struct GridColumn {
    /// Gets the row of the data source, unsorted, with its recordset standing on it. Gives the value as if stored.
    using Compute = std::function<core::Variant(int row)>;

    static GridColumn number(const QString& caption, Settings settings = {});
    static GridColumn integer(const QString& caption, Settings settings = {});
    static GridColumn text(const QString& caption, Settings settings = {});
    /// With `.doubleClick = 1` it offers a calendar.
    static GridColumn date(const QString& caption, Settings settings = {});
    static GridColumn time(const QString& caption, Settings settings = {});
    static GridColumn choice(const QString& caption, Settings settings = {}, Entries entries = {});
    static GridColumn check(const QString& caption, Settings settings = {});
    /// For the bits `mask` of a whole-number field.
    static GridColumn flag(const QString& caption, Settings settings, int mask);
    /// In a tree grid, the heading of the lines that follow.
    static GridColumn branch(const QString& caption);

    /// Keeps its width while the others share the room.
    GridColumn fixed() const;
    /// Neighbours with the same title get one heading above their captions.
    GridColumn under(const QString& title) const;
    /// Runs on a double click and on F2, with the cell's row current.
    GridColumn valueHelp(forms::Action action) const;
    /// Shows a value that is not stored; the column is locked.
    GridColumn computed(Compute value) const;

    Settings settings;
    Entries entries{};
    int bitMask = 0;
    bool isBranch = false;
    bool isFixed = false;
    QString group{};
    forms::Action help{};
    Compute compute{};
};

/// What the columns of a grid say beyond their settings.
class GridDeclaration : public Declaration {
public:
    using Declaration::Declaration;

    std::vector<GridColumn> columns;
};

/// A table in memory with the grid's columns, for rows that are not records. Hand it to `bind` as the grid's source.
datalink::DatasourcePtr tableFor(const Grid& grid, int rows = 0);

}  // namespace uikit
