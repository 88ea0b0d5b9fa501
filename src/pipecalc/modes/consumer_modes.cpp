#include "pipecalc/modes/consumer_modes.h"

#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/modes/insert_modes.h"
#include "bldmodel/net/element_base.h"
#include "bldmodel/net/targets.h"
#include "bldmodel/net/virtual_elements.h"
#include "bldmodel/snap/geometry.h"
#include "corelib/errors/exception.h"
#include "corelib/math/vectors.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/modes/net_modes.h"
#include "pipecalc/modes/pipe_sides.h"
#include "pipecalc/net/link_container.h"
#include "pipecalc/vdi/valve_types.h"

#include <QElapsedTimer>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace pipecalc {

namespace {

/// Why a pair of the strand cannot be laid: its return finds no place beside the supply, as where both connections
/// lie one behind the other on the way to the main.
const QString pairRefusal = QStringLiteral(
    "Vorlauf und Rücklauf seiner Anschlüsse lassen sich von hier nicht nebeneinander zur Leitung führen.");

/// Why a start on a riser is refused where the layout's connections end one above the other.
const QString riserRefusal = QStringLiteral(
    "An einer Steigleitung enden seine Anschlüsse übereinander: sein Rücklauf fände neben dem Vorlauf keinen Weg zur "
    "Rücklaufleitung.");

using bldmodel::ZqModeABC_t_;
using E = bldmodel::ZqElementsABC_t_;

/// Internal units per metre and per millimetre.
constexpr float unitsPerMetre = float(corelib::internalUnitsPerMetre);
constexpr float unitsPerMm = unitsPerMetre / 1000.0F;
/// How far the corner of a two-leg connection may lie off a straight one, m.
constexpr float legTolerance = 0.01F;
/// The default body of a consumer given without a size, mm.
constexpr float defaultLength = 2000;
constexpr float defaultDepth = 100;
constexpr float defaultHeight = 500;

std::int32_t units(float metres) {
    return static_cast<std::int32_t>(std::lround(metres * unitsPerMetre));
}

/// The body's frame: X along the drag, Z up, Y = Z × X.
struct Frame {
    ZqVectorFloat_t_ x, y, z;
    ZqVectorLong_t_ toGlobal(const ZqVectorFloat_t_& local) const {
        return ZqVectorLong_t_(x * local.x + y * local.y + z * local.z);
    }
    ZqVectorFloat_t_ dir(const ZqVectorFloat_t_& local) const { return x * local.x + y * local.y + z * local.z; }
};

/// Where a connection sits on the body, from its near lower corner at half depth, internal units.
ZqVectorLong_t_ anchorOf(std::int32_t rel, const ZqVectorLong_t_& s) {
    const std::int32_t y = s.y / 2;
    switch (rel) {
    case left_down: return {0, y, 0};
    case left_mid: return {0, y, s.z / 2};
    case left_up: return {0, y, s.z};
    case right_down: return {s.x, y, 0};
    case right_mid: return {s.x, y, s.z / 2};
    case right_up: return {s.x, y, s.z};
    case down_left: return {0, y, 0};
    case down_mid: return {s.x / 2, y, 0};
    case down_right: return {s.x, y, 0};
    case up_left: return {0, y, s.z};
    case up_mid: return {s.x / 2, y, s.z};
    case up_right: return {s.x, y, s.z};
    default: ZQ_UNREACH("unknown RcHkRelPos_t_");
    }
}

void setOpening(E& e, std::uint16_t n, const ZqVectorLong_t_& pos, const ZqVectorFloat_t_& dir) {
    bldmodel::ZqOpenPoint_t_& o = e.open(n);
    o.aPos = pos;
    o.aOpenX = dir;
    // Near the x axis (within the angle that counts as parallel) the product with x would be too short to
    // give a direction; y takes its place there. A stored direction is a unit one.
    const ZqVectorFloat_t_ alongX(1, 0, 0);
    const bool parallel = dir.sameDirection(alongX) != 0;
    o.aOpenY = (parallel ? dir % ZqVectorFloat_t_(0, 1, 0) : dir % alongX).norm();
}

bool isLeft(std::int32_t rel) {
    return rel >= left_down && rel <= left_up;
}
bool isRight(std::int32_t rel) {
    return rel >= right_down && rel <= right_up;
}

/// A height as the status line shows it, in metres to the centimetre; what rounds to nought is nought.
QString shownMetres(std::int32_t z) {
    const double shown = std::round(double(z) / corelib::internalUnitsPerMetre * 100.0) / 100.0;
    return QLocale().toString(shown == 0 ? 0.0 : shown, 'f', 2);
}

/// A body of the net in the accusative, by the name the net gives its kind elsewhere, with its number.
QString bodyNamed(const ZqElementsABC_t_& body) {
    QString what;
    switch (body.getKind()) {
    case RcElem_RHK: what = QStringLiteral("den Heizkörper"); break;
    case RcElem_RHKE: what = QStringLiteral("den Sonderheizkörper"); break;
    case RcElem_RVB: what = QStringLiteral("den Verbraucher"); break;
    case RcElem_RKES: what = QStringLiteral("den Kessel"); break;
    default: what = QStringLiteral("das Element"); break;
    }
    return QStringLiteral("%1 %2").arg(what).arg(body.getId());
}

std::uint64_t nowTick() {
    QElapsedTimer clock;
    clock.start();
    return static_cast<std::uint64_t>(clock.msecsSinceReference());
}

}  // namespace

// Construction and data

RcModeConsumer_t_::RcModeConsumer_t_(ZqDataContainer_t_& container)
    : RcModeConsumer_t_(RcMode_Consumer, container, ConsumerType_Vb) {}

RcModeConsumer_t_::RcModeConsumer_t_(std::int32_t mode, ZqDataContainer_t_& container, std::int32_t type)
    : ZqModeABC_t_(mode, container), eConsumerType(type) {
    ZQ_CHECK(ConsumerType_Hk <= eConsumerType);
    ZQ_CHECK(eConsumerType < ConsumerType_LAST);
    setInitStatus(2);
}

RcModeRadiator_t_::RcModeRadiator_t_(ZqDataContainer_t_& container)
    : RcModeConsumer_t_(RcMode_Radiator, container, ConsumerType_Hk) {}

RcModeSpecial_Radiator_t_::RcModeSpecial_Radiator_t_(ZqDataContainer_t_& container)
    : RcModeConsumer_t_(RcMode_Special_Radiator, container, ConsumerType_HkE) {}

void RcModeConsumer_t_::setConsumerData(const RcConsumerData& data) {
    aGiven = data;
    bDataSet = true;
}

ZqVectorFloat_t_ RcModeConsumer_t_::givenSize(float length, float depth, float height) {
    const auto pick = [](float v, float fallback) { return (v > 0 ? v : fallback) / 1000.0F; };
    return {pick(length, defaultLength), pick(depth, defaultDepth), pick(height, defaultHeight)};
}

RcCubeConsumer* RcModeConsumer_t_::createConsumer() {
    return new RcRVB_t_();
}

RcCubeConsumer* RcModeRadiator_t_::createConsumer() {
    return new RcRHK_t_();
}

RcCubeConsumer* RcModeSpecial_Radiator_t_::createConsumer() {
    return new RcRHKE_t_();
}

const RcConsumerCondition_t_& RcModeConsumer_t_::condition() const {
    RcLinkContainer_t_* link = rcLink(container());
    ZQ_CHECK(link);
    const RcConsumerConditions_t_& rCond = link->startData.consumerConditions[static_cast<std::size_t>(eConsumerType)];
    ZQ_CHECK(0 <= rCond.lUseConsumer);
    ZQ_CHECK(static_cast<std::size_t>(rCond.lUseConsumer) < rCond.aList.size());
    return rCond.aList[static_cast<std::size_t>(rCond.lUseConsumer)];
}

void RcModeConsumer_t_::takeRoom(ZqElementsABC_t_* e) const {
    if (!bDataSet)
        return;
    if (auto* rc = dynamic_cast<RcElementsABC_t_*>(e))
        rc->roomNumber = aGiven.room;
}

bool RcModeConsumer_t_::addQuiet(ZqElementsABC_t_*& e, bool bSave) {
    if (!pData || !e)
        return false;
    // Given data mean one radiator of a list: its count is told when its strand is done, not when it is added.
    struct Quiet {
        RcLinkContainer_t_* link;
        explicit Quiet(RcLinkContainer_t_* l) : link(l) {
            if (link)
                link->setFlag(RcLinkContainer_t_::NoHkCountNotice);
        }
        ~Quiet() {
            if (link)
                link->resetFlag(RcLinkContainer_t_::NoHkCountNotice);
        }
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;
    } quiet(bDataSet ? rcLink(container()) : nullptr);
    bool keep = bSave;
    return placeElement(e, keep, true);
}

// The click sequence

void RcModeConsumer_t_::setWork(bool bDown) {
    while (bRepeat) {
        switch (nCounter) {
        case 0:
            initMinMode(ZqModeFlag_AlwaysTie);
            lConsumerId = 0;
            showMouse(true);
            vOffset = ZqVectorLong_t_();
            break;
        case 1: bldmodel::pickStart(*this, bDown); break;
        case 2: {
            startModePart();
            const ZqVectorLong_t_ onAxis = aMouse.vCur;
            calcModeFreePos();
            vBoxStart = aMouse.vStart;
            followAlongPipe(onAxis);
            vBoxEnd = aMouse.vCur;
            if (aMouse.vCur != aMouse.vStart)
                addStandardPipeNoSave(new bldmodel::ZqRotate_t_(), false);
            const bool shaped = placeConsumer(false);
            // Right after the start was fixed the pointer has dragged nothing yet: the body of no length is not yet
            // one the mode refuses, and the line tells how to drag it.
            if (restsAfterStep(vBoxEnd == vBoxStart))
                showUserInfo(RcUserInfo_Hk_K_length_DK_fix, RcUserInfo_Hk_K_length_DK_fix,
                             heightDetail(bodyHeight(vBoxStart)));
            endModePart();
            if (bDown && shaped) {
                aMouse.vCur = vBoxStart;
                vAnchor = vBoxStart;
                if (pData && pData->get3dBase())
                    pData->setMousPos(pData->projectionStandard(vBoxStart));
                resetFlag(ZqModeFlag_AllowRed);
                showMouse(true);
                nCounter = 3;
                nClickTick = nowTick();
            } else {
                showMouse(isRedMouse());
            }
            bRepeat = false;
            break;
        }
        case 3: {
            if (bDown && isDoubleClick(nClickTick)) {
                bRepeat = false;
                doubleClick();
                return;
            }
            startModePart();
            const ZqVectorLong_t_ onAxis = aMouse.vCur;
            calcModeFreePos();
            followAlongPipe(onAxis);
            if (bDown)
                vAnchor = aMouse.vCur;
            vOffset = aMouse.vCur - vBoxStart;
            placeConsumer(false);
            endModePart();
            showMouse(true);
            bRepeat = false;
            break;
        }
        case 4:
            if (pConnectTarget || lTargetId) {
                aGiven.withSize = false;
                if (ZqElementsABC_t_* consumer = container().elements().getElem(lConsumerId))
                    container().link().wasAdded(consumer);
                lConsumerId = 0;
                endMode(nullptr, true);
            } else {
                aGiven.withSize = false;
                aMouse.vCur = aMouse.vStart;
                if (pData && pData->get3dBase())
                    pData->setMousPos(pData->projectionStandard(aMouse.vStart));
                const std::uint32_t consumer = lConsumerId;
                lConsumerId = 0;
                endMode(new RcModeDouble_t_(container(), true, consumer), true);
            }
            return;
        default: unreachable("RcModeConsumer_t_");
        }
    }
}

void RcModeConsumer_t_::doubleClick() {
    if (nCounter == 1 && isRedMouse()) {
        // A start the marker refuses is not fixed: every length dragged from it would be refused.
        ZqModeABC_t_::doubleClick();
        return;
    }
    if (nCounter == 1) {
        resetFlag(ZqModeFlag_AlwaysTie);
        vOffset = ZqVectorLong_t_();
        undraw();
        nCounter = 2;
        restAfterStep();
        bRepeat = true;
        setWork(false);
        sendUndoState();
        return;
    }
    if (nCounter != 3) {
        ZqModeABC_t_::doubleClick();
        return;
    }
    vOffset = vAnchor - vBoxStart;
    undraw();
    const bool shaped = placeConsumer(false);
    if (shaped && bLastResult) {
        undraw();
        try {
            placeConsumer(true);
        } catch (...) {
            takeBackPlacing();
            throw;
        }
        if (bLastResult) {
            nCounter = 4;
        } else {
            // Refused now though the preview was not: nothing of the consumer stays, the body waits at the pointer.
            takeBackPlacing();
            ZqModeABC_t_::doubleClick();
        }
    } else {
        ZqModeABC_t_::doubleClick();
    }
    bRepeat = true;
    setWork(false);
    sendUndoState();
}

void RcModeConsumer_t_::followAlongPipe(const ZqVectorLong_t_& onAxis) {
    if (!pData)
        return;
    ZqElementsABC_t_* under = pData->findElem(aMouse.aMousePos, true, false);
    if (!under || !under->getWorkFlag(E::ZqWork_Pipe) || under->getOpenCount() != 2) {
        // With the pointer beside the main, the cursor the axes gave lies on it, and went to an end of it: it goes
        // back to its place on the main.
        if (onAxis == aMouse.vCur || pData->getMoveMode() > bldmodel::ZqMove_XZ)
            return;
        ZqElementsABC_t_* at = pData->findElem(onAxis, true);
        if (!at || !at->getWorkFlag(E::ZqWork_Pipe) || at->getOpenCount() != 2 ||
            (aMouse.vCur != at->open(0).aPos && aMouse.vCur != at->open(1).aPos))
            return;
        const ZqVectorLong_t_ a = at->open(0).aPos, b = at->open(1).aPos;
        constexpr float onLine = 2.0F;  // rounding of the projected point, internal units
        if (ZqVectorFloat_t_(bldmodel::ZqWqInterface_t_::projectPoint(a, b, vBoxStart) - vBoxStart).len() <= onLine)
            aMouse.vCur = onAxis;
        return;
    }
    const ZqVectorLong_t_ a = under->open(0).aPos;
    const ZqVectorLong_t_ b = under->open(1).aPos;
    // Moving along the axes, the cursor meets a pipe that runs on the axis from the body's start only at the pipe's
    // ends: dragged or moved along the main it was started on, the body would leap to an end of it and stay there,
    // whichever side of the start the pointer is on. It follows the pointer along that main instead.
    constexpr float onLine = 2.0F;  // rounding of the projected point, internal units
    if ((aMouse.vCur != a && aMouse.vCur != b) ||
        ZqVectorFloat_t_(bldmodel::ZqWqInterface_t_::projectPoint(a, b, vBoxStart) - vBoxStart).len() > onLine)
        return;
    ZqVectorLong_t_ foot = under->get3dPos(*pData, aMouse.aMousePos);
    const ZqVectorLong_t_ d = b - a;
    std::int32_t ZqVectorLong_t_::*along = nullptr;
    if (d.y == 0 && d.z == 0)
        along = &ZqVectorLong_t_::x;
    else if (d.x == 0 && d.z == 0)
        along = &ZqVectorLong_t_::y;
    else if (d.x == 0 && d.y == 0)
        along = &ZqVectorLong_t_::z;
    // On the raster the body moves by whole raster steps along the main, which keeps the main's other coordinates.
    if (along && container().getFlag(bldmodel::ZqDataContainer_t_::rasterOn) && container().lRasterSize > 0) {
        const std::int32_t grid = container().lRasterSize;
        foot.*along = static_cast<std::int32_t>(std::lround(double(foot.*along) / grid)) * grid;
    }
    const ZqVectorFloat_t_ ab(d);
    const float t = ab * ZqVectorFloat_t_(foot - a);
    if (t >= 0 && t <= ab * ab)
        aMouse.vCur = foot;
}

void RcModeConsumer_t_::takeBackPlacing() {
    // What the placing put in for good (a special radiator's valve, a body whose strand fails) would stay without the
    // rest of the consumer, and go with the next placing's step or with an Escape: it goes now.
    undraw();
    if (pData)
        reverseRecord(*pSaveReverse, nullptr);
    pConnectTarget = nullptr;
    lTargetId = 0;
    lConsumerId = lSupplyId = lReturnId = 0;
}

bool RcModeConsumer_t_::hasStatusBarData() const {
    if (nCounter == 1 || nCounter == 3)
        return true;
    if (nCounter == 2 && getFlag(ZqModeFlag_AllowRed))
        return true;
    return ZqModeABC_t_::hasStatusBarData();
}

void RcModeConsumer_t_::showUserInfoStart() {
    if (riserAt(aMouse.vCur) && connectionsEndOneAboveOther()) {
        setRedMouse();
        showUserInfo(0, bldmodel::ZqUserInfo_DK_fixStart, riserRefusal);
        return;
    }
    showUserInfo(bldmodel::ZqUserInfo_K_move_DK_fixStart, bldmodel::ZqUserInfo_DK_fixStart,
                 heightDetail(bodyHeight(aMouse.vCur)));
}

std::int32_t RcModeConsumer_t_::bodyHeight(const ZqVectorLong_t_& start) const {
    // Only a layout the mode can place with tells a height; the placing itself names what is wrong with another.
    const RcLinkContainer_t_* link = rcLink(container());
    if (!link)
        return start.z;
    const RcConsumerConditions_t_& set = link->startData.consumerConditions[static_cast<std::size_t>(eConsumerType)];
    if (set.lUseConsumer < 0 || static_cast<std::size_t>(set.lUseConsumer) >= set.aList.size())
        return start.z;
    const RcConsumerCondition_t_& cond = set.aList[static_cast<std::size_t>(set.lUseConsumer)];
    return start.z + (cond.useHeight ? units(cond.Rel.z) : 0);
}

QString RcModeConsumer_t_::heightDetail(std::int32_t height) const {
    const QString body = eConsumerType == ConsumerType_Hk    ? QStringLiteral("Heizkörpers")
                         : eConsumerType == ConsumerType_HkE ? QStringLiteral("Sonderheizkörpers")
                                                             : QStringLiteral("Verbrauchers");
    return QStringLiteral("Unterkante des %1 in %2 m Höhe.").arg(body, shownMetres(height));
}

void RcModeConsumer_t_::showPlaceResult() {
    if (bLastResult) {
        setGreenMouse();
        // The plan does not show how high the body stands: the line tells it, moved as the body is.
        showUserInfo(nCounter == 2 ? RcUserInfo_Hk_K_length_DK_fix : RcUserInfo_Hk_K_move_DK_fix, 0,
                     heightDetail(bodyHeight(vBoxStart) + vOffset.z));
    } else {
        setRedMouse();
        if (pData && pData->netEditing().targets().hasError())
            setMouse(pData->netEditing().targets().getErrPos());
        showUserInfo(0, nCounter == 2 ? RcUserInfo_Hk_K_length : RcUserInfo_Hk_wrong_pos, sRefusal);
    }
}

// Shaping and placing

bool RcModeConsumer_t_::shapeConsumer(RcCubeConsumer*& e, const RcConsumerCondition_t_& cond,
                                      const ZqVectorLong_t_& d) {
    if (RcElementHk_t_* record = e->getRadiatorData())
        record->Art = cond.HkArt;
    Frame f;
    f.x = ZqVectorFloat_t_(d).norm();
    f.z = ZqVectorFloat_t_(0, 0, 1);
    f.y = f.z % f.x;
    e->setBaseAxis(0, f.x);
    e->setBaseAxis(1, f.y);
    e->setBaseAxis(2, f.z);
    // The body is drawn in the frame it is stored in, as it is drawn once the net is read again.
    e->setMatrix(bldmodel::ZqMatrix_t_{f.x, f.y, f.z});

    ZqVectorLong_t_ size;
    if (aGiven.withSize) {
        size = ZqVectorLong_t_(units(aGiven.size.x), units(aGiven.size.y), units(aGiven.size.z));
    } else {
        const std::int32_t length =
            cond.fixLength ? units(cond.Size.x) : static_cast<std::int32_t>(std::lround(ZqVectorFloat_t_(d).len()));
        size = ZqVectorLong_t_(length, units(cond.Size.y), units(cond.Size.z));
    }
    e->CubeSize = size;

    if (bDataSet) {
        e->HkNr = aGiven.radiator;
        e->roomNumber = aGiven.room;
        if (RcElementHk_t_* record = e->getRadiatorData()) {
            record->CaMod = aGiven.withAdd ? RcRadcorMode_power_Radcor_DIN : RcRadcorMode_power_Radcor;
            record->Art = aGiven.art;
            record->nGl = static_cast<std::int16_t>(aGiven.members);
            record->dim.x = static_cast<float>(size.x) / unitsPerMm;
            record->dim.y = static_cast<float>(size.z) / unitsPerMm;
            record->dim.z = static_cast<float>(size.y) / unitsPerMm;
            record->Herst = aGiven.maker;
            record->Prod = aGiven.product;
            record->typ = aGiven.type;
        }
    }

    const ZqVectorFloat_t_ rel(static_cast<float>(units(cond.Rel.x)),
                               static_cast<float>(units(cond.Rel.y) - size.y / 2),
                               cond.useHeight ? static_cast<float>(units(cond.Rel.z)) : 0.0F);
    e->CubePos = vBoxStart + f.toGlobal(rel) + vOffset;

    const auto place = [&](std::uint16_t n, std::int32_t relPos, const ZqVectorFloat_t_& pos,
                           const ZqVectorFloat_t_& dir) {
        const ZqVectorFloat_t_ local =
            ZqVectorFloat_t_(anchorOf(relPos, size)) + ZqVectorFloat_t_(static_cast<float>(units(pos.x)),
                                                                        static_cast<float>(units(pos.y)),
                                                                        static_cast<float>(units(pos.z)));
        setOpening(*e, n, e->CubePos + f.toGlobal(local), f.dir(dir).norm());
    };
    place(0, cond.iRel, cond.iPos, cond.iDir);
    place(1, cond.oRel, cond.oPos, cond.oDir);
    if (e->open(0).aPos == e->open(1).aPos) {
        delete e;
        e = nullptr;
        setRedMouse();
        showUserInfo(0, RcUserInfo_Hk_same_con);
        return false;
    }
    return true;
}

bool RcModeConsumer_t_::placeConsumer(bool bSave) {
    const ZqVectorLong_t_ d = vBoxEnd - vBoxStart;
    bLastResult = false;
    sRefusal.clear();
    pConnectTarget = nullptr;
    lTargetId = 0;
    lSupplyId = lReturnId = 0;
    setMouse(aMouse.vCur);
    if (d == ZqVectorLong_t_() || d.z != 0) {
        setRedMouse();
        showUserInfo(0, bldmodel::ZqUserInfo_rotationFalse);
        resetFlag(ZqModeFlag_AllowRed);
        return false;
    }
    const RcConsumerCondition_t_& cond = condition();
    // The bodies as they stand before anything of this placing goes in. Between two pointer moves the net changes
    // only by an edit, which changes its count or the id of its last element.
    const bldmodel::ZqCalcElementList_t_& elements = container().elements();
    const std::pair<long, std::uint32_t> now{elements.getCount(),
                                             elements.isEmpty() ? 0 : elements[elements.getCount() - 1]->getId()};
    if (now != aBodiesOf) {
        aBodyIds.clear();
        for (const ZqElementsABC_t_* e : elements)
            if (dynamic_cast<const ZqCubeLikeABC_t_*>(e) && !e->getWorkFlag(E::ZqWork_Virtual | E::ZqWork_Adding))
                aBodyIds.push_back(e->getId());
        aBodiesOf = now;
    }
    // The special radiator stands beside its valve, which goes first, at the start.
    const bool withValve = eConsumerType == ConsumerType_HkE;
    RcRVEE_t_* valve = nullptr;
    if (withValve && !placeStartValve(bSave, d, valve))
        return false;
    RcCubeConsumer* e = createConsumer();
    setFlag(ZqModeFlag_AllowRed);
    if (!shapeConsumer(e, cond, d))
        return false;
    // A body cannot stand where another body stands.
    if (standsOnABody(*e)) {
        delete e;
        showPlaceResult();
        return true;
    }
    ZqElementsABC_t_* added = e;
    if (withValve) {
        // Radiator and valve name each other as partners, so the radiator takes its id before it is added.
        auto* radiator = static_cast<RcRHKE_t_*>(e);
        radiator->setId(pData->getNewId());
        if (valve) {
            // The valve went onto the picture before it had its radiator, in the look of a valve without one: its
            // colour tells whether the radiator's data are complete. It is drawn again as the pair shows it, in
            // the picture it went into.
            pData->setMode(1);
            pData->textVisible(false);
            valve->draw2d(*pData);
            pData->textVisible(true);
            pairSpecialRadiator(*radiator, *valve);
            const bool preview = pData->drawsPreview();
            pData->drawsPreview(!bSave);
            pData->setMode(bSave ? 0 : 1);
            valve->draw3d(*pData);
            pData->setMode(0);
            pData->drawsPreview(preview);
        }
        bool keep = bSave;
        bLastResult = placeElement(added, keep, false);
    } else {
        bLastResult = addQuiet(added, bSave);
    }
    if (bLastResult) {
        lConsumerId = added->getId();
        if (!withValve && (cond.hasPipes || cond.hasValves))
            connectConsumer(bSave, cond, added);
    }
    showPlaceResult();
    return true;
}

bool RcModeConsumer_t_::standsOnABody(const RcCubeConsumer& body) {
    const RcLinkContainer_t_* link = rcLink(container());
    const ZqElementsABC_t_* standing = link ? link->bodyInTheWay(body) : nullptr;
    if (!standing)
        return false;
    refuse(standing->getKind() == RcElem_RKES ? QStringLiteral("Dort steht schon ein Kessel.")
                                              : QStringLiteral("Dort steht schon ein Verbraucher."));
    return true;
}

bool RcModeConsumer_t_::runsThroughBody(const ZqVectorLong_t_& from, const ZqVectorLong_t_& to) {
    if (from == to || !pData)
        return false;
    for (const std::uint32_t id : aBodyIds) {
        // The consumer's own connections leave its body outwards; the check is against the others.
        if (id == lConsumerId)
            continue;
        const ZqElementsABC_t_* e = container().elements().getElem(id);
        if (!e || e->getWorkFlag(E::ZqWork_Virtual | E::ZqWork_Adding))
            continue;
        if (const auto* body = dynamic_cast<const ZqCubeLikeABC_t_*>(e); body && body->runsThrough(from, to)) {
            refuse(QStringLiteral("Seine Anschlussleitung liefe durch %1.").arg(bodyNamed(*e)));
            return true;
        }
    }
    return false;
}

bool RcModeConsumer_t_::isOtherSidesPipe(const ZqElementsABC_t_* e, bool supply) const {
    if (!e || e->getId() == lSupplyId || e->getId() == lReturnId)
        return false;
    return isPipeOfSide(e, !supply);
}

bool RcModeConsumer_t_::meetsTheOtherSide(const ZqVectorLong_t_& at, bool supply) {
    for (const ZqElementsABC_t_* e : pData->elementsNear(at, false))
        if (isOtherSidesPipe(e, supply)) {
            refuse(QStringLiteral("Senkrecht unter seinem %1anschluss liegt die %2leitung, Element %3.")
                       .arg(supply ? u"Vorlauf" : u"Rücklauf", supply ? u"Rücklauf" : u"Vorlauf")
                       .arg(e->getId()));
            return true;
        }
    return false;
}

std::optional<ZqVectorLong_t_> RcModeConsumer_t_::returnCrossing(const ZqVectorLong_t_& F2, std::int32_t height) const {
    const ZqVectorLong_t_ down(F2.x, F2.y, height);
    if (down == F2 || !pData)
        return std::nullopt;
    const ZqElementsABC_t_* supplyMain = nullptr;
    for (const ZqElementsABC_t_* e : pData->elementsNear(down, false))
        if (isOtherSidesPipe(e, false) && e->getOpenCount() == 2) {
            supplyMain = e;
            break;
        }
    if (!supplyMain)
        return std::nullopt;
    // The return main runs beside the supply main, at most twice the pair spacing across from it; the nearest one
    // that lies across from the return's way down is the one the pair's fitting joins the return to.
    const ZqVectorFloat_t_ along = ZqVectorFloat_t_(supplyMain->open(1).aPos - supplyMain->open(0).aPos).norm();
    double nearest = 2.0 * container().lDoubleDistance;
    std::optional<ZqVectorLong_t_> over;
    for (const ZqElementsABC_t_* e : container().elements()) {
        if (!isPipeOfSide(e, false) || e->getOpenCount() != 2 || e->getWorkFlag(E::ZqWork_Virtual | E::ZqWork_Adding))
            continue;
        const ZqVectorLong_t_ a = e->open(0).aPos, b = e->open(1).aPos;
        if (a == b || (ZqVectorFloat_t_(b - a).norm() % along).len() > 1e-3F)
            continue;
        const ZqVectorLong_t_ q = bldmodel::ZqWqInterface_t_::projectPoint(a, b, down);
        const ZqVectorFloat_t_ ab(b - a);
        const float t = ab * ZqVectorFloat_t_(q - a);
        // Only a main at the supply's height is crossed to level; one below the supply lies under the way down.
        if (t < 0 || t > ab * ab || q.z != height || (q.x == down.x && q.y == down.y))
            continue;
        const double distance = ZqVectorFloat_t_(q - down).len();
        if (distance <= nearest) {
            nearest = distance;
            over = ZqVectorLong_t_(q.x, q.y, F2.z);
        }
    }
    return over;
}

bool RcModeConsumer_t_::endsOnItsSide(std::uint32_t pipeId, bool supply) const {
    const ZqElementsABC_t_* pipe = container().elements().getElem(pipeId);
    if (!pipe)
        return false;
    for (const bldmodel::ZqOpenPoint_t_& end : pipe->openings())
        if (!end.pNeighbour)
            return false;
    return !joinsOtherSide(pipe, supply);
}

void RcModeConsumer_t_::connectConsumer(bool bSave, const RcConsumerCondition_t_& cond, ZqElementsABC_t_* consumer) {
    const ZqVectorLong_t_ S = vBoxStart;
    // A riser standing at the start takes the strand: the connection goes straight to it.
    ZqElementsABC_t_* riser = riserAt(S);
    if (riser == consumer)
        riser = nullptr;
    if (riser) {
        pConnectTarget = riser;
        lTargetId = riser->getId();
    }
    const bool sameSide =
        !riser && ((isLeft(cond.iRel) && isLeft(cond.oRel)) || (isRight(cond.iRel) && isRight(cond.oRel)));
    const std::int32_t length = units(cond.ValvePipeLength);
    const ZqVectorLong_t_ o0 = consumer->open(0).aPos;
    const ZqVectorLong_t_ o1 = consumer->open(1).aPos;
    const ZqVectorLong_t_ F1 =
        o0 + ZqVectorLong_t_(-consumer->open(0).aOpenX * static_cast<float>(length * (sameSide ? 2 : 1)));
    const ZqVectorLong_t_ F2 = o1 + ZqVectorLong_t_(-consumer->open(1).aOpenX * static_cast<float>(length));
    const std::uint32_t consumerId = consumer->getId();

    // The connection pipes.
    if (const std::uint32_t id = addPipe(bSave, true, o0, F1))
        lSupplyId = id;
    if (const std::uint32_t id = addPipe(bSave, false, o1, F2))
        lReturnId = id;
    if (!lSupplyId || !lReturnId) {
        refuse(QStringLiteral("Seine Anschlussrohre können hier nicht liegen."));
        return;
    }

    // The valves: thermostatic on the supply, the lockshield on the return.
    if (cond.hasValves) {
        RcLinkContainer_t_* link = rcLink(container());
        const auto valve = [&](const ZqVectorLong_t_& at, std::int32_t kind) {
            auto* v = new RcRVE_t_();
            if (RcElementVentil_t_* record = v->getValveData(0)) {
                record->typ = kind;
                if (link)
                    link->startData.applyValveStartValues(RcElem_RVE, *record);
            }
            takeRoom(v);
            for (std::uint16_t i = 0; i < v->getOpenCount(); ++i)
                v->open(i).aPos = at;
            ZqElementsABC_t_* e = v;
            return add(e, bSave, true);
        };
        const ZqVectorLong_t_ atSupply = sameSide ? o0 + (F1 - o0) / 4 : o0 + (F1 - o0) / 2;
        if (!valve(atSupply, RcVdiVentType_Therm) || !valve(o1 + (F2 - o1) / 2, RcVdiVentType_Verschr)) {
            refuse(QStringLiteral("Seine Ventile können hier nicht sitzen."));
            return;
        }
    }
    if (!cond.hasPipes) {
        pConnectTarget = container().elements().getElem(consumerId);
        lTargetId = consumerId;
        return;
    }

    // The way from the connection pipes to the height of the start.
    ZqElementsABC_t_* supply = container().elements().getElem(lSupplyId);
    if (supply && supply->open(1).hasNeighbour()) {
        // The supply connection itself ends on a pipe; one of the return's would feed the consumer backwards.
        if (isOtherSidesPipe(supply->open(1).pNeighbour, true)) {
            refuse(QStringLiteral("Sein Vorlaufanschluss endet auf der Rücklaufleitung, Element %1.")
                       .arg(supply->open(1).pNeighbour->getId()));
            return;
        }
        pConnectTarget = supply->open(1).pNeighbour;
        lTargetId = supply->open(1).lNeighbourID;
    } else if (riser) {
        layStrandPair(bSave, F1, ZqVectorLong_t_(S.x, S.y, F1.z));
    } else if (F1.z == S.z) {
        if (F2.z != S.z) {
            if (const std::uint32_t id = addPipe(bSave, false, F2, ZqVectorLong_t_(F2.x, F2.y, S.z)))
                lReturnId = id;
        }
    } else {
        const ZqVectorLong_t_ foot(F1.x, F1.y, S.z);
        // Straight down from the supply connection may lie the other main of the pair the start was clicked on
        // (its return as far beside the supply as the connection reaches): the supply is never joined to it.
        if (meetsTheOtherSide(foot, true))
            return;
        if (F1.x == S.x || F1.y == S.y) {
            // Beside the supply the return would come down onto the supply main, as where the body was dragged
            // along the main it starts on: it crosses over to its own main first, level from its connection.
            if (const auto over = returnCrossing(F2, S.z)) {
                if (const std::uint32_t id = addPipe(bSave, false, F2, *over))
                    lReturnId = id;
                else
                    return;
            }
            layStrandPair(bSave, F1, foot);
        } else {
            // Off the start's lines the supply goes up or down only as far as it meets nothing there.
            std::unique_ptr<ZqElementsABC_t_> up(newPipe(container(), true));
            up->open(0).aPos = F1;
            up->open(1).aPos = foot;
            if (!setElemWithoutNeighbour1byShorten(up.get(), 5)) {
                // The strand cannot go on from the connections: the placing is refused, the marker shown there.
                pData->netEditing().targets().setErrOpening(1, bldmodel::ZqFoundOpen_t_::ZqOpening_ErrorFirst);
                refuse(QStringLiteral("Sein Vorlauf lässt sich nicht senkrecht auf die Höhe des Startpunkts führen."));
            } else if (F2.z == S.z) {
                if (const std::uint32_t id = addPipe(bSave, true, F1, up->open(1).aPos))
                    lSupplyId = id;
            } else {
                layStrandPair(bSave, F1, up->open(1).aPos);
            }
        }
    }
    if (bLastResult && !pConnectTarget && !lTargetId)
        joinTarget(bSave, S, container().elements().getElem(consumerId));
    // A strand that is done joins both connections to the net, each to its own side. The supply connection that
    // ends on a pipe by itself takes the consumer there with its return connection left open beside it, and a
    // way the fitting could not lead on whole may leave a return open too: such a place is refused as one on the
    // other side is.
    if (bLastResult && (pConnectTarget || lTargetId)) {
        for (const bool supply : {true, false}) {
            const ZqElementsABC_t_* last = container().elements().getElem(supply ? lSupplyId : lReturnId);
            if (endsOnItsSide(supply ? lSupplyId : lReturnId, supply))
                continue;
            const bool open = !last || std::any_of(last->openings().begin(), last->openings().end(),
                                                   [](const bldmodel::ZqOpenPoint_t_& o) { return !o.pNeighbour; });
            refuse(open ? QStringLiteral("Sein %1 bliebe offen.").arg(supply ? u"Vorlauf" : u"Rücklauf")
                        : QStringLiteral("Sein %1 träfe die %2leitung.")
                              .arg(supply ? u"Vorlauf" : u"Rücklauf", supply ? u"Rücklauf" : u"Vorlauf"));
        }
    }
}

ZqElementsABC_t_* RcModeConsumer_t_::riserAt(const ZqVectorLong_t_& at) const {
    // The special radiator stands beside its valve and lays no connection pipes of its own.
    if (!pData || eConsumerType == ConsumerType_HkE)
        return nullptr;
    for (ZqElementsABC_t_* n : pData->elementsNear(at, true)) {
        const ZqVectorFloat_t_& x = n->getBase(0);
        if (n->getWorkFlag(E::ZqWork_Pipe) && !n->getWorkFlag(E::ZqWork_Virtual) && std::fabs(x.x) < 1e-6F &&
            std::fabs(x.y) < 1e-6F)
            return n;
    }
    return nullptr;
}

bool RcModeConsumer_t_::connectionsEndOneAboveOther() const {
    const RcLinkContainer_t_* link = rcLink(container());
    if (!link)
        return false;
    const RcConsumerConditions_t_& set = link->startData.consumerConditions[static_cast<std::size_t>(eConsumerType)];
    if (set.lUseConsumer < 0 || static_cast<std::size_t>(set.lUseConsumer) >= set.aList.size())
        return false;
    const RcConsumerCondition_t_& cond = set.aList[static_cast<std::size_t>(set.lUseConsumer)];
    if (!cond.hasPipes)
        return false;
    // Heights in the body's frame, whose z is the world's; a connection at the body's top sits at its height.
    const ZqVectorLong_t_ size = aGiven.withSize
                                     ? ZqVectorLong_t_(units(aGiven.size.x), units(aGiven.size.y), units(aGiven.size.z))
                                     : ZqVectorLong_t_(units(cond.Size.x), units(cond.Size.y), units(cond.Size.z));
    const std::int32_t length = units(cond.ValvePipeLength);
    const auto endHeight = [&](std::int32_t rel, const ZqVectorFloat_t_& pos, const ZqVectorFloat_t_& dir) {
        return anchorOf(rel, size).z + units(pos.z) - static_cast<std::int32_t>(std::lround(dir.z * float(length)));
    };
    return endHeight(cond.iRel, cond.iPos, cond.iDir) != endHeight(cond.oRel, cond.oPos, cond.oDir);
}

void RcModeConsumer_t_::joinTarget(bool bSave, const ZqVectorLong_t_& S, ZqElementsABC_t_* consumer) {
    ZqElementsABC_t_* supply = container().elements().getElem(lSupplyId);
    if (!supply)
        return;
    if (supply->open(1).hasNeighbour()) {
        // The way down from the connections already reached the net: the strand is done, and the mode starts
        // again for the next consumer rather than drawing the strand on.
        pConnectTarget = supply->open(1).pNeighbour;
        lTargetId = supply->open(1).lNeighbourID;
        return;
    }
    const ZqVectorLong_t_ F1 = supply->open(1).aPos;
    ZqElementsABC_t_* T = nullptr;
    for (ZqElementsABC_t_* n : pData->elementsNear(S, true))
        if (n != consumer && n->getId() != lSupplyId && n->getId() != lReturnId && !n->getWorkFlag(E::ZqWork_Virtual)) {
            T = n;
            break;
        }
    if (!T) {
        // The pair mode draws the strand on from the end of the supply connection.
        if (bSave) {
            aMouse.vStart = F1;
            aMouse.aStartPos = pData->projectionStandard(aMouse.vStart);
        }
        return;
    }
    // A start on a return pipe would take the supply onto it.
    if (isOtherSidesPipe(T, true)) {
        refuse(QStringLiteral("Der Startpunkt liegt auf der Rücklaufleitung, Element %1; ein Heizkörper wird an der "
                              "Vorlaufleitung angesetzt.")
                   .arg(T->getId()));
        return;
    }
    pConnectTarget = T;
    lTargetId = T->getId();
    ZqVectorLong_t_ G;
    if (T->getWorkFlag(E::ZqWork_PointLike)) {
        G = T->open(0).aPos;
    } else if (T->getWorkFlag(E::ZqWork_Pipe) && T->getOpenCount() >= 2) {
        const ZqVectorLong_t_ a = T->open(0).aPos;
        const ZqVectorLong_t_ b = T->open(1).aPos;
        G = bldmodel::ZqWqInterface_t_::projectPoint(a, b, F1);
        const ZqVectorFloat_t_ ab(b - a);
        const float t = ab * ZqVectorFloat_t_(G - a);
        if (t < 0)
            G = a;
        else if (t > ab * ab)
            G = b;
    } else {
        G = T->open(T->getNearestOpenNum(F1)).aPos;
    }
    if (G == F1)
        return;
    const ZqVectorFloat_t_ bx = consumer ? consumer->getBase(0) : ZqVectorFloat_t_(1, 0, 0);
    const ZqVectorFloat_t_ by = consumer ? consumer->getBase(1) : ZqVectorFloat_t_(0, 1, 0);
    const ZqVectorFloat_t_ U(G - F1);
    const float ux = U * bx;
    const float uy = U * by;
    const float tolerance = legTolerance * unitsPerMetre;
    if (container().getFlag(1) || std::fabs(ux) <= tolerance || std::fabs(uy) <= tolerance) {
        layStrandPair(bSave, F1, G);
        return;
    }
    bool alongX = false;
    for (std::uint16_t i = 0; i < T->getOpenCount(); ++i)
        alongX = alongX || (T->open(i).aOpenX % bx).len() < 1e-3F;
    const ZqVectorLong_t_ corner = F1 + ZqVectorLong_t_(alongX ? bx * ux : by * uy);
    // The second leg only follows a first one laid whole.
    if (!layStrandPair(bSave, F1, corner))
        return;
    // The second leg goes on from the first as the pair mode goes on round a corner: its return turns beside the
    // first leg's return, which is drawn out or back to meet it, so both legs keep the pair spacing.
    ZqElementsABC_t_* first = container().elements().getElem(lSupplyId);
    const ZqVectorLong_t_ from = first ? first->open(1).aPos : corner;
    ZqElementsABC_t_* to = newPipe(container(), true);
    ZqElementsABC_t_* back = newPipe(container(), false);
    to->open(0).aPos = from;
    to->open(1).aPos = G;
    takeRoom(to);
    takeRoom(back);
    // The fitting may hand back other pipes than it was given: they are read once it is done.
    const std::int16_t fitted = fitConnectionPair(bSave, to, back, 0, 0);
    if (!takePair(fitted, to, back))
        refuse(pairRefusal);
}

std::uint32_t RcModeConsumer_t_::addPipe(bool bSave, bool supply, const ZqVectorLong_t_& from,
                                         const ZqVectorLong_t_& to) {
    if (runsThroughBody(from, to))
        return 0;
    ZqElementsABC_t_* pipe = newPipe(container(), supply);
    pipe->open(0).aPos = from;
    pipe->open(1).aPos = to;
    takeRoom(pipe);
    return add(pipe, bSave, true) ? pipe->getId() : 0;
}

bool RcModeConsumer_t_::layStrandPair(bool bSave, const ZqVectorLong_t_& from, const ZqVectorLong_t_& to) {
    if (addPipePair(bSave, from, to))
        return true;
    refuse(pairRefusal);
    return false;
}

void RcModeConsumer_t_::refuse(const QString& reason) {
    bLastResult = false;
    // The first cause is told: what fails after it follows from it.
    if (sRefusal.isEmpty())
        sRefusal = reason;
}

bool RcModeConsumer_t_::addPipePair(bool bSave, const ZqVectorLong_t_& from, const ZqVectorLong_t_& to) {
    // The return starts at the far end of the return connection, beside the supply connection the pair goes on
    // from, and is fitted to whatever pair the supply reaches.
    const ZqElementsABC_t_* returnConnection = container().elements().getElem(lReturnId);
    if (!container().elements().getElem(lSupplyId) || !returnConnection)
        return false;
    const ZqVectorLong_t_ returnEnd = returnConnection->open(1).aPos;
    const bool wasRed = isRedMouse();
    setGreenMouse();
    ZqElementsABC_t_* first = newPipe(container(), true);
    ZqElementsABC_t_* second = newPipe(container(), false);
    first->open(0).aPos = from;
    first->open(1).aPos = to;
    takeRoom(first);
    takeRoom(second);
    const std::int16_t fitted = fitConnectionPair(bSave, first, second, lReturnId, lSupplyId);
    if (!takePair(fitted, first, second))
        return false;
    // A return laid along the supply's own line (a way that runs along the body when both connections sit on one
    // side) starts on the supply and is placed without joining the return connection it was to go on from.
    for (const ZqElementsABC_t_* e : pData->elementsNear(returnEnd, false))
        for (std::uint16_t n = 0; n < e->getOpenCount(); ++n)
            if (e->open(n).aPos == returnEnd && !e->open(n).hasNeighbour()) {
                pData->netEditing().targets().setErrOpening(1, bldmodel::ZqFoundOpen_t_::ZqOpening_ErrorNoTarget);
                return false;
            }
    if (wasRed)
        setRedMouse();
    return true;
}

std::int16_t RcModeConsumer_t_::fitConnectionPair(bool bSave, ZqElementsABC_t_*& first, ZqElementsABC_t_*& second,
                                                  std::uint32_t returnConnection, std::uint32_t supplyConnection) {
    // The fitting goes on from where it placed the pair and works on its pipes; this mode keeps its own start and
    // work element, from which the pair mode goes on once the consumer is placed.
    const ZqVectorLong_t_ start = aMouse.vStart;
    const bldmodel::ZqPoint_t_ startPos = aMouse.aStartPos;
    ZqElementsABC_t_* const work = pWork;
    const std::uint32_t workId = work ? work->getId() : 0;
    // The fitting asks this mode whether the return and its pieces run through a body; the supply is asked here.
    if (runsThroughBody(first->open(0).aPos, first->open(1).aPos)) {
        delete first;
        delete second;
        first = second = nullptr;
        return 0;
    }
    const auto fit = [&](bool bDown, ZqElementsABC_t_*& supply, ZqElementsABC_t_*& back) -> std::int16_t {
        ZqElementsABC_t_* corr = returnConnection ? container().elements().getElem(returnConnection) : nullptr;
        ZqElementsABC_t_* neighbour = supplyConnection ? container().elements().getElem(supplyConnection) : nullptr;
        if (returnConnection && (!corr || !neighbour)) {
            delete supply;
            delete back;
            supply = back = nullptr;
            return 0;
        }
        return corr ? setDoubleNeighbour(bDown, supply, back, corr, 1, neighbour, 1)
                    : setDoubleNeighbour(bDown, supply, back);
    };
    std::int16_t result = 0;
    if (bSave) {
        // A committing fitting must not meet a supply pipe the net refuses: the pair is tried first, as the preview
        // did, and taken back.
        ZqElementsABC_t_* trySupply = first->clone();
        ZqElementsABC_t_* tryBack = second->clone();
        try {
            result = fit(false, trySupply, tryBack);
        } catch (...) {
            // Neither pipe of the pair is in the net yet.
            delete first;
            delete second;
            first = second = nullptr;
            throw;
        }
        undraw();
        setGreenMouse();
    }
    if (!bSave || result != 0) {
        result = fit(bSave, first, second);
    } else {
        delete first;
        delete second;
        first = second = nullptr;
    }
    aMouse.vStart = start;
    aMouse.aStartPos = startPos;
    pWork = work && container().elements().getElem(workId) == work ? work : nullptr;
    return result;
}

bool RcModeConsumer_t_::takePair(std::int16_t result, ZqElementsABC_t_* first, ZqElementsABC_t_* second) {
    switch (result) {
    case 0:
    case 1: return false;
    case 2:
        if (!first || !second)
            return false;
        lSupplyId = first->getId();
        lReturnId = second->getId();
        return true;
    default: ZQ_UNREACH("unkown setDoubleNeighbour() result");
    }
}

// The special radiator: valve at the start, radiator beside it

bool RcModeConsumer_t_::placeStartValve(bool bSave, const ZqVectorLong_t_& d, RcRVEE_t_*& placed) {
    auto* valve = new RcRVEE_t_();
    setGreenMouse();
    for (std::uint16_t i = 0; i < valve->getOpenCount(); ++i)
        valve->open(i).aPos = vBoxStart;
    ZqElementsABC_t_* at = nullptr;
    for (ZqElementsABC_t_* n : pData->elementsNear(vBoxStart, true))
        if (!n->getWorkFlag(E::ZqWork_Virtual)) {
            at = n;
            break;
        }
    if (!at) {
        valve->setBaseAxis(0, ZqVectorFloat_t_(d).norm());
        valve->setYbase();
        valve->setZbase();
        // Standing free, the valve faces the way it was dragged: its openings turn with its frame, as they do
        // where a target gives the frame, so that a pipe drawn from it later meets an opening that faces it.
        valve->calcGlobalOpen();
    }
    takeRoom(valve);
    if (RcLinkContainer_t_* link = rcLink(container()))
        if (RcElementVentil_t_* record = valve->getValveData(0))
            link->startData.applyValveStartValues(RcElem_RVEE, *record);
    ZqElementsABC_t_* placedValve = valve;
    if (!add(placedValve, bSave, true)) {
        setRedMouse();
        showUserInfo(0, RcUserInfo_E_Hk_wrong_pos);
        return false;
    }
    pConnectTarget = at ? at : placedValve;
    lTargetId = pConnectTarget->getId();
    placed = dynamic_cast<RcRVEE_t_*>(placedValve);
    return true;
}

}  // namespace pipecalc
