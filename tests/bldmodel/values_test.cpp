/*
 * Pins down the value types of the net and the geometry that works on them, using plain calls with
 * known answers and neither window nor document. Each test builds its own values and shares no
 * state with the others, so their order does not matter. Most cases sit on a boundary where rules
 * tend to slip: shared borders, halves in rounding, empty lists, lines without length. Refused
 * calls are run through errorOf, which hands back the error so that its text can be compared.
 */
#include "bldmodel/net/open_points.h"
#include "bldmodel/net/targets.h"
#include "bldmodel/records/matrix.h"
#include "bldmodel/records/values.h"
#include "bldmodel/records/win_data.h"
#include "bldmodel/snap/geometry.h"
#include "support/support.h"

#include <cmath>
#include <random>
#include <sstream>

namespace bldmodel {
namespace {

using testing_support::errorOf;
using testing_support::HasText;

TEST(Rect, GrowsTestsAndIntersectsWithBordersIncluded) {
    // A fresh rectangle is empty, not a point at the origin: the first point added becomes the
    // whole rectangle instead of stretching it from (0, 0).
    ZqRect_t_ r;
    EXPECT_FALSE(r.isJustified());
    r.add(ZqPoint_t_(5, 5));
    EXPECT_EQ(r, ZqRect_t_(5, 5, 5, 5));
    r.add(ZqRect_t_(0, 2, 3, 8));
    // Each side takes the outer value: x from min(5, 0) to max(5, 3), y from min(5, 2) to max(5,
    // 8).
    EXPECT_EQ(r, ZqRect_t_(0, 2, 5, 8));
    EXPECT_TRUE(r.isIn(ZqPoint_t_(5, 8)));
    EXPECT_FALSE(r.isIn(ZqPoint_t_(6, 8)));
    EXPECT_TRUE(r.intersect(ZqRect_t_(5, 8, 9, 9)));  // a shared corner
    EXPECT_FALSE(r.intersect(ZqRect_t_(6, 0, 9, 9)));
    // The middle of -3 and 0 is -1.5 and is cut toward zero to -1, not down to -2.
    EXPECT_EQ(ZqRect_t_(-3, -3, 0, 0).center(), ZqPoint_t_(-1, -1));
}

TEST(WinData, StartsWithOneEntryAndGrowsToTheViewAskedFor) {
    ZqWinDataContainer_t_ data;
    EXPECT_EQ(data.getCount(), 1);
    data.getData(0).aBox = ZqRect_t_(1, 2, 3, 4);
    // Asking for number 3 creates the entries up to it, so the count becomes 4. The box set in
    // entry 0 before has to survive the growth.
    ZqWinData_t_& third = data.getData(3);
    EXPECT_EQ(data.getCount(), 4);
    third.aBox = ZqRect_t_(5, 6, 7, 8);
    EXPECT_EQ(data.getData(0).aBox, ZqRect_t_(1, 2, 3, 4));
    // A second request for an existing number must not make a new entry, so it gives the same
    // address.
    EXPECT_EQ(&data.getData(3), &third);
    const ZqWinDataContainer_t_ copy(data);
    EXPECT_EQ(copy.getCount(), 4);
    EXPECT_EQ(ZqWinDataContainer_t_(copy).getData(3).aBox, ZqRect_t_(5, 6, 7, 8));
}

TEST(Sorted, FindPosAnswersTheEqualOrTheGreatestSmaller) {
    ZqIdList_t_ ids;
    // The second 3 is dropped. The large id has its top bit set and must come last; compared as a
    // signed number it would be -16 and come first.
    for (std::uint32_t id : {7u, 3u, 12u, 3u, 0xFFFFFFF0u})
        ids.add(id);
    EXPECT_EQ(std::vector<std::uint32_t>(ids.begin(), ids.end()), (std::vector<std::uint32_t>{3, 7, 12, 0xFFFFFFF0u}));
    struct Case {
        std::uint32_t id;
        long pos;
    };
    // In 3, 7, 12, 0xFFFFFFF0 the id 8 is missing, so the answer is position 1, that of 7. Nothing
    // is smaller than 2, hence -1, and an id beyond the last gives the last position, 3.
    for (const Case c : {Case{3, 0}, Case{2, -1}, Case{8, 1}, Case{12, 2}, Case{0xFFFFFFFFu, 3}})
        EXPECT_EQ(ids.findPos(c.id), c.pos) << c.id;
    EXPECT_TRUE(ids.isInList(0xFFFFFFF0u));
    ids.remove(7);
    EXPECT_FALSE(ids.isInList(7));
    ZqIdList_t_ copy;
    // The target holds something of its own, so the comparison fails if assignment adds to the old
    // content instead of replacing it.
    copy.add(99);
    copy = ids;
    EXPECT_EQ(copy, ids);
}

TEST(Matrix, RotatesClockwiseAndRoundsLongVectors) {
    ZqMatrix_t_ m;
    EXPECT_TRUE(m.isReset());
    m.calcRotZ(90);
    EXPECT_EQ(m * ZqVectorFloat_t_(1, 0, 0), ZqVectorFloat_t_(0, -1, 0));
    EXPECT_EQ(m * ZqVectorLong_t_(2000, 0, 0), ZqVectorLong_t_(0, -2000, 0));
    ZqMatrix_t_ back;
    back.calcRotZ(-90);
    // The transpose of a rotation undoes it and so equals the turn by the opposite angle.
    EXPECT_EQ(ZqMatrix_t_(m).transpose(), back);
    // The exact result is (1.414, 0, 0); the vector of whole numbers rounds it to 1.
    EXPECT_EQ(ZqMatrix_t_().calcRotZ(45) * ZqVectorLong_t_(1, 1, 0), ZqVectorLong_t_(1, 0, 0));
    ZqMatrix_t_ twice = m;
    // The matrix is both target and factor, so the product must not read columns it has already
    // overwritten. Two quarter turns make a half turn.
    twice *= twice;
    EXPECT_EQ(twice * ZqVectorFloat_t_(1, 0, 0), ZqVectorFloat_t_(-1, 0, 0));
}

TEST(Matrix, EachRotationTurnsClockwiseSeenFromItsPositiveAxis) {
    using Rotation = ZqMatrix_t_& (ZqMatrix_t_::*)(float);
    struct Case {
        const char* axis;
        Rotation rotate;
        ZqVectorFloat_t_ in, out;
    };
    // Two images per axis fix the sense of the turn about x and y. The third y entry shows that
    // the axis itself stays where it is.
    const Case cases[] = {
        {"x", &ZqMatrix_t_::calcRotX, {0, 1, 0}, {0, 0, -1}}, {"x", &ZqMatrix_t_::calcRotX, {0, 0, 1}, {0, 1, 0}},
        {"y", &ZqMatrix_t_::calcRotY, {1, 0, 0}, {0, 0, 1}},  {"y", &ZqMatrix_t_::calcRotY, {0, 0, 1}, {-1, 0, 0}},
        {"y", &ZqMatrix_t_::calcRotY, {0, 1, 0}, {0, 1, 0}},  {"z", &ZqMatrix_t_::calcRotZ, {1, 0, 0}, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        ZqMatrix_t_ m;
        EXPECT_EQ((m.*c.rotate)(90) * c.in, c.out) << c.axis;
        ZqMatrix_t_ back;
        (back.*c.rotate)(-90);
        EXPECT_EQ(m.transpose(), back) << c.axis;
    }
    // Every element of the turn about y, columns being the images of the unit vectors.
    ZqMatrix_t_ y;
    // Filled with a wrong value first, so that an element calcRotY fails to write shows up.
    y.c0 = {9, 9, 9};
    y.calcRotY(30);
    // The factor turns degrees into radians. For 30 degrees c is about 0.866 and s is 0.5, so the
    // x axis goes to (0.866, 0, 0.5).
    const float c = std::cos(30 * 0.017453292f), s = std::sin(30 * 0.017453292f);
    EXPECT_EQ(y.c0, ZqVectorFloat_t_(c, 0, s));
    EXPECT_EQ(y.c1, ZqVectorFloat_t_(0, 1, 0));
    EXPECT_EQ(y.c2, ZqVectorFloat_t_(-s, 0, c));
}

TEST(OpeningList, TheLastPreferredDirectionIsThatOfTheLastOpeningsFirstCondition) {
    using C = ZqOpenCondition_t_;
    ZqOpeningList_t_ list;
    // An empty list has no last opening, so asking is an error and not a zero vector.
    EXPECT_THAT(errorOf([&] { list.getLastPreferedOpenX(); }).description(), HasText("ZQ_CHECK: size()"));
    const ZqVectorFloat_t_ x(1, 0, 0), y(0, 1, 0);
    list.add(ZqFoundOpen_t_(nullptr, 1, ZqFoundOpen_t_::ZqOpening_Free, C::ZqOpenCondition_Prefered, y, x));
    EXPECT_EQ(list.getLastPreferedOpenX(), y);
    list.add(ZqFoundOpen_t_(nullptr, 1, ZqFoundOpen_t_::ZqOpening_Division, C::ZqOpenCondition_Same, x, y));
    // The first opening still has a preferred direction, but the search does not go back to it.
    EXPECT_EQ(list.getLastPreferedOpenX(), ZqVectorFloat_t_()) << "the last opening's condition is not preferred";
    list.add(ZqFoundOpen_t_(nullptr, 1, ZqFoundOpen_t_::ZqOpening_Replace));
    EXPECT_EQ(list.getLastPreferedOpenX(), ZqVectorFloat_t_()) << "the last opening has no condition";
    ZqFoundOpen_t_ second(nullptr, 1, ZqFoundOpen_t_::ZqOpening_Extra, C::ZqOpenCondition_Same, y, x);
    // The preferred condition is deliberately put second, behind one of another kind.
    second.aConditions.add(C(C::ZqOpenCondition_Prefered, x, y));
    list.add(second);
    EXPECT_EQ(list.getLastPreferedOpenX(), ZqVectorFloat_t_()) << "only the first condition counts";
}

TEST(Geometry, ConvertsMetresHalfAwayFromZero) {
    // One metre is 2000 units, so 1.25 gives 2500. Then -0.00025 is exactly -0.5 and goes to -1,
    // while 0.00024 is 0.48 and goes to 0.
    EXPECT_EQ(ZqVectorFrame_t_::calcMeterToInternal(1.25), 2500);
    EXPECT_EQ(ZqVectorFrame_t_::calcMeterToInternal(-0.00025), -1);
    EXPECT_EQ(ZqVectorFrame_t_::calcMeterToInternal(0.00024), 0);
    EXPECT_DOUBLE_EQ(ZqVectorFrame_t_::calcInternalToMeter(3000), 1.5);
    // The result does not fit a coordinate, and the conversion throws instead of returning a
    // cut-off number.
    EXPECT_THROW(ZqVectorFrame_t_::calcMeterToInternal(1e300), corelib::ZqExceptionError_t_);
}

TEST(Geometry, MeasuresDistancesClipsAndMirrors) {
    using namespace ZqWqInterface_t_;
    EXPECT_FLOAT_EQ(distpntline(ZqPoint_t_(0, 10), ZqPoint_t_(0, 0), ZqPoint_t_(10, 0)), 10);
    // Beyond an end the distance runs to that end: sides 3 and 4 give 5, here and at the other
    // end. distpntstraight takes the line as endless and gives 4 for the same point.
    EXPECT_FLOAT_EQ(distpntline(ZqPoint_t_(-3, 4), ZqPoint_t_(0, 0), ZqPoint_t_(10, 0)), 5);
    EXPECT_FLOAT_EQ(distpntline(ZqPoint_t_(13, 4), ZqPoint_t_(0, 0), ZqPoint_t_(10, 0)), 5);
    EXPECT_FLOAT_EQ(distpntstraight(ZqVectorLong_t_(-3, 4, 0), ZqVectorLong_t_(), ZqVectorLong_t_(10, 0, 0)), 4);
    // Pieces of one and the same straight line count as intersecting even with a gap between them.
    EXPECT_TRUE(intersect(ZqPoint_t_(0, 0), ZqPoint_t_(10, 0), ZqPoint_t_(20, 0), ZqPoint_t_(30, 0)));
    ZqPoint_t_ c1, c2;
    // The first two points are the window, the next two the line. Its ends at x = -10 and 20 are
    // cut back to the window's borders at 0 and 10.
    EXPECT_TRUE(clipWindow({0, 0}, {10, 10}, {-10, 5}, {20, 5}, c1, c2));
    EXPECT_EQ(c1, ZqPoint_t_(0, 5));
    EXPECT_EQ(c2, ZqPoint_t_(10, 5));
    EXPECT_FALSE(clipWindow({0, 0}, {10, 10}, {-10, 20}, {20, 20}, c1, c2));
    // The second vector is the normal of the mirror plane, so only the y part changes its sign.
    EXPECT_EQ(mirror({1, 1, 0}, {0, 1, 0}), ZqVectorFloat_t_(1, -1, 0));
    EXPECT_EQ(projectPoint({0, 0, 0}, {10, 0, 0}, {3, 7, 0}), ZqVectorLong_t_(3, 0, 0));
    // A pipe of no length, met on the way while a body is placed, is its one point.
    EXPECT_EQ(projectPoint({-5989, -7000, 2000}, {-5989, -7000, 2000}, {-5989, -7200, 2000}),
              ZqVectorLong_t_(-5989, -7000, 2000));
}

TEST(Geometry, IntersectsLinesInSpace) {
    using ZqWqInterface_t_::intersect;
    ZqVectorLong_t_ at;
    // The answer is 1 for a meeting point, 0 for lines that pass each other or run parallel, and
    // -1 if one of them has no length.
    EXPECT_EQ(intersect({0, 0, 0}, {10, 0, 0}, {5, -5, 0}, {5, 5, 0}, at), 1);
    EXPECT_EQ(at, ZqVectorLong_t_(5, 0, 0));
    // Seen from above the lines cross, but the second one runs one unit higher.
    EXPECT_EQ(intersect({0, 0, 0}, {10, 0, 0}, {5, -5, 1}, {5, 5, 1}, at), 0);
    EXPECT_EQ(intersect({0, 0, 0}, {10, 0, 0}, {0, 5, 0}, {10, 5, 0}, at), 0);
    EXPECT_EQ(intersect({1, 1, 1}, {1, 1, 1}, {5, -5, 0}, {5, 5, 0}, at), -1);
}

TEST(Geometry, ObliqueLinesThatMeetFarOutAreFound) {
    // Lines through a common point with coordinates in the thousands, in general directions.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-5000, 5000);
    int met = 0;
    for (int i = 0; i < 1000; ++i) {
        const ZqVectorLong_t_ p(coordinate(random), coordinate(random), coordinate(random));
        const ZqVectorLong_t_ d1(coordinate(random) / 10 + 1, coordinate(random) / 10, coordinate(random) / 10 + 3);
        const ZqVectorLong_t_ d2(coordinate(random) / 10, coordinate(random) / 10 + 2, coordinate(random) / 10 - 1);
        // Parallel directions have no single meeting point; such pairs are left out.
        if (d1.sameDirection(d2) != 0)
            continue;
        ZqVectorLong_t_ at;
        // Both stretches contain p, the first from three steps before it to two after, the second
        // from five before to one after, so p is the answer. One unit of deviation is allowed for
        // rounding.
        const short r = ZqWqInterface_t_::intersect(p - d1 * 3, p + d1 * 2, p - d2 * 5, p + d2, at);
        if (r == 1 && (at - p).len() <= 1)
            ++met;
        else
            ADD_FAILURE() << "pair " << i << " answered " << r;
    }
    // Guards against a test that passes because nearly every pair was skipped.
    EXPECT_GT(met, 900);
}

TEST(OpenPoints, StartFreeAndKeepTheirBits) {
    ZqOpenPoint_t_ o;
    EXPECT_FALSE(o.hasNeighbour());
    EXPECT_EQ(o.nOtherEnd, 0xFFFF);
    o.setOpenKind(1);
    // The kinds are bits that add up: the second call joins the first, and a bit never set still
    // reads as zero.
    o.setOpenKind(2);
    EXPECT_NE(o.getOpenKind(2), 0u);
    EXPECT_EQ(o.getOpenKind(4), 0u);
    o.lNeighbourID = 17;
    o.clearVars();
    // After clearVars the neighbour's id is to be found in lLinkedElemNum.
    EXPECT_EQ(o.lLinkedElemNum, 17u);
    EXPECT_EQ(o.lDefined, 0);
    ZqOpenPoint_t_ other;
    other.nNetKind = 3;
    o.nNetKind = 1;
    o.swap(other);
    // The swap carries the link over to the other point, while each point keeps its own net kind.
    EXPECT_EQ(o.nNetKind, 1);
    EXPECT_EQ(other.lNeighbourID, 17u);
    ZqMatrix_t_ identity;
    identity.idendity();
    o.aOpenX = {1, 0, 0};
    o.aOpenY = {0, 1, 0};
    o.calcOpenY(identity);
    EXPECT_EQ(o.aOpenY, ZqVectorFloat_t_(0, 1, 0));
}

TEST(OpenPoints, ContainerRecordsRoundTripAndResizeOnRead) {
    ZqOpenPointContainer_t_ three(3);
    for (std::uint16_t i = 0; i < 3; ++i) {
        three[i].aPos = ZqVectorLong_t_(i, -i, 1000 * i);
        three[i].aOpenX = {0.5f, -1, float(i)};
        three[i].lNeighbourID = 40 + i;
        three[i].nNetKind = 9;
    }
    std::stringstream stream;
    EXPECT_EQ(three.io(nullptr, &stream, 100), 122u);
    EXPECT_EQ(stream.str().size(), 122u);
    // Deliberately one too small: reading has to take the number of openings from the record and
    // not from the container.
    ZqOpenPointContainer_t_ two(2);
    EXPECT_EQ(two.io(&stream, nullptr, 100), 122u);
    ASSERT_EQ(two.getOpenCount(), 3);
    EXPECT_EQ(two[2].aPos, ZqVectorLong_t_(2, -2, 2000));
    EXPECT_EQ(two[1].lNeighbourID, 41u);
    EXPECT_EQ(two[1].nNetKind, 0);  // not stored
    EXPECT_THAT(errorOf([&] { (void)three[3]; }).description(), HasText("open number out of range"));
    // Unlike reading, assignment does not resize. Three openings cannot take over two.
    EXPECT_THAT(errorOf([&] { three = ZqOpenPointContainer_t_(2); }).description(),
                HasText("try to copy container with different size"));
    EXPECT_THAT(errorOf([] { ZqOpenPointContainer_t_ none(0); }).description(),
                HasText("OpenPointContainer: try to create empty container"));
}

}  // namespace
}  // namespace bldmodel
