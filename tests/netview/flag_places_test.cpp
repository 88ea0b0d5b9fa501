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
/// net one or two fewer at some zooms; and the flags take their places in number order, as the command does. Then a
/// flag beside its element that lay as near another element's drawing gave way or took a leader, and a flag beside
/// a flow's arrow was measured from its element's point: flags of both nets moved or took leaders, and the crowded
/// net shows up to four more flags at some zooms and up to two fewer at others. Then a straight run of pipes came to
/// show one flag, its first pipe's: the example net's two runs of two pipes each lost their second pipe's flag, at
/// every zoom in both projections; the flags shown are otherwise the same ones. Then a leader from a fitting no longer
/// crossed, as it left the fitting, a pipe the fitting does not sit on: at the zooms out of the example net oblique
/// the flags of two valves where their branches leave the mains stand on the other side, their leaders straight up.
/// Then a flag that finds no clear place no longer takes the nearest whose leader crosses another leader: it takes
/// the one whose leader crosses the fewest pipes, or is left out where every leader would cross a leader. In the
/// crowded net from above one flag gives its place to another at the two zooms out, and at the last zoom one flag
/// moves to such a place and one is left out. Then a flag beside its element came to keep off a body and an arrow
/// by as much as two strokes need not to touch on the screen, and a leader off the arrows and the other leaders by as
/// much: in the example net oblique, at the two zooms out, flags stand elsewhere, and in the crowded net from above,
/// fitted, one flag whose every leader would touch another is left out.
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/net/link_container.h"
#include "shown_kinds.h"

#include <QCursor>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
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
         {{82, 0xd37cae68dc20fe77ull},
          {62, 0x57aa3454ac3ad147ull},
          {47, 0xf86349901434debcull},
          {62, 0x57aa3454ac3ad147ull},
          {82, 0xd37cae68dc20fe77ull},
          {103, 0x71ac8dfe405af9b3ull},
          {113, 0x70fde698b938b01eull},
          {133, 0xb7c1bf6f5dee84abull}}},
        {"crowded",
         bldmodel::ZqProjection_Isometrie,
         {{54, 0x888cbaa78c8629f7ull},
          {42, 0x70f71e4de1ba2734ull},
          {30, 0x494ab9391ac19c60ull},
          {42, 0x70f71e4de1ba2734ull},
          {54, 0x888cbaa78c8629f7ull},
          {73, 0xf905627e3d32dbc3ull},
          {95, 0x11fe97088d1294a9ull},
          {120, 0x4b294205d4790dc1ull}}},
        {"example",
         bldmodel::ZqProjection_Top,
         {{27, 0x4861ab01336abd99ull},
          {26, 0x0aa729f049c78553ull},
          {25, 0x8612c7eb4ede0047ull},
          {26, 0x0aa729f049c78553ull},
          {27, 0x4861ab01336abd99ull},
          {27, 0x463a29f948e74069ull},
          {27, 0x6031a9e40d7baf25ull},
          {27, 0xff9010f5027cc837ull}}},
        {"example",
         bldmodel::ZqProjection_Isometrie,
         {{26, 0x5008f5a9b5331b1full},
          {26, 0x64129ed2fafb51eaull},
          {25, 0x646d6acc5c7e3ad2ull},
          {26, 0x64129ed2fafb51eaull},
          {26, 0x5008f5a9b5331b1full},
          {27, 0x9da57b5476c38536ull},
          {27, 0xfbfe574c1d8ac6a6ull},
          {26, 0xccf5f208873aaed7ull}}},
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

// In a crowded net a flag that finds no clear place near its element may take one whose leader crosses a pipe, but
// never one whose leader crosses another leader: the two would seem to lead to each other's elements. Zoomed out,
// zoomed in, from above and oblique.
TEST(FlagPlaces, NoTwoLeadersCrossInACrowdedNetAtAnyZoom) {
    const auto meet = [](const bldmodel::ZqPoint_t_& a, const bldmodel::ZqPoint_t_& b, const bldmodel::ZqPoint_t_& c,
                         const bldmodel::ZqPoint_t_& d) {
        const auto side = [](const bldmodel::ZqPoint_t_& p, const bldmodel::ZqPoint_t_& q,
                             const bldmodel::ZqPoint_t_& r) {
            const std::int64_t v = std::int64_t(q.x - p.x) * (r.y - p.y) - std::int64_t(q.y - p.y) * (r.x - p.x);
            return v > 0 ? 1 : v < 0 ? -1 : 0;
        };
        const auto within = [](const bldmodel::ZqPoint_t_& p, const bldmodel::ZqPoint_t_& q,
                               const bldmodel::ZqPoint_t_& r) {
            return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
                   r.y <= std::max(p.y, q.y);
        };
        const int s1 = side(a, b, c), s2 = side(a, b, d), s3 = side(c, d, a), s4 = side(c, d, b);
        return (s1 * s2 < 0 && s3 * s4 < 0) || (s1 == 0 && within(a, b, c)) || (s2 == 0 && within(a, b, d)) ||
               (s3 == 0 && within(c, d, a)) || (s4 == 0 && within(c, d, b));
    };
    std::size_t leaders = 0;
    for (const std::int32_t projection : {bldmodel::ZqProjection_Top, bldmodel::ZqProjection_Isometrie}) {
        SCOPED_TRACE(projection == bldmodel::ZqProjection_Top ? "from above" : "oblique");
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        writeCrowdedNet(folder.filePath("net_rcd.zq3"), 160);
        netview::NetView view;
        view.resize(900, 700);
        view.show();
        QCursor::setPos(view.mapToGlobal(QPoint(-40, -40)));
        view.open(folder.filePath("net"), nullptr);
        view.setProjectionKind(projection, 0, 0);
        netview_tests::showEveryKind(view);
        if (!view.container().installationInfo().bVisible)
            view.link().invertFlags();
        view.zoomAll();
        int step = 0;
        for (const float by : {1.0f, 0.8f, 0.8f, 1.5625f, 1.25f, 1.25f, 1.25f, 1.25f, 1.25f}) {
            view.zoomBy(by);
            SCOPED_TRACE("zoom step " + std::to_string(step++));
            std::vector<std::pair<std::uint32_t, const bldmodel::ZqDrawnInscription_t_*>> drawn;
            for (bldmodel::ZqElementsABC_t_* e : view.container().elements())
                if (const auto& d = e->winData(view.document()).aInscriptions[0]; d.bLeader && !d.aLines.empty())
                    drawn.emplace_back(e->getId(), &d);
            leaders += drawn.size();
            std::ostringstream crossing;
            for (std::size_t i = 0; i < drawn.size(); ++i)
                for (std::size_t j = i + 1; j < drawn.size(); ++j) {
                    const auto& a = drawn[i].second->aLeader;
                    const auto& b = drawn[j].second->aLeader;
                    if (a[0] != b[0] && meet(a[0], a[1], b[0], b[1]))
                        crossing << "the leaders of " << drawn[i].first << " and " << drawn[j].first << " cross\n";
                }
            EXPECT_EQ(crossing.str(), "");
        }
    }
    EXPECT_GT(leaders, 100u) << "leaders drawn";
}

}  // namespace
