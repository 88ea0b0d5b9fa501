#include "netview/net_view.h"
#include "netview/view_settings.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/modes/net_modes.h"
#include "shown_flags.h"
#include "support/ratio.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace netview {
namespace {

/// Pipes of 1 m in rows of 100, 0.5 m apart, none touching another.
constexpr std::int32_t pipeLength = 2000;
constexpr std::int32_t pipesPerRow = 100;

void writeNet(const QString& path, std::int32_t count) {
    bldmodel::ZqCalcElementList_t_ list;
    pipecalc::installPipeNetFactory(list);
    for (std::int32_t i = 0; i < count; ++i) {
        auto* pipe = new pipecalc::RcRR_t_();
        pipe->setId(std::uint32_t(i + 1));
        pipe->nSide = i % 2 == 0 ? pipecalc::RcRR_t_::newFlowPipe : pipecalc::RcRR_t_::newReturnPipe;
        const std::int32_t x = (i % pipesPerRow) * (pipeLength + 400), y = (i / pipesPerRow) * 1000;
        pipe->open(0).aPos = corelib::ZqVectorLong_t_(x, y, 0);
        pipe->open(1).aPos = corelib::ZqVectorLong_t_(x + pipeLength, y, 0);
        pipe->setXbase();
        pipe->setYbase();
        pipe->setZbase();
        pipe->initOpen(0, -pipe->getBase(0));
        pipe->initOpen(1, pipe->getBase(0));
        list.add(pipe);
    }
    list.save(path, 100);
    list.clearAndDestroy();
}

/// A view of one net size, with or without every kind's flag shown, at the zoom of the fitted net times `zoom`.
struct Sight {
    std::int32_t count;
    bool flags = false;
    float zoom = 0;  ///< 0: as the view opens the net
    auto operator<=>(const Sight&) const = default;
};

std::map<Sight, std::unique_ptr<NetView>>& views() {
    static std::map<Sight, std::unique_ptr<NetView>> opened;
    return opened;
}

/// Widgets must go before the application does; statics would outlive it.
void closeViews() {
    views().clear();
}

/// One view per net size and sight, opened once for all runs.
NetView& viewOf(const Sight& sight) {
    static const bool closedAtExit = (qAddPostRoutine(closeViews), true);
    (void)closedAtExit;
    static QTemporaryDir folder;
    auto& view = views()[sight];
    if (!view) {
        const QString base = folder.filePath(QString("net%1_%2_%3").arg(sight.count).arg(sight.flags).arg(sight.zoom));
        writeNet(base + "_rcd.zq3", sight.count);
        view = std::make_unique<NetView>();
        view->resize(1000, 700);
        view->show();
        view->open(base, nullptr);
        if (sight.flags)
            shownflags::showFlags(*view);
        if (sight.zoom > 0) {
            view->zoomAll();
            view->zoomBy(sight.zoom);
        }
        view->repaint();
    }
    return *view;
}

NetView& viewOf(std::int32_t count) {
    return viewOf(Sight{count});
}

bench::Body paint(std::int32_t count) {
    return [count](benchmark::State& state) {
        NetView& view = viewOf(count);
        for (auto _ : state)
            benchmark::DoNotOptimize(view.grab());
    };
}

bench::Body paint(const Sight& sight) {
    return [sight](benchmark::State& state) {
        NetView& view = viewOf(sight);
        for (auto _ : state)
            benchmark::DoNotOptimize(view.grab());
    };
}

bench::Body zoomChange(const Sight& sight) {
    return [sight](benchmark::State& state) {
        NetView& view = viewOf(sight);
        // Every run starts from the sight's own zoom: a run of an odd number of steps would leave the next one a step
        // in, where other flags have room.
        if (sight.zoom > 0) {
            view.zoomAll();
            view.zoomBy(sight.zoom);
        }
        bool in = true;
        for (auto _ : state) {
            view.zoomBy(in ? 1.25f : 0.8f);
            in = !in;
        }
    };
}

/// Sends a mouse event at the pixel of a model point of the top view.
void mouse(NetView& view, QEvent::Type type, const corelib::ZqVectorLong_t_& at) {
    const QPointF pixel = view.toPixel(view.document().projectionStandard(at));
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, pixel, view.mapToGlobal(pixel), button, held, Qt::NoModifier);
    QApplication::sendEvent(&view, &event);
}

/// The top view of the whole net, with a mode started afresh.
NetView& topView(std::int32_t count, std::int32_t mode) {
    NetView& view = viewOf(count);
    view.setProjectionKind(bldmodel::ZqProjection_Top, 0, 0);
    view.startMode(mode);
    return view;
}

bench::Body pipePreview(std::int32_t count) {
    return [count](benchmark::State& state) {
        NetView& view = topView(count, pipecalc::RcMode_PipeTo);
        // The start is fixed in free space below the rows; each move then draws the new pipe in place of the old.
        const corelib::ZqVectorLong_t_ start(0, -3000, 0);
        mouse(view, QEvent::MouseMove, start);
        mouse(view, QEvent::MouseButtonPress, start);
        mouse(view, QEvent::MouseButtonRelease, start);
        mouse(view, QEvent::MouseButtonDblClick, start);
        mouse(view, QEvent::MouseButtonRelease, start);
        bool far = false;
        for (auto _ : state) {
            mouse(view, QEvent::MouseMove, corelib::ZqVectorLong_t_(far ? 6000 : 4000, -3000, 0));
            far = !far;
        }
        if (view.store().temporaryCount() == 0)
            state.SkipWithError("the mode drew no preview");
        // Escape, not another tool: a tool left with its pipe under way would take it up again at the next run.
        view.breakOff();
    };
}

bench::Body selectAll(std::int32_t count) {
    return [count](benchmark::State& state) {
        NetView& view = topView(count, bldmodel::ZqMode_Select);
        const std::int32_t rows = count / pipesPerRow + 1;
        const corelib::ZqVectorLong_t_ from(pipesPerRow * (pipeLength + 400) + 1000, -1000, 0);
        const corelib::ZqVectorLong_t_ to(-1000, rows * 1000 + 1000, 0);
        for (auto _ : state) {
            // Right to left over the whole net: every pipe is selected and highlighted, the next drag lets go.
            mouse(view, QEvent::MouseMove, from);
            mouse(view, QEvent::MouseButtonPress, from);
            mouse(view, QEvent::MouseMove, to);
            mouse(view, QEvent::MouseButtonRelease, to);
        }
        view.container().selected().clear();
        view.startMode(bldmodel::ZqMode_Free);
    };
}

const bench::Ratio painting("Net view: paint from the cached picture, 20,000 : 2,000 pipes", 12, paint(20'000),
                            paint(2'000));
const bench::Ratio previewing("Net view: one mouse move with a pipe preview, 20,000 : 2,000 pipes", 2,
                              pipePreview(20'000), pipePreview(2'000));
const bench::Ratio selecting("Net view: select all by rectangle with its highlight, 20,000 : 2,000 pipes", 15,
                             selectAll(20'000), selectAll(2'000));
const bench::Ratio zooming("Net view: zoom with a new drawing of the net, 20,000 : 2,000 pipes", 15,
                           zoomChange(Sight{20'000}), zoomChange(Sight{2'000}));
// Each zoom step lays every flag out anew for the new zoom; from afar most are left out for want of room.
const bench::Ratio zoomingCloseFlags("Net view: zoom at x8 of 2,000 pipes, flags shown : not shown", 12,
                                     zoomChange(Sight{2'000, true, 8}), zoomChange(Sight{2'000, false, 8}));
const bench::Ratio zoomingFittedFlags("Net view: zoom of the fitted 20,000 pipes, flags shown : not shown", 9,
                                      zoomChange(Sight{20'000, true, 1}), zoomChange(Sight{20'000, false, 1}));
const bench::Ratio paintingFlags("Net view: paint at x8 of 2,000 pipes, flags shown : not shown", 2,
                                 paint(Sight{2'000, true, 8}), paint(Sight{2'000, false, 8}));

}  // namespace
}  // namespace netview
