#include "bldmodel/cadkit/net_export.h"

#include "bldmodel/cadkit/drawing_writer.h"
#include "bldmodel/cadkit/kinds.h"

#include <cmath>

namespace cadkit {
namespace {

constexpr std::size_t kLayerSlots = 256;
/// Point marker style and size of the export: a small cross in a circle.
constexpr int kPointMode = 96;
constexpr float kPointSize = 0.001f;
/// Text fitted between its two points.
constexpr int kFitAlignment = 5;
/// The display colour of the DXF background layer.
constexpr int kBackgroundColor = 9007;

/// The entity the export writes: no handle, by layer, on the slot's layer.
Entity exportEntity(const DxfExport& out, int layer, EntityType type) {
    Entity entity;
    entity.type = type;
    entity.handle = 0;
    entity.layer_name = out.layer_slots[static_cast<std::size_t>(layer)];
    entity.linetype_name = QStringLiteral("BYLAYER");
    entity.color.number = kByLayer;
    entity.extrusion = {0, 0, 1};
    entity.linetype_scale = 1.0;
    return entity;
}

bool validSlot(const DxfExport& out, int layer) {
    return layer >= 0 && static_cast<std::size_t>(layer) < out.layer_slots.size();
}

/// Cut to the export's length, never inside a character.
QString cutText(const QString& text) {
    if (text.size() <= kMaxExportText)
        return text;
    qsizetype n = kMaxExportText;
    if (text.at(n - 1).isHighSurrogate())
        --n;
    return text.left(n);
}

/// A fitted text stands on its base line from `from` to `to` and rises by `height` to the left of it; on
/// a base line of no length it rises along y.
void growByText(Box3& box, const Vec3& from, const Vec3& to, double height) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double length = std::hypot(dx, dy);
    const Vec3 up = length > 0 ? Vec3{-dy / length * height, dx / length * height, 0} : Vec3{0, height, 0};
    for (const Vec3& p : {from, to}) {
        box.grow(p);
        box.grow({p.x + up.x, p.y + up.y, p.z});
    }
}

}  // namespace

std::vector<NetLayer> netExportLayers(std::span<const NetLayer> own) {
    std::vector<NetLayer> layers{{QStringLiteral("ZQ-DXF"), kBackgroundColor},
                                 {QStringLiteral("ZQ-TEXT"), 7},
                                 {QStringLiteral("ZQ-TEXT-FRAME"), 7},
                                 {QStringLiteral("ZQ-TEXT-GLOBAL"), 7},
                                 {QStringLiteral("ZQ-CONNECTOR"), 7}};
    layers.insert(layers.end(), own.begin(), own.end());
    return layers;
}

int DxfExport::wq_view_add_layers(const QString& name) {
    if (name == QLatin1String("WQ_ALL")) {
        int last = -1;
        for (const Layer& layer : drawing.layers)
            last = wq_view_add_layers(layer.name);
        return last;
    }
    if (!drawing.layers.contains(name))
        return -1;
    for (std::size_t i = 0; i < layer_slots.size(); ++i)
        if (sameName(layer_slots[i], name))
            return static_cast<int>(i);
    if (layer_slots.size() >= kLayerSlots)
        return -1;
    layer_slots.push_back(name);
    return static_cast<int>(layer_slots.size() - 1);
}

std::unique_ptr<DxfExport> dxfOpenDrawing(std::span<const NetLayer> layers) {
    auto out = std::make_unique<DxfExport>();
    Drawing& drawing = out->drawing;
    drawing.header.handling = 0;
    for (const NetLayer& l : layers) {
        Layer layer;
        layer.name = l.name;
        layer.flags = 0;
        layer.color.number = l.color < 1 ? 7 : l.color;
        // A name the drawing holds already keeps its first record and slot.
        if (!drawing.layers.contains(l.name) && !drawing.addLayer(layer))
            return nullptr;
        out->wq_view_add_layers(l.name);
    }
    drawing.header.pdmode = kPointMode;
    drawing.header.pdsize = static_cast<double>(kPointSize);
    // A Release 12 file, like the whole drawing: no subclass markers.
    out->out.setSubclassMarkers(false);
    out->out.text(0, std::string_view("SECTION"));
    out->out.text(2, std::string_view("ENTITIES"));
    return out;
}

bool dxfWriteLine(DxfExport& out, int layer, float x1, float y1, float z1, float x2, float y2, float z2) {
    if (!validSlot(out, layer))
        return false;
    Entity entity = exportEntity(out, layer, EntityType::Line);
    entity.data = Line{{x1, y1, z1}, {x2, y2, z2}};
    writeEntity(out.out, entity);
    out.drawn.grow({x1, y1, z1});
    out.drawn.grow({x2, y2, z2});
    return true;
}

bool dxfWritePoint(DxfExport& out, int layer, float x, float y, float z) {
    if (!validSlot(out, layer))
        return false;
    Entity entity = exportEntity(out, layer, EntityType::Point);
    entity.data = PointEnt{{x, y, z}, 0, 0};
    writeEntity(out.out, entity);
    out.drawn.grow({x, y, z});
    return true;
}

bool dxfWriteText(DxfExport& out, int layer, float x1, float y1, float z1, float x2, float y2, float z2, int unused,
                  float height, const QString& text) {
    Q_UNUSED(unused);
    if (!validSlot(out, layer))
        return false;
    Entity entity = exportEntity(out, layer, EntityType::Text);
    Text record;
    record.insertion_point = {x1, y1, z1};
    record.alignment_point = {x2, y2, z2};
    record.height = height;
    record.text = cutText(text);
    record.horizontal_alignment = kFitAlignment;
    record.vertical_alignment = 0;
    entity.data = std::move(record);
    writeEntity(out.out, entity);
    growByText(out.drawn, {x1, y1, z1}, {x2, y2, z2}, height);
    return true;
}

bool dxfCloseDrawing(std::unique_ptr<DxfExport> out, const QString& path, QString* error) {
    if (!out) {
        if (error)
            *error = QStringLiteral("Keine DXF-Ausgabe geöffnet.");
        return false;
    }
    out->out.text(0, std::string_view("ENDSEC"));
    out->out.text(0, std::string_view("EOF"));
    Drawing& drawing = out->drawing;
    if (!out->drawn.empty()) {
        drawing.header.extmin = out->drawn.min;
        drawing.header.extmax = out->drawn.max;
    }
    GroupWriter file{Encoding::Windows1252};
    file.setSubclassMarkers(false);
    writeHeaderSection(file, drawing);
    writeTablesSection(file, drawing);
    writeBlocksSection(file, drawing);
    file.append(out->out);
    return saveGroups(file, path, error);
}

}  // namespace cadkit
