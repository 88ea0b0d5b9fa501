/// The parts that the result pages are made of: the choice of a view, and the place in which it shows.
#pragma once

#include "energymod/charts/transmission_chart.h"
#include "platform/forms/controls.h"

#include <QStackedWidget>

namespace chart {
class ChartView;
}

namespace energymod {

/// Option buttons in columns, of which one is chosen; at first the first.
class ViewChoice final : public QWidget {
public:
    struct View {
        QString name;     ///< under which the choice is remembered
        QString heading;  ///< neighbours with the same one share a column
        QString caption;
        std::optional<CEVTransmissGrafik> split{};  ///< if it shows the classes of component
    };

    /// `chosen` runs when the user picks a view.
    ViewChoice(std::vector<View> views, const forms::Action& chosen);

    const View& current() const { return views_.at(buttons_.value()); }
    /// An unknown name changes nothing.
    void choose(const QString& name);
    void setViewEnabled(const QString& name, bool enabled);

    /// The five views by class of component. The names of those of the areas begin with `areaPrefix`.
    static std::vector<View> splits(const QString& areaPrefix);

private:
    std::vector<View> views_;
    forms::Options buttons_;
};

/// Shows a chart, a text in its stead, or a widget that was added to it.
class ResultArea final : public QStackedWidget {
public:
    ResultArea();

    void showBalance(const chart::BarChart& balance);
    /// Or a text, if the components have no area.
    void showSplit(const CEVTransmissGrafik& split, const energycalc::EnvelopeSums& sums, double area);
    void showText(const QString& text);

private:
    chart::ChartView* chart_;
    forms::Label* text_;
};

}  // namespace energymod
