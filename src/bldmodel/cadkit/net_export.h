/// The DXF export of a net window: a Release 12 drawing whose layers are the window's, written
/// line by line, point by point and text by text as the window draws itself.
///
///     auto out = dxfOpenDrawing(netExportLayers({{"Heizung", 1}}));
///     dxfWriteLine(*out, 5, 0, 0, 0, 10, 0, 0);
///     dxfCloseDrawing(std::move(out), path, &error);
#pragma once

#include "bldmodel/cadkit/drawing.h"
#include "bldmodel/cadkit/geometry.h"
#include "bldmodel/cadkit/groups.h"

#include <QString>

#include <memory>
#include <span>
#include <vector>

namespace cadkit {

/// One layer of the window: its name and its colour number as the toolkit holds it.
struct NetLayer {
    QString name;
    int color = 7;
};

/// The layers the window gives an export: the five of the program's own drawing (DXF background,
/// inscription texts, their frames, global flags, universal pipes), then the user's, in order.
std::vector<NetLayer> netExportLayers(std::span<const NetLayer> own);

/// Texts longer than this are cut; the export form leaves longer ones undefined.
inline constexpr qsizetype kMaxExportText = 147;

/// The open export: the drawing it is made from, its layer slots and the entities written so far.
struct DxfExport {
    Drawing drawing;
    /// The ENTITIES section as far as it is written; the sections before it are written at the close, when
    /// the header's extents are known.
    GroupWriter out{Encoding::Windows1252};
    /// What the entities cover, in drawing units.
    Box3 drawn;
    /// At most 256 layers, named by the index the window draws with.
    std::vector<QString> layer_slots;

    /// Enters the drawing's layer of that name into the slots: where one of the name already is,
    /// else at the end; "WQ_ALL" enters every layer. The slot, or -1 when the drawing has no such
    /// layer or the slots are full.
    int wq_view_add_layers(const QString& name);
};

/// Makes the drawing with the given layers and opens the ENTITIES section. A colour below 1 becomes 7.
/// Null when a layer has no name.
std::unique_ptr<DxfExport> dxfOpenDrawing(std::span<const NetLayer> layers);

// Entities on the layer of slot `layer`; false, writing nothing, for a slot that holds none.
bool dxfWriteLine(DxfExport& out, int layer, float x1, float y1, float z1, float x2, float y2, float z2);
bool dxfWritePoint(DxfExport& out, int layer, float x, float y, float z);
/// A text fitted between the two points. `unused` is a number the window passes along.
bool dxfWriteText(DxfExport& out, int layer, float x1, float y1, float z1, float x2, float y2, float z2, int unused,
                  float height, const QString& text);

/// Ends the file and writes it into `path`, beside and renamed: HEADER, TABLES and BLOCKS, then the
/// entities. The header's `$EXTMIN` and `$EXTMAX` enclose every entity written, so that a reader that
/// zooms to them on opening shows the whole drawing; with nothing written they keep the header's unset
/// box. False with `error` set when the file could not be written; the old file then stays.
bool dxfCloseDrawing(std::unique_ptr<DxfExport> out, const QString& path, QString* error = nullptr);

}  // namespace cadkit
