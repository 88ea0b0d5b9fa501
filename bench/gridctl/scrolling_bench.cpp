// Paging through a long table must cost no more than paging through a short one, or than Qt's own table.
#include "datalink/source/datasource.h"
#include "gridctl/engine/bound_grid.h"
#include "support/ratio.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace {

constexpr int columnCount = 20;
constexpr QSize windowSize(1280, 720);

datalink::DatasourcePtr numbers(int rowCount) {
    const std::vector<datalink::ColumnSettings> columns(columnCount, {.decimals = 1});
    auto source = std::make_shared<datalink::CZQCMDatasource>(columns, datalink::dstVariantArray);
    std::vector<datalink::RowValues> rows(rowCount);
    // Values repeat after 200 rows, so the long table shows the same texts as the short one: row
    // 203, column 4 holds 3 + 4 + 0.5 = 7.5.
    for (int row = 0; row < rowCount; ++row)
        for (int col = 0; col < columnCount; ++col)
            rows[row].emplace_back(static_cast<float>(row % 200 + col) + 0.5F);
    source->SetVariantArray(std::move(rows));
    return source;
}

// Gives QTableView the same kind of source as the tree grid, so that the two differ in the view
// and not in the data.
class SourceModel : public QAbstractTableModel {
public:
    explicit SourceModel(datalink::DatasourcePtr source) : source_(std::move(source)) {}

    int rowCount(const QModelIndex&) const override { return source_->GetCountRows(); }
    int columnCount(const QModelIndex&) const override { return source_->GetCountCols(); }
    QVariant data(const QModelIndex& index, int role) const override {
        // Qt asks for several roles per cell; an invalid value for the others leaves them to its
        // defaults.
        return role == Qt::DisplayRole ? source_->ValueColRow(index.column(), index.row()).toString() : QVariant();
    }

private:
    datalink::DatasourcePtr source_;
};

void pageThrough(benchmark::State& state, QWidget& window, QAbstractScrollArea& view) {
    window.resize(windowSize);
    window.show();
    QApplication::processEvents();
    QScrollBar& bar = *view.verticalScrollBar();
    for (auto _ : state) {
        const int next = bar.value() + bar.pageStep();
        // With a maximum of 170 and a page of 30, 150 would give 180 and so goes back to 0.
        // Without this, setValue would stop at the maximum and later rounds would have nothing to
        // scroll.
        bar.setValue(next > bar.maximum() ? 0 : next);
        // One round takes up the scrolling, the next paints.
        QApplication::processEvents();
        QApplication::processEvents();
    }
}

bench::Body treeGrid(int rowCount) {
    return [rowCount](benchmark::State& state) {
        gridctl::CGridctlCtrl grid({.CountCols = columnCount});
        grid.SetZqCMDatasource(numbers(rowCount));
        pageThrough(state, grid, grid.engine());
    };
}

bench::Body tableView(int rowCount) {
    return [rowCount](benchmark::State& state) {
        SourceModel model(numbers(rowCount));
        QTableView table;
        table.setModel(&model);
        // Stretched columns keep all 20 in view, and the row height below is the tree grid's
        // default, so that a page holds about as many cells in both.
        table.horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        table.verticalHeader()->setDefaultSectionSize(gridctl::CGridctlCtrl().GetDefRowHeight());
        pageThrough(state, table, table);
    };
}

// 500 times the rows may cost at most half as much again: the time must follow the visible page
// and not the table.
const bench::Ratio length("Grid: page through 100,000 : 200 rows", 1.5, treeGrid(100'000), treeGrid(200));
const bench::Ratio rival("Grid: page through 100,000 rows, tree grid : QTableView", 1, treeGrid(100'000),
                         tableView(100'000));

}  // namespace
