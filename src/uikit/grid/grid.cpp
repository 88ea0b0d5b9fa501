/*
 * Describes grid columns and builds grids from them. The static functions of GridColumn set type
 * and caption, and the others return a changed copy, so a column can be written as a chain of
 * calls. Panel::grid() and Panel::treeGrid() pass the finished list to declaredGrid(), which
 * creates the grid and declares it with the columns' settings. tableFor() relies on that
 * declaration.
 */
#include "uikit/grid/grid.h"

#include "datalink/source/datasource.h"

namespace uikit {
namespace {

using namespace datalink;

// A type or caption already present in the settings is overwritten.
GridColumn typed(eTyp type, const QString& caption, Settings settings) {
    settings.type = type;
    settings.caption = caption;
    return {std::move(settings)};
}

// The type_identity_t leaves Value to be deduced from the member alone, so an argument of another
// type is converted to the member's. The column comes in by value, so the caller's own stays
// unchanged.
template <class Value>
GridColumn with(GridColumn column, Value GridColumn::*member, std::type_identity_t<Value> value) {
    column.*member = std::move(value);
    return column;
}

// Neighbours with the same group share one heading, written as the index of its first column and
// its title. Groups A, A, B give the parts 0, A, 2, B and so the text "0/1A/12/1B". A group that
// returns after another one starts a new heading.
QString headerJoinText(const std::vector<GridColumn>& columns) {
    if (std::ranges::all_of(columns, &QString::isEmpty, &GridColumn::group))
        return {};
    QStringList parts;
    for (int col = 0; col < std::ssize(columns); ++col)
        if (col == 0 || columns[col].group != columns[col - 1].group)
            parts << QString::number(col) << columns[col].group;
    return parts.join("/1");
}

Grid* declaredGrid(const QString& name, const std::vector<GridColumn>& columns,
                   const gridctl::GridProperties& properties, int source) {
    std::vector<Settings> all;
    for (const GridColumn& column : columns) {
        Settings& settings = all.emplace_back(column.settings);
        // A branch is a mere heading in the tree and gets no source. Unlike in
        // Panel::declareHere(), an empty field makes no difference here.
        if (settings.source == 0 && !settings.unbound && !column.isBranch)
            settings.source = source;
    }
    // The GridDeclaration holds the complete columns, with entries, masks and actions, because
    // declare() receives only their settings.
    auto* grid = new Grid(properties);
    (new GridDeclaration(grid))->columns = columns;
    declare(grid, name, std::move(all)).properties.setHeaderJoinCols(headerJoinText(columns));
    return grid;
}

}  // namespace

GridColumn GridColumn::number(const QString& caption, Settings settings) {
    return typed(TypF, caption, std::move(settings));
}

GridColumn GridColumn::integer(const QString& caption, Settings settings) {
    return typed(TypI, caption, std::move(settings));
}

GridColumn GridColumn::text(const QString& caption, Settings settings) {
    return typed(TypA, caption, std::move(settings));
}

GridColumn GridColumn::date(const QString& caption, Settings settings) {
    return typed(TypD, caption, std::move(settings));
}

GridColumn GridColumn::time(const QString& caption, Settings settings) {
    return typed(TypT, caption, std::move(settings));
}

GridColumn GridColumn::choice(const QString& caption, Settings settings, Entries entries) {
    return with(typed(TypEnum, caption, std::move(settings)), &GridColumn::entries, std::move(entries));
}

GridColumn GridColumn::check(const QString& caption, Settings settings) {
    return typed(TypB, caption, std::move(settings));
}

GridColumn GridColumn::flag(const QString& caption, Settings settings, int mask) {
    return with(typed(TypBF, caption, std::move(settings)), &GridColumn::bitMask, mask);
}

// To the type system a branch is a text column; the mark is what sets it apart.
GridColumn GridColumn::branch(const QString& caption) {
    return with(text(caption), &GridColumn::isBranch, true);
}

GridColumn GridColumn::fixed() const {
    return with(*this, &GridColumn::isFixed, true);
}

GridColumn GridColumn::under(const QString& title) const {
    return with(*this, &GridColumn::group, title);
}

GridColumn GridColumn::valueHelp(forms::Action action) const {
    GridColumn column = with(*this, &GridColumn::help, std::move(action));
    // The same setting that addValueHelp() makes for a single field.
    column.settings.doubleClick = 1;
    return column;
}

GridColumn GridColumn::computed(Compute value) const {
    GridColumn column = with(*this, &GridColumn::compute, std::move(value));
    // Being unbound keeps declaredGrid() from assigning a source, and the lock fits a value that
    // comes from a function and not from typing.
    column.settings.unbound = 1;
    column.settings.locked = true;
    return column;
}

// The grid must be declared already, as its declaration is dereferenced. The default values are
// filled in last, when the rows exist.
DatasourcePtr tableFor(const Grid& grid, int rows) {
    auto table = std::make_shared<CZQCMDatasource>();
    table->SetControl(declarationOf(&grid)->properties, dstVariantArray);
    table->InitVariantArray(rows);
    table->InitWithDefValues();
    return table;
}

Placed<Grid> Panel::grid(const QString& name, const std::vector<GridColumn>& columns,
                         gridctl::GridProperties properties) const {
    properties.CountCols = static_cast<int>(columns.size());
    // A caller's own AllColsWidthFixed is kept. Otherwise there is one digit per column, so a
    // fixed column followed by two others gives "100".
    if (properties.AllColsWidthFixed.isEmpty())
        for (const GridColumn& column : columns)
            properties.AllColsWidthFixed += column.isFixed ? '1' : '0';
    return {*this, fill(declaredGrid(name, columns, properties, source_))};
}

Placed<Grid> Panel::treeGrid(const QString& name, const std::vector<GridColumn>& lines, int valueColumns,
                             gridctl::GridProperties properties) const {
    properties.TreeModus = true;
    // In a tree the list describes rows, so its length goes to TreeCountRows and not to CountCols.
    properties.TreeCountRows = static_cast<int>(lines.size());
    // minTreeColumns already includes one value column: a valueColumns of 1 gives exactly that
    // minimum, and 3 gives two more.
    properties.CountCols = gridctl::minTreeColumns - 1 + valueColumns;
    return {*this, fill(declaredGrid(name, lines, properties, source_))};
}

}  // namespace uikit
