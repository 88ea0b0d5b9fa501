/// The base of every element of a net window: identity, openings, frame, flags, inscription boxes and
/// per-view drawing data, with the virtual interface through which the document, the modes, the net
/// files and the calculation treat every kind alike.
#pragma once

#include "bldmodel/net/open_points.h"
#include "bldmodel/records/matrix.h"
#include "bldmodel/records/values.h"
#include "bldmodel/records/win_data.h"
#include "corelib/errors/exception.h"
#include "corelib/math/vectors.h"

#include <QString>
#include <optional>

#include <cstdint>
#include <iosfwd>
#include <span>
#include <utility>

namespace corelib {
class CZqSaxRead;
class CZqSaxWrite;
class ZqFrame_t_;
}  // namespace corelib

namespace datalink {
class CZQCMDatasource;
}

namespace bldmodel {

/// The two data sources of an element's mask: the columns every kind has, and those of the element's kind.
/// Either may be empty; its columns are then skipped.
struct ZqMaskPair_t_ {
    datalink::CZQCMDatasource* common = nullptr;
    datalink::CZQCMDatasource* specific = nullptr;
};

class ZqNetViewABC_t_;
class ZqNetKindContext_t_;
class ZqNetEditing_t_;
class ZqDataContainer_t_;
class Zq3dReverse_t_;
class ZqElementList_t_;
class ZqTargetContainer_t_;
class ZqTargetResult_t_;
class ZqFoundOpen_t_;
class ZqOpeningList_t_;
class Zq3dInscriptionContainer_t_;
struct ZqElementInfo_t_;
class ZqElementsABC_t_;

/// An element's pointer to its joined partner. Every live one is counted under the address it holds, so that
/// an element about to be destroyed can tell at once whether any other object still points at it, without
/// searching its list.
class ZqJoinedPointer_t_ {
public:
    ZqJoinedPointer_t_() = default;
    ZqJoinedPointer_t_(const ZqJoinedPointer_t_& other) : pTarget(other.pTarget) { hold(pTarget); }
    ZqJoinedPointer_t_& operator=(const ZqJoinedPointer_t_& other) { return *this = other.pTarget; }
    ZqJoinedPointer_t_& operator=(ZqElementsABC_t_* target) {
        if (target != pTarget) {
            hold(target);
            release(pTarget);
            pTarget = target;
        }
        return *this;
    }
    ~ZqJoinedPointer_t_() { release(pTarget); }
    operator ZqElementsABC_t_*() const { return pTarget; }
    /// True while some joined pointer holds this address.
    static bool isHeld(const ZqElementsABC_t_* target);

private:
    static void count(const ZqElementsABC_t_* target, bool up);
    static void hold(const ZqElementsABC_t_* target) {
        if (target)
            count(target, true);
    }
    static void release(const ZqElementsABC_t_* target) {
        if (target)
            count(target, false);
    }
    ZqElementsABC_t_* pTarget = nullptr;
};

/// Bits of the XML exchange of elements.
enum ZqXmlFlag_t_ : std::uint32_t {
    ZqXmlFlag_All = 0x0,
    ZqXmlFlag_NoBase = 0x2,              ///< leaves out the frame
    ZqXmlFlag_NoInscriptionRects = 0x4,  ///< leaves out the inscription boxes
    ZqXmlFlag_NoGeometry = 0x8,          ///< leaves out positions and directions of openings and boxes
    ZqXmlFlag_NetOnly = 0x10,            ///< only elements that are in the net
};

/// What `getColorValue` found.
enum ZqColorValueType_t_ : std::int16_t { ZqColorValue_None = 0, ZqColorValue_NoValue = 1, ZqColorValue_Value = 2 };

/// A hint to fetch the line at `p` from memory; it changes nothing else. Written as the instruction itself
/// where there is one, since the compiler may drop a loop of built-in hints as doing nothing.
inline void fetchAhead(const void* p) {
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(p)));
#else
    __builtin_prefetch(p);
#endif
}

class ZqElementsABC_t_ {
public:
    enum class ErrorType {
        NoOpenFit = 0,    ///< more than one opening fits a neighbour's
        UnknownOpen = 1,  ///< a reference beyond the openings
        NoFrame = 2,      ///< the frame cannot be built
        NoClone = 3,      ///< the kind makes no copies
        NoNeighbour = 4,  ///< a neighbour that is not joined
        WrongKind = 5,    ///< a stream record of another kind
        WrongValue = 6,   ///< a stored value that does not fit its field
    };
    class Error_t_ : public corelib::ClassError<ErrorType> {
    public:
        explicit Error_t_(ErrorType type, const QString& detail = {}, Position where = Position::current());
    };

    /// Stored flags.
    enum ZqDbFlag_t_ : std::uint32_t {
        ZqDbFlag_NotInNet = 0x1,
        ZqGetExtra = 0x2,  ///< a main element that has additional elements
        ZqDbFlag_NoInscription = 0x8,
    };
    /// Work flags, not stored.
    enum ZqWorkFlag_t_ : std::uint32_t {
        ZqWork_Virtual = 0x1,
        ZqWork_Extra = 0x2,
        ZqWork_Pipe = 0x4,
        ZqWork_Locked = 0x8,
        ZqWork_OrientationOpen = 0x10,
        ZqWork_Link = 0x20,
        ZqWork_PointLike = 0x40,
        ZqWork_Cube = 0x80,
        ZqWork_Consumer = 0x100,
        ZqWork_Adding = 0x200,
        ZqWork_NoHitList = 0x400,
        ZqWork_Flexible = 0x800,
        ZqWork_Copying = 0x1000,
        ZqWork_Moving = 0x2000,
        ZqWork_End = 0x4000,
        ZqWork_InscribedAlone = 0x8000,
    };
    enum ZqCuboidFace_t_ : std::int32_t {
        ZqFace_X0 = 0,
        ZqFace_X1 = 1,
        ZqFace_Y0 = 2,
        ZqFace_Y1 = 3,
        ZqFace_Top = 4,
        ZqFace_Bottom = 5
    };

    /// Until the parent reference is set.
    static constexpr std::uint16_t noParent = 0xFFFF;
    /// A hit in 3D is a distance below one internal unit.
    static constexpr float nearDistance = 1.0f;

    ZqElementsABC_t_(std::uint32_t kind, std::uint16_t openCount, std::uint32_t mutant);
    ZqElementsABC_t_(const ZqElementsABC_t_& other);
    ZqElementsABC_t_& operator=(const ZqElementsABC_t_& other);

    /// Elements live in a store of their own, each on whole cache lines and one after the other in the order they
    /// were made, which for a net read or drawn is largely the order its walks take. A walk over a large net then
    /// reads one line for an element's head and finds the next elements on the same pages, and the small blocks
    /// the elements hold (openings, texts) lie close together in the general heap instead of between them.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* p, std::size_t bytes) noexcept;

    // The virtual interface, in the order in which kinds override it.

    virtual ~ZqElementsABC_t_();
    /// Starts a calculation: every opening's linked element becomes its drawn neighbour.
    virtual void clearResults(bool bAnalysis);
    virtual void markNotInNet() { setDbFlag(ZqDbFlag_NotInNet); }
    virtual bool isStopElem() const { return false; }
    virtual std::uint32_t getSerialNum(std::int16_t part) const;
    /// False for an element outside the net.
    virtual bool isSerialNum(std::uint32_t number, std::int16_t part) const;
    virtual bool isSerialLeaf(std::int16_t part) const;
    /// The neighbour at the parent reference.
    virtual ZqElementsABC_t_* getParentElement() const;
    virtual bool isNear(const ZqVectorLong_t_& at) const;
    /// The element's box in the document's view inside (`inside`) or touching the rectangle.
    virtual bool isNear(ZqNetViewABC_t_& data, const ZqRect_t_& rect, bool inside);
    /// Where the element touches a rectangle exactly where the straight line between two of its points does (a
    /// pipe), those points; false where its box or its picture decides.
    virtual bool nearLine(ZqVectorLong_t_&, ZqVectorLong_t_&) const { return false; }
    virtual bool isNear(ZqNetViewABC_t_& data, const ZqPoint_t_& at);
    virtual bool isNearInscription(ZqNetViewABC_t_& data, const ZqRect_t_& rect, bool inside);
    virtual bool isNearInscription(ZqNetViewABC_t_& data, const ZqPoint_t_& at);
    virtual bool isFound(ZqNetViewABC_t_& data, const ZqRect_t_& rect, bool full);
    virtual bool isFound(ZqNetViewABC_t_& data, const ZqPoint_t_& at);
    /// From the element's segment, internal units.
    virtual float distance(const ZqVectorLong_t_& at) const;
    /// From its straight line.
    virtual float distanceStraight(const ZqVectorLong_t_& at) const;
    /// With nulls: whether the element can start a branch; else adds the branch's elements.
    virtual bool getBranchElem(ZqElementList_t_* list, ZqIdList_t_* ids);
    virtual bool getInscriptionElem(ZqElementList_t_* list);
    virtual void toggleInscription(ZqNetViewABC_t_& data, bool on);
    virtual bool getMaskElem(ZqElementList_t_* list);
    /// Copies the listed fields (ended by a negative index) between the element and its mask; answers
    /// the element's mask kind. Without container and pair only the kind.
    virtual std::int32_t copyMaskData(ZqDataContainer_t_* container, ZqMaskPair_t_* pair, bool toMask,
                                      std::uint16_t part, const std::int16_t* fields);
    virtual std::int32_t getPriority(const ZqVectorLong_t_& at) const;
    /// Where on the element a position of a new element's opening comes to lie; `net` holds the elements
    /// hung on it.
    virtual ZqVectorLong_t_ getTargetPos(const ZqElementList_t_* net, const ZqVectorLong_t_& at);
    /// Adds the openings that the element offers at a position.
    virtual void getTargetOpenCondition(const ZqElementList_t_* net, const ZqVectorLong_t_& at, ZqOpeningList_t_& list);
    /// Places the element on the targets under its openings; false when it cannot go there.
    virtual bool setBase(ZqTargetContainer_t_* targets, const ZqVectorFloat_t_* direction);
    /// A link element for a target result, owned by the caller; null when none can be made.
    virtual ZqElementsABC_t_* createLink(ZqTargetResult_t_& result);
    /// Called on the element that one being placed links to.
    virtual void tie(ZqTargetContainer_t_& targets, Zq3dReverse_t_* undo, ZqNetEditing_t_& net,
                     std::int32_t openingKind, const ZqVectorLong_t_& at, ZqElementsABC_t_* placed, ZqIdList_t_* ids);
    /// A heap copy of the same kind, or null for kinds that are never copied.
    virtual ZqElementsABC_t_* clone() const;
    /// The net kind this element carries at another element's open point.
    virtual std::int16_t getNetKind(const ZqOpenPoint_t_& open) const;
    virtual bool isSameKind(const ZqElementsABC_t_* other) const;
    virtual bool isGroupDataSameKind(ZqElementsABC_t_*& other, std::uint16_t mask);
    virtual ZqVectorLong_t_ get3dPos(ZqNetViewABC_t_& data, const ZqPoint_t_& at);
    virtual ZqVectorLong_t_ getEndsOnly3dPos(ZqNetViewABC_t_& data, const ZqPoint_t_& at);
    /// Joins `other` at the opening where their positions and directions meet.
    virtual void setNeighbour(ZqElementsABC_t_* other, Zq3dReverse_t_* undo, ZqIdList_t_* ids);
    /// One neighbour goes away: every opening that names it lets go.
    virtual void resetNeighbour(ZqElementsABC_t_* leaving, Zq3dReverse_t_* undo, ZqNetEditing_t_& net, ZqIdList_t_* ids,
                                ZqElementList_t_* removed);
    /// The element is deleted: its neighbours let go of it. True when the case was handled.
    virtual bool resetNeighbours(Zq3dReverse_t_* undo, ZqNetEditing_t_& net, ZqIdList_t_* ids,
                                 ZqElementList_t_* removed);
    /// Takes over the data of an element that is united into this one.
    virtual void uniteData(ZqElementsABC_t_* other);
    virtual void transform(const ZqVectorLong_t_& move, const ZqVectorLong_t_& grip, const ZqMatrix_t_& matrix,
                           const ZqVectorFloat_t_& mirror);
    virtual bool isOpenMoveable(std::uint16_t open, const ZqVectorLong_t_& to, ZqElementList_t_* list);
    /// Takes the start values of a new element from what its window's kind of net keeps; the model's own
    /// elements have none.
    virtual void getStartValues(const ZqNetKindContext_t_& kind);
    virtual void afterInsert();
    /// 0, 1 different, 2 same so far.
    virtual std::int16_t hasSameData(const ZqElementsABC_t_* other) const;
    /// The neighbour `changed` at opening `open` was replaced (by `by` at `byOpen`).
    virtual void change(ZqNetEditing_t_& net, Zq3dReverse_t_* undo, ZqElementsABC_t_*& changed, std::uint16_t open,
                        ZqElementsABC_t_* by, std::uint16_t byOpen);
    /// Replaces this element by `replacement` in the net and its view, recording the change.
    virtual void change(ZqNetEditing_t_& net, Zq3dReverse_t_* undo, ZqElementsABC_t_* replacement);
    /// Takes over another element's data.
    virtual void changeCopy(const ZqElementsABC_t_* other);
    /// The box under a point.
    virtual ZqRect_t_& getInscriptionRect(const ZqPoint_t_& at, std::int16_t index);
    /// Box k, null after the last.
    virtual ZqRect_t_* getInscriptionRect(std::int16_t k, std::int16_t index);
    virtual void resetInscriptionRect(std::int16_t index);
    /// The box of a set as the net keeps it: the user's place, or none while the drawing places it.
    ZqRect_t_ storedInscriptionRect(std::int32_t set) const;
    virtual ZqVectorLong_t_ getInscriptionStart(std::uint16_t& end, ZqRect_t_* rect, std::int16_t index);
    /// Fills the document's inscription container; true when there are lines.
    virtual bool getInscription(ZqNetViewABC_t_& data, ZqRect_t_* rect, ZqElementInfo_t_** kernel,
                                ZqElementInfo_t_** module, bool onlyText);
    virtual void drawInscription(ZqNetViewABC_t_& data, ZqRect_t_* rect);
    /// The lines the flag in `box` shows with what the element holds now, as its drawing writes them; none where
    /// it shows no flag. The inscription container holds them afterwards, with the flag's start and offset.
    std::vector<QString> inscriptionTexts(ZqNetViewABC_t_& data, ZqRect_t_& box);
    virtual QString getRootDescription() const;
    virtual void draw3d(ZqNetViewABC_t_& data) = 0;
    virtual void drawDxf(ZqNetViewABC_t_& data);
    /// `part` -1 the whole element.
    virtual bool isVisible(ZqNetViewABC_t_& data, std::int32_t part);
    virtual std::int32_t getColor(ZqNetViewABC_t_& data, std::int32_t part);
    virtual std::int32_t getThick(std::int32_t part);
    virtual std::int32_t getStyle(std::int32_t part);
    virtual void getFreeDrawPart(ZqNetViewABC_t_& data, std::int32_t part);
    virtual void getCuboidFace(ZqNetViewABC_t_& data, std::int32_t color, std::int32_t face, std::int32_t flag);
    /// Replays the recorded drawing of the document's view.
    virtual void draw2d(ZqNetViewABC_t_& data);
    /// The element's XML branch, read when given a reader.
    virtual void io(corelib::CZqSaxRead* reader, corelib::CZqSaxWrite* writer, std::uint32_t xmlFlags);
    /// The element's binary record, beginning with its identification; answers the byte count.
    virtual std::uint32_t io(std::istream* in, std::ostream* out, std::int16_t version);
    /// One pass of the element's own set-up after loading; true when it needs a further pass.
    virtual bool init(std::int32_t pass, corelib::ZqFrame_t_* frame, std::int32_t module);
    virtual ZqVectorFloat_t_ getPreferedOpen(ZqFoundOpen_t_& found, std::int16_t index);
    /// The opening at the other end, `ZqNoOpen` when none.
    virtual std::uint16_t otherEnd(std::uint16_t open) const;
    /// The global openings from the local ones through the frame.
    virtual void calcGlobalOpen();

    // Identity and flags

    std::uint32_t getId() const { return lId; }
    void setId(std::uint32_t id) {
        lId = id;
        idChanged();
    }
    std::uint32_t getKind() const { return lKind; }
    std::uint32_t getMutant() const { return lMutant; }
    void setMutant(std::uint32_t mutant) { lMutant = mutant; }
    std::uint32_t getStoredSerialNum() const { return lSerialNum; }
    void setSerialNum(std::uint32_t number) { lSerialNum = number; }

    std::uint32_t getDbFlag(std::uint32_t mask) const { return lDbFlags & mask; }
    void setDbFlag(std::uint32_t mask) { lDbFlags |= mask; }
    void resetDbFlag(std::uint32_t mask) { lDbFlags &= ~mask; }
    std::uint32_t getWorkFlag(std::uint32_t mask) const { return lWorkFlags & mask; }
    void setWorkFlag(std::uint32_t mask) { lWorkFlags |= mask; }
    void resetWorkFlag(std::uint32_t mask) { lWorkFlags &= ~mask; }
    void lock() { setWorkFlag(ZqWork_Locked); }
    void unlock() { resetWorkFlag(ZqWork_Locked); }
    bool isLocked() const { return getWorkFlag(ZqWork_Locked) != 0; }

    /// Reads or writes kind and mutant at the start of a binary record.
    static void identify(std::istream* in, std::ostream* out, std::int16_t version, std::uint32_t& kind,
                         std::uint32_t& mutant);

    // Openings

    ZqOpenPointContainer_t_& openings() { return aOpenPoints; }
    const ZqOpenPointContainer_t_& openings() const { return aOpenPoints; }
    std::uint16_t getOpenCount() const { return aOpenPoints.getOpenCount(); }
    ZqOpenPoint_t_& open(std::uint16_t n) const { return aOpenPoints[n]; }
    /// The opening with 1-based reference `ref`.
    ZqOpenPoint_t_& getOpening(std::uint16_t ref) const;
    /// The child at reference 1 … count-1, null when none.
    ZqElementsABC_t_* getChild(std::uint16_t ref) const;
    void setChild(ZqElementsABC_t_* child, std::uint16_t ref);
    ZqElementsABC_t_* getLinkedElemRef(std::uint16_t ref) const;
    void setLinkedElemRef(std::uint16_t ref, ZqElementsABC_t_* element);
    /// The 1-based reference of the opening linked to the element, -1 when none.
    std::int32_t getLinkedOpeningRef(const ZqElementsABC_t_* element) const;
    bool isOpeningLinked(std::uint16_t ref) const;
    std::uint16_t getNumLinkedOpenings() const;
    std::uint16_t getNumUndefOpenings() const;
    std::uint16_t getFirstUndefOpeningRef() const;
    std::uint16_t getParentRef() const { return nParentRef; }
    void setParentRef(std::uint16_t ref) { nParentRef = ref; }
    std::uint16_t getInputRef() const { return nInputRef; }
    /// Makes opening `nOpenId` (from 1) the input opening; it must be one of the element's openings.
    void setInputRef(std::uint16_t nOpenId);
    /// Stores the number as it stands, without the check: 0 (no input opening) where a reset or a walk of the net
    /// starts the element afresh, a partner's number in a copy, and the number of a record read back.
    void storeInputRef(std::uint16_t ref) { nInputRef = ref; }
    std::uint16_t getOutputRef() const;
    /// The element's opening that fits a neighbour's: same place, pointing the other way.
    ZqOpenPoint_t_* getOpen(const ZqOpenPoint_t_& other, bool exact = true) const;
    /// The opening at the same place pointing the same way.
    ZqOpenPoint_t_* getSameOpen(const ZqOpenPoint_t_& other, bool exact = true) const;
    std::uint16_t getOpenNumber(const ZqOpenPoint_t_& other, bool exact = true, bool same = false) const;
    /// The number of the opening joined to the element with this id, `ZqNoOpen` when none.
    std::uint16_t getOpenNumberOf(std::uint32_t neighbourId) const;
    /// Whether an occupied point opening sits at the position.
    bool isPointOpen(const ZqVectorLong_t_& at) const;
    void initOpen(std::uint16_t n, const ZqVectorFloat_t_& x);
    /// The opening nearest to a position; the lower number on a tie.
    std::uint16_t getNearestOpenNum(const ZqVectorLong_t_& at) const;
    /// Whether an opening lies within the catch distance of a screen point.
    bool isNearPointOpen(const ZqNetViewABC_t_& data, const ZqPoint_t_& at) const;

    // Frame: X along the element, Y across, Z = X × Y

    const ZqVectorFloat_t_& getBase(int axis) const { return aBase[axis]; }
    void setBaseAxis(int axis, const ZqVectorFloat_t_& v) { aBase[axis] = v; }
    /// From the first two openings; false when they coincide.
    bool setXbase();
    bool setXbase(const ZqVectorFloat_t_& x);
    /// The default: horizontal across X, or the global Y for a vertical X.
    void setYbase();
    /// False when the vector is parallel to X.
    bool setYbase(const ZqVectorFloat_t_& y);
    void setZbase();
    bool isXbaseNotSet() const { return aBase[0].isZero(); }
    bool isYbaseNotSet() const { return aBase[1].isZero(); }
    bool setBasesAndOpens();
    /// Adds the faults of the frame to the frame of messages; false when there are any.
    bool testBase(corelib::ZqFrame_t_* frame, std::int32_t module) const;
    /// Whether each opening's position equals that of its neighbour's fitting opening.
    bool testSamePos(corelib::ZqFrame_t_* frame, std::int32_t module) const;
    /// Whether the first two openings lie apart.
    bool testNotSamePos() const;
    const ZqMatrix_t_& getMatrix() const { return aMatrix; }
    void setMatrix(const ZqMatrix_t_& m) { aMatrix = m; }
    void setGlobalStart(const ZqVectorLong_t_& start) { aGlobalStart = start; }
    /// A local offset through the frame, plus the global start.
    void getGlobalVec(ZqVectorLong_t_& out, const ZqVectorLong_t_& local) const;
    ZqVectorLong_t_ getLocalVec(const ZqVectorLong_t_& global) const;

    // Joining

    ZqElementsABC_t_* getJoined() const { return pJoined; }
    std::uint32_t getJoinedId() const { return lJoinedId; }
    void setJoined(ZqElementsABC_t_* joined) {
        pJoined = joined;
        lJoinedId = joined ? joined->getId() : 0;
    }
    void setJoinedId(std::uint32_t id) {
        lJoinedId = id;
        pJoined = nullptr;
    }
    /// True while any element, in a list or not, holds a joined pointer to this one.
    bool isJoinedTarget() const { return ZqJoinedPointer_t_::isHeld(this); }
    /// Unites this two-ended element with `other` where they meet in a straight line; the united element
    /// is this one. True when they were united.
    bool uniteWith(Zq3dReverse_t_* undo, ZqNetEditing_t_& net, ZqElementsABC_t_*& other, ZqIdList_t_* ids);
    /// Inserts `into` where it divides this element: this element ends at it and a copy carries on.
    bool setDivisionNeighbour(ZqElementsABC_t_* into, Zq3dReverse_t_* undo, ZqNetEditing_t_& net, ZqIdList_t_* ids,
                              bool keepDirection);
    /// `other` takes over this element's neighbours.
    void captureNeighbour(ZqElementsABC_t_* other, Zq3dReverse_t_* undo, ZqNetEditing_t_& net);
    void standardChangeNeighbour(ZqNetEditing_t_& net, Zq3dReverse_t_* undo, ZqElementsABC_t_* changed,
                                 std::uint16_t open, ZqElementsABC_t_* by, std::uint16_t byOpen);
    /// Unites the element with each two-ended neighbour it runs on with in a straight line; `tracked` follows
    /// an element that is united away.
    void uniteWithNeighbours(Zq3dReverse_t_* undo, ZqNetEditing_t_& net, ZqElementsABC_t_** tracked = nullptr);
    /// Re-resolves the neighbour pointers of every opening and the joined pointer from the list.
    void reConnect(ZqElementList_t_* list, ZqIdList_t_* ids);
    /// The branch ends here.
    bool getBranchElemLeaf(ZqElementList_t_* list, ZqIdList_t_* ids);

    // Hit tests in 3D and on the screen

    bool isNearPoint(const ZqVectorLong_t_& a, const ZqVectorLong_t_& b, float tolerance) const;
    bool isNearPoint(ZqNetViewABC_t_& data, const ZqVectorLong_t_& at, const ZqRect_t_& rect) const;
    bool isNearPoint(ZqNetViewABC_t_& data, const ZqVectorLong_t_& at, const ZqPoint_t_& p, float tolerance) const;
    bool isNearPointElement(ZqNetViewABC_t_& data, const ZqVectorLong_t_& at, const ZqPoint_t_& p) const;
    bool isNearLine(const ZqVectorLong_t_& a, const ZqVectorLong_t_& b, const ZqVectorLong_t_& at) const;
    bool isNearLineElement(ZqNetViewABC_t_& data, const ZqVectorLong_t_& a, const ZqVectorLong_t_& b,
                           const ZqRect_t_& rect, bool inside) const;
    bool isNearLineElement(ZqNetViewABC_t_& data, const ZqVectorLong_t_& a, const ZqVectorLong_t_& b,
                           const ZqPoint_t_& p) const;
    bool isNearEndpoint(const ZqVectorLong_t_& at) const;
    float distancePoint(const ZqVectorLong_t_& a, const ZqVectorLong_t_& at) const;
    float distanceLine(const ZqVectorLong_t_& a, const ZqVectorLong_t_& b, const ZqVectorLong_t_& at) const;
    float distanceStraightLine(const ZqVectorLong_t_& a, const ZqVectorLong_t_& b, const ZqVectorLong_t_& at) const;

    // Targets

    /// Moves each opening to the highest-priority position of its target.
    void calcAndSetTargetPos(ZqTargetContainer_t_* targets);
    /// Moves every opening of a point-like element to target 0.
    void calcAndSetTargetPosPoint(ZqTargetContainer_t_* targets);
    /// A position on the element snaps to an end point within the catch distance.
    ZqVectorLong_t_ setTargetPosWithEndpoints(const ZqVectorLong_t_& at) const;
    bool setTargetConditionWithEndpoints(const ZqVectorLong_t_& at, ZqOpeningList_t_& list);
    /// A position on the element snaps to an additional element hung on it within one unit.
    ZqVectorLong_t_ setTargetPosWithExtraElements(const ZqElementList_t_* net, const ZqVectorLong_t_& at) const;
    /// False where an additional element already sits: nothing more may join there.
    bool setTargetConditionWithExtraElements(const ZqElementList_t_* net, const ZqVectorLong_t_& at,
                                             ZqOpeningList_t_& list);
    void setTargetConditionWithAllNeighbour(ZqOpeningList_t_& list);
    ZqVectorLong_t_ getPipe3dPos(ZqNetViewABC_t_& data, const ZqPoint_t_& at);
    bool isOpenMoveablePipe(std::uint16_t open, const ZqVectorLong_t_& to, ZqElementList_t_* list);

    // Drawing in element coordinates: start, draw through the document, end

    ZqWinDataContainer_t_& winData() { return aWinData; }
    ZqWinData_t_& winData(const ZqNetViewABC_t_& data);
    /// Asks for the element's own data ahead of its use. A loop over a large net calls it some elements in
    /// advance, so that the fetches from memory overlap instead of each waiting for the one before.
    void prefetch(int bytes = int(sizeof(ZqElementsABC_t_))) const {
        const auto* at = reinterpret_cast<const char*>(this);
        for (int line = 0; line < bytes; line += 64)
            fetchAhead(at + line);
    }
    /// The same for the openings, which lie apart from the element; the element itself should be at hand.
    void prefetchOpenings() const {
        for (const ZqOpenPoint_t_& o : aOpenPoints)
            fetchAhead(&o.aPos);
    }
    void startDraw(ZqNetViewABC_t_& data);
    /// Grows the document's box, ends the command list and replays it.
    void endDraw(ZqNetViewABC_t_& data);
    void setXyVisible(ZqNetViewABC_t_& data);
    /// Turns the frame to face the screen.
    void setXySpin(ZqNetViewABC_t_& data, bool spin);
    /// Offsets in element coordinates; colour -1 the current one.
    void drawLine(ZqNetViewABC_t_& data, const ZqVectorLong_t_* points, std::int32_t count, std::int32_t flag);
    void drawLine(ZqNetViewABC_t_& data, const ZqVectorLong_t_& from, const ZqVectorLong_t_& to, std::int32_t flag);
    /// From one global position to another.
    void drawGlobalLine(ZqNetViewABC_t_& data, const ZqVectorLong_t_& from, const ZqVectorLong_t_& to,
                        std::int32_t flag);
    void drawPoint(ZqNetViewABC_t_& data, const ZqVectorLong_t_& at, std::int32_t flag);
    void drawXyRect(ZqNetViewABC_t_& data, std::int32_t w, std::int32_t h);
    void drawXyCircle(ZqNetViewABC_t_& data, std::int32_t r);
    void drawSphereBorder(ZqNetViewABC_t_& data, std::int32_t radius, std::int32_t color);
    void drawCuboid(ZqNetViewABC_t_& data, std::int32_t color, std::int32_t x, std::int32_t y, std::int32_t z);
    /// An arrow head at the global start pointing along `dir`, `size` internal units long; kind 1 closes it.
    /// Up to three arrows along the line between the first two openings. Each kind k places one: k / 3 at a
    /// quarter, the middle or three quarters of the way, k % 3 pointing from opening 0 to 1, from 1 to 0, or
    /// no arrow. The heads are `size` long, at most a quarter of the line and at most the window's double-pipe
    /// distance (as wide as long, half of it to each side, so that they stay clear of the partner pipe), and
    /// recorded as part `part`. `partner` are the pipes of the partner's strand, from opening 0 to 1: where they
    /// pass an arrow closer than the double-pipe distance (a pair at a slant, whose pipes keep that distance
    /// along an axis only), the arrow is no longer than its distance from them.
    void drawThroughArrowPipeLike(ZqNetViewABC_t_& data, std::int32_t kindA, std::int32_t kindB, std::int32_t kindC,
                                  float size, std::int32_t part,
                                  std::span<const std::pair<ZqVectorLong_t_, ZqVectorLong_t_>> partner = {});
    /// The way across a head at `at` on a line along the unit vector `ahead`: the unit vector `cross`, square to
    /// `ahead`, unless the view sees it so nearly edge on that the head would fold onto the line; then the way
    /// square to `ahead` that the view sees widest.
    static ZqVectorFloat_t_ crossSeenInView(const ZqNetViewABC_t_& data, const ZqVectorLong_t_& at,
                                            const ZqVectorFloat_t_& ahead, const ZqVectorFloat_t_& cross);
    void drawArrow(ZqNetViewABC_t_& data, const ZqVectorFloat_t_& dir, const ZqVectorFloat_t_& cross, std::int32_t size,
                   std::int32_t kind);
    std::int32_t getPointColor(ZqNetViewABC_t_& data) { return getColor(data, 0); }
    std::int32_t getPointThick() { return getThick(0) + 1; }
    /// Replays the recorded drawing; a colour given draws every part and primitive in it.
    void draw2dCommands(ZqNetViewABC_t_& data, std::optional<std::int32_t> areaColor = std::nullopt);
    /// What the window's colour areas make of the element while it colours by condition.
    struct AreaLook {
        bool hidden = false;                ///< not drawn at all
        std::optional<std::int32_t> color;  ///< palette index of the one colour it is drawn in
    };
    AreaLook areaLook(ZqNetViewABC_t_& data);
    /// The rainbow position of the element's value under the colouring conditions: `ZqColorValue_None` when it
    /// has no inscription to colour by (it keeps its own colours), `ZqColorValue_NoValue` when that yields no
    /// line (it takes `areaColor`).
    virtual ZqColorValueType_t_ conditionColor(ZqNetViewABC_t_& data, std::int32_t areaColor, std::int32_t& color);
    /// Whether the element shows the way of a flow a calculation found through it (a pipe's arrows).
    virtual bool showsFlow() const { return false; }
    /// Whether a pipe can be joined to the element's openings. A body that joins the net through another element
    /// answers false: a pipe drawn to its connections would be joined to nothing there.
    virtual bool joinsAtOpenings() const { return true; }
    /// Stops showing that flow: an edit left no way for it through the element.
    virtual void dropFlow() {}
    /// Whether the element's drawing took in other elements that an edit has changed since, so that it is drawn anew
    /// once the edit is done: a pipe's arrows keep clear of its partner's strand.
    virtual bool drawnFromOutdated(ZqNetViewABC_t_&) { return false; }
    /// Adds to `out` the elements of the net whose drawing may take in this one: as it stands in the net, or, for the
    /// copy an edit kept of it, as it stood before. Only these can be drawn from an outdated picture of it.
    virtual void addDrawnWith(ZqNetViewABC_t_&, std::vector<ZqElementsABC_t_*>&) {}
    /// What the element is to the ways a flow takes through the net.
    enum class ZqFlowPart_t_ {
        Through,  ///< the flow passes from any of its openings to any other
        Source,   ///< the flow leaves by opening 0 and comes back by opening 1; the other openings lead elsewhere
        Outlet,   ///< the flow leaves the drawn net here and comes back at another such end
        Barrier,  ///< no flow passes
    };
    virtual ZqFlowPart_t_ flowPart() const { return ZqFlowPart_t_::Through; }
    bool getDebugInscription(Zq3dInscriptionContainer_t_& container);
    bool testIO(std::uint32_t xmlFlags) const;
    bool isInscriptionVisible(bool on, const ZqElementInfo_t_* info) const;
    /// 0 without inscription container or inscription element, 2 with a value, else 1.
    ZqColorValueType_t_ getColorValue(ZqNetViewABC_t_& data);

protected:
    /// Called after the number changed: set, taken over from another element or read. A kind that keeps the number
    /// in its own data as well brings that copy along here, so that reading the data never has to.
    virtual void idChanged() {}
    /// The element base's part of the binary record.
    std::uint32_t ioBase(std::istream* in, std::ostream* out, std::int16_t version);
    /// The element base's part of the XML branch.
    void ioBase(corelib::CZqSaxRead* reader, corelib::CZqSaxWrite* writer, std::uint32_t xmlFlags);
    /// For kinds that are never copied.
    [[noreturn]] void noClone() const;

    std::uint32_t lId = 0;         ///< element number, unique in its list
    std::uint32_t lKind;           ///< element type number
    std::uint32_t lMutant;         ///< the variant of the kind
    std::uint32_t lSerialNum = 0;  ///< serial number, as stored
    // The net walks read the id, kind, flags and openings of every element they pass: these stay together at
    // the front of the object.
    std::uint32_t lDbFlags = 0;    ///< 1 not in the net, 2 has additional elements, 8 own inscription off
    std::uint32_t lWorkFlags = 0;  ///< the `ZqWork_…` flags
    // A selection asks every element it takes for its partner.
    ZqJoinedPointer_t_ pJoined;
    std::uint32_t lJoinedId = 0;  ///< element number of the joined element, 0 none
    std::uint16_t nParentRef =
        noParent;                 ///< number of the opening towards the parent, from 1; 0 none, `noParent` until set
    std::uint16_t nInputRef = 0;  ///< number of the input opening
    // Up to here and with the openings' pointer the head is 64 bytes: an element placed on a cache line of its
    // own gives a walk everything it reads of it in one line.
    ZqOpenPointContainer_t_ aOpenPoints;
    ZqVectorFloat_t_ aBase[3];  ///< the element's axes, unit vectors
    ZqMatrix_t_ aMatrix;
    ZqVectorLong_t_ aGlobalStart;  ///< the element's reference point, internal units (1/2000 m), global
    /// The inscription boxes, [0] for the views from aside and [1] for the plan view (`getInfoRectIndex`), in
    /// the standard projection of such a view, internal units.
    ZqRect_t_ aInscriptionRect[2];
    /// The boxes as the drawing last placed them by itself. A box that differs was placed by the user and keeps
    /// its place; one that does not is placed afresh at each drawing, so that it stays beside the element at
    /// any zoom, and is not stored with the net.
    ZqRect_t_ aDefaultInscriptionRect[2];
    /// A placed box as it was placed, or read with the net. On the picture its lower corner follows the size the
    /// texts take at the zoom; the net keeps this one, so that a zoom changes nothing the net stores.
    ZqRect_t_ aPlacedInscriptionRect[2];
    ZqWinDataContainer_t_ aWinData;
};

}  // namespace bldmodel
