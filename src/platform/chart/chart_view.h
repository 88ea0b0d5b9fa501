/// A chart in a window.
#pragma once

#include "platform/chart/chart.h"

#include <QWidget>

#include <functional>

namespace chart {

class ChartView : public QWidget {
    Q_OBJECT
public:
    explicit ChartView(QWidget* parent = nullptr);

    const Chart& chart() const { return chart_; }
    void setChart(Chart chart);

    std::optional<Hit> hitAt(const QPointF& position) const;
    /// `text` words the tooltip for what lies under the mouse; an empty text shows none.
    void setTooltips(std::function<QString(const Hit&)> text);

    QSize sizeHint() const override { return {480, 300}; }
    QSize minimumSizeHint() const override { return {200, 140}; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Chart chart_;
    std::function<QString(const Hit&)> tooltip_;
};

}  // namespace chart
