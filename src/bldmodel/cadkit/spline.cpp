/*
 * Reads SPLINE entities from DXF groups, writes them back and adds them to a bounding box.
 * readSpline gathers the repeated groups into the lists of a Spline, leaves the single ones to
 * kSplineMembers, and moves the result into the entity only when the groups were read completely.
 * writeSpline and growSpline fetch it again through Entity::as. The three functions are local to
 * this unit and are reached through the registration in splineKind.
 */
#include "bldmodel/cadkit/spline.h"

#include "bldmodel/cadkit/kinds.h"
#include "bldmodel/cadkit/members.h"

#include <array>

namespace cadkit {
namespace {

// Holds the groups that occur once. A repeated group would overwrite its field here, so 10, 11, 40
// and 41 are collected in readSpline instead.
constexpr Member<Spline> kSplineMembers[] = {
    integer(70, &Spline::flags),           integer(71, &Spline::degree),     integer(72, &Spline::knot_count),
    integer(73, &Spline::control_count),   integer(74, &Spline::fit_count),  real(42, &Spline::knot_tolerance),
    real(43, &Spline::control_tolerance),  real(44, &Spline::fit_tolerance), CADKIT_POINT(Spline, 12, start_tangent),
    CADKIT_POINT(Spline, 13, end_tangent),
};

bool readSpline(GroupReader& in, Entity& entity) {
    entity.type = EntityType::Spline;
    Spline spline;
    // Each coordinate code counts on its own, so that all x values first, then all y values, build
    // the same points as interleaved triples.
    std::array<std::size_t, 6> seen{};
    const bool complete = readGroups(in, entity, [&](const GroupReader& g) {
        const int code = g.code();
        const bool control = code == 10 || code == 20 || code == 30;
        const bool fit = code == 11 || code == 21 || code == 31;
        if (control || fit) {
            // The tens digit picks the axis: code 21 gives 21 / 10 - 1 = 1, which is y, and as a
            // fit point it uses counter 1 * 2 + 1 = 3.
            const int axis = code / 10 - 1;
            std::size_t& k = seen[static_cast<std::size_t>(axis * 2 + (fit ? 1 : 0))];
            auto& points = fit ? spline.fit_points : spline.control_points;
            // The axis that arrives first makes the point and the others fill it in. With codes
            // 10, 10, 20, 20 the second 20 finds its counter at 1 and sets y of points[1].
            if (k == points.size())
                points.emplace_back();
            if (k < points.size()) {
                // An unreadable number is stored as 0 and still counted, otherwise the later
                // values of this axis would slip to the wrong points.
                const double v = g.real().value_or(0);
                Vec3& p = points[k];
                (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v;
            }
            ++k;
            return true;
        }
        if (code == 40) {
            spline.knots.push_back(g.real().value_or(0));
            return true;
        }
        if (code == 41) {
            spline.weights.push_back(g.real().value_or(0));
            return true;
        }
        return readMember<Spline>(kSplineMembers, spline, g);
    });
    // By now entity.type is set, but entity.data has not been touched.
    if (!complete)
        return false;
    entity.data = std::move(spline);
    return true;
}

void writeSpline(GroupWriter& out, const Entity& entity) {
    const Spline* s = entity.as<Spline>();
    if (!s || entity.type != EntityType::Spline)
        return;
    out.entityStart("SPLINE");
    writeCommonGroups(out, entity);
    out.integer(70, s->flags, 3);
    out.integer(71, s->degree, 3);
    out.integer(72, static_cast<long long>(s->knots.size()), 3);
    out.integer(73, static_cast<long long>(s->control_points.size()), 3);
    out.integer(74, static_cast<long long>(s->fit_points.size()), 3);
    out.real(42, s->knot_tolerance, 7);
    out.real(43, s->control_tolerance, 7);
    out.real(44, s->fit_tolerance, 7);
    const auto point = [&](int code, const Vec3& p, int decimals) {
        out.real(code, p.x, decimals);
        out.real(code + 10, p.y, decimals);
        out.real(code + 20, p.z, decimals);
    };
    point(12, s->start_tangent, 6);
    point(13, s->end_tangent, 6);
    for (const double k : s->knots)
        out.real(40, k);
    for (const Vec3& p : s->control_points)
        point(10, p, 15);
    for (const double w : s->weights)
        out.real(41, w);
    for (const Vec3& p : s->fit_points)
        point(11, p, 15);
}

void growSpline(const Entity& entity, Box3& box) {
    const Spline* s = entity.as<Spline>();
    if (!s || s->fit_count < 1)
        return;
    // fit_count comes from the file and may not match the list: with 5 announced and 3 read, 3 is
    // the limit. Control points are not consulted, so a spline without fit points adds nothing to
    // the box.
    const std::size_t n = std::min(static_cast<std::size_t>(s->fit_count), s->fit_points.size());
    for (std::size_t i = 0; i < n; ++i)
        box.grow(s->fit_points[i]);
}

const KindRegistration splineKind{{.name = "SPLINE",
                                   .type = EntityType::Spline,
                                   .read = readSpline,
                                   .write = writeSpline,
                                   .grow = growSpline,
                                   .marker = "AcDbSpline"}};

}  // namespace
}  // namespace cadkit
