/*
 * Exercises CRc3dElem_t_, an object around one net element, through its getters and setters, its
 * access to openings by index and the hand-over of the element it holds. The objects are built
 * straight from a kind number, with no net or document behind them. `failure` turns a thrown
 * core::Error into its description, so message text can be checked inside one expectation, while
 * an error number needs a try block of its own.
 */
#include "pipecalc/automation/objects/element_object.h"
#include "pipecalc/elements/element_base.h"
#include "pipecalc/elements/element_types.h"
#include "platform/core/error.h"

#include <gtest/gtest.h>

using namespace pipecalc;

namespace {

/// The description of the error `call` throws.
template <class Call>
QString failure(Call call) {
    try {
        call();
    } catch (const core::Error& error) {
        return error.description();
    }
    // Reached when `call` does not throw. The text matches none of the expected messages, so a
    // missing error fails the check as well.
    return "no failure";
}

}  // namespace

TEST(ElementObject, NewTeeHoldsTheDefaults) {
    CRc3dElem_t_ tee(RcElem_RT);
    EXPECT_EQ(tee.className(), "Rc3dElem_RT_t_");
    EXPECT_EQ(tee.Name(), 1007);
    EXPECT_EQ(tee.Mutant(), 0);
    EXPECT_EQ(tee.Id(), 0);
    // The 9s differ from the expected 0, 0, -1, -1, so a GetDescPos that wrote nothing would fail
    // at the first position.
    long x1 = 9, y1 = 9, x2 = 9, y2 = 9;
    for (long i = 0; i < tee.DescPosCount(); ++i) {
        tee.GetDescPos(i, x1, y1, x2, y2);
        EXPECT_EQ((std::array{x1, y1, x2, y2}), (std::array{0L, 0L, -1L, -1L}));
    }
    EXPECT_EQ(tee.OpenToRoot(), 65535);
    EXPECT_FALSE(tee.NotInNet() || tee.Extra() || tee.DescOff());
    EXPECT_EQ(tee.RaumNrStock(), "     ");
    EXPECT_EQ(tee.HkNr(), "   ");
    for (long i = 0; i < 3; ++i)
        EXPECT_EQ(tee.OpenId(i), 0);
}

TEST(ElementObject, IndexChecksNameTheRangeAndTheMember) {
    CRc3dElem_t_ tee(RcElem_RT);
    CRc3dElem_t_ floorEnd(RcElem_RBO);
    CRc3dElem_t_ cross(RcElem_RX);
    double x, y, z;
    long a, b, c, d;
    // The upper bound depends on what is indexed and on the kind: a tee has openings 0 to 2, a
    // floor end just 0.
    EXPECT_TRUE(
        failure([&] { tee.GetDescPos(2, a, b, c, d); }).startsWith("Idx: 2 out of range [0, 1] in: GetDescPos"));
    EXPECT_TRUE(failure([&] { tee.GetOpenPos(-1, x, y, z); }).startsWith("Idx: -1 out of range [0, 2] in: GetOpenPos"));
    EXPECT_TRUE(failure([&] { tee.OpenLength(3); }).startsWith("Idx: 3 out of range [0, 2] in: get_OpenLength"));
    EXPECT_TRUE(
        failure([&] { floorEnd.GetOpenPos(1, x, y, z); }).startsWith("Idx: 1 out of range [0, 0] in: GetOpenPos"));
    tee.element().nHeldValues = 0;  // as read from the net file
    tee.putOpenLength(2, 4.5f);
    // The object counts openings from 0, the element's record from 1, so index 2 is opening 3
    // here.
    EXPECT_EQ(tee.element().getRcOpening(3).OpenLength, 4.5f);
    EXPECT_TRUE(tee.element().holdsOpenValue(3, RcOpenValue_Length)) << "a value put is written again";
    EXPECT_NO_THROW(cross.putOpenId(3, 8));
    EXPECT_EQ(cross.OpenId(3), 8);
    try {
        tee.PutOpenPos(7, 1, 1, 1);
        FAIL();
    } catch (const core::Error& error) {
        EXPECT_EQ(error.number(), core::errc::objectBase + CRc3dElem_t_::Err_OpenIndex);
    }
}

TEST(ElementObject, PositionsRoundToInternalUnitsAndTextsKeepTheirWidths) {
    CRc3dElem_t_ tee(RcElem_RT);
    tee.PutOpenPos(0, 1.0, -0.00025, 0.00024);
    const auto& p = tee.element().open(0).aPos;
    // One internal unit is 0.0005: 1.0 becomes 2000, -0.00025 is half a unit and rounds away from
    // zero to -1, and 0.00024 is 0.48 units and becomes 0.
    EXPECT_EQ((std::array{p.x, p.y, p.z}), (std::array{2000, -1, 0}));
    double x, y, z;
    tee.GetOpenPos(0, x, y, z);
    EXPECT_DOUBLE_EQ(x, 1.0);
    EXPECT_DOUBLE_EQ(y, -0.0005);
    EXPECT_DOUBLE_EQ(z, 0.0);

    tee.putRaumNrStock("1234567");
    EXPECT_EQ(tee.RaumNrStock(), "12345");
    tee.putRaumNrStock("1");
    EXPECT_EQ(tee.RaumNrStock(), "1    ");
    // Sixteen bits are kept: 65537 is 65536 + 1, which leaves 1.
    tee.putOpenToRoot(65537);
    EXPECT_EQ(tee.OpenToRoot(), 1);
    tee.putNotInNet(true);
    tee.putExtra(true);
    tee.putExtra(false);
    EXPECT_TRUE(tee.NotInNet());
    EXPECT_FALSE(tee.Extra());
    EXPECT_FALSE(tee.DescOff());
}

TEST(ElementObject, HandOverAndClearReplaceTheHeldElement) {
    CRc3dElem_t_ pipe(RcElem_RR);
    pipe.putId(5);
    // The caller now owns the pipe. The object goes on with a fresh element of the same kind,
    // hence id 0 but still name 1002.
    auto taken = pipe.takeElemPtr();
    EXPECT_EQ(taken->getId(), 5u);
    EXPECT_EQ(pipe.Id(), 0);
    EXPECT_EQ(pipe.Name(), 1002);

    CRc3dElem_t_ root(RcElem_ROOT);
    root.putMutant(1);
    root.clear();
    EXPECT_EQ(root.Mutant(), 0);

    // Another kind's element is taken, but the cube members refuse to treat a pipe as a cuboid.
    CRc3dElem_t_ radiator(RcElem_RHK);
    radiator.putCubeSize(1.5f, 0, 0);
    float sx, sy, sz;
    radiator.getCubeSize(sx, sy, sz);
    EXPECT_EQ(sx, 1.5f);
    // -0.00075 is -1.5 units, which rounds to -2 and reads back as -0.001.
    radiator.setCubePos(-0.00075, 0, 0);
    double cx, cy, cz;
    radiator.getCubePos(cx, cy, cz);
    EXPECT_DOUBLE_EQ(cx, -0.001);
    radiator.putElemPtr(std::move(taken));
    EXPECT_EQ(radiator.Id(), 5);
    EXPECT_TRUE(failure([&] { radiator.putCubeSize(1, 1, 1); }).contains("putCubeSize"));
}
