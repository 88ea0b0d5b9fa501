#include "bldmodel/document/dxf_output.h"

#include "platform/core/encoding.h"
#include "platform/core/files.h"
#include "platform/core/locale.h"

namespace bldmodel {

ZqDxfLayerContainer_t_::ZqDxfLayerContainer_t_() {
    aLayers = {{"ZQ-DXF", 7}, {"ZQ-TEXT", 7}, {"ZQ-TEXT-FRAME", 7}, {"ZQ-TEXT-GLOBAL", 7}, {"ZQ-CONNECTOR", 7}};
}

ZqDxfWriter_t_::ZqDxfWriter_t_(const ZqDxfLayerContainer_t_& layers) : rLayers(layers) {
    group(0, "SECTION");
    group(2, "HEADER");
    group(9, "$ACADVER");
    group(1, "AC1009");
    group(0, "ENDSEC");
    group(0, "SECTION");
    group(2, "TABLES");
    group(0, "TABLE");
    group(2, "LAYER");
    group(70, QString::number(layers.getLayerCount()));
    for (std::int32_t i = 0; i < layers.getLayerCount(); ++i) {
        group(0, "LAYER");
        group(2, layers.getLayer(i).sName);
        group(70, "0");
        group(62, QString::number(layers.getLayer(i).lColor));
        group(6, "CONTINUOUS");
    }
    group(0, "ENDTAB");
    group(0, "ENDSEC");
    group(0, "SECTION");
    group(2, "ENTITIES");
}

void ZqDxfWriter_t_::group(int code, const QString& value) {
    aOut += QByteArray::number(code).rightJustified(3, ' ');
    aOut += "\r\n";
    aOut += core::toWindows1252(value);
    aOut += "\r\n";
}

void ZqDxfWriter_t_::group(int code, float value) {
    group(code, core::numberText(value, core::Notation::File));
}

void ZqDxfWriter_t_::entityStart(const char* kind, std::int32_t layer, std::int32_t color) {
    group(0, kind);
    group(8, layer >= 0 && layer < rLayers.getLayerCount() ? rLayers.getLayer(layer).sName : QString("0"));
    group(62, QString::number(color));
}

void ZqDxfWriter_t_::point(std::int32_t layer, std::int32_t color, float x, float y) {
    entityStart("POINT", layer, color);
    group(10, x);
    group(20, y);
    group(30, 0.0f);
}

void ZqDxfWriter_t_::line(std::int32_t layer, std::int32_t color, float x1, float y1, float x2, float y2) {
    entityStart("LINE", layer, color);
    group(10, x1);
    group(20, y1);
    group(30, 0.0f);
    group(11, x2);
    group(21, y2);
    group(31, 0.0f);
}

void ZqDxfWriter_t_::text(std::int32_t layer, std::int32_t color, float x1, float y1, float x2, float y2, float height,
                          const QString& text) {
    entityStart("TEXT", layer, color);
    group(10, x1);
    group(20, y1);
    group(30, 0.0f);
    group(40, height);
    group(1, text);
    group(72, "5");
    group(11, x2);
    group(21, y2);
    group(31, 0.0f);
}

void ZqDxfWriter_t_::save(const QString& path) {
    QByteArray out = aOut;
    out += "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    core::writeFile(path, out);
}

}  // namespace bldmodel
