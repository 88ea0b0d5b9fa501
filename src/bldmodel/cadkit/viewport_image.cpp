#include "bldmodel/cadkit/viewport_image.h"

#include "bldmodel/cadkit/kinds.h"
#include "bldmodel/cadkit/members.h"
#include "bldmodel/cadkit/tables.h"

#include <array>

namespace cadkit {
namespace {

constexpr Member<Viewport> kViewportMembers[] = {
    CADKIT_POINT(Viewport, 10, center), real(40, &Viewport::width), real(41, &Viewport::height),
    integer(68, &Viewport::status),     integer(69, &Viewport::id),
};

/// The fields that the n-th real (1040) of the view data fills.
double* realSlot(Viewport& v, int n) {
    std::array<double*, 14> slots{&v.twist,          &v.view_height,   &v.view_center.x,  &v.view_center.y,
                                  &v.lens_length,    &v.front_clip,    &v.back_clip,      &v.snap_angle,
                                  &v.snap_base.x,    &v.snap_base.y,   &v.snap_spacing.x, &v.snap_spacing.y,
                                  &v.grid_spacing.x, &v.grid_spacing.y};
    return n >= 1 && n <= static_cast<int>(slots.size()) ? slots[static_cast<std::size_t>(n - 1)] : nullptr;
}

/// The fields that the n-th integer (1070) of the view data fills.
int* integerSlot(Viewport& v, int n) {
    std::array<int*, 10> slots{&v.xdata_version, &v.view_mode, &v.circle_zoom, &v.fast_zoom,    &v.ucs_icon,
                               &v.snap,          &v.grid,      &v.snap_style,  &v.snap_isopair, &v.hidden_in_plot};
    return n >= 1 && n <= static_cast<int>(slots.size()) ? slots[static_cast<std::size_t>(n - 1)] : nullptr;
}

/// Most characters kept of the application name and of the control string.
constexpr qsizetype kAppNameLength = 4;
constexpr qsizetype kControlLength = 5;

bool readViewport(GroupReader& in, Entity& entity) {
    entity.type = EntityType::Viewport;
    Viewport vp;
    std::array<int, 3> pointAxes{};
    int reals = 0;
    int integers = 0;
    const bool complete = readGroups(in, entity, [&](const GroupReader& g) {
        const int code = g.code();
        // A viewport keeps the linetype scale and visibility it was made with.
        if (code == 48 || code == 60)
            return true;
        switch (code) {
        // An empty value leaves the field as it was, as for every group of the view data.
        case 1001:
            if (!g.value().empty())
                vp.app_name = g.text().left(kAppNameLength);
            return true;
        case 1002:
            if (!g.value().empty())
                vp.control = g.text().left(kControlLength);
            return true;
        case 1003:
            if (!g.value().empty())
                vp.frozen_layers.append(g.text());
            return true;
        case 1010:
        case 1020:
        case 1030: {
            // The first point is the view target, the second the view direction.
            const auto axis = static_cast<std::size_t>(code / 10 - 101);
            const auto v = g.real();
            if (!v)
                return true;
            const int n = ++pointAxes[axis];
            Vec3* target = n == 1 ? &vp.view_target : n == 2 ? &vp.view_direction : nullptr;
            if (target)
                (axis == 0 ? target->x : axis == 1 ? target->y : target->z) = *v;
            return true;
        }
        case 1040:
            if (const auto v = g.real())
                if (double* slot = realSlot(vp, ++reals))
                    *slot = *v;
            return true;
        case 1070:
            if (const auto v = g.integer())
                if (int* slot = integerSlot(vp, ++integers))
                    *slot = *v;
            return true;
        default: return readMember<Viewport>(kViewportMembers, vp, g);
        }
    });
    if (!complete)
        return false;
    entity.data = std::move(vp);
    return true;
}

bool paperViewport(const Entity& entity, Vport& vp, int& id) {
    const Viewport* v = entity.as<Viewport>();
    if (!v)
        return false;
    const bool targeted = !isZero(v->view_target.x) || !isZero(v->view_target.y) || !isZero(v->view_target.z);
    vp.view_center = targeted ? Vec3{v->view_target.x, v->view_target.y, 0} : v->view_center;
    vp.snap_base = v->snap_base;
    vp.snap_spacing = v->snap_spacing;
    vp.grid_spacing = v->grid_spacing;
    vp.view_direction = v->view_direction;
    vp.view_target = v->view_target;
    vp.view_height = v->view_height;
    // A viewport without height keeps the record's ratio rather than dividing by zero.
    if (!isZero(v->height))
        vp.aspect_ratio = v->width / v->height;
    vp.lens_length = v->lens_length;
    vp.front_clip = v->front_clip;
    vp.back_clip = v->back_clip;
    vp.snap_rotation = v->snap_angle;
    vp.view_twist = v->twist;
    vp.active = v->status;
    vp.viewport_id = v->id;
    vp.view_mode = 1;
    vp.circle_zoom = v->circle_zoom;
    vp.fast_zoom = v->fast_zoom;
    vp.ucs_icon = v->ucs_icon;
    vp.snap_on = v->snap;
    vp.grid_on = v->grid;
    vp.snap_style = v->snap_style;
    vp.snap_isopair = v->snap_isopair;
    vp.paper_width = v->width;
    vp.paper_height = v->height;
    vp.paper_center = v->center;
    vp.paper_id = v->hidden_in_plot;
    id = v->id;
    return true;
}

// Viewports are turned into viewport records after reading; there is no writer.
const KindRegistration viewportKind{{.name = "VIEWPORT",
                                     .type = EntityType::Viewport,
                                     .read = readViewport,
                                     .marker = "AcDbViewport",
                                     .writesExtrusion = false,
                                     .paperViewport = paperViewport}};

}  // namespace
LogicalPalette makePalette(int count) {
    LogicalPalette palette;
    if (count > 0)
        palette.entries.assign(static_cast<std::size_t>(count), {0, 0, 0, 0});
    return palette;
}

}  // namespace cadkit
