#include "netview/net_view.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"
#include "support/ratio.h"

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

/// One view per net size, opened once for all runs.
NetView& viewOf(std::int32_t count) {
    static std::map<std::int32_t, std::unique_ptr<NetView>> views;
    static QTemporaryDir folder;
    auto& view = views[count];
    if (!view) {
        const QString base = folder.filePath(QString("net%1").arg(count));
        writeNet(base + "_rcd.zq3", count);
        view = std::make_unique<NetView>();
        view->resize(1000, 700);
        view->show();
        view->open(base, nullptr);
        view->repaint();
    }
    return *view;
}

bench::Body paint(std::int32_t count) {
    return [count](benchmark::State& state) {
        NetView& view = viewOf(count);
        for (auto _ : state)
            benchmark::DoNotOptimize(view.grab());
    };
}

bench::Body zoomChange(std::int32_t count) {
    return [count](benchmark::State& state) {
        NetView& view = viewOf(count);
        bool in = true;
        for (auto _ : state) {
            view.zoomBy(in ? 1.25f : 0.8f);
            in = !in;
        }
    };
}

const bench::Ratio painting("Net view: paint from the cached picture, 20,000 : 2,000 pipes", 12, paint(20'000),
                            paint(2'000));
const bench::Ratio zooming("Net view: zoom with a new drawing of the net, 20,000 : 2,000 pipes", 15, zoomChange(20'000),
                           zoomChange(2'000));

}  // namespace
}  // namespace netview
