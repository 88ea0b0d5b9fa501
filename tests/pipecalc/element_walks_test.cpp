#include "bldmodel/net/inscriptions.h"
#include "bldmodel/net/targets.h"
#include "bldmodel/net_fixture.h"
#include "bldmodel/records/settings.h"
#include "datalink/units/units.h"
#include "pipecalc/elements/flag_names.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/fake_net.h"
#include "pipecalc/net/default_labels.h"
#include "support/support.h"

#include <algorithm>

using namespace pipecalc;
using namespace pipecalc_tests;
using bldmodel::ZqFoundOpen_t_;
using bldmodel::ZqOpenCondition_t_;
using V = ZqVectorFloat_t_;

namespace {

void expectSame(const V& a, const V& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5F);
    EXPECT_NEAR(a.y, b.y, 1e-5F);
    EXPECT_NEAR(a.z, b.z, 1e-5F);
}

/// A pipe's attachment at a joint that prefers direction `v`.
ZqFoundOpen_t_ preferring(const V& v) {
    return ZqFoundOpen_t_(nullptr, 0, ZqFoundOpen_t_::ZqOpening_Free, ZqOpenCondition_t_::ZqOpenCondition_Prefered, v,
                          v % V(0.3F, 0.5F, 0.8F));
}

}  // namespace

TEST(ElementChildren, TheElementsIteratorWalksItsChildrenAndRelinksAtItsCursor) {
    RcRT_t_ tee;
    RcRR_t_ first, second, other;
    EXPECT_EQ(tee.childIterFirst(), nullptr);
    EXPECT_FALSE(tee.childIterOk());
    tee.setChild(&first, 1);
    tee.setChild(&second, 2);
    EXPECT_EQ(tee.childIterFirst(), &first);
    EXPECT_EQ(tee.childIterNext(), &second);
    EXPECT_TRUE(tee.childIterOk());
    tee.childIterNext();
    EXPECT_FALSE(tee.childIterOk());

    tee.childIterFirst();
    tee.setChildAtCursor(&other);
    EXPECT_EQ(tee.getChild(1), &other);
    EXPECT_EQ(tee.childIterCurr(), &other);
    // A copy has an iterator of its own.
    RcRT_t_ copy(tee);
    EXPECT_FALSE(copy.childIterOk());
    EXPECT_TRUE(tee.childIterOk());
}

TEST(ElementTemperatures, WhatAnElementHandsOnInEitherPass) {
    FakeNet net;
    // A tee with two pipes below it, one of them with a pipe of its own.
    RcRT_t_ tee;
    RcRR_t_ left, right, below, partner;
    for (RcElementsABC_t_* e : std::initializer_list<RcElementsABC_t_*>{&tee, &left, &right, &below})
        e->setNet(&net);
    tee.setChild(&left, 1);
    tee.setChild(&right, 2);
    left.setChild(&below, 1);

    // Supply pass: the temperature goes on unchanged and is kept as the supply temperature.
    EXPECT_EQ(tee.getTempFor(70, &left), 70.0F);
    EXPECT_EQ(tee.TempToOut, 70.0F);
    EXPECT_EQ(below.TempMed, 0.0F);
    // A neighbour without a drop: everything below the element takes it over.
    left.setCalcFlag(RcCalcFlag_NoDrop);
    EXPECT_EQ(tee.getTempFor(65, &left), 65.0F);
    for (RcElementsABC_t_* e : {&left, &right, &below})
        EXPECT_EQ(e->TempMed, 65.0F);

    RcRMIV_t_ mixer;
    mixer.setNet(&net);
    mixer.setCalcFlag(MISCH_VORL);
    mixer.TempToOut = 55;
    mixer.TempBackOut = 40;
    mixer.setChild(&right, 1);
    EXPECT_EQ(mixer.getTempFor(80, &below), 55.0F);  // the mixed supply
    EXPECT_EQ(mixer.getTempFor(80, &left), 0.0F);

    net.returnPass = true;
    EXPECT_EQ(mixer.getTempFor(30, &left), 40.0F);
    EXPECT_EQ(right.TempMed, 40.0F);
    below.setCalcFlag(MISCH_RUECK);
    below.pCorrElem = &partner;
    partner.TempBackOut = 45;
    EXPECT_EQ(below.getTempFor(30, &tee), 45.0F);
    EXPECT_EQ(below.getTempFor(30, &left), 0.0F);
}

TEST(JointDirections, APipeAtAJointIsOfferedTheDirectionTheJointSuits) {
    // Two-way joint along x: a pipe leaves it square to that, on the far side of the wish.
    RcRGLA_t_ bend;
    bend.open(0).aOpenX = V(1, 0, 0);
    ZqFoundOpen_t_ atBend = preferring(V(1, 1, 0));
    expectSame(bend.getPreferedOpen(atBend, 0), V(0, -1, 0));
    expectSame(atBend.getPreferedOpenX(0), V(0, -1, 0));

    struct Case {
        V d0, d1, wish, offered;
    };
    const Case tees[] = {
        {{1, 0, 0}, {-1, 0, 0}, {1, 1, 0}, {0, 1, 0}},       // straight run: the wish's part across it
        {{1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}},     // along the run it stays
        {{1, 0, 0}, {0, 1, 0}, {-1, -0.2F, 0}, {-1, 0, 0}},  // bent: the nearest of the branches and their normal
        {{1, 0, 0}, {0, 1, 0}, {0.1F, 0.2F, -1}, {0, 0, -1}},
    };
    for (const Case& c : tees) {
        SCOPED_TRACE(c.wish.z);
        RcRT_t_ tee;
        tee.open(0).aOpenX = c.d0;
        tee.open(1).aOpenX = c.d1;
        ZqFoundOpen_t_ found = preferring(c.wish);
        expectSame(tee.getPreferedOpen(found, 0), c.offered);
        expectSame(found.getPreferedOpenX(0), c.offered);
    }
    // Without a wish nothing is offered.
    RcRT_t_ tee;
    ZqFoundOpen_t_ none(nullptr, 0, ZqFoundOpen_t_::ZqOpening_Free);
    EXPECT_TRUE(tee.getPreferedOpen(none, 0).isZero());
    // The offer always goes into the found opening: one whose first condition is a fixed direction cannot take it.
    ZqFoundOpen_t_ fixedFirst(nullptr, 0, ZqFoundOpen_t_::ZqOpening_Free, ZqOpenCondition_t_::ZqOpenCondition_Same,
                              V(1, 0, 0), V(0, 1, 0));
    fixedFirst.aConditions.push_back(preferring(V(1, 1, 0)).aConditions.front());
    EXPECT_THAT(testing_support::errorOf([&] { bend.getPreferedOpen(fixedFirst, 0); }).description(),
                testing_support::HasText("ZQ_UNREACH: no prefered open"));
}

TEST(PipeArrows, TheSideWordChoosesTheThroughArrows) {
    bldmodel::testing::TraceCanvas screen;
    bldmodel::Zq3dData_t_ document;
    bldmodel::RecordingCanvas canvas(document, &screen);
    document.init(&canvas);
    document.setProjection(bldmodel::ZqProjection_Side, 0, 0);
    const auto lines = [&](std::uint16_t side) {
        RcRR_t_ pipe;
        pipe.open(0).aPos = ZqVectorLong_t_(0, 0, 0);
        pipe.open(1).aPos = ZqVectorLong_t_(8000, 0, 0);
        pipe.init(0, nullptr, 6);
        pipe.nSide = side;
        screen.log.clear();
        pipe.draw3d(document);
        std::vector<std::string> drawn;
        std::copy_if(screen.log.begin(), screen.log.end(), std::back_inserter(drawn),
                     [](const std::string& s) { return s.rfind("line", 0) == 0 || s.rfind("poly", 0) == 0; });
        return drawn;
    };
    const std::vector<std::string> plain = lines(0);
    const std::vector<std::string> forward = lines(RcRR_t_::Side_ArrowA);
    const std::vector<std::string> backward = lines(RcRR_t_::Side_ArrowB);
    EXPECT_FALSE(plain.empty());
    EXPECT_GT(forward.size(), plain.size());
    EXPECT_EQ(backward.size(), forward.size());
    EXPECT_NE(backward, forward);  // the heads point the other way
    EXPECT_EQ(lines(RcRR_t_::Side_ArrowA | RcRR_t_::Side_ArrowB), forward);
}

TEST(Inscriptions, RoomLinesShowTheNumberAndTheNameTheWindowKnows) {
    bldmodel::Zq3dInscriptionContainer_t_ container;
    bldmodel::ZqCalcData_t_ calc("net", "_rcd.zq3", "rc", 100);
    calc.roomName = [](const corelib::ZqRaumNrTeile_t_& room) {
        return corelib::ZqRaumNr_t_(room).text() ==
                       corelib::ZqRaumNr_t_(corelib::ZqRaumNrTeile_t_("A  .EG   .1   .12  ")).text()
                   ? QString("Bad  ")
                   : QString();
    };
    RcRHK_t_ radiator;
    radiator.roomNumber = corelib::ZqRaumNrTeile_t_("A  .EG   .1   .12  ");
    bldmodel::ZqInfo_t_ number, name;
    number.eName = RcFlagName_RaumNr;
    name.eName = RcFlagName_RaumBez;
    const RcElementsABC_t_::Inscription out{container, nullptr, &calc};
    EXPECT_TRUE(radiator.addInscriptionLine(out, number));
    EXPECT_TRUE(radiator.addInscriptionLine(out, name));
    ASSERT_EQ(container.getCount(), 2u);
    EXPECT_EQ(container.lines()[0].aCell[1].sText, corelib::ZqRaumNr_t_(radiator.roomNumber).text().trimmed());
    EXPECT_EQ(container.lines()[1].aCell[1].sText, "Bad");
    // A room the window does not know, or a window without room names, has no name.
    radiator.roomNumber = corelib::ZqRaumNrTeile_t_("B  .OG   .2   .3   ");
    EXPECT_TRUE(radiator.addInscriptionLine(out, name));
    EXPECT_EQ(container.lines().back().aCell[1].sText, "");
    const RcElementsABC_t_::Inscription without{container, nullptr};
    EXPECT_TRUE(radiator.addInscriptionLine(without, name));
    EXPECT_EQ(container.lines().back().aCell[1].sText, "");
}

TEST(Inscriptions, NumbersShowInTheUnitAndWithTheDecimalsOfTheirLine) {
    // The pipe's lines as a new window lists them, read as the window's settings read them.
    const auto& entries = defaultLabelEntries();
    const auto pipes = std::find_if(entries.begin(), entries.end(), [](const RcLabelEntry& e) {
        return e.kind == RcLabelEntry::Element && e.flag == RcFlagName_RRTO;
    });
    ASSERT_NE(pipes, entries.end());
    const auto line = [&](std::int32_t flag, bool unitShown) {
        const auto part = std::find_if(pipes->parts.begin(), pipes->parts.end(),
                                       [&](const RcLabelPart& p) { return p.flag == flag; });
        EXPECT_NE(part, pipes->parts.end()) << flag;
        bldmodel::ZqInfo_t_ info;
        info.eName = flag;
        info.sUnitType = part->unitType;
        info.eUnitType = std::int32_t(datalink::CZqCMUnits::StrToEnumTypDerEinheit(part->unitType));
        info.lUnitKind = part->unitKind;
        info.lPrec = part->precision;
        info.sUnitText =
            part->unitType == "?" ? part->unitText : datalink::CZqCMUnits::GetUnitText(part->unitType, part->unitKind);
        info.bUnitOn = unitShown;
        return info;
    };
    RcRR_t_ pipe;
    pipe.hold(RcHeld_Results);  // as a run leaves it
    pipe.DNout = 0.01F;
    pipe.Ideal = 0.0095F;
    pipe.w = 0.4567F;
    pipe.R = 87.654F;
    pipe.record.LengthIn = 3.456F;
    const struct {
        std::int32_t flag;
        bool unitShown;
        const char* shown;
    } cases[] = {
        {RcFlagName_DN, false, "10"},  // stored in metres, listed in millimetres
        {RcFlagName_DN, true, "10 mm"},
        {RcFlagName_mIdeal, true, "34,20 kg/h"},
        {RcFlagName_Geschw, true, "0,46 m/s"},    // stored as shown, rounded to the line's decimals as the form is
        {RcFlagName_R_Wert, true, "87,65 Pa/m"},  // no unit of the units: the line's own text
        {RcFlagName_Laenge, false, "3,46"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        bldmodel::Zq3dInscriptionContainer_t_ container;
        const RcElementsABC_t_::Inscription out{container, nullptr};
        ASSERT_TRUE(pipe.addInscriptionLine(out, line(c.flag, c.unitShown)));
        ASSERT_EQ(container.getCount(), 1u);
        EXPECT_EQ(container.lines()[0].aCell[1].sText, c.shown);
    }
    // A unit the units do not list shows the number as stored.
    bldmodel::ZqInfo_t_ odd = line(RcFlagName_DN, false);
    odd.lUnitKind = 17;
    odd.lPrec = 3;
    bldmodel::Zq3dInscriptionContainer_t_ container;
    ASSERT_TRUE(pipe.addInscriptionLine(RcElementsABC_t_::Inscription{container, nullptr}, odd));
    EXPECT_EQ(container.lines()[0].aCell[1].sText, "0,010");
}

TEST(SpecialRadiator, ConnectionsRunAroundTheBoxToTheValve) {
    RcRHKE_t_ radiator;
    RcRVEE_t_ valve;
    pairSpecialRadiator(radiator, valve);
    radiator.setXbase({1, 0, 0});
    radiator.setYbase({0, 1, 0});
    radiator.setZbase();
    radiator.CubePos = ZqVectorLong_t_(0, 0, 0);
    radiator.CubeSize = ZqVectorLong_t_(2000, 200, 1000);
    radiator.open(0).aPos = ZqVectorLong_t_(0, 100, 800);
    radiator.open(0).aOpenX = V(1, 0, 0);
    radiator.open(1).aPos = ZqVectorLong_t_(2000, 100, 200);
    radiator.open(1).aOpenX = V(-1, 0, 0);
    valve.setXbase({0, 1, 0});
    const auto inside = [&](const ZqVectorLong_t_& p) { return p.x > 0 && p.x < 2000 && p.z > 0 && p.z < 1000; };
    struct Case {
        ZqVectorLong_t_ valveAt;
        std::uint16_t opening;
    };
    const Case cases[] = {
        {{-600, 100, 1200}, 0},  // beside the box on the supply side, above it
        {{-600, 100, 1200}, 1},  // from the far side: over the top
        {{-600, 100, -300}, 1},  // below the box: underneath
        {{2600, 100, 500}, 1},   // beside the return connection
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.valveAt.z * 10 + c.opening);
        valve.open(0).aPos = c.valveAt;
        const std::vector<ZqVectorLong_t_> line = radiator.valveConnection(c.opening);
        ASSERT_GE(line.size(), 4u);
        EXPECT_EQ(line.front(), radiator.open(c.opening).aPos);
        EXPECT_EQ(line.back(), c.valveAt);
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            const ZqVectorLong_t_ d = line[i + 1] - line[i];
            EXPECT_TRUE((d.x == 0) + (d.z == 0) >= 1) << i;  // every leg along x or z
            EXPECT_EQ(d.y, 0) << i;
            EXPECT_FALSE(inside(line[i + 1])) << i;
            // No leg crosses the box either.
            const ZqVectorLong_t_ mid = line[i] + ZqVectorLong_t_(d.x / 2, 0, d.z / 2);
            EXPECT_FALSE(inside(mid)) << i;
        }
    }
    RcRHKE_t_ alone;
    EXPECT_TRUE(alone.valveConnection(0).empty());
}
