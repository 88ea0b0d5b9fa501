/// One edit step on a comb whose supply and return pipes are paired, with or without flow arrows: a return pipe
/// deleted, the deletion taken back and done again. Only the pipes near the step may be drawn anew, however large the
/// net.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "netview/net_view.h"
#include "pipecalc/elements/pipe.h"
#include "support/pipe_net.h"
#include "support/ratio.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <stdexcept>

namespace netview {
namespace {

/// A comb whose branch and trunk pipes are paired supply with return, as the calculation pairs them, and show their
/// flow when `arrows`.
QString pairedComb(int radiators, bool arrows) {
    static QTemporaryDir folder;
    const QString base = folder.filePath(QString("paare%1_%2").arg(radiators).arg(arrows));
    if (!QFile::exists(base + "_rcd.zq3")) {
        pipecalc_tests::PipeNet net;
        const pipecalc_tests::Comb comb = pipecalc_tests::buildComb(net, radiators, [](int) { return 500.0F; });
        if (!net.init())
            throw std::runtime_error("the comb does not set up");
        using Pipe = pipecalc::RcRR_t_;
        for (std::size_t i = 0; i < comb.supplyPipes.size(); ++i) {
            Pipe* s = comb.supplyPipes[i];
            Pipe* r = comb.returnPipes[i];
            s->nSide = std::uint16_t(Pipe::Side_Flow | (arrows ? Pipe::Side_ArrowA : 0));
            r->nSide = std::uint16_t(Pipe::Side_Return | (arrows ? Pipe::Side_ArrowB : 0));
            s->CorrElemNum = std::int32_t(r->getId());
            r->CorrElemNum = std::int32_t(s->getId());
        }
        net.list.save(base + "_rcd.zq3", 100);
    }
    return base;
}

struct Net {
    std::unique_ptr<NetView> view;
    std::uint32_t deleted = 0;  ///< the return pipe of the middle branch
};

std::map<std::pair<int, bool>, Net>& nets() {
    static std::map<std::pair<int, bool>, Net> opened;
    return opened;
}

/// Widgets must go before the application does; statics would outlive it.
void closeNets() {
    nets().clear();
}

Net& netOf(int radiators, bool arrows) {
    static const bool closedAtExit = (qAddPostRoutine(closeNets), true);
    (void)closedAtExit;
    Net& net = nets()[{radiators, arrows}];
    if (!net.view) {
        net.view = std::make_unique<NetView>();
        net.view->resize(1000, 700);
        net.view->show();
        net.view->open(pairedComb(radiators, arrows), nullptr);
        net.view->setProjectionKind(bldmodel::ZqProjection_Top, 0, 0);
        net.view->repaint();
        // The branch pipes run up to the radiators; the middle one's return is the one deleted.
        const std::int32_t middle = std::int32_t(pipecalc::NetAt{2.0 * (radiators / 2 + 1), 0, 0}.units().x);
        int paired = 0;
        for (bldmodel::ZqElementsABC_t_* e : net.view->container().elements()) {
            auto* pipe = dynamic_cast<pipecalc::RcRR_t_*>(e);
            if (!pipe || !pipe->getCorrElem(net.view->container().elements()))
                continue;
            ++paired;
            if ((pipe->nSide & pipecalc::RcRR_t_::Side_Return) && pipe->open(0).aPos.x == middle &&
                pipe->open(1).aPos.x == middle)
                net.deleted = pipe->getId();
        }
        if (!net.deleted || paired != 4 * radiators)
            throw std::runtime_error("the comb's pipes are not paired");
        net.view->startMode(bldmodel::ZqMode_Select);
    }
    return net;
}

/// What a round times: the deletion as the view does it, or the document's undo and redo of it. The view's own undo
/// and redo draw the whole picture anew after the document's, whatever the step.
enum class Timed { Deletion, UndoRedo };

/// Undo and redo are taken in turns this often a round, so that they outweigh the pauses between the rounds.
constexpr int rounds = 8;

bench::Body deletion(int radiators, bool arrows, Timed timed) {
    return [radiators, arrows, timed](benchmark::State& state) {
        Net& net = netOf(radiators, arrows);
        NetView& view = *net.view;
        bldmodel::ZqDataContainer_t_& c = view.container();
        for (auto _ : state) {
            if (timed != Timed::Deletion)
                state.PauseTiming();
            view.selectOnly(net.deleted);
            view.deleteSelection();
            if (timed == Timed::Deletion) {
                state.PauseTiming();
            } else {
                state.ResumeTiming();
                for (int i = 0; i < rounds; ++i) {
                    c.undo();
                    c.redo();
                }
                state.PauseTiming();
            }
            // The pipe back for the next round, under its id, and the picture drawn anew.
            view.undo();
            state.ResumeTiming();
        }
        if (!c.elements().getElem(net.deleted))
            state.SkipWithError("the deleted pipe did not come back");
    };
}

// Taken back and done again, the deletion draws anew the pipes beside it: those of its strand and of the partner's
// strand, whose arrows kept clear of it. The rest of the net is not looked at; a look at every pipe with arrows
// would bring the ratio near 4.
const bench::Ratio
    undoRedoArrows("Net view: undo and redo of a deleted paired pipe, arrows shown, 1,200 : 300 radiators", 2,
                   deletion(1200, true, Timed::UndoRedo), deletion(300, true, Timed::UndoRedo));
const bench::Ratio undoRedoPlain("Net view: undo and redo of a deleted paired pipe, no arrows, 1,200 : 300 radiators",
                                 2, deletion(1200, false, Timed::UndoRedo), deletion(300, false, Timed::UndoRedo));
// What the arrows add on the large net: the few pipes beside the step drawn with their arrows, one every metre, cost
// about twice their plain lines.
const bench::Ratio
    undoRedoArrowsAdd("Net view: undo and redo of a deleted paired pipe, 1,200 radiators, arrows : no arrows", 3,
                      deletion(1200, true, Timed::UndoRedo), deletion(1200, false, Timed::UndoRedo));
// The deletion itself walks the whole net for the flows it may cut off, and lists the places of every flag: it grows
// with the net, near 4 here and 5 at most. The bound catches a walk per pipe, not that growth.
const bench::Ratio deletingArrows("Net view: delete a paired pipe, arrows shown, 1,200 : 300 radiators", 8,
                                  deletion(1200, true, Timed::Deletion), deletion(300, true, Timed::Deletion));
const bench::Ratio deletingArrowsAdd("Net view: delete a paired pipe, 1,200 radiators, arrows : no arrows", 4,
                                     deletion(1200, true, Timed::Deletion), deletion(1200, false, Timed::Deletion));

}  // namespace
}  // namespace netview
