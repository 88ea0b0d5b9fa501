#include "pipecalc/elements/pipe.h"

#include "bldmodel/net/element_list.h"
#include "bldmodel/net/net_editing.h"
#include "bldmodel/net/net_view.h"
#include "bldmodel/net/targets.h"
#include "bldmodel/snap/geometry.h"
#include "pipecalc/elements/pipe_flow.h"
#include "pipecalc/records/binary_io.h"
#include "pipecalc/records/xml_keys.h"
#include "pipecalc/records/xml_leaves.h"

#include <cmath>

namespace pipecalc {
namespace {

using bldmodel::ZqElementsABC_t_;

/// The opening kinds by which the pipe refuses a point: a joined end lies in the way, or an extra element sits off
/// the pipe's line.
constexpr std::int32_t blockedByNeighbour = 11;
constexpr std::int32_t blockedByExtra = 12;

const QString& key(RcXmlName_t_ name) {
    return *pipeNetXmlName(name);
}

/// A yes/no leaf written as -1 or 0; any other value than 0 reads as yes.
bool yesNoLeaf(corelib::CZqSaxRead* r, corelib::CZqSaxWrite* w, RcXmlName_t_ name, bool value) {
    std::int32_t number = value ? -1 : 0;
    xmlReadLongLeaf(r, w, key(name), number);
    return number != 0;
}

}  // namespace

RcRR_t_::RcRR_t_() : RcRecordKind(RcElem_RR) {
    calcKind = RcCalcKind_Pipe;
    setWorkFlag(ZqWork_Pipe);
}

RcElementVentil_t_* RcRR_t_::getValveData(int index) {
    if (!getCalcFlag(RcCalcFlag_Joined))
        return nullptr;
    const auto lCount = aJoinedElems.size();
    ZQ_CHECK(lCount);
    int found = 0;
    for (RcElementsABC_t_* joined : aJoinedElems) {
        if (joined->calcKind != RcCalcKind_Valve)
            continue;
        if (found++ == index)
            return joined->getValveData(0);
    }
    return nullptr;
}

std::int32_t RcRR_t_::getColor(bldmodel::ZqNetViewABC_t_&, std::int32_t) {
    std::int32_t colour = 11;
    if (nSide & Side_Flow)
        colour = 12;
    else if (nSide & Side_Return)
        colour = 16;
    return getDbFlag(ZqDbFlag_NotInNet) ? colour + 16 : colour;
}

bool RcRR_t_::getBranchElem(bldmodel::ZqElementList_t_* list, bldmodel::ZqIdList_t_* ids) {
    if (!list)
        return true;
    return RcRecordKind::getBranchElem(list, ids);
}

bool RcRR_t_::getInscriptionElem(bldmodel::ZqElementList_t_* list) {
    if (list)
        addToList(list, false, false);
    return true;
}

ZqVectorLong_t_ RcRR_t_::getTargetPos(const bldmodel::ZqElementList_t_* net, const ZqVectorLong_t_& at) {
    const ZqVectorLong_t_ foot = bldmodel::ZqWqInterface_t_::projectPoint(open(0).aPos, open(1).aPos, at);
    const ZqVectorLong_t_ end = setTargetPosWithEndpoints(foot);
    // Away from the ends a point next to a valve or component on the pipe means that element's place.
    return end != foot ? end : setTargetPosWithExtraElements(net, foot);
}

void RcRR_t_::getTargetOpenCondition(const bldmodel::ZqElementList_t_* net, const ZqVectorLong_t_& at,
                                     bldmodel::ZqOpeningList_t_& list) {
    // Where this pipe meets another straight, with no joint between them, a pipe started there makes the meeting
    // a tee, as a bend's joint becomes one: the tee's two openings take the two pipes.
    if (const std::uint16_t end = straightMeeting(at); end != bldmodel::ZqNoOpen) {
        const bldmodel::ZqOpenPoint_t_& o = open(end);
        list.add(bldmodel::ZqFoundOpen_t_(this, getPriority(at), bldmodel::ZqFoundOpen_t_::ZqOpening_Division2, 2,
                                          -o.aOpenX, o.aOpenY));
        list.add(bldmodel::ZqFoundOpen_t_(this, getPriority(at), bldmodel::ZqFoundOpen_t_::ZqOpening_Division2, 2,
                                          o.aOpenX, o.aOpenY));
        return;
    }
    // At an end, or where a valve or component sits, the pipe offers nothing of its own.
    if (!setTargetConditionWithEndpoints(at, list) || !setTargetConditionWithExtraElements(net, at, list))
        return;
    // A joined end whose neighbour does not point from the point towards that end lies between the point and the
    // pipe: nothing may be put there.
    for (std::uint16_t i = 0; i < 2; ++i) {
        const bldmodel::ZqOpenPoint_t_& o = open(i);
        if (!o.pNeighbour)
            continue;
        const bldmodel::ZqOpenPoint_t_* facing = o.pNeighbour->getOpen(o);
        if (facing && facing->aOpenX.sameDirection(ZqVectorFloat_t_(o.aPos - at).norm()) != 1) {
            list.add(bldmodel::ZqFoundOpen_t_(this, getPriority(at), blockedByNeighbour));
            return;
        }
    }
    if (getDbFlag(ZqGetExtra))
        if (const bldmodel::ZqElementList_t_* elements = net)
            for (const ZqElementsABC_t_* extra : elements->getZusElems(getId()))
                if (bldmodel::ZqWqInterface_t_::distpntline(extra->open(0).aPos, open(0).aPos, at) > 1 &&
                    bldmodel::ZqWqInterface_t_::distpntline(extra->open(0).aPos, open(1).aPos, at) > 1) {
                    list.add(bldmodel::ZqFoundOpen_t_(this, getPriority(at), blockedByExtra));
                    return;
                }
    for (std::uint16_t i = 0; i < 2; ++i)
        list.add(bldmodel::ZqFoundOpen_t_(this, getPriority(at), bldmodel::ZqFoundOpen_t_::ZqOpening_Division2, 2,
                                          open(i).aOpenX, open(i).aOpenY));
}

std::uint16_t RcRR_t_::straightMeeting(const ZqVectorLong_t_& at) const {
    for (std::uint16_t i = 0; i < 2; ++i) {
        const bldmodel::ZqOpenPoint_t_& o = open(i);
        if (o.aPos != at || !o.hasNeighbour() || !o.pNeighbour || o.pNeighbour->getKind() != RcElem_RR)
            continue;
        const bldmodel::ZqOpenPoint_t_* facing = o.pNeighbour->getOpen(o);
        if (facing && facing->aPos == at && facing->aOpenX.sameDirection(o.aOpenX) == -1)
            return i;
    }
    return bldmodel::ZqNoOpen;
}

bool RcRR_t_::joinAtStraightMeeting(ZqElementsABC_t_* fitting, bldmodel::Zq3dReverse_t_* undo,
                                    bldmodel::ZqNetEditing_t_& net, bldmodel::ZqIdList_t_& ids) {
    const std::uint16_t end = fitting ? straightMeeting(fitting->open(0).aPos) : bldmodel::ZqNoOpen;
    if (end == bldmodel::ZqNoOpen)
        return false;
    ZqElementsABC_t_* other = open(end).pNeighbour;
    const std::uint16_t back = other->getOpenNumberOf(getId());
    if (back == bldmodel::ZqNoOpen)
        return false;
    net.willChange(this, undo);
    net.willChange(other, undo);
    open(end).resetNeighbour();
    other->open(back).resetNeighbour();
    // Each pipe takes the fitting's opening that points into it.
    for (std::uint16_t k = 0; k < fitting->getOpenCount(); ++k) {
        bldmodel::ZqOpenPoint_t_& f = fitting->open(k);
        if (f.hasNeighbour() || f.aPos != open(end).aPos)
            continue;
        if (!open(end).hasNeighbour() && f.aOpenX.sameDirection(open(end).aOpenX) == -1) {
            f.setNeighbour(this);
            open(end).setNeighbour(fitting);
        } else if (!other->open(back).hasNeighbour() && f.aOpenX.sameDirection(other->open(back).aOpenX) == -1) {
            f.setNeighbour(other);
            other->open(back).setNeighbour(fitting);
        }
    }
    ids.add(getId());
    ids.add(other->getId());
    net.hasChanged(this);
    net.hasChanged(other);
    return true;
}

bool RcRR_t_::setBase(bldmodel::ZqTargetContainer_t_* targets, const ZqVectorFloat_t_* direction) {
    const ZqVectorFloat_t_* pVec = direction;
    if (!targets) {
        bldmodel::ZqTargetContainer_t_* pCont = nullptr;
        if (!setPipeBase(pCont, pVec))
            corelib::failCheck("ZQ_PARANOIA_CHECK: setPipeBase(rData, pCont, pVec)");
        return true;
    }
    calcAndSetTargetPos(targets);
    if (!setPipeBase(targets, pVec)) {
        targets->setZeroElement(nullptr);
        return false;
    }
    return connectOpenings(*targets);
}

bool RcRR_t_::setPipeBase(bldmodel::ZqTargetContainer_t_* pCont, const ZqVectorFloat_t_*) {
    return setBaseFromEnds(pCont);
}

bool RcRR_t_::isGroupDataSameKind(ZqElementsABC_t_*& other, std::uint16_t mask) {
    if (!RcRecordKind::isGroupDataSameKind(other, mask))
        return false;
    if (auto* pipe = dynamic_cast<RcRR_t_*>(other)) {
        bldmodel::ZqElementList_t_ strand;
        pipe->addToList(&strand, false, false);
        other = strand[0];
    }
    return true;
}

void RcRR_t_::addToList(bldmodel::ZqElementList_t_* pList, bool withJoints, bool withFlagged) {
    ZQ_CHECK(pList);
    walkStrand(
        withJoints, withFlagged, [&](const ZqElementsABC_t_* e) { return pList->getElem(e->getId()) != nullptr; },
        [&](ZqElementsABC_t_* e) { pList->add(e); });
}

RcRR_t_::DrawnRun RcRR_t_::drawnRun(const bldmodel::ZqElementList_t_& list) {
    double length = 0;
    std::int16_t bends = 0;
    for (long i = 0; i < list.getCount(); ++i) {
        const ZqElementsABC_t_* element = list[i];
        if (element->getKind() == RcElem_RR) {
            const ZqVectorLong_t_ d = element->open(1).aPos - element->open(0).aPos;
            length += std::sqrt(static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y +
                                static_cast<double>(d.z) * d.z) /
                      corelib::internalUnitsPerMetre;
        } else if (element->getKind() == RcElem_RGLA) {
            ++bends;
        }
    }
    return {static_cast<float>(length), bends};
}

void RcRR_t_::sumStrandLength(const bldmodel::ZqElementList_t_& list) {
    const DrawnRun run = drawnRun(list);
    record.LengthIn = run.length;
    record.RGLASum = run.bends;
}

void forEachStrand(const std::vector<RcRR_t_*>& pipes,
                   const std::function<void(RcRR_t_& first, const bldmodel::ZqElementList_t_& strand)>& visit) {
    // Ids are dense in a net: a flag per id is cheaper than a set.
    std::vector<bool> done;
    const auto isDone = [&](std::uint32_t id) { return id < done.size() && done[id]; };
    bldmodel::ZqElementList_t_ strand;
    // The walk waits on memory, not on work: a large net does not fit the cache. So ask for the pipes some steps
    // ahead, for their openings once the pipe has arrived, and for the heads of their neighbours once the
    // openings have: a strand is walked through its neighbours' kinds, counts and openings.
    constexpr std::size_t ahead = 16;
    const auto prefetch = [&](std::size_t i) {
        if (i + ahead < pipes.size())
            bldmodel::fetchAhead(pipes[i + ahead]);
        if (i + ahead / 2 < pipes.size())
            pipes[i + ahead / 2]->prefetchOpenings();
        if (i + ahead / 4 < pipes.size())
            for (const bldmodel::ZqOpenPoint_t_& o : pipes[i + ahead / 4]->openings())
                if (o.pNeighbour)
                    bldmodel::fetchAhead(o.pNeighbour);
    };
    for (std::size_t i = 0; i < pipes.size(); ++i) {
        prefetch(i);
        RcRR_t_* pipe = pipes[i];
        if (isDone(pipe->getId()))
            continue;
        strand.clear();
        pipe->addToList(&strand, true, false);
        RcRR_t_* first = nullptr;
        for (long i = 0; i < strand.getCount(); ++i) {
            const std::uint32_t id = strand[i]->getId();
            if (id >= done.size())
                done.resize(std::max<std::size_t>(id + 1, done.size() * 2), false);
            done[id] = true;
            if (!first)
                first = dynamic_cast<RcRR_t_*>(strand[i]);
        }
        if (first)
            visit(*first, strand);
    }
}

void RcRR_t_::tie(bldmodel::ZqTargetContainer_t_&, bldmodel::Zq3dReverse_t_* undo, bldmodel::ZqNetEditing_t_& net,
                  std::int32_t openingKind, const ZqVectorLong_t_&, ZqElementsABC_t_* placed,
                  bldmodel::ZqIdList_t_* ids) {
    bldmodel::ZqIdList_t_ local;
    bldmodel::ZqIdList_t_& list = ids ? *ids : local;
    if (placed && placed->getWorkFlag(ZqWork_Extra)) {
        setNeighbour(placed, undo, &list);
    } else if (openingKind == bldmodel::ZqFoundOpen_t_::ZqOpening_Free) {
        // Linked only: uniting a straight run would delete the element that is being placed; the modes unite
        // once the add is done.
        setNeighbour(placed, undo, &list);
    } else if (openingKind == bldmodel::ZqFoundOpen_t_::ZqOpening_Division2 &&
               joinAtStraightMeeting(placed, undo, net, list)) {
        // The meeting of two pipes became a tee; nothing of either is cut.
    } else if (openingKind == bldmodel::ZqFoundOpen_t_::ZqOpening_Division ||
               openingKind == bldmodel::ZqFoundOpen_t_::ZqOpening_Division2) {
        bldmodel::ZqElementList_t_* elements = net.getElemList();
        const std::vector<ZqElementsABC_t_*> extras =
            elements && getDbFlag(ZqGetExtra) ? elements->getZusElems(getId()) : std::vector<ZqElementsABC_t_*>{};
        const std::uint32_t before = elements ? elements->getMaxId() : 0;
        if (setDivisionNeighbour(placed, undo, net, &list, false) && !extras.empty()) {
            ZqElementsABC_t_* second =
                elements->getMaxId() > before ? elements->getElem(elements->getMaxId()) : nullptr;
            resetDbFlag(ZqGetExtra);
            if (second)
                second->resetDbFlag(ZqGetExtra);
            for (ZqElementsABC_t_* extra : extras) {
                // The mark goes with the extra elements: on each half that keeps one, and only there.
                if (isNear(extra->open(0).aPos) || !second) {
                    setDbFlag(ZqGetExtra);
                } else {
                    // The extra element moves to the new half: the step must bring it back to this one.
                    net.willChange(extra, undo);
                    extra->open(0).setNeighbour(second);
                    second->setDbFlag(ZqGetExtra);
                }
            }
        }
    } else {
        ZQ_UNREACH("unknown ZqOpeningKind_t_");
    }
    if (!ids)
        net.uniteElements(undo, local);
}

std::array<std::int32_t, 3> RcRR_t_::arrowKinds() const {
    if (nSide & Side_ArrowA)
        return {0, 3, 6};
    if (nSide & Side_ArrowB)
        return {4, 1, 7};
    return {2, 5, 8};
}

void RcRR_t_::draw3d(bldmodel::ZqNetViewABC_t_& data) {
    startDraw(data);
    drawLine(data, {0, 0, 0}, getLocalVec(open(1).aPos), -1);
    data.drawFreePart(*this, 0);
    endDraw(data);
}

void RcRR_t_::getFreeDrawPart(bldmodel::ZqNetViewABC_t_& data, std::int32_t) {
    aArrowsClearOf.clear();
    // A pipe outside the calculated net has no flow to show, whatever an earlier run or the pipe it was copied from
    // left in its side word.
    if (getDbFlag(ZqDbFlag_NotInNet))
        return;
    const std::array<std::int32_t, 3> kinds = arrowKinds();
    // The partner is looked for only where there are arrows to keep clear of it.
    if (showsFlow())
        aArrowsClearOf = partnerPipes(data);
    drawThroughArrowPipeLike(data, kinds[0], kinds[1], kinds[2], 1000.0F, -2, aArrowsClearOf);
}

bool RcRR_t_::drawnFromOutdated(bldmodel::ZqNetViewABC_t_& data) {
    if (getDbFlag(ZqDbFlag_NotInNet) || !showsFlow())
        return !aArrowsClearOf.empty();
    return partnerPipes(data) != aArrowsClearOf;
}

void RcRR_t_::addDrawnWith(bldmodel::ZqNetViewABC_t_& data, std::vector<ZqElementsABC_t_*>& out) {
    const bldmodel::ZqElementList_t_* elements = data.getElemList();
    if (!elements)
        return;
    // The strand of the pipe a number names, whether or not it names the other back: a partner that no longer does
    // changes the drawing as much as one that moves.
    const auto addStrandOf = [&](std::int32_t number) {
        auto* pipe = number > 0 ? dynamic_cast<RcRR_t_*>(elements->getElem(std::uint32_t(number))) : nullptr;
        if (!pipe)
            return;
        bldmodel::ZqElementList_t_ strand;
        pipe->addToList(&strand, false, false);
        for (long i = 0; i < strand.getCount(); ++i)
            out.push_back(strand[i]);
    };
    if (elements->getElem(getId()) != this) {
        // A copy kept by a step: its partner's strand drew its arrows clear of it.
        addStrandOf(CorrElemNum);
        return;
    }
    // The pipes of the strand find their partner at any of them, and the partner's strand finds its own here.
    bldmodel::ZqElementList_t_ strand;
    addToList(&strand, false, false);
    for (long i = 0; i < strand.getCount(); ++i) {
        out.push_back(strand[i]);
        if (const auto* own = dynamic_cast<const RcRR_t_*>(strand[i]))
            addStrandOf(own->CorrElemNum);
    }
}

std::vector<std::pair<ZqVectorLong_t_, ZqVectorLong_t_>> RcRR_t_::partnerPipes(bldmodel::ZqNetViewABC_t_& data) {
    std::vector<std::pair<ZqVectorLong_t_, ZqVectorLong_t_>> out;
    const bldmodel::ZqElementList_t_* elements = data.getElemList();
    if (!elements)
        return out;
    // The calculation names the partner at one pipe of a strand: the pipes on the way to it have the same.
    bldmodel::ZqElementList_t_ strand;
    addToList(&strand, false, false);
    for (long i = 0; i < strand.getCount(); ++i) {
        auto* own = dynamic_cast<RcRR_t_*>(strand[i]);
        auto* partner = own ? dynamic_cast<RcRR_t_*>(own->getCorrElem(*elements)) : nullptr;
        if (!partner)
            continue;
        bldmodel::ZqElementList_t_ beside;
        partner->addToList(&beside, false, false);
        for (long k = 0; k < beside.getCount(); ++k)
            out.emplace_back(beside[k]->open(0).aPos, beside[k]->open(1).aPos);
        break;
    }
    return out;
}

void RcRR_t_::ioXmlBefore(corelib::CZqSaxRead* r, corelib::CZqSaxWrite* w) {
    xmlReadLongLeaf(r, w, key(RcXmlName_Corr), CorrElemNum);
    const bool flow = yesNoLeaf(r, w, RcXmlName_To, (nSide & Side_Flow) != 0);
    const bool maximum = yesNoLeaf(r, w, RcXmlName_MM, getCalcFlag(MASS_MAXIMUM) != 0);
    if (r) {
        nSide = flow ? Side_Flow : Side_Return;
        if (maximum)
            setCalcFlag(MASS_MAXIMUM);
        else
            clearCalcFlag(MASS_MAXIMUM);
    }
    xmlReadFloatLeaf(r, w, key(RcXmlName_Glei), Gleichzeitigkeit);
}

void RcRR_t_::ioKindXml(corelib::CZqSaxRead* r, corelib::CZqSaxWrite* w) {
    // Results the pipe does not hold are written empty; any read with a value makes them held.
    const bool held = holdsResults();
    bool read = xmlHeldFloatLeaf(r, w, key(RcXmlName_w), this->w, held);
    xmlHeldLongLeaf(r, w, key(RcXmlName_wSta), wStatus, held, RcwStatus_Ok);
    for (auto [name, value] : {std::pair{RcXmlName_tCa, &TempMed},
                               {RcXmlName_RCa, &R},
                               {RcXmlName_pStCa, &Static},
                               {RcXmlName_pDrop, &DropLine},
                               {RcXmlName_pVent, &ValveLine},
                               {RcXmlName_pRest, &Throttle},
                               {RcXmlName_DNca, &DNout}})
        read = xmlHeldFloatLeaf(r, w, key(name), *value, held) || read;
    if (r && read)
        hold(RcHeld_Results);
}

std::uint32_t RcRR_t_::ioKindStream(std::istream* in, std::ostream* out) {
    RecordIo io(in, out);
    io(nSide);
    return io.bytes();
}

}  // namespace pipecalc

#include "platform/core/locale.h"

namespace pipecalc {

QString RcRR_t_::dimensionText(const RcPipeSeriesSource_t_* pipes) const {
    if (!pipes || !pipes->pipeSeries)
        return {};
    const std::optional<RcRohrReihe_t_> row = pipes->pipeSeries(record.RohrKey, DNout);
    if (!row)
        return {};
    // The catalogue holds floats: shown as floats, 17.2 mm stays "17,2" and does not grow the binary digits of a
    // double.
    const auto millimetres = [](float metres) { return core::numberText(metres * 1000.0F); };
    return millimetres(row->fDa) + " x " + millimetres(row->fS);
}

}  // namespace pipecalc
