#include "netview/primitive_store.h"

#include <algorithm>
#include <bit>
#include <tuple>

namespace netview {

namespace {

/// Entries without instances that may wait for the next pruning.
constexpr std::size_t pruneSlack = 4096;
/// The index keeps at least twice as many slots as entries, so that a search ends after a few slots.
constexpr std::size_t firstSlots = 1024;

/// Spreads the key's hash over all bits: the slot comes from the lower ones, the stored tag from the upper.
std::uint64_t spread(const Primitive& p) {
    std::uint64_t h = PrimitiveHash{}(p);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h;
}

constexpr std::uint64_t tagMask = ~std::uint64_t(0xFFFFFFFF);

}  // namespace

bool Primitive::operator<(const Primitive& other) const {
    const auto key = [](const Primitive& p) {
        return std::make_tuple(!p.background, p.kind, p.color, p.rgb, p.thick, p.style, p.dashScale, p.dashOffset);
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
    if (std::tie(kind, color, rgb, thick, style, background, dashScale, dashOffset) !=
        std::tie(other.kind, other.color, other.rgb, other.thick, other.style, other.background, other.dashScale,
                 other.dashOffset))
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
                    std::size_t(p.thick) * 17u + std::size_t(p.style) * 7u + (p.rgb ? 1u : 0u) +
                    std::size_t(std::bit_cast<std::uint32_t>(p.dashOffset)) * 13u;
    for (const ZqPoint_t_& q : p.points)
        h = h * 1000003u ^ (std::size_t(std::uint32_t(q.x)) * 2654435761u + std::size_t(std::uint32_t(q.y)));
    if (!p.text.isEmpty())
        h ^= std::size_t(qHash(p.text));
    return h;
}

std::vector<const Primitive*> PrimitiveStore::sorted(bool temporary) {
    settle();
    std::vector<const Primitive*> list;
    if (temporary) {
        list.reserve(aTemporary.size());
        for (std::uint32_t i : aTemporary)
            list.push_back(&aEntries[i].p);
    } else {
        for (const Entry& e : aEntries)
            if (e.c.final > 0)
                list.push_back(&e.p);
    }
    std::sort(list.begin(), list.end(), [](const Primitive* a, const Primitive* b) { return *a < *b; });
    return list;
}

std::vector<std::pair<Primitive, PrimitiveStore::Count>> PrimitiveStore::instances() {
    settle();
    std::vector<std::pair<Primitive, Count>> list;
    for (const Entry& e : aEntries)
        if (e.c.final > 0 || e.c.temporary > 0)
            list.emplace_back(e.p, e.c);
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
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

void PrimitiveStore::rebuildSlots(std::size_t slots) {
    aSlots.assign(slots, emptySlot);
    const std::size_t mask = slots - 1;
    for (std::uint32_t i = 0; i < aEntries.size(); ++i) {
        const std::uint64_t h = spread(aEntries[i].p);
        std::size_t at = h & mask;
        while (aSlots[at] != emptySlot)
            at = (at + 1) & mask;
        aSlots[at] = (h & tagMask) | (i + 1);
    }
}

std::uint32_t PrimitiveStore::findOrAdd(Primitive&& p, std::uint64_t h, bool& fresh) {
    if (2 * (aEntries.size() + 1) > aSlots.size())
        rebuildSlots(std::max(firstSlots, 2 * aSlots.size()));
    const std::uint64_t tag = h & tagMask;
    const std::size_t mask = aSlots.size() - 1;
    for (std::size_t at = h & mask;; at = (at + 1) & mask) {
        const std::uint64_t slot = aSlots[at];
        if (slot == emptySlot) {
            const auto index = std::uint32_t(aEntries.size());
            aEntries.push_back({std::move(p), {}, -1});
            aSlots[at] = tag | (index + 1);
            fresh = true;
            return index;
        }
        if ((slot & tagMask) == tag) {
            const auto index = std::uint32_t(slot) - 1;
            if (aEntries[index].p == p) {
                fresh = false;
                return index;
            }
        }
    }
}

void PrimitiveStore::noteTemporary(std::uint32_t index) {
    Entry& e = aEntries[index];
    if (e.c.temporary > 0 && e.temporaryAt < 0) {
        e.temporaryAt = std::int32_t(aTemporary.size());
        aTemporary.push_back(index);
    } else if (e.c.temporary == 0 && e.temporaryAt >= 0) {
        // The last one takes the place of the one that goes.
        const std::uint32_t last = aTemporary.back();
        aTemporary[std::size_t(e.temporaryAt)] = last;
        aEntries[last].temporaryAt = e.temporaryAt;
        aTemporary.pop_back();
        e.temporaryAt = -1;
    }
}

void PrimitiveStore::draw(Primitive&& p, std::int32_t mode) {
    // The slot is asked for now and read only some drawings later: a whole net drawn, or highlighted,
    // then waits for the index once per queue rather than once per stroke.
    const std::uint64_t h = spread(p);
    if (!aSlots.empty())
        __builtin_prefetch(&aSlots[h & (aSlots.size() - 1)]);
    if (aQueue.size() < queueLength) {
        aQueue.push_back({std::move(p), h, mode});
        return;
    }
    Queued& oldest = aQueue[nQueueHead];
    apply(std::move(oldest.p), oldest.hash, oldest.mode);
    oldest = {std::move(p), h, mode};
    nQueueHead = (nQueueHead + 1) % queueLength;
}

void PrimitiveStore::settle() {
    for (std::size_t n = 0; n < aQueue.size(); ++n) {
        Queued& q = aQueue[(nQueueHead + n) % aQueue.size()];
        apply(std::move(q.p), q.hash, q.mode);
    }
    aQueue.clear();
    nQueueHead = 0;
}

void PrimitiveStore::apply(Primitive&& p, std::uint64_t h, std::int32_t mode) {
    bool fresh = false;
    const std::uint32_t index = findOrAdd(std::move(p), h, fresh);
    Entry& entry = aEntries[index];
    Count& c = entry.c;
    const bool wasDead = !fresh && entry.dead();
    if (mode == 0) {
        ++c.final;
        bFinalChanged = true;
    } else if (mode == highlightOn) {
        ++entry.lit;
    } else if (mode == highlightOff) {
        if (entry.lit > 0)
            --entry.lit;
    } else if (entry.inverted || entry.lit > 0) {
        // Over a highlight a temporary drawing inverts it, as over any temporary instance, and drawn again
        // shows it as it was.
        entry.inverted = !entry.inverted;
    } else if (c.final > 0) {
        --c.final;
        ++entry.taken;
        bFinalChanged = true;
    } else if (entry.taken > 0) {
        // A temporary drawing that fell onto a final primitive of the same look took it away; drawn a second
        // time it gives that instance back as it was, final, and not as a temporary one on top.
        --entry.taken;
        ++c.final;
        bFinalChanged = true;
    } else if (mode != takeOnly) {
        entry.inverted = true;
    }
    c.temporary = (entry.lit > 0) != entry.inverted ? 1 : 0;
    noteTemporary(index);
    const bool isDead = entry.dead();
    if (wasDead && !isDead) {
        --nDead;
    } else if (!wasDead && isDead) {
        ++nDead;
        // A preview moved for a long while leaves one entry per place it passed.
        pruneSettled();
    }
}

void PrimitiveStore::clear() {
    aQueue.clear();
    nQueueHead = 0;
    aEntries.clear();
    aTemporary.clear();
    std::fill(aSlots.begin(), aSlots.end(), emptySlot);
    nDead = 0;
    bFinalChanged = true;
}

void PrimitiveStore::newPicture() {
    clear();
    ++nPictures;
}

void PrimitiveStore::compact() {
    // In place, so that the array keeps its storage for what is drawn next.
    aTemporary.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < aEntries.size(); ++i) {
        Entry& e = aEntries[i];
        if (e.dead())
            continue;
        e.temporaryAt = -1;
        if (e.c.temporary > 0) {
            e.temporaryAt = std::int32_t(aTemporary.size());
            aTemporary.push_back(std::uint32_t(kept));
        }
        if (kept != i)
            aEntries[kept] = std::move(e);
        ++kept;
    }
    aEntries.erase(aEntries.begin() + std::ptrdiff_t(kept), aEntries.end());
    nDead = 0;
    // The index keeps its size unless it has grown far beyond the entries: a highlight of the whole picture
    // switched on and off again would otherwise halve and double it each time.
    std::size_t slots = firstSlots;
    while (slots < 2 * (aEntries.size() + 1))
        slots *= 2;
    if (aSlots.size() <= 8 * slots)
        slots = std::max(slots, aSlots.size());
    rebuildSlots(slots);
}

void PrimitiveStore::prune() {
    settle();
    pruneSettled();
}

void PrimitiveStore::pruneSettled() {
    // Entries without instances may wait while they are fewer than twice those shown: a preview taken
    // back, or a highlight switched off, is often drawn again in the same place.
    if (nDead > 2 * (aEntries.size() - nDead) + pruneSlack)
        compact();
}

bool PrimitiveStore::takeFinalChanged() {
    settle();
    const bool changed = bFinalChanged;
    bFinalChanged = false;
    return changed;
}

std::size_t PrimitiveStore::finalCount() {
    settle();
    std::size_t n = 0;
    for (const Entry& e : aEntries)
        n += std::size_t(e.c.final);
    return n;
}

std::size_t PrimitiveStore::temporaryCount() {
    settle();
    std::size_t n = 0;
    for (std::uint32_t i : aTemporary)
        n += std::size_t(aEntries[i].c.temporary);
    return n;
}

}  // namespace netview
