#include "bldmodel/net/element_base.h"

#include "bldmodel/net/element_list.h"
#include "bldmodel/net/inscription_settings.h"
#include "bldmodel/net/inscriptions.h"
#include "bldmodel/net/net_editing.h"
#include "bldmodel/net/net_view.h"
#include "bldmodel/net/search_list.h"
#include "bldmodel/net/targets.h"
#include "bldmodel/net/undo.h"
#include "bldmodel/records/byte_stream.h"
#include "bldmodel/records/settings.h"
#include "bldmodel/snap/geometry.h"
#include "corelib/messages/frame.h"
#include "corelib/xml/reader.h"
#include "corelib/xml/writer.h"
#include "platform/core/memory.h"
#include "platform/core/sanitizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>
#include <numbers>
#include <unordered_map>
#include <vector>

namespace bldmodel {

namespace {

/// How far the square of a stored direction's length may lie from 1: six digits of a float, with room to spare.
constexpr double unitTolerance = 1e-3;
/// The reach of a stored point in internal units: the difference of two points still fits 32 bits.
constexpr std::int64_t largestCoordinate = std::int64_t{1} << 30;

/// The smallest part of a direction other than 0. Turning the model's axes keeps their parts at 0 or far above, while a
/// flipped bit of a 0 gives a part such as 1.2e-38.
constexpr float smallestDirectionPart = 1e-30F;

/// A direction is either not set or a unit vector.
void checkDirection(const ZqVectorFloat_t_& v) {
    const double squared = double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z;
    if (!v.isZero() && !(std::abs(squared - 1) <= unitTolerance))
        throw ZqStreamValue_t_();
    for (const float part : {v.x, v.y, v.z})
        if (part != 0 && std::abs(part) < smallestDirectionPart)
            throw ZqStreamValue_t_();
}

void checkPoint(const ZqVectorLong_t_& p) {
    for (const std::int64_t c : {p.x, p.y, p.z})
        if (std::abs(c) > largestCoordinate)
            throw ZqStreamValue_t_();
}

QString textOf(ZqElementsABC_t_::ErrorType type) {
    using E = ZqElementsABC_t_::ErrorType;
    switch (type) {
    case E::NoOpenFit: return "more than one open fits";
    case E::UnknownOpen: return "unknown open position";
    case E::NoFrame: return "no frame";
    case E::NoClone: return "no clones from a ZqElementsABC_t_";
    case E::NoNeighbour: return "no neighbour found";
    case E::WrongKind: return "record of another kind";
    case E::WrongValue: return "value out of range";
    }
    return "ZQ_UNREACH: Unknown Error_t_::ErrorType";
}

using WqI = ZqVectorFloat_t_;

/// Segments of a circle drawn as a polygon.
constexpr int circleSegments = 16;

/// A unit vector at right angles to x.
ZqVectorFloat_t_ acrossOf(const ZqVectorFloat_t_& x) {
    for (const ZqVectorFloat_t_& r : {ZqVectorFloat_t_(0, 0, 1), ZqVectorFloat_t_(0, 1, 0), ZqVectorFloat_t_(1, 0, 0)})
        if (r.sameDirection(x) == 0)
            return (r % x).norm();
    return ZqVectorFloat_t_(0, 1, 0);
}

/// Squared distance of p from the segment a-b in screen coordinates, in 64 bits.
double squareDistance(const ZqPoint_t_& p, const ZqPoint_t_& a, const ZqPoint_t_& b) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double px = double(p.x) - a.x, py = double(p.y) - a.y;
    const double l2 = dx * dx + dy * dy;
    double t = l2 > 0 ? (px * dx + py * dy) / l2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = px - t * dx, ey = py - t * dy;
    return ex * ex + ey * ey;
}

/// The store of the elements. Blocks are whole cache lines, handed out one after the other from large chunks, so
/// that a net made in one go lies in the order it was made. A freed block joins the end of a queue of its size, and
/// the next element of that size takes the block at its front, so a list that is deleted and read again takes its
/// blocks in the order it gave them back. A chunk whose blocks are all free again leaves the queues and is handed
/// out afresh from its start, as a new chunk would be: a net made after another was closed lies in one run as well,
/// not spread over blocks that the other one left in its own sizes and order. The chunks stay with the program.
/// With the address sanitizer every element takes the general heap, on a cache line all the same, so that a use
/// after freeing is still found.
class ElementStore {
public:
    static constexpr std::size_t line = 64;
    /// Larger blocks, which no kind of element needs, take the general heap.
    static constexpr std::size_t largest = 4096;

    static bool holds(std::size_t bytes) { return !core::addressSanitizer && bytes <= largest; }

    static ElementStore& instance() {
        // Never destroyed: an element may go after the end of `main`, with the statics that hold it.
        static ElementStore* store = new ElementStore;
        return *store;
    }

    void* take(std::size_t bytes) {
        const std::size_t lines = (bytes + line - 1) / line;
        const std::lock_guard<std::mutex> lock(mutex_);
        if (Freed* f = freed_[lines].front) {
            unlink(f);
            f->mark = nullptr;
            ++chunkOf(f)->live;
            return blockOf(f);
        }
        const std::size_t size = lines * line;
        if (size > static_cast<std::size_t>(end_ - next_))
            startChunk();
        void* p = next_;
        next_ += size;
        ++current_->live;
        // A chunk handed out afresh still holds the marks of the blocks it had before.
        freedOf(p)->mark = nullptr;
        return p;
    }

    void give(void* p, std::size_t bytes) noexcept {
        const std::size_t lines = (bytes + line - 1) / line;
        const std::lock_guard<std::mutex> lock(mutex_);
        // A block that is already free would be handed out twice, to two elements at once.
        if (isFree(p))
            ZQ_UNREACH("an element is deleted twice");
        Queue& queue = freed_[lines];
        Freed* f = new (freedOf(p)) Freed{nullptr, &freedMark, queue.back, lines};
        if (queue.back)
            queue.back->next = f;
        else
            queue.front = f;
        queue.back = f;
        if (Chunk* chunk = chunkOf(p); --chunk->live == 0)
            emptied(chunk);
    }

private:
    /// What a chunk holds in its first line.
    struct Chunk {
        std::size_t live = 0;  ///< blocks handed out and not given back, count
        /// The end of the blocks handed out, while another chunk is the one handed out from.
        char* used = nullptr;
        Chunk* nextEmpty = nullptr;
    };
    /// Chunks are aligned to their size, so that a block finds its chunk from its own address; each is one large
    /// page.
    static constexpr std::size_t chunkBytes = core::largePageBytes;
    static_assert(sizeof(Chunk) <= line);

    /// What a freed block holds, after its first word. That word, the destroyed element's pointer to its class's
    /// functions, is left as the destructors left it, so that a second delete through it fails at once rather than
    /// following the store's own links.
    struct Freed {
        Freed* next;
        /// `&freedMark` while the block is free, which no element holds there.
        const char* mark;
        Freed* previous;
        std::size_t lines;  ///< the block's size, lines
    };
    struct Queue {
        Freed* front = nullptr;
        Freed* back = nullptr;
    };
    static constexpr char freedMark = 0;

    static Freed* freedOf(void* block) { return reinterpret_cast<Freed*>(static_cast<char*>(block) + sizeof(void*)); }
    static void* blockOf(Freed* f) { return reinterpret_cast<char*>(f) - sizeof(void*); }
    static Chunk* chunkOf(void* p) {
        return reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(p) & ~(chunkBytes - 1));
    }
    static char* firstBlock(Chunk* chunk) { return reinterpret_cast<char*>(chunk) + line; }
    /// Reads the mark as bytes: the block holds a destroyed element, or a freed one.
    static bool isFree(const void* block) {
        const char* mark = nullptr;
        std::memcpy(&mark, static_cast<const char*>(block) + sizeof(void*) + offsetof(Freed, mark), sizeof mark);
        return mark == &freedMark;
    }

    void unlink(Freed* f) {
        Queue& queue = freed_[f->lines];
        (f->previous ? f->previous->next : queue.front) = f->next;
        (f->next ? f->next->previous : queue.back) = f->previous;
    }

    /// Goes on in an emptied chunk when there is one, else in a new one.
    void startChunk() {
        if (current_)
            current_->used = next_;
        Chunk* chunk = emptyFront_;
        if (chunk) {
            emptyFront_ = chunk->nextEmpty;
            if (!emptyFront_)
                emptyBack_ = nullptr;
            chunk->nextEmpty = nullptr;
        } else {
            void* block = ::operator new (chunkBytes, std::align_val_t{chunkBytes});
            // A large net spans many chunks, and a calculation walks all its elements again and again: each chunk
            // asks to be one large page before its first byte is written.
            core::preferLargePages(block, chunkBytes);
            chunk = new (block) Chunk;
        }
        current_ = chunk;
        next_ = firstBlock(chunk);
        // The rest of a chunk, less than one element, is left unused.
        end_ = reinterpret_cast<char*>(chunk) + chunkBytes;
    }

    /// Takes the blocks of a chunk whose elements are all gone out of the queues, to hand the chunk out afresh.
    /// They keep their marks until then, so that a second delete of one of them is still caught.
    void emptied(Chunk* chunk) {
        char* const used = chunk == current_ ? next_ : chunk->used;
        for (char* block = firstBlock(chunk); block < used;) {
            Freed* f = freedOf(block);
            unlink(f);
            block += f->lines * line;
        }
        if (chunk == current_) {
            next_ = firstBlock(chunk);
            return;
        }
        chunk->used = firstBlock(chunk);
        (emptyBack_ ? emptyBack_->nextEmpty : emptyFront_) = chunk;
        emptyBack_ = chunk;
    }

    std::mutex mutex_;
    Chunk* current_ = nullptr;
    char* next_ = nullptr;
    char* end_ = nullptr;
    std::array<Queue, largest / line + 1> freed_{};
    /// Chunks whose blocks are all free, in the order they became so.
    Chunk* emptyFront_ = nullptr;
    Chunk* emptyBack_ = nullptr;
};

}  // namespace

void* ZqElementsABC_t_::operator new(std::size_t bytes) {
    if (!ElementStore::holds(bytes))
        return ::operator new (bytes, std::align_val_t{ElementStore::line});
    return ElementStore::instance().take(bytes);
}

void ZqElementsABC_t_::operator delete(void* p, std::size_t bytes) noexcept {
    if (!p)
        return;
    // The sized form lets the address sanitizer confirm that each kind is freed with the size it was made with.
    if (!ElementStore::holds(bytes))
        ::operator delete (p, bytes, std::align_val_t{ElementStore::line});
    else
        ElementStore::instance().give(p, bytes);
}

ZqElementsABC_t_::Error_t_::Error_t_(ErrorType type, const QString& detail, Position where)
    : ClassError(type, "ZqElementsABC_Error: " + textOf(type) + detail, where) {}

namespace {

// Live joined pointers by the address they hold. Only pointers that are set are counted, so the nets' many
// unjoined elements never touch the table. The table is never freed: an element may outlive static destruction.
struct JoinedCounts {
    std::mutex mutex;
    std::unordered_map<const ZqElementsABC_t_*, std::uint32_t> counts;
};

JoinedCounts& joinedCounts() {
    static JoinedCounts* counts = new JoinedCounts;
    return *counts;
}

}  // namespace

void ZqJoinedPointer_t_::count(const ZqElementsABC_t_* target, bool up) {
    JoinedCounts& j = joinedCounts();
    const std::lock_guard<std::mutex> lock(j.mutex);
    if (up) {
        ++j.counts[target];
        return;
    }
    const auto it = j.counts.find(target);
    if (it != j.counts.end() && --it->second == 0)
        j.counts.erase(it);
}

bool ZqJoinedPointer_t_::isHeld(const ZqElementsABC_t_* target) {
    JoinedCounts& j = joinedCounts();
    const std::lock_guard<std::mutex> lock(j.mutex);
    return j.counts.contains(target);
}

ZqElementsABC_t_::ZqElementsABC_t_(std::uint32_t kind, std::uint16_t openCount, std::uint32_t mutant)
    : lKind(kind), lMutant(mutant), aOpenPoints(openCount) {}

ZqElementsABC_t_::ZqElementsABC_t_(const ZqElementsABC_t_& other) = default;

ZqElementsABC_t_& ZqElementsABC_t_::operator=(const ZqElementsABC_t_& other) {
    if (this == &other)
        return *this;
    if (other.aOpenPoints.getOpenCount() != aOpenPoints.getOpenCount())
        aOpenPoints = ZqOpenPointContainer_t_(other.aOpenPoints.getOpenCount()), aOpenPoints = other.aOpenPoints;
    else
        aOpenPoints = other.aOpenPoints;
    lId = other.lId;
    idChanged();
    lKind = other.lKind;
    lMutant = other.lMutant;
    lSerialNum = other.lSerialNum;
    nParentRef = other.nParentRef;
    nInputRef = other.nInputRef;
    for (int i = 0; i < 3; ++i)
        aBase[i] = other.aBase[i];
    aMatrix = other.aMatrix;
    aGlobalStart = other.aGlobalStart;
    pJoined = other.pJoined;
    lJoinedId = other.lJoinedId;
    aInscriptionRect[0] = other.aInscriptionRect[0];
    aInscriptionRect[1] = other.aInscriptionRect[1];
    aDefaultInscriptionRect[0] = other.aDefaultInscriptionRect[0];
    aDefaultInscriptionRect[1] = other.aDefaultInscriptionRect[1];
    aPlacedInscriptionRect[0] = other.aPlacedInscriptionRect[0];
    aPlacedInscriptionRect[1] = other.aPlacedInscriptionRect[1];
    aWinData = other.aWinData;
    lDbFlags = other.lDbFlags;
    lWorkFlags = other.lWorkFlags;
    return *this;
}

ZqElementsABC_t_::~ZqElementsABC_t_() = default;

void ZqElementsABC_t_::clearResults(bool) {
    for (auto& open : aOpenPoints)
        open.clearVars();
}

std::uint32_t ZqElementsABC_t_::getSerialNum(std::int16_t) const {
    return lSerialNum;
}

bool ZqElementsABC_t_::isSerialNum(std::uint32_t number, std::int16_t part) const {
    return !getDbFlag(ZqDbFlag_NotInNet) && getSerialNum(part) == number;
}

bool ZqElementsABC_t_::isSerialLeaf(std::int16_t) const {
    return false;
}

ZqElementsABC_t_* ZqElementsABC_t_::getParentElement() const {
    if (nParentRef == 0 || nParentRef == noParent || nParentRef > getOpenCount())
        return nullptr;
    return open(nParentRef - 1).pNeighbour;
}

bool ZqElementsABC_t_::isNear(const ZqVectorLong_t_& at) const {
    return distance(at) < nearDistance;
}

bool ZqElementsABC_t_::isNear(ZqNetViewABC_t_& data, const ZqRect_t_& rect, bool inside) {
    const ZqRect_t_& box = winData(data).aBox;
    if (!box.isJustified())
        return false;
    return inside ? rect.isIn(box) : rect.intersect(box);
}

bool ZqElementsABC_t_::isNear(ZqNetViewABC_t_& data, const ZqPoint_t_& at) {
    ZqWinData_t_& wd = winData(data);
    if (!wd.aBox.isJustified())
        return false;
    const std::int32_t c = data.getCatchLong();
    const ZqRect_t_ reach(wd.aBox.x1 - c, wd.aBox.y1 - c, wd.aBox.x2 + c, wd.aBox.y2 + c);
    if (!reach.isIn(at))
        return false;
    const double catchSquare = double(data.getCatchSquare());
    for (const auto& cmd : wd.aCommands.commands()) {
        using K = ZqDrawCommandContainer_t_::Kind;
        if (cmd.kind == K::Line && squareDistance(at, cmd.a, cmd.b) <= catchSquare)
            return true;
        if (cmd.kind == K::Point && squareDistance(at, cmd.a, cmd.a) <= catchSquare)
            return true;
    }
    return false;
}

bool ZqElementsABC_t_::isNearInscription(ZqNetViewABC_t_& data, const ZqRect_t_& rect, bool inside) {
    const ZqRect_t_& box = aInscriptionRect[data.getInfoRectIndex()];
    if (!box.isJustified())
        return false;
    return inside ? rect.isIn(box) : rect.intersect(box);
}

bool ZqElementsABC_t_::isNearInscription(ZqNetViewABC_t_& data, const ZqPoint_t_& at) {
    const ZqRect_t_& box = aInscriptionRect[data.getInfoRectIndex()];
    return box.isJustified() && box.isIn(at);
}

bool ZqElementsABC_t_::isFound(ZqNetViewABC_t_& data, const ZqRect_t_& rect, bool full) {
    return isNear(data, rect, full);
}

bool ZqElementsABC_t_::isFound(ZqNetViewABC_t_& data, const ZqPoint_t_& at) {
    return isNear(data, at);
}

float ZqElementsABC_t_::distance(const ZqVectorLong_t_& at) const {
    if (getOpenCount() >= 2)
        return distanceLine(open(0).aPos, open(1).aPos, at);
    return distancePoint(open(0).aPos, at);
}

float ZqElementsABC_t_::distanceStraight(const ZqVectorLong_t_& at) const {
    if (getOpenCount() >= 2)
        return distanceStraightLine(open(0).aPos, open(1).aPos, at);
    return distancePoint(open(0).aPos, at);
}

bool ZqElementsABC_t_::getBranchElem(ZqElementList_t_* list, ZqIdList_t_* ids) {
    // The plain element starts no branch; on a branch it passes the search on through every opening to the
    // elements not yet on it, each of which decides for itself where the branch goes on or ends.
    if (!list)
        return false;
    if (!list->getElem(this))
        list->add(this);
    for (const ZqOpenPoint_t_& o : aOpenPoints) {
        ZqElementsABC_t_* next = o.pNeighbour;
        if (!next || list->getElem(next))
            continue;
        list->add(next);
        next->getBranchElem(list, ids);
    }
    return true;
}

bool ZqElementsABC_t_::getInscriptionElem(ZqElementList_t_* list) {
    if (list && !list->getElem(this))
        list->add(this);
    return true;
}

void ZqElementsABC_t_::toggleInscription(ZqNetViewABC_t_& data, bool on) {
    data.textVisible(false);
    draw2d(data);
    if (on)
        resetDbFlag(ZqDbFlag_NoInscription);
    else
        setDbFlag(ZqDbFlag_NoInscription);
    data.textVisible(true);
    draw2d(data);
}

bool ZqElementsABC_t_::getMaskElem(ZqElementList_t_* list) {
    if (list && !list->getElem(this))
        list->add(this);
    return true;
}

std::int32_t ZqElementsABC_t_::copyMaskData(ZqDataContainer_t_*, ZqMaskPair_t_*, bool, std::uint16_t,
                                            const std::int16_t*) {
    ZQ_UNREACH("don't know how to copyMaskData");
}

std::int32_t ZqElementsABC_t_::getPriority(const ZqVectorLong_t_&) const {
    return 1;
}

ZqVectorLong_t_ ZqElementsABC_t_::getTargetPos(const ZqElementList_t_*, const ZqVectorLong_t_& at) {
    return at;
}

void ZqElementsABC_t_::getTargetOpenCondition(const ZqElementList_t_*, const ZqVectorLong_t_&, ZqOpeningList_t_&) {}

bool ZqElementsABC_t_::setBase(ZqTargetContainer_t_* targets, const ZqVectorFloat_t_*) {
    if (targets)
        calcAndSetTargetPos(targets);
    return setBasesAndOpens();
}

ZqElementsABC_t_* ZqElementsABC_t_::createLink(ZqTargetResult_t_&) {
    return nullptr;
}

void ZqElementsABC_t_::tie(ZqTargetContainer_t_&, Zq3dReverse_t_* undo, ZqNetEditing_t_&, std::int32_t openingKind,
                           const ZqVectorLong_t_&, ZqElementsABC_t_* placed, ZqIdList_t_* ids) {
    if (openingKind != ZqFoundOpen_t_::ZqOpening_Free)
        ZQ_UNREACH("unknown ZqOpeningKind_t_");
    setNeighbour(placed, undo, ids);
}

ZqElementsABC_t_* ZqElementsABC_t_::clone() const {
    noClone();
}

void ZqElementsABC_t_::noClone() const {
    ZQ_UNREACH("no clones from a ZqElementsABC_t_");
}

std::int16_t ZqElementsABC_t_::getNetKind(const ZqOpenPoint_t_& at) const {
    // The net kind of this element where the other's open point sits: that of its own opening there, else (a
    // point along a run) that of its first opening.
    for (const ZqOpenPoint_t_& o : aOpenPoints)
        if (o.aPos == at.aPos)
            return o.nNetKind;
    return aOpenPoints[0].nNetKind;
}

bool ZqElementsABC_t_::isSameKind(const ZqElementsABC_t_* other) const {
    return other && other->lKind == lKind && other->lMutant == lMutant;
}

bool ZqElementsABC_t_::isGroupDataSameKind(ZqElementsABC_t_*& other, std::uint16_t) {
    return isSameKind(other);
}

ZqVectorLong_t_ ZqElementsABC_t_::get3dPos(ZqNetViewABC_t_& data, const ZqPoint_t_& at) {
    return getEndsOnly3dPos(data, at);
}

ZqVectorLong_t_ ZqElementsABC_t_::getEndsOnly3dPos(ZqNetViewABC_t_& data, const ZqPoint_t_& at) {
    std::int64_t best = -1;
    ZqVectorLong_t_ result = open(0).aPos;
    for (const auto& o : aOpenPoints) {
        const ZqPoint_t_ p = data.projectionStandard(o.aPos);
        const std::int64_t dx = std::int64_t(p.x) - at.x, dy = std::int64_t(p.y) - at.y;
        const std::int64_t d = dx * dx + dy * dy;
        if (best < 0 || d < best) {
            best = d;
            result = o.aPos;
        }
    }
    return result;
}

void ZqElementsABC_t_::setNeighbour(ZqElementsABC_t_* other, Zq3dReverse_t_* undo, ZqIdList_t_* ids) {
    if (!other || other == this)
        return;
    // An additional element hangs on the element it sits on by its opening 0; that one is marked as carrying it
    // and keeps no opening for it.
    ZqElementsABC_t_* extra = other->getWorkFlag(ZqWork_Extra) ? other : getWorkFlag(ZqWork_Extra) ? this : nullptr;
    if (extra) {
        ZqElementsABC_t_* main = extra == other ? this : other;
        if (main->getWorkFlag(ZqWork_Extra) || extra->getOpenCount() == 0)
            return;
        ZqOpenPoint_t_& foot = extra->open(0);
        if (foot.hasNeighbour() || !main->isNear(foot.aPos))
            return;
        if (undo) {
            undo->willChanged(main);
            undo->willChanged(extra);
        }
        foot.setNeighbour(main);
        main->setDbFlag(ZqGetExtra);
        return;
    }
    for (std::uint16_t i = 0; i < getOpenCount(); ++i) {
        ZqOpenPoint_t_& mine = open(i);
        if (mine.hasNeighbour())
            continue;
        for (std::uint16_t j = 0; j < other->getOpenCount(); ++j) {
            ZqOpenPoint_t_& theirs = other->open(j);
            if (theirs.hasNeighbour() || theirs.aPos != mine.aPos || theirs.aOpenX.sameDirection(mine.aOpenX) >= 0)
                continue;
            if (undo) {
                undo->willChanged(this);
                undo->willChanged(other);
            }
            mine.setNeighbour(other);
            theirs.setNeighbour(this);
            if (ids) {
                ids->add(lId);
                ids->add(other->lId);
            }
            break;
        }
    }
}

void ZqElementsABC_t_::resetNeighbour(ZqElementsABC_t_* leaving, Zq3dReverse_t_* undo, ZqNetEditing_t_&, ZqIdList_t_*,
                                      ZqElementList_t_*) {
    bool found = false;
    for (auto& o : aOpenPoints)
        if (o.lNeighbourID == leaving->getId()) {
            if (undo && !found)
                undo->willChanged(this);
            o.resetNeighbour();
            found = true;
        }
    if (!found)
        corelib::throwError(Error_t_(ErrorType::NoNeighbour));
}

bool ZqElementsABC_t_::resetNeighbours(Zq3dReverse_t_* undo, ZqNetEditing_t_& net, ZqIdList_t_* ids,
                                       ZqElementList_t_* removed) {
    for (auto& o : aOpenPoints) {
        if (!o.hasNeighbour())
            continue;
        const std::uint32_t neighbourId = o.lNeighbourID;
        // A neighbour joined at two openings (a boiler hung on both points of a root) lets go of both at once, and so
        // does this element.
        for (auto& same : aOpenPoints)
            if (same.lNeighbourID == neighbourId)
                same.resetNeighbour();
        // The neighbour may give way itself, so only its id is kept.
        if (ZqElementsABC_t_* n = net.getElemList()->getElem(neighbourId)) {
            if (ids)
                ids->add(neighbourId);
            n->resetNeighbour(this, undo, net, ids, removed);
        }
    }
    return true;
}

void ZqElementsABC_t_::uniteData(ZqElementsABC_t_*) {}

void ZqElementsABC_t_::transform(const ZqVectorLong_t_& move, const ZqVectorLong_t_& grip, const ZqMatrix_t_& matrix,
                                 const ZqVectorFloat_t_& mirror) {
    const bool mirrored = !mirror.isZero();
    const auto turn = [&](ZqVectorFloat_t_ v) {
        if (mirrored)
            v = ZqWqInterface_t_::mirror(v, mirror);
        return matrix * v;
    };
    for (auto& o : aOpenPoints) {
        const ZqVectorFloat_t_ d = turn(ZqVectorFloat_t_(o.aPos - grip));
        o.aPos = ZqVectorLong_t_(d) + grip + move;
        o.aOpenX = turn(o.aOpenX);
        o.aOpenY = turn(o.aOpenY);
    }
    for (auto& b : aBase)
        if (!b.isZero())
            b = turn(b);
    if (mirrored && !aBase[0].isZero() && !aBase[1].isZero())
        aBase[2] = aBase[0] % aBase[1];
    if (!aMatrix.isReset()) {
        aMatrix.c0 = turn(aMatrix.c0);
        aMatrix.c1 = turn(aMatrix.c1);
        aMatrix.c2 = turn(aMatrix.c2);
    }
}

bool ZqElementsABC_t_::isOpenMoveable(std::uint16_t open, const ZqVectorLong_t_&, ZqElementList_t_*) {
    return !this->open(open).hasNeighbour();
}

void ZqElementsABC_t_::getStartValues(const ZqNetKindContext_t_&) {}

void ZqElementsABC_t_::afterInsert() {}

std::int16_t ZqElementsABC_t_::hasSameData(const ZqElementsABC_t_* other) const {
    return isSameKind(other) ? 2 : 1;
}

void ZqElementsABC_t_::change(ZqNetEditing_t_& net, Zq3dReverse_t_* undo, ZqElementsABC_t_*& changed,
                              std::uint16_t open, ZqElementsABC_t_* by, std::uint16_t byOpen) {
    standardChangeNeighbour(net, undo, changed, open, by, byOpen);
}

void ZqElementsABC_t_::change(ZqNetEditing_t_& net, Zq3dReverse_t_* undo, ZqElementsABC_t_* replacement) {
    // The replacement takes this element's place in the net: its links, where it has none of its own at the same
    // place, and the elements that sit on this one.
    // Openings pair off one to one by place: where several lie at one place (a joint's two ends), each link goes
    // to a free one of them, facing the same way where there is one, so no link is left behind.
    // A link the replacement already holds at that place (a copy of this element brings all of them) is not
    // handed on a second time: the free opening beside it faces the other way.
    for (const ZqOpenPoint_t_& o : aOpenPoints) {
        if (!o.hasNeighbour())
            continue;
        const auto holds = [&](const ZqOpenPoint_t_& r) {
            return r.aPos == o.aPos && r.lNeighbourID == o.lNeighbourID;
        };
        if (std::any_of(replacement->openings().begin(), replacement->openings().end(), holds))
            continue;
        ZqOpenPoint_t_* theirs = nullptr;
        for (ZqOpenPoint_t_& r : replacement->openings()) {
            if (r.aPos != o.aPos || r.hasNeighbour())
                continue;
            if (!theirs)
                theirs = &r;
            if (r.aOpenX.sameDirection(o.aOpenX) > 0) {
                theirs = &r;
                break;
            }
        }
        if (theirs) {
            theirs->lNeighbourID = o.lNeighbourID;
            theirs->pNeighbour = o.pNeighbour;
        }
    }
    if (getDbFlag(ZqGetExtra))
        replacement->setDbFlag(ZqGetExtra);
    net.replace(this, replacement, undo);
}

void ZqElementsABC_t_::changeCopy(const ZqElementsABC_t_* other) {
    const std::uint32_t id = lId;
    *this = *other;
    setId(id);
}

ZqRect_t_& ZqElementsABC_t_::getInscriptionRect(const ZqPoint_t_&, std::int16_t index) {
    return aInscriptionRect[index == 1 ? 1 : 0];
}

ZqRect_t_* ZqElementsABC_t_::getInscriptionRect(std::int16_t k, std::int16_t index) {
    return k == 0 ? &aInscriptionRect[index == 1 ? 1 : 0] : nullptr;
}

void ZqElementsABC_t_::resetInscriptionRect(std::int16_t index) {
    aInscriptionRect[index == 1 ? 1 : 0].unJustify();
    aPlacedInscriptionRect[index == 1 ? 1 : 0].unJustify();
}

ZqRect_t_ ZqElementsABC_t_::storedInscriptionRect(std::int32_t set) const {
    const ZqRect_t_& box = aInscriptionRect[set];
    if (box == aDefaultInscriptionRect[set])
        return ZqRect_t_();
    // Drawn where it was placed, at another zoom than it was placed at, it is stored as it was placed.
    const ZqRect_t_& placed = aPlacedInscriptionRect[set];
    return placed.isJustified() && placed.x1 == box.x1 && placed.y1 == box.y1 ? placed : box;
}

ZqVectorLong_t_ ZqElementsABC_t_::getInscriptionStart(std::uint16_t& end, ZqRect_t_*, std::int16_t) {
    end = 0;
    return open(0).aPos;
}

bool ZqElementsABC_t_::getInscription(ZqNetViewABC_t_& data, ZqRect_t_*, ZqElementInfo_t_**, ZqElementInfo_t_**, bool) {
    Zq3dInscriptionContainer_t_* container = data.getInscriptions();
    return container && getDebugInscription(*container);
}

std::vector<QString> ZqElementsABC_t_::inscriptionTexts(ZqNetViewABC_t_& data, ZqRect_t_& box) {
    std::vector<QString> texts;
    ZqNameTable_t_<ZqElementInfo_t_>* shown = data.shownInscriptionFlags();
    Zq3dInscriptionContainer_t_* container = data.getInscriptions();
    if (!shown || !container || getDbFlag(ZqDbFlag_NoInscription))
        return texts;
    container->reset();
    container->resetTestMode();
    ZqElementInfo_t_** kernel = shown->kernel.empty() ? nullptr : shown->kernel.data();
    ZqElementInfo_t_** module = shown->module.empty() ? nullptr : shown->module.data();
    if (!getInscription(data, &box, kernel, module, false))
        return texts;
    for (const Zq3dInscription_t_* line = container->first(); line; line = container->next()) {
        QString text = line->aCell[0].sText;
        if (!line->aCell[1].sText.isEmpty())
            text = text.isEmpty() ? line->aCell[1].sText : text + " " + line->aCell[1].sText;
        texts.push_back(std::move(text));
    }
    return texts;
}

void ZqElementsABC_t_::drawInscription(ZqNetViewABC_t_& data, ZqRect_t_* rect) {
    const std::int16_t set = data.getInfoRectIndex();
    ZqRect_t_& box = rect ? *rect : aInscriptionRect[set];
    // A print or a file borrows the window's view and its data, but writes with texts of its own sizes: what it
    // writes is not what the picture shows.
    ZqDrawnInscription_t_ elsewhere;
    ZqDrawnInscription_t_& record = winData(data).aInscriptions[&box == &aInscriptionRect[set] ? 0 : 1];
    ZqDrawnInscription_t_& drawn = data.drawsOwnPicture() ? record : elsewhere;
    if (data.takesPictureBack()) {
        // What was written, where it was written: the element may have changed since.
        for (const ZqDrawnInscription_t_::Line& line : drawn.aLines)
            data.drawText(line.at, line.text);
        if (drawn.bLeader)
            data.drawLine(drawn.aLeader, 2);
        drawn.clear();
        return;
    }
    drawn.clear();
    ZqNameTable_t_<ZqElementInfo_t_>* shown = data.shownInscriptionFlags();
    Zq3dInscriptionContainer_t_* container = data.getInscriptions();
    if (!shown || !container || getDbFlag(ZqDbFlag_NoInscription))
        return;
    ZqRect_t_* drawnBy = &box == &aInscriptionRect[set] ? &aDefaultInscriptionRect[set] : nullptr;
    // A box that was placed (moved, sorted, or kept with the net) keeps its upper-left corner; any other
    // lies beside the element on the side its offset points to, its nearest corner at the offset.
    const bool placed = box.isJustified() && (!drawnBy || box != *drawnBy);
    if (drawnBy && data.drawsOwnPicture()) {
        // A box moved to another place is placed anew there, with the size it was given.
        ZqRect_t_& kept = aPlacedInscriptionRect[set];
        if (!placed)
            kept.unJustify();
        else if (!kept.isJustified() || kept.x1 != box.x1 || kept.y1 != box.y1)
            kept = box;
    }
    if (drawnBy && !placed && record.bHidden && data.drawsOwnPicture()) {
        box.unJustify();
        drawnBy->unJustify();
        return;
    }
    const std::vector<QString> texts = inscriptionTexts(data, box);
    if (texts.empty())
        return;
    std::vector<ZqPoint_t_> sizes;
    ZqPoint_t_ whole(0, 0);
    for (const QString& text : texts) {
        sizes.push_back(data.getTextSize(text));
        whole.x = std::max(whole.x, sizes.back().x);
        whole.y += sizes.back().y;
    }
    ZqPoint_t_ at;
    if (placed) {
        at = ZqPoint_t_(box.x1, box.y1);
    } else {
        const ZqPoint_t_& offset = container->getOffset();
        at = data.projectionStandard(container->getStart()) + offset;
        if (offset.x < 0)
            at.x -= whole.x;
        if (offset.y < 0)
            at.y -= whole.y;
        if (drawnBy && record.aShift != ZqPoint_t_(0, 0) && data.getZoom() > 0)
            at = at + ZqPoint_t_(std::int32_t(std::lround(record.aShift.x / double(data.getZoom()))),
                                 std::int32_t(std::lround(record.aShift.y / double(data.getZoom()))));
        // What a drawing mode shows before its click keeps its flags off those on the picture and off one
        // another, or leaves them out while there is no room beside it.
        if (drawnBy && data.drawsOwnPicture()) {
            ZqRect_t_ flag(at.x, at.y, at.x + whole.x, at.y + whole.y);
            if (!data.previewFlagPlace(*this, flag)) {
                box.unJustify();
                drawnBy->unJustify();
                return;
            }
            at = ZqPoint_t_(flag.x1, flag.y1);
        }
    }
    box.unJustify();
    box.add(at);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        data.drawText(at, texts[i]);
        drawn.aLines.push_back({at, texts[i]});
        box.add(at + sizes[i]);
        at.y += sizes[i].y;
    }
    if (drawnBy)
        *drawnBy = placed ? ZqRect_t_() : box;
    // A flag moved away from its element keeps a leader to the point it belongs to; one still beside it needs none,
    // unless the view found it as near another element's drawing, where it could be read as the other's.
    if (placed || (drawnBy && record.aShift != ZqPoint_t_(0, 0))) {
        const ZqPoint_t_ point = data.projectionStandard(container->getStart());
        const bool crowded = drawnBy && !placed && record.bCrowded;
        const bool besidePast = drawnBy && !placed && record.bBesidePast;
        ZqFlagLeader_t_ leader{point, point};
        const double reach = flagBesideReach(data);
        if (crowded || (!besidePast && !flagStandsBeside(point, inscriptionBody(*this, data), box, reach))) {
            // Where a body drawn over the line hides the point, the flag may stand beside the place past the body
            // its leader starts from, far as it is from the point.
            const ZqLeaderStart_t_ start = leaderStart(*this, data, point);
            if (crowded || !start.pointHidden || !flagStandsBeside(point, start, box, reach))
                leader = flagLeader(point, start, box, 0);
        }
        if (!leader.isEmpty()) {
            drawn.bLeader = true;
            drawn.aLeader[0] = leader.from;
            drawn.aLeader[1] = leader.to;
            data.drawLine(drawn.aLeader, 2);
        }
    }
    data.flagDrawn(*this);
}

QString ZqElementsABC_t_::getRootDescription() const {
    return {};
}

void ZqElementsABC_t_::drawDxf(ZqNetViewABC_t_& data) {
    draw2d(data);
}

bool ZqElementsABC_t_::isVisible(ZqNetViewABC_t_& data, std::int32_t) {
    if (data.getFlag(ZqNetViewABC_t_::AllVisible))
        return true;
    for (const auto& o : aOpenPoints)
        if (o.aPos.z < data.getLowerVisible() || o.aPos.z >= data.getUpperVisible())
            return false;
    return true;
}

std::int32_t ZqElementsABC_t_::getColor(ZqNetViewABC_t_&, std::int32_t) {
    return 2;
}

std::int32_t ZqElementsABC_t_::getThick(std::int32_t) {
    return 1;
}

std::int32_t ZqElementsABC_t_::getStyle(std::int32_t) {
    return 0;
}

void ZqElementsABC_t_::getFreeDrawPart(ZqNetViewABC_t_&, std::int32_t) {}

void ZqElementsABC_t_::getCuboidFace(ZqNetViewABC_t_&, std::int32_t, std::int32_t, std::int32_t) {}

ZqColorValueType_t_ ZqElementsABC_t_::conditionColor(ZqNetViewABC_t_&, std::int32_t, std::int32_t&) {
    return ZqColorValue_None;
}

ZqElementsABC_t_::AreaLook ZqElementsABC_t_::areaLook(ZqNetViewABC_t_& data) {
    const ZqColorElements_t_* colours = data.colorElements();
    if (!colours || !colours->bVisible)
        return {};
    const ZqColorArea_t_& area = getDbFlag(ZqDbFlag_NotInNet) ? colours->outNet : colours->inNet;
    switch (area.eType) {
    case ZqColorType_visible: return {};
    case ZqColorType_fix: return {false, ZqRainBowPaletteBase + area.lColor};
    case ZqColorType_hide: return {true, std::nullopt};
    case ZqColorType_color: {
        std::int32_t color = area.lColor;
        switch (conditionColor(data, area.lColor, color)) {
        case ZqColorValue_None: return {};
        case ZqColorValue_NoValue: return {false, ZqRainBowPaletteBase + area.lColor};
        case ZqColorValue_Value: return {false, ZqRainBowPaletteBase + color};
        }
        break;
    }
    }
    ZQ_UNREACH("unkown ZqColorType_t_");
}

void ZqElementsABC_t_::draw2d(ZqNetViewABC_t_& data) {
    if (!isVisible(data, -1))
        return;
    const AreaLook look = areaLook(data);
    if (look.hidden)
        return;
    draw2dCommands(data, look.color);
    data.resetColor();
    data.resetThick();
    data.resetStyle();
    drawInscription(data, nullptr);
}

void ZqElementsABC_t_::io(corelib::CZqSaxRead* reader, corelib::CZqSaxWrite* writer, std::uint32_t xmlFlags) {
    ioBase(reader, writer, xmlFlags);
}

std::uint32_t ZqElementsABC_t_::io(std::istream* in, std::ostream* out, std::int16_t version) {
    return ioBase(in, out, version);
}

bool ZqElementsABC_t_::init(std::int32_t, corelib::ZqFrame_t_*, std::int32_t) {
    return false;
}

ZqVectorFloat_t_ ZqElementsABC_t_::getPreferedOpen(ZqFoundOpen_t_&, std::int16_t) {
    return {};
}

std::uint16_t ZqElementsABC_t_::otherEnd(std::uint16_t n) const {
    return open(n).nOtherEnd;
}

void ZqElementsABC_t_::calcGlobalOpen() {
    const ZqMatrix_t_ m{aBase[0], aBase[1], aBase[2]};
    for (auto& o : aOpenPoints) {
        o.aOpenX = m * o.aOpenX;
        o.aOpenY = m * o.aOpenY;
    }
}

void ZqElementsABC_t_::identify(std::istream* in, std::ostream* out, std::int16_t, std::uint32_t& kind,
                                std::uint32_t& mutant) {
    ioField(in, out, kind);
    ioField(in, out, mutant);
}

ZqOpenPoint_t_& ZqElementsABC_t_::getOpening(std::uint16_t ref) const {
    if (ref == 0 || ref > getOpenCount())
        corelib::throwError(Error_t_(ErrorType::UnknownOpen, QString(": %1").arg(ref)));
    return open(ref - 1);
}

ZqElementsABC_t_* ZqElementsABC_t_::getChild(std::uint16_t ref) const {
    if (ref == 0 || ref >= getOpenCount())
        corelib::throwError(Error_t_(ErrorType::UnknownOpen, QString(": %1").arg(ref)));
    return open(ref).pNeighbour;
}

void ZqElementsABC_t_::setChild(ZqElementsABC_t_* child, std::uint16_t ref) {
    if (ref == 0 || ref >= getOpenCount())
        corelib::throwError(Error_t_(ErrorType::UnknownOpen, QString(": %1").arg(ref)));
    open(ref).setNeighbour(child);
}

ZqElementsABC_t_* ZqElementsABC_t_::getLinkedElemRef(std::uint16_t ref) const {
    return getOpening(ref).pLinkedElem;
}

void ZqElementsABC_t_::setLinkedElemRef(std::uint16_t ref, ZqElementsABC_t_* element) {
    ZqOpenPoint_t_& o = getOpening(ref);
    o.pLinkedElem = element;
    o.lLinkedElemNum = element ? element->getId() : 0;
}

std::int32_t ZqElementsABC_t_::getLinkedOpeningRef(const ZqElementsABC_t_* element) const {
    for (std::uint16_t i = 0; i < getOpenCount(); ++i)
        if (element && open(i).lLinkedElemNum == element->getId())
            return i + 1;
    return -1;
}

bool ZqElementsABC_t_::isOpeningLinked(std::uint16_t ref) const {
    return getOpening(ref).lLinkedElemNum != 0;
}

std::uint16_t ZqElementsABC_t_::getNumLinkedOpenings() const {
    std::uint16_t n = 0;
    for (const auto& o : aOpenPoints)
        n += o.hasNeighbour() ? 1 : 0;
    return n;
}

std::uint16_t ZqElementsABC_t_::getNumUndefOpenings() const {
    std::uint16_t n = 0;
    for (const auto& o : aOpenPoints)
        n += (o.lLinkedElemNum != 0 && o.lDefined == 0) ? 1 : 0;
    return n;
}

std::uint16_t ZqElementsABC_t_::getFirstUndefOpeningRef() const {
    for (std::uint16_t i = 0; i < getOpenCount(); ++i)
        if (open(i).lLinkedElemNum != 0 && open(i).lDefined == 0)
            return i + 1;
    return 0;
}

void ZqElementsABC_t_::setInputRef(std::uint16_t nOpenId) {
    ZQ_CHECK((nOpenId > 0) && (nOpenId <= aOpenPoints.getOpenCount()));
    nInputRef = nOpenId;
}

std::uint16_t ZqElementsABC_t_::getOutputRef() const {
    for (std::uint16_t i = 0; i < getOpenCount(); ++i)
        if (i + 1 != nInputRef && open(i).hasNeighbour())
            return i + 1;
    return 0;
}

ZqOpenPoint_t_* ZqElementsABC_t_::getOpen(const ZqOpenPoint_t_& other, bool exact) const {
    ZqOpenPoint_t_* fit = nullptr;
    for (auto& o : aOpenPoints) {
        if (o.aPos != other.aPos || (exact && o.aOpenX.sameDirection(other.aOpenX) >= 0))
            continue;
        if (fit && exact)
            corelib::throwError(Error_t_(ErrorType::NoOpenFit));
        if (!fit)
            fit = &o;
    }
    return fit;
}

ZqOpenPoint_t_* ZqElementsABC_t_::getSameOpen(const ZqOpenPoint_t_& other, bool exact) const {
    for (auto& o : aOpenPoints)
        if (o.aPos == other.aPos && (!exact || o.aOpenX.sameDirection(other.aOpenX) > 0))
            return &o;
    return nullptr;
}

std::uint16_t ZqElementsABC_t_::getOpenNumber(const ZqOpenPoint_t_& other, bool exact, bool same) const {
    const ZqOpenPoint_t_* o = same ? getSameOpen(other, exact) : getOpen(other, exact);
    return o ? static_cast<std::uint16_t>(o - aOpenPoints.begin()) : ZqNoOpen;
}

std::uint16_t ZqElementsABC_t_::getOpenNumberOf(std::uint32_t neighbourId) const {
    for (std::uint16_t i = 0; i < getOpenCount(); ++i)
        if (neighbourId != 0 && open(i).lNeighbourID == neighbourId)
            return i;
    return ZqNoOpen;
}

bool ZqElementsABC_t_::isPointOpen(const ZqVectorLong_t_& at) const {
    for (const auto& o : aOpenPoints)
        if (o.getOpenKind(ZqOpenPoint_t_::ZqOpenKind_Point) && o.aPos == at && o.hasNeighbour())
            return true;
    return false;
}

void ZqElementsABC_t_::initOpen(std::uint16_t n, const ZqVectorFloat_t_& x) {
    ZqOpenPoint_t_& o = open(n);
    o.aOpenX = x.norm();
    if (!o.aOpenY.isZero() && o.aOpenY.isPerpendicular(o.aOpenX)) {
        o.aOpenY = o.aOpenY.norm();
        return;
    }
    // The Y axis of the opening lies across it, taken from the first reference that is not along it.
    const ZqVectorFloat_t_ references[] = {aBase[2], ZqVectorFloat_t_(0, 0, 1), ZqVectorFloat_t_(0, 1, 0),
                                           ZqVectorFloat_t_(1, 0, 0)};
    for (const ZqVectorFloat_t_& r : references) {
        if (r.isZero() || r.sameDirection(o.aOpenX) != 0)
            continue;
        o.aOpenY = (r % o.aOpenX).norm();
        if (!o.aOpenY.isZero())
            return;
    }
}

bool ZqElementsABC_t_::setXbase() {
    if (getOpenCount() < 2 || open(0).aPos == open(1).aPos)
        return false;
    aBase[0] = ZqVectorFloat_t_(open(1).aPos - open(0).aPos).norm();
    return true;
}

bool ZqElementsABC_t_::setXbase(const ZqVectorFloat_t_& x) {
    if (x.isZero())
        return false;
    aBase[0] = x.norm();
    return true;
}

void ZqElementsABC_t_::setYbase() {
    const ZqVectorFloat_t_ up(0, 0, 1);
    ZqVectorFloat_t_ y = up % aBase[0];
    if (y.isZero())
        y = ZqVectorFloat_t_(0, 1, 0);
    aBase[1] = y.norm();
}

bool ZqElementsABC_t_::setYbase(const ZqVectorFloat_t_& y) {
    if (y.isZero() || y.sameDirection(aBase[0]) != 0)
        return false;
    // The part of y across X.
    aBase[1] = ((aBase[0] % y) % aBase[0]).norm();
    return true;
}

void ZqElementsABC_t_::setZbase() {
    aBase[2] = (aBase[0] % aBase[1]).norm();
    aMatrix = ZqMatrix_t_{aBase[0], aBase[1], aBase[2]};
}

bool ZqElementsABC_t_::setBasesAndOpens() {
    if (isXbaseNotSet() && !setXbase()) {
        if (getOpenCount() >= 2)
            return false;
        aBase[0] = ZqVectorFloat_t_(1, 0, 0);
    }
    if (isYbaseNotSet() || aBase[1].sameDirection(aBase[0]) != 0)
        setYbase();
    setZbase();
    if (getOpenCount() == 2) {
        initOpen(0, aBase[0]);
        initOpen(1, -aBase[0]);
    }
    return true;
}

bool ZqElementsABC_t_::testBase(corelib::ZqFrame_t_* frame, std::int32_t module) const {
    using corelib::ZqErrKindError;
    enum : std::int32_t {
        ZqElement_Error_no_X_base = 1,
        ZqElement_Error_no_Y_base = 2,
        ZqElement_Error_no_Z_base = 3,
        ZqElement_Error_XY_base_not_perpendicular = 4,
        ZqElement_Error_XZ_base_not_perpendicular = 5,
        ZqElement_Error_YZ_base_not_perpendicular = 6,
    };
    bool ok = true;
    const auto report = [&](std::int32_t number) {
        ok = false;
        if (frame)
            frame->ZqErrorMsg(corelib::ZqModul_t_(module), number, ZqErrKindError, {std::int32_t(lId)});
    };
    if (aBase[0].isZero())
        report(ZqElement_Error_no_X_base);
    if (aBase[1].isZero())
        report(ZqElement_Error_no_Y_base);
    if (aBase[2].isZero())
        report(ZqElement_Error_no_Z_base);
    if (!ok)
        return false;
    if (!aBase[0].isPerpendicular(aBase[1]))
        report(ZqElement_Error_XY_base_not_perpendicular);
    if (!aBase[0].isPerpendicular(aBase[2]))
        report(ZqElement_Error_XZ_base_not_perpendicular);
    if (!aBase[1].isPerpendicular(aBase[2]))
        report(ZqElement_Error_YZ_base_not_perpendicular);
    return ok;
}

bool ZqElementsABC_t_::testSamePos(corelib::ZqFrame_t_* frame, std::int32_t module) const {
    bool ok = true;
    for (const auto& o : aOpenPoints) {
        if (!o.hasNeighbour() || !o.pNeighbour)
            continue;
        const std::uint16_t j = o.pNeighbour->getOpenNumberOf(lId);
        if (j == ZqNoOpen || o.pNeighbour->open(j).aPos != o.aPos) {
            ok = false;
            if (frame)
                frame->ZqErrorMsg(corelib::ZqModul_t_(module), 20, corelib::ZqErrKindError, {std::int32_t(lId)});
        }
    }
    return ok;
}

bool ZqElementsABC_t_::testNotSamePos() const {
    return getOpenCount() < 2 || open(0).aPos != open(1).aPos;
}

void ZqElementsABC_t_::getGlobalVec(ZqVectorLong_t_& out, const ZqVectorLong_t_& local) const {
    out = (aMatrix.isReset() ? local : aMatrix * local) + aGlobalStart;
}

ZqVectorLong_t_ ZqElementsABC_t_::getLocalVec(const ZqVectorLong_t_& global) const {
    const ZqVectorFloat_t_ d(global - aGlobalStart);
    if (aMatrix.isReset())
        return ZqVectorLong_t_(d);
    return ZqVectorLong_t_(ZqVectorFloat_t_(d * aMatrix.c0, d * aMatrix.c1, d * aMatrix.c2));
}

bool ZqElementsABC_t_::uniteWith(Zq3dReverse_t_* undo, ZqNetEditing_t_& net, ZqElementsABC_t_*& other,
                                 ZqIdList_t_* ids) {
    if (!other || other == this || getOpenCount() != 2 || other->getOpenCount() != 2 || hasSameData(other) != 2 ||
        other->hasSameData(this) != 2 || !net.mayUnite(*this, *other))
        return false;
    const std::uint16_t i = getOpenNumberOf(other->getId());
    const std::uint16_t j = other->getOpenNumberOf(lId);
    if (i == ZqNoOpen || j == ZqNoOpen)
        return false;
    const std::uint16_t iFar = i == 0 ? 1 : 0;
    const std::uint16_t jFar = j == 0 ? 1 : 0;
    // Only ends that run on in a straight line make one element.
    if (open(i).aOpenX.sameDirection(other->open(jFar).aOpenX) <= 0)
        return false;
    if (ZqWqInterface_t_::distpntstraight(other->open(jFar).aPos, open(iFar).aPos, open(i).aPos) >= nearDistance)
        return false;
    net.willChange(this, undo);
    ZqElementsABC_t_* far =
        other->open(jFar).hasNeighbour() ? net.getElemList()->getElem(other->open(jFar).lNeighbourID) : nullptr;
    if (far)
        net.willChange(far, undo);
    uniteData(other);
    ZqOpenPoint_t_& end = open(i);
    end.aPos = other->open(jFar).aPos;
    end.resetNeighbour();
    if (far) {
        const std::uint16_t k = far->getOpenNumberOf(other->getId());
        if (k != ZqNoOpen)
            far->open(k).setNeighbour(this);
        end.setNeighbour(far);
    }
    // The additional elements of the other now sit on this one.
    if (other->getDbFlag(ZqGetExtra) && net.getElemList()) {
        for (ZqElementsABC_t_* extra : net.getElemList()->getZusElems(other->getId())) {
            net.willChange(extra, undo);
            extra->open(0).setNeighbour(this);
        }
        setDbFlag(ZqGetExtra);
    }
    if (undo)
        undo->willRemoved(other);
    const std::uint32_t otherId = other->getId();
    net.undrawAndRemove(other, true);
    other = nullptr;
    if (ids)
        ids->remove(otherId);
    net.hasChanged(this);
    if (far)
        net.hasChanged(far);
    return true;
}

bool ZqElementsABC_t_::setDivisionNeighbour(ZqElementsABC_t_* into, Zq3dReverse_t_* undo, ZqNetEditing_t_& net,
                                            ZqIdList_t_* ids, bool) {
    if (getOpenCount() != 2 || !into)
        return false;
    // The opening of the inserted element that lies on this element and points along it.
    ZqOpenPoint_t_* cut = nullptr;
    std::uint16_t along = ZqNoOpen;
    for (std::uint16_t k = 0; k < into->getOpenCount() && !cut; ++k) {
        ZqOpenPoint_t_& o = into->open(k);
        if (o.hasNeighbour() || distance(o.aPos) >= nearDistance || o.aPos == open(0).aPos || o.aPos == open(1).aPos)
            continue;
        cut = &o;
        along = k;
    }
    if (!cut)
        return false;
    const ZqVectorLong_t_ at = cut->aPos;
    ZqElementsABC_t_* second = clone();
    if (!second)
        return false;
    net.willChange(this, undo);
    ZqElementsABC_t_* far = open(1).hasNeighbour() ? net.getElemList()->getElem(open(1).lNeighbourID) : nullptr;
    if (far)
        net.willChange(far, undo);
    second->setId(net.getNewId());
    second->winData() = ZqWinDataContainer_t_();
    second->open(0).aPos = at;
    second->open(0).resetNeighbour();
    open(1).aPos = at;
    open(1).resetNeighbour();
    if (far) {
        const std::uint16_t k = far->getOpenNumberOf(lId);
        if (k != ZqNoOpen)
            far->open(k).setNeighbour(second);
        second->open(1).setNeighbour(far);
    }
    if (undo)
        undo->willAdded(second);
    net.drawAndAdd(second);
    net.targets().wasDividedTo(this, second);
    // The inserted element's other openings at the cut join this element and the new part.
    for (std::uint16_t k = 0; k < into->getOpenCount(); ++k) {
        ZqOpenPoint_t_& o = into->open(k);
        if (o.hasNeighbour() || o.aPos != at)
            continue;
        if (o.aOpenX.sameDirection(open(1).aOpenX) < 0 && !open(1).hasNeighbour()) {
            o.setNeighbour(this);
            open(1).setNeighbour(into);
        } else if (o.aOpenX.sameDirection(second->open(0).aOpenX) < 0 && !second->open(0).hasNeighbour()) {
            o.setNeighbour(second);
            second->open(0).setNeighbour(into);
        }
    }
    (void)along;
    if (ids) {
        ids->add(lId);
        ids->add(second->getId());
    }
    net.hasChanged(this);
    net.hasChanged(second);
    if (far)
        net.hasChanged(far);
    return true;
}

void ZqElementsABC_t_::captureNeighbour(ZqElementsABC_t_* other, Zq3dReverse_t_* undo, ZqNetEditing_t_& net) {
    for (auto& o : aOpenPoints) {
        if (!o.hasNeighbour())
            continue;
        ZqElementsABC_t_* n = net.getElemList()->getElem(o.lNeighbourID);
        ZqOpenPoint_t_* theirs = other->getOpen(o, false);
        if (!n || !theirs)
            continue;
        net.willChange(n, undo);
        const std::uint16_t k = n->getOpenNumberOf(lId);
        if (k != ZqNoOpen)
            n->open(k).setNeighbour(other);
        theirs->setNeighbour(n);
        o.resetNeighbour();
        net.hasChanged(n);
    }
}

void ZqElementsABC_t_::standardChangeNeighbour(ZqNetEditing_t_& net, Zq3dReverse_t_* undo, ZqElementsABC_t_* changed,
                                               std::uint16_t, ZqElementsABC_t_* by, std::uint16_t) {
    if (!changed || changed == this)
        return;
    const std::uint16_t k = getOpenNumberOf(changed->getId());
    if (k == ZqNoOpen || !by)
        return;
    net.willChange(this, undo);
    open(k).setNeighbour(by);
    net.hasChanged(this);
}

void ZqElementsABC_t_::reConnect(ZqElementList_t_* list, ZqIdList_t_* ids) {
    for (auto& o : aOpenPoints) {
        o.pNeighbour = o.hasNeighbour() ? list->getElem(o.lNeighbourID) : nullptr;
        if (ids && o.pNeighbour)
            ids->add(o.lNeighbourID);
    }
    pJoined = lJoinedId ? list->getElem(lJoinedId) : nullptr;
}

bool ZqElementsABC_t_::getBranchElemLeaf(ZqElementList_t_* list, ZqIdList_t_*) {
    // The end belongs to the branch like every other element on it: the mode selects it with the others. Written
    // into the selection beforehand, it would count as chosen already and a toggling pick would let go of it.
    if (list && !list->getElem(this))
        list->add(this);
    return true;
}

bool ZqElementsABC_t_::isNearPoint(const ZqVectorLong_t_& a, const ZqVectorLong_t_& b, float tolerance) const {
    return distancePoint(a, b) < tolerance;
}

bool ZqElementsABC_t_::isNearPoint(ZqNetViewABC_t_& data, const ZqVectorLong_t_& at, const ZqRect_t_& rect) const {
    return rect.isIn(data.projectionStandard(at));
}

bool ZqElementsABC_t_::isNearPoint(ZqNetViewABC_t_& data, const ZqVectorLong_t_& at, const ZqPoint_t_& p,
                                   float tolerance) const {
    const ZqPoint_t_ s = data.projectionStandard(at);
    const double dx = double(s.x) - p.x, dy = double(s.y) - p.y;
    const double reach = double(tolerance) / double(data.getZoom());
    return dx * dx + dy * dy <= reach * reach;
}

bool ZqElementsABC_t_::isNearPointElement(ZqNetViewABC_t_& data, const ZqVectorLong_t_& at, const ZqPoint_t_& p) const {
    const ZqPoint_t_ s = data.projectionStandard(at);
    const std::int64_t dx = std::int64_t(s.x) - p.x, dy = std::int64_t(s.y) - p.y;
    return dx * dx + dy * dy <= data.getCatchSquare();
}

bool ZqElementsABC_t_::isNearLine(const ZqVectorLong_t_& a, const ZqVectorLong_t_& b, const ZqVectorLong_t_& at) const {
    return distanceLine(a, b, at) < nearDistance;
}

bool ZqElementsABC_t_::isNearLineElement(ZqNetViewABC_t_& data, const ZqVectorLong_t_& a, const ZqVectorLong_t_& b,
                                         const ZqRect_t_& rect, bool inside) const {
    const ZqPoint_t_ pa = data.projectionStandard(a), pb = data.projectionStandard(b);
    if (inside)
        return rect.isIn(pa) && rect.isIn(pb);
    if (rect.isIn(pa) || rect.isIn(pb))
        return true;
    ZqPoint_t_ c1, c2;
    return ZqWqInterface_t_::clipWindow({rect.x1, rect.y1}, {rect.x2, rect.y2}, pa, pb, c1, c2);
}

bool ZqElementsABC_t_::isNearLineElement(ZqNetViewABC_t_& data, const ZqVectorLong_t_& a, const ZqVectorLong_t_& b,
                                         const ZqPoint_t_& p) const {
    return squareDistance(p, data.projectionStandard(a), data.projectionStandard(b)) <= double(data.getCatchSquare());
}

bool ZqElementsABC_t_::isNearEndpoint(const ZqVectorLong_t_& at) const {
    for (const auto& o : aOpenPoints)
        if (distancePoint(o.aPos, at) < nearDistance)
            return true;
    return false;
}

float ZqElementsABC_t_::distancePoint(const ZqVectorLong_t_& a, const ZqVectorLong_t_& at) const {
    return ZqWqInterface_t_::distpntline(at, a, a);
}

float ZqElementsABC_t_::distanceLine(const ZqVectorLong_t_& a, const ZqVectorLong_t_& b,
                                     const ZqVectorLong_t_& at) const {
    return ZqWqInterface_t_::distpntline(at, a, b);
}

float ZqElementsABC_t_::distanceStraightLine(const ZqVectorLong_t_& a, const ZqVectorLong_t_& b,
                                             const ZqVectorLong_t_& at) const {
    return ZqWqInterface_t_::distpntstraight(at, a, b);
}

void ZqElementsABC_t_::calcAndSetTargetPos(ZqTargetContainer_t_* targets) {
    if (!targets)
        return;
    targets->calcHighestPriority();
    // The openings that the elements at each chosen place offer decide how the element links there.
    targets->removeWrongPosition();
    for (std::uint16_t i = 0; i < getOpenCount() && i < targets->count(); ++i) {
        ZqTarget_t_& t = targets->getTarget(i);
        if (t.hasTargets())
            open(i).aPos = t.aResult.aPos;
    }
}

void ZqElementsABC_t_::calcAndSetTargetPosPoint(ZqTargetContainer_t_* targets) {
    if (!targets || targets->count() == 0)
        return;
    targets->calcHighestPriority();
    // Without the openings the elements there offer, a point element placed on a free pipe end would find
    // nothing to link to and stay loose beside it.
    targets->removeWrongPosition();
    ZqTarget_t_& t = targets->getTarget(0);
    if (!t.hasTargets())
        return;
    for (auto& o : aOpenPoints)
        o.aPos = t.aResult.aPos;
}

ZqVectorLong_t_ ZqElementsABC_t_::setTargetPosWithEndpoints(const ZqVectorLong_t_& at) const {
    for (const auto& o : aOpenPoints)
        if (distancePoint(o.aPos, at) < nearDistance)
            return o.aPos;
    return at;
}

bool ZqElementsABC_t_::setTargetConditionWithEndpoints(const ZqVectorLong_t_& at, ZqOpeningList_t_& list) {
    for (auto& o : aOpenPoints)
        if (o.aPos == at) {
            if (!o.hasNeighbour())
                list.add(ZqFoundOpen_t_(this, getPriority(at), ZqFoundOpen_t_::ZqOpening_Free,
                                        ZqOpenCondition_t_::ZqOpenCondition_Same, -o.aOpenX,
                                        o.aOpenY.isZero() ? acrossOf(o.aOpenX) : o.aOpenY));
            return false;
        }
    return true;
}

void ZqElementsABC_t_::setTargetConditionWithAllNeighbour(ZqOpeningList_t_& list) {
    for (auto& o : aOpenPoints)
        if (!o.hasNeighbour() && !o.aOpenX.isZero())
            list.add(ZqFoundOpen_t_(this, getPriority(o.aPos), ZqFoundOpen_t_::ZqOpening_Free,
                                    ZqOpenCondition_t_::ZqOpenCondition_Same, -o.aOpenX,
                                    o.aOpenY.isZero() ? acrossOf(o.aOpenX) : o.aOpenY));
}

ZqVectorLong_t_ ZqElementsABC_t_::getPipe3dPos(ZqNetViewABC_t_& data, const ZqPoint_t_& at) {
    const ZqVectorLong_t_ a = open(0).aPos, b = open(1).aPos;
    const ZqPoint_t_ pa = data.projectionStandard(a), pb = data.projectionStandard(b);
    // A pointer within catching distance of an end on the screen means that end: a point a few units short of it
    // would start a new element on the pipe's line and split off a stub.
    const auto screenDistance = [&at](const ZqPoint_t_& p) {
        const std::int64_t ex = std::int64_t(p.x) - at.x, ey = std::int64_t(p.y) - at.y;
        return ex * ex + ey * ey;
    };
    const std::int64_t da = screenDistance(pa), db = screenDistance(pb);
    if (std::min(da, db) <= data.getCatchSquare())
        return da <= db ? a : b;
    const double dx = double(pb.x) - pa.x, dy = double(pb.y) - pa.y;
    const double l2 = dx * dx + dy * dy;
    if (l2 <= 0)
        return a;
    const double t = std::clamp(((double(at.x) - pa.x) * dx + (double(at.y) - pa.y) * dy) / l2, 0.0, 1.0);
    const ZqVectorLong_t_ p(roundAway(a.x + t * (double(b.x) - a.x)), roundAway(a.y + t * (double(b.y) - a.y)),
                            roundAway(a.z + t * (double(b.z) - a.z)));
    return setTargetPosWithEndpoints(p);
}

bool ZqElementsABC_t_::isOpenMoveablePipe(std::uint16_t n, const ZqVectorLong_t_& to, ZqElementList_t_*) {
    const std::uint16_t other = n == 0 ? 1 : 0;
    return !open(n).hasNeighbour() && to != open(other).aPos;
}

ZqWinData_t_& ZqElementsABC_t_::winData(const ZqNetViewABC_t_& data) {
    return aWinData.getData(data.getViewId());
}

void ZqElementsABC_t_::startDraw(ZqNetViewABC_t_& data) {
    ZqWinData_t_& wd = winData(data);
    wd.aBox.unJustify();
    wd.aCommands.reset();
    aGlobalStart = open(0).aPos;
    data.startDraw();
}

void ZqElementsABC_t_::endDraw(ZqNetViewABC_t_& data) {
    ZqWinData_t_& wd = winData(data);
    data.growBondingBox(wd);
    wd.aCommands.endData();
    draw2d(data);
}

void ZqElementsABC_t_::setXyVisible(ZqNetViewABC_t_&) {
    aMatrix.idendity();
}

void ZqElementsABC_t_::setXySpin(ZqNetViewABC_t_& data, bool spin) {
    if (!spin) {
        aMatrix = ZqMatrix_t_{aBase[0], aBase[1], aBase[2]};
        if (aMatrix.isReset())
            aMatrix.idendity();
        return;
    }
    const ZqVectorFloat_t_ view = data.getViewDir();
    if (view.isZero()) {
        aMatrix.idendity();
        return;
    }
    // Local x and y lie in the screen plane.
    const ZqVectorFloat_t_ x = acrossOf(view);
    aMatrix = ZqMatrix_t_{x, (view % x).norm(), view.norm()};
}

void ZqElementsABC_t_::drawLine(ZqNetViewABC_t_& data, const ZqVectorLong_t_* points, std::int32_t count,
                                std::int32_t flag) {
    std::vector<ZqVectorLong_t_> global(std::size_t(std::max(0, count)));
    for (std::int32_t i = 0; i < count; ++i)
        getGlobalVec(global[std::size_t(i)], points[i]);
    data.drawLine(winData(data), global.data(), count, flag);
}

void ZqElementsABC_t_::drawLine(ZqNetViewABC_t_& data, const ZqVectorLong_t_& from, const ZqVectorLong_t_& to,
                                std::int32_t flag) {
    ZqVectorLong_t_ a, b;
    getGlobalVec(a, from);
    getGlobalVec(b, to);
    data.drawLine(winData(data), a, b, flag);
}

void ZqElementsABC_t_::drawGlobalLine(ZqNetViewABC_t_& data, const ZqVectorLong_t_& from, const ZqVectorLong_t_& to,
                                      std::int32_t flag) {
    data.drawLine(winData(data), from, to, flag);
}

void ZqElementsABC_t_::drawPoint(ZqNetViewABC_t_& data, const ZqVectorLong_t_& at, std::int32_t flag) {
    ZqVectorLong_t_ a;
    getGlobalVec(a, at);
    data.drawPoint(winData(data), a, flag);
}

void ZqElementsABC_t_::drawXyRect(ZqNetViewABC_t_& data, std::int32_t w, std::int32_t h) {
    const ZqVectorLong_t_ pts[5] = {{-w / 2, -h / 2, 0},
                                    {w - w / 2, -h / 2, 0},
                                    {w - w / 2, h - h / 2, 0},
                                    {-w / 2, h - h / 2, 0},
                                    {-w / 2, -h / 2, 0}};
    drawLine(data, pts, 5, -1);
}

void ZqElementsABC_t_::drawXyCircle(ZqNetViewABC_t_& data, std::int32_t r) {
    ZqVectorLong_t_ pts[circleSegments + 1];
    for (int i = 0; i <= circleSegments; ++i) {
        const double a = 2 * std::numbers::pi * i / circleSegments;
        pts[i] = ZqVectorLong_t_(roundAway(r * std::cos(a)), roundAway(r * std::sin(a)), 0);
    }
    drawLine(data, pts, circleSegments + 1, -1);
}

void ZqElementsABC_t_::drawSphereBorder(ZqNetViewABC_t_& data, std::int32_t radius, std::int32_t color) {
    const ZqMatrix_t_ saved = aMatrix;
    setXySpin(data, true);
    if (color >= 0)
        data.drawColor(winData(data), color);
    drawXyCircle(data, radius);
    if (color >= 0)
        data.resetColor(winData(data));
    aMatrix = saved;
}

void ZqElementsABC_t_::drawCuboid(ZqNetViewABC_t_& data, std::int32_t color, std::int32_t x, std::int32_t y,
                                  std::int32_t z) {
    data.drawCuboid(*this, color, x, y, z, -1);
}

void ZqElementsABC_t_::draw2dCommands(ZqNetViewABC_t_& data, std::optional<std::int32_t> areaColor) {
    using K = ZqDrawCommandContainer_t_::Kind;
    // A primitive without a colour of its own draws in the colour, thickness and style of its part of the
    // element (the whole element counts as part 0).
    bool ownColor = false;
    std::int32_t shownPart = INT32_MIN;
    // A line that the projection lays onto another one of the same look (the top and bottom edges of a box
    // seen from above) is drawn once: drawn twice, a highlight would take itself away again.
    // Kept on the stack: a whole net is drawn element by element. Past its size, lines are drawn as they come.
    std::array<std::array<std::int32_t, 5>, 32> drawn;
    std::size_t drawnCount = 0;
    const auto firstTime = [&](K kind, const ZqPoint_t_& a, const ZqPoint_t_& b) {
        const bool forward = a.x < b.x || (a.x == b.x && a.y <= b.y);
        const std::int32_t k = static_cast<std::int32_t>(kind);
        const std::array<std::int32_t, 5> key =
            forward ? std::array{k, a.x, a.y, b.x, b.y} : std::array{k, b.x, b.y, a.x, a.y};
        const auto end = drawn.begin() + std::ptrdiff_t(drawnCount);
        if (std::find(drawn.begin(), end, key) != end)
            return false;
        if (drawnCount < drawn.size())
            drawn[drawnCount++] = key;
        return true;
    };
    const auto partStyle = [&](std::int32_t part) {
        if (ownColor || part == shownPart)
            return;
        drawnCount = 0;
        shownPart = part;
        const std::int32_t p = std::max(part, 0);
        if (areaColor)
            data.drawColor(*areaColor);
        else
            data.drawColor(*this, p);
        data.drawThick(*this, p);
        data.drawStyle(*this, p);
    };
    for (const auto& c : winData(data).aCommands.commands()) {
        if (c.kind == K::Point || c.kind == K::Line)
            partStyle(c.part);
        if (c.kind != K::Point && c.kind != K::Line && c.kind != K::Layer)
            drawnCount = 0;
        switch (c.kind) {
        case K::Color:
            ownColor = true;
            data.drawColor(areaColor.value_or(c.value));
            break;
        case K::ColorRGB:
            ownColor = true;
            if (areaColor)
                data.drawColor(*areaColor);
            else
                data.drawColorRGB(c.value);
            break;
        case K::ResetColor:
            ownColor = false;
            shownPart = INT32_MIN;
            data.resetColor();
            break;
        case K::Thick: data.drawThick(c.value); break;
        case K::ResetThick: data.resetThick(); break;
        case K::Style: data.drawStyle(c.value); break;
        case K::ResetStyle: data.resetStyle(); break;
        case K::Point:
            if (firstTime(c.kind, c.a, c.a))
                data.drawPoint(c.a);
            break;
        case K::Line: {
            if (!firstTime(c.kind, c.a, c.b))
                break;
            const ZqPoint_t_ pts[2] = {c.a, c.b};
            data.drawLine(pts, 2);
            break;
        }
        case K::Layer:
            // A layer is chosen only in a file; the screen has none.
            if (data.writesFile())
                data.layer(c.value);
            break;
        }
    }
}

bool ZqElementsABC_t_::getDebugInscription(Zq3dInscriptionContainer_t_&) {
    return false;
}

bool ZqElementsABC_t_::testIO(std::uint32_t xmlFlags) const {
    return !((xmlFlags & ZqXmlFlag_NetOnly) && getDbFlag(ZqDbFlag_NotInNet));
}

bool ZqElementsABC_t_::isInscriptionVisible(bool on, const ZqElementInfo_t_* info) const {
    return on || (info && info->bVisible && !getDbFlag(ZqDbFlag_NoInscription));
}

ZqColorValueType_t_ ZqElementsABC_t_::getColorValue(ZqNetViewABC_t_& data) {
    Zq3dInscriptionContainer_t_* container = data.getInscriptions();
    if (!container)
        return ZqColorValue_None;
    ZqElementList_t_ owners;
    if (!getInscriptionElem(&owners) || owners.isEmpty())
        return ZqColorValue_None;
    ZqElementsABC_t_* owner = owners[0];
    container->reset();
    container->setTestMode();
    if (owner->getInscription(data, nullptr, nullptr, nullptr, true) && container->isTestModeReady()) {
        container->reset();
        container->resetTestMode();
        owner->getInscription(data, nullptr, nullptr, nullptr, true);
        return ZqColorValue_Value;
    }
    container->resetTestMode();
    return ZqColorValue_NoValue;
}

std::uint32_t ZqElementsABC_t_::ioBase(std::istream* in, std::ostream* out, std::int16_t version) {
    ZQ_CHECK(in || out);
    std::uint32_t kind = lKind, mutant = lMutant;
    identify(in, out, version, kind, mutant);
    if (in) {
        if (kind != lKind)
            corelib::throwError(Error_t_(ErrorType::WrongKind, QString(": %1").arg(kind)));
        lMutant = mutant;
    }
    std::uint32_t n = 8;
    n += ioField(in, out, lId);
    if (in)
        idChanged();
    n += ioField(in, out, lSerialNum);
    n += ioField(in, out, nParentRef);
    n += ioField(in, out, nInputRef);
    for (auto& b : aBase)
        for (float* f : {&b.x, &b.y, &b.z})
            n += ioField(in, out, *f);
    n += ioField(in, out, lJoinedId);
    for (int i = 0; i < 2; ++i) {
        ZqRect_t_ r = storedInscriptionRect(i);
        for (std::int32_t* v : {&r.x1, &r.y1, &r.x2, &r.y2})
            n += ioField(in, out, *v);
        if (in) {
            aInscriptionRect[i] = r;
            aPlacedInscriptionRect[i] = r;
            aDefaultInscriptionRect[i].unJustify();
        }
    }
    n += ioField(in, out, lDbFlags);
    n += aOpenPoints.io(in, out, version);
    if (in) {
        for (const ZqVectorFloat_t_& b : aBase)
            checkDirection(b);
        for (const ZqOpenPoint_t_& o : aOpenPoints) {
            checkPoint(o.aPos);
            checkDirection(o.aOpenX);
            checkDirection(o.aOpenY);
        }
        pJoined = nullptr;
        aMatrix = aBase[0].isZero() ? ZqMatrix_t_() : ZqMatrix_t_{aBase[0], aBase[1], aBase[2]};
    }
    return n;
}

void ZqElementsABC_t_::ioBase(corelib::CZqSaxRead* reader, corelib::CZqSaxWrite* writer, std::uint32_t xmlFlags) {
    ZQ_CHECK(reader || writer);
    using core::Variant;
    const auto leafU = [&](const char* name, std::uint32_t& v) {
        if (reader) {
            // The number comes from outside: one that does not fit the field is refused, not wrapped.
            const double value = reader->readLeaveNumber(name);
            if (!(value >= 0 && value < 4294967296.0))
                corelib::throwError(Error_t_(ErrorType::WrongValue, QString(": %1 %2").arg(name).arg(value)));
            v = std::uint32_t(value);
        } else
            writer->addLeave(name, double(v));
    };
    const auto leafB = [&](const char* name, bool& v) {
        if (reader)
            v = reader->readLeaveInt(name) != 0;
        else
            writer->addLeave(name, std::int16_t(v ? -1 : 0));
    };
    const auto branch = [&](const char* name, const Variant& id, auto body) {
        if (reader) {
            reader->readBranch(name);
        } else {
            writer->pushBranch(name, id);
        }
        body();
        if (writer)
            writer->popBranch();
    };
    std::uint32_t kind = lKind, mutant = lMutant;
    leafU("Elem", kind);
    leafU("Mut", mutant);
    if (reader) {
        if (kind != lKind)
            corelib::throwError(Error_t_(ErrorType::WrongKind, QString(": %1").arg(kind)));
        lMutant = mutant;
    }
    leafU("ID", lId);
    if (reader)
        idChanged();
    leafU("Num", lSerialNum);
    if (!(xmlFlags & ZqXmlFlag_NoBase)) {
        branch("Bx", {}, [&] { aBase[0].io(reader, writer); });
        branch("By", {}, [&] { aBase[1].io(reader, writer); });
        if (reader)
            setZbase();
    }
    leafU("Join", lJoinedId);
    bool on = !getDbFlag(ZqDbFlag_NoInscription);
    bool off = !on;
    leafB("Ion", on);
    leafB("Ioff", off);
    if (reader) {
        if (on)
            resetDbFlag(ZqDbFlag_NoInscription);
        else
            setDbFlag(ZqDbFlag_NoInscription);
    }
    if (!(xmlFlags & ZqXmlFlag_NoInscriptionRects))
        for (std::int32_t i = 0; i < 2; ++i)
            branch("Info", i, [&] {
                ZqRect_t_ r = storedInscriptionRect(i);
                r.io(reader, writer);
                if (reader) {
                    aInscriptionRect[i] = r;
                    aPlacedInscriptionRect[i] = r;
                    aDefaultInscriptionRect[i].unJustify();
                }
            });
    bool notInNet = getDbFlag(ZqDbFlag_NotInNet) != 0;
    bool extra = getDbFlag(ZqGetExtra) != 0;
    leafB("nNet", notInNet);
    leafB("hExt", extra);
    if (reader) {
        resetDbFlag(ZqDbFlag_NotInNet | ZqGetExtra);
        setDbFlag((notInNet ? std::uint32_t(ZqDbFlag_NotInNet) : 0u) | (extra ? std::uint32_t(ZqGetExtra) : 0u));
    }
    for (std::uint16_t i = 0; i < getOpenCount(); ++i) {
        ZqOpenPoint_t_& o = open(i);
        branch("Open", std::int32_t(i + 1), [&] {
            leafU("ID", o.lNeighbourID);
            if (!(xmlFlags & ZqXmlFlag_NoGeometry)) {
                branch("Pos", {}, [&] { o.aPos.io(reader, writer); });
                branch("Bx", {}, [&] { o.aOpenX.io(reader, writer); });
                branch("By", {}, [&] { o.aOpenY.io(reader, writer); });
            }
        });
    }
    std::uint32_t parent = nParentRef;
    leafU("OpRo", parent);
    nParentRef = std::uint16_t(parent);
}

std::uint16_t ZqElementsABC_t_::getNearestOpenNum(const ZqVectorLong_t_& at) const {
    std::uint16_t best = 0;
    float bestDistance = -1;
    for (std::uint16_t i = 0; i < getOpenCount(); ++i) {
        const float d = distancePoint(open(i).aPos, at);
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

bool ZqElementsABC_t_::isNearPointOpen(const ZqNetViewABC_t_& data, const ZqPoint_t_& at) const {
    for (const auto& o : aOpenPoints) {
        const ZqPoint_t_ p = data.projectionStandard(o.aPos);
        const std::int64_t dx = std::int64_t(p.x) - at.x, dy = std::int64_t(p.y) - at.y;
        if (dx * dx + dy * dy <= data.getCatchSquare())
            return true;
    }
    return false;
}

void ZqElementsABC_t_::uniteWithNeighbours(Zq3dReverse_t_* undo, ZqNetEditing_t_& net, ZqElementsABC_t_** tracked) {
    if (getOpenCount() != 2)
        return;
    ZqElementsABC_t_* self = this;
    for (std::uint16_t i = 0; i < 2; ++i) {
        ZqElementsABC_t_* n =
            self->open(i).hasNeighbour() ? net.getElemList()->getElem(self->open(i).lNeighbourID) : nullptr;
        if (!n || n->getOpenCount() != 2)
            continue;
        ZqElementsABC_t_* other = n;
        const std::uint32_t gone = other->getId();
        if (self->uniteWith(undo, net, other, nullptr)) {
            if (tracked && *tracked && (*tracked)->getId() == gone)
                *tracked = self;
            i = std::uint16_t(-1);
        }
    }
}

ZqVectorLong_t_ ZqElementsABC_t_::setTargetPosWithExtraElements(const ZqElementList_t_* net,
                                                                const ZqVectorLong_t_& at) const {
    if (!net || !getDbFlag(ZqGetExtra))
        return at;
    for (const ZqElementsABC_t_* extra : net->getZusElems(lId))
        if (distancePoint(extra->open(0).aPos, at) < nearDistance)
            return extra->open(0).aPos;
    return at;
}

bool ZqElementsABC_t_::setTargetConditionWithExtraElements(const ZqElementList_t_* net, const ZqVectorLong_t_& at,
                                                           ZqOpeningList_t_&) {
    if (!net || !getDbFlag(ZqGetExtra))
        return true;
    for (const ZqElementsABC_t_* extra : net->getZusElems(lId))
        if (extra->open(0).aPos == at)
            return false;
    return true;
}

void ZqElementsABC_t_::drawArrow(ZqNetViewABC_t_& data, const ZqVectorFloat_t_& dir, const ZqVectorFloat_t_& cross,
                                 std::int32_t size, std::int32_t kind) {
    const ZqVectorFloat_t_ d = dir.norm(), c = cross.norm();
    const auto point = [&](float along, float side) { return aGlobalStart + ZqVectorLong_t_(d * along + c * side); };
    const float s = float(size);
    const ZqVectorLong_t_ head[4] = {point(-s, s / 2), aGlobalStart, point(-s, -s / 2), point(-s, s / 2)};
    data.drawLine(winData(data), head, kind == 1 ? 4 : 3, -1);
}

namespace {

/// How far the unit vector `across`, laid at `at`, stands off the line along `ahead` on the view's picture, with its
/// side: units of the standard projection per 1000 model units.
float widthSeen(const ZqNetViewABC_t_& data, const ZqVectorLong_t_& at, const ZqPoint_t_& along,
                const ZqVectorFloat_t_& across) {
    constexpr float reach = 1000;
    const ZqPoint_t_ o = data.projectionStandard(at), c = data.projectionStandard(at + ZqVectorLong_t_(across * reach));
    const double cx = double(c.x) - o.x, cy = double(c.y) - o.y;
    return float((double(along.x) * cy - double(along.y) * cx) / std::hypot(double(along.x), double(along.y)));
}

}  // namespace

ZqVectorFloat_t_ ZqElementsABC_t_::crossSeenInView(const ZqNetViewABC_t_& data, const ZqVectorLong_t_& at,
                                                   const ZqVectorFloat_t_& ahead, const ZqVectorFloat_t_& cross) {
    constexpr float reach = 1000;
    const ZqPoint_t_ o = data.projectionStandard(at);
    const ZqPoint_t_ tip = data.projectionStandard(at + ZqVectorLong_t_(ahead * reach));
    const ZqPoint_t_ along(tip.x - o.x, tip.y - o.y);
    // A pipe seen end on shows no head whichever way it lies.
    if (std::hypot(double(along.x), double(along.y)) < 1)
        return cross;
    // The view sees the plane square to the pipe through two axes in it; the way across that stands off the pipe
    // the most on the picture is the blend of the two by how far each stands off.
    const ZqVectorFloat_t_ first = cross, second = (ahead % cross).norm();
    const float w1 = widthSeen(data, at, along, first), w2 = widthSeen(data, at, along, second);
    const float best = std::hypot(w1, w2);
    // Laid in the plane of its frame, the head keeps the look of the pair it belongs to as long as it reads as a
    // head; seen nearly edge on, as the mains of a pair one behind the other in an elevation, it would fold onto the
    // pipe's line and is turned into the plane the view looks at.
    if (!(best > 0) || std::abs(w1) >= best / 2)
        return cross;
    return (first * w1 + second * w2).norm();
}

void ZqElementsABC_t_::drawThroughArrowPipeLike(ZqNetViewABC_t_& data, std::int32_t kindA, std::int32_t kindB,
                                                std::int32_t kindC, float size, std::int32_t part,
                                                std::span<const std::pair<ZqVectorLong_t_, ZqVectorLong_t_>> partner) {
    if (getOpenCount() < 2)
        return;
    const ZqVectorLong_t_ from = open(0).aPos;
    const ZqVectorFloat_t_ line(open(1).aPos - from);
    const float length = line.len();
    if (!(length > 0) || !std::isfinite(length))
        return;
    ZqVectorFloat_t_ cross = getBase(1);
    if (cross.isZero() || line.sameDirection(cross) != 0)
        cross = getBase(2);
    if (cross.isZero() || line.sameDirection(cross) != 0)
        cross = line.perpendicular(std::abs(line.z) < std::abs(line.x) ? ZqVectorFloat_t_(0, 0, 1)
                                                                       : ZqVectorFloat_t_(1, 0, 0));
    // Square across the pipe: a frame axis at a slant to it (a pair leaving its root at 45°) would skew each head
    // to one side, one wing along the pipe and the other reaching out.
    const ZqVectorFloat_t_ ahead = line.norm();
    cross = cross - ahead * (cross * ahead);
    cross = crossSeenInView(data, from, ahead, cross.norm());
    float head = std::min(size, length / 4);
    // Drawn to the net's scale, an arrow wider than the double-pipe distance would reach across the partner pipe.
    if (data.getDataContainer())
        if (const std::int32_t pair = data.netEditing().doubleDistance(); pair > 0)
            head = std::min(head, float(pair));
    const ZqVectorLong_t_ keep = aGlobalStart;
    for (const std::int32_t kind : {kindA, kindB, kindC}) {
        if (kind < 0 || kind > 8 || kind % 3 == 2)
            continue;
        const float at = float(kind / 3 + 1) / 4;
        aGlobalStart = from + ZqVectorLong_t_(line * at);
        // As wide as long: half of the partner's distance to each side reaches half way to it.
        float arrow = head;
        for (const auto& [a, b] : partner)
            arrow = std::min(arrow, ZqWqInterface_t_::distpntline(aGlobalStart, a, b));
        // On the partner's line there is no room for one.
        if (!(arrow >= 1))
            continue;
        const ZqVectorFloat_t_ dir = kind % 3 == 0 ? line : -line;
        const ZqVectorFloat_t_ c = cross.norm(), d = dir.norm();
        const auto point = [&](float along, float side) {
            return aGlobalStart + ZqVectorLong_t_(d * along + c * side);
        };
        const ZqVectorLong_t_ strokes[3] = {point(-arrow, arrow / 2), aGlobalStart, point(-arrow, -arrow / 2)};
        data.drawLine(winData(data), strokes, 3, part);
    }
    aGlobalStart = keep;
}

}  // namespace bldmodel
