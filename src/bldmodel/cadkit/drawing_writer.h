/// Writing a whole drawing as a DXF file of Release 12 form: HEADER, TABLES, BLOCKS and ENTITIES.
///
/// The net's DXF export writes its sections with the same pieces, then its own entities.
#pragma once

#include "bldmodel/cadkit/groups.h"

#include <QString>

namespace cadkit {

class Drawing;

/// The version text written where the header holds none, and the form of the file written.
inline constexpr std::string_view kWrittenVersion = "AC1009";

/// The HEADER section: the drawing's variables in the order of the Release 12 reference. The version
/// is the header's own, or `kWrittenVersion` where it has none or `forceVersion` is set.
void writeHeaderSection(GroupWriter& out, const Drawing& drawing, bool forceVersion = false);
/// The TABLES section: VPORT, LTYPE, LAYER, STYLE, VIEW, UCS, APPID and DIMSTYLE, each with the
/// records that this form can hold. Each table takes a handle of the drawing.
void writeTablesSection(GroupWriter& out, Drawing& drawing);
/// The BLOCKS section: every block but the toolkit's own UCS icon.
void writeBlocksSection(GroupWriter& out, Drawing& drawing);
/// The ENTITIES section with every entity that has a file form.
void writeEntitiesSection(GroupWriter& out, const Drawing& drawing);

/// The whole file, ending with EOF. Handles that writing draws come from the drawing's counter.
/// Entities of the kinds that came after Release 12 (multiline texts, leaders, splines, ellipses,
/// rays, construction lines, multilines, tolerances) are left out, and `out.leftOut()` counts them.
void writeDrawing(GroupWriter& out, Drawing& drawing);
/// Writes the drawing into `path`, beside and renamed; false with `error` set when that fails.
/// `leftOut`, when given, receives the kinds that the file could not hold, with their counts.
bool saveDrawing(Drawing& drawing, const QString& path, QString* error = nullptr,
                 std::map<QString, int>* leftOut = nullptr);

}  // namespace cadkit
