#include "pipecalc/calc/pump_sections.h"

#include "pipecalc/calc/analysis.h"

namespace pipecalc {

using bldmodel::ZqElementsABC_t_;
using core::Variant;

namespace {

/// How many steps up from a pump a mixer may be and still be the start of its section.
constexpr int mixerSearchDepth = 7;

bool isRealRoot(const RcElementsABC_t_& e) {
    return e.getKind() == RcElem_ROOT && e.getMutant() == RcROOT_t_::Mutant_real;
}

bool isMixer(const RcElementsABC_t_& e) {
    return e.getCalcFlag(MISCH_VORL | MISCH_RUECK) != 0;
}

bool pairedBothWays(const RcElementsABC_t_& e) {
    const RcElementsABC_t_* corr = e.pCorrElem;
    return corr && e.CorrElemNum == corr->id() && corr->CorrElemNum == e.id();
}

QString pumpName(RcElementsABC_t_& pump) {
    if (const auto* rp = dynamic_cast<const RcRP_t_*>(&pump); rp && !rp->Desc.trimmed().isEmpty())
        return rp->Desc.trimmed();
    return QString::number(pump.id());
}

/// The element whose pair makes the section of a pump that was not given one.
RcElementsABC_t_* sectionElement(RcElementsABC_t_& pump) {
    RcElementsABC_t_* e = &pump;
    for (int step = 0; step < mixerSearchDepth; ++step) {
        RcElementsABC_t_* parent = treeParent(*e);
        if (!parent || isRealRoot(*parent))
            return e;  // the element right below the root
        if (isMixer(*parent))
            return parent;
        e = parent;
    }
    for (e = &pump; e && !pairedBothWays(*e); e = treeParent(*e))
        ZQ_CHECK(!isRealRoot(*e));
    ZQ_CHECK(e);
    return e;
}

bool validEnd(const RcElementsABC_t_* e, std::uint32_t side) {
    return e && e->getCalcFlag(side) && !e->getCalcFlag(RcTree_End) &&
           !e->getDbFlag(ZqElementsABC_t_::ZqDbFlag_NotInNet);
}

}  // namespace

bool checkPumpSection(RcNet_t_& net, RcElementsABC_t_& pump) {
    RcElementPumpe_t_* record = pump.getPumpData();
    ZQ_CHECK(record);
    record->StCa = record->Start;
    record->EnCa = record->End;
    if (record->StCa == 0 || record->EnCa == 0) {
        const RcElementsABC_t_* found = sectionElement(pump);
        const std::int32_t other = found->CorrElemNum;
        const bool supply = found->getCalcFlag(RcTree_Supply) != 0;
        record->StCa = supply ? found->id() : other;
        record->EnCa = supply ? other : found->id();
    }
    if (record->pNull > 0)
        record->setFlag(RcElementPumpe_t_::HasZeroHead);
    if (record->getFlag(RcElementPumpe_t_::isFix))
        record->pCa = record->p;

    RcElementsABC_t_* start = record->StCa ? net.getElement(static_cast<std::uint32_t>(record->StCa)) : nullptr;
    RcElementsABC_t_* end = record->EnCa ? net.getElement(static_cast<std::uint32_t>(record->EnCa)) : nullptr;
    const bool valid = start && end && start->CorrElemNum == end->id() && end->CorrElemNum == start->id() &&
                       validEnd(start, RcTree_Supply) && validEnd(end, RcTree_Return);
    if (!valid) {
        net.error(RCALC_IE_INCORRECT_PUMP, {pumpName(pump)});
        return false;
    }
    start->setCalcFlag(RcSection_Start);
    end->setCalcFlag(RcSection_End);
    return true;
}

bool checkPumpSections(RcNet_t_& net) {
    if (net.cancelled() || !net.pStartTo || !net.pStartBack)
        return false;
    net.pStartTo->setCalcFlag(RcSection_Start);
    net.pStartBack->setCalcFlag(RcSection_End);
    bool ok = true;
    const std::vector<RcElementsABC_t_*> all = net.elements();
    for (RcElementsABC_t_* e : all)
        if (e->getPumpData())
            ok = checkPumpSection(net, *e) && ok;
    for (RcElementsABC_t_* e : all) {
        const bool rmiv = e->getKind() == RcElem_RMIV;
        const bool rmit = e->getKind() == RcElem_RMIT;
        if (!rmiv && !rmit)
            continue;
        if ((rmit && e->getCalcFlag(RcTree_Supply)) || (rmiv && e->getCalcFlag(RcTree_Return))) {
            e->setCalcFlag(RcSection_PumpedMixer);
            if (e->pCorrElem)
                e->pCorrElem->setCalcFlag(RcSection_PumpedMixer);
        } else if (!e->getCalcFlag(RcSection_Start | RcSection_End)) {
            net.error(RCALC_RE_NO_PUMP, {QString::number(e->id())});
            ok = false;
        }
    }
    return ok;
}

}  // namespace pipecalc
