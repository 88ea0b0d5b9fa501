#include "netview/primitive_store.h"

#include <algorithm>
#include <functional>
#include <tuple>

namespace netview {

namespace {

/// Stale entries that may wait for the next pruning.
constexpr std::size_t pruneSlack = 4096;

}  // namespace

bool Primitive::operator<(const Primitive& other) const {
    const auto key = [](const Primitive& p) {
        return std::make_tuple(!p.background, p.kind, p.color, p.rgb, p.thick, p.style);
    };
    if (key(*this) != key(other))
        return key(*this) < key(other);
    if (points.size() != other.points.size())
        return points.size() < other.points.size();
    for (qsizetype i = 0; i < points.size(); ++i) {
        if (points[i].x != other.points[i].x)
            return points[i].x < other.points[i].x;
        if (points[i].y != other.points[i].y)
            return points[i].y < other.points[i].y;
    }
    return text < other.text;
}

bool Primitive::operator==(const Primitive& other) const {
    if (std::tie(kind, color, rgb, thick, style, background) !=
        std::tie(other.kind, other.color, other.rgb, other.thick, other.style, other.background))
        return false;
    if (points.size() != other.points.size() || text != other.text)
        return false;
    for (qsizetype i = 0; i < points.size(); ++i)
        if (points[i].x != other.points[i].x || points[i].y != other.points[i].y)
            return false;
    return true;
}

std::size_t PrimitiveHash::operator()(const Primitive& p) const {
    std::size_t h = std::size_t(p.kind) * 31u + std::size_t(std::uint32_t(p.color)) * 131u +
                    std::size_t(p.thick) * 17u + std::size_t(p.style) * 7u + (p.rgb ? 1u : 0u);
    for (const ZqPoint_t_& q : p.points)
        h = h * 1000003u ^ (std::size_t(std::uint32_t(q.x)) * 2654435761u + std::size_t(std::uint32_t(q.y)));
    if (!p.text.isEmpty())
        h ^= std::size_t(qHash(p.text));
    return h;
}

std::vector<const Primitive*> PrimitiveStore::sorted(bool temporary) const {
    std::vector<const Primitive*> list;
    if (temporary) {
        list.assign(aTemporary.begin(), aTemporary.end());
    } else {
        for (const auto& [p, c] : aEntries)
            if (live(c) && c.final > 0)
                list.push_back(&p);
    }
    std::sort(list.begin(), list.end(), [](const Primitive* a, const Primitive* b) { return *a < *b; });
    return list;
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

void PrimitiveStore::noteTemporary(Entries::iterator at) {
    if (at->second.temporary > 0)
        aTemporary.insert(&at->first);
    else
        aTemporary.erase(&at->first);
}

void PrimitiveStore::draw(Primitive&& p, std::int32_t mode) {
    auto [found, fresh] = aEntries.try_emplace(std::move(p));
    Count& c = found->second;
    if (fresh || !live(c)) {
        c = Count{};
        ++nLive;
    }
    c.epoch = nEpoch;
    if (mode == 0) {
        ++c.final;
        bFinalChanged = true;
        return;
    }
    if (c.temporary > 0) {
        --c.temporary;
    } else if (c.final > 0) {
        --c.final;
        bFinalChanged = true;
    } else {
        c.temporary = 1;
    }
    noteTemporary(found);
    if (c.final == 0 && c.temporary == 0) {
        aEntries.erase(found);
        --nLive;
    }
}

void PrimitiveStore::clear() {
    ++nEpoch;
    nLive = 0;
    aTemporary.clear();
    bFinalChanged = true;
}

void PrimitiveStore::prune() {
    if (aEntries.size() <= 2 * nLive + pruneSlack)
        return;
    std::erase_if(aEntries, [this](const auto& entry) {
        return !live(entry.second) || (entry.second.final == 0 && entry.second.temporary == 0);
    });
}

bool PrimitiveStore::takeFinalChanged() {
    const bool changed = bFinalChanged;
    bFinalChanged = false;
    return changed;
}

std::size_t PrimitiveStore::finalCount() const {
    std::size_t n = 0;
    for (const auto& [p, c] : aEntries)
        if (live(c))
            n += std::size_t(c.final);
    return n;
}

std::size_t PrimitiveStore::temporaryCount() const {
    std::size_t n = 0;
    for (const Primitive* p : aTemporary)
        n += std::size_t(aEntries.find(*p)->second.temporary);
    return n;
}

}  // namespace netview
