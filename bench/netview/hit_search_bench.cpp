/// The hit search of a view filled with small elements, pipes across the whole net and radiator bodies stretched from
/// the origin to their place: entering it grows with the number of elements, as the boxes across the net are held
/// once and not in every leaf they cover.
#include "bldmodel/net/search_list.h"
#include "netview/net_view.h"
#include "pipecalc/elements/pipe.h"
#include "support/ratio.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace netview {
namespace {

using bldmodel::ZqElementsABC_t_;
using bldmodel::ZqPoint_t_;
using bldmodel::ZqRect_t_;

/// The side of the net in view units grows with the root of the count, so that the small elements stand as densely.
struct Spread {
    std::vector<std::unique_ptr<ZqElementsABC_t_>> elements;
    std::map<ZqElementsABC_t_*, ZqRect_t_> boxes;
    std::int32_t side = 0;
};

class Boxes : public bldmodel::Zq2dSearchList_t_ {
public:
    Boxes(bldmodel::ZqNetViewABC_t_& data, bldmodel::ZqElementList_t_* results, const Spread& spread)
        : Zq2dSearchList_t_(data, results), rSpread(spread) {}

protected:
    bool isFound(ZqElementsABC_t_* e, const ZqRect_t_& rect, bool) override {
        return rect.intersect(rSpread.boxes.at(e));
    }
    bool isFound(ZqElementsABC_t_* e, const ZqPoint_t_& at) override { return rSpread.boxes.at(e).isIn(at); }
    const ZqRect_t_* getRect(std::int16_t n, ZqElementsABC_t_* e) override {
        return n == 0 ? &rSpread.boxes.at(e) : nullptr;
    }

private:
    const Spread& rSpread;
};

/// `count` small elements, and as many pipes across the net and radiator bodies as the net's side is long, the
/// bodies stretched to the origin unless `inPlace`. A `wide` net stands on a site of 400 × 400 m.
const Spread& spreadOf(std::int32_t count, bool inPlace = false, bool wide = false) {
    static std::map<std::tuple<std::int32_t, bool, bool>, Spread> made;
    Spread& s = made[{count, inPlace, wide}];
    if (s.elements.empty()) {
        std::uint64_t state = 99;
        const auto next = [&](std::int32_t below) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            return std::int32_t((state >> 33) % std::uint64_t(below));
        };
        s.side = wide ? 800'000 : std::int32_t(20'000 * std::sqrt(double(count) / 100));
        const auto add = [&](const ZqRect_t_& box) {
            auto* e = new pipecalc::RcRR_t_();
            e->setId(std::uint32_t(s.elements.size() + 1));
            s.elements.emplace_back(e);
            s.boxes[e] = box;
        };
        for (std::int32_t i = 0; i < count; ++i) {
            const std::int32_t x = next(s.side), y = next(s.side);
            add(ZqRect_t_(x, y, x + 200, y + 200));
        }
        // Pipes across the net and bodies stretched to the origin, as many as the net's side is long: all of them
        // together are then as long as the small elements are many.
        const std::int32_t across = std::int32_t(2 * std::sqrt(double(count)));
        for (std::int32_t i = 0; i < across; ++i) {
            const std::int32_t at = next(s.side);
            add(i % 2 == 0 ? ZqRect_t_(0, at, s.side, at + 100) : ZqRect_t_(at, 0, at + 100, s.side));
            const std::int32_t x = next(s.side), y = next(s.side);
            add(inPlace ? ZqRect_t_(x, y, x + 2000, y + 1000) : ZqRect_t_(0, 0, x + 2000, y + 1000));
        }
        // Entered in a mixed order, as a drawn net lists its elements.
        for (std::size_t i = s.elements.size(); i > 1; --i)
            std::swap(s.elements[i - 1], s.elements[std::size_t(next(std::int32_t(i)))]);
    }
    return s;
}

NetView& documentView() {
    static QTemporaryDir folder;
    static NetView* view = [] {
        auto* v = new NetView();
        v->resize(1000, 700);
        v->open(folder.filePath("net"), nullptr);
        qAddPostRoutine([] { delete view; });
        return v;
    }();
    return *view;
}

bench::Body enter(std::int32_t count, bool inPlace = false, bool wide = false) {
    return [count, inPlace, wide](benchmark::State& state) {
        const Spread& spread = spreadOf(count, inPlace, wide);
        NetView& view = documentView();
        bldmodel::ZqElementList_t_ found;
        for (auto _ : state) {
            Boxes tree(view.document(), &found, spread);
            for (const auto& e : spread.elements)
                tree.add(e.get());
            benchmark::DoNotOptimize(tree.getCount());
        }
    };
}

// Near 4 and well below the 16 of a tree that held each long box in every leaf it covers.
const bench::Ratio entering("Hit search: enter a net with pipes and bodies across it, 8,000 : 2,000 small elements", 8,
                            enter(8000), enter(2000));

// A body stretched over the net costs about as much as one in its place, also on a wide site, where each leaf it
// covered would hold it.
const bench::Ratio stretched("Hit search: 8,000 small elements on a 400 m site, 180 bodies stretched to the origin : "
                             "in their place",
                             2, enter(8000, false, true), enter(8000, true, true));

}  // namespace
}  // namespace netview
