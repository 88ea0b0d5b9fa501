/// What a chart shows, as plain data. The same description is painted on screen and in reports.
#pragma once

#include <QColor>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>
#include <vector>

namespace chart {

enum class LineStyle { Solid, Dashed, Dotted };
/// The value axis that something is measured against.
enum class Side { Left, Right };

/// Wherever a colour is left invalid, the chart chooses one.
struct Look {
    QColor background;  ///< around the plot; transparent by default
    QColor plot = Qt::white;
    QColor grid{208, 212, 216};
    double fontScale = 1;   ///< of every text of the chart
    double titleScale = 1;  ///< of the title, on top of `fontScale`
};

struct Axis {
    QString title;
    std::optional<double> minimum;  ///< a round number below the data by default
    std::optional<double> maximum;
    double step = 0;  ///< between labels; 0 chooses a round one
    bool logarithmic = false;
    std::vector<double> labelsAt;  ///< if given, the only values that are labelled
    double minorStep = 0;          ///< between short ticks without a label; none if 0
};

/// A line across the whole plot at one value.
struct Rule {
    double value = 0;
    QColor color;
    LineStyle style = LineStyle::Solid;
    QString text;
};

/// One value per category. A value that is missing or not a number is left out.
struct Series {
    enum class Kind { Bars, Line };

    QString name;
    std::vector<double> values;
    QColor color;
    Kind kind = Kind::Bars;
    Side side = Side::Left;
    std::vector<QColor> pointColors;  ///< for bars that differ in colour by category
};

/// Bars over categories, with lines drawn over them.
struct BarChart {
    QString title;
    QStringList categories;
    std::vector<Series> series;
    bool stacked = false;  ///< positive values pile up, negative ones down; otherwise bars stand side by side
    Axis left;
    Axis right;
    std::vector<Rule> rules;         ///< horizontal, on the left axis
    bool valueTable = false;         ///< the values under the plot, where they also serve as the legend
    int decimals = 0;                ///< of the value table
    bool uprightCategories = false;  ///< the category labels read upwards even where they would fit across
    Look look;
};

struct Slice {
    QString name;
    double value = 0;  ///< only positive values take a share
    QColor color;
};

struct PieChart {
    QString title;
    std::vector<Slice> slices;
    double groupUpToPercent = 0;  ///< several slices this small are drawn as one
    int decimals = 1;             ///< of the percentages
    Look look;
};

struct Curve {
    QString name;                 ///< without one it is not in the legend
    std::vector<QPointF> points;  ///< a coordinate that is not a number leaves a gap
    QColor color;
    LineStyle style = LineStyle::Solid;
    double width = 2;  ///< pixels
    Side side = Side::Left;
    bool markers = false;
};

/// A filled rectangle behind the curves.
struct Band {
    double from = 0;  ///< x
    double to = 0;
    QColor color;
    std::optional<double> bottom;  ///< the plot's edge by default
    std::optional<double> top;
    Side side = Side::Left;
};

/// A text, a pointer that hangs down from the position, or both.
struct Note {
    QPointF position;
    QString text;
    QColor color;
    Side side = Side::Left;
    bool pointer = false;
    /// The text stands above the plot, over the position's x, where it covers no curve and no band.
    bool above = false;
};

/// Curves over a numeric axis.
struct XYChart {
    QString title;
    std::vector<Curve> curves;
    Axis x;
    Axis left;
    Axis right;
    std::vector<Band> bands;
    std::vector<Rule> verticalRules;
    std::vector<Note> notes;
    Look look;
};

/// A default-made chart is nothing at all, and paints nothing.
using Chart = std::variant<std::monostate, BarChart, PieChart, XYChart>;

/// What lies under the mouse.
struct Hit {
    enum class Kind { Value, CategoryLabel };

    Kind kind = Kind::Value;
    int series = 0;  ///< or curve; 0 in a pie
    int point = 0;   ///< category, slice, or point of the curve
    double x = 0;    ///< only on curves
    double y = 0;
};

}  // namespace chart
