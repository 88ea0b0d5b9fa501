#include "pipecalc/elements/kinds.h"

#include "bldmodel/document/document.h"
#include "bldmodel/net/element_list.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/net/xml_keys.h"
#include "pipecalc/records/binary_io.h"
#include "pipecalc/records/calc_errors.h"
#include "pipecalc/records/xml_leaves.h"

#include <cmath>

namespace pipecalc {
namespace {

using bldmodel::Zq3dData_t_;
using bldmodel::ZqElementsABC_t_;

const QString& key(RcXmlName_t_ name) {
    return *pipeNetXmlName(name);
}

bool near(float a, float b) {
    return std::fabs(static_cast<double>(a) - b) <= realEps;
}

void recordXml(RcElementRohr_t_& r, corelib::CZqSaxRead* reader, corelib::CZqSaxWrite* writer) {
    r.ioXml(reader, writer);
}
template <class Record>
void recordXml(Record& r, corelib::CZqSaxRead* reader, corelib::CZqSaxWrite* writer) {
    r.io(reader, writer);
}

int sameRecord(const RcElementRohr_t_& a, const RcElementRohr_t_& b) {
    return a.hasSameData(b);
}
int sameRecord(const RcElementVentil_t_& a, const RcElementVentil_t_& b) {
    return a.hasSameData(b);
}
int sameRecord(const RcElementHk_t_& a, const RcElementHk_t_& b) {
    return a.hasSameData(b);
}
int sameRecord(const RcElementPumpe_t_& a, const RcElementPumpe_t_& b) {
    const bool same = a.aKey == b.aKey && a.nFlags == b.nFlags && near(a.p, b.p) && near(a.pNull, b.pNull);
    return same ? 2 : 1;
}
int sameRecord(const RcElementKomp_t_& a, const RcElementKomp_t_& b) {
    const bool same = a.aKey == b.aKey && near(a.DN, b.DN) && near(a.zeta, b.zeta) && near(a.pDrop, b.pDrop) &&
                      near(a.kv, b.kv) && a.Anz == b.Anz;
    return same ? 2 : 1;
}

constexpr std::int32_t valveSymbolSize = 300;
constexpr std::uint16_t mixerValveMark = 512;
constexpr std::int32_t layerFittings = 3;

void drawValveSymbol(RcElementsABC_t_& e, Zq3dData_t_& data, std::int32_t size) {
    const std::int32_t h = size / 2;
    const std::int32_t q = size / 4;
    const ZqVectorLong_t_ tie[]{{h, q, 0}, {h, -q, 0}, {-h, q, 0}, {-h, -q, 0}, {h, q, 0}};
    e.drawLine(data, tie, 5, -1);
}

}  // namespace

template <class Shape, class Record>
std::uint32_t RcRecordKind<Shape, Record>::io(std::istream* in, std::ostream* out, std::int16_t version) {
    std::uint32_t n = Shape::io(in, out, version);
    n += ioKindStream(in, out);
    return n + record.io(in, out);
}

template <class Shape, class Record>
void RcRecordKind<Shape, Record>::io(corelib::CZqSaxRead* reader, corelib::CZqSaxWrite* writer,
                                     std::uint32_t xmlFlags) {
    if (!this->testIO(xmlFlags))
        return;
    Shape::io(reader, writer, xmlFlags);
    ioXmlBefore(reader, writer);
    recordXml(record, reader, writer);
    ioKindXml(reader, writer);
}

template <class Shape, class Record>
std::int16_t RcRecordKind<Shape, Record>::hasSameData(const ZqElementsABC_t_* other) const {
    const std::int16_t base = Shape::hasSameData(other);
    if (base != 2)
        return base;
    const auto* same = dynamic_cast<const RcRecordKind*>(other);
    return same ? static_cast<std::int16_t>(sameRecord(record, same->record)) : std::int16_t{1};
}

template class RcRecordKind<ZqPointLikeABC_t_, RcElementRohr_t_>;
template class RcRecordKind<ZqLinkLikeABC_t_, RcElementRohr_t_>;
template class RcRecordKind<ZqEndElemABC_t_, RcElementRohr_t_>;
template class RcRecordKind<ZqPipeLikeABC_t_, RcElementRohr_t_>;
template class RcRecordKind<ZqPointLikeABC_t_, RcElementVentil_t_>;
template class RcRecordKind<ZqExtraLikeABC_t_, RcElementVentil_t_>;
template class RcRecordKind<ZqPointLikeABC_t_, RcElementPumpe_t_>;
template class RcRecordKind<ZqExtraLikeABC_t_, RcElementKomp_t_>;
template class RcRecordKind<ZqCubeLikeABC_t_, RcElementHk_t_>;

// Pipe-like fittings

RcRUP_t_::RcRUP_t_() : RcPipeRecordPoint(RcElem_RUP, 2) {
    calcKind = RcCalcKind_Pipe;
    setOpening(*this, 0, {1, 0, 0}, {0, 1, 0}, 1);
    setOpening(*this, 1, {-1, 0, 0}, {0, -1, 0}, 0);
}

void RcRUP_t_::draw3d(Zq3dData_t_& data) {
    startDraw(data);
    drawLine(data, {0, 100, 0}, {0, -100, 0}, -1);
    endDraw(data);
}

RcRBL_t_::RcRBL_t_() : RcPipeRecordPoint(RcElem_RBL, 2) {
    calcKind = RcCalcKind_Pipe;
    setOpening(*this, 0, {1, 0, 0}, {0, 1, 0}, 0);
    setOpening(*this, 1, {-1, 0, 0}, {0, -1, 0}, 1);
    for (std::uint16_t i = 0; i < 2; ++i)
        open(i).setOpenKind(bldmodel::ZqOpenPoint_t_::ZqOpenKind_Mark);
}

bool RcRBL_t_::getBranchElem(bldmodel::ZqElementList_t_* list, bldmodel::ZqIdList_t_* ids) {
    return getBranchElemLeaf(list, ids);
}

void RcRBL_t_::draw3d(Zq3dData_t_& data) {
    startDraw(data);
    drawLine(data, {20, 100, 0}, {20, -100, 0}, -1);
    drawLine(data, {-20, 100, 0}, {-20, -100, 0}, -1);
    endDraw(data);
}

RcRBO_t_::RcRBO_t_() : RcRecordKind(RcElem_RBO) {
    calcKind = RcCalcKind_Pipe;
    setOpening(*this, 0, {-1, 0, 0}, {0, -1, 0}, 0);
    // A floor end goes on where its strand leaves the floor: it is no end of the net.
    resetWorkFlag(ZqWork_End);
}

void RcRBO_t_::draw3d(Zq3dData_t_& data) {
    startDraw(data);
    drawLine(data, {0, 0, 0}, {-100, 0, 0}, -1);
    drawLine(data, {-100, -100, 0}, {-100, 100, 0}, -1);
    endDraw(data);
}

RcJoint::RcJoint(std::uint32_t kind, std::uint16_t openCount) : RcPipeRecordLink(kind, openCount) {
    calcKind = RcCalcKind_Pipe;
}

void RcJoint::draw3d(Zq3dData_t_& data) {
    startDraw(data);
    drawPoint(data, {0, 0, 0}, -1);
    endDraw(data);
}

// Mixers, pump, valves, component

RcRMIV_t_::RcRMIV_t_(std::uint32_t kind) : RcRecordKind(kind, 3) {
    calcKind = RcCalcKind_Valve;
    setOpening(*this, 0, {1, 0, 0}, {0, 1, 0}, 1);
    setOpening(*this, 1, {-1, 0, 0}, {0, -1, 0}, 0);
    setOpening(*this, 2, {0, -1, 0}, {-1, 0, 0}, 2);
    // A mixer's valve takes no presetting: its record starts with the mark 512.
    record.setFlag(mixerValveMark);
    record.typ = RcVdiVentType_Fest;
}

void RcRMIV_t_::ioKindXml(corelib::CZqSaxRead* r, corelib::CZqSaxWrite* w) {
    xmlReadFloatLeaf(r, w, key(RcXmlName_tToI), TempToIn);
    xmlReadFloatLeaf(r, w, key(RcXmlName_tBaI), TempBackIn);
    xmlReadFloatLeaf(r, w, key(RcXmlName_tToO), TempToOut);
    xmlReadFloatLeaf(r, w, key(RcXmlName_tBaO), TempBackOut);
}

void RcRMIV_t_::writeGroupData(RcGroupData& rows) const {
    writeGroupDataCommon(rows, record.DNca, record.pDrop);
}

void RcRMIV_t_::draw3d(Zq3dData_t_& data) {
    startDraw(data);
    drawValveSymbol(*this, data, valveSymbolSize);
    const ZqVectorLong_t_ triangle[]{{0, 0, 0}, {75, 150, 0}, {-75, 150, 0}, {0, 0, 0}};
    drawLine(data, triangle, 4, -1);
    endDraw(data);
}

RcRP_t_::RcRP_t_() : RcRecordKind(RcElem_RP, 2) {
    calcKind = RcCalcKind_Pump;
    setOpening(*this, 0, {1, 0, 0}, {0, 1, 0}, 1);
    setOpening(*this, 1, {-1, 0, 0}, {0, -1, 0}, 0);
}

std::int16_t RcRP_t_::hasSameData(const ZqElementsABC_t_* other) const {
    const std::int16_t same = RcRecordKind::hasSameData(other);
    if (same != 2)
        return same;
    return Desc == static_cast<const RcRP_t_*>(other)->Desc ? std::int16_t{2} : std::int16_t{1};
}

void RcRP_t_::ioXmlBefore(corelib::CZqSaxRead* r, corelib::CZqSaxWrite* w) {
    Desc.io(r, w, key(RcXmlName_Desc));
}

std::uint32_t RcRP_t_::ioKindStream(std::istream* in, std::ostream* out) {
    return Desc.io(in, out);
}

void RcRP_t_::writeGroupData(RcGroupData& rows) const {
    writeGroupDataCommon(rows, DNout, -record.pCa);
}

void RcRP_t_::draw3d(Zq3dData_t_& data) {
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
    auto* radiator = dynamic_cast<RcRHKE_t_*>(getJoined());
    return radiator ? radiator->getRadiatorData() : nullptr;
}

void RcRVEE_t_::clearCalc(bool results) {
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

void RcRVEE_t_::draw3d(Zq3dData_t_& data) {
    startDraw(data);
    drawValveSymbol(*this, data, valveSymbolSize);
    endDraw(data);
}

RcRVE_t_::RcRVE_t_() : RcRecordKind(RcElem_RVE) {
    calcKind = RcCalcKind_Valve;
}

bool RcRVE_t_::isGroupDataSameKind(ZqElementsABC_t_*& other, std::uint16_t mask) {
    if (!RcRecordKind::isGroupDataSameKind(other, mask))
        return false;
    auto* valve = dynamic_cast<RcElementsABC_t_*>(other);
    RcElementVentil_t_* theirs = valve ? valve->getValveData(0) : nullptr;
    return theirs && theirs->typ == record.typ;
}

void RcRVE_t_::writeGroupData(RcGroupData& rows) const {
    writeGroupDataCommon(rows, record.DNca, record.pDrop);
}

void RcRVE_t_::draw3d(Zq3dData_t_& data) {
    startDraw(data);
    drawValveSymbol(*this, data, valveSymbolSize);
    endDraw(data);
}

RcRKO_t_::RcRKO_t_() : RcRecordKind(RcElem_RKO) {
    calcKind = RcCalcKind_Component;
}

std::int16_t RcRKO_t_::hasSameData(const ZqElementsABC_t_* other) const {
    const std::int16_t same = RcRecordKind::hasSameData(other);
    if (same != 2)
        return same;
    return Desc == static_cast<const RcRKO_t_*>(other)->Desc ? std::int16_t{2} : std::int16_t{1};
}

void RcRKO_t_::ioXmlBefore(corelib::CZqSaxRead* r, corelib::CZqSaxWrite* w) {
    Desc.io(r, w, key(RcXmlName_Desc));
}

std::uint32_t RcRKO_t_::ioKindStream(std::istream* in, std::ostream* out) {
    return Desc.io(in, out);
}

void RcRKO_t_::writeGroupData(RcGroupData& rows) const {
    writeGroupDataCommon(rows, record.DNca, record.pDrCa);
}

void RcRKO_t_::draw3d(Zq3dData_t_& data) {
    startDraw(data);
    drawXyRect(data, 400, 300);
    endDraw(data);
}

// Boiler and consumers

RcRKES_t_::RcRKES_t_() : ZqCubeLikeABC_t_(RcElem_RKES) {
    calcKind = RcCalcKind_Boiler;
    setWorkFlag(ZqWork_Consumer);
    resetWorkFlag(ZqWork_Cube);
}

bool RcRKES_t_::getBranchElem(bldmodel::ZqElementList_t_* list, bldmodel::ZqIdList_t_* ids) {
    return getBranchElemLeaf(list, ids);
}

void RcRKES_t_::draw3d(Zq3dData_t_& data) {
    if (isXbaseNotSet())
        return;
    startDraw(data);
    for (std::uint16_t i = 0; i < 2; ++i) {
        const ZqVectorLong_t_ at = getLocalVec(open(i).aPos);
        drawLine(data, at, at + ZqVectorLong_t_{0, -100, 0}, -1);
    }
    drawCuboid(data, -1, CubeSize.x, CubeSize.y, CubeSize.z);
    endDraw(data);
}

RcCubeConsumer::RcCubeConsumer(std::uint32_t kind, std::uint32_t workFlags) : RcRecordKind(kind) {
    calcKind = RcCalcKind_Consumer;
    setWorkFlag(workFlags);
}

bool RcCubeConsumer::getBranchElem(bldmodel::ZqElementList_t_* list, bldmodel::ZqIdList_t_* ids) {
    return getBranchElemLeaf(list, ids);
}

void RcCubeConsumer::writeGroupData(RcGroupData& rows) const {
    writeGroupDataCommon(rows, DNout, record.p);
}

void RcCubeConsumer::draw3d(Zq3dData_t_& data) {
    if (isXbaseNotSet())
        return;
    startDraw(data);
    drawPoint(data, {0, 0, 0}, -1);
    drawPoint(data, getLocalVec(open(1).aPos), -1);
    drawCuboid(data, -1, CubeSize.x, CubeSize.y, CubeSize.z);
    endDraw(data);
}

RcRVEE_t_* RcRHKE_t_::valve() const {
    return dynamic_cast<RcRVEE_t_*>(getJoined());
}

RcElementVentil_t_* RcRHKE_t_::getValveData(int index) {
    RcRVEE_t_* own = valve();
    return own ? own->getValveData(index) : nullptr;
}

void RcRHKE_t_::clearCalc(bool results) {
    RcCubeConsumer::clearCalc(results);
    if (RcRVEE_t_* own = valve()) {
        pCorrElem = own;
        CorrElemNum = own->id();
    }
}

std::int32_t RcRHKE_t_::getColor(Zq3dData_t_& data, std::int32_t part) {
    const std::int32_t outside = getDbFlag(ZqDbFlag_NotInNet) ? 16 : 0;
    switch (part) {
    case 0: return 12 + outside;
    case 1: return 16 + outside;
    case 2: return RcCubeConsumer::getColor(data, part);
    default: ZQ_UNREACH("unknown Pos");
    }
}

void pairSpecialRadiator(RcRHKE_t_& radiator, RcRVEE_t_& valve) {
    radiator.setJoined(&valve);
    valve.setJoined(&radiator);
    radiator.setCorrElem(&valve, true);
    valve.setCorrElem(&radiator, true);
}

void reconnectSpecialRadiator(RcRHKE_t_& radiator, bldmodel::ZqElementList_t_& list) {
    const std::uint32_t valveId =
        radiator.getJoinedId() ? radiator.getJoinedId() : static_cast<std::uint32_t>(radiator.CorrElemNum);
    if (auto* valve = dynamic_cast<RcRVEE_t_*>(list.getElem(valveId)))
        pairSpecialRadiator(radiator, *valve);
}

// Root

RcROOT_t_::RcROOT_t_(std::uint32_t mutant) : RcElementsABC_t_(RcElem_ROOT, 4, mutant), Desc("Start") {
    setWorkFlag(ZqWork_Consumer);
    calcKind = RcCalcKind_Pipe;
    for (std::uint16_t i = 0; i < 4; ++i)
        open(i).setOpenKind(bldmodel::ZqOpenPoint_t_::ZqOpenKind_Point);
    setOpening(*this, 0, {0, -1, 0}, {-1, 0, 0}, 2);
    setOpening(*this, 1, {0, -1, 0}, {-1, 0, 0}, 3);
    setOpening(*this, 2, {0, 1, 0}, {1, 0, 0}, 0);
    setOpening(*this, 3, {0, 1, 0}, {1, 0, 0}, 1);
    net.keyMedium.Main = "H2O";
    net.tVor = 70;
    net.tRue = 50;
    net.setFlag(RcNet_Ideal | RcNet_HeatLoss | RcNet_Reduction | RcNet_Presetting);
}

std::uint16_t RcROOT_t_::otherEnd(std::uint16_t n) const {
    switch (n) {
    case 0: return 2;
    case 1: return 3;
    case 2: return 0;
    case 3: return 1;
    default: ZQ_UNREACH("unknown open");
    }
}

std::int16_t RcROOT_t_::hasSameData(const ZqElementsABC_t_* other) const {
    const std::int16_t base = RcElementsABC_t_::hasSameData(other);
    if (base != 2)
        return base;
    const auto& o = static_cast<const RcROOT_t_&>(*other);
    const bool same = Desc == o.Desc && net.nFlags == o.net.nFlags && near(net.tVor, o.net.tVor) &&
                      near(net.tRue, o.net.tRue) && net.keyMedium == o.net.keyMedium && net.sMedium == o.net.sMedium &&
                      near(net.pLuft, o.net.pLuft) && near(net.xpMin, o.net.xpMin) && near(net.xpMax, o.net.xpMax) &&
                      near(net.Zkes, o.net.Zkes) && near(net.pAkes, o.net.pAkes);
    return same ? 2 : 1;
}

std::int32_t RcROOT_t_::getColor(Zq3dData_t_&, std::int32_t part) {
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
    return n + net.io(in, in ? nullptr : out);
}

void RcROOT_t_::io(corelib::CZqSaxRead* reader, corelib::CZqSaxWrite* writer, std::uint32_t xmlFlags) {
    if (!testIO(xmlFlags))
        return;
    RcElementsABC_t_::io(reader, writer, xmlFlags);
    Desc.io(reader, writer, key(RcXmlName_Desc));
    net.io(reader, writer);
}

void RcROOT_t_::draw3d(Zq3dData_t_& data) {
    startDraw(data);
    const ZqVectorLong_t_ supply = getLocalVec(open(0).aPos);
    const ZqVectorLong_t_ ret = getLocalVec(open(1).aPos);
    const ZqVectorLong_t_ middle = (supply + ret) / 2;
    drawLine(data, supply, middle, -1);
    drawLine(data, middle, ret, -1);
    drawPoint(data, supply, -1);
    drawPoint(data, ret, -1);
    const ZqVectorLong_t_ tip = middle + ZqVectorLong_t_{0, 290, 0};
    drawLine(data, middle + ZqVectorLong_t_{0, 100, 0}, tip, -1);
    drawLine(data, tip, tip + ZqVectorLong_t_{-60, -100, 0}, -1);
    drawLine(data, tip, tip + ZqVectorLong_t_{60, -100, 0}, -1);
    endDraw(data);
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
    list.setFactory([](std::uint32_t kind) -> ZqElementsABC_t_* { return createRcElement(kind); });
}

}  // namespace pipecalc
