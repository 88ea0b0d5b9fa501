/// Measures, fonts and colours of reports. All lengths are twips (1/1440 inch).
#pragma once

#include <QColor>
#include <QFlags>
#include <QString>

namespace report {

inline constexpr int twipsPerInch = 1440;
/// The width that layouts are designed for; it fits A4 with a filing margin.
inline constexpr int contentWidth = 9978;
/// A row that holds one line of standard text.
inline constexpr int rowHeight = 283;

/// The house colours. They stay legible on a black-and-white printer.
namespace colors {
inline constexpr QColor ink{0, 0, 0};
inline constexpr QColor paper{255, 255, 255};
inline constexpr QColor shade{224, 224, 224};  ///< behind titles, column heads and filled-in values
inline constexpr QColor tint{243, 243, 243};   ///< behind sums
inline constexpr QColor dark{128, 128, 128};   ///< behind white headings; frames
inline constexpr QColor hairline{190, 190, 190};
}  // namespace colors

struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int right() const { return left + width; }
    int bottom() const { return top + height; }
    bool operator==(const Box&) const = default;
};

struct Font {
    /// "Arial" and "Arial Narrow" are set in Liberation Sans; the letters of "Symbol" become Greek ones.
    QString family = QStringLiteral("Arial");
    double size = 8.5;  ///< points
    bool bold = false;
    bool italic = false;

    bool operator==(const Font&) const = default;
};

enum class Align { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

enum Edge { NoEdge = 0, LeftEdge = 1, TopEdge = 2, RightEdge = 4, BottomEdge = 8, AllEdges = 15 };
Q_DECLARE_FLAGS(Edges, Edge)
Q_DECLARE_OPERATORS_FOR_FLAGS(Edges)

struct Stroke {
    QColor color = colors::dark;
    int width = 10;
};

/// The paper, and the margins that the bands keep from its edges.
struct PageSettings {
    int width = 11906;  ///< A4
    int height = 16838;
    int leftMargin = 1134;
    int topMargin = 567;
    int rightMargin = 0;
    int bottomMargin = 567;

    int printableWidth() const { return width - leftMargin - rightMargin; }
};

}  // namespace report
