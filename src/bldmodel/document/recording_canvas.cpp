/*
 * Splits drawing calls into two paths. Calls that take window data become commands in that
 * element's list, and points and lines are first projected from model coordinates and also widen
 * its box. Calls without window data keep nothing here: they go straight to the screen canvas and
 * do nothing when there is none. The screen pointer may be null, so each forward tests it first.
 * Text measuring alone has a fallback of its own, because callers need a size even without a
 * screen.
 */
#include "bldmodel/document/recording_canvas.h"

#include "bldmodel/document/document.h"
#include "bldmodel/net/element_base.h"
#include "bldmodel/records/win_data.h"

namespace bldmodel {

using Kind = ZqDrawCommandContainer_t_::Kind;

void RecordingCanvas::record(ZqWinData_t_& data, Kind kind, std::int32_t part, std::int32_t value, ZqPoint_t_ a,
                             ZqPoint_t_ b) {
    data.aCommands.add({kind, part, value, a, b});
    // State commands such as colour or thickness carry only default points, which are no places in
    // the drawing and must not stretch the box.
    if (kind == Kind::Point || kind == Kind::Line) {
        data.aBox.add(a);
        data.aBox.add(kind == Kind::Line ? b : a);
    }
}

void RecordingCanvas::setMode(std::int32_t mode) {
    if (pScreen)
        pScreen->setMode(mode);
}

void RecordingCanvas::startDraw() {
    if (pScreen)
        pScreen->startDraw();
}

// Starts from aBox on each call, so repeated calls do not add up the margin. A box that is not
// justified is copied unchanged. The screen comes last and finds aGrownBox already set.
void RecordingCanvas::growBondingBox(ZqWinData_t_& data) {
    data.aGrownBox = data.aBox;
    if (data.aGrownBox.isJustified()) {
        // Room for the thickness of lines and points.
        const std::int32_t grow = rData.getCatchLong();
        // With a catch of 3, a box from (10, 20) to (50, 40) grows to (7, 17) to (53, 43).
        data.aGrownBox = ZqRect_t_(data.aBox.x1 - grow, data.aBox.y1 - grow, data.aBox.x2 + grow, data.aBox.y2 + grow);
    }
    if (pScreen)
        pScreen->growBondingBox(data);
}

void RecordingCanvas::layerWin(ZqWinData_t_& data, std::int32_t layer) {
    record(data, Kind::Layer, lPart, layer);
}

void RecordingCanvas::colorWin(ZqWinData_t_& data, std::int32_t color) {
    record(data, Kind::Color, lPart, color);
}

// Looks up the element's colour for the part and sets it on the screen only; nothing enters the
// command list, unlike colorWin.
void RecordingCanvas::colorElem(ZqElementsABC_t_& element, std::int32_t part) {
    color(element.getColor(rData, part));
}

void RecordingCanvas::color(std::int32_t color) {
    if (pScreen)
        pScreen->color(color);
}

void RecordingCanvas::colorRGB(std::int32_t rgb) {
    if (pScreen)
        pScreen->colorRGB(rgb);
}

void RecordingCanvas::resetColorWin(ZqWinData_t_& data) {
    record(data, Kind::ResetColor, lPart, 0);
}

void RecordingCanvas::resetColor() {
    if (pScreen)
        pScreen->resetColor();
}

void RecordingCanvas::thickWin(ZqWinData_t_& data, std::int32_t thick) {
    record(data, Kind::Thick, lPart, thick);
}

void RecordingCanvas::thickElem(ZqElementsABC_t_& element, std::int32_t part) {
    thick(element.getThick(part));
}

void RecordingCanvas::thick(std::int32_t thick) {
    if (pScreen)
        pScreen->thick(thick);
}

void RecordingCanvas::resetThickWin(ZqWinData_t_& data) {
    record(data, Kind::ResetThick, lPart, 0);
}

void RecordingCanvas::resetThick() {
    if (pScreen)
        pScreen->resetThick();
}

void RecordingCanvas::styleWin(ZqWinData_t_& data, std::int32_t style) {
    record(data, Kind::Style, lPart, style);
}

void RecordingCanvas::styleElem(ZqElementsABC_t_& element, std::int32_t part) {
    style(element.getStyle(part));
}

void RecordingCanvas::style(std::int32_t style) {
    if (pScreen)
        pScreen->style(style);
}

void RecordingCanvas::dash(std::span<const float> lengths, float scale, float offset) {
    if (pScreen)
        pScreen->dash(lengths, scale, offset);
}

void RecordingCanvas::resetStyleWin(ZqWinData_t_& data) {
    record(data, Kind::ResetStyle, lPart, 0);
}

void RecordingCanvas::resetStyle() {
    if (pScreen)
        pScreen->resetStyle();
}

void RecordingCanvas::pointWin(ZqWinData_t_& data, const ZqVectorLong_t_& at, std::int32_t flag) {
    const ZqPoint_t_ p = rData.projectionStandard(at);
    // The caller's flag takes the command's part slot, where state commands put lPart.
    record(data, Kind::Point, flag, 0, p, p);
}

void RecordingCanvas::point(const ZqPoint_t_& at) {
    if (pScreen)
        pScreen->point(at);
}

void RecordingCanvas::lineWin(ZqWinData_t_& data, const ZqVectorLong_t_& from, const ZqVectorLong_t_& to,
                              std::int32_t flag) {
    record(data, Kind::Line, flag, 0, rData.projectionStandard(from), rData.projectionStandard(to));
}

void RecordingCanvas::line(const ZqPoint_t_& from, const ZqPoint_t_& to) {
    if (pScreen)
        pScreen->line(from, to);
}

void RecordingCanvas::polyline(const ZqPoint_t_* points, std::int32_t count) {
    if (pScreen)
        pScreen->polyline(points, count);
}

void RecordingCanvas::textSize(const QString& text, ZqPoint_t_& size) {
    if (pScreen) {
        pScreen->textSize(text, size);
        return;
    }
    // View units are divided by the zoom to get model units, so the zoom must not be zero. Adding
    // 0.5 before the cast rounds to the nearest unit: five characters at zoom 0.3 give 40 / 0.3 =
    // 133 wide and 14 / 0.3 = 47 high.
    const float z = rData.getZoom();
    size = {std::int32_t(float(charWidth * text.size()) / z + 0.5f), std::int32_t(float(charHeight) / z + 0.5f)};
}

void RecordingCanvas::textVisible(bool visible) {
    if (pScreen)
        pScreen->textVisible(visible);
}

void RecordingCanvas::text(const ZqPoint_t_& at, const QString& text) {
    if (pScreen)
        pScreen->text(at, text);
}

void RecordingCanvas::fixSizedText(const ZqPoint_t_& at, const QString& text) {
    if (pScreen)
        pScreen->fixSizedText(at, text);
}

void RecordingCanvas::freePart(ZqElementsABC_t_& element, std::int32_t part) {
    element.getFreeDrawPart(rData, part);
}

// Records the twelve edges of a box in the element's own coordinates, then lets the element handle
// its six faces. A negative colour records neither a colour nor a reset, so the colour in force
// stays.
void RecordingCanvas::cuboid(ZqElementsABC_t_& element, std::int32_t color, std::int32_t dx, std::int32_t dy,
                             std::int32_t dz, std::int32_t flag) {
    ZqWinData_t_& data = element.winData(rData);
    if (color >= 0)
        colorWin(data, color);
    // Corners 0 to 3 go round the base and 4 to 7 repeat them at dz, so corner k + 4 lies opposite
    // corner k.
    const ZqVectorLong_t_ c[8] = {{0, 0, 0},  {dx, 0, 0},  {dx, dy, 0},  {0, dy, 0},
                                  {0, 0, dz}, {dx, 0, dz}, {dx, dy, dz}, {0, dy, dz}};
    // Four base edges, four at dz, then four joining the two. With dx 2 and dz 4, edge {1, 5} runs
    // from (2, 0, 0) to (2, 0, 4).
    static constexpr int edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                         {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (const auto& e : edges) {
        ZqVectorLong_t_ a, b;
        element.getGlobalVec(a, c[e[0]]);
        element.getGlobalVec(b, c[e[1]]);
        lineWin(data, a, b, flag);
    }
    if (color >= 0)
        resetColorWin(data);
    // The edge colour is already reset here, so each face is handed the colour itself, negative
    // values included.
    for (std::int32_t face = 0; face < 6; ++face)
        element.getCuboidFace(rData, color, face, flag);
}

void RecordingCanvas::moveOrigin(const ZqPoint_t_& by) {
    if (pScreen)
        pScreen->moveOrigin(by);
}

void RecordingCanvas::zoom(std::int32_t mode, const ZqRect_t_& to) {
    if (pScreen)
        pScreen->zoom(mode, to);
}

}  // namespace bldmodel
