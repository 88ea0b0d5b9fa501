/// What a new element snaps to: the elements hit at each of its openings, the openings they offer with
/// the directions a joined element may take there, and the chosen result per opening.
#pragma once

#include "corelib/errors/exception.h"
#include "corelib/math/vectors.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace bldmodel {

using corelib::ZqVectorFloat_t_;
using corelib::ZqVectorLong_t_;
class ZqElementsABC_t_;
class ZqElementList_t_;
class ZqNetViewABC_t_;
class ZqOpenPoint_t_;

/// How a direction is tested against an opening.
class ZqOpenCondition_t_ {
public:
    enum ZqOpenKind_t_ : std::int32_t {
        ZqOpenCondition_Any = 0,
        ZqOpenCondition_Prefered = 1,  ///< any direction; this one unless replaced
        ZqOpenCondition_Same = 2,      ///< along the reference
        ZqOpenCondition_NotSame = 3,   ///< not along it; what a used direction becomes
        ZqOpenCondition_Across = 4,    ///< not perpendicular to it
        ZqOpenCondition_Against = 5,   ///< with a positive share of it
    };
    /// Below every cosine: the direction is not possible.
    static constexpr float impossible = -2.0f;

    ZqOpenCondition_t_(std::int32_t kind, const ZqVectorFloat_t_& openX, const ZqVectorFloat_t_& openY);

    bool operator==(const ZqOpenCondition_t_& o) const {
        return eOpenKind == o.eOpenKind && aOpenX == o.aOpenX && aOpenY == o.aOpenY;
    }
    bool isDirectPossible(const ZqVectorFloat_t_& d) const;
    float getCosAngle(const ZqVectorFloat_t_& d) const;
    ZqVectorFloat_t_ getFirstOpenX(const ZqVectorFloat_t_& deflt) const;

    std::int32_t eOpenKind;
    ZqVectorFloat_t_ aOpenX;  ///< direction an opening must have, a unit vector
    ZqVectorFloat_t_ aOpenY;  ///< across it, a unit vector
};

class ZqOpenConditionList_t_ : public std::vector<ZqOpenCondition_t_> {
public:
    void add(const ZqOpenCondition_t_& c) { push_back(c); }
    /// Marks the direction as used.
    void remove(const ZqVectorFloat_t_& d);
    bool isDirectPossible(const ZqVectorFloat_t_& d) const;
    /// -3 for an empty list.
    float getCosAngle(const ZqVectorFloat_t_& d) const;
    ZqVectorFloat_t_ getFirstOpenX(const ZqVectorFloat_t_& deflt) const;
    ZqVectorFloat_t_ getFirstOpenY(const ZqVectorFloat_t_& deflt) const;
};

/// One opening that a target offers.
class ZqFoundOpen_t_ {
public:
    enum ZqOpeningKind_t_ : std::int32_t {
        ZqOpening_None = 0,
        ZqOpening_Extra = 1,     ///< an extra target along the element
        ZqOpening_Free = 2,      ///< a free opening
        ZqOpening_Division = 3,  ///< the new element divides the target
        ZqOpening_Division2 = 4,
        ZqOpening_Replace = 5,   ///< the new element replaces the target
        ZqOpening_HelpTied = 6,  ///< a help element was put between the new element and the target
        ZqOpening_ErrorFirst = 8,
        ZqOpening_ErrorNoTarget = 9,
        ZqOpening_ErrorTaken = 10,
        ZqOpening_ErrorNoDivision = 13,
        ZqOpening_ErrorNoExtra = 16,
    };

    ZqFoundOpen_t_(ZqElementsABC_t_* element, std::int32_t priority, std::int32_t openingKind)
        : pElem(element), ePriority(priority), eOpeningKind(openingKind) {}
    ZqFoundOpen_t_(ZqElementsABC_t_* element, std::int32_t priority, std::int32_t openingKind,
                   std::int32_t conditionKind, const ZqVectorFloat_t_& openX, const ZqVectorFloat_t_& openY);

    /// The priority is not compared.
    bool operator==(const ZqFoundOpen_t_& o) const {
        return pElem == o.pElem && eOpeningKind == o.eOpeningKind && aConditions == o.aConditions;
    }
    ZqVectorFloat_t_ getOpenX(std::int32_t conditionKind) const;
    ZqVectorFloat_t_ getPreferedOpenX(std::int16_t n) const;
    ZqVectorFloat_t_ setPreferedOpen(const ZqVectorFloat_t_& x);

    ZqElementsABC_t_* pElem;
    std::int32_t ePriority;
    std::int32_t eOpeningKind;
    ZqOpenConditionList_t_ aConditions;
};

class ZqOpeningList_t_ : public std::vector<ZqFoundOpen_t_> {
public:
    /// False and nothing added when an equal one is listed.
    bool add(const ZqFoundOpen_t_& found);
    void remove(const ZqVectorFloat_t_& d);
    ZqVectorFloat_t_ getFirstOpenX(const ZqVectorFloat_t_& deflt) const;
    ZqVectorFloat_t_ getFirstOpenY(const ZqVectorFloat_t_& deflt) const;
    bool isDirectPossible(const ZqVectorFloat_t_& d, const ZqFoundOpen_t_*& chosen) const;
    const ZqFoundOpen_t_* bestFit(const ZqVectorFloat_t_& d) const;
    /// The preferred direction of the last entry: its first condition's reference when that condition is of the
    /// preferred kind, else (0,0,0). The list must not be empty.
    ZqVectorFloat_t_ getLastPreferedOpenX() const;
};

struct ZqFoundTarget_t_ {
    ZqElementsABC_t_* pElem;
    std::int32_t ePriority;
    ZqVectorLong_t_ aPos;  ///< the point caught, internal units (1/2000 m), global
};

/// Highest priority first; equal priorities in the order they came.
class ZqFoundTargetList_t_ : public std::vector<ZqFoundTarget_t_> {
public:
    void add(const ZqFoundTarget_t_& target);
};

class ZqTargetResult_t_ {
public:
    enum class ErrorType { OpenNotFound = 0 };
    class Error_t_ : public corelib::ClassError<ErrorType> {
    public:
        Error_t_(ErrorType type, const QString& detail, Position where = Position::current());
    };

    ZqTargetResult_t_() = default;
    explicit ZqTargetResult_t_(std::int32_t openingKind) : eOpeningKind(openingKind) {}
    explicit ZqTargetResult_t_(ZqElementsABC_t_* target) : pTarget(target) {}
    explicit ZqTargetResult_t_(const ZqVectorLong_t_& pos) : aPos(pos) {}
    /// Copies only while no help target is held.
    ZqTargetResult_t_(const ZqTargetResult_t_& other);
    ZqTargetResult_t_& operator=(const ZqTargetResult_t_& other);
    ~ZqTargetResult_t_();

    /// Deletes the help target; keeps the help openings.
    void clear();
    std::uint16_t getOpenCount() const { return static_cast<std::uint16_t>(aHelpOpenings.size()); }
    ZqVectorFloat_t_ getOpenX(std::uint16_t n, std::int16_t attempt);
    bool isDirectPossible(const ZqVectorFloat_t_& d);
    bool bestFit(const ZqVectorFloat_t_& d);
    /// Takes the first opening offered as target and kind; true when it is a joint somewhere along a pipe.
    bool isExtraTarget();
    /// Hands the help target over to the caller.
    ZqElementsABC_t_* takeHelpTarget() {
        ZqElementsABC_t_* help = pHelpTarget;
        pHelpTarget = nullptr;
        return help;
    }

    ZqElementsABC_t_* pTarget = nullptr;
    ZqElementsABC_t_* pHelpTarget = nullptr;  ///< owned
    std::int32_t eOpeningKind = 0;
    ZqVectorLong_t_ aPos;  ///< the point caught, internal units (1/2000 m), global
    ZqOpeningList_t_ aHelpOpenings;
    ZqOpeningList_t_ aTargetOpenings;
};

class ZqTarget_t_ {
public:
    ZqTarget_t_() = default;
    explicit ZqTarget_t_(const ZqVectorLong_t_& pos) : aResult(pos) {}

    void clear() {
        aFoundList.clear();
        aResult.clear();
    }
    bool hasTargets() const { return !aFoundList.empty(); }
    bool calcFirstHighestPriority();
    void removeWrongPosition(const ZqElementList_t_* net);

    ZqFoundTargetList_t_ aFoundList;
    ZqTargetResult_t_ aResult;
};

class ZqTargetContainer_t_ {
public:
    enum class ErrorType { TargetNotFound = 0, NoErrorOpening = 1 };
    class Error_t_ : public corelib::ClassError<ErrorType> {
    public:
        Error_t_(ErrorType type, const QString& detail = {}, Position where = Position::current());
    };
    static constexpr std::uint16_t noError = 0xFFFF;

    ZqTargetContainer_t_() = default;
    /// A copy holds copies of the targets, one by one, and the same error opening.
    ZqTargetContainer_t_(const ZqTargetContainer_t_& other);
    ZqTargetContainer_t_& operator=(const ZqTargetContainer_t_& other);
    ZqTargetContainer_t_(ZqTargetContainer_t_&&) = default;
    ZqTargetContainer_t_& operator=(ZqTargetContainer_t_&&) = default;

    void free();
    /// The net whose elements the targets are; null when there is none.
    void setNet(const ZqElementList_t_* net) { pNet = net; }
    const ZqElementList_t_* net() const { return pNet; }
    void addTargets(const std::vector<ZqElementsABC_t_*>& hits, const ZqVectorLong_t_& pos);
    ZqTarget_t_& getTarget(std::uint16_t n);
    std::uint16_t count() const { return static_cast<std::uint16_t>(aTargets.size()); }
    void calcHighestPriority();
    void removeWrongPosition();
    void addUsed(const ZqOpenPoint_t_& open);
    void addUsed(const ZqVectorLong_t_& pos, const ZqVectorFloat_t_& d);
    void wasDividedTo(ZqElementsABC_t_* old, ZqElementsABC_t_* part);
    void setZeroElement(ZqElementsABC_t_* element);
    void setErrOpening(std::uint16_t n, std::int32_t kind);
    std::uint16_t getErrOpening() const;
    ZqVectorLong_t_ getErrPos();
    bool hasError() const { return nErrOpening != noError; }

private:
    std::vector<std::unique_ptr<ZqTarget_t_>> aTargets;
    const ZqElementList_t_* pNet = nullptr;
    std::uint16_t nErrOpening = noError;
};

}  // namespace bldmodel
