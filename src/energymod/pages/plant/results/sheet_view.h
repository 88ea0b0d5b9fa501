/// The result sheets on screen, one below the other, laid out as their description says.
#pragma once

#include "energymod/pages/plant/results/sheet.h"

#include <QTextBrowser>

class QTextTable;

namespace energymod {

class SheetView final : public QTextBrowser {
    Q_OBJECT

public:
    explicit SheetView(QWidget* parent = nullptr);

    void showSheets(const std::vector<ResultSheet>& sheets);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    /// The tables take the width of the view.
    void fitTables();
    /// Corrects the rounding of the columns, so that the table is exactly `wanted` wide.
    void endFlush(QTextTable& table, qreal wanted);
};

/// The sheet as a table of HTML, for the screen.
QString sheetHtml(const ResultSheet& sheet);

}  // namespace energymod
