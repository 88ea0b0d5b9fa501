/*
 * Tells simple linetypes from the rest and moves a viewport's extra block between the record and
 * its callers, bounding the points and the text on the way.
 */
#include "bldmodel/cadkit/tables.h"

#include <algorithm>

namespace cadkit {

bool Ltype::isSimple() const {
    if (dash_count <= 0)
        return false;
    // The test above leaves a positive count, so the cast cannot wrap; the minimum keeps the end
    // iterator inside `dashes`.
    const auto n = std::min<std::size_t>(static_cast<std::size_t>(dash_count), dashes.size());
    return std::all_of(dashes.begin(), dashes.begin() + static_cast<std::ptrdiff_t>(n),
                       [](const LtypeDash& d) { return d.element_type == 0; });
}

Ltype Ltype::reported() const {
    if (isSimple())
        return *this;
    return Ltype{};
}

void wq_vport_get_extra(const Vport* record, VportExtra& out) {
    if (!record)
        return;
    out.count = record->extra_count;
    // The count is a public field, so it is bounded here too: 5 copies 2 points, a negative count
    // none. Points not copied keep what `out` held.
    const int points = std::clamp(record->extra_count, 0, int(record->extra_points.size()));
    std::copy_n(record->extra_points.begin(), points, out.points.begin());
    out.real = record->extra_real;
    out.code = record->extra_code;
    out.flag = record->extra_flag;
    out.text = record->extra_text.left(127);
}

void wq_vport_set_extra(Vport* record, std::span<const Vec3> points, int count, double real, int code, int flag,
                        const QString& text) {
    if (!record)
        return;
    // Bounded by the span as well as the array, so no point is read past what the caller gave.
    const int taken = std::clamp(count, 0, int(std::min(points.size(), record->extra_points.size())));
    std::copy_n(points.begin(), taken, record->extra_points.begin());
    record->extra_count = std::clamp(count, 0, int(record->extra_points.size()));
    record->extra_real = real;
    record->extra_code = code;
    record->extra_flag = flag;
    record->extra_text = text.left(127);
}

}  // namespace cadkit
