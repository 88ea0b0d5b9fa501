#include "bldmodel/cadkit/kinds.h"

#include <cmath>
#include <unordered_map>

namespace cadkit {
namespace {

struct Registry {
    std::unordered_map<std::string_view, KindInfo> byName;
    std::unordered_map<int, KindInfo> byType;
};

Registry& registry() {
    static Registry r;
    return r;
}

bool hasEntityLevelExtrusion(EntityType type) {
    return type != EntityType::Vertex && type != EntityType::Face3d && type != EntityType::Viewport &&
           type != EntityType::Ray && type != EntityType::Xline;
}

}  // namespace

KindRegistration::KindRegistration(const KindInfo& info) {
    auto& r = registry();
    if (!info.name.empty())
        r.byName.emplace(info.name, info);
    // A kind read under two names ("3DLINE" is read as a LINE) is written once.
    if (info.write || !r.byType.contains(static_cast<int>(info.type)))
        r.byType[static_cast<int>(info.type)] = info;
}

const KindInfo* kindByName(std::string_view name) {
    const auto& r = registry();
    const auto at = r.byName.find(name);
    return at == r.byName.end() ? nullptr : &at->second;
}

const KindInfo* kindByType(EntityType type) {
    const auto& r = registry();
    const auto at = r.byType.find(static_cast<int>(type));
    return at == r.byType.end() ? nullptr : &at->second;
}

int Entity::setColor(int number) {
    if (!isStorableColor(number))
        return number;
    const int previous = color.number;
    color.number = number;
    read_by_block = false;
    return previous;
}

bool readCommonGroup(Entity& entity, const GroupReader& in) {
    switch (in.code()) {
    case 5: entity.handle = in.handle(); return true;
    case 6: entity.linetype_name = in.name(); return true;
    case 8: entity.layer_name = in.name(); return true;
    case 38:
        if (const auto v = in.real())
            entity.elevation = *v;
        return true;
    case 39:
        if (const auto v = in.real())
            entity.thickness = *v;
        return true;
    case 48:
        // The scale is a real: 0.5 stays 0.5.
        if (const auto v = in.real())
            entity.linetype_scale = *v;
        return true;
    case 60:
        if (const auto v = in.integer())
            entity.invisible = *v;
        return true;
    case 62:
        if (const auto v = in.integer()) {
            entity.color.number = *v;
            entity.read_by_block = *v == kByBlock;
        }
        return true;
    case 67:
        if (const auto v = in.integer())
            entity.paper_space = *v;
        return true;
    case 100: return true;
    case 210:
        if (const auto v = in.real())
            entity.extrusion.x = *v;
        return true;
    case 220:
        if (const auto v = in.real())
            entity.extrusion.y = *v;
        return true;
    case 230:
        if (const auto v = in.real())
            entity.extrusion.z = *v;
        return true;
    default: return false;
    }
}

void writeCommonGroups(GroupWriter& out, const Entity& entity) {
    const KindInfo* kind = kindByType(entity.type);
    if (entity.handle != 0) {
        out.handle(5, entity.handle);
        out.text(100, std::string_view("AcDbEntity"));
    }
    out.text(8, entity.layer_name);
    out.text(6, entity.linetype_name);
    if (entity.elevation != 0)
        out.real(38, entity.elevation);
    if (entity.thickness != 0)
        out.real(39, entity.thickness);
    // Always written: 0 is white once read, and leaving it out would make the entity take its layer's. A 0 that the
    // file gave as "by block" goes back as it came.
    out.integer(62, entity.read_by_block && entity.color.number == kByBlock ? kByBlock : dxfColorNumber(entity.color),
                4);
    if (entity.invisible != 0)
        out.integer(60, entity.invisible, 4);
    if (std::fabs(entity.linetype_scale - 1) > 2e-7)
        out.real(48, entity.linetype_scale);
    if (entity.paper_space != 0)
        out.integer(67, entity.paper_space, 2);
    if (entity.handle != 0 && kind) {
        const std::string_view marker = kind->markerOf ? kind->markerOf(entity) : kind->marker;
        if (!marker.empty())
            out.text(100, marker);
    }
    const bool zero = std::fabs(entity.extrusion.x) <= kTolerance && std::fabs(entity.extrusion.y) <= kTolerance &&
                      std::fabs(entity.extrusion.z) <= kTolerance;
    if (!zero && hasEntityLevelExtrusion(entity.type) && (!kind || kind->writesExtrusion)) {
        out.real(210, entity.extrusion.x);
        out.real(220, entity.extrusion.y);
        out.real(230, entity.extrusion.z);
    }
}

void writeEntity(GroupWriter& out, const Entity& entity) {
    const KindInfo* kind = kindByType(entity.type);
    if (!kind || !kind->write)
        return;
    // The kinds that came after Release 12 have no form without subclass markers, and a file of that
    // release cannot hold them: readers of it take such an entity as empty or refuse the file. So
    // they are left out there and counted, to be said like the kinds a reading skips.
    if (!out.subclassMarkers() && !isRelease12Kind(entity.type)) {
        out.leaveOut(kind->name);
        return;
    }
    kind->write(out, entity);
}

void writeSequenceEnd(GroupWriter& out, const QString& ownerLayer) {
    out.text(0, std::string_view("SEQEND"));
    out.text(8, ownerLayer);
}

}  // namespace cadkit
