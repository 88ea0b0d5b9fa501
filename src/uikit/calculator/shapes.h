/// The catalogue of plane shapes and solids from which areas and volumes are put together.
#pragma once

#include <QString>

#include <vector>

namespace uikit {

enum class Measure { Area, Volume };

struct Shape {
    struct Dimension {
        const char* name;
        const char* description;
    };

    int kind;  ///< as stored
    const char* name;
    const char* pictureKey;
    const char* formula;
    std::vector<Dimension> dimensions;
};

/// The kind whose formula and variables the user writes.
inline constexpr int userDefinedKind = 1;

/// In the order shown. The user-defined shape comes last.
const std::vector<Shape>& shapeCatalogue(Measure measure);
/// The user-defined shape for a kind that is unknown.
const Shape& shapeOfKind(int kind);
/// The drawing that names the dimensions, and the small picture for lists.
QString GetPicturePath(int kind);
QString shapeIconPath(int kind);

}  // namespace uikit
