/// Where the flags of a crowded net land, zoom step by zoom step in both kinds of projection. The places were
/// taken from the flag layout as it searched every flag against every other, before the search was made fast on
/// large nets; a faster search must give the very same places, shifts, leaders and flags left out. Places changed
/// since on purpose: at the last zoom of the crowded net from above, a flag that went over the screen's edge takes
/// a clear place on the screen; and a flag that finds no clear place on the screen takes a free one there, its
/// leader crossing a pipe, rather than go over the edge (the crowded net at every zoom, the example net oblique
/// at the last one). And a flag that gave way by no more than a step beside its element draws no leader: those
/// leaders went from the fingerprints, the places stayed as they were. Then the flags of a net seen from afar were
/// no longer left out in a crowd without a search, so that the crowded net shows far more of them at the zooms out
/// (47 in place of 8 from above at the farthest); a flag no longer goes farther than its leader's bound, across
/// the screen or over its edge, but is left out, so that zoomed in the crowded net shows fewer, and the example
/// net one or two fewer at some zooms; and the flags take their places in number order, as the command does.
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/net/link_container.h"
#include "shown_kinds.h"

#include <QCursor>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using corelib::ZqVectorLong_t_;

/// Supply and return pipes in turn, from the first point of each pair to the second.
void writePipes(const QString& path, const std::vector<std::pair<ZqVectorLong_t_, ZqVectorLong_t_>>& pipes) {
    bldmodel::ZqCalcElementList_t_ list;
    pipecalc::installPipeNetFactory(list);
    for (std::size_t i = 0; i < pipes.size(); ++i) {
        auto* pipe = new pipecalc::RcRR_t_();
        pipe->setId(std::uint32_t(i + 1));
        pipe->nSide = i % 2 == 0 ? pipecalc::RcRR_t_::newFlowPipe : pipecalc::RcRR_t_::newReturnPipe;
        pipe->open(0).aPos = pipes[i].first;
        pipe->open(1).aPos = pipes[i].second;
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

/// `count` pipes on the 0.1 m raster of a field 12 m by 8 m, along x or y, 0.3 m to 3 m long, lying across and
/// along one another as they fall: a dense storey with many flags that must give way.
void writeCrowdedNet(const QString& path, std::int32_t count) {
    std::mt19937 random(20270102);
    const auto raster = [&](std::uint32_t steps) { return std::int32_t(random() % steps) * 200; };
    std::vector<std::pair<ZqVectorLong_t_, ZqVectorLong_t_>> pipes;
    for (std::int32_t i = 0; i < count; ++i) {
        const ZqVectorLong_t_ from(raster(120), raster(80), 0);
        const std::int32_t length = 600 + raster(28);
        const ZqVectorLong_t_ to =
            random() % 2 ? ZqVectorLong_t_(from.x + length, from.y, 0) : ZqVectorLong_t_(from.x, from.y + length, 0);
        pipes.emplace_back(from, to);
    }
    writePipes(path, pipes);
}

/// A short fingerprint of every flag's place on the picture: its box, the shift it was given, its leader and
/// whether it was left out, element by element. With the number of flags shown.
struct Layout {
    std::size_t shown = 0;
    std::uint64_t digest = 0;
    bool operator==(const Layout&) const = default;
};

Layout layoutOf(netview::NetView& view) {
    bldmodel::Zq3dData_t_& data = view.document();
    const std::int16_t index = data.getInfoRectIndex();
    std::ostringstream text;
    Layout layout;
    for (bldmodel::ZqElementsABC_t_* e : view.container().elements()) {
        const bldmodel::ZqDrawnInscription_t_& drawn = e->winData(data).aInscriptions[0];
        const bldmodel::ZqRect_t_* box = e->getInscriptionRect(std::int16_t(0), index);
        const bool onPicture = box && box->isJustified() && !drawn.aLines.empty();
        layout.shown += onPicture ? 1 : 0;
        text << e->getId() << ':' << drawn.bHidden << ' ' << drawn.aShift.x << ',' << drawn.aShift.y;
        if (onPicture)
            text << ' ' << box->x1 << ',' << box->y1 << ',' << box->x2 << ',' << box->y2;
        if (drawn.bLeader)
            text << " > " << drawn.aLeader[0].x << ',' << drawn.aLeader[0].y << ' ' << drawn.aLeader[1].x << ','
                 << drawn.aLeader[1].y;
        text << '\n';
    }
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text.str())
        hash = (hash ^ std::uint8_t(c)) * 1099511628211ull;
    layout.digest = hash;
    return layout;
}

TEST(FlagPlaces, ACrowdedNetAndTheExampleNetGiveTheSamePlacesAtEveryZoomInBothProjections) {
    // The window fitted to the net, then two steps out and five in, as the menu zooms.
    const float steps[] = {0.8f, 0.8f, 1.25f, 1.25f, 1.25f, 1.25f, 1.25f};
    struct Case {
        const char* net;
        std::int32_t projection;
        std::vector<Layout> expected;  ///< fitted, then after each step
    };
    const Case cases[] = {
        {"crowded",
         bldmodel::ZqProjection_Top,
         {{83, 0x9a36202137076ff1ull},
          {62, 0x7a43ac2025d91e2full},
          {47, 0xa353c87bed68df29ull},
          {62, 0x7a43ac2025d91e2full},
          {83, 0x9a36202137076ff1ull},
          {106, 0x415d02965e05ad84ull},
          {115, 0xc93b1bcc9300042full},
          {133, 0xbdebde4c3bd3ac0bull}}},
        {"crowded",
         bldmodel::ZqProjection_Isometrie,
         {{52, 0xdbc5175115214f50ull},
          {43, 0x903712e60741a6d4ull},
          {30, 0x2279025597a5f73aull},
          {43, 0x903712e60741a6d4ull},
          {52, 0xdbc5175115214f50ull},
          {70, 0x7d724bc7c3cc6b30ull},
          {91, 0x7d62a44e2fdf3683ull},
          {119, 0xb4a1944a0f8b8753ull}}},
        {"example",
         bldmodel::ZqProjection_Top,
         {{29, 0xa838eed82798444ull},
          {28, 0x1932cba19855fdc4ull},
          {27, 0xcc3b8e127f73ff22ull},
          {28, 0x1932cba19855fdc4ull},
          {29, 0xa838eed82798444ull},
          {29, 0x4bfc92e13b1d82f3ull},
          {29, 0xb1385f066bf8f0d1ull},
          {29, 0xb4bfcaf02e8a1cceull}}},
        {"example",
         bldmodel::ZqProjection_Isometrie,
         {{28, 0x8e6f51142da345bbull},
          {28, 0x6941dd51bdc5bc85ull},
          {27, 0xd74caae932de757ull},
          {28, 0x6941dd51bdc5bc85ull},
          {28, 0x8e6f51142da345bbull},
          {29, 0x659b806a0aa742dull},
          {29, 0x4880d39684cd59b2ull},
          {28, 0x7b6187ef531ca09aull}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.net) + (c.projection == bldmodel::ZqProjection_Top ? " from above" : " oblique"));
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        if (std::string(c.net) == "crowded")
            writeCrowdedNet(folder.filePath("net_rcd.zq3"), 160);
        else
            pipecalc::createExampleNet(folder.filePath("net_rcd.zq3"));
        netview::NetView view;
        view.resize(900, 700);
        view.show();
        // The pointer stays off the view: where it stands, the view draws its cross.
        QCursor::setPos(view.mapToGlobal(QPoint(-40, -40)));
        view.open(folder.filePath("net"), nullptr);
        view.setProjectionKind(c.projection, 0, 0);
        netview_tests::showEveryKind(view);
        if (!view.container().installationInfo().bVisible)
            view.link().invertFlags();
        view.zoomAll();
        std::vector<Layout> layouts{layoutOf(view)};
        for (const float step : steps) {
            view.zoomBy(step);
            layouts.push_back(layoutOf(view));
        }
        EXPECT_GE(layouts.front().shown, 10u);
        EXPECT_EQ(layouts, c.expected);
    }
}

}  // namespace
