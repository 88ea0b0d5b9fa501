/// The DXF export of a window: the layer table, a writer of ASCII DXF entities and the canvas that the
/// document draws into while it exports. Coordinates are metres; the file is written beside its place and
/// renamed when complete.
#pragma once

#include "bldmodel/records/canvas.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace cadkit {
struct DxfExport;
}

namespace bldmodel {

class ZqDxfLayerContainer_t_ {
public:
    /// The model's own layers come first.
    enum ZqVirtualLayers_t_ : std::int32_t {
        ZqVirtualLayer_Dxf = 0,
        ZqVirtualLayer_Text = 1,
        ZqVirtualLayer_TextFrame = 2,
        ZqVirtualLayer_Global = 3,
        ZqVirtualLayer_Connector = 4,
        ZqVirtualLayers_LAST = 5,
    };
    struct Layer {
        QString sName;
        std::int32_t lColor;  ///< toolkit colour number
    };

    ZqDxfLayerContainer_t_();
    void add(const QString& name, std::int32_t color) { aLayers.push_back({name, color}); }
    std::int32_t getLayerCount() const { return std::int32_t(aLayers.size()); }
    const Layer& getLayer(std::int32_t n) const { return aLayers[std::size_t(n)]; }

private:
    std::vector<Layer> aLayers;
};

/// Writes the entities through the drawing toolkit's export: one layer record per entry of the layer table,
/// colours and line types by layer. The colour arguments are the window's and do not reach the file.
class ZqDxfWriter_t_ {
public:
    /// Throws when the toolkit cannot make the drawing (a layer without a name).
    explicit ZqDxfWriter_t_(const ZqDxfLayerContainer_t_& layers);
    ~ZqDxfWriter_t_();
    ZqDxfWriter_t_(const ZqDxfWriter_t_&) = delete;
    ZqDxfWriter_t_& operator=(const ZqDxfWriter_t_&) = delete;

    void point(std::int32_t layer, std::int32_t color, float x, float y);
    void line(std::int32_t layer, std::int32_t color, float x1, float y1, float x2, float y2);
    void text(std::int32_t layer, std::int32_t color, float x1, float y1, float x2, float y2, float height,
              const QString& text);
    /// Ends the drawing and writes it beside the file, then renames it; throws when that fails.
    void save(const QString& path);

private:
    std::unique_ptr<cadkit::DxfExport> pOut;
};

class Zq3dData_t_;

/// The surface of a DXF export. Points, lines and texts go into the writer, in the document's standard
/// projection turned to metres with y upwards, on the layer chosen last and in the colour chosen last (as
/// colour number of the drawing toolkit). Thickness and line type do not reach the file. The projection lays
/// what stands one above the other onto one place (a radiator's two valves, the legs of a riser seen from
/// above): a line or point already written on its layer is not written again, and a line that the projection
/// shrinks to a point is left out, since the file's entities are all of one colour by layer. What concerns only
/// the screen (drawing mode, text extent, boxes, window data, RGB colours, fixed-size texts, zoom) goes on to
/// the screen canvas when there is one, so that the window stays as it was.
class DxfCanvas : public Canvas {
public:
    /// `screen` may be null.
    DxfCanvas(Zq3dData_t_& data, ZqDxfWriter_t_& writer, const ZqDxfLayerContainer_t_& layers, Canvas* screen);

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
    void thickElem(ZqElementsABC_t_&, std::int32_t) override {}
    void thick(std::int32_t) override {}
    void resetThickWin(ZqWinData_t_& data) override;
    void resetThick() override {}
    void styleWin(ZqWinData_t_& data, std::int32_t style) override;
    void styleElem(ZqElementsABC_t_&, std::int32_t) override {}
    void style(std::int32_t) override {}
    void resetStyleWin(ZqWinData_t_& data) override;
    void resetStyle() override {}
    void pointWin(ZqWinData_t_& data, const ZqVectorLong_t_& at, std::int32_t flag) override;
    void point(const ZqPoint_t_& at) override;
    void lineWin(ZqWinData_t_& data, const ZqVectorLong_t_& from, const ZqVectorLong_t_& to,
                 std::int32_t flag) override;
    void line(const ZqPoint_t_& from, const ZqPoint_t_& to) override;
    /// Needs two points at least.
    void polyline(const ZqPoint_t_* points, std::int32_t count) override;
    void textSize(const QString& text, ZqPoint_t_& size) override;
    void textVisible(bool visible) override;
    /// The text lies on its base line, its height a share of its extent on the screen.
    void text(const ZqPoint_t_& at, const QString& text) override;
    void fixSizedText(const ZqPoint_t_& at, const QString& text) override;
    void freePart(ZqElementsABC_t_& element, std::int32_t part) override;
    void cuboid(ZqElementsABC_t_& element, std::int32_t color, std::int32_t dx, std::int32_t dy, std::int32_t dz,
                std::int32_t flag) override;
    void moveOrigin(const ZqPoint_t_& by) override;
    void zoom(std::int32_t mode, const ZqRect_t_& to) override;
    /// Must be within the layer table.
    void fileLayer(std::int32_t layer) override;
    bool writesFile() const override { return true; }

private:
    Zq3dData_t_& rData;
    ZqDxfWriter_t_& rWriter;
    const ZqDxfLayerContainer_t_& rLayers;
    Canvas* pScreen;
    std::int32_t lLayer = 0;
    std::int32_t lColor = 0;
    /// Of each line written, its layer and its ends in the order they sort in, in the standard projection.
    std::set<std::array<std::int32_t, 5>> aWrittenLines;
    /// Of each point written, its layer and its place.
    std::set<std::array<std::int32_t, 3>> aWrittenPoints;
};

}  // namespace bldmodel
