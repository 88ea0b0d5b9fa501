/*
 * Writes the 2D picture of a net into a DXF drawing and passes view and window calls on to a
 * screen canvas when there is one. The writer opens its drawing with the layer table, takes
 * entities while the net draws, and is finished by `save`. The canvas keeps a current layer and
 * colour, which go with the points, lines and texts it sends to the writer. Coordinates arrive in
 * internal units and leave in metres with the sign of y turned. Points and lines that were already
 * written on the same layer are left out.
 */
#include "bldmodel/document/dxf_output.h"

#include "bldmodel/cadkit/net_export.h"
#include "bldmodel/document/document.h"
#include "bldmodel/net/element_base.h"
#include "bldmodel/snap/geometry.h"
#include "corelib/errors/exception.h"

#include <cmath>
#include <stdexcept>

namespace bldmodel {

ZqDxfLayerContainer_t_::ZqDxfLayerContainer_t_() {
    // The program's own layers, as the drawing toolkit's export names and colours them.
    for (const cadkit::NetLayer& own : cadkit::netExportLayers({}))
        aLayers.push_back({own.name, own.color});
}

ZqDxfWriter_t_::ZqDxfWriter_t_(const ZqDxfLayerContainer_t_& layers) {
    // The table is filled in index order, because the writing calls name a layer by its number
    // alone.
    std::vector<cadkit::NetLayer> table;
    for (std::int32_t i = 0; i < layers.getLayerCount(); ++i)
        table.push_back({layers.getLayer(i).sName, int(layers.getLayer(i).lColor)});
    pOut = cadkit::dxfOpenDrawing(table);
    if (!pOut)
        throw std::runtime_error("the drawing toolkit cannot make the drawing");
}

ZqDxfWriter_t_::~ZqDxfWriter_t_() = default;

// The unnamed parameter is the colour the canvas passes; it is not used here, so the entity is
// given a layer but no colour of its own. The same holds for lines and texts.
void ZqDxfWriter_t_::point(std::int32_t layer, std::int32_t, float x, float y) {
    cadkit::dxfWritePoint(*pOut, layer, x, y, 0);
}

void ZqDxfWriter_t_::line(std::int32_t layer, std::int32_t, float x1, float y1, float x2, float y2) {
    cadkit::dxfWriteLine(*pOut, layer, x1, y1, 0, x2, y2, 0);
}

void ZqDxfWriter_t_::text(std::int32_t layer, std::int32_t, float x1, float y1, float x2, float y2, float height,
                          const QString& text) {
    cadkit::dxfWriteText(*pOut, layer, x1, y1, 0, x2, y2, 0, 0, height, text);
}

// Hands the drawing over to the closing call, so this must be the last call on a writer: the other
// methods dereference `pOut`. A failure arrives as an exception with the toolkit's message.
void ZqDxfWriter_t_::save(const QString& path) {
    QString error;
    if (!cadkit::dxfCloseDrawing(std::move(pOut), path, &error))
        throw std::runtime_error(error.toStdString());
}

namespace {

/// The standard projection of a text's extent is scaled to the text height by these.
constexpr float textHeightShare = 0.6f;
constexpr float textBaseShare = 0.3f;

float metres(std::int32_t v) {
    return float(ZqVectorFrame_t_::calcInternalToMeter(v));
}

}  // namespace

DxfCanvas::DxfCanvas(Zq3dData_t_& data, ZqDxfWriter_t_& writer, const ZqDxfLayerContainer_t_& layers, Canvas* screen)
    : rData(data), rWriter(writer), rLayers(layers), pScreen(screen) {}

void DxfCanvas::setMode(std::int32_t mode) {
    if (pScreen)
        pScreen->setMode(mode);
}

void DxfCanvas::startDraw() {
    if (pScreen)
        pScreen->startDraw();
}

void DxfCanvas::growBondingBox(ZqWinData_t_& data) {
    if (pScreen)
        pScreen->growBondingBox(data);
}

// Does not touch `lLayer`; the layer for the file is chosen through `fileLayer`.
void DxfCanvas::layerWin(ZqWinData_t_& data, std::int32_t layer) {
    if (pScreen)
        pScreen->layerWin(data, layer);
}

void DxfCanvas::colorWin(ZqWinData_t_& data, std::int32_t color) {
    if (pScreen)
        pScreen->colorWin(data, color);
}

void DxfCanvas::colorElem(ZqElementsABC_t_& element, std::int32_t part) {
    color(element.getColor(rData, part));
}

// Keeps the mapped colour for the entities that follow; unlike `colorRGB`, it is not passed to the
// screen.
void DxfCanvas::color(std::int32_t color) {
    lColor = Zq3dData_t_::getWQcolor(color);
}

void DxfCanvas::colorRGB(std::int32_t rgb) {
    if (pScreen)
        pScreen->colorRGB(rgb);
}

void DxfCanvas::resetColorWin(ZqWinData_t_& data) {
    if (pScreen)
        pScreen->resetColorWin(data);
}

void DxfCanvas::resetColor() {
    color(2);
}

void DxfCanvas::thickWin(ZqWinData_t_& data, std::int32_t thick) {
    if (pScreen)
        pScreen->thickWin(data, thick);
}

void DxfCanvas::resetThickWin(ZqWinData_t_& data) {
    if (pScreen)
        pScreen->resetThickWin(data);
}

void DxfCanvas::styleWin(ZqWinData_t_& data, std::int32_t style) {
    if (pScreen)
        pScreen->styleWin(data, style);
}

void DxfCanvas::resetStyleWin(ZqWinData_t_& data) {
    if (pScreen)
        pScreen->resetStyleWin(data);
}

// The window plays no part: the position comes from the document's standard projection, whichever
// view is being drawn.
void DxfCanvas::pointWin(ZqWinData_t_&, const ZqVectorLong_t_& at, std::int32_t) {
    point(rData.projectionStandard(at));
}

// The key holds layer and position but not colour, so a repeat in another colour is dropped too,
// while the same point on another layer is written.
void DxfCanvas::point(const ZqPoint_t_& at) {
    if (!aWrittenPoints.insert({lLayer, at.x, at.y}).second)
        return;
    rWriter.point(lLayer, lColor, metres(at.x), -metres(at.y));
}

void DxfCanvas::lineWin(ZqWinData_t_&, const ZqVectorLong_t_& from, const ZqVectorLong_t_& to, std::int32_t) {
    line(rData.projectionStandard(from), rData.projectionStandard(to));
}

void DxfCanvas::line(const ZqPoint_t_& from, const ZqPoint_t_& to) {
    if (from == to)
        return;
    // The ends are ordered by x, then y, for the key only, so that a line and its reverse count as
    // one: (5, 0) to (0, 0) gives the same key as (0, 0) to (5, 0). The file keeps the direction
    // drawn first.
    const bool forward = from.x < to.x || (from.x == to.x && from.y < to.y);
    const ZqPoint_t_& a = forward ? from : to;
    const ZqPoint_t_& b = forward ? to : from;
    if (!aWrittenLines.insert({lLayer, a.x, a.y, b.x, b.y}).second)
        return;
    rWriter.line(lLayer, lColor, metres(from.x), -metres(from.y), metres(to.x), -metres(to.y));
}

// Needs at least two points and gives one segment fewer than points. It does not close the
// outline, and segments shared with earlier shapes are dropped by `line`.
void DxfCanvas::polyline(const ZqPoint_t_* points, std::int32_t lCount) {
    ZQ_CHECK(lCount > 1);
    for (std::int32_t i = 0; i + 1 < lCount; ++i)
        line(points[i], points[i + 1]);
}

// The measure comes from the screen; without one, `size` stays as the caller set it.
void DxfCanvas::textSize(const QString& text, ZqPoint_t_& size) {
    if (pScreen)
        pScreen->textSize(text, size);
}

void DxfCanvas::textVisible(bool visible) {
    if (pScreen)
        pScreen->textVisible(visible);
}

void DxfCanvas::text(const ZqPoint_t_& at, const QString& text) {
    ZqPoint_t_ s(0, 0);
    textSize(text, s);
    const float h = textHeightShare * float(s.y);
    // In double precision: the base line truncates to whole units, and a product rounded to single precision
    // lands a unit off.
    const std::int32_t y = std::int32_t(double(at.y + s.y) - double(textBaseShare) * double(h));
    const auto m = [](double v) { return float(v * ZqVectorFrame_t_::fInternalToMeter); };
    rWriter.text(lLayer, lColor, m(at.x), -m(y), m(double(at.x) + s.x), -m(y), m(std::trunc(h)), text);
}

void DxfCanvas::fixSizedText(const ZqPoint_t_& at, const QString& text) {
    if (pScreen)
        pScreen->fixSizedText(at, text);
}

void DxfCanvas::freePart(ZqElementsABC_t_& element, std::int32_t part) {
    if (pScreen)
        pScreen->freePart(element, part);
}

void DxfCanvas::cuboid(ZqElementsABC_t_& element, std::int32_t color, std::int32_t dx, std::int32_t dy, std::int32_t dz,
                       std::int32_t flag) {
    if (pScreen)
        pScreen->cuboid(element, color, dx, dy, dz, flag);
}

// Moves the screen's origin only; coordinates written to the file are not shifted.
void DxfCanvas::moveOrigin(const ZqPoint_t_& by) {
    if (pScreen)
        pScreen->moveOrigin(by);
}

void DxfCanvas::zoom(std::int32_t mode, const ZqRect_t_& to) {
    // The start and the end of the file are no zoom of the screen: passed on, they would zoom it to their empty
    // rectangle and draw the whole net again into the file, before any element has chosen its layer.
    if (mode == ZqMode_ZoomDxfStart || mode == ZqMode_ZoomDxfEnd)
        return;
    if (pScreen)
        pScreen->zoom(mode, to);
}

// Must be called before the entities it is meant for. As the layer is part of the keys, geometry
// already written on one layer can be written again on another.
void DxfCanvas::fileLayer(std::int32_t layer) {
    lLayer = layer;
    ZQ_CHECK(layer < rLayers.getLayerCount());
}

}  // namespace bldmodel
