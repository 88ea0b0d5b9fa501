/// The records of the symbol tables: layers, linetypes, text styles, views, coordinate systems,
/// viewports, application names, block records, multiline styles, materials.
#pragma once

#include "bldmodel/cadkit/color.h"
#include "bldmodel/cadkit/geometry.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace cadkit {

/// Codes of the table kinds; they select the generated-name prefix and the table written.
enum class TableKind {
    Vport = 3,
    Ltype = 4,
    Layer = 5,
    Style = 6,
    View = 7,
    Ucs = 8,
    Fill = 9,
    AppId = 11,
    DimStyle = 12,
    MlStyle = 13,
    Material = 14,
    BlockRecord = 15
};

/// Name of a record that has none of its own; it is given a generated name where the kind has one,
/// and never written.
inline const QString kNoName = QStringLiteral("NONAME");

struct Layer {
    std::uint32_t handle = 0;
    QString name;
    /// 1 frozen, 2 frozen in new viewports, 4 locked, 64 referenced; 128 goes with 1.
    int flags = 0;
    Color color{0};
    QString linetype = QStringLiteral("CONTINUOUS");
};

struct LtypeDash {
    int element_type = 0;  ///< 74: 0 a plain dash, else a shape or text
    int style_handle = 0;  ///< 340
    int shape_number = 0;  ///< 75
    double length = 0;     ///< 49, negative for a gap
    double rotation = 0;   ///< 50
    double scale = 0;      ///< 46
    double x_offset = 0;   ///< 44
    double y_offset = 0;   ///< 45
    QString text;          ///< not in files
};

struct Ltype {
    std::uint32_t handle = 0;
    QString name = QStringLiteral("CONTINUOUS");
    int flags = 64;
    QString description = QStringLiteral("Solid Line");
    int alignment = 65;  ///< 'A'
    /// Elements in use; held as read, but never more than `dashes` has.
    int dash_count = 0;
    double pattern_length = 0;
    std::vector<LtypeDash> dashes;

    /// Has dashes, all of them plain. Only such linetypes are written.
    bool isSimple() const;
};

}  // namespace cadkit
