// The hit search behind "Auswahl" against the elements themselves: for many rectangles, what the search finds inside
// (dragged to the right) or touching (dragged to the left) is what asking every element gives, or, of an element at
// one point, whether its point lies inside; and a rectangle dragged with the mouse chooses just that with what belongs
// to it. On the example net, calculated and coloured, in the plan and in 3D, and on nets drawn, moved, turned,
// copied, deleted, taken back and done again at random, on the raster.
#include "pipecalc/net/example_net.h"

#include "bldmodel/net/search_list.h"

#include "random_edits.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

using bldmodel::ZqElementsABC_t_;
using bldmodel::ZqPoint_t_;
using bldmodel::ZqRect_t_;
using corelib::ZqVectorLong_t_;
using netview_tests::RandomEdits;

class RectangleHits : public RandomEdits {
protected:
    using Ids = std::set<std::uint32_t>;

    bldmodel::Zq3dData_t_& document() { return view().document(); }
    /// The strokes drawn in the selection's colour over the final picture.
    int highlighted() {
        int n = 0;
        for (const auto& [primitive, count] : view().store().instances())
            n += primitive.color == 26 ? count.temporary : 0;
        return n;
    }

    bool counts(ZqElementsABC_t_* e) {
        return !e->getWorkFlag(ZqElementsABC_t_::ZqWork_NoHitList) && e->isVisible(document(), -1);
    }
    /// What the hit search finds in the rectangle, of the visible elements.
    Ids searched(const ZqRect_t_& r, bool whole) {
        bldmodel::ZqElementList_t_& found = container().found();
        found.clear();
        document().getSearchList()->findElem(r, whole);
        Ids ids;
        for (ZqElementsABC_t_* e : found)
            if (counts(e))
                ids.insert(e->getId());
        found.clear();
        return ids;
    }
    /// What every visible element says of itself; an element at one point lies inside when its point does,
    /// whichever way the rectangle is dragged.
    Ids asked(const ZqRect_t_& r, bool whole) {
        Ids ids;
        for (ZqElementsABC_t_* e : container().elements()) {
            if (!counts(e))
                continue;
            const bool inside = e->getWorkFlag(ZqElementsABC_t_::ZqWork_PointLike) && e->getOpenCount() > 0
                                    ? r.isIn(document().projectionStandard(e->open(0).aPos))
                                    : e->isFound(document(), r, whole);
            if (inside)
                ids.insert(e->getId());
        }
        return ids;
    }
    /// The rectangle's elements with the additional elements of those that carry some and the partners of their
    /// rings, as far as they are visible: what a rectangle of "Auswahl" chooses from nothing.
    Ids chosenBy(const ZqRect_t_& r, bool whole) {
        const Ids inside = asked(r, whole);
        Ids out = inside;
        for (ZqElementsABC_t_* e : container().elements()) {
            if (!inside.count(e->getId()))
                continue;
            for (ZqElementsABC_t_* j = e->getJoined(); j && j != e; j = j->getJoined())
                out.insert(j->getId());
        }
        for (ZqElementsABC_t_* e : container().elements())
            if (e->getWorkFlag(ZqElementsABC_t_::ZqWork_Extra) && e->getOpenCount() > 0)
                if (ZqElementsABC_t_* main = container().elements().getElem(e->open(0).lNeighbourID);
                    main && inside.count(main->getId()) && main->getDbFlag(ZqElementsABC_t_::ZqGetExtra))
                    out.insert(e->getId());
        Ids visible;
        for (std::uint32_t id : out)
            if (ZqElementsABC_t_* e = container().elements().getElem(id); e && e->isVisible(document(), -1))
                visible.insert(id);
        return visible;
    }

    static std::string describe(const ZqRect_t_& r) {
        return std::to_string(r.x1) + "," + std::to_string(r.y1) + " to " + std::to_string(r.x2) + "," +
               std::to_string(r.y2);
    }
    std::string difference(const Ids& got, const Ids& want) {
        std::string out;
        for (std::uint32_t id : want)
            if (!got.count(id))
                out += " " + element(id) + " missed;";
        for (std::uint32_t id : got)
            if (!want.count(id))
                out += " " + element(id) + " taken;";
        return out;
    }
    std::string element(std::uint32_t id) {
        ZqElementsABC_t_* e = container().elements().getElem(id);
        if (!e)
            return std::to_string(id) + " (gone)";
        const ZqRect_t_& box = e->winData(document()).aBox;
        return std::to_string(id) + " (kind " + std::to_string(e->getKind()) + ", picture " + describe(box) + ")";
    }

    /// The rectangles to try: round single elements (exactly their picture, or with a margin), across the whole
    /// picture, thin strips, and any at all within the picture.
    std::vector<ZqRect_t_> rectangles(int count) {
        std::vector<ZqElementsABC_t_*> shown;
        ZqRect_t_ picture;
        for (ZqElementsABC_t_* e : container().elements())
            if (counts(e) && e->winData(document()).aBox.isJustified()) {
                shown.push_back(e);
                picture.add(e->winData(document()).aBox);
            }
        std::vector<ZqRect_t_> out;
        if (shown.empty())
            return out;
        const std::int32_t c = document().getCatchLong();
        const auto between = [&](std::int32_t a, std::int32_t b) {
            return std::uniform_int_distribution<std::int32_t>(std::min(a, b), std::max(a, b))(rects);
        };
        const std::int32_t w = std::max(picture.width(), 1), h = std::max(picture.height(), 1);
        out.push_back({picture.x1 - c, picture.y1 - c, picture.x2 + c, picture.y2 + c});
        for (int i = 0; i < count; ++i) {
            ZqRect_t_ r;
            switch (between(0, 5)) {
            case 0: r = shown[std::size_t(between(0, int(shown.size()) - 1))]->winData(document()).aBox; break;
            case 1:
            case 2: {
                // A few elements around one, as a user draws a rectangle round a radiator and its risers.
                const ZqRect_t_& box = shown[std::size_t(between(0, int(shown.size()) - 1))]->winData(document()).aBox;
                const std::int32_t m = between(0, 30) * c;
                r = {box.x1 - between(0, m), box.y1 - between(0, m), box.x2 + between(0, m), box.y2 + between(0, m)};
                break;
            }
            case 3: {
                // A strip across the picture, as thin as a line or a little wider.
                const std::int32_t half = between(0, 3 * c);
                if (between(0, 1)) {
                    const std::int32_t y = between(picture.y1, picture.y2);
                    r = {picture.x1 - c, y - half, picture.x2 + c, y + half};
                } else {
                    const std::int32_t x = between(picture.x1, picture.x2);
                    r = {x - half, picture.y1 - c, x + half, picture.y2 + c};
                }
                break;
            }
            default: {
                const ZqPoint_t_ a(between(picture.x1 - w / 10, picture.x2 + w / 10),
                                   between(picture.y1 - h / 10, picture.y2 + h / 10));
                const ZqPoint_t_ b(between(picture.x1 - w / 10, picture.x2 + w / 10),
                                   between(picture.y1 - h / 10, picture.y2 + h / 10));
                r = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
            }
            }
            out.push_back(r);
        }
        return out;
    }

    /// What the search finds differently from the elements, for `count` rectangles each way; empty when nothing.
    std::string searchFaults(int count) {
        if (bldmodel::ZqModeABC_t_* mode = container().currentMode())
            mode->reversePreview();
        for (const ZqRect_t_& r : rectangles(count))
            for (const bool whole : {true, false})
                if (const std::string d = difference(searched(r, whole), asked(r, whole)); !d.empty())
                    return "rectangle " + describe(r) + (whole ? " (whole):" : " (touching):") + d;
        return {};
    }

    /// A rectangle dragged with the mouse from `a` to `b` on the picture in "Auswahl", from nothing chosen; what is
    /// chosen differently from what the elements say.
    std::string dragFaults(const ZqPoint_t_& a, const ZqPoint_t_& b) {
        netview::NetView& v = view();
        v.startMode(bldmodel::ZqMode_Free);
        container().selected().clear();
        v.startMode(bldmodel::ZqMode_Select);
        netview_tests::moveAt(v, a);
        netview_tests::sendAt(v, QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
        for (int step = 1; step <= 3; ++step)
            netview_tests::sendAt(v, QEvent::MouseMove,
                                  ZqPoint_t_(a.x + (b.x - a.x) * step / 3, a.y + (b.y - a.y) * step / 3), Qt::NoButton,
                                  Qt::LeftButton);
        netview_tests::sendAt(v, QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton);
        // The mode reads the pointer through the pixels.
        const ZqPoint_t_ p = v.toStandard(netview_tests::pixelAt(v, a)), q = v.toStandard(netview_tests::pixelAt(v, b));
        const ZqRect_t_ r(std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y));
        const bool whole = p.x < q.x;
        const std::int32_t c = document().getCatchLong();
        if (r.width() < c && r.height() < c)
            return {};
        Ids chosen;
        for (std::uint32_t id : container().selected())
            chosen.insert(id);
        if (const std::string d = difference(chosen, chosenBy(r, whole)); !d.empty())
            return "dragged " + describe(r) + (whole ? " to the right:" : " to the left:") + d;
        if (!chosen.empty() && !document().getFlag(bldmodel::Zq3dData_t_::SelectionDrawn))
            return "dragged " + describe(r) + ": the choice is not drawn";
        // What is chosen is drawn chosen: the picture drawn afresh shows the same highlight.
        netview_tests::moveAt(v, ZqPoint_t_(r.x2 + 1000 * c, r.y2 + 1000 * c));
        const int strokes = highlighted();
        v.refresh();
        if (const int fresh = highlighted(); fresh != strokes)
            return "dragged " + describe(r) + ": " + std::to_string(strokes) + " strokes drawn chosen, " +
                   std::to_string(fresh) + " when drawn afresh";
        return {};
    }
    /// A few rectangles dragged each way over the picture.
    std::string dragFaults(int count) {
        const std::vector<ZqRect_t_> all = rectangles(count);
        for (std::size_t i = 1; i < all.size(); ++i) {
            const ZqRect_t_& r = all[i];
            const ZqPoint_t_ left(r.x1, r.y1), right(r.x2, r.y2);
            for (const bool toRight : {true, false})
                if (const std::string f = toRight ? dragFaults(left, right) : dragFaults(right, left); !f.empty())
                    return f;
        }
        view().startMode(bldmodel::ZqMode_Free);
        container().selected().clear();
        return {};
    }

    /// Both checks in the plan and in 3D, and after a zoom into the middle, where the picture is drawn anew.
    std::string faultsInEveryView(int count) {
        for (const std::int32_t projection : {bldmodel::ZqProjection_Top, bldmodel::ZqProjection_Isometrie}) {
            view().setProjectionKind(projection, 0, 0);
            view().zoomAll();
            const char* where = projection == bldmodel::ZqProjection_Top ? "plan: " : "3D: ";
            if (const std::string f = searchFaults(count); !f.empty())
                return where + f;
            if (const std::string f = dragFaults(count / 20); !f.empty())
                return where + f;
            view().zoomBy(2.5F);
            if (const std::string f = searchFaults(count / 2); !f.empty())
                return std::string(where) + "zoomed in: " + f;
        }
        view().setProjectionKind(bldmodel::ZqProjection_Top, 0, 0);
        view().zoomAll();
        return {};
    }

    /// Random edits of the seed; the search is checked after each, after its undo and after its redo.
    bool walk(unsigned seed, int edits) {
        seedEdits(seed);
        rects.seed(seed);
        testing_support::WalkLog log(seed, "edit");
        for (int i = 0; i < edits; ++i) {
            const std::size_t depth = container().undoStack().getCount();
            // Some edits drawn along the axes, as "Bewegen in XYZ" draws them.
            const bool alongAxes = std::uniform_int_distribution<int>(0, 2)(moves) == 0;
            if (alongAxes)
                view().setMoveModeOf(bldmodel::ZqMove_XYZ);
            log.add((alongAxes ? "along the axes: " : "") + edit(kinds[std::size_t(any(int(kinds.size())))]));
            escape();
            view().setMoveModeOf(bldmodel::ZqMove_freeXY);
            view().startMode(bldmodel::ZqMode_Free);
            if (const std::string f = searchFaults(40); !f.empty())
                return log.fail(f);
            if (const std::string f = dragFaults(1); !f.empty())
                return log.fail(f);
            const std::size_t made =
                container().undoStack().getCount() - std::min(depth, container().undoStack().getCount());
            if (made == 0 || !chance(40))
                continue;
            for (std::size_t k = 0; k < made; ++k)
                view().undo();
            if (const std::string f = searchFaults(40); !f.empty())
                return log.fail("after undo: " + f);
            for (std::size_t k = 0; k < made; ++k)
                view().redo();
            if (const std::string f = searchFaults(40); !f.empty())
                return log.fail("after redo: " + f);
        }
        log.add("every view");
        if (const std::string f = faultsInEveryView(100); !f.empty())
            return log.fail(f);
        return true;
    }

    /// The net copied beside itself `times` times, each time all of it, so that the hit search holds enough to split.
    void multiply(int times) {
        for (int i = 0; i < times; ++i) {
            ZqRect_t_ all;
            for (ZqElementsABC_t_* e : netElements())
                all.add(e->winData(document()).aBox);
            // The whole picture, dragged to the left, and everything copied along x by its width and a little.
            const std::int32_t c = document().getCatchLong();
            dragFaults(ZqPoint_t_(all.x2 + c, all.y2 + c), ZqPoint_t_(all.x1 - c, all.y1 - c));
            ZqElementsABC_t_* grip = netElements().front();
            const ZqVectorLong_t_ from = grip->open(0).aPos;
            ZqVectorLong_t_ to = from;
            std::int32_t span = 0;
            for (ZqElementsABC_t_* e : netElements())
                for (const bldmodel::ZqOpenPoint_t_& o : e->openings())
                    span = std::max(span, std::abs(o.aPos.x - from.x));
            to.x += span + 2 * netview_tests::metre;
            to.round(200);
            drag(bldmodel::ZqMode_SelectCopy, from, to);
            escape();
            view().startMode(bldmodel::ZqMode_Free);
            view().zoomAll();
        }
    }

    /// The rectangles draw from a sequence of their own, so that the edits of a seed stay those of the edit runs.
    std::mt19937 rects;
};

TEST_F(RectangleHits, OnTheExampleNetCalculatedAndColoured) {
    pipecalc::createExampleNet(folder.filePath("haus_rcd.zq3"));
    open("haus");
    showPartnerLines(true);
    ASSERT_TRUE(calculate());
    const std::size_t one = netElements().size();
    multiply(2);
    ASSERT_GT(netElements().size(), 3 * one);
    EXPECT_EQ(faultsInEveryView(400), "");
}

TEST_F(RectangleHits, AfterRandomEditsOfTheExampleNet) {
    const netview_tests::RunSize size = netview_tests::runSize();
    for (unsigned seed : size.seeds) {
        pipecalc::createExampleNet(folder.filePath(QString("haus%1_rcd.zq3").arg(seed)));
        open(QString("haus%1").arg(seed));
        multiply(2);
        showPartnerLines(true);
        if (!walk(seed, std::min(size.edits, 120)))
            return;
    }
}

TEST_F(RectangleHits, AfterRandomEditsOfANetOfEveryKind) {
    const netview_tests::RunSize size = netview_tests::runSize();
    for (unsigned seed : size.seeds) {
        open(QString("kinds%1").arg(seed));
        drawEveryKind();
        ASSERT_EQ(missingKinds(), "");
        multiply(3);
        showPartnerLines(true);
        if (!walk(seed, std::min(size.edits, 120)))
            return;
    }
}

}  // namespace
