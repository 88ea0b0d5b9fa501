/*
 * Builds small DXF drawings as text, shows them through a DisplayView and checks the line segments
 * that reach the view's sink, along with the warnings, counters and extents the view keeps. String
 * helpers write single entities, blocks and tables. Shown joins them into a file, reads it into a
 * Drawing and walks it once, collecting segments in drawing order. Other tests fill a Drawing
 * directly and call single figure functions. A view is built on its drawing, so the drawing must
 * be filled first and outlive it. Further tests cover the stroke font, its control codes and its
 * file loader.
 */
#include "fixture.h"

#include "bldmodel/cadkit/device.h"
#include "bldmodel/cadkit/display.h"
#include "bldmodel/cadkit/reader.h"
#include "bldmodel/cadkit/text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include <QtEndian>

#include <cmath>

using namespace cadkit;
using cadkit_test::eof;
using cadkit_test::groups;
using cadkit_test::section;
using ::testing::HasSubstr;

namespace {

// One call of the view's sink. The layer is an index into the view's layers, not a name, and the
// colour is the one left after inheritance from layers and inserts has been worked out.
struct Seg {
    double x1, y1, x2, y2;
    int layer, color;
};

// std::to_string writes six decimals in fixed notation, so a third arrives in the drawing as
// 0.333333. Expectations on irrational values that pass through here therefore allow about 1e-6
// rather than 1e-9.
std::string num(double v) {
    return std::to_string(v);
}

// Each tuple is name, colour, flags, in that order; a flag value of 4 marks the layer as locked.
// The result is a whole TABLES section, ready to be the first argument of Shown.
std::string layerTable(std::initializer_list<std::tuple<std::string, int, int>> layers) {
    std::string body = groups({{0, "TABLE"}, {2, "LAYER"}, {70, std::to_string(layers.size())}});
    for (const auto& [name, color, flags] : layers)
        body += groups(
            {{0, "LAYER"}, {2, name}, {70, std::to_string(flags)}, {62, std::to_string(color)}, {6, "CONTINUOUS"}});
    return section("TABLES", body + groups({{0, "ENDTAB"}}));
}

// The entities are placed as they are between BLOCK and ENDBLK. With the base point left at the
// origin, a child's coordinates are its offset from the insertion point.
std::string block(const std::string& name, const std::string& entities, double bx = 0, double by = 0) {
    return groups({{0, "BLOCK"}, {8, "0"}, {2, name}, {70, "0"}, {10, num(bx)}, {20, num(by)}, {30, "0"}}) + entities +
           groups({{0, "ENDBLK"}, {8, "0"}});
}

// Colour 256 means by layer and 0 means by block, as DXF has it; other values are colours of the
// line's own. The text ends inside the entity, so further groups appended to it, such as an
// extrusion, still belong to this line.
std::string lineOn(const std::string& layer, int color, double x1, double y1, double x2, double y2) {
    return groups({{0, "LINE"},
                   {8, layer},
                   {62, std::to_string(color)},
                   {10, num(x1)},
                   {20, num(y1)},
                   {30, "0"},
                   {11, num(x2)},
                   {21, num(y2)},
                   {31, "0"}});
}

// The tests fill this with designated initializers, which must follow the order of declaration, so
// moving a field breaks their calls. The defaults describe a plain insert at the origin, by layer
// on "0", unscaled and unturned.
struct InsertArgs {
    std::string block;
    std::string layer = "0";
    int color = 256;
    double x = 0, y = 0;
    double sx = 1, sy = 1, rotation = 0;
    int columns = 1, rows = 1;
    double dc = 0, dr = 0;
    // The z part of the extrusion, whose x and y are written as 0; -1 gives the mirrored insert.
    double ez = 1;
};

std::string insert(const InsertArgs& a) {
    std::string s = groups({{0, "INSERT"},
                            {8, a.layer},
                            {62, std::to_string(a.color)},
                            {2, a.block},
                            {10, num(a.x)},
                            {20, num(a.y)},
                            {30, "0"},
                            {41, num(a.sx)},
                            {42, num(a.sy)},
                            {50, num(a.rotation)}});
    // A grid of one by one is left out of the text, so a plain insert exercises the reader's
    // defaults. A count of 0 differs from 1 and is written, which is how a test asks for a single
    // insert instead of an array.
    if (a.columns != 1 || a.rows != 1)
        s += groups({{70, std::to_string(a.columns)}, {71, std::to_string(a.rows)}, {44, num(a.dc)}, {45, num(a.dr)}});
    // As with the grid, the usual extrusion is left to the reader's default, and only a differing
    // one is spelled out.
    if (a.ez != 1)
        s += groups({{210, "0"}, {220, "0"}, {230, num(a.ez)}});
    return s;
}

/// A drawing read from text and shown into a list of segments.
struct Shown {
    // Reading and drawing both happen here, so a test only looks at the results. The sink captures
    // this, so the object has to stay where it was built for as long as its view is used to draw.
    Shown(const std::string& tables, const std::string& blocks, const std::string& entities, double pdsize = 0,
          int pdmode = 0) {
        std::string header;
        // The point mode reaches the file only together with a size: with pdsize 0 no header is
        // written and pdmode is ignored.
        if (pdsize != 0)
            header = section("HEADER",
                             groups({{9, "$PDSIZE"}, {40, num(pdsize)}, {9, "$PDMODE"}, {70, std::to_string(pdmode)}}));
        // Tables come as a complete section, while blocks and entities are bare contents wrapped
        // here. An empty block text leaves the whole BLOCKS section out.
        const std::string text =
            header + tables + (blocks.empty() ? "" : section("BLOCKS", blocks)) + section("ENTITIES", entities) + eof();
        // The array view only points into the local text, which lives until the read is done. The
        // result is kept rather than checked, so a test that depends on a good read has to look at
        // it itself.
        result = wq_dxf_read(QByteArrayView(text.data(), qsizetype(text.size())), drawing);
        view = std::make_unique<DisplayView>(drawing);
        view->sink = [this](double x1, double y1, double x2, double y2, int layer, int color) {
            segs.push_back({x1, y1, x2, y2, layer, color});
        };
        wq_display_all(*view);
    }
    // Turns a segment's layer index back into a name through the same view that issued it; an
    // index from another view may not match.
    QString layerOf(const Seg& s) const { return view->layers[std::size_t(s.layer)]->name; }

    // Declared before the view, and so destroyed after it, since the view is built on this
    // drawing.
    Drawing drawing;
    ReadResult result;
    std::unique_ptr<DisplayView> view;
    // Nothing clears this list between walks: drawing the same view again appends a second set
    // behind the first.
    std::vector<Seg> segs;
};

}  // namespace

TEST(Display, CheckValuesOfTheFigures) {
    EXPECT_NEAR(wq_text_width(QStringLiteral("W1"), 2), 3.9, 1e-9);

    const Shown circle("", "", groups({{0, "CIRCLE"}, {8, "0"}, {10, "1"}, {20, "2"}, {30, "0"}, {40, "3"}}));
    // A whole circle is 64 chords. Each chord's start must lie on the radius of 3 around (1, 2),
    // which also catches a centre read wrongly.
    ASSERT_EQ(circle.segs.size(), 64u);
    for (const Seg& s : circle.segs)
        EXPECT_NEAR(std::hypot(s.x1 - 1, s.y1 - 2), 3, 1e-9);

    // The mirrored insert: extrusion (0, 0, -1) turns the insertion point and the block with it.
    const Shown mirrored("", block("B", lineOn("0", 256, 0, 0, 2, 1)),
                         insert({.block = "B", .x = 10, .y = 5, .ez = -1}));
    // The block's line runs from (0, 0) to (2, 1), which the insert at (10, 5) moves to (10, 5)
    // and (12, 6). Turning the extrusion round negates x of the result, giving -10 and -12, and
    // leaves y as it is.
    ASSERT_EQ(mirrored.segs.size(), 1u);
    EXPECT_NEAR(mirrored.segs[0].x1, -10, 1e-9);
    EXPECT_NEAR(mirrored.segs[0].y1, 5, 1e-9);
    EXPECT_NEAR(mirrored.segs[0].x2, -12, 1e-9);
    EXPECT_NEAR(mirrored.segs[0].y2, 6, 1e-9);
}

// The flag sits in the drawing's header and not in the view, so a walk with it set writes to the
// drawing. The two lines start at x 0 and x 5, which tells them apart.
TEST(Display, TheDrawLastFlagShowsOnlyTheEntityAppendedLastAndIsThenCleared) {
    Drawing drawing;
    drawing.addEntity(drawing.lineEntity({0, 0, 0}, {1, 0, 0}));
    drawing.addEntity(drawing.lineEntity({5, 5, 0}, {6, 6, 0}));
    drawing.header.draw_last_only = 1;
    DisplayView view(drawing);
    std::vector<Seg> segs;
    view.sink = [&](double x1, double y1, double x2, double y2, int l, int c) {
        segs.push_back({x1, y1, x2, y2, l, c});
    };
    wq_display_all(view);
    ASSERT_EQ(segs.size(), 1u);
    EXPECT_EQ(segs[0].x1, 5);
    EXPECT_EQ(drawing.header.draw_last_only, 0);
    // The second walk uses the same view with the flag now cleared and must give both lines, so
    // leaving out the first one was good for a single walk only.
    segs.clear();
    wq_display_all(view);
    EXPECT_EQ(segs.size(), 2u);
}

// The figures are built relative to a segment. A segment running straight up swaps the roles of x
// and y, so a figure that ignored its direction would land on other points.
TEST(Display, SegmentFiguresTurnWithTheirSegment) {
    Drawing drawing;
    drawing.header.pdsize = 2;
    DisplayView view(drawing);
    std::vector<Seg> segs;
    view.sink = [&](double x1, double y1, double x2, double y2, int l, int c) {
        segs.push_back({x1, y1, x2, y2, l, c});
    };
    // Rounded so that the ends compare as points: the segment runs up from (1, 1) to (1, 3), at 90°.
    const auto drawn = [&](const std::function<void()>& draw) {
        // The sink appends to the one shared list, so it is emptied before each figure; otherwise
        // the comparison would include the segments of the figure before.
        segs.clear();
        draw();
        std::vector<std::array<double, 4>> out;
        // Turning by 90° leaves errors near 1e-16, which an exact comparison of doubles would not
        // forgive. Rounding to six decimals removes them, and a resulting -0.0 still equals 0.0.
        for (const Seg& s : segs)
            out.push_back({std::round(s.x1 * 1e6) / 1e6, std::round(s.y1 * 1e6) / 1e6, std::round(s.x2 * 1e6) / 1e6,
                           std::round(s.y2 * 1e6) / 1e6});
        return out;
    };
    using L = std::vector<std::array<double, 4>>;
    // The midpoint is (1, 2) and half the length is 1, and the expected points below follow from
    // these two. The order of segments and the direction of each are part of the comparison.
    const Vec3 a{1, 1, 0}, b{1, 3, 0};
    // The arm across comes first, through the midpoint from x 0 to x 2, and then the segment
    // itself.
    EXPECT_EQ(drawn([&] { wq_segment_plus(view, a, b); }), (L{{0, 2, 2, 2}, {1, 1, 1, 3}}));
    // The two strokes are the diagonals of the square that has the segment as its middle line,
    // reaching 1 to either side.
    EXPECT_EQ(drawn([&] { wq_segment_cross(view, a, b); }), (L{{2, 1, 0, 3}, {2, 3, 0, 1}}));
    // The last argument is the distance to each side: 0.5 around x = 1 gives sides at 1.5 and 0.5,
    // while the ends stay at y 1 and 3. Four edges run round and close at the first corner.
    EXPECT_EQ(drawn([&] { wq_segment_box(view, a, b, 0.5); }),
              (L{{1.5, 1, 0.5, 1}, {0.5, 1, 0.5, 3}, {0.5, 3, 1.5, 3}, {1.5, 3, 1.5, 1}}));
    // The side corners lie half the segment's length from the midpoint, at (0, 2) and (2, 2). The
    // edges start from the segment's ends in pairs rather than running round the outline.
    EXPECT_EQ(drawn([&] { wq_segment_rhombus(view, a, b); }),
              (L{{1, 1, 0, 2}, {1, 1, 2, 2}, {1, 3, 0, 2}, {1, 3, 2, 2}}));
    // The angle counts from the segment's direction: 90° less 90° points along +x, so a length of
    // 2 from (1, 1) ends at (3, 1).
    EXPECT_EQ(drawn([&] { wq_segment_ray(view, 0, -90, a, b, 2); }), (L{{1, 1, 3, 1}}));
    // Kind 1 goes the length both ways from the first point: 2 down to (1, -1) and 2 up to (1, 3).
    EXPECT_EQ(drawn([&] { wq_segment_ray(view, 1, 0, a, b, 2); }), (L{{1, -1, 1, 3}}));
    // A kind other than 0 and 1, here 2, gives no segment at all rather than falling back on one
    // of them.
    EXPECT_TRUE(drawn([&] { wq_segment_ray(view, 2, 0, a, b, 2); }).empty());
    // The two points are the ends of a diameter, not centre and rim: (1, 1) and (3, 1) give the
    // centre (2, 1) and radius 1.
    const L circle = drawn([&] { wq_segment_circle(view, a, {3, 1, 0}); });
    ASSERT_EQ(circle.size(), 64u);
    for (const auto& s : circle)
        EXPECT_NEAR(std::hypot(s[0] - 2, s[1] - 1), 1, 1e-6);
    // The marks of a point of size 2: a plus and a cross of 2, a tick of 1 upwards, a dot of no length.
    EXPECT_EQ(drawn([&] { wq_point_plus(view, {5, 5, 0}); }), (L{{5, 6, 5, 4}, {4, 5, 6, 5}}));
    EXPECT_EQ(drawn([&] { wq_point_cross(view, {5, 5, 0}); }), (L{{4, 4, 6, 6}, {6, 4, 4, 6}}));
    EXPECT_EQ(drawn([&] { wq_point_tick(view, {5, 5, 0}); }), (L{{5, 5, 5, 6}}));
    // Only the count is checked: a dot must still reach the sink as one segment, or a point shown
    // this way would vanish.
    EXPECT_EQ(drawn([&] { wq_point_dot(view, {5, 5, 0}); }).size(), 1u);
    const Vec3 triangle[] = {{0, 0, 0}, {2, 0, 0}, {1, 2, 0}};
    // Three corners give three edges, the last one leading back to the first corner.
    EXPECT_EQ(drawn([&] { wq_symbol_polygon(view, triangle, 1); }), (L{{0, 0, 2, 0}, {2, 0, 1, 2}, {1, 2, 0, 0}}));
}

// With size 2 around (1, 1) the triangle fills the square from (0, 0) to (2, 2), its tip in the
// middle of the upper side. Comparing the start of each segment visits each corner once, so the
// order of the edges is fixed too.
TEST(Display, PointStyleFiveIsATriangleOfThePointSize) {
    Drawing drawing;
    drawing.header.pdsize = 2;
    DisplayView view(drawing);
    std::vector<Seg> segs;
    view.sink = [&](double x1, double y1, double x2, double y2, int l, int c) {
        segs.push_back({x1, y1, x2, y2, l, c});
    };
    wq_display_point_style(view, {1, 1, 0}, 5);
    ASSERT_EQ(segs.size(), 3u);
    const double expected[3][2] = {{0, 0}, {2, 0}, {1, 2}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(segs[std::size_t(i)].x1, expected[i][0], 1e-9);
        EXPECT_NEAR(segs[std::size_t(i)].y1, expected[i][1], 1e-9);
    }
}

TEST(Display, PointStylesOfTheWholeTableDrawTheirFiguresAndTheRestADot) {
    Drawing drawing;
    drawing.header.pdsize = 2;
    DisplayView view(drawing);
    std::vector<Seg> segs;
    view.sink = [&](double x1, double y1, double x2, double y2, int l, int c) {
        segs.push_back({x1, y1, x2, y2, l, c});
    };
    // Style, segments, and the figure's box in units of the point size around the centre.
    struct Case {
        int style;
        std::size_t segments;
        // Edges as a share of the point size, measured from the centre. With size 2 at (1, 1), a
        // left of -0.5 becomes 1 + 2 * -0.5 = 0 and a top of 0.6 becomes 2.2.
        double left, bottom, right, top;
    };
    // Counts written as sums keep the parts of a composed figure apart. Rows with one segment and
    // a box of zeros are the dot, expected for numbers without a figure, the negative one
    // included.
    const Case cases[] = {
        {17, 10, -0.5, -0.5, 0.5, 0.6},  // the star's top point reaches 0.6
        {25, 4 + 8 + 2, -0.5, -0.5, 0.5, 0.5},
        {27, 8 + 5, -0.5, -0.5, 0.5, 0.5},
        {34, 8 + 2, -0.5, -0.5, 0.5, 0.5},
        {41, 16, -0.5, -0.5, 0.5, 0.5},
        {44, 4, -0.5, -0.5, 0.5, 0.5},
        {45, 26, -0.5, -0.5, 0.4, 0.5},
        {84, 26, -0.5, -0.5, 0.4, 0.5},
        {49, 7, -0.5, -0.4, 0.5, 0.5},
        {54, 4 + 3, -0.5, -0.5, 0.5, 0.5},
        {58, 6, -0.5, -0.5, 0.5, 0.5},
        {59, 6 + 2, -0.5, -0.5, 0.5, 0.5},
        {62, 8 + 3, -0.5, -0.5, 0.5, 0.5},
        {73, 4 + 8 + 2, -0.5, -0.5, 0.5, 0.5},
        {74, 4 + 8 + 1, -0.5, -0.5, 0.5, 0.5},
        {43, 1, 0, 0, 0, 0},
        {79, 1, 0, 0, 0, 0},
        {87, 1, 0, 0, 0, 0},
        {-3, 1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        segs.clear();
        wq_display_point_style(view, {1, 1, 0}, c.style);
        // An assertion that fails here leaves the whole test, so later styles are not tried; the
        // trace above names the style that stopped it.
        ASSERT_EQ(segs.size(), c.segments);
        // The limits start beyond any coordinate drawn here, so the first segment replaces all
        // four.
        double l = 1e300, b = 1e300, r = -1e300, t = -1e300;
        for (const Seg& g : segs) {
            l = std::min({l, g.x1, g.x2});
            b = std::min({b, g.y1, g.y2});
            r = std::max({r, g.x1, g.x2});
            t = std::max({t, g.y1, g.y2});
        }
        EXPECT_NEAR(l, 1 + 2 * c.left, 1e-9);
        EXPECT_NEAR(b, 1 + 2 * c.bottom, 1e-9);
        EXPECT_NEAR(r, 1 + 2 * c.right, 1e-9);
        EXPECT_NEAR(t, 1 + 2 * c.top, 1e-9);
    }
}

// The view and its surface share ownership of the picture through shared pointers. Giving it back
// must drop both references and put the recorded earlier object on the surface.
TEST(Display, TheViewsPictureIsGivenBackWithTheObjectItReplacedMadeCurrentAgain) {
    Drawing drawing;
    DisplayView view(drawing);
    EXPECT_FALSE(view.picture.held());
    // Called with nothing held, this must do no harm, so callers need not ask first.
    wq_free_view_picture(view);  // a new view holds nothing

    const auto before = std::make_shared<PcxArea>();
    const auto picture = std::make_shared<PcxArea>();
    // The state while a picture is shown: it is the surface's current object and is also held by
    // the view, which remembers the object that was current before.
    view.surface_object = picture;
    view.picture = {picture, before, std::vector<std::uint8_t>(64, 1)};
    wq_free_view_picture(view);
    EXPECT_FALSE(view.picture.held());
    EXPECT_FALSE(view.picture.previous);
    EXPECT_EQ(view.surface_object, before);
    // Only the local pointer is left, so neither the view nor the surface still keeps the picture
    // alive.
    EXPECT_EQ(picture.use_count(), 1);

    // Without an object recorded before, the surface lets go of the picture.
    view.surface_object = picture;
    // No previous object is set this time. The expected result is an empty surface, not one still
    // pointing at a picture the view has given up.
    view.picture.object = picture;
    wq_free_view_picture(view);
    EXPECT_FALSE(view.surface_object);
}

// Each case inserts the same block of four lines in another way and compares layer and colour line
// by line. The layers have different colours, so a colour taken from the wrong layer shows up.
TEST(Display, BlocksPassLayerColourAndLockOnAsTheRulesSay) {
    // Layers: A colour 3, B colour 5, L colour 4 locked; the block holds one line each of the
    // kinds of inheritance.
    const std::string tables = layerTable({{"0", 7, 0}, {"A", 3, 0}, {"B", 5, 0}, {"L", 4, 4}});
    const std::string blocks = block("K", lineOn("0", 256, 0, 0, 1, 0) +      // by layer on "0"
                                              lineOn("0", 0, 0, 1, 1, 1) +    // by block
                                              lineOn("B", 256, 0, 2, 1, 2) +  // by layer on B
                                              lineOn("B", 1, 0, 3, 1, 3));    // red on B
    struct Case {
        const char* name;
        InsertArgs insert;
        // layer and colour of the four lines
        std::array<std::pair<const char*, int>, 4> expected;
    };
    // A plain insert has one column and one row, as the reader's defaults give it: it is an array, where only the
    // children on "0" take the insert's layer. A column or row count of 0 makes a single insert, where all do.
    const Case cases[] = {
        {"plain insert on A keeps B's own lines on B",
         {.block = "K", .layer = "A"},
         {{{"A", 3}, {"A", 3}, {"B", 5}, {"B", 1}}}},
        {"plain insert on A, colour 2",
         {.block = "K", .layer = "A", .color = 2},
         {{{"A", 3}, {"A", 2}, {"B", 5}, {"B", 1}}}},
        {"single insert on A, colour 2, draws every line on A",
         {.block = "K", .layer = "A", .color = 2, .columns = 0},
         {{{"A", 3}, {"A", 2}, {"A", 3}, {"A", 1}}}},
        {"array insert on A keeps B's own lines on B",
         {.block = "K", .layer = "A", .color = 2, .columns = 2, .rows = 1, .dc = 10},
         {{{"A", 3}, {"A", 2}, {"B", 5}, {"B", 1}}}},
        {"insert on a locked layer",
         {.block = "K", .layer = "L", .color = 2},
         {{{"L", kLockedColor}, {"L", kLockedColor}, {"B", kLockedColor}, {"B", kLockedColor}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Shown s(tables, blocks, insert(c.insert));
        // The same test on the counts that the comment above the cases describes: both must be
        // above 0 for a grid, so .columns = 0 gives a single insert and one copy.
        const bool array = c.insert.columns > 0 && c.insert.rows > 0;
        const std::size_t copies = array ? std::size_t(c.insert.columns * c.insert.rows) : 1;
        // Two columns and one row give 8 segments. Only the first four, one copy of the block, are
        // compared below.
        ASSERT_EQ(s.segs.size(), 4 * copies);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(s.layerOf(s.segs[i]), QString::fromLatin1(c.expected[i].first)) << i;
            EXPECT_EQ(s.segs[i].color, c.expected[i].second) << i;
        }
        // On a locked layer the insert imposes one colour on its children, even on lines of the
        // unlocked layer B. That override has to be taken back once the insert is done, or it
        // would colour whatever is drawn next.
        EXPECT_EQ(s.view->override_color, kNoOverride);
    }
}

// The line is by block inside INNER, and the insert of INNER is by block inside OUTER, so the
// colour has to pass down two levels from the outermost insert. Layer "0" has colour 7, so taking
// the layer's colour instead of 6 would be noticed.
TEST(Display, NestedByBlockTakesTheOuterInsertsColour) {
    const std::string blocks =
        block("INNER", lineOn("0", 0, 0, 0, 1, 0)) + block("OUTER", insert({.block = "INNER", .color = 0, .x = 5}));
    const Shown s(layerTable({{"0", 7, 0}}), blocks, insert({.block = "OUTER", .color = 6, .x = 100}));
    ASSERT_EQ(s.segs.size(), 1u);
    EXPECT_EQ(s.segs[0].color, 6);
    // The offsets add up: 100 for the outer insert and 5 for the inner one.
    EXPECT_NEAR(s.segs[0].x1, 105, 1e-9);
}

TEST(Display, AnArraysGridTurnsWithTheInsertAsDoesEachCopyAndNestedInsertsCompose) {
    // Three columns 10 apart and two rows 5 apart at (2, 3), turned by 90°: the columns run up from the insertion
    // point, 0, 10 and 20, the rows to its left, 0 and -5, and each copy's line points up.
    const Shown array(
        "", block("P", lineOn("0", 256, 0, 0, 1, 0)),
        insert({.block = "P", .x = 2, .y = 3, .rotation = 90, .columns = 3, .rows = 2, .dc = 10, .dr = 5}));
    // Turning by 90° takes a column step of (10, 0) to (0, 10) and a row step of (0, 5) to (-5,
    // 0). Added to (2, 3), the last copy starts at (-3, 23).
    ASSERT_EQ(array.segs.size(), 6u);
    std::vector<std::pair<double, double>> starts;
    for (const Seg& s : array.segs) {
        starts.emplace_back(std::round(s.x1 * 1e6) / 1e6, std::round(s.y1 * 1e6) / 1e6);
        EXPECT_NEAR(s.x2 - s.x1, 0, 1e-9);
        EXPECT_NEAR(s.y2 - s.y1, 1, 1e-9);
    }
    // Which copy comes first is left open, so the starts are compared as a set without order.
    EXPECT_THAT(starts,
                ::testing::UnorderedElementsAre(std::pair{2.0, 3.0}, std::pair{2.0, 13.0}, std::pair{2.0, 23.0},
                                                std::pair{-3.0, 3.0}, std::pair{-3.0, 13.0}, std::pair{-3.0, 23.0}));

    // Scaled 2 and turned 90° outside, moved by (1, 0) inside.
    const Shown nested("", block("IN", lineOn("0", 256, 0, 0, 1, 0)) + block("OUT", insert({.block = "IN", .x = 1})),
                       insert({.block = "OUT", .x = 10, .sx = 2, .sy = 2, .rotation = 90}));
    // The inner insert moves the line to (1, 0) and (2, 0); scaling gives (2, 0) and (4, 0),
    // turning gives (0, 2) and (0, 4), and the outer insertion point adds 10 to x. Applying the
    // outer transform before the inner one would give other points.
    ASSERT_EQ(nested.segs.size(), 1u);
    EXPECT_NEAR(nested.segs[0].x1, 10, 1e-9);
    EXPECT_NEAR(nested.segs[0].y1, 2, 1e-9);
    EXPECT_NEAR(nested.segs[0].x2, 10, 1e-9);
    EXPECT_NEAR(nested.segs[0].y2, 4, 1e-9);
}

// Three ways a small file could ask for endless or enormous drawing: a block inserting itself, two
// blocks inserting each other, and a vast grid. The walk must return in each case and say which
// block was to blame.
TEST(Display, RunawayBlocksStopWithAWarningNamingTheBlock) {
    const Shown self("", block("SELF", lineOn("0", 256, 0, 0, 1, 0) + insert({.block = "SELF", .x = 1})),
                     insert({.block = "SELF"}));
    // The line is drawn once, on the first pass through the block; the insert of SELF inside it is
    // the one refused.
    EXPECT_EQ(self.segs.size(), 1u);
    ASSERT_EQ(self.view->warnings.size(), 1);
    EXPECT_THAT(self.view->warnings[0].toStdString(), HasSubstr("\"SELF\""));

    const Shown ring(
        "", block("A", insert({.block = "B"})) + block("B", lineOn("0", 256, 0, 0, 1, 0) + insert({.block = "A"})),
        insert({.block = "A"}));
    // A opens B, which draws its line and then asks for A while A is still open. The warning
    // therefore names A, and the line appears once.
    EXPECT_EQ(ring.segs.size(), 1u);
    EXPECT_THAT(ring.view->warnings.join(' ').toStdString(), HasSubstr("\"A\""));

    const Shown huge("", block("H", lineOn("0", 256, 0, 0, 1, 0)),
                     insert({.block = "H", .columns = 100000, .rows = 100000, .dc = 1, .dr = 1}));
    // The grid would have 100000 * 100000 = 10^10 copies, more than a 32-bit int can count. It is
    // refused as a whole, so not even a first part of it is drawn.
    EXPECT_TRUE(huge.segs.empty());
    EXPECT_THAT(huge.view->warnings.join(' ').toStdString(), HasSubstr("\"H\""));
}

TEST(Display, ObjectCoordinatesApplyToTheirKindsOnly) {
    // A circle and an arc with extrusion (0, 0, -1) land mirrored in x; a LINE stays in world
    // coordinates whatever its extrusion.
    const std::string down = groups({{210, "0"}, {220, "0"}, {230, "-1"}});
    // The extrusion groups are appended directly behind each entity, since groups belong to the
    // entity last opened. Both entities carry the same extrusion, so the difference in the result
    // comes from their kind alone.
    const Shown s("", "",
                  groups({{0, "ARC"}, {8, "0"}, {10, "5"}, {20, "0"}, {30, "0"}, {40, "1"}, {50, "0"}, {51, "90"}}) +
                      down + lineOn("0", 256, 1, 1, 2, 1) + down);
    ASSERT_FALSE(s.segs.empty());
    EXPECT_NEAR(s.segs.front().x1, -6, 1e-9);  // the arc's start (6, 0) in its frame
    EXPECT_NEAR(s.segs.front().y1, 0, 1e-9);
    // Had the extrusion been applied to the LINE as well, these would be -1 and -2.
    EXPECT_NEAR(s.segs.back().x1, 1, 1e-9);
    EXPECT_NEAR(s.segs.back().x2, 2, 1e-9);
}

TEST(Display, PolylineBulgesBecomeArcsThroughTheirEnds) {
    // Half circle from (0, 0) to (2, 0), counter-clockwise (bulge 1): it passes below, through (1, -1).
    const Shown s("", "",
                  groups({{0, "POLYLINE"}, {8, "0"},  {66, "1"}, {10, "0"}, {20, "0"},     {30, "0"}, {70, "0"},
                          {0, "VERTEX"},   {8, "0"},  {10, "0"}, {20, "0"}, {30, "0"},     {42, "1"}, {0, "VERTEX"},
                          {8, "0"},        {10, "2"}, {20, "0"}, {30, "0"}, {0, "SEQEND"}, {8, "0"}}));
    // The bulge is the tangent of a quarter of the arc's angle, so 1 means 180°. Half a turn takes
    // 32 chords, half of the 64 of a whole circle.
    ASSERT_EQ(s.segs.size(), 32u);
    EXPECT_NEAR(s.segs.front().x1, 0, 1e-9);
    EXPECT_NEAR(s.segs.back().x2, 2, 1e-9);
    EXPECT_NEAR(s.segs.back().y2, 0, 1e-9);
    // The whole box has to include the arc and not just its two vertices, which both lie at y 0.
    // The lowest point (1, -1) is a quarter turn in, where the 16th of the 32 chords ends.
    EXPECT_NEAR(s.view->grown.min.y, -1, 1e-9);
    EXPECT_NEAR(s.view->grown.max.y, 0, 1e-9);
}

TEST(Display, UndrawnKindsAreCounted) {
    // Two attributes of an insert, one of them flagged invisible, an insert of a block the drawing lacks, one of
    // an external reference and one of an empty block, which loses nothing.
    const std::string attribs = groups({{66, "1"},
                                        {0, "ATTRIB"},
                                        {8, "0"},
                                        {10, "0"},
                                        {20, "0"},
                                        {40, "1"},
                                        {1, "12"},
                                        {2, "NR"},
                                        {70, "0"},
                                        {0, "ATTRIB"},
                                        {8, "0"},
                                        {10, "0"},
                                        {20, "0"},
                                        {40, "1"},
                                        {1, "x"},
                                        {2, "ID"},
                                        {70, "1"},
                                        {0, "SEQEND"},
                                        {8, "0"}});
    const std::string xref = groups({{0, "BLOCK"},
                                     {8, "0"},
                                     {2, "X"},
                                     {70, "4"},
                                     {10, "0"},
                                     {20, "0"},
                                     {30, "0"},
                                     {1, "X.dwg"},
                                     {0, "ENDBLK"},
                                     {8, "0"}});
    // The attribute text opens with group 66, which belongs to the INSERT written just before it,
    // so the two must stay next to each other.
    const Shown s("", block("B", lineOn("0", 256, 0, 0, 1, 0)) + xref + block("LEER", ""),
                  groups({{0, "MTEXT"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "1"}, {1, "x"}}) +
                      groups({{0, "POINT"}, {8, "0"}, {10, "0"}, {20, "0"}}) +
                      groups({{0, "POINT"}, {8, "0"}, {10, "1"}, {20, "0"}}) + insert({.block = "B"}) + attribs +
                      insert({.block = "FEHLT"}) + insert({.block = "X"}) + insert({.block = "LEER"}));
    // The one segment is the line of block B; neither attribute leaves one.
    EXPECT_EQ(s.segs.size(), 1u);
    // The counters are keyed by entity kind or by a phrase for the reason, and these strings must
    // match the view's keys exactly. A missing key makes at() throw, which fails the test.
    EXPECT_EQ(s.view->undrawn.at(QStringLiteral("POINT")), 2);
    EXPECT_EQ(s.view->undrawn.at(QStringLiteral("MTEXT")), 1);
    // The insert carries two attributes, yet only one counts as left out, so an attribute flagged
    // invisible does not pass for a loss.
    EXPECT_EQ(s.view->undrawn.at(QStringLiteral("ATTRIB")), 1);
    EXPECT_EQ(s.view->undrawn.at(QStringLiteral("INSERT ohne Block")), 1);
    EXPECT_EQ(s.view->undrawn.at(QStringLiteral("INSERT einer externen Referenz")), 1);
}

TEST(Display, TheWalkAndABlockDrawTheirOwnKindsAndCountTheOthersAsNotDrawn) {
    // The walk over the drawing leaves points and rays out; a block's children leave out rays only, and draw
    // construction lines and ellipses as the walk does.
    const std::string xline =
        groups({{0, "XLINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {11, "1"}, {21, "0"}, {31, "0"}});
    const std::string ray =
        groups({{0, "RAY"}, {8, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {11, "1"}, {21, "0"}, {31, "0"}});
    const std::string ellipse = groups({{0, "ELLIPSE"},
                                        {8, "0"},
                                        {10, "0"},
                                        {20, "0"},
                                        {30, "0"},
                                        {11, "10"},
                                        {21, "0"},
                                        {31, "0"},
                                        {40, "0.5"},
                                        {41, "0"},
                                        {42, "6.283185307179586"}});
    const std::string point = groups({{0, "POINT"}, {8, "0"}, {10, "1"}, {20, "1"}, {30, "0"}});
    const struct {
        const char* name;
        std::string entity;
        bool drawnAtTop;
        bool drawnInBlock;
    } cases[] = {
        {"LINE", lineOn("0", 256, 0, 0, 1, 0), true, true},
        {"XLINE", xline, true, true},
        {"RAY", ray, false, false},
        {"ELLIPSE", ellipse, true, true},
        {"POINT", point, false, true},
    };
    // Each kind is shown twice in drawings of its own, at the top level and as the only child of a
    // block, so the counters cannot mix.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        const Shown top("", "", c.entity);
        EXPECT_EQ(!top.segs.empty(), c.drawnAtTop && name != QLatin1String("POINT"));
        // This count() is the map's and tells whether the key exists, so it is 0 or 1 however many
        // entities were left out.
        EXPECT_EQ(top.view->undrawn.count(name), c.drawnAtTop ? 0u : 1u);
        const Shown inBlock("", block("B", c.entity), insert({.block = "B"}));
        EXPECT_EQ(inBlock.view->undrawn.count(name), c.drawnInBlock ? 0u : 1u);
        // A point in a block is checked through the counter alone; whether it leaves segments is
        // not asked.
        if (name != QLatin1String("POINT")) {
            EXPECT_EQ(!inBlock.segs.empty(), c.drawnInBlock);
        }
    }
}

TEST(Display, EllipsesAndConstructionLinesOfABlockLieWhereTheInsertPutsThem) {
    // The block's figures at the origin, inserted at (100, 50) twice the size and turned by 90°, give the
    // segments of the same figures drawn at the top level where the insert puts them.
    const auto ellipse = [](double cx, double cy, double mx, double my) {
        return groups({{0, "ELLIPSE"},
                       {8, "0"},
                       {10, num(cx)},
                       {20, num(cy)},
                       {30, "0"},
                       {11, num(mx)},
                       {21, num(my)},
                       {31, "0"},
                       {40, "0.5"},
                       {41, "0"},
                       {42, "6.283185307179586"}});
    };
    const auto xline = [](double bx, double by, double dx, double dy) {
        return groups(
            {{0, "XLINE"}, {8, "0"}, {10, num(bx)}, {20, num(by)}, {30, "0"}, {11, num(dx)}, {21, num(dy)}, {31, "0"}});
    };
    const Shown inBlock("", block("B", ellipse(0, 0, 10, 0) + xline(1, 0, 1, 0)),
                        insert({.block = "B", .x = 100, .y = 50, .sx = 2, .sy = 2, .rotation = 90}));
    // Scaling by 2 and turning by 90° takes the major axis (10, 0) to (0, 20). The construction
    // line's base point (1, 0) goes to (0, 2) and then to (100, 52), and its direction (1, 0)
    // becomes (0, 2).
    const Shown atTop("", "", ellipse(100, 50, 0, 20) + xline(100, 52, 0, 2));
    EXPECT_TRUE(inBlock.view->undrawn.empty());
    // Guards the comparison: two empty lists, or the few segments of a construction line alone,
    // would otherwise count as equal.
    ASSERT_GT(atTop.segs.size(), 4u);
    ASSERT_EQ(inBlock.segs.size(), atTop.segs.size());
    for (std::size_t i = 0; i < atTop.segs.size(); ++i) {
        SCOPED_TRACE(i);
        const Seg& a = inBlock.segs[i];
        const Seg& b = atTop.segs[i];
        // A construction line may run to very large coordinates, where a fixed 1e-9 would be finer
        // than a double can hold. The tolerance grows with the largest coordinate of the segment
        // and never falls below 1e-9.
        const double within =
            1e-9 * std::max({1.0, std::fabs(b.x1), std::fabs(b.y1), std::fabs(b.x2), std::fabs(b.y2)});
        EXPECT_NEAR(a.x1, b.x1, within);
        EXPECT_NEAR(a.y1, b.y1, within);
        EXPECT_NEAR(a.x2, b.x2, within);
        EXPECT_NEAR(a.y2, b.y2, within);
    }
    // The construction line says nothing of the size of the drawing, in a block as at the top.
    EXPECT_NEAR(inBlock.view->grown.max.y, 70, 1e-9);
}

// Group 67 set to 1 puts the second line in paper space, and a tile mode of 0 makes the sheet
// active. The same drawing is shown by two views that differ only in model_space_only.
TEST(Display, AModelOnlyViewPassesOverPaperSpaceWhateverTheTileMode) {
    // Saved with a sheet active: the sheet's frame lies in paper space, in its own coordinates.
    const std::string text =
        section("HEADER", groups({{9, "$TILEMODE"}, {70, "0"}})) +
        section("ENTITIES",
                lineOn("0", 256, 0, 0, 5000, 0) +
                    groups({{0, "LINE"}, {8, "0"}, {67, "1"}, {10, "0"}, {20, "0"}, {11, "420"}, {21, "0"}})) +
        eof();
    Drawing drawing;
    ASSERT_TRUE(wq_dxf_read(QByteArrayView(text.data(), qsizetype(text.size())), drawing).ok());
    for (const bool modelOnly : {false, true}) {
        SCOPED_TRACE(modelOnly);
        DisplayView view(drawing);
        view.model_space_only = modelOnly;
        int segments = 0;
        // Each line is one segment, so counting the calls is enough to tell whether the sheet's
        // line was drawn.
        view.sink = [&](double, double, double, double, int, int) { ++segments; };
        wq_display_all(view);
        // The toolkit's own rule draws the sheet too while it is active.
        EXPECT_EQ(segments, modelOnly ? 1 : 2);
        // What the view passes over is still recorded, under a key of its own, so a caller can
        // report that the sheet was left out.
        EXPECT_EQ(view.undrawn.count(QStringLiteral("Papierbereich")), modelOnly ? 1u : 0u);
    }
}

namespace {

// Horizontal and vertical alignment go into groups 72 and 73; with both at 0 the text starts at
// its first point.
std::string text(const std::string& s, double x, double y, double h, int hor = 0, int ver = 0, double rotation = 0) {
    std::string t = groups({{0, "TEXT"},
                            {8, "0"},
                            {10, num(x)},
                            {20, num(y)},
                            {30, "0"},
                            {40, num(h)},
                            {1, s},
                            {50, num(rotation)},
                            {72, std::to_string(hor)},
                            {73, std::to_string(ver)}});
    // DXF places an aligned text by its second point, so that point is added as soon as either
    // alignment is set. Both points are the same here, which makes (x, y) the anchor in either
    // case.
    if (hor != 0 || ver != 0)
        t += groups({{11, num(x)}, {21, num(y)}, {31, "0"}});
    return t;
}

// Sets the built-in stroke font, which Shown does not do, so this is the way to get segments from
// a text. The list is returned by value and outlives the drawing and view, but its layer indexes
// can then no longer be looked up.
std::vector<Seg> drawText(const std::string& entity) {
    Drawing drawing;
    const std::string file = section("ENTITIES", entity) + eof();
    wq_dxf_read(QByteArrayView(file.data(), qsizetype(file.size())), drawing);
    DisplayView view(drawing);
    view.font = &builtinStrokeFont();
    std::vector<Seg> segs;
    view.sink = [&](double x1, double y1, double x2, double y2, int l, int c) {
        segs.push_back({x1, y1, x2, y2, l, c});
    };
    wq_display_all(view);
    return segs;
}

// Both ends of each segment are taken in, at z 0. With no segments the box stays as constructed,
// so the tests call this on texts they expect to have strokes.
Box3 boxOf(const std::vector<Seg>& segs) {
    Box3 b;
    for (const Seg& s : segs) {
        b.grow({s.x1, s.y1, 0});
        b.grow({s.x2, s.y2, 0});
    }
    return b;
}

}  // namespace

TEST(StrokeFont, UmlautsAndSignsHaveStrokesAndTextsArePlacedByTheirAlignment) {
    // The pointer is tested before the strokes are looked at, since find() gives none for a
    // character without a glyph. A glyph with no strokes fails as well, because it would show as a
    // blank.
    for (const char32_t c : std::u32string(U"ÄÖÜäöüß°±²³€⌀"))
        EXPECT_TRUE(builtinStrokeFont().find(c) && !builtinStrokeFont().find(c)->strokes.empty()) << int(c);
    // The umlaut adds its two dots above the letter.
    const auto plain = drawText(text("Kuche", 0, 0, 2));
    // Byte 0xfc is ü in the single-byte Western code pages, so this also passes through the
    // reader's decoding. The literal is split because a hex escape takes in all hex digits that
    // follow, and the c of "che" is one.
    const auto umlaut = drawText(text("K\xfc"
                                      "che",
                                      0, 0, 2));
    // The two dots take four segments each, and the letter below them is the same as in the plain
    // text.
    EXPECT_EQ(umlaut.size(), plain.size() + 8);
    const Box3 left = boxOf(plain);
    EXPECT_NEAR(left.min.y, 0, 0.05);  // on the base line
    EXPECT_NEAR(left.max.y, 2, 0.2);   // capitals reach the height

    // Centred on the second point; turned by 90° the text runs upwards.
    const Box3 centred = boxOf(drawText(text("Kuche", 10, 10, 2, 1)));
    EXPECT_NEAR((centred.min.x + centred.max.x) / 2, 10, 0.3);
    // Turning by 90° takes (x, y) to (-y, x). What stood above the base line, up to 2, now lies to
    // the left of x = 0, so the right edge stays near 0.
    const Box3 turned = boxOf(drawText(text("Kuche", 0, 0, 2, 0, 0, 90)));
    EXPECT_GT(turned.max.y - turned.min.y, turned.max.x - turned.min.x);
    EXPECT_LT(turned.max.x, 0.05);
}

TEST(StrokeFont, ControlCodesAreShownAsWhatTheyStandFor) {
    struct Case {
        const char* text;
        const char32_t* shown;
    };
    // In %%0650 the code takes exactly three digits, 065, which is A, and the last 0 stays as
    // text. With two digits, as in %%12, or an unknown letter the characters remain as typed. %%u
    // and %%o yield no character, and the letter of a code may be upper or lower case.
    const Case cases[] = {
        {"%%uMASTER", U"MASTER"}, {"45%%d", U"45°"},      {"%%p0.00", U"±0.00"}, {"%%C20", U"⌀20"}, {"100%%%", U"100%"},
        {"%%0650", U"A0"},        {"%%o%%uAB%%u", U"AB"}, {"50%", U"50%"},       {"%%", U"%%"},     {"%%x", U"%%x"},
        {"%%12", U"%%12"},
    };
    for (const Case& c : cases) {
        std::u32string shown;
        for (const ShownCharacter& s : shownText(QString::fromUtf8(c.text)))
            shown += s.c;
        EXPECT_EQ(shown, std::u32string(c.shown)) << c.text;
    }
    const std::vector<ShownCharacter> marked = shownText(QStringLiteral("%%uGREAT%%u ROOM"));
    // GREAT, the blank and ROOM make 5 + 1 + 4 = 10 characters. The second %%u switches the
    // underline off, so indexes 0 to 4 carry it and 5 to 9 do not.
    ASSERT_EQ(marked.size(), 10u);
    EXPECT_TRUE(marked[0].underline && marked[4].underline);
    EXPECT_FALSE(marked[5].underline || marked[9].underline || marked[0].overline);

    // Drawn, the code adds one line under the word and no letters.
    const auto plain = drawText(text("MASTER", 0, 0, 2));
    const auto underlined = drawText(text("%%uMASTER", 0, 0, 2));
    // The line runs under the whole word as a single segment, not as a piece for each letter.
    ASSERT_EQ(underlined.size(), plain.size() + 1);
    EXPECT_NEAR(boxOf(underlined).max.x, boxOf(plain).max.x, 2 * 0.3);  // as wide, to the last advance
    EXPECT_LT(boxOf(underlined).min.y, -0.3);
    // The diameter sign draws its own strokes, not a C: its stroke reaches below the base line.
    EXPECT_LT(boxOf(drawText(text("%%c", 0, 0, 2))).min.y, -0.05);
    // The plain C is the counter-check: it rests on the base line, so the depth found above comes
    // from the diameter sign's stroke.
    EXPECT_NEAR(boxOf(drawText(text("C", 0, 0, 2))).min.y, 0, 0.05);
}

TEST(StrokeFont, MalformedFilesAreRefused) {
    // An owned copy of the built-in file. The variants below start out sharing its bytes, and
    // QByteArray detaches on the first call of data(), so each change stays in its own variant.
    const QByteArray good = builtinStrokeFontFile().toByteArray();
    QByteArray slot300 = good;
    qToLittleEndian<std::int16_t>(300, slot300.data() + 2);
    // Cut to 58 bytes, of which 10 follow the first 48, while the count written at bytes 46 and 47
    // claims 5 elements. The loader has to compare the count with what is left before it reads
    // them.
    QByteArray tooMany = good.left(48 + 10);
    qToLittleEndian<std::int16_t>(5, tooMany.data() + 46);
    // Overwrites the first two bytes of the file with another value and leaves the rest intact.
    QByteArray marker = good;
    qToLittleEndian<std::int16_t>(1, marker.data());
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", QByteArray()}, {"slot 300", slot300}, {"more elements than bytes", tooMany}, {"marker", marker}};
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        // A fresh font and message for each case, so a glyph or an error text cannot come from the
        // case before. A refused file must leave the font empty, not half filled.
        StrokeFont font;
        QString error;
        EXPECT_EQ(wq_load_fonts(bytes, font, error), -1);
        EXPECT_TRUE(font.glyphs.empty());
        EXPECT_FALSE(error.isEmpty());
    }
    // The unchanged file must load, which shows that the refusals above come from the altered
    // bytes.
    StrokeFont font;
    QString error;
    EXPECT_EQ(wq_load_fonts(good, font, error), 0);
    EXPECT_GE(font.glyphs.size(), 95u + 11u);
}

// With 300 layers an index held in one byte could not tell them all apart, and a fixed table of
// 256 slots would be too small. Each line stands on a layer of its own, and the last one must
// still lead to its own name.
TEST(Display, LayerSlotsGrowWithTheDrawing) {
    std::string layers = groups({{0, "TABLE"}, {2, "LAYER"}, {70, "300"}});
    std::string entities;
    for (int i = 0; i < 300; ++i) {
        const std::string name = "L" + std::to_string(i);
        layers += groups({{0, "LAYER"}, {2, name}, {70, "0"}, {62, "1"}, {6, "CONTINUOUS"}});
        entities += lineOn(name, 256, i, 0, i, 1);
    }
    const Shown s(section("TABLES", layers + groups({{0, "ENDTAB"}})), "", entities);
    ASSERT_EQ(s.segs.size(), 300u);
    EXPECT_EQ(s.layerOf(s.segs.back()), "L299");
}

// The parameters of an ellipse count from the major axis, so the first segment starts at that
// axis's end: the centre (1, 1) plus (2c, 2sn), about (2.732, 2).
TEST(Display, EllipsesFollowTheirAxesAndParameters) {
    // Major axis (2, 0) turned by 30°, ratio 0.5: the outline passes through both axis ends.
    const double c = std::cos(30 * kDegToRad), sn = std::sin(30 * kDegToRad);
    const Shown full("", "",
                     groups({{0, "ELLIPSE"},
                             {8, "0"},
                             {10, "1"},
                             {20, "1"},
                             {30, "0"},
                             {11, num(2 * c)},
                             {21, num(2 * sn)},
                             {31, "0"},
                             {40, "0.5"},
                             {41, "0"},
                             {42, num(kTwoPi)}}));
    ASSERT_EQ(full.segs.size(), 64u);
    EXPECT_NEAR(full.segs.front().x1, 1 + 2 * c, 1e-6);
    EXPECT_NEAR(full.segs.front().y1, 1 + 2 * sn, 1e-6);
    // 16 of 64 steps are a quarter turn. The minor axis is the major one turned by 90° and halved,
    // (-sn, c), which gives (1 - sn, 1 + c).
    EXPECT_NEAR(full.segs[16].x1, 1 - sn, 1e-6);  // a quarter on: the minor axis end
    EXPECT_NEAR(full.segs[16].y1, 1 + c, 1e-6);
    // The file holds 6.283185 for the end, about 3e-7 short of a turn, which would leave a gap of
    // some 1.5e-7 in x. Closing within 1e-9 therefore means that such an end is taken as the full
    // turn.
    EXPECT_NEAR(full.segs.back().x2, full.segs.front().x1, 1e-9);  // closed

    const Shown half("", "",
                     groups({{0, "ELLIPSE"},
                             {8, "0"},
                             {10, "0"},
                             {20, "0"},
                             {30, "0"},
                             {11, "2"},
                             {21, "0"},
                             {31, "0"},
                             {40, "0.5"},
                             {41, "0"},
                             {42, num(kPi)}}));
    // Half the parameter range takes half the chords. The outline ends at (-2, 0), and its highest
    // point is half the minor axis, 0.5 * 2 = 1.
    ASSERT_EQ(half.segs.size(), 32u);
    EXPECT_NEAR(half.segs.back().x2, -2, 1e-6);
    EXPECT_NEAR(half.view->grown.max.y, 1, 1e-6);
}

// Chords are counted by the angle covered, so an angle of many turns taken literally would ask for
// a huge number of segments. 360000090 is a million whole turns plus 90, and must draw like 90.
TEST(Display, AnglesFarBeyondATurnDrawAsTheirRemainderAndUnboundedOnesNotAtAll) {
    // The arc's angles are in degrees while the ellipse's parameters are in radians, so the same
    // strings mean different angles to the two: 90 is a quarter turn for the one and over 14 turns
    // for the other.
    const auto arc = [](const std::string& start, const std::string& end) {
        return groups({{0, "ARC"}, {8, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {40, "1"}, {50, start}, {51, end}});
    };
    const auto ellipse = [](const std::string& start, const std::string& end) {
        return groups({{0, "ELLIPSE"},
                       {8, "0"},
                       {10, "0"},
                       {20, "0"},
                       {30, "0"},
                       {11, "2"},
                       {21, "0"},
                       {31, "0"},
                       {40, "0.5"},
                       {41, start},
                       {42, end}});
    };
    // A quarter turn, given as itself and with a start that many turns lie beyond.
    EXPECT_EQ(Shown("", "", arc("360000090", "180")).segs.size(), Shown("", "", arc("90", "180")).segs.size());
    // Near 1e15 neighbouring doubles are 0.125 apart, and at 1e300 far more than a turn, so the
    // exact remainder says little. Only the number of segments is bounded.
    for (const auto& [start, end] : {std::pair{"90", "1e15"}, {"-1e15", "0"}, {"1e300", "0"}, {"0", "1e300"}}) {
        SCOPED_TRACE(std::string(start) + " " + end);
        const size_t drawn = Shown("", "", arc(start, end) + ellipse(start, end)).segs.size();
        EXPECT_GE(drawn, 2u);
        EXPECT_LE(drawn, 2 * 64u + 2);  // never more than a whole turn of each
    }
}

// Within each group of four bits, the bits between the lowest and the highest one set are filled:
// 1001 becomes 1111 and 1010 becomes 1110. A gap that spans the border of two groups stays open.
TEST(Display, ALinePatternHasTheGapsInsideEachGroupOfFourBitsClosed) {
    const struct {
        std::uint16_t word, closed;
    } cases[] = {
        {0x5A95, 0x7EF7},  // 5 → 7, 10 → 14, 9 → 15
        {0xBD00, 0xFF00},  // 11 and 13 → 15; empty groups stay empty
        {0x36C8, 0x36C8},  // groups without inner gaps stay
        {0x0001, 0x0001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.word);
        // The function changes the word in place, so it gets a copy and the table entry stays as
        // it was.
        std::uint16_t word = c.word;
        wq_close_pattern_gaps(word);
        EXPECT_EQ(word, c.closed);
    }
}

namespace {

// Group 2 names the block that holds the dimension's picture, and groups 12 and 22 shift that
// block: a line from x 0 to 2 with cx 3 lands at 3 to 5. The definition point stays at the origin.
std::string dimensionOf(const std::string& blockName, double cx, double cy, const std::string& layer = "0",
                        int color = 256) {
    return groups({{0, "DIMENSION"},
                   {8, layer},
                   {62, std::to_string(color)},
                   {2, blockName},
                   {10, "0"},
                   {20, "0"},
                   {30, "0"},
                   {12, num(cx)},
                   {22, num(cy)},
                   {32, "0"},
                   {70, "0"}});
}

// Returns a reference into the drawing held by s, because extents are asked for by the entity's
// address and a copy would not be found. at() throws for an index past the end.
const Entity& entityAt(const Shown& s, std::size_t i) {
    return s.drawing.entities().at(i);
}

}  // namespace

TEST(Display, AnInsertReachesItsPointAndWhatItsChildrenAndNestedInsertsDraw) {
    const std::string blocks = block("IN", lineOn("0", 256, 0, 0, 1, 0)) +
                               block("OUT", insert({.block = "IN", .x = 5})) +
                               block("FAR", lineOn("Wand", 256, 5, 5, 6, 6)) +
                               block("DIM", lineOn("0", 256, 0, 0, 2, 0)) + block("HOLDS", dimensionOf("DIM", 3, 4));
    const std::string entities = insert({.block = "FAR", .x = 10}) + insert({.block = "OUT", .x = 100}) +
                                 insert({.block = "FAR", .x = 10, .columns = 2, .rows = 1, .dc = 20}) +
                                 insert({.block = "HOLDS", .x = 100, .y = 100}) +
                                 insert({.block = "NONE", .x = 7, .y = 8}) + lineOn("0", 256, -1, -2, 3, 4);
    const Shown s(layerTable({{"0", 7, 0}, {"Wand", 1, 0}}), blocks, entities);
    ASSERT_TRUE(s.result.ok());
    // For case 0 the child lands at (15, 5) to (16, 6), and the insertion point (10, 0) widens the
    // box to (10, 0) and (16, 6). In case 2 the second copy stands 20 further on, which moves the
    // right edge to 36.
    const struct {
        std::size_t at;
        Vec3 min, max;
    } cases[] = {
        {0, {10, 0, 0}, {16, 6, 0}},        // the point and the child away from it
        {1, {100, 0, 0}, {106, 0, 0}},      // only through the nested insert
        {2, {10, 0, 0}, {36, 6, 0}},        // both copies of an array
        {3, {100, 100, 0}, {105, 104, 0}},  // a dimension's block in a block
        {4, {7, 8, 0}, {7, 8, 0}},          // a missing block: the point alone
        {5, {-1, -2, 0}, {3, 4, 0}},        // a line at the top level
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        const Box3 reached = wq_get_extents(*s.view, &entityAt(s, c.at));
        ASSERT_FALSE(reached.empty());
        for (const auto& [got, want] : {std::pair{reached.min, c.min}, std::pair{reached.max, c.max}}) {
            EXPECT_NEAR(got.x, want.x, 1e-9);
            EXPECT_NEAR(got.y, want.y, 1e-9);
            EXPECT_NEAR(got.z, want.z, 1e-9);
        }
    }
    // Drawn again, an insert starts anew from its point rather than keeping what it reached before.
    wq_display_all(*s.view);
    EXPECT_NEAR(wq_get_extents(*s.view, &entityAt(s, 0)).max.x, 16, 1e-9);

    // A view that keeps no extents draws the same segments and the same whole box, and keeps no box of an entity.
    DisplayView lean(s.drawing);
    lean.keep_extents = false;
    std::vector<Seg> segs;
    lean.sink = [&](double x1, double y1, double x2, double y2, int layer, int color) {
        segs.push_back({x1, y1, x2, y2, layer, color});
    };
    wq_display_all(lean);
    ASSERT_EQ(2 * segs.size(), s.segs.size());  // the other view drew the plan twice
    // The loop covers the first walk of the other view, which lies in the front half of its list.
    // The values are compared exactly, since both views must do the same arithmetic.
    for (std::size_t i = 0; i < segs.size(); ++i)
        EXPECT_TRUE(segs[i].x1 == s.segs[i].x1 && segs[i].y1 == s.segs[i].y1 && segs[i].x2 == s.segs[i].x2 &&
                    segs[i].y2 == s.segs[i].y2 && segs[i].layer == s.segs[i].layer && segs[i].color == s.segs[i].color)
            << i;
    EXPECT_EQ(lean.grown.min.x, s.view->grown.min.x);
    EXPECT_EQ(lean.grown.max.y, s.view->grown.max.y);
    for (const auto& c : cases)
        EXPECT_TRUE(wq_get_extents(lean, &entityAt(s, c.at)).empty()) << c.at;
    EXPECT_TRUE(lean.viewports.entity_extents.empty());
}

TEST(Display, ADimensionReachesAsFarAsItsTextAndItsBlock) {
    // The entity is not part of any drawing and lives only in this lambda. Its extents are asked
    // for by address, so the question has to be put before it goes out of scope; the box itself is
    // returned by value.
    const auto reach = [](const QString& text) {
        Drawing drawing;
        Dimension d;
        d.def_point2 = {0, 0, 0};
        d.def_point3 = {10, 0, 0};
        d.def_point = {10, 5, 0};
        // The text stands at y 50, far above the dimension line at y 5, so the box shows at once
        // whether the text was counted.
        d.text_point = {5, 50, 0};
        d.text = text;
        Entity e;
        e.type = EntityType::Dimension;
        e.data = std::move(d);
        DisplayView view(drawing);
        view.font = &builtinStrokeFont();
        view.sink = [](double, double, double, double, int, int) {};
        wq_display_dimension(view, e);
        // Drawing the text must not leave an entry of its own behind: the dimension's is the only
        // one.
        EXPECT_EQ(view.viewports.entity_extents.size(), 1u) << "nothing kept of the text drawn for it";
        return wq_get_extents(view, &e);
    };
    const Box3 withText = reach(QStringLiteral("10"));
    ASSERT_FALSE(withText.empty());
    EXPECT_GT(withText.max.y, 50);
    EXPECT_LT(withText.max.y, 51);
    EXPECT_NEAR(withText.min.x, 0, 1e-6);
    const Box3 lines = reach(QString());
    // The lines reach 0.18 past the definition point's y of 5.
    EXPECT_NEAR(lines.max.y, 5.18, 1e-6) << "without a text only its lines";
    EXPECT_NEAR(lines.max.x, 10, 1e-6);

    const Shown s("", block("D", lineOn("0", 256, 0, 0, 2, 0)), dimensionOf("D", 3, 4));
    // Here the dimension is drawn from its block, whose line from 0 to 2 is shifted by (3, 4). The
    // box starts at x 3, so the definition point at the origin is not taken in.
    const Box3 blockOnly = wq_get_extents(*s.view, &entityAt(s, 0));
    EXPECT_NEAR(blockOnly.min.x, 3, 1e-9);
    EXPECT_NEAR(blockOnly.max.x, 5, 1e-9);
    EXPECT_NEAR(blockOnly.max.y, 4, 1e-9);
}

// A dimension acts on its block as an insert does: its layer replaces "0" only, and its own colour
// goes to the by-block children only. The by-layer line thus turns MASS green, 3, although the
// dimension itself is red, 1.
TEST(Display, ADimensionsBlockDrawsItsLinesOnLayer0OnTheDimensionsLayer) {
    // Layer "0" white, MASS green, B blue; the dimension stands on MASS in red.
    const std::string blocks = block("D", lineOn("0", 256, 0, 0, 1, 0) +    // by layer on "0"
                                              lineOn("0", 0, 0, 1, 1, 1) +  // by block on "0"
                                              lineOn("B", 256, 0, 2, 1, 2));
    const Shown s(layerTable({{"0", 7, 0}, {"MASS", 3, 0}, {"B", 5, 0}}), blocks, dimensionOf("D", 0, 0, "MASS", 1));
    ASSERT_EQ(s.segs.size(), 3u);
    EXPECT_EQ(s.layerOf(s.segs[0]), QStringLiteral("MASS"));
    EXPECT_EQ(s.segs[0].color, 3);
    EXPECT_EQ(s.layerOf(s.segs[1]), QStringLiteral("MASS"));
    EXPECT_EQ(s.segs[1].color, 1);
    EXPECT_EQ(s.layerOf(s.segs[2]), QStringLiteral("B"));
    EXPECT_EQ(s.segs[2].color, 5);
    // The change of layer is for the drawing pass alone. Written back into the block, it would put
    // the lines on MASS for good, and another dimension using the same block could no longer place
    // them on its own layer.
    EXPECT_EQ(s.drawing.blocks.find(QStringLiteral("D"))->entities.front().layer_name, QStringLiteral("0"));
}
