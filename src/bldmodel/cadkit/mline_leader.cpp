#include "bldmodel/cadkit/mline_leader.h"

#include "bldmodel/cadkit/kinds.h"
#include "bldmodel/cadkit/members.h"

#include <array>

namespace cadkit {
namespace {

constexpr Member<Mline> kMlineMembers[] = {
    CADKIT_POINT(Mline, 10, start_point), real(40, &Mline::scale),           integer(70, &Mline::justification),
    integer(71, &Mline::flags),           integer(72, &Mline::vertex_count), integer(73, &Mline::element_count),
    handle(340, &Mline::style_handle),
};

/// The codes whose k-th occurrence belongs to the k-th vertex, with the coordinate each sets.
struct VertexCode {
    int code;
    Vec3 MlineVertex::*point;
    double Vec3::*axis;
};
constexpr VertexCode kVertexCodes[] = {
    {11, &MlineVertex::point, &Vec3::x},     {21, &MlineVertex::point, &Vec3::y},
    {31, &MlineVertex::point, &Vec3::z},     {12, &MlineVertex::direction, &Vec3::x},
    {22, &MlineVertex::direction, &Vec3::y}, {32, &MlineVertex::direction, &Vec3::z},
    {13, &MlineVertex::miter, &Vec3::x},     {23, &MlineVertex::miter, &Vec3::y},
    {33, &MlineVertex::miter, &Vec3::z},
};

/// The k-th vertex (1-based) of the line, or a new one at the end when there are fewer.
MlineVertex& vertexAt(Mline& mline, std::size_t k) {
    if (k > mline.vertices.size())
        return mline.vertices.emplace_back();
    return mline.vertices[k - 1];
}

bool readMline(GroupReader& in, Entity& entity) {
    entity.type = EntityType::Mline;
    Mline mline;
    std::array<std::size_t, std::size(kVertexCodes)> seen{};
    const auto current = [&]() -> MlineVertex& { return vertexAt(mline, std::max<std::size_t>(seen[0], 1)); };
    const auto currentElement = [&]() -> MlineElement& {
        MlineVertex& v = current();
        if (v.elements.empty())
            v.elements.emplace_back();
        return v.elements.back();
    };
    const bool complete = readGroups(in, entity, [&](const GroupReader& g) {
        const int code = g.code();
        if (code == 2) {
            if (!g.value().empty())
                mline.style_name = g.text();
            return true;
        }
        for (std::size_t i = 0; i < std::size(kVertexCodes); ++i)
            if (kVertexCodes[i].code == code) {
                MlineVertex& v = vertexAt(mline, ++seen[i]);
                (v.*kVertexCodes[i].point).*kVertexCodes[i].axis = g.real().value_or(0);
                return true;
            }
        // Each element of the style repeats its parameters at every vertex: a count (74) opens the
        // element, its values (41) follow, then the fill count (75) and values (42). They belong to
        // the vertex whose point came last, so that a style of several elements keeps its vertices.
        switch (code) {
        case 74: current().elements.emplace_back(); return true;
        case 75: currentElement().fill_params.clear(); return true;
        case 41: currentElement().params.push_back(g.real().value_or(0)); return true;
        case 42: currentElement().fill_params.push_back(g.real().value_or(0)); return true;
        default: break;
        }
        return readMember<Mline>(kMlineMembers, mline, g);
    });
    if (!complete)
        return false;
    entity.data = std::move(mline);
    return true;
}

void point(GroupWriter& out, int code, const Vec3& p) {
    out.real(code, p.x);
    out.real(code + 10, p.y);
    out.real(code + 20, p.z);
}

void writeMline(GroupWriter& out, const Entity& entity) {
    const Mline* m = entity.as<Mline>();
    if (!m || entity.type != EntityType::Mline)
        return;
    out.entityStart("MLINE");
    writeCommonGroups(out, entity);
    if (m->style_name.isEmpty())
        out.text(2, std::string_view(" "));
    else
        out.text(2, m->style_name);
    out.handle(340, m->style_handle);
    out.real(40, m->scale);
    out.integer(70, m->justification, 3);
    out.integer(71, m->flags, 3);
    out.integer(72, static_cast<long long>(m->vertices.size()), 3);
    out.integer(73, m->element_count, 3);
    point(out, 10, m->start_point);
    for (const MlineVertex& v : m->vertices) {
        point(out, 11, v.point);
        point(out, 12, v.direction);
        point(out, 13, v.miter);
        for (const MlineElement& element : v.elements) {
            out.integer(74, static_cast<long long>(element.params.size()), 6);
            for (const double p : element.params)
                out.real(41, p);
            out.integer(75, static_cast<long long>(element.fill_params.size()), 6);
            for (const double p : element.fill_params)
                out.real(42, p);
        }
    }
}

constexpr Member<Leader> kLeaderMembers[] = {
    integer(71, &Leader::arrowhead),
    integer(72, &Leader::path_type),
    integer(73, &Leader::creation_flag),
    integer(74, &Leader::hookline_direction),
    integer(75, &Leader::hookline),
    integer(76, &Leader::vertex_count),
    integer(40, &Leader::text_height),
    integer(41, &Leader::text_width),
    coord(211, &Leader::horiz_direction, &Vec3::x),
    coord(221, &Leader::horiz_direction, &Vec3::y),
    coord(231, &Leader::horiz_direction, &Vec3::z),
    coord(212, &Leader::last_vertex_offset, &Vec3::x),
    coord(222, &Leader::last_vertex_offset, &Vec3::y),
    coord(232, &Leader::last_vertex_offset, &Vec3::z),
    handle(340, &Leader::annotation_handle),
};

bool readLeader(GroupReader& in, Entity& entity) {
    entity.type = EntityType::Leader;
    Leader leader;
    std::array<std::vector<double>, 3> coords;
    const bool complete = readGroups(in, entity, [&](const GroupReader& g) {
        const int code = g.code();
        if (code == 77) {
            // The colour of a leader's line comes under its own code.
            if (const auto v = g.integer())
                entity.color.number = *v;
            return true;
        }
        if (code == 3) {
            if (!g.value().empty())
                leader.style_name = g.text();
            return true;
        }
        if (code == 10 || code == 20 || code == 30) {
            auto& list = coords[static_cast<std::size_t>(code / 10 - 1)];
            if (const auto v = g.real(); v && list.size() < kMaxLeaderVertices)
                list.push_back(*v);
            return true;
        }
        return readMember<Leader>(kLeaderMembers, leader, g);
    });
    if (!complete)
        return false;
    leader.vertex_count = static_cast<int>(coords[0].size());
    for (std::size_t i = 0; i < coords[0].size(); ++i)
        leader.vertices.push_back(
            {coords[0][i], i < coords[1].size() ? coords[1][i] : 0.0, i < coords[2].size() ? coords[2][i] : 0.0});
    entity.data = std::move(leader);
    return true;
}

void writeLeader(GroupWriter& out, const Entity& entity) {
    const Leader* l = entity.as<Leader>();
    if (!l || entity.type != EntityType::Leader)
        return;
    out.entityStart("LEADER");
    writeCommonGroups(out, entity);
    if (l->style_name.isEmpty())
        out.text(3, std::string_view(" "));
    else
        out.text(3, l->style_name);
    out.integer(71, l->arrowhead, 3);
    out.integer(72, l->path_type, 3);
    out.integer(73, l->creation_flag, 3);
    out.integer(74, l->hookline_direction, 3);
    out.integer(75, l->hookline, 3);
    out.real(40, l->text_height);
    out.real(41, l->text_width);
    out.integer(76, static_cast<long long>(l->vertices.size()), 3);
    for (const Vec3& v : l->vertices)
        point(out, 10, v);
    out.handle(340, l->annotation_handle);
    point(out, 211, l->horiz_direction);
    point(out, 212, l->last_vertex_offset);
}

void growMline(const Entity& entity, Box3& box) {
    if (const Mline* m = entity.as<Mline>())
        for (const MlineVertex& v : m->vertices)
            box.grow(v.point);
}

void growLeader(const Entity& entity, Box3& box) {
    if (const Leader* l = entity.as<Leader>())
        for (const Vec3& v : l->vertices)
            box.grow(v);
}

const KindRegistration mlineKind{{.name = "MLINE",
                                  .type = EntityType::Mline,
                                  .read = readMline,
                                  .write = writeMline,
                                  .grow = growMline,
                                  .marker = "AcDbMline"}};
const KindRegistration leaderKind{{.name = "LEADER",
                                   .type = EntityType::Leader,
                                   .read = readLeader,
                                   .write = writeLeader,
                                   .grow = growLeader,
                                   .marker = "AcDbLeader"}};

}  // namespace
}  // namespace cadkit
