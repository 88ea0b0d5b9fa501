/*
 * Implements the elements of a pipe net: fittings, mixers, pump, valves, component, boiler,
 * consumers and the root, most of them a drawable shape joined to a calculation record. The
 * templates at the top store and compare shape, extra part and record in a fixed order, and the
 * concrete classes hook into them. Placing a boiler or root settles positions first, then the X, Y
 * and Z axes, then the global openings, and connects to the targets last, where createLink may
 * supply a fitting. After loading, init rebuilds missing axes from the neighbours in passes 0 and
 * 1. A special radiator and its valve are linked both ways, and each answers questions with the
 * other's data.
 */
#include "pipecalc/elements/kinds.h"

#include "bldmodel/net/element_list.h"
#include "bldmodel/net/net_editing.h"
#include "bldmodel/net/net_view.h"
#include "bldmodel/net/targets.h"
#include "bldmodel/snap/geometry.h"
#include "corelib/xml/reader.h"
#include "corelib/xml/writer.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/records/binary_io.h"
#include "pipecalc/records/xml_keys.h"
#include "pipecalc/records/xml_leaves.h"
#include "pipecalc/vdi/calc_errors.h"

#include <cmath>
#include <memory>
#include <optional>
#include <tuple>

namespace pipecalc {
namespace {

using bldmodel::ZqElementsABC_t_;
using bldmodel::ZqNetViewABC_t_;

// The pointer from the name table is dereferenced unchecked, so a name passed here must have an
// entry there.
const QString& key(RcXmlName_t_ name) {
    return *pipeNetXmlName(name);
}

// The difference is formed in double, and a difference of exactly realEps still counts as equal. A
// NaN on either side compares as different, even with itself.
bool near(float a, float b) {
    return std::fabs(static_cast<double>(a) - b) <= realEps;
}

// Overload for the pipe record, whose XML method is ioXml instead of io. As an exact non-template
// match it wins over the template below, so the call in RcRecordKind::io needs no case of its own.
void recordXml(RcElementRohr_t_& r, corelib::CZqSaxRead* reader, corelib::CZqSaxWrite* writer,
               RcElementsABC_t_& element) {
    if (r.ioXml(reader, writer, element.holdsResults()) && reader)
        element.hold(RcHeld_Results);
}
/// What the record's kind calculates goes with the element's other results: empty where it holds none, held once
/// one is read.
template <class Record>
void recordXml(Record& r, corelib::CZqSaxRead* reader, corelib::CZqSaxWrite* writer, RcElementsABC_t_& element) {
    // The return value matters on reading alone: when writing, reader is null and the held flags
    // stay as they are. holdsResults is asked before the call, so it tells the state from before
    // this read.
    if (r.io(reader, writer, element.holdsResults()) && reader)
        element.hold(RcHeld_Results);
}

// The sameRecord overloads answer 2 for the same data and 1 for different data, the scale
// hasSameData uses. A new record type needs an overload here before RcRecordKind can be
// instantiated with it.
int sameRecord(const RcElementRohr_t_& a, const RcElementRohr_t_& b) {
    return a.hasSameData(b);
}
int sameRecord(const RcElementVentil_t_& a, const RcElementVentil_t_& b) {
    return a.hasSameData(b);
}
int sameRecord(const RcElementHk_t_& a, const RcElementHk_t_& b) {
    return a.hasSameData(b);
}
// Key and flags must match exactly, the two pressures within realEps. The value pCa, which the
// pump passes to its group rows, takes no part, so two pumps differing in it alone count as the
// same.
int sameRecord(const RcElementPumpe_t_& a, const RcElementPumpe_t_& b) {
    const bool same = a.aKey == b.aKey && a.nFlags == b.nFlags && near(a.p, b.p) && near(a.pNull, b.pNull);
    return same ? 2 : 1;
}
// DNca and pDrCa, which go to the group rows, are left out of the comparison. The count Anz is
// compared exactly, the float values within realEps.
int sameRecord(const RcElementKomp_t_& a, const RcElementKomp_t_& b) {
    const bool same = a.aKey == b.aKey && near(a.DN, b.DN) && near(a.zeta, b.zeta) && near(a.pDrop, b.pDrop) &&
                      near(a.kv, b.kv) && a.Anz == b.Anz;
    return same ? 2 : 1;
}

constexpr std::int32_t valveSymbolSize = 300;
constexpr std::uint16_t mixerValveMark = 512;

/// Internal units of a length in metres.
constexpr std::int32_t internal(double metres) {
    // The cast cuts off the fraction towards zero. With the 100 units to 0.05 m that
    // valveConnection uses, internal(0.03) is 60 and internal(0.1) is 200.
    return static_cast<std::int32_t>(metres * corelib::internalUnitsPerMetre);
}

}  // namespace

// The order shape, kind's own part, record is the layout of the binary net data and is the same
// for reading and writing. Moving one of the three calls makes stored nets unreadable. The result
// is the sum of what the three parts report.
template <class Shape, class Record>
std::uint32_t RcRecordKind<Shape, Record>::io(std::istream* in, std::ostream* out, std::int16_t version) {
    std::uint32_t n = Shape::io(in, out, version);
    n += ioKindStream(in, out);
    return n + record.io(in, out);
}

template <class Shape, class Record>
void RcRecordKind<Shape, Record>::io(corelib::CZqSaxRead* reader, corelib::CZqSaxWrite* writer,
                                     std::uint32_t xmlFlags) {
    // When testIO refuses, nothing is read or written, not even the shape's part.
    if (!this->testIO(xmlFlags))
        return;
    // The XML order is shape, ioXmlBefore, record, ioKindXml. A description therefore stands
    // before the record and the mixer's temperatures after it.
    Shape::io(reader, writer, xmlFlags);
    ioXmlBefore(reader, writer);
    recordXml(record, reader, writer, *this);
    ioKindXml(reader, writer);
}

// A base result other than 2 is handed on unchanged, so the record is compared just when the
// shapes already agree.
template <class Shape, class Record>
std::int16_t RcRecordKind<Shape, Record>::hasSameData(const ZqElementsABC_t_* other) const {
    const std::int16_t base = Shape::hasSameData(other);
    if (base != 2)
        return base;
    // The cast succeeds for every class built on the same shape and record, so it does not tell
    // kinds apart; that is left to the shape's comparison. Another shape or record type gives null
    // and the answer 1.
    const auto* same = dynamic_cast<const RcRecordKind*>(other);
    return same ? static_cast<std::int16_t>(sameRecord(record, same->record)) : std::int16_t{1};
}

// The member templates are defined in this source file, so other units can link only against the
// pairs instantiated here. A class with a new pair of shape and record needs its own line.
template class RcRecordKind<ZqPointLikeABC_t_, RcElementRohr_t_>;
template class RcRecordKind<ZqLinkLikeABC_t_, RcElementRohr_t_>;
template class RcRecordKind<ZqEndElemABC_t_, RcElementRohr_t_>;
template class RcRecordKind<ZqPipeLikeABC_t_, RcElementRohr_t_>;
template class RcRecordKind<ZqPointLikeABC_t_, RcElementVentil_t_>;
template class RcRecordKind<ZqExtraLikeABC_t_, RcElementVentil_t_>;
template class RcRecordKind<ZqPointLikeABC_t_, RcElementPumpe_t_>;
template class RcRecordKind<ZqExtraLikeABC_t_, RcElementKomp_t_>;
template class RcRecordKind<ZqCubeLikeABC_t_, RcElementHk_t_>;

template <class Shape, class Record>
std::int16_t RcDescribedKind<Shape, Record>::hasSameData(const ZqElementsABC_t_* other) const {
    const std::int16_t same = RcRecordKind<Shape, Record>::hasSameData(other);
    if (same != 2)
        return same;
    // The cast is unchecked. The 2 from the base shows the pair of shape and record, nothing more,
    // so each class using one of these pairs has to derive from RcDescribedKind, as the pump and
    // the component do.
    return Desc == static_cast<const RcDescribedKind*>(other)->Desc ? std::int16_t{2} : std::int16_t{1};
}

// Overrides the hook that runs between shape and record, so the description leaf comes before the
// record's leaves.
template <class Shape, class Record>
void RcDescribedKind<Shape, Record>::ioXmlBefore(corelib::CZqSaxRead* r, corelib::CZqSaxWrite* w) {
    Desc.io(r, w, key(RcXmlName_Desc));
}

// In the binary stream the description takes the same place as in XML, after the shape and before
// the record, and its size joins the sum that io returns.
template <class Shape, class Record>
std::uint32_t RcDescribedKind<Shape, Record>::ioKindStream(std::istream* in, std::ostream* out) {
    return Desc.io(in, out);
}

template class RcDescribedKind<ZqPointLikeABC_t_, RcElementPumpe_t_>;
template class RcDescribedKind<ZqExtraLikeABC_t_, RcElementKomp_t_>;

// Pipe-like fittings

RcRUP_t_::RcRUP_t_() : RcPipeRecordPoint(RcElem_RUP, 2) {
    calcKind = RcCalcKind_Pipe;
    // The two openings look in opposite directions along the local X axis, and the last argument
    // crosses them: opening 0 names 1, and 1 names 0.
    setOpening(*this, 0, {1, 0, 0}, {0, 1, 0}, 1);
    setOpening(*this, 1, {-1, 0, 0}, {0, -1, 0}, 0);
}

void RcRUP_t_::draw3d(ZqNetViewABC_t_& data) {
    startDraw(data);
    drawLine(data, {0, 100, 0}, {0, -100, 0}, -1);
    endDraw(data);
}

RcRBL_t_::RcRBL_t_() : RcPipeRecordPoint(RcElem_RBL, 2) {
    calcKind = RcCalcKind_Pipe;
    // Here the last argument is the opening's own number, where RcRUP_t_ names the opposite one.
    // It goes with getBranchElem, which treats this element as the leaf of a branch and does not
    // pass through it.
    setOpening(*this, 0, {1, 0, 0}, {0, 1, 0}, 0);
    setOpening(*this, 1, {-1, 0, 0}, {0, -1, 0}, 1);
    for (std::uint16_t i = 0; i < 2; ++i)
        open(i).setOpenKind(bldmodel::ZqOpenPoint_t_::ZqOpenKind_Mark);
}

bool RcRBL_t_::getBranchElem(bldmodel::ZqElementList_t_* list, bldmodel::ZqIdList_t_* ids) {
    return getBranchElemLeaf(list, ids);
}

void RcRBL_t_::draw3d(ZqNetViewABC_t_& data) {
    startDraw(data);
    drawLine(data, {20, 100, 0}, {20, -100, 0}, -1);
    drawLine(data, {-20, 100, 0}, {-20, -100, 0}, -1);
    endDraw(data);
}

RcRBO_t_::RcRBO_t_() : RcRecordKind(RcElem_RBO) {
    calcKind = RcCalcKind_Pipe;
    // The single opening looks along -X, and draw3d puts the cross stroke 100 units out on that
    // same side.
    setOpening(*this, 0, {-1, 0, 0}, {0, -1, 0}, 0);
    // A floor end goes on where its strand leaves the floor: it is no end of the net.
    resetWorkFlag(ZqWork_End);
}

void RcRBO_t_::draw3d(ZqNetViewABC_t_& data) {
    startDraw(data);
    drawLine(data, {0, 0, 0}, {-100, 0, 0}, -1);
    drawLine(data, {-100, -100, 0}, {-100, 100, 0}, -1);
    endDraw(data);
}

// Sets no opening directions, unlike the point-like kinds above; whoever creates the joint has to
// supply them.
RcJoint::RcJoint(std::uint32_t kind, std::uint16_t openCount) : RcPipeRecordLink(kind, openCount) {
    calcKind = RcCalcKind_Pipe;
}

void RcJoint::draw3d(ZqNetViewABC_t_& data) {
    startDraw(data);
    drawPoint(data, {0, 0, 0}, -1);
    endDraw(data);
}

// Mixers, pump, valves, component

RcRMIV_t_::RcRMIV_t_(std::uint32_t kind) : RcRecordKind(kind, 3) {
    calcKind = RcCalcKind_Valve;
    resetOpenings();
    // A mixer's valve takes no presetting: its record starts with the mark 512.
    record.setFlag(mixerValveMark);
    record.typ = RcVdiVentType_Fest;
}

void RcRMIV_t_::setVariant(std::int32_t variant) {
    // Checked before lKind is touched: a variant of 2, for example, goes to failCheck with its
    // number in the text.
    if (variant != 0 && variant != 1)
        corelib::failCheck(QStringLiteral("Die Mischerart %1 gibt es nicht.").arg(variant));
    // Both variants are the same class: the kind alone tells them apart, in the net file too.
    lKind = std::uint32_t(RcElem_RMIV + variant);
}

// Openings 0 and 1 form the straight run along X and opening 2 is the mixing inlet along -Y. init
// and setBaseFromTarget derive the axes from these directions, so a change here has to be followed
// there.
void RcRMIV_t_::resetOpenings() {
    setOpening(*this, 0, {1, 0, 0}, {0, 1, 0}, 1);
    setOpening(*this, 1, {-1, 0, 0}, {0, -1, 0}, 0);
    setOpening(*this, 2, {0, -1, 0}, {-1, 0, 0}, 2);
}

// Finds the side the branch comes from, which is the first opening whose neighbour is in the list,
// and goes on from there. Lower numbers win: with neighbours 0 and 2 both listed, opening 0
// decides. The result is false on every path; the effect lies in the list and the ids.
bool RcRMIV_t_::getBranchElem(bldmodel::ZqElementList_t_* list, bldmodel::ZqIdList_t_* ids) {
    if (!list)
        return false;
    // From opening 0 the walk continues at the far end of the straight run, and from 1 likewise.
    // Coming in at 2, the mixing inlet, it stops, and the mixer takes itself out of the list.
    for (std::uint16_t n = 0; n < 3; ++n) {
        const bldmodel::ZqOpenPoint_t_& o = open(n);
        if (!o.hasNeighbour() || !list->getElem(o.lNeighbourID))
            continue;
        if (n == 2) {
            list->remove(getId(), false);
        } else if (ZqElementsABC_t_* beyond = open(otherEnd(n)).pNeighbour) {
            beyond->getBranchElem(list, ids);
        }
        break;
    }
    return false;
}

bool RcRMIV_t_::init(std::int32_t pass, corelib::ZqFrame_t_* frame, std::int32_t module) {
    // Positions and frame are checked as for every point-like element; only the frame taken from the
    // neighbours differs.
    if (pass == 0)
        return ZqPointLikeABC_t_::init(pass, frame, module);
    if (pass != 1)
        return false;
    // Opening 0 looks along +X, so the neighbour there faces back along -X and its axis is
    // negated. Opening 1 looks along -X, so its neighbour already faces +X and is taken as it is.
    // A zero vector means there is no usable neighbour.
    if (isXbaseNotSet()) {
        ZqVectorFloat_t_ x = -neighbourAxis(0);
        if (x.isZero())
            x = neighbourAxis(1);
        if (!x.isZero())
            setBaseAxis(0, x.norm());
    }
    // Opening 2 looks along -Y, so its neighbour's axis points along +Y and needs no sign change.
    if (isYbaseNotSet()) {
        const ZqVectorFloat_t_ y = neighbourAxis(2);
        if (!y.isZero())
            setBaseAxis(1, y.norm());
    }
    // Z depends on both other axes, so it waits until both are known. A mixer linked at one side
    // alone keeps the missing axis unset, and just the openings on the known axis are set up
    // below.
    if (!isXbaseNotSet() && !isYbaseNotSet())
        setZbase();
    if (!isXbaseNotSet()) {
        initOpen(0, getBase(0));
        initOpen(1, -getBase(0));
    }
    if (!isYbaseNotSet())
        initOpen(2, -getBase(1));
    return false;
}

bool RcRMIV_t_::setBaseFromTarget(bldmodel::ZqTargetContainer_t_& targets, const ZqVectorFloat_t_* direction,
                                  bool& baseSetNow) {
    bool ok = true;
    // A mixer whose X axis is already set skips this block and merely has its openings
    // recalculated. baseSetNow tells the caller that the frame was chosen here, and takeOverTarget
    // needs that to decide whether it may copy another frame.
    if (isXbaseNotSet() && targets.count() > 0) {
        baseSetNow = true;
        const bldmodel::ZqOpeningList_t_& offered = targets.getTarget(0).aResult.aTargetOpenings;
        // When the target offers no usable X direction, the world's X axis stands in, so the mixer
        // still has a complete frame to be shown with while the call reports failure.
        if (!setXbase(offered.getFirstOpenX(open(0).aOpenX))) {
            ok = false;
            setBaseAxis(0, {1, 0, 0});
        } else if (direction) {
            ok = setYbase(*direction);
        } else {
            // Without a reference direction, Y comes from the target's openings. The orientation
            // is then marked as open, because the mixer may still be turned about its run.
            const ZqVectorFloat_t_ y = offered.getFirstOpenY(open(0).aOpenY);
            ok = !y.isZero() && setYbase(y);
            if (ok)
                setWorkFlag(ZqWork_OrientationOpen);
        }
        if (!ok) {
            targets.setErrOpening(0, bldmodel::ZqFoundOpen_t_::ZqOpening_ErrorNoTarget);
            setYbase();
        }
        setZbase();
    }
    // The local directions are restored first and then turned into global ones with the axes set
    // above; calcGlobalOpen has to come last.
    resetOpenings();
    calcGlobalOpen();
    return ok;
}

bool RcRMIV_t_::takeOverTarget(bool baseSetNow, bldmodel::ZqTargetContainer_t_& targets) {
    // Only an element with exactly three openings can give way to a mixer; without a target, or
    // with another count, nothing is changed.
    bldmodel::ZqElementsABC_t_* target = targets.count() > 0 ? targets.getTarget(0).aResult.pTarget : nullptr;
    if (!target || target->getOpenCount() != 3)
        return false;
    resetWorkFlag(ZqWork_OrientationOpen);
    // The frame is copied only if it was chosen during this placing; an orientation given earlier
    // is kept and must fit as it stands. The copy comes before the comparison of openings, so it
    // stays in place when that comparison refuses.
    if (baseSetNow) {
        setMatrix(target->getMatrix());
        for (int axis : {0, 1, 2})
            setBaseAxis(axis, target->getBase(axis));
        resetOpenings();
        calcGlobalOpen();
    }
    // Each opening must meet one of the target's in place and direction: all three of a point-like element lie at one
    // place, and a mixer whose mixing inlet points elsewhere than the branch would leave that branch linked to
    // nothing.
    for (std::uint16_t i = 0; i < 3; ++i)
        if (!target->getSameOpen(open(i)))
            return false;
    // The mixer takes the id of the element it stands in for, so links that name this id now mean
    // the mixer.
    setId(target->getId());
    return true;
}

void RcRMIV_t_::ioKindXml(corelib::CZqSaxRead* r, corelib::CZqSaxWrite* w) {
    // Exactly one of r and w must be given: without a writer the loop below reads through r
    // unchecked. The leaves keep the order tToI, tBaI, tToO, tBaO.
    xmlReadFloatLeaf(r, w, key(RcXmlName_tToI), TempToIn);
    xmlReadFloatLeaf(r, w, key(RcXmlName_tBaI), TempBackIn);
    // A calculated temperature the mixer does not hold (read from the net file, or never calculated) is written as an
    // empty leaf rather than as 0, and an empty one read back holds none either.
    for (auto [name, value, bit] : {std::tuple{RcXmlName_tToO, &TempToOut, RcHeld_TempToOut},
                                    {RcXmlName_tBaO, &TempBackOut, RcHeld_TempBackOut}}) {
        if (w && !holds(bit)) {
            w->addPlainLeave(key(name), QLatin1String());
        } else if (w) {
            xmlReadFloatLeaf(nullptr, w, key(name), *value);
        } else {
            // A leaf with 62.5 gives the value 62.5 and sets its held bit. A leaf of blanks gives
            // 0 and clears the bit, so the held bit, not the number, tells whether there is a
            // temperature.
            const std::optional<float> read = r->readLeaveWith(key(name), [](QStringView text) {
                return text.trimmed().isEmpty() ? std::nullopt : std::optional(variantToFloat(text.toString()));
            });
            *value = read.value_or(0.0F);
            setHeld(bit, read.has_value());
        }
    }
}

void RcRMIV_t_::writeGroupData(RcGroupData& rows) const {
    writeGroupDataCommon(rows, record.DNca, record.pDrop);
}

void RcRMIV_t_::draw3d(ZqNetViewABC_t_& data) {
    startDraw(data);
    drawValveSymbol(data, valveSymbolSize);
    const ZqVectorLong_t_ triangle[]{{0, 0, 0}, {75, 150, 0}, {-75, 150, 0}, {0, 0, 0}};
    drawLine(data, triangle, 4, -1);
    endDraw(data);
}

RcRP_t_::RcRP_t_() : RcDescribedKind(RcElem_RP, 2) {
    calcKind = RcCalcKind_Pump;
    setOpening(*this, 0, {1, 0, 0}, {0, 1, 0}, 1);
    setOpening(*this, 1, {-1, 0, 0}, {0, -1, 0}, 0);
}

bool RcRP_t_::setBaseFromTarget(bldmodel::ZqTargetContainer_t_& targets, const ZqVectorFloat_t_* direction,
                                bool& baseSetNow) {
    // Unlike the mixer, the pump restores its local openings before it asks the target, since
    // open(0).aOpenX below is what the target's directions are matched against.
    setOpening(*this, 0, {1, 0, 0}, {0, 1, 0}, 1);
    setOpening(*this, 1, {-1, 0, 0}, {0, -1, 0}, 0);
    bool ok = true;
    if (isXbaseNotSet() && targets.count() > 0) {
        baseSetNow = true;
        bldmodel::ZqTargetResult_t_& result = targets.getTarget(0).aResult;
        ZqVectorFloat_t_ x = result.aTargetOpenings.getFirstOpenX(open(0).aOpenX);
        // The target's line fixes the axis but not which way the pump looks along it; the sign of
        // the dot product with the reference decides. With x (1,0,0) and direction (-1,0,0) it is
        // -1, so x becomes (-1,0,0) and the pump is turned round.
        if (direction) {
            const float dot = x * *direction;
            if (std::fabs(dot) < realEps) {
                // Across the reference there is no way to turn the pump: the target says so, no opening is blamed.
                ok = false;
                result.eOpeningKind = bldmodel::ZqFoundOpen_t_::ZqOpening_ErrorNoTarget;
            } else if (dot < 0) {
                x = -x;
            }
        } else {
            // With no reference the direction along the pipe is provisional, and the flag leaves
            // it open for a later turn.
            setWorkFlag(ZqWork_OrientationOpen);
        }
        // The frame is completed even when the reference was refused, so the pump has valid axes
        // and openings while false is returned.
        setXbase(x);
        setYbase();
        setZbase();
    }
    calcGlobalOpen();
    return ok;
}

void RcRP_t_::writeGroupData(RcGroupData& rows) const {
    // The valves and the component pass their pressure drop in this place. The pump passes pCa
    // with the sign turned, so a pCa of 2000 enters the row as -2000.
    writeGroupDataCommon(rows, DNout, -record.pCa);
}

void RcRP_t_::draw3d(ZqNetViewABC_t_& data) {
    startDraw(data);
    drawLine(data, {-200, 0, 0}, {200, 0, 0}, -1);
    const ZqVectorLong_t_ head[]{{0, -200, 0}, {200, 0, 0}, {0, 200, 0}};
    drawLine(data, head, 3, -1);
    drawXyCircle(data, 300);
    endDraw(data);
}

RcRVEE_t_::RcRVEE_t_() : RcRecordKind(RcElem_RVEE, 2) {
    calcKind = RcCalcKind_Valve;
    setOpening(*this, 0, {1, 0, 0}, {0, 1, 0}, 1);
    setOpening(*this, 1, {-1, 0, 0}, {0, -1, 0}, 0);
    record.typ = RcVdiVentType_Einrohr;
}

RcElementHk_t_* RcRVEE_t_::getRadiatorData() {
    // Null when nothing is joined or when the joined element is no special radiator. Asking has a
    // side effect: the radiator's record carries this valve's id from then on.
    auto* radiator = dynamic_cast<RcRHKE_t_*>(getJoined());
    RcElementHk_t_* record = radiator ? radiator->getRadiatorData() : nullptr;
    // The valve calculates with its radiator's record: its messages name the valve.
    if (record)
        record->lElemNr = id();
    return record;
}

void RcRVEE_t_::clearCalc(bool results) {
    // Both values are saved before the base call, which may clear them. If the radiator is joined,
    // it is set again directly. Otherwise the saved link comes back, which also keeps a bare id
    // that reconnectSpecialRadiator can still resolve.
    RcElementsABC_t_* partner = pCorrElem;
    const std::int32_t partnerId = CorrElemNum;
    RcRecordKind::clearCalc(results);
    // The radiator stays this valve's corresponding element through every reset.
    if (auto* radiator = dynamic_cast<RcRHKE_t_*>(getJoined())) {
        pCorrElem = radiator;
        CorrElemNum = radiator->id();
    } else if (partnerId != 0) {
        pCorrElem = partner;
        CorrElemNum = partnerId;
    }
}

void RcRVEE_t_::writeGroupData(RcGroupData& rows) const {
    writeGroupDataCommon(rows, record.DNca, record.pDrop);
}

void RcRVEE_t_::draw3d(ZqNetViewABC_t_& data) {
    // The base version is called by name: this class's own getColor would return the colour stored
    // by the previous draw. The stored value then serves every part of the symbol.
    nDrawnColour = RcRecordKind::getColor(data, 0);
    startDraw(data);
    drawValveSymbol(data, valveSymbolSize);
    endDraw(data);
}

std::int32_t RcRVEE_t_::getColor(ZqNetViewABC_t_& data, std::int32_t part) {
    // As long as the stored colour is negative the base decides; from then on the part number has
    // no influence.
    return nDrawnColour >= 0 ? nDrawnColour : RcRecordKind::getColor(data, part);
}

RcRVE_t_::RcRVE_t_() : RcRecordKind(RcElem_RVE) {
    calcKind = RcCalcKind_Valve;
}

bool RcRVE_t_::isGroupDataSameKind(ZqElementsABC_t_*& other, std::uint16_t mask) {
    // The base check receives the pointer by reference, so other is used only after it has
    // returned. The valve type is compared on top: two valves of different typ do not share a
    // group.
    if (!RcRecordKind::isGroupDataSameKind(other, mask))
        return false;
    auto* valve = dynamic_cast<RcElementsABC_t_*>(other);
    RcElementVentil_t_* theirs = valve ? valve->getValveData(0) : nullptr;
    return theirs && theirs->typ == record.typ;
}

void RcRVE_t_::writeGroupData(RcGroupData& rows) const {
    writeGroupDataCommon(rows, record.DNca, record.pDrop);
}

void RcRVE_t_::draw3d(ZqNetViewABC_t_& data) {
    startDraw(data);
    drawValveSymbol(data, valveSymbolSize);
    endDraw(data);
}

RcRKO_t_::RcRKO_t_() : RcDescribedKind(RcElem_RKO) {
    calcKind = RcCalcKind_Component;
}

void RcRKO_t_::writeGroupData(RcGroupData& rows) const {
    // The component passes pDrCa here, where the valves pass pDrop.
    writeGroupDataCommon(rows, record.DNca, record.pDrCa);
}

void RcRKO_t_::draw3d(ZqNetViewABC_t_& data) {
    startDraw(data);
    drawXyRect(data, 400, 300);
    endDraw(data);
}

// Boiler and consumers

bool RcRKES_t_::setBase(bldmodel::ZqTargetContainer_t_* targets, const ZqVectorFloat_t_* direction) {
    // Positions come first because the X axis is taken from them. Where no axis results, the
    // targets lose their zero element and placing stops before any opening is set.
    calcAndSetTargetPos(targets);
    if (!setXbase()) {
        if (targets)
            targets->setZeroElement(nullptr);
        return false;
    }
    // Both connections look along -Y, towards the body, and the last argument crosses them: 0
    // names 1 and 1 names 0.
    for (std::uint16_t n : {0, 1})
        setOpening(*this, n, {0, -1, 0}, {-1, 0, 0}, n == 0 ? 1 : 0);
    bool ok = true;
    if (isYbaseNotSet()) {
        // Without a reference the default Y axis is used and the boiler may still be turned. A
        // reference that setYbase refuses is reported at target 0, but the default axis is set all
        // the same, so the body below can be placed.
        if (!direction) {
            setYbase();
            setWorkFlag(ZqWork_OrientationOpen);
        } else if (!setYbase(*direction)) {
            ok = false;
            if (targets)
                targets->setErrOpening(0, bldmodel::ZqFoundOpen_t_::ZqOpening_ErrorNoTarget);
            setYbase();
        }
    }
    // Z needs X and Y, and the global openings need all three. The body position below reads the
    // axes, and connectOpenings reads the global opening directions, so this order must hold.
    setZbase();
    calcGlobalOpen();
    // The cuboid hangs 100 units below the connections, centred under them.
    const bldmodel::ZqMatrix_t_ m{getBase(0), getBase(1), getBase(2)};
    const ZqVectorLong_t_ middle = (open(0).aPos + open(1).aPos) / 2 + m * ZqVectorLong_t_(0, -100, 0);
    // CubePos is a corner, not the centre. For a size of 600 x 800 x 400 it lies at (-300, -800,
    // -200) from middle in the boiler's axes, which puts the centre of the top face on middle.
    CubePos = middle + m * ZqVectorLong_t_(-CubeSize.x / 2, -CubeSize.y, -CubeSize.z / 2);
    if (!ok || !targets)
        return ok;
    return connectOpenings(*targets);
}

RcRKES_t_::RcRKES_t_() : ZqCubeLikeABC_t_(RcElem_RKES) {
    calcKind = RcCalcKind_Boiler;
    setWorkFlag(ZqWork_Consumer);
    // Takes back the cube flag although the class is built on the cube shape; the body merely
    // hangs from two connections here.
    resetWorkFlag(ZqWork_Cube);
}

bool RcRKES_t_::getBranchElem(bldmodel::ZqElementList_t_* list, bldmodel::ZqIdList_t_* ids) {
    return getBranchElemLeaf(list, ids);
}

void RcRKES_t_::draw3d(ZqNetViewABC_t_& data) {
    if (isXbaseNotSet())
        return;
    startDraw(data);
    for (std::uint16_t i = 0; i < 2; ++i) {
        // Openings are stored in global coordinates while drawLine takes local ones, hence the
        // conversion. Each stroke covers the 100 units between connection and body.
        const ZqVectorLong_t_ at = getLocalVec(open(i).aPos);
        drawLine(data, at, at + ZqVectorLong_t_{0, -100, 0}, -1);
    }
    // The strokes of the connections thick, the body thin after them. It stands where it is placed, below the
    // connections, not at the first one.
    data.drawThick(winData(data), RcElementsABC_t_::getThick(0));
    // From here on, local coordinates count from the body's corner. The connection strokes must be
    // drawn before this, as they count from the first connection.
    setGlobalStart(CubePos);
    drawCuboid(data, -1, CubeSize.x, CubeSize.y, CubeSize.z);
    data.resetThick(winData(data));
    endDraw(data);
}

RcCubeConsumer::RcCubeConsumer(std::uint32_t kind, std::uint32_t workFlags) : RcRecordKind(kind) {
    calcKind = RcCalcKind_Consumer;
    setWorkFlag(workFlags);
}

bool RcCubeConsumer::getBranchElem(bldmodel::ZqElementList_t_* list, bldmodel::ZqIdList_t_* ids) {
    return getBranchElemLeaf(list, ids);
}

bool RcCubeConsumer::setBase(bldmodel::ZqTargetContainer_t_* targets, const ZqVectorFloat_t_* direction) {
    // Without targets the shape's own placing does the work. With targets the frame must exist
    // already: this branch derives no axis, ignores direction and just connects the openings.
    if (!targets)
        return RcRecordKind::setBase(nullptr, direction);
    calcAndSetTargetPos(targets);
    if (isXbaseNotSet()) {
        targets->setZeroElement(nullptr);
        return false;
    }
    return connectOpenings(*targets);
}

void RcCubeConsumer::getCuboidFace(ZqNetViewABC_t_& data, std::int32_t, std::int32_t face, std::int32_t) {
    drawHeaterSymbol(data, face, record.Art, record.nGl, CubeSize);
}

void RcCubeConsumer::writeGroupData(RcGroupData& rows) const {
    writeGroupDataCommon(rows, DNout, record.p);
}

void RcCubeConsumer::draw3d(ZqNetViewABC_t_& data) {
    if (isXbaseNotSet())
        return;
    startDraw(data);
    // The connections thick, the body thin after them.
    drawPoint(data, {0, 0, 0}, -1);
    // The local origin is the first connection, so only the second one has to be converted.
    drawPoint(data, getLocalVec(open(1).aPos), -1);
    data.drawThick(winData(data), RcElementsABC_t_::getThick(0));
    // The body is drawn at its own corner; its connections lie where the placing put them on it.
    setGlobalStart(CubePos);
    drawCuboid(data, -1, CubeSize.x, CubeSize.y, CubeSize.z);
    data.resetThick(winData(data));
    endDraw(data);
}

void RcRVB_t_::getCuboidFace(ZqNetViewABC_t_& data, std::int32_t, std::int32_t face, std::int32_t flag) {
    const ZqVectorLong_t_& s = CubeSize;
    const auto diagonal = [&](ZqVectorLong_t_ a, ZqVectorLong_t_ b) { drawLine(data, a, b, flag); };
    // Faces 0 and 1 lie at x = 0 and x = s.x, 2 and 3 at y = 0 and y = s.y, 4 at z = s.z and 5 at
    // z = 0. drawHeaterSymbol uses the same numbering. Each face gets one diagonal.
    switch (face) {
    case 0: diagonal({0, 0, 0}, {0, s.y, s.z}); break;
    case 1: diagonal({s.x, s.y, s.z}, {s.x, 0, 0}); break;
    case 2: diagonal({0, 0, 0}, {s.x, 0, s.z}); break;
    case 3: diagonal({s.x, s.y, s.z}, {0, s.y, 0}); break;
    case 4: diagonal({0, s.y, s.z}, {s.x, 0, s.z}); break;
    case 5: diagonal({0, s.y, 0}, {s.x, 0, 0}); break;
    default: drawPoint(data, s, flag); break;
    }
}

void RcRHKE_t_::getTargetOpenCondition(const bldmodel::ZqElementList_t_*, const ZqVectorLong_t_& at,
                                       bldmodel::ZqOpeningList_t_& list) {
    // Offers itself as an extra find without an opening direction, wherever on the radiator the
    // point lies.
    list.add(bldmodel::ZqFoundOpen_t_(this, getPriority(at), bldmodel::ZqFoundOpen_t_::ZqOpening_Extra));
}

RcRVEE_t_* RcRHKE_t_::valve() const {
    // Null while nothing is joined or when the joined element is of another class. The methods
    // below rely on this one test to tell whether the pair is complete.
    return dynamic_cast<RcRVEE_t_*>(getJoined());
}

void RcRHKE_t_::draw3d(ZqNetViewABC_t_& data) {
    if (isXbaseNotSet())
        return;
    startDraw(data);
    setGlobalStart(CubePos);
    // The last argument is the part number getColor sees: 2 for the body, while the connection
    // lines below use their opening number, 0 or 1.
    data.drawCuboid(*this, -1, CubeSize.x, CubeSize.y, CubeSize.z, 2);
    if (valve()) {
        for (const std::uint16_t a : {std::uint16_t(1), std::uint16_t(0)}) {
            const std::vector<ZqVectorLong_t_> line = valveConnection(a);
            // valveConnection returns global points and may repeat one where a leg has no length
            // or the detour point closes the route; equal neighbours are skipped so no empty line
            // is drawn.
            for (std::size_t i = 0; i + 1 < line.size(); ++i)
                if (line[i] != line[i + 1])
                    drawGlobalLine(data, line[i], line[i + 1], a);
        }
    }
    endDraw(data);
}

std::vector<ZqVectorLong_t_> RcRHKE_t_::valveConnection(std::uint16_t a) const {
    // Builds the route from radiator connection a to opening 0 of the valve, as global points.
    // Between the two stubs it runs in legs along the radiator's X and Z axes and takes a way
    // above or below the body unless both ends lie beyond the same side of it.
    const RcRVEE_t_* own = valve();
    if (!own)
        return {};
    constexpr float s = 100;  // 0.05 m
    constexpr float flat = 1e-6F;
    const ZqVectorFloat_t_ X = getBase(0).norm();
    const ZqVectorFloat_t_ Z = getBase(2).norm();
    const float L = float(CubeSize.x);
    const float H = float(CubeSize.z);
    // x and z measure a point from the body's corner along its own axes, so the body spans 0 to L
    // and 0 to H however it stands in the building.
    const auto x = [&](const ZqVectorLong_t_& p) { return ZqVectorFloat_t_(p - CubePos) * X; };
    const auto z = [&](const ZqVectorLong_t_& p) { return ZqVectorFloat_t_(p - CubePos) * Z; };
    const auto region = [&](const ZqVectorLong_t_& p) {
        // Each side of the body has its own bit: 1 below, 2 above, 4 before the start of X, 8
        // beyond L, and 0 means within both ranges. With L = 1000 and H = 600, the point (-50,
        // 700) gets 4 + 2 = 6 and (1100, 650) gets 8 + 2 = 10.
        int code = x(p) < 0 ? 4 : (x(p) > L ? 8 : 0);
        if (z(p) < 0)
            code += 1;
        else if (z(p) > H)
            code += 2;
        return code;
    };
    const auto along = [](const ZqVectorLong_t_& p, const ZqVectorFloat_t_& d, float by) {
        return p + ZqVectorLong_t_(d * by);
    };

    std::vector<ZqVectorLong_t_> points;
    const ZqVectorLong_t_ P = open(a).aPos;
    // The stub leaves the connection 100 units against the opening's X direction; the legs start
    // from its end.
    const ZqVectorLong_t_ P1 = along(P, open(a).aOpenX.norm(), -s);
    points.push_back(P);
    points.push_back(P1);

    const ZqVectorLong_t_ V = own->open(0).aPos;
    // True when the body's Z axis has no world z component, within 1e-6. In that case, of two
    // stubs not above the body, the valve's being level with or higher than the radiator's is
    // enough to choose the way above.
    const bool upright = std::abs(getBase(2).z) <= flat;
    ZqVectorLong_t_ V1;
    // If the body's Z axis has a world z component and the valve's X axis has none, the valve's
    // stub runs along Z towards the radiator's: z(V) = 500 against z(P1) = 200 gives -100. In the
    // other cases it runs 100 units along X.
    if (!upright && std::abs(own->getBase(0).z) <= flat)
        V1 = along(V, Z, z(V) > z(P1) ? -s : s);
    else
        V1 = along(V, X, s);

    // From the radiator's side towards the valve's; the valve's own stub is added at the end.
    std::vector<ZqVectorLong_t_> valveSide{V, V1};
    // target is where the legs are heading. It starts as the valve's stub and is moved below when
    // a detour is needed, which legX and legZ notice because they capture it by reference.
    ZqVectorLong_t_ target = V1;
    ZqVectorLong_t_ at = P1;
    // Moves at along X until it is level with target and records the corner; legZ does the same
    // along Z. Calling one after the other gives an L-shaped path, and the order decides where the
    // corner lies.
    const auto legX = [&] {
        at = along(at, X, x(target) - x(at));
        points.push_back(at);
    };
    const auto legZ = [&] {
        at = along(at, Z, z(target) - z(at));
        points.push_back(at);
    };
    // A common bit means both stubs lie beyond the same side of the body, so both legs stay
    // outside it. Codes 6 and 10 share bit 2: both points are above, and the line crosses over
    // directly.
    if (region(P1) & region(V1)) {
        legX();
        legZ();
    } else if (z(V1) > H || z(P1) > H || (upright && z(V1) >= z(P1))) {
        // The way above needs 100 units of clearance. With H = 600 and z(V1) = 650 the target
        // moves up by 50 to 700, and the raised point is noted so the route comes back down to the
        // valve's stub.
        if (z(V1) < H + s) {
            target = along(V1, Z, H + s - z(V1));
            valveSide.push_back(target);
        }
        // Rising first keeps the crossing at the higher level. When the radiator's stub is already
        // at or above the target, the crossing goes first and the descent happens at the valve's
        // side.
        if (z(target) > z(P1)) {
            legZ();
            legX();
        } else {
            legX();
            legZ();
        }
    } else {
        // The mirror case for the way below: a stub at z = 300 gives a target at -100, moved by
        // -400. The leg order is reversed accordingly, so the crossing runs at the lower level.
        if (z(V1) > -s) {
            target = along(V1, Z, -s - z(V1));
            valveSide.push_back(target);
        }
        if (z(target) < z(P1)) {
            legZ();
            legX();
        } else {
            legX();
            legZ();
        }
    }
    // Converting the leg vectors to whole units can leave at slightly off the target; this point
    // then closes the gap.
    if (at != target)
        points.push_back(target);
    // The valve's side was collected starting at the valve, so it is added backwards: detour point
    // if there is one, then stub, then the valve's opening as the last point.
    points.insert(points.end(), valveSide.rbegin(), valveSide.rend());
    return points;
}

RcElementsABC_t_::StrandValues RcRHKE_t_::strandValues() const {
    // Starts from the radiator's own values and replaces those that belong to the flow through its
    // valve. lineDrop stays as the consumer gave it, and without a valve everything does.
    StrandValues v = RcCubeConsumer::strandValues();
    const RcRVEE_t_* through = valve();
    if (!through)
        return v;
    v.real = through->holdsReal() ? std::optional(through->Real) : std::nullopt;
    v.ideal = through->heldNumber(through->Ideal);
    v.velocity = through->heldNumber(through->w);
    v.temperature = through->heldNumber(through->TempMed);
    // The number is the radiator's own, but whether it counts as held is asked of the valve.
    v.ownDrop = through->heldNumber(record.p);
    return v;
}

RcElementVentil_t_* RcRHKE_t_::getValveData(int index) {
    // The radiator has no valve record of its own to offer; it passes on the one of its valve, or
    // null without one.
    RcRVEE_t_* own = valve();
    return own ? own->getValveData(index) : nullptr;
}

void RcRHKE_t_::clearCalc(bool results) {
    RcCubeConsumer::clearCalc(results);
    // The base call may drop the link, so it is set again from the joined valve. Without a joined
    // valve the state left by the base stands; unlike the valve, the radiator does not save its
    // former partner.
    if (RcRVEE_t_* own = valve()) {
        pCorrElem = own;
        CorrElemNum = own->id();
    }
}

std::int32_t RcRHKE_t_::getColor(ZqNetViewABC_t_& data, std::int32_t part) {
    // An element outside the net uses colours 16 higher: the first line goes from 12 to 28, the
    // second from 16 to 32. Part 2, the body, is coloured like any other consumer.
    const std::int32_t outside = getDbFlag(ZqDbFlag_NotInNet) ? 16 : 0;
    switch (part) {
    case 0: return 12 + outside;
    case 1: return 16 + outside;
    case 2: return RcCubeConsumer::getColor(data, part);
    default: ZQ_UNREACH("unknown Pos");
    }
}

void pairSpecialRadiator(RcRHKE_t_& radiator, RcRVEE_t_& valve) {
    // All four links have to be set together: valve() and getRadiatorData follow the joined link,
    // while the clearCalc methods restore the corresponding element from it. A link set on one
    // side alone would leave the other element without its partner.
    radiator.setJoined(&valve);
    valve.setJoined(&radiator);
    radiator.setCorrElem(&valve, true);
    valve.setCorrElem(&radiator, true);
}

bool holdsNoPairAt(const bldmodel::ZqElementsABC_t_& e, const ZqVectorLong_t_& at) {
    // True just for a valve of this kind with an opening exactly at the given point; other kinds
    // are turned down before their openings are looked at.
    if (e.getKind() != RcElem_RVEE)
        return false;
    for (const bldmodel::ZqOpenPoint_t_& o : e.openings())
        if (o.aPos == at)
            return true;
    return false;
}

void reconnectSpecialRadiator(RcRHKE_t_& radiator, bldmodel::ZqElementList_t_& list) {
    // The joined id has priority, and the id of the corresponding element serves when there is
    // none. If the list has no valve of the special kind under this id, the radiator stays
    // unpaired and no error is raised.
    const std::uint32_t valveId =
        radiator.getJoinedId() ? radiator.getJoinedId() : static_cast<std::uint32_t>(radiator.CorrElemNum);
    if (auto* valve = dynamic_cast<RcRVEE_t_*>(list.getElem(valveId)))
        pairSpecialRadiator(radiator, *valve);
}

bool RcRHKE_t_::setBase(bldmodel::ZqTargetContainer_t_* targets, const ZqVectorFloat_t_*) {
    // This radiator is not placed through targets: the call succeeds just when a frame is there
    // already, and otherwise clears the zero element and refuses.
    if (!isXbaseNotSet())
        return true;
    if (targets)
        targets->setZeroElement(nullptr);
    return false;
}

bool RcRHKE_t_::isSerialLeaf(std::int16_t) const {
    // Tells whether the radiator is the last one on its line: from either end of its valve the
    // walk must reach the return before it meets another special valve. An element outside the
    // net, or one without a valve, is no leaf.
    const RcRVEE_t_* own = valve();
    if (getDbFlag(ZqDbFlag_NotInNet) || !own)
        return false;
    for (std::uint16_t start = 0; start < 2; ++start) {
        // Both ends are tried because the valve alone does not show which of them leads to the
        // return. A break below gives up one direction, not the whole search.
        const ZqElementsABC_t_* previous = own;
        const ZqElementsABC_t_* current = own->open(start).pNeighbour;
        // Each step moves on along the line; a net is finite, so the walk ends at a leaf, a root or a side.
        for (std::size_t steps = 0; current && steps < 1'000'000; ++steps) {
            if (current->getWorkFlag(ZqWork_Virtual)) {
                // passed over
            } else if (current->getKind() == RcElem_RVEE) {
                break;
            } else if (current->getKind() == RcElem_ROOT) {
                const std::uint16_t at = current->getOpenNumberOf(previous->getId());
                // At a real root, openings 1 and 3 share the return point and end the search with
                // success, while the supply point ends this direction. Any other mutant is passed
                // through to the opening at the same point.
                if (current->getMutant() == RcROOT_t_::Mutant_real) {
                    if (at == 1 || at == 3)
                        return true;
                    break;
                }
                if (at == bldmodel::ZqNoOpen)
                    break;
                const ZqElementsABC_t_* next = current->open(current->otherEnd(at)).pNeighbour;
                previous = current;
                current = next;
                continue;
            } else if (const auto* calc = dynamic_cast<const RcElementsABC_t_*>(current)) {
                // The return flag is tested before the VORLAUF flag, so it decides for an element
                // carrying both.
                if (calc->getCalcFlag(RcCalcFlag_Return))
                    return true;
                if (calc->getCalcFlag(VORLAUF))
                    break;
            }
            const ZqElementsABC_t_* next = nullptr;
            // The input reference counts from 1, with 0 for none: a 2 on an element with three
            // openings means open(1). If it names no neighbour, the loop below takes the first
            // neighbour other than the element the walk came from.
            const std::uint16_t input = current->getInputRef();
            if (input > 0 && input <= current->getOpenCount())
                next = current->open(static_cast<std::uint16_t>(input - 1)).pNeighbour;
            if (!next)
                for (std::uint16_t i = 0; i < current->getOpenCount() && !next; ++i)
                    if (current->open(i).pNeighbour && current->open(i).pNeighbour != previous)
                        next = current->open(i).pNeighbour;
            previous = current;
            current = next;
        }
    }
    return false;
}

// Root

RcROOT_t_::RcROOT_t_(std::uint32_t mutant) : RcElementsABC_t_(RcElem_ROOT, 4, mutant), Desc("Start") {
    setWorkFlag(ZqWork_Consumer);
    calcKind = RcCalcKind_Pipe;
    for (std::uint16_t i = 0; i < 4; ++i)
        open(i).setOpenKind(bldmodel::ZqOpenPoint_t_::ZqOpenKind_Point);
    // Four openings lie at two points: 0 and 2 at the supply, 1 and 3 at the return. The last
    // argument names the partner at the same point and has to agree with otherEnd.
    setOpening(*this, 0, {0, -1, 0}, {-1, 0, 0}, 2);
    setOpening(*this, 1, {0, -1, 0}, {-1, 0, 0}, 3);
    setOpening(*this, 2, {0, 1, 0}, {1, 0, 0}, 0);
    setOpening(*this, 3, {0, 1, 0}, {1, 0, 0}, 1);
    // Starting values of a new net: medium H2O, 70 for tVor and 50 for tRue, with four calculation
    // options switched on.
    net.keyMedium.Main = "H2O";
    net.tVor = 70;
    net.tRue = 50;
    net.setFlag(RcNet_Ideal | RcNet_HeatLoss | RcNet_Reduction | RcNet_Presetting);
}

ZqVectorLong_t_ RcROOT_t_::getTargetPos(const bldmodel::ZqElementList_t_*, const ZqVectorLong_t_& at) {
    // The point is projected onto the line between supply and return before the end points are
    // considered, so getTargetOpenCondition can compare it exactly with them.
    return setTargetPosWithEndpoints(bldmodel::ZqWqInterface_t_::projectPoint(open(0).aPos, open(1).aPos, at));
}

void RcROOT_t_::getTargetOpenCondition(const bldmodel::ZqElementList_t_*, const ZqVectorLong_t_& at,
                                       bldmodel::ZqOpeningList_t_& list) {
    using Found = bldmodel::ZqFoundOpen_t_;
    const std::int32_t priority = getPriority(at);
    const auto offer = [&](std::uint16_t a) {
        // A joined opening can only be divided and offers its own axes. A free one whose partner
        // is joined has its direction fixed by that partner. With neither joined the root's own
        // axes are offered. A pipe on opening 0 alone thus gives a division for 0 and a free offer
        // for 2.
        const bldmodel::ZqOpenPoint_t_& own = open(a);
        const bldmodel::ZqOpenPoint_t_& pair = open(otherEnd(a));
        if (own.pNeighbour)
            list.add(Found(this, priority, Found::ZqOpening_Division, 2, own.aOpenX, own.aOpenY));
        else if (pair.pNeighbour)
            list.add(Found(this, priority, Found::ZqOpening_Free, 2, pair.aOpenX, pair.aOpenY));
        else
            list.add(Found(this, priority, Found::ZqOpening_Free, 4, getBase(1), getBase(0)));
    };
    if (at == open(0).aPos) {
        offer(0);
        offer(2);
    } else if (at == open(1).aPos) {
        offer(1);
        offer(3);
    } else {
        list.add(Found(this, priority, Found::ZqOpening_Extra));
    }
}

std::uint16_t RcROOT_t_::otherEnd(std::uint16_t n) const {
    // The partner is the opening at the same point, not the one at the far end of the root: a line
    // entering at 0 leaves at 2.
    switch (n) {
    case 0: return 2;
    case 1: return 3;
    case 2: return 0;
    case 3: return 1;
    default: ZQ_UNREACH("unknown open");
    }
}

void RcROOT_t_::setLocalOpenings() {
    setOpening(*this, 0, {0, -1, 0}, {-1, 0, 0}, 2);
    setOpening(*this, 1, {0, -1, 0}, {-1, 0, 0}, 3);
    setOpening(*this, 2, {0, 1, 0}, {1, 0, 0}, 0);
    setOpening(*this, 3, {0, 1, 0}, {1, 0, 0}, 1);
}

void RcROOT_t_::alignPair(std::uint16_t a, ZqVectorFloat_t_ d) {
    // Expects opening 0 or 1, which lie on the -Y side, so a direction with a positive share of Y
    // is turned round first. The partner gets the exact opposite. The direction is not normalised
    // here; callers pass it ready.
    if (d * getBase(1) > 0)
        d = -d;
    const ZqVectorFloat_t_ y = getBase(2) % d;
    bldmodel::ZqOpenPoint_t_& own = open(a);
    bldmodel::ZqOpenPoint_t_& pair = open(otherEnd(a));
    own.aOpenX = d;
    own.aOpenY = y;
    pair.aOpenX = -d;
    pair.aOpenY = -y;
}

namespace {

/// The target of a root opening: openings 2 and 3 share the targets of 0 and 1 when only those are given.
bldmodel::ZqTargetResult_t_* rootTarget(bldmodel::ZqTargetContainer_t_& targets, std::uint16_t n) {
    // With two targets, opening 3 uses target 1; with four, each opening has its own. With one
    // target, openings 0 and 2 share it, and 1 and 3 get null.
    if (n < targets.count())
        return &targets.getTarget(n).aResult;
    if (n >= 2 && n - 2 < targets.count())
        return &targets.getTarget(static_cast<std::uint16_t>(n - 2)).aResult;
    return nullptr;
}

/// The element found at a root opening's point, null when none.
ZqElementsABC_t_* rootTargetElement(bldmodel::ZqTargetContainer_t_& targets, std::uint16_t n) {
    if (n >= targets.count() || !targets.getTarget(n).hasTargets())
        return nullptr;
    return targets.getTarget(n).aFoundList.front().pElem;
}

}  // namespace

bool RcROOT_t_::setBase(bldmodel::ZqTargetContainer_t_* targets, const ZqVectorFloat_t_* direction) {
    using Found = bldmodel::ZqFoundOpen_t_;
    calcAndSetTargetPos(targets);
    // Targets give the positions of the supply and return point; openings 2 and 3 have to follow
    // before anything is derived from them.
    open(2).aPos = open(0).aPos;
    open(3).aPos = open(1).aPos;
    if (!setXbase()) {
        if (targets)
            targets->setZeroElement(nullptr);
        return false;
    }
    setLocalOpenings();
    bool ok = true;
    if (isYbaseNotSet()) {
        if (direction) {
            if (!setYbase(*direction)) {
                if (targets)
                    targets->setErrOpening(0, Found::ZqOpening_ErrorNoTarget);
                setYbase();
                ok = false;
            }
        } else {
            ZqElementsABC_t_* atSupply = targets ? rootTargetElement(*targets, 0) : nullptr;
            ZqElementsABC_t_* atReturn = targets ? rootTargetElement(*targets, 1) : nullptr;
            if (atSupply) {
                // The root sets its Y axis along the X axis of the element met at the supply
                // point, so the strand passes straight through the point.
                ZqVectorFloat_t_ y = atSupply->getBase(0);
                // Two strands in different directions are added, which gives an axis between them.
                // Supply (0,1,0) and return (0,-1,0) add up to zero; taking off twice the supply
                // then leaves return minus supply, (0,-2,0). A sum along the root's own X axis is
                // replaced the same way.
                if (atReturn && atReturn != atSupply && atReturn->getBase(0).sameDirection(y) <= 0) {
                    y = y + atReturn->getBase(0);
                    if (y.isZero() || y.sameDirection(getBase(0)) != 0)
                        y = y - atSupply->getBase(0) * 2.0F;
                }
                if (!setYbase(y)) {
                    targets->setErrOpening(0, Found::ZqOpening_ErrorNoTarget);
                    setYbase();
                    ok = false;
                }
            } else if (atReturn) {
                if (!setYbase(atReturn->getBase(0))) {
                    targets->setErrOpening(1, Found::ZqOpening_ErrorNoTarget);
                    setYbase();
                    ok = false;
                }
            } else {
                setYbase();
            }
            // Only a root placed without a direction waits to be turned; the turn gives it one.
            setWorkFlag(ZqWork_OrientationOpen);
        }
    }
    setZbase();
    calcGlobalOpen();
    if (!targets)
        return ok;
    // Each point may turn its pair of openings to the strand it meets, apart from the other point.
    for (std::uint16_t a : {0, 1}) {
        bldmodel::ZqTargetResult_t_* result = rootTarget(*targets, a);
        if (!result)
            continue;
        const Found* best = result->aTargetOpenings.bestFit(open(a).aOpenX);
        if (best && !best->aConditions.empty()) {
            const ZqVectorFloat_t_ x = best->aConditions.front().aOpenX;
            // A direction square to Y is left out, since alignPair could not tell from it which
            // opening belongs on which side.
            if (!x.isZero() && std::fabs(x * getBase(1)) > 1e-6F)
                alignPair(a, x.norm());
        }
    }
    // A refused Y axis is reported only now, so that the frame and openings are complete even for
    // the failed position.
    if (!ok)
        return false;
    // Openings 0 and 2 (1 and 3) may share one target: each keeps what it found there, and the target keeps
    // the link an opening found, for the editor to tie.
    bool direct[4] = {};
    std::int32_t kinds[4] = {};
    ZqElementsABC_t_* found[4] = {};
    for (std::uint16_t i = 0; i < 4; ++i) {
        bldmodel::ZqTargetResult_t_* result = rootTarget(*targets, i);
        if (!result) {
            // An opening without a target has nothing to clash with and counts as fitting; the
            // last loop skips it.
            direct[i] = true;
            continue;
        }
        // isDirectPossible leaves its find in the shared result. The old kind and target are kept
        // aside, the kind is reset to see what this opening alone finds, and the old find comes
        // back if it found nothing. Otherwise opening 2 could wipe out what opening 0 had found.
        const std::int32_t keptKind = result->eOpeningKind;
        ZqElementsABC_t_* keptTarget = result->pTarget;
        result->eOpeningKind = Found::ZqOpening_None;
        direct[i] = result->isDirectPossible(open(i).aOpenX);
        kinds[i] = result->eOpeningKind;
        found[i] = result->pTarget;
        if (kinds[i] == Found::ZqOpening_None) {
            result->eOpeningKind = keptKind;
            result->pTarget = keptTarget;
        }
    }
    // One fitting opening per point is enough: the root is refused if 0 and 2, or 1 and 3, both
    // fail.
    for (std::uint16_t a : {0, 1})
        if (!direct[a] && !direct[a + 2]) {
            targets->setErrOpening(a, Found::ZqOpening_ErrorNoTarget);
            return false;
        }
    for (std::uint16_t i = 0; i < 4 && ok; ++i) {
        if (!rootTarget(*targets, i) || !direct[i])
            continue;
        // Errors go to the target the opening really used: with two targets, opening 3 reports at
        // target 1.
        const std::uint16_t errorAt = i < targets->count() ? i : static_cast<std::uint16_t>(i - 2);
        switch (kinds[i]) {
        case Found::ZqOpening_None: break;
        case Found::ZqOpening_Free:
        case Found::ZqOpening_Division:
            // A point-like element met at its own point (a stopper, transition or valve left without its pipes)
            // offers a point-like opening there: a taken one is refused as taken, a free one as no target.
            if (found[i] && offersPointOpeningAt(*found[i], open(i).aPos)) {
                targets->setErrOpening(errorAt, found[i]->isPointOpen(open(i).aPos) ? Found::ZqOpening_ErrorTaken
                                                                                    : Found::ZqOpening_ErrorNoTarget);
                ok = false;
            }
            break;
        case Found::ZqOpening_Division2:
            // For this kind an opening of the element found must match the root's opening;
            // otherwise there is nothing to tie to.
            if (!found[i] || found[i]->getOpenNumber(open(i), false) == bldmodel::ZqNoOpen) {
                targets->setErrOpening(errorAt, Found::ZqOpening_ErrorNoTarget);
                ok = false;
            }
            break;
        case Found::ZqOpening_Replace:
            targets->setErrOpening(errorAt, Found::ZqOpening_ErrorNoTarget);
            ok = false;
            break;
        default: ZQ_UNREACH("unknown ZqOpeningKind_t_");
        }
        targets->addUsed(open(i));
    }
    return ok;
}

void RcROOT_t_::tie(bldmodel::ZqTargetContainer_t_&, bldmodel::Zq3dReverse_t_* undo, bldmodel::ZqNetEditing_t_&,
                    std::int32_t openingKind, const ZqVectorLong_t_&, ZqElementsABC_t_* placed,
                    bldmodel::ZqIdList_t_* ids) {
    // Other elements can be tied to a root at a free opening only; other kinds count as a
    // programming error.
    if (openingKind != bldmodel::ZqFoundOpen_t_::ZqOpening_Free)
        ZQ_UNREACH("unknown ZqOpeningKind_t_");
    std::uint16_t mine = bldmodel::ZqNoOpen;
    std::uint16_t theirs = bldmodel::ZqNoOpen;
    // Points 0 and 1 cover all four openings, since 2 and 3 share their places. The first opening
    // of the placed element that lies exactly on one of them is used.
    for (std::uint16_t point : {0, 1}) {
        for (std::uint16_t j = 0; j < placed->getOpenCount() && theirs == bldmodel::ZqNoOpen; ++j)
            if (placed->open(j).aPos == open(point).aPos) {
                mine = point;
                theirs = j;
            }
        if (theirs != bldmodel::ZqNoOpen)
            break;
    }
    // A pair of openings with nothing on either turns to face the placed element. Once one of them is joined the pair
    // keeps its direction: the free one already faces where the element was placed from, and turning the pair would
    // turn the joined opening away from its neighbour.
    if (theirs != bldmodel::ZqNoOpen && !open(mine).hasNeighbour() && !open(otherEnd(mine)).hasNeighbour())
        alignPair(mine, -placed->open(theirs).aOpenX);
    setNeighbour(placed, undo, ids);
}

bool RcROOT_t_::resetNeighbours(bldmodel::Zq3dReverse_t_* undo, bldmodel::ZqNetEditing_t_& net,
                                bldmodel::ZqIdList_t_* ids, bldmodel::ZqElementList_t_* removed) {
    bool result = true;
    for (std::uint16_t a : {0, 1}) {
        const std::uint16_t b = otherEnd(a);
        // The base takes care of a point where it can settle both sides itself and then reports
        // true; the loop below handles the rest.
        if (RcElementsABC_t_::resetNeighbours(undo, net, ids, removed, a, b, result))
            continue;
        // A point with one neighbour or none: the neighbour simply loses its link. One hung on both points (a
        // boiler drawn from the supply point to the return point) lets go of both at once, and so does the root.
        for (std::uint16_t n : {a, b}) {
            bldmodel::ZqOpenPoint_t_& o = open(n);
            if (!o.hasNeighbour())
                continue;
            // The id is copied before the openings are reset, because the reset clears the
            // reference it came from. It is still needed to find the neighbour and note it as
            // changed.
            const std::uint32_t neighbourId = o.lNeighbourID;
            for (std::uint16_t k = 0; k < getOpenCount(); ++k)
                if (open(k).lNeighbourID == neighbourId)
                    open(k).resetNeighbour();
            ZqElementsABC_t_* neighbour = net.getElemList() ? net.getElemList()->getElem(neighbourId) : nullptr;
            if (neighbour) {
                if (ids)
                    ids->add(neighbourId);
                neighbour->resetNeighbour(this, undo, net, ids, removed);
            }
        }
    }
    return result;
}

bool RcROOT_t_::init(std::int32_t pass, corelib::ZqFrame_t_* frame, std::int32_t module) {
    // Pass 0 works on the root alone: the two openings of each point must coincide, then the
    // stored axes are brought to unit length. A Y axis that is missing stays so until pass 1, when
    // the neighbours can be asked.
    if (pass == 0) {
        bool same = true;
        for (std::uint16_t a : {0, 1})
            if (open(a).aPos != open(otherEnd(a)).aPos) {
                same = false;
                if (frame)
                    frame->ZqErrorMsg(corelib::ZqModul_t_(module), 20, corelib::ZqErrKindError, {id()});
            }
        if (!same)
            return true;
        // Without a stored frame the line from the supply to the return point is the best guess.
        if (getBase(0).isZero() && !setXbase())
            setBaseAxis(0, {1, 0, 0});
        else
            setBaseAxis(0, getBase(0).norm());
        if (!getBase(1).isZero())
            setBaseAxis(1, getBase(1).norm());
        setZbase();
        return true;
    }
    if (pass != 1)
        return false;
    if (isYbaseNotSet()) {
        // Openings 0 and 1 point along -Y, so their neighbours face along +Y; those at 2 and 3 along -Y.
        const ZqVectorFloat_t_ candidates[] = {neighbourAxis(0), neighbourAxis(1), -neighbourAxis(2),
                                               -neighbourAxis(3)};
        // The first neighbour axis that does not run along X is taken, in the order of the
        // openings. If none fits, the pass ends without setting up the openings.
        for (const ZqVectorFloat_t_& y : candidates)
            if (!y.isZero() && y.sameDirection(getBase(0)) == 0) {
                setYbase(y);
                break;
            }
        if (isYbaseNotSet())
            return false;
        setZbase();
    }
    // Openings 0 and 1 point along -Y, 2 and 3 along +Y. A strand may leave the root at any angle, though, and its
    // placing turned the pair it met to face it: a linked opening that does not face its neighbour's opening so
    // takes the way it faces again, and the other opening of its point, when free, the other way.
    for (std::uint16_t a : {0, 1}) {
        const std::uint16_t b = otherEnd(a);
        ZqVectorFloat_t_ toA = -getBase(1);
        ZqVectorFloat_t_ toB = getBase(1);
        const ZqVectorFloat_t_ facingA = -linkedAxis(a);
        const ZqVectorFloat_t_ facingB = -linkedAxis(b);
        // Example with Y (0,1,0): a neighbour facing (0.6,0.8,0) gives facingA (-0.6,-0.8,0),
        // which is not the standard (0,-1,0). Opening a takes that direction, and b, when free,
        // gets (0.6,0.8,0). With both linked, each follows its own neighbour.
        if (!facingA.isZero() && toA.sameDirection(facingA) <= 0) {
            toA = facingA;
            if (facingB.isZero())
                toB = -facingA;
        }
        if (!facingB.isZero() && toB.sameDirection(facingB) <= 0) {
            toB = facingB;
            if (facingA.isZero())
                toA = -facingB;
        }
        initOpen(a, toA);
        initOpen(b, toB);
    }
    return false;
}

ZqVectorFloat_t_ RcROOT_t_::linkedAxis(std::uint16_t n) const {
    const bldmodel::ZqOpenPoint_t_& own = open(n);
    // The zero vector stands for no neighbour, and also for one without an opening that links back
    // at this place; init reads both as nothing to face.
    if (!own.pNeighbour)
        return {};
    // A pipe may run from the supply to the return point: the opening at this one's place links back.
    for (const bldmodel::ZqOpenPoint_t_& o : own.pNeighbour->openings())
        if (o.lNeighbourID == getId() && o.aPos == own.aPos)
            return o.aOpenX;
    return {};
}

RcElementsABC_t_::StrandValues RcROOT_t_::strandValues() const {
    // The root answers with the totals of the whole net. Values not held stay empty instead of
    // showing 0.
    StrandValues v;
    if (!holdsResults())
        return v;
    // A run in the ideal mode gives the net no real mass flow.
    if (holdsReal())
        v.real = net.mReal;
    v.ideal = net.mIdeal;
    v.temperature = net.tVor;
    v.lineDrop = net.pDiff;
    v.ownDrop = net.pKes;
    return v;
}

std::int16_t RcROOT_t_::hasSameData(const ZqElementsABC_t_* other) const {
    const std::int16_t base = RcElementsABC_t_::hasSameData(other);
    if (base != 2)
        return base;
    // The cast relies on the base result of 2 having settled that both are roots. Only the net's
    // settings are compared; calculated totals such as mReal or pDiff make no difference.
    const auto& o = static_cast<const RcROOT_t_&>(*other);
    const bool same = Desc == o.Desc && net.nFlags == o.net.nFlags && near(net.tVor, o.net.tVor) &&
                      near(net.tRue, o.net.tRue) && net.keyMedium == o.net.keyMedium && net.sMedium == o.net.sMedium &&
                      near(net.pLuft, o.net.pLuft) && near(net.xpMin, o.net.xpMin) && near(net.xpMax, o.net.xpMax) &&
                      near(net.Zkes, o.net.Zkes) && near(net.pAkes, o.net.pAkes);
    return same ? 2 : 1;
}

std::int32_t RcROOT_t_::getColor(ZqNetViewABC_t_&, std::int32_t part) {
    const std::int32_t outside = getDbFlag(ZqDbFlag_NotInNet) ? 16 : 0;
    switch (part) {
    case 0: return 12 + outside;
    case 1: return 16 + outside;
    case 2: return 11 + outside;
    default: ZQ_UNREACH("unknown Pos");
    }
}

std::uint32_t RcROOT_t_::io(std::istream* in, std::ostream* out, std::int16_t version) {
    std::uint32_t n = RcElementsABC_t_::io(in, out, version);
    n += Desc.io(in, out);
    // The net is handed one direction only: when an input stream is given, it does not see the
    // output stream.
    return n + net.io(in, in ? nullptr : out);
}

void RcROOT_t_::io(corelib::CZqSaxRead* reader, corelib::CZqSaxWrite* writer, std::uint32_t xmlFlags) {
    if (!testIO(xmlFlags))
        return;
    RcElementsABC_t_::io(reader, writer, xmlFlags);
    Desc.io(reader, writer, key(RcXmlName_Desc));
    // The net's totals go with the root's other results.
    bool returnTemp = false;
    if (net.io(reader, writer, holdsResults(), holdsReal(), holdsReturnTemp(), &returnTemp) && reader) {
        // Read totals mark the root as holding results. Whether a return temperature was among
        // them is kept as a negative flag, so it is cleared when one was read and set when not.
        hold(RcHeld_Results);
        nHeldValues = returnTemp ? nHeldValues & ~RcHeld_NoReturnTemp : nHeldValues | RcHeld_NoReturnTemp;
    }
}

ZqVectorLong_t_ RcROOT_t_::getInscriptionStart(std::uint16_t& end, bldmodel::ZqRect_t_*, std::int16_t) {
    // The text stands at the middle between supply and return and counts as belonging to end 0.
    end = 0;
    return (open(0).aPos + open(1).aPos) / 2;
}

bool RcROOT_t_::getBranchElem(bldmodel::ZqElementList_t_* list, bldmodel::ZqIdList_t_* ids) {
    if (!list)
        return false;
    // The first opening with a listed neighbour shows where the branch comes from, and the walk
    // goes on at the other opening of that same point. It does not cross from the supply to the
    // return point.
    for (std::uint16_t n = 0; n < getOpenCount(); ++n) {
        const bldmodel::ZqOpenPoint_t_& o = open(n);
        if (!o.hasNeighbour() || !list->getElem(o.lNeighbourID))
            continue;
        if (ZqElementsABC_t_* beyond = open(otherEnd(n)).pNeighbour)
            beyond->getBranchElem(list, ids);
        break;
    }
    return false;
}

void RcROOT_t_::draw3d(ZqNetViewABC_t_& data) {
    // The supply half in the supply's colour, the return half in the return's, the arrow of the flow in a third.
    // Both end points are marked in the return's colour, thick, after the two halves.
    constexpr std::int32_t supplyPart = 0, returnPart = 1, arrowPart = 2;
    constexpr std::int32_t arrowStart = 100, arrowSize = 190, headLength = 100, headHalfWidth = 60;
    constexpr std::int32_t pointThickness = 2;
    startDraw(data);
    const ZqVectorLong_t_ supply = getLocalVec(open(0).aPos);
    const ZqVectorLong_t_ ret = getLocalVec(open(1).aPos);
    const ZqVectorLong_t_ middle = (supply + ret) / 2;
    drawLine(data, supply, middle, supplyPart);
    drawLine(data, middle, ret, returnPart);
    data.drawThick(winData(data), pointThickness);
    drawPoint(data, supply, returnPart);
    drawPoint(data, ret, returnPart);
    data.resetThick(winData(data));
    // The arrow starts 100 units along Y from the middle and is 190 long, so its tip lies at 290.
    // The head strokes run back to 190, 60 units to either side.
    const ZqVectorLong_t_ tip = middle + ZqVectorLong_t_{0, arrowStart + arrowSize, 0};
    drawLine(data, middle + ZqVectorLong_t_{0, arrowStart, 0}, tip, arrowPart);
    drawLine(data, tip, tip + ZqVectorLong_t_{-headHalfWidth, -headLength, 0}, arrowPart);
    drawLine(data, tip, tip + ZqVectorLong_t_{headHalfWidth, -headLength, 0}, arrowPart);
    endDraw(data);
}

void RcElementsABC_t_::drawDxf(ZqNetViewABC_t_& data) {
    // A negative layer means the element has none, and the view's current layer stays in force.
    if (const std::int32_t layer = dxfLayer(); layer >= 0)
        data.layer(layer);
    draw2d(data);
}

// Symbols

void RcElementsABC_t_::drawValveSymbol(ZqNetViewABC_t_& data, std::int32_t size) {
    const std::int32_t h = size / 2;
    const std::int32_t q = size / 4;
    // One closed line through five points, with its two long strokes crossing in the middle. A
    // size of 300 gives h = 150 and q = 75, a symbol 300 long and 150 high.
    const ZqVectorLong_t_ bowTie[]{{h, q, 0}, {h, -q, 0}, {-h, q, 0}, {-h, -q, 0}, {h, q, 0}};
    drawLine(data, bowTie, 5, -1);
}

void RcElementsABC_t_::drawHeaterSymbol(ZqNetViewABC_t_& data, std::int32_t face, std::int32_t eArt,
                                        std::int16_t nSections, const ZqVectorLong_t_& size) {
    const std::int32_t sx = size.x;
    const std::int32_t sy = size.y;
    const std::int32_t sz = size.z;
    const std::int32_t least = internal(0.05);
    // Tests the two edges that span the given face against 0.05 m; a face smaller than that in
    // either direction stays blank.
    const auto faceLargeEnough = [&] {
        switch (face) {
        case 0:
        case 1: return sy >= least && sz >= least;
        case 2:
        case 3: return sx >= least && sz >= least;
        default: return sx >= least && sy >= least;
        }
    };
    const auto line = [&](ZqVectorLong_t_ a, ZqVectorLong_t_ b) { drawLine(data, a, b, -1); };
    switch (eArt) {
    case RcHkArt_Undef: return;
    case RcHkArt_Glieder: {
        // A given number of sections is limited to one per 0.03 m of length; without one, a
        // section is assumed every 0.1 m. For sx = 1000 units at 2000 per metre, 20 sections
        // become 1000 / 60 = 16, and 0 becomes 1000 / 200 = 5.
        std::int32_t n = nSections >= 1 ? std::min<std::int32_t>(nSections, sx / internal(0.03)) : sx / internal(0.1);
        if (n <= 1 || face == 0 || face == 1 || !faceLargeEnough())
            return;
        // The step is kept as a float and cut to whole units only for drawing, so the loss does
        // not add up: 1000 / 16 gives 62.5 and lines at 62, 125, 187. The loop starts at 1, since
        // the outer edges belong to the body.
        const float step = static_cast<float>(sx) / static_cast<float>(n);
        float at = 0;
        for (std::int32_t k = 1; k < n; ++k) {
            at += step;
            const auto x = static_cast<std::int32_t>(at);
            switch (face) {
            case 2: line({x, 0, 0}, {x, 0, sz}); break;
            case 3: line({x, sy, 0}, {x, sy, sz}); break;
            case 4: line({x, 0, sz}, {x, sy, sz}); break;
            default: line({x, 0, 0}, {x, sy, 0}); break;
            }
        }
        return;
    }
    case RcHkArt_Platten: {
        if (!faceLargeEnough())
            return;
        switch (face) {
        case 0:
        case 1: {
            // Two crossed diagonals on the plane of the face; the other faces get the same in
            // their own plane.
            const std::int32_t f = face == 0 ? 0 : sx;
            line({f, 0, 0}, {f, sy, sz});
            line({f, sy, 0}, {f, 0, sz});
            break;
        }
        case 2:
        case 3: {
            const std::int32_t f = face == 2 ? 0 : sy;
            line({0, f, 0}, {sx, f, sz});
            line({sx, f, 0}, {0, f, sz});
            break;
        }
        default: {
            const std::int32_t g = face == 4 ? sz : 0;
            line({0, 0, g}, {sx, sy, g});
            line({sx, 0, g}, {0, sy, g});
            break;
        }
        }
        return;
    }
    case RcHkArt_Konvektor: {
        if (!faceLargeEnough())
            return;
        // a and b are the ends of a centre line on the face, e is the unit step along it and f the
        // one across. The drawing below then needs no case for the faces.
        ZqVectorLong_t_ a, b, e, f;
        std::int32_t halfWidth = 0;
        if (face == 0 || face == 1) {
            const std::int32_t x = face == 0 ? 0 : sx;
            a = ZqVectorLong_t_(x, sy / 2, 0);
            b = ZqVectorLong_t_(x, sy / 2, sz);
            e = ZqVectorLong_t_(0, 0, 1);
            f = ZqVectorLong_t_(0, 1, 0);
            halfWidth = sy / 2;
        } else if (face == 4 || face == 5) {
            const std::int32_t z = face == 4 ? sz : 0;
            a = ZqVectorLong_t_(0, sy / 2, z);
            b = ZqVectorLong_t_(sx, sy / 2, z);
            e = ZqVectorLong_t_(1, 0, 0);
            f = ZqVectorLong_t_(0, 1, 0);
            halfWidth = sy / 2;
        } else {
            const std::int32_t y = face == 2 ? 0 : sy;
            // On the faces at y = 0 and y = sy the line runs at a fifth of the height, and that
            // same distance limits the cross strokes, which therefore stay clear of the lower
            // edge.
            const auto t = static_cast<std::int32_t>(0.2 * sz);
            a = ZqVectorLong_t_(0, y, t);
            b = ZqVectorLong_t_(sx, y, t);
            e = ZqVectorLong_t_(1, 0, 0);
            f = ZqVectorLong_t_(0, 0, 1);
            halfWidth = t;
        }
        const ZqVectorLong_t_ span = b - a;
        // Cuts 5 percent off each end, so the line covers 90 percent of the span.
        const ZqVectorLong_t_ inset(static_cast<std::int32_t>(0.05 * span.x), static_cast<std::int32_t>(0.05 * span.y),
                                    static_cast<std::int32_t>(0.05 * span.z));
        a = a + inset;
        b = b - inset;
        const ZqVectorLong_t_ d = b - a;
        // The squares are formed in double, as those of long sides would not fit in 32 bits.
        const double length =
            std::sqrt(static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y + static_cast<double>(d.z) * d.z);
        if (length < internal(0.1))
            return;
        line(a, b);
        // k is both the spacing and the half height of the three cross strokes. With sx = 1000 and
        // sz = 600 on face 2, the line is 900 long, so k is 45, below the limit of 0.8 * 120 = 96,
        // and the strokes stand at x = 455, 500 and 545.
        std::int32_t k = static_cast<std::int32_t>(length) / 20;
        if (k <= 0)
            return;
        k = std::min(k, static_cast<std::int32_t>(0.8 * halfWidth));
        const ZqVectorLong_t_ m = (a + b) / 2;
        line(m + e * k + f * k, m + e * k - f * k);
        line(m + f * k, m - f * k);
        line(m - e * k + f * k, m - e * k - f * k);
        return;
    }
    default: ZQ_UNREACH("unknown eArt");
    }
}

// Factory

RcElementsABC_t_* createRcElement(std::uint32_t type, std::uint32_t argument) {
    switch (type) {
    case RcElem_RVB: return new RcRVB_t_();
    case RcElem_RR: return new RcRR_t_();
    case RcElem_RHK: return new RcRHK_t_();
    case RcElem_RHKE: return new RcRHKE_t_();
    case RcElem_RKES: return new RcRKES_t_();
    case RcElem_RGLA: return new RcRGLA_t_();
    case RcElem_RT: return new RcRT_t_();
    case RcElem_RX: return new RcRX_t_();
    case RcElem_RUP: return new RcRUP_t_();
    case RcElem_RMIV: return new RcRMIV_t_();
    case RcElem_RMIT: return new RcRMIT_t_();
    case RcElem_RBL: return new RcRBL_t_();
    case RcElem_RP: return new RcRP_t_();
    case RcElem_RVEE: return new RcRVEE_t_();
    case RcElem_RBO: return new RcRBO_t_();
    case RcElem_RVE: return new RcRVE_t_();
    case RcElem_RKO: return new RcRKO_t_();
    case RcElem_ROOT: return new RcROOT_t_(argument);
    default: return nullptr;
    }
}

void installPipeNetFactory(bldmodel::ZqElementList_t_& list) {
    // The list supplies the kind alone, so a root created through it gets the default argument.
    list.setFactory([](std::uint32_t kind) -> ZqElementsABC_t_* { return createRcElement(kind); });
}

}  // namespace pipecalc

#include "bldmodel/net/targets.h"

namespace pipecalc {

bldmodel::ZqElementsABC_t_* RcElementsABC_t_::createLink(bldmodel::ZqTargetResult_t_& result) {
    std::unique_ptr<ZqLinkLikeABC_t_> link;
    // The number of ends that meet picks the fitting, from two to four. With another number the
    // result is marked with noLinkKind and no fitting is made.
    switch (result.getOpenCount()) {
    case 2: link = std::make_unique<RcRGLA_t_>(); break;
    case 3: link = std::make_unique<RcRT_t_>(); break;
    case 4: link = std::make_unique<RcRX_t_>(); break;
    default: result.eOpeningKind = noLinkKind; return nullptr;
    }
    // Each opening of the fitting sits at the meeting point and takes the direction its end asks for.
    for (std::uint16_t i = 0; i < link->getOpenCount(); ++i) {
        bldmodel::ZqOpenPoint_t_& o = link->open(i);
        const bldmodel::ZqFoundOpen_t_& end = result.aHelpOpenings[i];
        o.aPos = result.aPos;
        // An end without conditions leaves its direction zero, and setJointFrame then decides
        // whether a frame can still be found.
        o.aOpenX = end.aConditions.empty() ? ZqVectorFloat_t_() : end.aConditions.front().aOpenX;
        o.aOpenY = end.aConditions.empty() ? ZqVectorFloat_t_() : end.aConditions.front().aOpenY;
    }
    // On refusal the unfinished fitting is destroyed by its unique_ptr; on success release hands
    // it to the caller.
    if (!link->setJointFrame()) {
        result.eOpeningKind = noLinkKind;
        return nullptr;
    }
    return link.release();
}

bool RcElementsABC_t_::connectOpenings(bldmodel::ZqTargetContainer_t_& targets) {
    using Found = bldmodel::ZqFoundOpen_t_;
    // Openings and targets are matched by number, up to the smaller count; an opening beyond the
    // targets stays unconnected. The first failure ends the loop, and openings handled before it
    // stay registered as used.
    for (std::uint16_t i = 0; i < getOpenCount() && i < targets.count(); ++i) {
        bldmodel::ZqOpenPoint_t_& opening = open(i);
        bldmodel::ZqTargetResult_t_& result = targets.getTarget(i).aResult;
        // This call also fills in the result's opening kind, so it has to come before the tests on
        // it.
        const bool direct = result.isDirectPossible(opening.aOpenX);
        if (direct && (result.eOpeningKind == Found::ZqOpening_None || result.eOpeningKind == Found::ZqOpening_Free)) {
            targets.addUsed(opening);
            continue;
        }
        if (direct && result.eOpeningKind != Found::ZqOpening_Division &&
            result.eOpeningKind != Found::ZqOpening_Division2 && result.eOpeningKind != Found::ZqOpening_Replace)
            ZQ_UNREACH("unknown ZqOpeningKind_t_");
        // Where no straight joining is possible, a fitting can still bridge the angle, provided
        // the target offers a direction that fits the opening.
        if (!direct && !result.bestFit(opening.aOpenX)) {
            targets.setErrOpening(i, Found::ZqOpening_ErrorNoTarget);
            return false;
        }
        // A fitting is point-like itself: it cannot join the point-like opening of an element that stays, neither
        // a free one nor, dividing the element there, a taken one (the root's point that has its pipe already).
        if (result.pTarget && result.eOpeningKind != Found::ZqOpening_Replace)
            for (const bldmodel::ZqOpenPoint_t_& o : result.pTarget->openings())
                if (o.aPos == opening.aPos && (!o.hasNeighbour() || result.eOpeningKind != Found::ZqOpening_Free) &&
                    o.getOpenKind(bldmodel::ZqOpenPoint_t_::ZqOpenKind_Point)) {
                    targets.setErrOpening(i, o.hasNeighbour() ? Found::ZqOpening_ErrorTaken
                                                              : Found::ZqOpening_ErrorNoTarget);
                    return false;
                }
        // The element met is divided or replaced: a fitting joins its openings with this one.
        if (result.pTarget)
            result.pTarget->getTargetOpenCondition(targets.net(), opening.aPos, result.aHelpOpenings);
        // The fitting's end has to face this element, so it gets the opening's direction reversed:
        // an opening along (1,0,0) needs an end along (-1,0,0). It is added after the target's own
        // openings, and createLink reads them all from this list.
        result.aHelpOpenings.add(
            Found(this, getPriority(opening.aPos), Found::ZqOpening_Free, 2, -opening.aOpenX, -opening.aOpenY));
        ZqElementsABC_t_* fitting = createLink(result);
        if (!fitting) {
            targets.setErrOpening(i, noLinkKind);
            return false;
        }
        // The result owns its help fitting. The old one is deleted only after a new one exists, so
        // a failed createLink leaves the former in place.
        delete result.pHelpTarget;
        result.pHelpTarget = fitting;
        targets.addUsed(opening);
    }
    return true;
}

}  // namespace pipecalc
