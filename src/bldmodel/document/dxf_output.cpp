#include "bldmodel/document/dxf_output.h"

#include "bldmodel/cadkit/net_export.h"

#include <stdexcept>

namespace bldmodel {

ZqDxfLayerContainer_t_::ZqDxfLayerContainer_t_() {
    // The program's own layers, as the drawing toolkit's export names and colours them.
    for (const cadkit::NetLayer& own : cadkit::netExportLayers({}))
        aLayers.push_back({own.name, own.color});
}

ZqDxfWriter_t_::ZqDxfWriter_t_(const ZqDxfLayerContainer_t_& layers) {
    std::vector<cadkit::NetLayer> table;
    for (std::int32_t i = 0; i < layers.getLayerCount(); ++i)
        table.push_back({layers.getLayer(i).sName, int(layers.getLayer(i).lColor)});
    pOut = cadkit::dxfOpenDrawing(table);
    if (!pOut)
        throw std::runtime_error("the drawing toolkit cannot make the drawing");
}

ZqDxfWriter_t_::~ZqDxfWriter_t_() = default;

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

void ZqDxfWriter_t_::save(const QString& path) {
    QString error;
    if (!cadkit::dxfCloseDrawing(std::move(pOut), path, &error))
        throw std::runtime_error(error.toStdString());
}

}  // namespace bldmodel
