// From the declared columns to the data source and the grid's columns.
#include "applib/display.h"
#include "datalink/source/datasource.h"
#include "gridctl/engine/bound_grid.h"
#include "platform/core/error_context.h"
#include "uikit/grid/headings.h"
#include "uikit/grid/tree_grid.h"
#include "uikit/manager/control_manager.h"

namespace uikit {
namespace {

using namespace datalink;

/// px
constexpr int headingRowHeight = 15;

/// The declared width, or more if the headings need it in this font. 0 stays, and hides the column.
int widthOf(const Settings& column, const QFontMetrics& metrics) {
    if (column.width <= 0)
        return 0;
    int width = column.width;
    for (const QString& line : column.caption.split(captionBreak) + QStringList{GetColUnitText(column)})
        width = std::max(width, metrics.horizontalAdvance(line) + 2 * grid::cellMargin + 2);
    return width;
}

}  // namespace

void CZqTreGrd::Config() {
    const bool tree = view().TreeModus();
    const QString context = QString("CZqTreGrd->%1: \r\nZqTreGrd: '%2'\r\n")
                                .arg(QString(tree ? "ConfigInTreeModus" : "ConfigNormal"), name());
    configured_ = core::guardedWith(context, [&] {
        CreateZqDatasource();
        Q_EMIT manager().AfterCreateZqDS(name(), source());
        if (tree && source().GetCountRows() != view().GetCountTreeRowsValue())
            throw core::Error("Die Anzahl der Werte-Spalten im Tree-Grid \r\n"
                              "stimmt nicht mit der Anzahl der Zeilen in der ZqDatasource überein.");
        tree ? ConfigTreeHeadings(source()) : ConfigHeaderRows(source(), view().properties().ShowSortRow);

        for (int dsCol = 0; dsCol < source().GetCountCols(); ++dsCol) {
            try {
                MakeSpecTypAction(dsCol);
                CheckDatatyp(source(), dsCol);
                view().SetColAlignment(dsCol, static_cast<int>(GetColAlignment(GetZqCMProperties().column(dsCol))));
                tree ? ConfigTreeLine(dsCol) : ConfigColumn(dsCol);
            } catch (core::Error& error) {
                error.prepend(QString("Index/Spalte: %1\r\n").arg(dsCol));
                throw;
            }
        }
        if (!tree) {
            grid::Axis& rows = view().engine().sheet().rows();
            rows.setHeadingCount(source().GetHeaderCountRows());
            // 15 pixels a row, or what a larger font needs.
            const int height = std::max(headingRowHeight, view().engine().fontMetrics().height() + 1);
            rows.setHeadingExtent(rows.headingCount() * height);
            for (int row = -1; row >= -rows.headingCount(); --row)
                rows.setSize(row, height);
        }
        view().SetZqColors(applib::ActiveControlBackColor(), applib::InActiveControlBackColor(),
                           applib::ActiveTextColor(), applib::InActiveTextColor());
    });
}

void CZqTreGrd::CreateZqDatasource() {
    const bool tree = view().TreeModus();
    setSource({std::make_shared<CZQCMDatasource>()});
    source().SetControl(declaration().properties);
    if (const DatasourcePtr direct = CheckZqDatasourceOverCols(manager().sources(), source(), tree)) {
        if (direct->GetCountCols() != (tree ? view().properties().TreeCountRows : view().properties().CountCols))
            throw core::Error(QString(tree ? "Grid im TreeModus" : "Normales Grid") +
                              ": Die Spaltenanzahl in der bei \r\n"
                              "Create übergegebenen ZqCMDatasource entspricht nicht \r\n" +
                              (tree ? "der Zeilenanzahl des ZqTreGrds im TreeModus" : "der Spaltenzahl vom ZqTreGrd"));
        setSource({direct});
    }
    connect(&source(), &CZQCMDatasource::UnboundDataGet, this, [this](int row, RowValues& values) {
        for (int dsCol = 0; !isReleased() && dsCol < std::ssize(values); ++dsCol)
            if (const GridColumn::Compute& compute = declaredColumn(dsCol).compute)
                core::guarded([&] { values[dsCol] = compute(row); });
    });
}

void CZqTreGrd::ConfigColumn(int dsCol) {
    const Settings& column = GetZqCMProperties().column(dsCol);
    view().engine().sheet().setColumnWidth(dsCol, widthOf(column, view().fontMetrics()));
    if (column.locked || (dsCol == 0 && IsNumKeyGrid()))
        view().SetColReadOnly(dsCol, true);
}

void CZqTreGrd::ConfigTreeLine(int dsCol) {
    const Settings& declared = declaration().properties.column(dsCol);
    if (declared.source != 0 || declared.unbound)
        return;
    GetZqCMProperties().setEnumTyp(dsCol, TypA);
    if (source().GetDatasourceType(dsCol) == dstUnknown)
        source().SetDSConst(dsCol, QString());
    else if (source().GetDatasourceType(dsCol) != dstConst)
        for (int row = 0; row < source().GetCountRows(); ++row)
            source().setValueNoConv(dsCol, row, QString());
    view().SetTreeColBranch(dsCol, true);
}

void CZqTreGrd::MakeSpecTypAction(int dsCol) {
    switch (const eTyp type = GetZqCMProperties().EnumTyp(dsCol)) {
    case TypA: return DisableKeyCharsInKeyField(source(), dsCol);
    case TypBF: {
        int mask = declaredColumn(dsCol).bitMask;
        Q_EMIT manager().FetchEnumBitFieldMask(name(), dsCol, mask);
        source().SetEnumBitFieldMask(dsCol, mask);
        [[fallthrough]];
    }
    case TypB: view().SetColCellType(dsCol, grid::cell_type::checkBox); return;
    case TypEnum:
        view().SetColCellType(dsCol, grid::cell_type::dropList);
        view().SetColCellTypeEx(dsCol, grid::style::buttonOnlyWhenCurrent);
        view().SetColLabelText(dsCol, entriesOf(dsCol).GetStrDLItems());
        return;
    case TypI:
    case TypF:
    case TypD:
    case TypT:
    case TypDouble: return;
    default:
        throw core::Error(
            QString("CZqTreGrd->MakeSpecTypAction: Unbekannter Datentyp: %1").arg(static_cast<int>(type)));
    }
}

CEnumsCollection CZqTreGrd::entriesOf(int dsCol) {
    CEnumsCollection entries = declaredColumn(dsCol).entries.fetch();
    Q_EMIT manager().FetchEnumsCollection(name(), dsCol, entries);
    return entries;
}

}  // namespace uikit
