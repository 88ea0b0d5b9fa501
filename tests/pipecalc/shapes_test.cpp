#include "bldmodel/net/element_list.h"
#include "bldmodel/net/targets.h"
#include "bldmodel/net_fixture.h"
#include "corelib/xml/reader.h"
#include "corelib/xml/writer.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"
#include "support/support.h"

#include <cmath>
#include <sstream>

using namespace pipecalc;
using bldmodel::ZqElementsABC_t_;
using bldmodel::ZqFoundOpen_t_;

namespace {

/// A radiator 1 m long, 0.1 m deep and 0.5 m high with its corner at `corner`, in the global frame.
RcRHK_t_ radiatorAt(const ZqVectorLong_t_& corner) {
    RcRHK_t_ radiator;
    radiator.setBaseAxis(0, {1, 0, 0});
    radiator.setBaseAxis(1, {0, 1, 0});
    radiator.setZbase();
    radiator.CubePos = corner;
    radiator.CubeSize = ZqVectorLong_t_(2000, 200, 1000);
    radiator.open(0).aPos = corner;
    radiator.open(1).aPos = corner + ZqVectorLong_t_(2000, 0, 0);
    return radiator;
}

void expectSame(const ZqVectorFloat_t_& a, const ZqVectorFloat_t_& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5F);
    EXPECT_NEAR(a.y, b.y, 1e-5F);
    EXPECT_NEAR(a.z, b.z, 1e-5F);
}

}  // namespace

TEST(CubeShape, ConnectionsPointIntoTheFaceTheyLieOn) {
    const RcRHK_t_ radiator = radiatorAt(ZqVectorLong_t_(100, 100, 100));
    struct Case {
        ZqVectorLong_t_ local;
        ZqVectorFloat_t_ direction;
    };
    const Case cases[] = {
        {{1000, 100, 0}, {0, 0, 1}},      // bottom
        {{1000, 100, 2}, {0, 0, 1}},      // 2 units above the bottom still counts as the bottom
        {{1000, 100, 1000}, {0, 0, -1}},  // top
        {{2000, 100, 500}, {-1, 0, 0}},   // far end face, below the top
        {{0, 100, 500}, {1, 0, 0}},       // near end face
        {{1000, 0, 500}, {0, 1, 0}},      // front
        {{1000, 100, 500}, {0, -1, 0}},   // back half from the middle on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.local.x * 100000 + c.local.y * 100 + c.local.z);
        expectSame(radiator.faceDirection(ZqVectorLong_t_(100, 100, 100) + c.local), c.direction);
    }
    RcRHK_t_ empty;
    empty.setBaseAxis(0, {0, 1, 0});
    empty.setBaseAxis(1, {-1, 0, 0});
    empty.setZbase();
    expectSame(empty.faceDirection(ZqVectorLong_t_(0, 0, 0)), {0, 0, 1});
    expectSame(empty.faceDirection(ZqVectorLong_t_(0, 900, 0)), {0, 0, 1});

    // After loading, a connection without direction takes its face's and a cross axis from the frame.
    RcRHK_t_ loaded = radiatorAt(ZqVectorLong_t_(0, 0, 0));
    loaded.open(0).aPos = ZqVectorLong_t_(0, 100, 500);
    loaded.open(1).aPos = ZqVectorLong_t_(2000, 100, 0);
    for (std::uint16_t i = 0; i < 2; ++i)
        loaded.open(i).aOpenX = loaded.open(i).aOpenY = {};
    EXPECT_FALSE(loaded.init(0, nullptr, 6));
    expectSame(loaded.open(0).aOpenX, {1, 0, 0});
    expectSame(loaded.open(1).aOpenX, {0, 0, 1});
    EXPECT_FALSE(loaded.open(0).aOpenY.isZero());
    EXPECT_TRUE(loaded.open(0).aOpenY.isPerpendicular(loaded.open(0).aOpenX));

    RcRHK_t_ unframed;  // no frame: nothing to go by
    unframed.open(1).aPos = ZqVectorLong_t_(2000, 0, 0);
    unframed.open(0).aOpenX = {};
    EXPECT_FALSE(unframed.init(0, nullptr, 6));
    EXPECT_TRUE(unframed.open(0).aOpenX.isZero());
}

TEST(CubeShape, TurningAndMirroringKeepTheBoxAroundItsCentre) {
    RcRHK_t_ radiator = radiatorAt(ZqVectorLong_t_(1000, 0, 0));
    const ZqVectorLong_t_ centre = radiator.cubeCentre();
    EXPECT_EQ(centre, ZqVectorLong_t_(2000, 100, 500));

    // A quarter turn about the Z axis through the origin, then 100 units up.
    const bldmodel::ZqMatrix_t_ quarter{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
    radiator.transform(ZqVectorLong_t_(0, 0, 100), ZqVectorLong_t_(0, 0, 0), quarter, {});
    EXPECT_EQ(radiator.cubeCentre(), ZqVectorLong_t_(-100, 2000, 600));
    expectSame(radiator.getBase(0), {0, 1, 0});
    EXPECT_EQ(radiator.CubeSize, ZqVectorLong_t_(2000, 200, 1000));

    // Mirrored at the plane x = 0: the centre goes to its mirror image.
    RcRHK_t_ mirrored = radiatorAt(ZqVectorLong_t_(1000, 0, 0));
    const bldmodel::ZqMatrix_t_ identity{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    mirrored.transform(ZqVectorLong_t_(), ZqVectorLong_t_(), identity, ZqVectorFloat_t_(1, 0, 0));
    EXPECT_EQ(mirrored.cubeCentre(), ZqVectorLong_t_(-2000, 100, 500));
}

TEST(CubeShape, StreamAndXmlCarryTheBox) {
    RcRKES_t_ boiler;
    boiler.setId(5);
    boiler.CubePos = ZqVectorLong_t_(-7, 8, 9);
    boiler.CubeSize = ZqVectorLong_t_(600, 500, 1200);
    std::ostringstream bare(std::ios::binary);
    const std::uint32_t common = static_cast<RcElementsABC_t_&>(boiler).RcElementsABC_t_::io(nullptr, &bare, 100);
    std::ostringstream out(std::ios::binary);
    EXPECT_EQ(boiler.io(nullptr, &out, 100), common + 24);
    EXPECT_EQ(out.str().size(), bare.str().size() + 24);
    RcRKES_t_ back;
    std::istringstream in(out.str(), std::ios::binary);
    EXPECT_EQ(back.io(&in, nullptr, 100), common + 24);
    EXPECT_EQ(back.CubePos, boiler.CubePos);
    EXPECT_EQ(back.CubeSize, boiler.CubeSize);
    // Without a stream there is nothing to read or write, and the element stays as it is.
    EXPECT_THROW(back.io(static_cast<std::istream*>(nullptr), nullptr, 100), corelib::ZqExceptionError_t_);
    EXPECT_EQ(back.CubePos, boiler.CubePos);
    EXPECT_EQ(back.CubeSize, boiler.CubeSize);

    for (const std::uint32_t flags :
         {std::uint32_t(bldmodel::ZqXmlFlag_All), std::uint32_t(bldmodel::ZqXmlFlag_NoGeometry)}) {
        corelib::CZqSaxWrite writer;
        writer.startDocument(100);
        writer.pushBranch("Elem");
        boiler.io(nullptr, &writer, flags);
        writer.popBranch();
        const QString text = writer.endDocument();
        EXPECT_EQ(text.contains("CPos"), flags == bldmodel::ZqXmlFlag_All) << flags;
        EXPECT_EQ(text.contains("CSize"), flags == bldmodel::ZqXmlFlag_All) << flags;
    }
}

TEST(PipeShape, PriorityInscriptionStartAndFrameAfterLoading) {
    RcRR_t_ pipe;
    EXPECT_EQ(pipe.getPriority(ZqVectorLong_t_()), 3);
    pipe.setWorkFlag(ZqElementsABC_t_::ZqWork_Virtual);
    EXPECT_EQ(pipe.getPriority(ZqVectorLong_t_()), 2);

    pipe.open(0).aPos = ZqVectorLong_t_(0, 0, 0);
    pipe.open(1).aPos = ZqVectorLong_t_(0, 0, 3001);
    std::uint16_t end = 9;
    EXPECT_EQ(pipe.getInscriptionStart(end, nullptr, 0), ZqVectorLong_t_(0, 0, 1500));

    EXPECT_FALSE(pipe.init(0, nullptr, 6));
    expectSame(pipe.getBase(0), {0, 0, 1});
    expectSame(pipe.getBase(1), {0, 1, 0});  // the default cross axis of a vertical pipe
    expectSame(pipe.open(0).aOpenX, {0, 0, 1});
    expectSame(pipe.open(1).aOpenX, {0, 0, -1});

    RcRR_t_ collapsed;  // both ends at one point: left alone
    EXPECT_FALSE(collapsed.init(0, nullptr, 6));
    EXPECT_TRUE(collapsed.isXbaseNotSet());
}

TEST(PipeShape, ANewPipeTakesItsCrossAxisFromTheEndItIsDrawnFrom) {
    const QString folder = testing_support::tempPath("netz");
    QDir().mkpath(folder);
    bldmodel::testing::NetWindow window(folder);
    RcRHK_t_* radiator = new RcRHK_t_(radiatorAt(ZqVectorLong_t_(0, 0, 0)));
    radiator->setId(window.document.getNewId());
    radiator->open(0).aOpenX = {0, 0, 1};
    radiator->open(0).aOpenY = {1, 0, 0};
    window.container.elements().add(radiator);

    RcRR_t_ pipe;
    pipe.open(0).aPos = ZqVectorLong_t_(0, 0, 0);
    pipe.open(1).aPos = ZqVectorLong_t_(0, 0, -2000);
    bldmodel::ZqTargetContainer_t_ targets;
    targets.addTargets({radiator}, ZqVectorLong_t_(0, 0, 0));
    targets.addTargets({}, ZqVectorLong_t_(0, 0, -2000));
    targets.calcHighestPriority();
    targets.removeWrongPosition();
    ASSERT_FALSE(targets.getTarget(0).aResult.aTargetOpenings.empty());
    EXPECT_TRUE(pipe.setBase(&targets, nullptr));
    expectSame(pipe.getBase(0), {0, 0, -1});
    expectSame(pipe.getBase(1), {1, 0, 0});
    expectSame(pipe.open(0).aOpenX, {0, 0, -1});

    // In the middle of its line the radiator is an extra target; at a free connection it is a free opening.
    bldmodel::ZqOpeningList_t_ middle;
    radiator->getTargetOpenCondition(window.document.getElemList(), ZqVectorLong_t_(1000, 0, 0), middle);
    ASSERT_EQ(middle.size(), 1u);
    EXPECT_EQ(middle[0].eOpeningKind, ZqFoundOpen_t_::ZqOpening_Extra);
    EXPECT_EQ(radiator->getTargetPos(nullptr, ZqVectorLong_t_(1000, 300, 0)), ZqVectorLong_t_(1000, 0, 0));
    EXPECT_THAT(testing_support::errorOf([&] {
                    radiator->tie(targets, nullptr, window.document.netEditing(), ZqFoundOpen_t_::ZqOpening_Replace,
                                  ZqVectorLong_t_(), &pipe, nullptr);
                }).description(),
                testing_support::HasText("unknown ZqOpeningKind_t_"));
}

TEST(PipeShape, SnapsAlongItsLineAndMovesOnlyAFreeEnd) {
    const QString folder = testing_support::tempPath("netz");
    QDir().mkpath(folder);
    bldmodel::testing::NetWindow window(folder);
    RcRR_t_ pipe;
    pipe.open(0).aPos = ZqVectorLong_t_(0, 0, 0);
    pipe.open(1).aPos = ZqVectorLong_t_(4000, 0, 0);
    const bldmodel::ZqPoint_t_ a = window.document.projectionStandard(pipe.open(0).aPos);
    const bldmodel::ZqPoint_t_ b = window.document.projectionStandard(pipe.open(1).aPos);
    const ZqVectorLong_t_ middle =
        pipe.get3dPos(window.document, bldmodel::ZqPoint_t_((a.x + b.x) / 2, (a.y + b.y) / 2));
    EXPECT_NEAR(middle.x, 2000, 2);
    EXPECT_EQ(middle.y, 0);

    // Within catching distance of an end on the screen the pointer means the end itself, however few units short
    // of it the screen point lies; beyond that distance it stays on the line. The reach shrinks as the view zooms in.
    struct Case {
        float zoom;
        std::int32_t shortOfEnd;  ///< standard units along the line, towards the other end
        bool caught;
    };
    for (const Case c : {Case{0.05F, 6, true}, Case{0.05F, 90, true}, Case{0.05F, 300, false}, Case{1.0F, 6, false}}) {
        window.document.setZoom(c.zoom, false);
        const std::int32_t catchReach = window.document.getCatchLong();
        for (const int end : {0, 1}) {
            const bldmodel::ZqPoint_t_ from = end == 0 ? a : b, to = end == 0 ? b : a;
            const double length = std::hypot(double(to.x) - from.x, double(to.y) - from.y);
            const bldmodel::ZqPoint_t_ at(
                from.x + static_cast<std::int32_t>(std::lround((to.x - from.x) * c.shortOfEnd / length)),
                from.y + static_cast<std::int32_t>(std::lround((to.y - from.y) * c.shortOfEnd / length)));
            const ZqVectorLong_t_ got = pipe.get3dPos(window.document, at);
            if (c.caught)
                EXPECT_EQ(got, pipe.open(end).aPos) << "zoom " << c.zoom << ", reach " << catchReach;
            else
                EXPECT_NE(got, pipe.open(end).aPos) << "zoom " << c.zoom << ", reach " << catchReach;
            EXPECT_EQ(got.y, 0);
        }
    }

    RcRR_t_ other;
    other.setId(9);
    pipe.open(1).setNeighbour(&other);
    EXPECT_TRUE(pipe.isOpenMoveable(0, ZqVectorLong_t_(-100, 0, 0), nullptr));
    EXPECT_FALSE(pipe.isOpenMoveable(0, ZqVectorLong_t_(4000, 0, 0), nullptr));
    EXPECT_FALSE(pipe.isOpenMoveable(1, ZqVectorLong_t_(5000, 0, 0), nullptr));
}
