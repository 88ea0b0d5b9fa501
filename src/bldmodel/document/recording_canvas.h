/// A canvas that does for window data what a view does: it projects every primitive drawn in model
/// coordinates, records it into the element's command list and keeps the element's boxes. Screen calls
/// go on to another canvas when one is given, so that a real or a test surface sees the picture.
#pragma once

#include "bldmodel/records/canvas.h"
#include "bldmodel/records/win_data.h"

namespace bldmodel {

class Zq3dData_t_;

class RecordingCanvas : public Canvas {
public:
    /// `screen` may be null.
    RecordingCanvas(Zq3dData_t_& data, Canvas* screen = nullptr) : rData(data), pScreen(screen) {}

    void setScreen(Canvas* screen) { pScreen = screen; }

    void setMode(std::int32_t mode) override;
    void startDraw() override;
    void growBondingBox(ZqWinData_t_& data) override;
    void layerWin(ZqWinData_t_& data, std::int32_t layer) override;
    void colorWin(ZqWinData_t_& data, std::int32_t color) override;
    void colorElem(ZqElementsABC_t_& element, std::int32_t part) override;
    void color(std::int32_t color) override;
    void colorRGB(std::int32_t rgb) override;
    void resetColorWin(ZqWinData_t_& data) override;
    void resetColor() override;
    void thickWin(ZqWinData_t_& data, std::int32_t thick) override;
    void thickElem(ZqElementsABC_t_& element, std::int32_t part) override;
    void thick(std::int32_t thick) override;
    void resetThickWin(ZqWinData_t_& data) override;
    void resetThick() override;
    void styleWin(ZqWinData_t_& data, std::int32_t style) override;
    void styleElem(ZqElementsABC_t_& element, std::int32_t part) override;
    void style(std::int32_t style) override;
    void dash(std::span<const float> lengths, float scale, float offset) override;
    void resetStyleWin(ZqWinData_t_& data) override;
    void resetStyle() override;
    void pointWin(ZqWinData_t_& data, const ZqVectorLong_t_& at, std::int32_t flag) override;
    void point(const ZqPoint_t_& at) override;
    void lineWin(ZqWinData_t_& data, const ZqVectorLong_t_& from, const ZqVectorLong_t_& to,
                 std::int32_t flag) override;
    void line(const ZqPoint_t_& from, const ZqPoint_t_& to) override;
    void polyline(const ZqPoint_t_* points, std::int32_t count) override;
    void textSize(const QString& text, ZqPoint_t_& size) override;
    void textVisible(bool visible) override;
    void text(const ZqPoint_t_& at, const QString& text) override;
    void fixSizedText(const ZqPoint_t_& at, const QString& text) override;
    void freePart(ZqElementsABC_t_& element, std::int32_t part) override;
    void cuboid(ZqElementsABC_t_& element, std::int32_t color, std::int32_t dx, std::int32_t dy, std::int32_t dz,
                std::int32_t flag) override;
    void moveOrigin(const ZqPoint_t_& by) override;
    void zoom(std::int32_t mode, const ZqRect_t_& to) override;
    /// What the screen shows, when there is one.
    ZqRect_t_ visibleArea() const override { return pScreen ? pScreen->visibleArea() : ZqRect_t_(); }

    /// Text extent when no screen measures it: 8 × 14 view units per character, scaled to the model.
    static constexpr std::int32_t charWidth = 8;
    static constexpr std::int32_t charHeight = 14;

private:
    void record(ZqWinData_t_& data, ZqDrawCommandContainer_t_::Kind kind, std::int32_t part, std::int32_t value,
                ZqPoint_t_ a = {}, ZqPoint_t_ b = {});

    Zq3dData_t_& rData;
    Canvas* pScreen;
    std::int32_t lPart = -1;
};

}  // namespace bldmodel
