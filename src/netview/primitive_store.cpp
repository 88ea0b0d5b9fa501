#include "netview/primitive_store.h"

#include <tuple>

namespace netview {

bool Primitive::operator<(const Primitive& other) const {
    const auto key = [](const Primitive& p) { return std::tie(p.kind, p.color, p.rgb, p.thick, p.style); };
    if (key(*this) != key(other))
        return key(*this) < key(other);
    if (points.size() != other.points.size())
        return points.size() < other.points.size();
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points[i].x != other.points[i].x)
            return points[i].x < other.points[i].x;
        if (points[i].y != other.points[i].y)
            return points[i].y < other.points[i].y;
    }
    return text < other.text;
}

QRect Primitive::bounds() const {
    if (points.empty())
        return {};
    std::int32_t x1 = points[0].x, x2 = x1, y1 = points[0].y, y2 = y1;
    for (const ZqPoint_t_& p : points) {
        x1 = std::min(x1, p.x);
        x2 = std::max(x2, p.x);
        y1 = std::min(y1, p.y);
        y2 = std::max(y2, p.y);
    }
    return QRect(QPoint(x1, y1), QPoint(x2, y2));
}

void PrimitiveStore::draw(const Primitive& p, std::int32_t mode) {
    if (mode == 0) {
        ++aEntries[p].final;
        bFinalChanged = true;
        return;
    }
    auto found = aEntries.find(p);
    if (found == aEntries.end()) {
        aEntries[p].temporary = 1;
        return;
    }
    Count& c = found->second;
    if (c.temporary > 0) {
        --c.temporary;
    } else if (c.final > 0) {
        --c.final;
        bFinalChanged = true;
    } else {
        c.temporary = 1;
    }
    if (c.final == 0 && c.temporary == 0)
        aEntries.erase(found);
}

void PrimitiveStore::clear() {
    aEntries.clear();
    bFinalChanged = true;
}

bool PrimitiveStore::takeFinalChanged() {
    const bool changed = bFinalChanged;
    bFinalChanged = false;
    return changed;
}

std::size_t PrimitiveStore::finalCount() const {
    std::size_t n = 0;
    for (const auto& [p, c] : aEntries)
        n += std::size_t(c.final);
    return n;
}

std::size_t PrimitiveStore::temporaryCount() const {
    std::size_t n = 0;
    for (const auto& [p, c] : aEntries)
        n += std::size_t(c.temporary);
    return n;
}

}  // namespace netview
