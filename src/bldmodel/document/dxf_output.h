/// The DXF export of a window: the layer table and a writer of ASCII DXF entities. Coordinates are
/// metres; the file is written beside its place and renamed when complete.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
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

}  // namespace bldmodel
