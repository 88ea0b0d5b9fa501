#include "bldmodel/net/inscriptions.h"
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/link_container.h"
#include "bldmodel/document/mode.h"
#include "bldmodel/net/element_list.h"
#include "bldmodel/net/inscription_settings.h"
#include "bldmodel/net/net_view.h"
#include "bldmodel/records/settings.h"
#include "datalink/units/units.h"
#include "pipecalc/elements/flag_names.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"

#include <cmath>

namespace pipecalc {
namespace {

using bldmodel::ZqInfo_t_;
using core::Variant;

constexpr float inscriptionDistance = 400;
/// The value type of an enumerated line, as the units name it.
constexpr std::int32_t enumType = static_cast<std::int32_t>(datalink::eTyp::TypEnum);

/// The pipe series of the window the view belongs to; null when the window has none.
const RcPipeSeriesSource_t_* pipesOf(const bldmodel::ZqNetViewABC_t_& data) {
    return dynamic_cast<const RcPipeSeriesSource_t_*>(data.kindContext());
}

/// The entry of the kind list `flag` in the module table handed over, null when the table has none. The window's
/// tables end at the largest name their inscription list holds, and a list read from a net's settings need not name
/// every kind: such a table is looked up where the window keeps it, which knows its end. A table from elsewhere is
/// taken to have a slot for every kind.
const bldmodel::ZqElementInfo_t_* kindList(bldmodel::ZqNetViewABC_t_& data, bldmodel::ZqElementInfo_t_** module,
                                           std::int32_t flag) {
    if (!module || flag < rcFlagNameFirst)
        return nullptr;
    if (bldmodel::ZqDataContainer_t_* window = data.getDataContainer()) {
        bldmodel::ZqInscriptionSettings_t_& labels = window->link().labels();
        for (const auto* table : {&labels.aFlagInfo, &labels.aQuickInfo, &labels.aColorListInfo})
            if (!table->module.empty() && table->module.data() == module)
                return table->find(flag);
    }
    return module[flag - rcFlagNameFirst];
}

/// The first pipe of the pair that the view's mode shows for now, when `pipe` is the second one; else null.
/// Only the mode knows the pair: the pieces and tees a pair cuts into the net take ids of their own, so the two
/// pipes are not told by their numbers.
const RcRR_t_* pairDrawnWith(const RcRR_t_& pipe, const bldmodel::ZqNetViewABC_t_& data) {
    if (!pipe.getWorkFlag(bldmodel::ZqElementsABC_t_::ZqWork_Adding) || !data.getDataContainer())
        return nullptr;
    const bldmodel::ZqModeABC_t_* mode = data.getDataContainer()->currentMode();
    return mode ? dynamic_cast<const RcRR_t_*>(mode->shownFirstOf(pipe)) : nullptr;
}

/// The pipe that `pipe` names as its partner, looked up in the net the lines are written for, so that a partner an
/// edit took away since the last calculation is none. A flag asks only that it is a pipe: a copy of a paired pipe
/// names the original's partner, which does not name the copy back, and still shows that partner's pressures.
const RcRR_t_* partnerIn(const RcRR_t_& pipe, const RcElementsABC_t_::Inscription& out) {
    if (!out.elements || pipe.CorrElemNum == 0)
        return nullptr;
    return dynamic_cast<const RcRR_t_*>(out.elements->getElem(static_cast<std::uint32_t>(pipe.CorrElemNum)));
}

/// The pipe of a straight run that writes the run's flag. A run carries one flag: that of its first pipe (the
/// lowest id), unless the user or the net file placed the flag of another of its pipes, which then stays where it
/// was put; of several placed ones the first. A run's pipes are collected in id order.
RcRR_t_* runFlagWriter(const bldmodel::ZqElementList_t_& run, std::int16_t index) {
    RcRR_t_* first = nullptr;
    for (long i = 0; i < run.getCount(); ++i) {
        auto* pipe = dynamic_cast<RcRR_t_*>(run[i]);
        if (!pipe)
            continue;
        if (pipe->storedInscriptionRect(index == 1 ? 1 : 0).isJustified())
            return pipe;
        if (!first)
            first = pipe;
    }
    return first;
}

}  // namespace

void RcElementsABC_t_::Inscription::value(const ZqInfo_t_& info, const Variant& v) const {
    // An enumerated line of a list shows its value's name; the window that names the values is the one that keeps
    // the pipe series. A value without a name shows its number, and a line asked for its value alone, as the
    // colouring asks, belongs to no list and needs none.
    const auto* names = dynamic_cast<const RcEnumNames_t_*>(pipes);
    if (names && info.eType == enumType && v.isNumber() && container.getKind() >= rcFlagNameFirst) {
        const QString name = names->enumText(container.getKind(), info.eName, v.toInt());
        if (!name.isEmpty()) {
            container.add(info, v, name);
            return;
        }
    }
    container.add(info, v);
}

void RcElementsABC_t_::Inscription::flag(const ZqInfo_t_& info, bool on) const {
    container.addFlag(info, on);
}

bool RcElementsABC_t_::addCommonLine(const Inscription& out, const ZqInfo_t_& info, bool withMasses) {
    switch (info.eName) {
    case RcFlagName_Nr: out.value(info, Variant(id())); return true;
    case RcFlagName_LfdNr: out.value(info, Variant(static_cast<std::int32_t>(getStoredSerialNum()))); return true;
    case RcFlagName_RaumNr: out.container.add(info, roomNumber); return true;
    case RcFlagName_RaumBez: out.container.add(info, roomNumber, out.calcData); return true;
    case RcFlagName_mIdeal:
        if (!withMasses)
            return false;
        out.value(info, heldResult(Variant(Ideal)));
        return true;
    case RcFlagName_mReal:
        if (!withMasses)
            return false;
        out.value(info, heldReal(Variant(Real)));
        return true;
    default: return false;
    }
}

bool RcElementsABC_t_::addInscriptionLine(const Inscription& out, const ZqInfo_t_& info) {
    return addCommonLine(out, info, true);
}

void RcElementsABC_t_::setInscriptionDirection(bldmodel::ZqNetViewABC_t_& data,
                                               bldmodel::Zq3dInscriptionContainer_t_& container) {
    container.setDirPerpendicular(data, getBase(0), inscriptionDistance);
}

void RcJoint::setInscriptionDirection(bldmodel::ZqNetViewABC_t_& data,
                                      bldmodel::Zq3dInscriptionContainer_t_& container) {
    // Into the bend of a two-way joint; a tee or cross turns away from its branch.
    if (getKind() == RcElem_RGLA)
        container.setDirBetween(data, getBase(0), open(1).aOpenX, inscriptionDistance);
    else
        container.setDirBetween(data, -getBase(0), -open(2).aOpenX, inscriptionDistance);
}

bool RcElementsABC_t_::getInscription(bldmodel::ZqNetViewABC_t_& data, bldmodel::ZqRect_t_* rect,
                                      bldmodel::ZqElementInfo_t_** kernel, bldmodel::ZqElementInfo_t_** module,
                                      bool onlyText) {
    bldmodel::Zq3dInscriptionContainer_t_* container = data.getInscriptions();
    if (!container)
        return false;
    std::uint16_t end = 0;
    container->setStart(getInscriptionStart(end, nullptr, data.getInfoRectIndex()));
    setInscriptionDirection(data, *container);
    if (getDebugInscription(*container))
        return true;
    const std::int32_t flag = inscriptionList();
    if (flag < rcFlagNameFirst)
        return false;
    (void)rect;
    (void)kernel;
    (void)onlyText;
    const bldmodel::ZqElementInfo_t_* list = kindList(data, module, flag);
    if (!list || !isInscriptionVisible(false, list))
        return false;
    return writeInscriptionLines(data, *container, flag, *list);
}

bool RcElementsABC_t_::writeInscriptionLines(bldmodel::ZqNetViewABC_t_& data,
                                             bldmodel::Zq3dInscriptionContainer_t_& container, std::int32_t flag,
                                             const bldmodel::ZqElementInfo_t_& list) {
    container.setKind(flag);
    const Inscription out{container, pipesOf(data), data.calcData(), data.getElemList()};
    bool wrote = false;
    for (const ZqInfo_t_& info : list.aList) {
        if (!info.bVisible)
            continue;
        wrote = true;
        if (!addInscriptionLine(out, info))
            ZQ_UNREACH("unknown line");
        if (container.isTestMode() && container.isTestModeReady())
            break;
    }
    return wrote;
}

bool RcElementsABC_t_::colorValue(const bldmodel::ZqNameTable_t_<bldmodel::ZqColorElementInfo_t_>& colorItems,
                                  const RcPipeSeriesSource_t_* pipes, const bldmodel::ZqCalcData_t_* calcData,
                                  const bldmodel::ZqElementList_t_* elements, const bldmodel::ZqColorInfo_t_*& item,
                                  core::Variant& value) {
    const bldmodel::ZqColorElementInfo_t_* entry = colorItems.find(inscriptionList());
    if (!entry || !entry->bElement)
        return false;
    for (const bldmodel::ZqColorInfo_t_& candidate : entry->aList) {
        if (!candidate.bVisible)
            continue;
        bldmodel::Zq3dInscriptionContainer_t_ scratch;
        const Inscription out{scratch, pipes, calcData, elements};
        ZqInfo_t_ line;
        line.eName = candidate.eName;
        line.sType = candidate.sType;
        line.eType = candidate.eType;
        // The colouring line is the first one the element writes: a visible item it has no value for gives none.
        if (!addInscriptionLine(out, line) || scratch.lines().empty())
            continue;
        item = &candidate;
        value = scratch.lines().back().vValue;
        return true;
    }
    return false;
}

bldmodel::ZqColorValueType_t_ RcElementsABC_t_::conditionColor(bldmodel::ZqNetViewABC_t_& data, std::int32_t areaColor,
                                                               std::int32_t& color) {
    // A kind without an inscription list has nothing to be coloured by and keeps its own colours.
    const auto* items = data.colorItems();
    if (inscriptionList() < 0 || !items)
        return bldmodel::ZqColorValue_None;
    const bldmodel::ZqColorInfo_t_* item = nullptr;
    core::Variant value;
    if (!colorValue(*items, pipesOf(data), data.calcData(), data.getElemList(), item, value))
        return bldmodel::ZqColorValue_NoValue;
    color = bldmodel::ZqInscriptionSettings_t_::conditionColor(*item, value, areaColor);
    return bldmodel::ZqColorValue_Value;
}

// Mixers

std::int32_t RcRMIV_t_::inscriptionList() const {
    return RcFlagName_R3WM;
}

bool RcRMIV_t_::addInscriptionLine(const Inscription& out, const ZqInfo_t_& info) {
    switch (info.eName) {
    case RcFlagName_Hersteller: out.value(info, record.Herst.text()); return true;
    case RcFlagName_DN: out.value(info, heldResult(Variant(DNout))); return true;
    case RcFlagName_ArmArt: out.value(info, Variant(record.I100)); return true;
    case RcFlagName_ArmTyp: out.value(info, Variant(record.I110)); return true;
    case RcFlagName_ValveType: out.value(info, Variant(record.typ)); return true;
    case RcFlagName_Mix_Art: out.value(info, Variant(static_cast<std::int32_t>(getKind() - RcElem_RMIV))); return true;
    case RcFlagName_Druckab: out.value(info, heldResult(Variant(record.pDrop))); return true;
    case RcFlagName_KV_Wert: out.value(info, heldResult(Variant(record.kv))); return true;
    // The default lists offer the given temperatures of a mixer: they are its own.
    case RcFlagName_Vor_TempIn: out.value(info, Variant(TempToIn)); return true;
    case RcFlagName_Rueck_TempIn: out.value(info, Variant(TempBackIn)); return true;
    default: return addCommonLine(out, info, true);
    }
}

// Valves

namespace {

/// The lines of a valve record that valves and valves of special radiators share.
bool addValveLine(RcElementsABC_t_& e, const RcElementsABC_t_::Inscription& out, const ZqInfo_t_& info,
                  const RcElementVentil_t_& v) {
    switch (info.eName) {
    case RcFlagName_Hersteller: out.value(info, v.Herst.text()); return true;
    case RcFlagName_ArmArt: out.value(info, Variant(v.I100)); return true;
    case RcFlagName_ArmTyp: out.value(info, Variant(v.I110)); return true;
    case RcFlagName_ValveType: out.value(info, Variant(v.typ)); return true;
    case RcFlagName_Druckab: out.value(info, e.heldResult(Variant(v.pDrop))); return true;
    case RcFlagName_KV_Wert: out.value(info, e.heldResult(Variant(v.kv))); return true;
    case RcFlagName_AutMin: out.value(info, Variant(v.AuMin)); return true;
    case RcFlagName_AutMax: out.value(info, Variant(v.AuMax)); return true;
    case RcFlagName_pMax: out.value(info, Variant(v.pMax)); return true;
    case RcFlagName_pAbwMin: out.value(info, Variant(v.xpMin)); return true;
    case RcFlagName_pAbwDest: out.value(info, Variant(v.xpMax)); return true;
    case RcFlagName_EinstellIn: out.value(info, v.Einst.trimmed()); return true;
    case RcFlagName_SollDiffIn: out.value(info, Variant(v.p)); return true;
    case RcFlagName_DrossB: out.flag(info, v.MaxP != 0); return true;
    case RcFlagName_EinstellOut: out.value(info, e.heldResult(v.EinCa.trimmed())); return true;
    case RcFlagName_Autoritaet: out.value(info, e.heldResult(Variant(v.Au))); return true;
    case RcFlagName_pAbweich: out.value(info, e.heldResult(Variant(v.xp))); return true;
    case RcFlagName_SollDiffOut: out.value(info, e.heldResult(Variant(v.pCa))); return true;
    default: return e.addCommonLine(out, info, true);
    }
}

}  // namespace

std::int32_t RcRVEE_t_::inscriptionList() const {
    return RcFlagName_REV;
}

bool RcRVEE_t_::addInscriptionLine(const Inscription& out, const ZqInfo_t_& info) {
    switch (info.eName) {
    case RcFlagName_DN: out.value(info, heldResult(Variant(DNout))); return true;
    case RcFlagName_HK_Anteil: out.value(info, Variant(record.HkDu)); return true;
    default: return addValveLine(*this, out, info, record);
    }
}

std::int32_t RcRVE_t_::inscriptionList() const {
    const std::int32_t index = record.typ >= RcVdiVentType_Therm ? record.typ - RcVdiVentType_Therm : 0;
    return RcFlagName_RTV + std::min(index, RcFlagName_RFest - RcFlagName_RTV);
}

bool RcRVE_t_::addInscriptionLine(const Inscription& out, const ZqInfo_t_& info) {
    switch (info.eName) {
    case RcFlagName_DN: out.value(info, heldResult(Variant(record.DNca))); return true;
    case RcFlagName_pRest: out.value(info, heldResult(Variant(restPressure(out.elements)))); return true;
    // A valve of the one-pipe type is listed with the valves of special radiators, whose list offers the
    // radiator's share; it shows its own record's share rather than stopping the drawing.
    case RcFlagName_HK_Anteil:
        if (inscriptionList() != RcFlagName_REV)
            return false;
        out.value(info, Variant(record.HkDu));
        return true;
    default: return addValveLine(*this, out, info, record);
    }
}

float RcRVE_t_::restPressure(const bldmodel::ZqElementList_t_* elements) const {
    if (!elements || getWorkFlag(ZqWork_InscribedAlone))
        return 0;
    auto* pipe = dynamic_cast<RcRR_t_*>(open(0).pNeighbour);
    if (!pipe)
        return 0;
    bldmodel::ZqElementList_t_ strand;
    pipe->addToList(&strand, false, false);
    auto* first = strand.getCount() > 0 ? dynamic_cast<RcElementsABC_t_*>(strand[0]) : nullptr;
    const RcElementsABC_t_* partner = first ? first->getCorrElem(*elements) : nullptr;
    return partner ? partner->Throttle : 0.0F;
}

// Pump and component

std::int32_t RcRP_t_::inscriptionList() const {
    return RcFlagName_RP;
}

bool RcRP_t_::addInscriptionLine(const Inscription& out, const ZqInfo_t_& info) {
    switch (info.eName) {
    case RcFlagName_Bez: out.value(info, Desc.trimmed()); return true;
    case RcFlagName_MassenstromOut: out.value(info, heldResult(Variant(record.mCa))); return true;
    case RcFlagName_PumpPressB: out.flag(info, record.getFlag(RcElementPumpe_t_::isFix) != 0); return true;
    case RcFlagName_PumpPressIn: out.value(info, Variant(record.p)); return true;
    case RcFlagName_PumpVin: out.value(info, Variant(record.Start)); return true;
    case RcFlagName_PumpRin: out.value(info, Variant(record.End)); return true;
    case RcFlagName_PumpPressOut: out.value(info, heldResult(Variant(record.pCa))); return true;
    case RcFlagName_PumpVout: out.value(info, heldResult(Variant(record.StCa))); return true;
    case RcFlagName_PumpRout: out.value(info, heldResult(Variant(record.EnCa))); return true;
    default: return addCommonLine(out, info, false);
    }
}

std::int32_t RcRKO_t_::inscriptionList() const {
    return RcFlagName_RKO;
}

bool RcRKO_t_::addInscriptionLine(const Inscription& out, const ZqInfo_t_& info) {
    switch (info.eName) {
    case RcFlagName_Hersteller: out.value(info, record.aKey.Main.text()); return true;
    case RcFlagName_DN: out.value(info, heldResult(Variant(record.DNca))); return true;
    case RcFlagName_Zeta: out.value(info, Variant(record.zeta)); return true;
    case RcFlagName_Bez: out.value(info, Desc.trimmed()); return true;
    case RcFlagName_Druckab: out.value(info, heldResult(Variant(record.pDrCa))); return true;
    case RcFlagName_KV_Wert: out.value(info, Variant(record.kv)); return true;
    case RcFlagName_Gruppe: out.value(info, record.aKey.Sub1.text()); return true;
    case RcFlagName_Komp: out.value(info, record.aKey.Sub2.text()); return true;
    case RcFlagName_KompZahl: out.value(info, Variant(static_cast<std::int32_t>(record.Anz))); return true;
    case RcFlagName_DruckabVor: out.value(info, heldResult(Variant(record.pDrop))); return true;
    default: return addCommonLine(out, info, true);
    }
}

// Root

bool RcROOT_t_::addInscriptionLine(const Inscription& out, const ZqInfo_t_& info) {
    const RcNetParams_t_& n = net;
    switch (info.eName) {
    case RcFlagName_QverB: out.flag(info, n.getFlag(RcNet_HeatLoss)); return true;
    case RcFlagName_mIdeal: out.value(info, heldResult(Variant(n.mIdeal))); return true;
    case RcFlagName_mReal: out.value(info, heldReal(Variant(n.mReal))); return true;
    case RcFlagName_Qverlust: out.value(info, heldResult(Variant(n.Qver))); return true;
    case RcFlagName_Bez: out.value(info, Desc.trimmed()); return true;
    case RcFlagName_Medium: out.value(info, n.keyMedium.Main.text()); return true;
    case RcFlagName_Vor_TempIn: out.value(info, Variant(n.tVor)); return true;
    case RcFlagName_Rueck_TempIn: out.value(info, Variant(n.tRue)); return true;
    case RcFlagName_Mass_Art: out.value(info, Variant(static_cast<std::int32_t>(isIdealCalc() ? 1 : 0))); return true;
    case RcFlagName_VentB: out.flag(info, n.getFlag(RcNet_Presetting)); return true;
    case RcFlagName_ReduzB: out.flag(info, n.getFlag(RcNet_Reduction)); return true;
    case RcFlagName_ObjP0: out.value(info, Variant(n.pRef)); return true;
    case RcFlagName_DruckDiff: out.value(info, heldResult(Variant(n.pDiff))); return true;
    case RcFlagName_Rueck_TempOut: out.value(info, holdsReturnTemp() ? Variant(n.tRca) : Variant()); return true;
    case RcFlagName_QNetto: out.value(info, heldResult(Variant(n.Qbed))); return true;
    case RcFlagName_RWasserInhalt: out.value(info, heldResult(Variant(n.Vwas))); return true;
    case RcFlagName_EWasserInhalt: out.value(info, heldResult(Variant(n.Vhk))); return true;
    case RcFlagName_SWasserInhalt: out.value(info, heldResult(Variant(n.Vwas + n.Vhk))); return true;
    case RcFlagName_RGewicht: out.value(info, heldResult(Variant(n.gRohr))); return true;
    case RcFlagName_EGewicht: out.value(info, heldResult(Variant(n.gHk))); return true;
    default: return addCommonLine(out, info, false);
    }
}

// Consumers

std::int32_t RcCubeConsumer::inscriptionList() const {
    switch (getKind()) {
    case RcElem_RHK: return RcFlagName_RHK;
    case RcElem_RHKE: return RcFlagName_RHKE;
    default: return RcFlagName_RVB;
    }
}

bool RcCubeConsumer::addInscriptionLine(const Inscription& out, const ZqInfo_t_& info) {
    const RcElementHk_t_& r = record;
    switch (info.eName) {
    case RcFlagName_Hersteller: out.value(info, r.Herst.text()); return true;
    case RcFlagName_TempUmgeb: out.value(info, Variant(r.tRaum)); return true;
    case RcFlagName_Zeta: out.value(info, Variant(r.zeta)); return true;
    case RcFlagName_Vor_TempIn: out.value(info, Variant(r.tVor)); return true;
    case RcFlagName_Rueck_TempIn: out.value(info, Variant(r.tRue)); return true;
    case RcFlagName_Rueck_TempOut: out.value(info, heldResult(Variant(r.tRca))); return true;
    case RcFlagName_Druckab:
        if (getKind() == RcElem_RHKE)
            return false;
        out.value(info, heldResult(Variant(r.p)));
        return true;
    case RcFlagName_HK_Nr: out.value(info, HkNr.trimmed()); return true;
    case RcFlagName_LeistTyp: out.value(info, Variant(r.CaMod)); return true;
    case RcFlagName_MassenstromIn: out.value(info, Variant(r.m)); return true;
    case RcFlagName_Soll_Leist: out.value(info, Variant(r.Qbed)); return true;
    case RcFlagName_Spreiz: out.value(info, Variant(r.tDel)); return true;
    case RcFlagName_Leist_Qn: out.value(info, Variant(r.Qnorm)); return true;
    case RcFlagName_Expo: out.value(info, Variant(r.HkEx)); return true;
    case RcFlagName_HkArt: out.value(info, Variant(r.Art)); return true;
    case RcFlagName_Produkt: out.value(info, r.Prod.text()); return true;
    case RcFlagName_Typ: out.value(info, r.typ.trimmed()); return true;
    case RcFlagName_LaengeHk: out.value(info, Variant(r.dim.x)); return true;
    case RcFlagName_HoeheHk: out.value(info, Variant(r.dim.y)); return true;
    case RcFlagName_TiefeHk: out.value(info, Variant(r.dim.z)); return true;
    case RcFlagName_GliederHk: out.value(info, Variant(r.nGl)); return true;
    case RcFlagName_WasserHk: out.value(info, Variant(r.Vwas)); return true;
    case RcFlagName_GewHk: out.value(info, Variant(r.gHk)); return true;
    case RcFlagName_pAdd: out.value(info, Variant(r.pAdd)); return true;
    case RcFlagName_ReserveB: out.flag(info, r.isReserve()); return true;
    case RcFlagName_MassenstromOut: out.value(info, heldReal(Variant(Real))); return true;
    case RcFlagName_LeistCalc: out.value(info, heldResult(Variant(r.Qeff))); return true;
    case RcFlagName_Vor_TempOut: out.value(info, heldResult(Variant(r.tVca))); return true;
    default: return addCommonLine(out, info, false);
    }
}

}  // namespace pipecalc

namespace pipecalc {

std::int32_t RcRR_t_::inscriptionList() const {
    return getCalcFlag(RcCalcFlag_Return) ? RcFlagName_RRBK : RcFlagName_RRTO;
}

bool RcRR_t_::getInscription(bldmodel::ZqNetViewABC_t_& data, bldmodel::ZqRect_t_* rect,
                             bldmodel::ZqElementInfo_t_** kernel, bldmodel::ZqElementInfo_t_** module, bool onlyText) {
    bldmodel::Zq3dInscriptionContainer_t_* container = data.getInscriptions();
    if (!container)
        return false;
    std::uint16_t end = 0;
    container->setStart(getInscriptionStart(end, nullptr, data.getInfoRectIndex()));
    container->setDirPerpendicular(data, getBase(0), inscriptionDistance);
    // The flags of what a mode shows before the click stand where their elements put them, without giving way to
    // one another as placed flags do. Of a pair being drawn, the second pipe shows its flag on the other side: on
    // the side of the first one's, the two flags of a pair seen from afar lie on one another.
    if (const RcRR_t_* first = pairDrawnWith(*this, data); first && getBase(0).sameDirection(first->getBase(0)) != 0)
        container->setDirPerpendicular(data, -getBase(0), inscriptionDistance);
    if (getDebugInscription(*container))
        return true;
    const auto listOf = [&](std::int32_t flag) -> const bldmodel::ZqElementInfo_t_* {
        return kindList(data, module, flag);
    };
    const bldmodel::ZqElementInfo_t_* list = nullptr;
    std::int32_t flag = -1;
    if (CorrElemNum != 0 && isInscriptionVisible(false, listOf(RcFlagName_RR2))) {
        flag = RcFlagName_RR2;
        list = listOf(flag);
    }
    if (!list) {
        flag = inscriptionList();
        list = listOf(flag);
        if (!list || !isInscriptionVisible(false, list))
            return false;
    }
    const bool test = container->isTestMode();
    bldmodel::ZqElementList_t_ strand;
    if (getWorkFlag(ZqWork_InscribedAlone)) {
        strand.add(this);
        if (test) {
            container->resetTestMode();
            // Whether it shows a flag of its own in the picture at hand.
            const bldmodel::ZqRect_t_* box = getInscriptionRect(0, data.getInfoRectIndex());
            return box && box->isJustified();
        }
    } else {
        addToList(&strand, !test, false);
        RcRR_t_* writer = runFlagWriter(strand, data.getInfoRectIndex());
        // What a mode shows before its click shows its own flags, with the lines of the run it will join.
        const bool preview = !test && getWorkFlag(ZqWork_Adding);
        if (writer && writer != this && !preview) {
            // The other pipes of the run draw no flag of their own, in the picture and in a file alike; asked
            // for their lines alone, as the quick info asks, each shows the run's flag.
            if (!onlyText)
                return false;
            return writer->getInscription(data, rect, kernel, module, onlyText);
        }
        if (test) {
            strand.clear();
            addToList(&strand, true, false);
        }
    }
    // A length from the drawing is shown, not stored: drawing the flag changes nothing in the pipe.
    aShownRun.reset();
    if (record.getFlag(RcElementRohr_t_::GraphLength))
        aShownRun = drawnRun(strand);
    return writeInscriptionLines(data, *container, flag, *list);
}

bool RcRR_t_::addInscriptionLine(const Inscription& out, const bldmodel::ZqInfo_t_& info) {
    const RcElementRohr_t_& r = record;
    switch (info.eName) {
    case RcFlagName_LaengeGraf: out.flag(info, r.getFlag(RcElementRohr_t_::GraphLength) != 0); return true;
    case RcFlagName_Laenge: out.value(info, Variant(aShownRun ? aShownRun->length : r.LengthIn)); return true;
    case RcFlagName_Hersteller: out.value(info, r.RohrKey.Main.text()); return true;
    case RcFlagName_Material: out.value(info, r.RohrKey.Sub1.text()); return true;
    case RcFlagName_DN: out.value(info, heldResult(Variant(DNout))); return true;
    case RcFlagName_yy_x_zz: out.value(info, dimensionText(out.pipes)); return true;
    case RcFlagName_BogAnz:
        out.value(info, aShownRun ? Variant(aShownRun->bends) : heldResult(Variant(r.RGLASum)));
        return true;
    case RcFlagName_Strategie: out.value(info, r.Strategie.Main.text()); return true;
    case RcFlagName_Daem_Art: out.value(info, Variant(r.IsoType)); return true;
    case RcFlagName_Daem_Herst: out.value(info, r.IsoKey.Main.text()); return true;
    case RcFlagName_Daem_Mat: out.value(info, r.IsoKey.Sub1.text()); return true;
    case RcFlagName_Daem_D: out.value(info, heldResult(Variant(r.IsoDout))); return true;
    case RcFlagName_Daem_DN: out.value(info, heldResult(Variant(r.IsoDN))); return true;
    case RcFlagName_TempUmgeb: out.value(info, Variant(r.TempEnv)); return true;
    case RcFlagName_Gleichz: out.value(info, Variant(Gleichzeitigkeit)); return true;
    case RcFlagName_m_MaxB: out.flag(info, getCalcFlag(MASS_MAXIMUM) != 0); return true;
    case RcFlagName_ZetaB: out.flag(info, r.getFlag(RcElementRohr_t_::CalcZeta) != 0); return true;
    case RcFlagName_QverB: out.flag(info, r.getFlag(RcElementRohr_t_::CalcQverlust) != 0); return true;
    case RcFlagName_Geschw: out.value(info, heldResult(Variant(w))); return true;
    case RcFlagName_Geschw_Art: out.value(info, heldResult(Variant(wStatus))); return true;
    case RcFlagName_Qverlust: out.value(info, heldResult(Variant(r.qLoss))); return true;
    case RcFlagName_Temperatur: out.value(info, heldResult(Variant(TempMed))); return true;
    case RcFlagName_Zeta: out.value(info, heldResult(Variant(r.SumZeta))); return true;
    case RcFlagName_R_Wert: out.value(info, heldResult(Variant(R))); return true;
    case RcFlagName_pStatisch: out.value(info, heldResult(Variant(Static))); return true;
    case RcFlagName_pStrecke: out.value(info, heldResult(Variant(DropLine))); return true;
    case RcFlagName_pDrossel: out.value(info, heldResult(Variant(ValveLine))); return true;
    case RcFlagName_pDiff: {
        const RcRR_t_* partner = partnerIn(*this, out);
        out.value(info, partner && holdsResults() && partner->holdsResults()
                            ? Variant(std::fabs(static_cast<double>(Static) - partner->Static))
                            : heldResult(Variant(0.0)));
        return true;
    }
    case RcFlagName_pRest: {
        const RcRR_t_* partner = partnerIn(*this, out);
        // A pipe that holds no result of its own, as a copy until the next calculation, shows none of its
        // partner's either.
        out.value(info, partner && holdsResults() ? partner->heldResult(Variant(partner->Throttle))
                                                  : heldResult(Variant(0.0F)));
        return true;
    }
    default: return addCommonLine(out, info, true);
    }
}

}  // namespace pipecalc
