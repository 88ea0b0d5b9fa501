// The leader of a flag from an element drawn as a body: it starts on the body's edge nearest to the flag, unless an
// arrow of another element's flow runs there or close beside its way; then it starts at the nearest place of the edge
// that keeps clear of the arrow, passes it by, and crosses neither the arrow nor the body, and keeps as clear of the
// pipes' lines near it where the edge leaves room. From a pipe's line it starts beside its own arrow, or, where the
// arrow of another pipe lies across that way or at its start, at another place of the line that leaves it alone.
#include "bldmodel/net/inscriptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace bldmodel {
namespace {

using Stroke = std::pair<ZqPoint_t_, ZqPoint_t_>;

double apart(const ZqPoint_t_& p, const Stroke& s) {
    const double dx = double(s.second.x) - s.first.x, dy = double(s.second.y) - s.first.y;
    const double t = std::clamp(((p.x - s.first.x) * dx + (p.y - s.first.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(p.x - (s.first.x + t * dx), p.y - (s.first.y + t * dy));
}

bool crosses(const ZqFlagLeader_t_& l, const Stroke& s) {
    const auto side = [](const ZqPoint_t_& p, const ZqPoint_t_& q, const ZqPoint_t_& r) {
        const double v = double(q.x - p.x) * (r.y - p.y) - double(q.y - p.y) * (r.x - p.x);
        return v > 0 ? 1 : v < 0 ? -1 : 0;
    };
    return side(l.from, l.to, s.first) * side(l.from, l.to, s.second) <= 0 &&
           side(s.first, s.second, l.from) * side(s.first, s.second, l.to) <= 0;
}

TEST(FlagLeader, ALeaderFromABodyStartsClearOfTheArrowsBesideIt) {
    const ZqRect_t_ body(0, 0, 400, 200);
    const ZqPoint_t_ point(200, 100);
    const ZqRect_t_ flag(600, -400, 900, -300);
    const ZqPoint_t_ corner(400, 0);  // the body's corner nearest to the flag
    struct Case {
        const char* what;
        std::vector<Stroke> strokes;
        bool moves;
    };
    const Case cases[] = {
        {"no arrow", {}, false},
        {"an arrow away from the corner", {{{0, 150}, {100, 250}}}, false},
        {"an arrow across the corner", {{{350, -50}, {450, 50}}}, true},
        {"an arrow along the top edge", {{{250, -5}, {450, -5}}}, true},
        {"an arrow's tip beside the way", {{{515, -170}, {560, -200}}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZqLeaderStart_t_ start;
        start.body = body;
        start.strokes = c.strokes;
        start.clearance = 20;
        const ZqFlagLeader_t_ leader = flagLeader(point, start, flag, 0);
        ASSERT_FALSE(leader.isEmpty());
        EXPECT_EQ(leader.from != corner, c.moves) << leader.from.x << ", " << leader.from.y;
        EXPECT_TRUE(leader.from.x == body.x1 || leader.from.x == body.x2 || leader.from.y == body.y1 ||
                    leader.from.y == body.y2)
            << "on the body's edge";
        EXPECT_TRUE(flag.isIn(leader.to)) << "to the flag";
        for (const Stroke& s : c.strokes) {
            EXPECT_GE(apart(leader.from, s), start.clearance);
            EXPECT_FALSE(crosses(leader, s));
            const Stroke way{leader.from, leader.to};
            EXPECT_GE(std::min({apart(leader.to, s), apart(s.first, way), apart(s.second, way)}), start.clearance / 2);
        }
    }
    // A flag over the body keeps its leader from the element's point.
    ZqLeaderStart_t_ start;
    start.body = body;
    start.strokes = {{{0, 90}, {400, 90}}};
    start.clearance = 20;
    EXPECT_EQ(flagLeader(point, start, ZqRect_t_(150, 120, 250, 180), 0).from, point);
}

TEST(FlagLeader, ABodysLeaderKeepsClearOfThePipesLinesWhereTheEdgeLeavesRoom) {
    ZqLeaderStart_t_ start;
    start.body = ZqRect_t_(0, 0, 400, 200);
    start.clearance = 20;
    // An arrow that ends at the body, away from the flag's side.
    start.strokes = {{{-100, 300}, {-20, 220}}};
    const ZqPoint_t_ point(200, 100);
    const ZqRect_t_ flag(600, -400, 900, -300);
    const ZqPoint_t_ corner(400, 0);
    ASSERT_EQ(flagLeader(point, start, flag, 0).from, corner) << "an arrow away from the way moves nothing";
    // A pipe that meets at the tee the body sits on leaves it through the corner nearest to the flag.
    start.others = {{point, {800, -200}}};
    const ZqFlagLeader_t_ leader = flagLeader(point, start, flag, 0);
    EXPECT_NE(leader.from, corner);
    EXPECT_GE(apart(leader.from, start.others[0]), start.clearance);
    EXPECT_FALSE(crosses(leader, start.others[0]));
    EXPECT_TRUE(flag.isIn(leader.to));
    // Pipes across every side leave no such place: the leader keeps clear of the arrow alone, as before.
    start.others = {{{-50, 100}, {450, 100}}, {{200, -50}, {200, 250}}, {{-50, -50}, {450, 250}},
                    {{-50, 250}, {450, -50}}, {{-50, 0}, {450, 0}},     {{400, -50}, {400, 250}}};
    EXPECT_EQ(flagLeader(point, start, flag, 0).from, corner);
}

TEST(FlagLeader, ALeaderFromAPipeStartsWhereItLeavesTheOtherPipesArrowsAlone) {
    // A pipe along x with the arrow of its flow at its middle; a leader starts beside the arrow or at a spare place
    // of the line, one every 20 units.
    const ZqPoint_t_ point(500, 0);
    const std::vector<Stroke> own = {{{520, 0}, {480, 20}}, {{520, 0}, {480, -20}}};
    std::vector<ZqPoint_t_> spare;
    for (int s = 0; s <= 500; s += 20)
        for (const int x : {500 + s, 500 - s})
            if ((x < 460 || x > 540) && (spare.empty() || spare.back().x != x))
                spare.emplace_back(x, 0);
    const ZqRect_t_ flag(380, 150, 480, 200);
    struct Case {
        const char* what;
        std::vector<Stroke> others;
        bool moves;
    };
    const Case cases[] = {
        {"no other arrow", {}, false},
        {"another main's arrow across the way", {{{440, 60}, {480, 80}}, {{440, 60}, {480, 40}}}, true},
        {"another pipe's arrow at the start", {{{440, -5}, {455, -10}}}, true},
        {"another main's arrows all along", {{{-100, 60}, {1100, 60}}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZqLeaderStart_t_ start;
        start.places = {{460, 0}, {540, 0}};
        start.spare = spare;
        start.strokes = own;
        start.others = c.others;
        start.clearance = 20;
        const ZqFlagLeader_t_ leader = flagLeader(point, start, flag, 0);
        ASSERT_FALSE(leader.isEmpty());
        EXPECT_EQ(leader.from.y, 0) << "on the pipe's line";
        EXPECT_EQ(leader.from != ZqPoint_t_(460, 0), c.moves) << leader.from.x;
        EXPECT_TRUE(flag.isIn(leader.to));
        for (const Stroke& s : own)
            EXPECT_FALSE(crosses(leader, s));
        if (c.moves)
            for (const Stroke& s : c.others) {
                EXPECT_FALSE(crosses(leader, s));
                EXPECT_GE(apart(leader.from, s), start.clearance);
            }
    }
}

}  // namespace
}  // namespace bldmodel
