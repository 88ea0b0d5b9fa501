/// Radiators and the mains of a pair: the connect mode tells why it leaves a radiator and which main a click takes,
/// takes the supply beside a return main under the pointer, and a radiator started on a supply main tells why its
/// place is refused.
#include "bldmodel/document/data_container.h"
#include "corelib/messages/message_list.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/elements/shapes.h"
#include "pipecalc/modes/connect_mode.h"
#include "pipecalc/modes/net_modes.h"
#include "pipecalc/vdi/calc_errors.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;
using netview_tests::text;

class ConnectPairMains : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    void SetUp() override {
        MouseNet::SetUp();
        if (HasFatalFailure())
            return;
        events.connected = [this](const corelib::CZqErrList& list) { messages = list.m_colErrMsg; };
        QObject::connect(view.get(), &netview::NetView::statusText, &listener,
                         [this](const QString& text) { line = text.toStdString(); });
    }
    /// A main drawn free in the plane, apart from the pipes before it; its id.
    std::uint32_t drawLine(std::int32_t mode, const Vector& a, const Vector& b) {
        view->setMoveModeOf(bldmodel::ZqMove_freeXY);
        view->startMode(mode);
        level(a);
        click(a);
        doubleClick(a);
        click(b);
        doubleClick(b);
        view->startMode(bldmodel::ZqMode_Free);
        return all(pipecalc::RcElem_RR).back()->getId();
    }
    /// The radiator at `at`, 0.8 m long along x; its id.
    std::uint32_t radiatorAt(const Vector& at) {
        placeRadiator(at, {1600, 0, 0});
        view->startMode(bldmodel::ZqMode_Free);
        const auto radiators = all(pipecalc::RcElem_RHK);
        return radiators.empty() ? 0 : radiators.back()->getId();
    }
    /// The connect mode on the selected radiator with the pointer at `at`.
    void pointConnect(std::uint32_t radiator, const Vector& at) {
        messages.clear();
        view->container().selected().clear();
        view->container().selected().add(radiator);
        view->startMode(pipecalc::RcMode_Connect);
        level(at);
        moveTo(at);
    }
    /// The reason given for each radiator the connect left, "id: reason".
    std::vector<std::string> reasons() const {
        std::vector<std::string> out;
        for (const corelib::CZqErrMsg& m : messages)
            out.push_back(std::to_string(m.m_colDbFieldList[0].toInt()) + ": " +
                          (m.m_colDbFieldList.size() > 1 ? m.m_colDbFieldList[1].toString().toStdString() : ""));
        return out;
    }
    /// Whether both strands of the radiator reach the net.
    bool joined(std::uint32_t radiator) {
        ZqElementsABC_t_* hk = view->container().elements().getElem(radiator);
        for (std::uint16_t n = 0; hk && n < 2; ++n) {
            ZqElementsABC_t_* e = hk->open(n).pNeighbour;
            std::uint16_t open = e ? e->getOpenNumberOf(radiator) : 0;
            if (!e || pipecalc::RcModeConnect_t_::followStrand(e, open))
                return false;
        }
        return hk != nullptr;
    }
    std::string statusLine() const { return line; }
    /// Every supply pipe that meets a return pipe, straight or through a fitting, as "supply-return".
    std::vector<std::string> sidesJoined() {
        const auto side = [](const ZqElementsABC_t_* e) {
            const auto* rr = dynamic_cast<const pipecalc::RcRR_t_*>(e);
            return rr ? rr->nSide & (pipecalc::RcRR_t_::Side_Flow | pipecalc::RcRR_t_::Side_Return) : 0;
        };
        std::vector<std::string> joined;
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RR)) {
            if (side(e) != pipecalc::RcRR_t_::Side_Flow)
                continue;
            for (const bldmodel::ZqOpenPoint_t_& o : e->openings()) {
                std::vector<const ZqElementsABC_t_*> near = {o.pNeighbour};
                if (o.pNeighbour && o.pNeighbour->getWorkFlag(ZqElementsABC_t_::ZqWork_Link))
                    for (const bldmodel::ZqOpenPoint_t_& p : o.pNeighbour->openings())
                        near.push_back(p.pNeighbour);
                for (const ZqElementsABC_t_* m : near)
                    if (m && side(m) == pipecalc::RcRR_t_::Side_Return)
                        joined.push_back(std::to_string(e->getId()) + "-" + std::to_string(m->getId()));
            }
        }
        return joined;
    }

    /// Every pipe that runs through another pipe or a body away from the ends where they may meet, as "a-b".
    std::vector<std::string> crossings() {
        using P = std::array<double, 3>;
        const auto at = [](const ZqVectorLong_t_& v) { return P{double(v.x), double(v.y), double(v.z)}; };
        const auto minus = [](const P& a, const P& b) { return P{a[0] - b[0], a[1] - b[1], a[2] - b[2]}; };
        const auto dot = [](const P& a, const P& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
        constexpr double touch = 20, ends = 60;  // internal units: 1 cm apart is through, 3 cm from an end a joint
        std::vector<std::string> found;
        const auto pipes = all(pipecalc::RcElem_RR);
        std::vector<ZqElementsABC_t_*> bodies = all(pipecalc::RcElem_RHK);
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RVB))
            bodies.push_back(e);
        for (ZqElementsABC_t_* a : pipes) {
            const P a0 = at(a->open(0).aPos), a1 = at(a->open(1).aPos), u = minus(a1, a0);
            const double length = std::sqrt(dot(u, u));
            std::set<ZqElementsABC_t_*> hit;
            // Points along the pipe 5 mm apart, away from its ends.
            for (double d = ends; d < length - ends; d += 10) {
                const P p{a0[0] + u[0] * d / length, a0[1] + u[1] * d / length, a0[2] + u[2] * d / length};
                for (ZqElementsABC_t_* b : pipes) {
                    if (b == a || hit.count(b))
                        continue;
                    const P b0 = at(b->open(0).aPos), v = minus(at(b->open(1).aPos), b0);
                    const double vv = dot(v, v);
                    const double t = vv > 0 ? std::clamp(dot(minus(p, b0), v) / vv, 0.0, 1.0) : 0.0;
                    const P foot{b0[0] + v[0] * t, b0[1] + v[1] * t, b0[2] + v[2] * t};
                    const double off = std::sqrt(dot(minus(p, foot), minus(p, foot)));
                    const double along = t * std::sqrt(vv);
                    if (off < touch && along > ends && along < std::sqrt(vv) - ends)
                        hit.insert(b);
                }
                for (ZqElementsABC_t_* b : bodies) {
                    const auto* cube = dynamic_cast<const pipecalc::ZqCubeLikeABC_t_*>(b);
                    if (!cube || hit.count(b))
                        continue;
                    const double lo[3] = {double(cube->CubePos.x), double(cube->CubePos.y), double(cube->CubePos.z)};
                    const double size[3] = {double(cube->CubeSize.x), double(cube->CubeSize.y),
                                            double(cube->CubeSize.z)};
                    bool inside = true;
                    for (int i = 0; i < 3; ++i)
                        inside = inside && p[i] > std::min(lo[i], lo[i] + size[i]) + touch &&
                                 p[i] < std::max(lo[i], lo[i] + size[i]) - touch;
                    if (inside)
                        hit.insert(b);
                }
            }
            for (ZqElementsABC_t_* b : hit)
                found.push_back(std::to_string(a->getId()) + "-" + std::to_string(b->getId()));
        }
        return found;
    }

    /// Every pipe that runs neither level along an axis nor plumb, as "id (x, y, z) (x, y, z)".
    std::vector<std::string> leaning() {
        std::vector<std::string> out;
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RR)) {
            const ZqVectorLong_t_ d = e->open(1).aPos - e->open(0).aPos;
            if ((d.x != 0) + (d.y != 0) + (d.z != 0) > 1)
                out.push_back(std::to_string(e->getId()) + " " + text(e->open(0).aPos) + " " + text(e->open(1).aPos));
        }
        return out;
    }
    /// Every pipe with an end below `z`, as "id (x, y, z) (x, y, z)".
    std::vector<std::string> below(std::int32_t z) {
        std::vector<std::string> out;
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RR))
            if (std::min(e->open(0).aPos.z, e->open(1).aPos.z) < z)
                out.push_back(std::to_string(e->getId()) + " " + text(e->open(0).aPos) + " " + text(e->open(1).aPos));
        return out;
    }

    std::vector<corelib::CZqErrMsg> messages;
    std::string line;  ///< the status line's last text
    QObject listener;
};

}  // namespace

namespace {

// Mains drawn 1.6 m apart, the radiator south of the return main and within the mains' ends: its supply would run
// through the return main where no joint is, or its return on beside the supply to the supply main. The supply
// bridges the return main, the return ends on it, and nothing runs through anything. The return main once drawn
// leaning by a centimetre over its length, in two pieces, as a main started off the raster is: the piece across
// from the radiator is the one its return meets, and the radiator is not told to lie "beyond the end of the main".
TEST_F(ConnectPairMains, ARadiatorBeyondTheReturnMainIsJoinedWithItsSupplyBridgingIt) {
    const struct Case {
        const char* what;
        std::int32_t lean;  ///< how far the return main's east end lies north of its west end, internal units
    } cases[] = {{"straight mains", 0}, {"the return main leaning, in two pieces", 20}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openView(QString("beyond%1").arg(n++));
        link().pEvents = &events;
        drawLine(pipecalc::RcMode_PipeTo, {-15400, 8200, 0}, {13400, 8200, 0});
        if (c.lean == 0) {
            drawLine(pipecalc::RcMode_PipeBack, {-15400, 5000, 0}, {13400, 5000, 0});
        } else {
            // A branch leaves it halfway, where a tee divides it.
            drawLine(pipecalc::RcMode_PipeBack, {-15400, 5000, 0}, {13400, 5000, 0});
            drawLine(pipecalc::RcMode_PipeBack, {0, 5000, 0}, {0, 3000, 0});
            for (ZqElementsABC_t_* e : view->container().elements())
                for (bldmodel::ZqOpenPoint_t_& o : e->openings())
                    if (o.aPos.y == 5000)
                        o.aPos.y += c.lean * (o.aPos.x + 15400) / 28800;
            view->refresh();
        }
        view->zoomAll();
        const std::uint32_t hk = radiatorAt({-5800, -1800, 0});
        ASSERT_NE(hk, 0u);
        pointConnect(hk, {-4400, 8200, 0});
        click({-4400, 8200, 0});
        EXPECT_EQ(reasons(), std::vector<std::string>());
        EXPECT_TRUE(joined(hk));
        EXPECT_EQ(sidesJoined(), std::vector<std::string>());
        EXPECT_EQ(crossings(), std::vector<std::string>());
        EXPECT_TRUE(view->container().testNet());
    }
}

// A pair 0.2 m apart at one height, as the pair mode draws it, with the radiator on the supply's side or on the
// return's, its strands ending at the mains' height or 1 m above them: the pipe of the far main bridges the near
// one, over it, leaving its riser where the bridge crosses; the way under the mains would lie below the floor, where
// a view of the floor's heights does not show it. The radiator is joined without a word, each side to its own main,
// no pipe runs through another, and every pipe lies level or plumb; a pair laid as the fitting gives it used to run
// the far pipe straight through the near main, and a bridge from strands ending above the mains used to go under.
TEST_F(ConnectPairMains, ARadiatorBesideAPairAtOneHeightIsJoinedWithoutAPipeThroughTheNearMain) {
    const struct Case {
        const char* what;
        std::int32_t y;   ///< where the radiator stands; the supply main lies at y 0, the return at -400
        std::int32_t dz;  ///< how far above the mains its strands end
    } cases[] = {
        {"on the supply's side", 3000, 0},
        {"on the return's side", -3400, 0},
        {"on the supply's side, 1 m above", 3000, 2000},
        {"on the return's side, 1 m above", -3400, 2000},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openView(QString("bridge%1").arg(n++));
        link().pEvents = &events;
        drawLine(pipecalc::RcMode_PipeTo, {0, 0, 0}, {16000, 0, 0});
        drawLine(pipecalc::RcMode_PipeBack, {0, -400, 0}, {16000, -400, 0});
        view->zoomAll();
        const std::uint32_t hk = radiatorAt({6000, c.y, 0});
        ASSERT_NE(hk, 0u);
        if (c.dz != 0)
            netview_tests::raiseJoined(view->container().elements().getElem(hk), c.dz);
        view->refresh();
        ASSERT_EQ(crossings(), std::vector<std::string>());
        pointConnect(hk, {8000, 0, 0});
        click({8000, 0, 0});
        EXPECT_EQ(reasons(), std::vector<std::string>());
        EXPECT_TRUE(joined(hk));
        EXPECT_EQ(sidesJoined(), std::vector<std::string>());
        EXPECT_EQ(crossings(), std::vector<std::string>());
        EXPECT_EQ(below(0), std::vector<std::string>());
        EXPECT_EQ(leaning(), std::vector<std::string>());
        EXPECT_TRUE(view->container().testNet());
    }
}

// A body stands between the mains and the radiator selected, across its way to them, down at the mains' height: a
// radiator, a special radiator or a boiler. The radiator selected is named with the body its connection would run
// through, by that body's kind, and no pipe runs through it. The radiator beside it, clear of the body, is joined.
TEST_F(ConnectPairMains, ARadiatorWhoseWayRunsThroughAnotherBodyIsNamedWithThatBody) {
    const struct {
        const char* name;
        std::uint32_t kind;
        std::function<void(const Vector&)> place;
    } bodies[] = {
        {"den Heizkörper", pipecalc::RcElem_RHK,
         [this](const Vector& at) {
             placeRadiator(at, {1600, 0, 0});
         }},
        {"den Sonderheizkörper", pipecalc::RcElem_RHKE,
         [this](const Vector& at) {
             netview_tests::dragBody(*view, pipecalc::RcMode_Special_Radiator, at, {1600, 0, 0});
         }},
        {"den Kessel", pipecalc::RcElem_RKES,
         [this](const Vector& at) {
             // Drawn along x and turned to stand across the way.
             startLine(pipecalc::RcMode_Kess, at);
             click(at + Vector(1600, 0, 0));
             if (view->container().currentMode()->getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_Orientation))
                 click(at + Vector(1600, 2000, 0));
         }},
    };
    int n = 0;
    for (const auto& b : bodies) {
        SCOPED_TRACE(b.name);
        openView(QString("through%1").arg(n++));
        link().pEvents = &events;
        drawLine(pipecalc::RcMode_PipeTo, {-16000, 0, 0}, {16000, 0, 0});
        drawLine(pipecalc::RcMode_PipeBack, {-16000, -400, 0}, {16000, -400, 0});
        view->zoomAll();
        b.place({-5800, 2000, 0});
        view->startMode(bldmodel::ZqMode_Free);
        const auto placed = all(std::int32_t(b.kind));
        ASSERT_EQ(placed.size(), 1u);
        const std::uint32_t across = placed.front()->getId();
        const std::uint32_t behind = radiatorAt({-5000, 4800, 0});
        const std::uint32_t beside = radiatorAt({4000, 4800, 0});
        ASSERT_TRUE(behind && beside);
        // The body from 5 cm below the mains up; what is joined to it ends below them, where nothing joins it.
        ZqElementsABC_t_* lowered = view->container().elements().getElem(across);
        auto& body = dynamic_cast<pipecalc::ZqCubeLikeABC_t_&>(*lowered);
        std::int32_t bottom = body.CubePos.z;
        for (int axis = 0; axis < 3; ++axis) {
            const std::int32_t size[3] = {body.CubeSize.x, body.CubeSize.y, body.CubeSize.z};
            bottom += std::min(0, std::int32_t(std::lround(body.getBase(axis).z * float(size[axis]))));
        }
        const std::int32_t down = bottom + 100;
        netview_tests::raiseJoined(lowered, -down);
        body.CubePos.z -= down;
        view->refresh();
        ASSERT_EQ(crossings(), std::vector<std::string>());

        messages.clear();
        view->container().selected().clear();
        view->container().selected().add(behind);
        view->container().selected().add(beside);
        view->startMode(pipecalc::RcMode_Connect);
        level({0, 0, 0});
        moveTo({0, 0, 0});
        click({0, 0, 0});
        EXPECT_EQ(reasons(), std::vector<std::string>{std::to_string(behind) + ": seine Anschlussleitung liefe durch " +
                                                      b.name + " " + std::to_string(across)});
        EXPECT_FALSE(joined(behind));
        EXPECT_TRUE(joined(beside));
        EXPECT_EQ(crossings(), std::vector<std::string>());
        EXPECT_EQ(sidesJoined(), std::vector<std::string>());
    }
}

}  // namespace

namespace {

// A pair of mains 0.2 m apart, seen at a usual zoom where they lie a dozen pixels apart: the pointer on the return
// main takes the supply main beside it, and the status line names it; a return main with no supply beside it names
// itself as the reason the pointer takes nothing.
TEST_F(ConnectPairMains, APointerOnTheReturnMainTakesTheSupplyBesideIt) {
    const std::uint32_t supply = drawLine(pipecalc::RcMode_PipeTo, {0, 0, 0}, {16000, 0, 0});
    const std::uint32_t back = drawLine(pipecalc::RcMode_PipeBack, {0, -400, 0}, {16000, -400, 0});
    const std::uint32_t lone = drawLine(pipecalc::RcMode_PipeBack, {0, -6000, 0}, {16000, -6000, 0});
    view->zoomAll();
    const std::uint32_t hk = radiatorAt({6000, 3000, 0});
    ASSERT_NE(hk, 0u);
    view->zoomBy(0.6F);
    const int apart = pixelOf({8000, -400, 0}).y() - pixelOf({8000, 0, 0}).y();
    ASSERT_GE(apart, 11);
    ASSERT_LE(apart, 14);

    pointConnect(hk, {8000, -6000, 0});
    EXPECT_TRUE(view->container().currentMode()->isRedMouse());
    EXPECT_NE(statusLine().find("Rücklaufleitung " + std::to_string(lone) + ", neben ihr liegt keine Vorlaufleitung."),
              std::string::npos)
        << statusLine();

    moveTo({8000, -400, 0});
    EXPECT_FALSE(view->container().currentMode()->isRedMouse());
    EXPECT_EQ(view->container().currentMode()->getCur3d().y, 0) << "the cursor stands on the supply main";
    EXPECT_NE(statusLine().find("An Vorlaufleitung " + std::to_string(supply) + " neben Rücklaufleitung " +
                                std::to_string(back) + ", in 0,00 m Höhe."),
              std::string::npos)
        << statusLine();
    click({8000, -400, 0});
    EXPECT_EQ(reasons(), std::vector<std::string>());
    EXPECT_TRUE(joined(hk));
    EXPECT_EQ(sidesJoined(), std::vector<std::string>());
}

// The pairs of two floors 2.8 m apart lie over one another in plan. A click on them joins the radiator to the supply
// main of its own floor, which the status line names with its height before the click.
TEST_F(ConnectPairMains, OverTheMainsOfSeveralFloorsTheClickTakesTheOneAtTheRadiatorsHeight) {
    constexpr std::int32_t floor = 5600;
    for (const std::int32_t z : {0, floor}) {
        SCOPED_TRACE(z == 0 ? "radiator below" : "radiator above");
        openView(QString("floors%1").arg(z));
        link().pEvents = &events;
        QObject::connect(view.get(), &netview::NetView::statusText, &listener,
                         [this](const QString& text) { line = text.toStdString(); });
        // The upper pair is drawn apart from the lower one and lifted over it.
        std::uint32_t supplyAt[2] = {};
        for (int k = 0; k < 2; ++k) {
            const std::int32_t y = k * 20000;
            supplyAt[k] = drawLine(pipecalc::RcMode_PipeTo, {0, y, 0}, {16000, y, 0});
            drawLine(pipecalc::RcMode_PipeBack, {0, y - 400, 0}, {16000, y - 400, 0});
        }
        for (ZqElementsABC_t_* e : view->container().elements())
            for (bldmodel::ZqOpenPoint_t_& o : e->openings())
                if (o.aPos.y >= 20000 - 400)
                    o.aPos += ZqVectorLong_t_(0, -20000, floor);
        view->refresh();
        view->zoomAll();
        const std::uint32_t hk = radiatorAt({6000, 3000, 0});
        ASSERT_NE(hk, 0u);
        if (z != 0)
            netview_tests::raiseJoined(view->container().elements().getElem(hk), z);
        view->refresh();
        const std::uint32_t meant = supplyAt[z == 0 ? 0 : 1];

        pointConnect(hk, {8000, 0, 0});
        EXPECT_NE(statusLine().find("An Vorlaufleitung " + std::to_string(meant) + " in " + (z == 0 ? "0,00" : "2,80") +
                                    " m Höhe. Von 2 übereinander die den Verbrauchern nächste."),
                  std::string::npos)
            << statusLine();
        click({8000, 0, 0});
        EXPECT_EQ(reasons(), std::vector<std::string>());
        ASSERT_TRUE(joined(hk));
        const auto tee = netview_tests::teeBehind(view->container().elements().getElem(hk), 0);
        ASSERT_TRUE(tee.has_value());
        EXPECT_EQ(tee->z, z) << "the supply joins the main of its floor";
        EXPECT_EQ(sidesJoined(), std::vector<std::string>());
    }
}

}  // namespace

namespace {

class RadiatorOnPair : public ConnectPairMains {
protected:
    /// A root at the origin with its pair drawn east to x = 8 m, the return 0.2 m south, in the move mode given.
    void drawPair(std::int32_t move) {
        view->setMoveModeOf(move);
        placeRootTowardsX({0, 0, 0});
        moveTo({4000, 0, 0});
        click({16000, 0, 0});
        view->startMode(bldmodel::ZqMode_Free);
        view->zoomAll();
    }
    /// The radiator mode with the body's start fixed at `at` and its length dragged by `along` and fixed.
    void dragLength(const Vector& at, const Vector& along) {
        view->startMode(pipecalc::RcMode_Radiator);
        level(at);
        click(at);
        doubleClick(at);
        moveTo(at + along / 2);
        moveTo(at + along);
        click(at + along);
        QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 2);
    }
    /// Where the body the mode shows stands: its opening 0; none when it shows none.
    std::optional<Vector> shownBody() {
        for (ZqElementsABC_t_* e : view->container().elements())
            if (e->getKind() == pipecalc::RcElem_RHK)
                return e->open(0).aPos;
        return std::nullopt;
    }
};

// Started on the supply main of a pair 0.2 m apart and dragged across it, north or south, the body's connections lie
// one behind the other on the way to the main: the place is refused, and the status line says why, while the length
// is dragged and once the body is moved. Nothing is placed.
TEST_F(RadiatorOnPair, ARadiatorDraggedAcrossTheSupplyMainItStartsOnIsToldWhyItCannotStand) {
    const struct Case {
        const char* what;
        Vector along;
        std::string reason;
    } cases[] = {
        {"north, away from the return",
         {0, 1600, 0},
         "Senkrecht unter seinem Vorlaufanschluss liegt die Rücklaufleitung"},
        {"south, over the return", {0, -1600, 0}, "nicht nebeneinander zur Leitung führen"},
    };
    int n = 0;
    for (const std::int32_t move : {bldmodel::ZqMove_freeXY, bldmodel::ZqMove_XYZ})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (move == bldmodel::ZqMove_XYZ ? ", XYZ" : ", free"));
            openView(QString("across%1").arg(n++));
            QObject::connect(view.get(), &netview::NetView::statusText, &listener,
                             [this](const QString& text) { line = text.toStdString(); });
            drawPair(move);
            const Vector at{6000, 0, 0};
            view->startMode(pipecalc::RcMode_Radiator);
            level(at);
            click(at);
            doubleClick(at);
            moveTo(at + c.along);
            EXPECT_TRUE(view->container().currentMode()->isRedMouse());
            EXPECT_NE(statusLine().find(c.reason), std::string::npos) << statusLine();
            click(at + c.along);
            QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 2);
            moveTo(at + Vector(800, 0, 0));
            EXPECT_EQ(statusLine().find("Der Heizkörper kann hier nicht stehen. "), 0u) << statusLine();
            EXPECT_NE(statusLine().find(c.reason), std::string::npos) << statusLine();
            doubleClick(at + Vector(800, 0, 0));
            view->startMode(bldmodel::ZqMode_Free);
            EXPECT_TRUE(all(pipecalc::RcElem_RHK).empty());
        }
}

// Dragged along the supply main it starts on and then moved along it, the body follows the pointer in either move
// mode and is placed where it was moved to; moving along the axes used to leave it at an end of the main.
TEST_F(RadiatorOnPair, ARadiatorMovedAlongTheMainItStartsOnFollowsThePointer) {
    int n = 0;
    for (const std::int32_t move : {bldmodel::ZqMove_freeXY, bldmodel::ZqMove_XYZ}) {
        SCOPED_TRACE(move == bldmodel::ZqMove_XYZ ? "XYZ" : "free");
        openView(QString("along%1").arg(n++));
        drawPair(move);
        const Vector at{6000, 0, 0};
        dragLength(at, {1600, 0, 0});
        for (const std::int32_t x : {6400, 7000, 4000}) {
            moveTo({x, 0, 0});
            const auto body = shownBody();
            ASSERT_TRUE(body.has_value());
            EXPECT_EQ(view->container().currentMode()->getCur3d(), Vector(x, 0, 0));
            EXPECT_EQ(body->x, x) << "the body's first connection stands at its start";
            EXPECT_FALSE(view->container().currentMode()->isRedMouse());
        }
        click({4000, 0, 0});
        QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 2);
        doubleClick({4000, 0, 0});
        view->startMode(bldmodel::ZqMode_Free);
        const auto radiators = all(pipecalc::RcElem_RHK);
        ASSERT_EQ(radiators.size(), 1u);
        EXPECT_EQ(radiators.front()->open(0).aPos.x, 4000);
        EXPECT_TRUE(joined(radiators.front()->getId()));
        EXPECT_EQ(sidesJoined(), std::vector<std::string>());
    }
}

// Started on the supply main and dragged along it, the body goes the way the pointer goes, to the raster place along
// the main under the pointer, in every move mode and in plan and isometric view alike, and is placed that way; so
// too along the axes in plan with the pointer moved beside the main, away from the return. Along the axes the cursor
// used to leap to an end of the main, whichever side of the start the pointer was on.
TEST_F(RadiatorOnPair, ARadiatorDraggedAlongTheMainItStartsOnGoesTheWayThePointerGoes) {
    int n = 0;
    for (const std::int32_t projection : {bldmodel::ZqProjection_Top, bldmodel::ZqProjection_Isometrie})
        for (const std::int32_t move : {bldmodel::ZqMove_XYZ, bldmodel::ZqMove_XY, bldmodel::ZqMove_freeXY})
            for (const auto& [along, beside] : {std::pair{1600, 0}, {-1600, 0}, {1600, 600}, {-1600, 600}}) {
                // Beside the main only in plan and along the axes: freely the cursor leaves the main, and seen
                // from aside a way across the screen is a way up along the axes.
                if (beside != 0 && (move == bldmodel::ZqMove_freeXY || projection != bldmodel::ZqProjection_Top))
                    continue;
                SCOPED_TRACE(std::string(projection == bldmodel::ZqProjection_Top ? "plan" : "isometric") + ", move " +
                             std::to_string(move) + ", along " + std::to_string(along) + ", beside " +
                             std::to_string(beside));
                openView(QString("drag%1").arg(n++));
                view->setProjectionKind(projection, 0, 0);
                drawPair(move);
                const Vector at{6000, 0, 0};
                view->startMode(pipecalc::RcMode_Radiator);
                level(at);
                click(at);
                doubleClick(at);
                for (const std::int32_t step : {along / 2, along * 3 / 4, along}) {
                    moveTo(at + Vector(step, beside, 0));
                    EXPECT_EQ(view->container().currentMode()->getCur3d(), at + Vector(step, 0, 0));
                    const ZqElementsABC_t_* shown = nullptr;
                    for (const ZqElementsABC_t_* e : view->container().elements())
                        if (e->getKind() == pipecalc::RcElem_RHK)
                            shown = e;
                    ASSERT_TRUE(shown) << "the body is shown";
                    EXPECT_GT(shown->getBase(0).x * float(along), 0.0F) << "the body goes the pointer's way";
                }
                click(at + Vector(along, beside, 0));
                QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 2);
                doubleClick(at);
                view->startMode(bldmodel::ZqMode_Free);
                const auto radiators = all(pipecalc::RcElem_RHK);
                ASSERT_EQ(radiators.size(), 1u);
                EXPECT_GT(radiators.front()->getBase(0).x * float(along), 0.0F);
                EXPECT_TRUE(joined(radiators.front()->getId()));
            }
}

// A radiator started on the supply main of a pair, dragged along it either way, on the lowest floor and on the one
// above: its supply goes straight down onto the supply main, and its return, whose way down would end on the supply
// main, crosses over to the return main level and comes down onto it. Every pipe lies level or plumb and none runs
// through another; the return used to stop a millimetre above the supply main and cross from there with a slope.
TEST_F(RadiatorOnPair, ARadiatorOnTheSupplyMainLaysItsReturnLevelOverToTheReturnMain) {
    int n = 0;
    for (const std::int32_t z : {0, 5600})
        for (const std::int32_t along : {1600, -1600}) {
            SCOPED_TRACE("floor at " + std::to_string(z) + ", along " + std::to_string(along));
            openView(QString("level%1").arg(n++));
            drawPair(bldmodel::ZqMove_freeXY);
            if (z != 0) {
                netview_tests::raiseJoined(all(pipecalc::RcElem_ROOT).front(), z);
                view->refresh();
            }
            placeRadiator({6000, 0, z}, {along, 0, 0});
            view->startMode(bldmodel::ZqMode_Free);
            const auto radiators = all(pipecalc::RcElem_RHK);
            ASSERT_EQ(radiators.size(), 1u);
            EXPECT_TRUE(joined(radiators.front()->getId()));
            const auto supply = netview_tests::teeBehind(radiators.front(), 0);
            const auto back = netview_tests::teeBehind(radiators.front(), 1);
            ASSERT_TRUE(supply && back);
            EXPECT_EQ(supply->y, 0);
            EXPECT_EQ(back->y, -400);
            EXPECT_EQ(back->z, z);
            EXPECT_EQ(leaning(), std::vector<std::string>());
            EXPECT_EQ(crossings(), std::vector<std::string>());
            EXPECT_EQ(sidesJoined(), std::vector<std::string>());
            EXPECT_TRUE(view->container().testNet());
        }
}

}  // namespace

namespace {

// Layouts of everyday nets beside a pair 0.2 m apart: mains under the radiators, mains sloping together, a return
// main drawn a few centimetres off its supply's line or height or 0.2 m under it, radiators beside and behind one
// another. Each radiator is joined without a word, each side to its own main, and no pipe runs through another.
TEST_F(ConnectPairMains, EverydayLayoutsBesideAPairAreJoinedWithNoPipeThroughAnother) {
    const struct Case {
        const char* what;
        std::int32_t mainZ;            ///< the height of the mains
        std::int32_t returnY;          ///< where the return main lies; the supply lies at y 0
        std::int32_t lean;             ///< how far the mains' east ends lie above their west ends
        std::vector<Vector> at;        ///< where the radiators start
        Vector along;                  ///< and how they are dragged
        std::int32_t returnLean = 0;   ///< how far the return main's east end lies south of the supply's line
        std::int32_t returnRise = 0;   ///< and above its west end
        std::int32_t returnBelow = 0;  ///< how far the return main lies under the supply
    } cases[] = {
        {"mains 1 m below", -2000, -400, 0, {{6000, 3000, 0}}, {1600, 0, 0}},
        {"the mains sloping by 2 cm", 0, -400, 40, {{6000, 3000, 0}}, {1600, 0, 0}},
        {"across the mains' line", 0, -400, 0, {{6000, 3000, 0}}, {0, 1600, 0}},
        {"two beside each other", 0, -400, 0, {{2000, 3000, 0}, {6000, 3000, 0}}, {1600, 0, 0}},
        {"one behind the other, its way under the near one",
         0,
         -400,
         0,
         {{6000, 3000, 0}, {6800, 6000, 0}},
         {1600, 0, 0}},
        {"one behind the other, mains below", -2000, -400, 0, {{6000, 3000, 0}, {6800, 6000, 0}}, {1600, 0, 0}},
        {"the return main leaning by 5 cm", 0, -400, 0, {{6000, 3000, 0}}, {1600, 0, 0}, 100},
        {"the return main rising by 5 cm", 0, -400, 0, {{6000, 3000, 0}}, {1600, 0, 0}, 0, 100},
        {"the return main 0.2 m under the supply", 0, 0, 0, {{6000, 3000, 0}}, {1600, 0, 0}, 0, 0, 400},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openView(QString("layout%1").arg(n++));
        link().pEvents = &events;
        drawLine(pipecalc::RcMode_PipeTo, {0, 0, 0}, {16000, 0, 0});
        // A return main under its supply is drawn apart first and then put in its place.
        const std::int32_t drawnY = c.returnBelow != 0 ? c.returnY - 4000 : c.returnY;
        const std::uint32_t back = drawLine(pipecalc::RcMode_PipeBack, {0, drawnY, 0}, {16000, drawnY, 0});
        for (ZqElementsABC_t_* e : view->container().elements())
            for (bldmodel::ZqOpenPoint_t_& o : e->openings()) {
                o.aPos.z = c.mainZ + c.lean * o.aPos.x / 16000;
                if (e->getId() == back) {
                    o.aPos.y = c.returnY - c.returnLean * o.aPos.x / 16000;
                    o.aPos.z += c.returnRise * o.aPos.x / 16000 - c.returnBelow;
                }
            }
        view->refresh();
        view->zoomAll();
        std::vector<std::uint32_t> hks;
        for (const Vector& at : c.at) {
            placeRadiator(at, c.along);
            view->startMode(bldmodel::ZqMode_Free);
            hks.push_back(all(pipecalc::RcElem_RHK).back()->getId());
        }
        view->refresh();
        ASSERT_EQ(crossings(), std::vector<std::string>());
        messages.clear();
        view->container().selected().clear();
        for (std::uint32_t hk : hks)
            view->container().selected().add(hk);
        view->startMode(pipecalc::RcMode_Connect);
        const Vector main{8000, 0, c.mainZ + c.lean / 2};
        level(main);
        moveTo(main);
        click(main);
        EXPECT_EQ(reasons(), std::vector<std::string>());
        for (std::uint32_t hk : hks)
            EXPECT_TRUE(joined(hk)) << hk;
        EXPECT_EQ(sidesJoined(), std::vector<std::string>());
        EXPECT_EQ(crossings(), std::vector<std::string>());
        EXPECT_TRUE(view->container().testNet());
    }
}

}  // namespace
