#include "bldmodel/net/element_list.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"
#include "support/ratio.h"

#include <memory>
#include <sstream>

namespace {

using namespace pipecalc;
using bldmodel::ZqElementsABC_t_;

constexpr std::int16_t fileVersion = 100;

/// A net's worth of elements of the common kinds, in the proportions of a heating net.
std::vector<std::unique_ptr<RcElementsABC_t_>> someElements(int count) {
    static const std::uint32_t mix[]{RcElem_RR,  RcElem_RR,  RcElem_RR, RcElem_RGLA, RcElem_RT,
                                     RcElem_RHK, RcElem_RVE, RcElem_RR, RcElem_RR,   RcElem_RVE};
    std::vector<std::unique_ptr<RcElementsABC_t_>> elements;
    for (int i = 0; i < count; ++i) {
        elements.emplace_back(createRcElement(mix[i % std::size(mix)]));
        elements.back()->setId(static_cast<std::uint32_t>(i + 1));
    }
    return elements;
}

bench::Body streamElements(int count) {
    return [count](benchmark::State& state) {
        const auto elements = someElements(count);
        const auto loaded = someElements(count);
        std::string bytes;
        for (auto _ : state) {
            std::ostringstream out(std::move(bytes));
            for (const auto& e : elements)
                e->io(nullptr, &out, fileVersion);
            std::istringstream in(std::move(out).str());
            for (const auto& e : loaded)
                e->io(&in, nullptr, fileVersion);
            bytes = std::move(in).str();
            benchmark::DoNotOptimize(loaded.back()->Real);
        }
    };
}

void link(ZqElementsABC_t_& a, std::uint16_t at, ZqElementsABC_t_& b, std::uint16_t bt) {
    a.open(at).setNeighbour(&b);
    b.open(bt).setNeighbour(&a);
}

/// A comb: a main run of pipes with a tee per radiator, each radiator on a branch of pipe, bend and pipe.
struct CombNet {
    std::vector<std::unique_ptr<ZqElementsABC_t_>> owned;
    std::vector<RcRR_t_*> pipes;

    template <class Kind>
    Kind& make() {
        auto* e = new Kind();
        e->setId(static_cast<std::uint32_t>(owned.size() + 1));
        owned.emplace_back(e);
        if constexpr (std::is_same_v<Kind, RcRR_t_>)
            pipes.push_back(e);
        return *e;
    }

    explicit CombNet(int radiators) {
        RcRR_t_* main = &make<RcRR_t_>();
        for (int i = 0; i < radiators; ++i) {
            auto& tee = make<RcRT_t_>();
            link(*main, 1, tee, 0);
            auto& next = make<RcRR_t_>();
            link(tee, 1, next, 0);
            auto& up = make<RcRR_t_>();
            link(tee, 2, up, 0);
            auto& bend = make<RcRGLA_t_>();
            link(up, 1, bend, 0);
            auto& across = make<RcRR_t_>();
            link(bend, 1, across, 0);
            auto& radiator = make<RcRHK_t_>();
            link(across, 1, radiator, 0);
            main = &next;
        }
    }
};

/// What drawing the inscriptions of every pipe walks: the pipe's strand, written once by its first pipe.
bench::Body inscribePipes(int radiators) {
    return [radiators](benchmark::State& state) {
        CombNet net(radiators);
        for (auto _ : state) {
            std::size_t strands = 0;
            forEachStrand(net.pipes, [&](RcRR_t_&, const bldmodel::ZqElementList_t_& strand) {
                benchmark::DoNotOptimize(RcRR_t_::drawnRun(strand));
                ++strands;
            });
            benchmark::DoNotOptimize(strands);
        }
    };
}

// Both sides touch more memory than a processor's last cache holds (some 2.8 KB an element, so about 16 MB at
// 6,000): with a small side that runs from the cache, the ratio tells the cache's size rather than how the stream
// grows. Measured per element: flat from 6,000 to 300,000 elements, a step of a sixth between 3,000 and 6,000.
const bench::Ratio streaming("Stream: write and read 60,000 : 6,000 elements", 12, streamElements(60'000),
                             streamElements(6'000));
const bench::Ratio inscribing("Inscriptions: pipes of a comb net of 2,000 : 200 radiators", 12, inscribePipes(2'000),
                              inscribePipes(200));

}  // namespace
