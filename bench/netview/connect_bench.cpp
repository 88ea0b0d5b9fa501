/// The connect mode on generated nets: radiators placed in a row above a supply and return main, all selected and
/// joined to the main in one click, then taken back.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/modes/view_modes.h"
#include "netview/net_view.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/modes/connect_mode.h"
#include "pipecalc/modes/consumer_modes.h"
#include "pipecalc/net/link_container.h"
#include "support/ratio.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace netview {
namespace {

/// Radiators 2.5 m apart, 3 m above the main.
constexpr std::int32_t spacing = 5000;
// Positions count 2,000 units to the metre: 6000 is 3 m, and the spacing of 5000 is 2.5 m.
constexpr std::int32_t mainOffset = 6000;

/// Places radiators for good through the radiator mode's own placement.
struct Placer : pipecalc::RcModeRadiator_t_ {
    using RcModeRadiator_t_::RcModeRadiator_t_;
    // Sets by hand the points that the mouse would have given, with a box 1 m wide and no offset,
    // before placing and saving, so no events are needed.
    void place(const corelib::ZqVectorLong_t_& at) {
        vBoxStart = aMouse.vStart = aMouse.vCur = at;
        vBoxEnd = at + corelib::ZqVectorLong_t_(2000, 0, 0);
        vOffset = corelib::ZqVectorLong_t_();
        placeConsumer(true);
        saveMode(true);
    }
    void pipe(bool supply, const corelib::ZqVectorLong_t_& a, const corelib::ZqVectorLong_t_& b) {
        auto& link = static_cast<pipecalc::RcLinkContainer_t_&>(container().link());
        bldmodel::ZqElementsABC_t_* p = supply ? static_cast<bldmodel::ZqElementsABC_t_*>(link.createSupplyPipe())
                                               : static_cast<bldmodel::ZqElementsABC_t_*>(link.createReturnPipe());
        p->open(0).aPos = a;
        p->open(1).aPos = b;
        add(p, true, true);
        saveMode(true);
    }
};

struct Net {
    // Declared before the view, so that the view is gone before the folder and its files are
    // removed.
    QTemporaryDir folder;
    std::unique_ptr<NetView> view;
    std::uint32_t mainId = 0;
};

std::map<std::int32_t, std::unique_ptr<Net>>& nets() {
    static std::map<std::int32_t, std::unique_ptr<Net>> opened;
    return opened;
}

/// Widgets must go before the application does; statics would outlive it.
void closeNets() {
    nets().clear();
}

// Builds a net on the first call for its size and hands out the same one afterwards, so a caller
// that changes it must put it back.
Net& netOf(std::int32_t radiators) {
    // A static is initialised once, so the routine is registered once, however many nets are asked
    // for.
    static const bool closedAtExit = (qAddPostRoutine(closeNets), true);
    (void)closedAtExit;
    auto& net = nets()[radiators];
    if (!net) {
        net = std::make_unique<Net>();
        net->view = std::make_unique<NetView>();
        net->view->resize(1000, 700);
        net->view->open(net->folder.filePath("net"), nullptr);
        net->view->setProjectionKind(bldmodel::ZqProjection_Top, 0, 0);
        bldmodel::ZqDataContainer_t_& c = net->view->container();
        auto* placer = new Placer(c);
        c.currentMode()->setNewMode(placer, true);
        // The mains start 2,000 units before the first radiator and run past the last: with 20
        // radiators they end at 104,000, while the last box spans 95,000 to 97,000.
        const std::int32_t length = radiators * spacing + 4000;
        placer->pipe(true, {-2000, -mainOffset, 0}, {length, -mainOffset, 0});
        placer->pipe(false, {-2000, -mainOffset - 400, 0}, {length, -mainOffset - 400, 0});
        // Searched before the radiators are placed, when only the mains have been added; the first
        // match is kept.
        for (bldmodel::ZqElementsABC_t_* e : c.elements())
            if (e->getKind() == pipecalc::RcElem_RR && !net->mainId)
                net->mainId = e->getId();
        for (std::int32_t i = 0; i < radiators; ++i)
            placer->place({i * spacing, 0, 0});
        net->view->startMode(bldmodel::ZqMode_Free);
    }
    return *net;
}

bench::Body connectAll(std::int32_t radiators) {
    return [radiators](benchmark::State& state) {
        Net& net = netOf(radiators);
        bldmodel::ZqDataContainer_t_& c = net.view->container();
        for (auto _ : state) {
            state.PauseTiming();
            // Rebuilt untimed in each round, and before the mode is made, so that the rounds start
            // from the same selection.
            c.selected().clear();
            for (bldmodel::ZqElementsABC_t_* e : c.elements())
                if (e->getKind() == pipecalc::RcElem_RHK)
                    c.selected().add(e->getId());
            auto* mode = new pipecalc::RcModeConnect_t_(c);
            c.currentMode()->setNewMode(mode, true);
            state.ResumeTiming();
            // The click on the main, as the mode's press gives it.
            mode->pWork = c.elements().getElem(net.mainId);
            mode->nCounter = 2;
            mode->bRepeat = true;
            // Makes the join from the values set just above, so they must be there first.
            mode->setWork(true);
            state.PauseTiming();
            // Takes the join back, so that the next round, or a later run on this shared net,
            // finds the radiators loose again.
            net.view->undo();
            state.ResumeTiming();
        }
    };
}

// Ten times the radiators may take 15 times as long: somewhat more than linear growth passes,
// while quadratic growth would come near 100.
const bench::Ratio connecting("Connect mode: join every selected radiator to the main, 200 : 20 radiators", 15,
                              connectAll(200), connectAll(20));

}  // namespace
}  // namespace netview
