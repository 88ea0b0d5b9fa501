// The calculation of the object's net: the catalogue rows read once, the driver run with the object's events, the
// calculated flag, the XML print of the net and the calculation context of the 3D window.

#include "bldmodel/document/data_container.h"
#include "corelib/errors/exception.h"
#include "corelib/xml/writer.h"
#include "pipecalc/automation/objects/elem_list_object.h"
#include "pipecalc/automation/server/calc.h"
#include "pipecalc/automation/server/calc_state.h"
#include "pipecalc/calc/catalog_reader.h"
#include "pipecalc/calc/driver.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/net/module_file.h"
#include "pipecalc/records/radiator_module.h"
#include "pipecalc/vdi/calc_errors.h"

namespace pipecalc {

using bldmodel::ZqElementsABC_t_;
using corelib::entryPoint;

namespace {

/// Passes the driver's questions on to the receivers of the object's events.
class EventBridge : public RcCalcEvents {
public:
    explicit EventBridge(const CZqCalc& calc) : calc_(calc) {}
    void willDoCalc(std::int32_t phase) override { calc_.willDoCalc(phase); }
    void queryUserBreak(bool& stop) override {
        if (calc_.askUserBreak())
            stop = true;
    }

private:
    const CZqCalc& calc_;
};

}  // namespace

namespace {

/// The design source of the two recordsets: none unless both are given. A record object of another class drops that
/// record alone; the other one is still taken.
std::shared_ptr<const RcRadiatorDesignSource> radiatorModule(const corelib::RecordsetPtr& sizing,
                                                             const corelib::RecordsetPtr& project) {
    if (!sizing || !project)
        return nullptr;
    const auto* design = dynamic_cast<const HkZqBaseAuslegung_t_*>(sizing->ZqBaseObjPtr());
    const auto* settings = dynamic_cast<const HkZqBaseProject_t_*>(project->ZqBaseObjPtr());
    if (!design && !settings)
        return nullptr;
    return std::make_shared<RcRadiatorModuleSource>(design, settings);
}

}  // namespace

namespace {

/// The strategy tables of the project and of the catalogue, as the object opened them.
std::optional<RcStrategyTables> strategyTables(const CZqCalc::NetState& n) {
    const auto record = [&]<class T>(RcTable which, T*) {
        const corelib::RecordsetPtr& table = n.table(which);
        return table ? dynamic_cast<T*>(table->attached()) : nullptr;
    };
    auto* projectNames = record(RcTable::StratOwn, static_cast<RcBaseStrategie_t_*>(nullptr));
    auto* projectRows = record(RcTable::StratObjOwn, static_cast<RcBaseStratReihe_t_*>(nullptr));
    if (!projectNames || !projectRows)
        return std::nullopt;
    return std::optional<RcStrategyTables>(
        std::in_place, *projectNames, *projectRows,
        record(RcTable::StratCatalog, static_cast<RcBaseStrategie_t_*>(nullptr)),
        record(RcTable::StratObjCatalog, static_cast<RcBaseStratReihe_t_*>(nullptr)));
}

}  // namespace

bool CZqCalc::calc(const corelib::RecordsetPtr& aRsHkAusleg, const corelib::RecordsetPtr& aRsHkProjekt) {
    return entryPoint(0, [&] {
        State& s = state();
        const NetState& n = *netState_;
        // An object opened for the valves alone holds no net: the run finds no root to start from.
        if (!n.netOpened) {
            s.frame.ZqErrorMsg(corelib::ZqModulRC, RCALC_RE_NO_START_ELEM, corelib::ZqErrKindError,
                               {core::Variant(QString())});
            return false;
        }
        RcCatalogSources sources{.pipes = n.table(RcTable::RohrReihe),
                                 .insulations = n.table(RcTable::DaemmReihe),
                                 .projectStrategies = n.table(RcTable::StratObjOwn),
                                 .catalogStrategies = n.table(RcTable::StratObjCatalog),
                                 .components = n.table(RcTable::KompNenn),
                                 .fluidStates = n.table(RcTable::WaermZust)};
        RcCalcCatalog catalog = readCalcCatalog(sources);
        catalog.radiatorDesign = radiatorModule(aRsHkAusleg, aRsHkProjekt);
        std::optional<RcStrategyTables> strategies = strategyTables(n);
        if (strategies)
            catalog.strategyTables = &*strategies;
        EventBridge bridge(*this);
        // The driver reports a missing real root itself (message 19), and answers false after any message.
        calculateNet(net(), s.frame, std::move(catalog), *s.valves, &bridge);
        return !s.frame.hasMessages();
    });
}

bool CZqCalc::isCalced() const {
    return entryPoint(0, [&] {
        state();
        return net_ && net_->getFlag(bldmodel::ZqCalcElementList_t_::ZqCalc_Calculated) != 0;
    });
}

std::shared_ptr<bldmodel::ZqCalcData_t_> CZqCalc::CalcData() {
    return entryPoint(0, [&] {
        const State& s = state();
        NetState& n = *netState_;
        n.calcData = std::make_shared<bldmodel::ZqCalcData_t_>(s.projectPath, rcNetFileSuffix, rcModuleShort,
                                                               static_cast<std::int16_t>(rcVersion), &net());
        return n.calcData;
    });
}

QString CZqCalc::printData() {
    return entryPoint(0, [&] {
        state();
        RcNetElemList_t_& list = net();
        // A root with a neighbour in the net is printed as in the net too.
        for (ZqElementsABC_t_* e : list) {
            if (e->getKind() != RcElem_ROOT)
                continue;
            for (const bldmodel::ZqOpenPoint_t_& o : e->openings()) {
                const ZqElementsABC_t_* next = o.pNeighbour ? o.pNeighbour : list.getElem(o.lNeighbourID);
                if (next && !next->getDbFlag(ZqElementsABC_t_::ZqDbFlag_NotInNet)) {
                    e->resetDbFlag(ZqElementsABC_t_::ZqDbFlag_NotInNet);
                    break;
                }
            }
        }
        corelib::CZqSaxWrite writer;
        writer.startDocument(CRc3dElemList_t_::xmlVersion);
        list.saveXml(writer, bldmodel::ZqXmlFlag_All);
        QString text = writer.endDocument();
        for (ZqElementsABC_t_* e : list)
            if (e->getKind() == RcElem_ROOT)
                e->setDbFlag(ZqElementsABC_t_::ZqDbFlag_NotInNet);
        return text;
    });
}

}  // namespace pipecalc
