// The dash patterns of linetypes: how a pattern is built from a linetype record, how linetypes become
// current by name, by layer and by block, how a pattern is laid along a curve, and which segments the display
// draws as one curve.
#include "fixture.h"

#include "bldmodel/cadkit/dash_pattern.h"
#include "bldmodel/cadkit/display.h"
#include "bldmodel/cadkit/reader.h"
#include "bldmodel/cadkit/stroke_font.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

using namespace cadkit;
using cadkit_test::eof;
using cadkit_test::groups;
using cadkit_test::section;

namespace {

Ltype ltypeOf(const QString& name, std::vector<double> elements, int shapeAt = -1) {
    Ltype t;
    t.name = name;
    t.dash_count = int(elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i) {
        LtypeDash d;
        d.length = elements[i];
        d.element_type = int(i) == shapeAt ? 2 : 0;
        t.dashes.push_back(d);
        t.pattern_length += std::fabs(elements[i]);
    }
    return t;
}

/// A drawing whose linetype table holds the given linetypes after "CONTINUOUS".
struct Linetypes {
    explicit Linetypes(std::vector<Ltype> types) {
        drawing.ltypes.clear();
        drawing.ltypes.append(Ltype{});
        for (Ltype& t : types)
            drawing.ltypes.append(std::move(t));
        view = std::make_unique<DisplayView>(drawing);
    }
    Drawing drawing;
    std::unique_ptr<DisplayView> view;
};

std::string ltypeTable(const std::map<std::string, std::vector<double>>& types) {
    std::string body = groups({{0, "TABLE"}, {2, "LTYPE"}, {70, std::to_string(types.size())}});
    for (const auto& [name, elements] : types) {
        double total = 0;
        for (const double e : elements)
            total += std::fabs(e);
        body += groups({{0, "LTYPE"},
                        {2, name},
                        {70, "0"},
                        {3, "-"},
                        {72, "65"},
                        {73, std::to_string(elements.size())},
                        {40, std::to_string(total)}});
        for (const double e : elements)
            body += groups({{49, std::to_string(e)}, {74, "0"}});
    }
    return body + groups({{0, "ENDTAB"}});
}

/// The segments of a drawing with the run each was drawn in (0 outside every run) and the pattern scale.
struct Runs {
    struct Seg {
        double x1, y1, x2, y2;
        std::uint32_t run;
        bool patterned;
        double scale;
        /// The linetype slot of the pattern, -1 when solid.
        int slot;
    };
    explicit Runs(const std::string& text) {
        EXPECT_TRUE(wq_dxf_read(QByteArrayView(text.data(), qsizetype(text.size())), drawing).ok());
        view = std::make_unique<DisplayView>(drawing);
        view->font = &builtinStrokeFont();
        view->sink = [this](double x1, double y1, double x2, double y2, int, int) {
            const bool patterned = wq_run_pattern(*view) != nullptr;
            segs.push_back({x1, y1, x2, y2, view->dash_run, patterned, patterned ? wq_run_dash_scale(*view) : 0,
                            patterned ? view->dash_slot : -1});
        };
        wq_display_all(*view);
    }
    /// How many runs the patterned segments form.
    std::size_t patternedRuns() const {
        std::vector<std::uint32_t> seen;
        for (const Seg& s : segs)
            if (s.patterned && (seen.empty() || seen.back() != s.run))
                seen.push_back(s.run);
        return seen.size();
    }
    Drawing drawing;
    std::unique_ptr<DisplayView> view;
    std::vector<Seg> segs;
};

std::string tables(const std::string& ltypes, const std::string& layerLinetype = "CONTINUOUS") {
    return section("TABLES", ltypes + groups({{0, "TABLE"},
                                              {2, "LAYER"},
                                              {70, "1"},
                                              {0, "LAYER"},
                                              {2, "0"},
                                              {70, "0"},
                                              {62, "7"},
                                              {6, layerLinetype},
                                              {0, "ENDTAB"}}));
}

}  // namespace

TEST(DashPattern, IsBuiltFromTheElementsWithTheFirstSplitIntoHalvesThatOpenAndCloseIt) {
    struct Case {
        const char* what;
        std::vector<double> elements;
        int shapeAt;
        double length;
        std::vector<double> lengths;
        std::vector<int> dashes;
    };
    std::vector<double> twelve;
    for (int i = 0; i < 12; ++i)
        twelve.push_back(i % 2 ? -0.1 : 0.2);
    // A pattern longer than twelve elements is laid out whole, its last dash and gap included.
    std::vector<double> fourteen = twelve;
    fourteen.push_back(0.4);
    fourteen.push_back(-0.3);
    std::vector<double> fourteenLengths{0.1};
    std::vector<int> fourteenDashes{1};
    for (std::size_t i = 1; i < fourteen.size(); ++i) {
        fourteenLengths.push_back(std::fabs(fourteen[i]));
        fourteenDashes.push_back(fourteen[i] >= 0 ? 1 : 0);
    }
    fourteenLengths.push_back(0.1);
    fourteenDashes.push_back(1);
    const std::vector<Case> cases = {
        {"fourteen elements", fourteen, -1, 2.5, fourteenLengths, fourteenDashes},
        {"a shape after the twelfth element", fourteen, 12, 0, {}, {}},
        {"dash and gap", {0.5, -0.25}, -1, 0.75, {0.25, 0.25, 0.25}, {1, 0, 1}},
        {"a gap first", {-0.2, 0.5}, -1, 0.7, {0.1, 0.5, 0.1}, {0, 1, 0}},
        {"a dot", {0.5, -0.25, 0, -0.25}, -1, 1.0, {0.25, 0.25, 0, 0.25, 0.25}, {1, 0, 1, 0, 1}},
        {"a shape among the elements", {0.5, -0.25, 0.1}, 1, 0, {}, {}},
        {"no elements", {}, -1, 0, {}, {}},
    };
    for (const Case& c : cases) {
        Linetypes lt({ltypeOf(QStringLiteral("L"), c.elements, c.shapeAt)});
        wq_load_dash_pattern(*lt.view, 1);
        const DashPattern& p = lt.view->dash;
        EXPECT_DOUBLE_EQ(p.length, c.length) << c.what;
        if (c.lengths.empty())
            continue;
        ASSERT_EQ(p.count, int(c.lengths.size())) << c.what;
        for (std::size_t i = 0; i < c.lengths.size(); ++i) {
            EXPECT_DOUBLE_EQ(p.lengths[i], c.lengths[i]) << c.what << " entry " << i;
            EXPECT_EQ(p.dash[i], c.dashes[i]) << c.what << " entry " << i;
        }
    }
    // Twelve elements give the thirteen entries the pattern holds; a count beyond twelve is cut there.
    Ltype many = ltypeOf(QStringLiteral("L"), twelve);
    many.dash_count = 20;
    Linetypes lt({many});
    wq_load_dash_pattern(*lt.view, 1);
    EXPECT_EQ(lt.view->dash.count, 13);
    EXPECT_DOUBLE_EQ(lt.view->dash.lengths[12], 0.1);
    // A linetype without dashes after a dashed one draws solid, not with the dashes it found.
    Linetypes two({ltypeOf(QStringLiteral("DASHED"), {0.5, -0.25}), ltypeOf(QStringLiteral("PLAIN"), {})});
    wq_load_dash_pattern(*two.view, 1);
    wq_load_dash_pattern(*two.view, 2);
    EXPECT_EQ(two.view->dash.length, 0);
}

TEST(DashPattern, AShapeOrTextAmongTheFirstTwelveElementsMakesThePatternNotSimple) {
    EXPECT_EQ(wq_pattern_is_simple(ltypeOf(QStringLiteral("L"), {0.5, -0.25})), 1);
    EXPECT_EQ(wq_pattern_is_simple(ltypeOf(QStringLiteral("L"), {0.5, -0.25, 0.1}, 2)), 0);
    EXPECT_EQ(wq_pattern_is_simple(ltypeOf(QStringLiteral("L"), {})), 1);
}

TEST(DashPattern, LinetypesBecomeCurrentByNameByLayerAndByBlock) {
    Linetypes lt({ltypeOf(QStringLiteral("HIDDEN"), {0.25, -0.125}), ltypeOf(QStringLiteral("CENTER"), {1.25, -0.25})});
    DisplayView& v = *lt.view;
    Layer hidden;
    hidden.name = QStringLiteral("H");
    hidden.linetype = QStringLiteral("HIDDEN");
    Layer lost;
    lost.name = QStringLiteral("X");
    lost.linetype = QStringLiteral("NOWHERE");
    v.layers = {&hidden, &lost};

    wq_set_linetype_by_name(v, QStringLiteral("CENTER"));
    EXPECT_EQ(v.current_linetype, 2);
    EXPECT_DOUBLE_EQ(v.dash.lengths[0], 0.625);
    wq_set_linetype_by_name(v, QStringLiteral("UNKNOWN"));
    EXPECT_EQ(v.current_linetype, 0);

    // "BYLAYER" takes the current layer's linetype; one the view lacks falls back to slot 0.
    EXPECT_EQ(wq_resolve_linetype(v, QStringLiteral("BYLAYER")), QStringLiteral("CONTINUOUS"));
    EXPECT_EQ(v.current_linetype, 1);
    QString name;
    wq_layer_linetype_name(v, name);
    EXPECT_EQ(name, QStringLiteral("HIDDEN"));
    v.current_layer = 1;
    wq_resolve_linetype(v, QStringLiteral("BYLAYER"));
    EXPECT_EQ(v.current_linetype, 0);

    // "BYBLOCK": slot 0 outside every block; inside one the insert's linetype, or "CONTINUOUS" without one.
    v.current_linetype = 2;
    wq_resolve_linetype(v, QStringLiteral("BYBLOCK"));
    EXPECT_EQ(v.current_linetype, 0);
    v.inside_block = 1;
    v.placement.insert_nested = 1;
    name = QStringLiteral("BYBLOCK");
    wq_byblock_linetype(v, name);
    EXPECT_EQ(name, QStringLiteral("CONTINUOUS"));
    EXPECT_EQ(v.current_linetype, 0);
    wq_resolve_linetype(v, QStringLiteral("CENTER"));  // inside a block this is what "by block" children take
    EXPECT_TRUE(v.byblock_linetype_known);
    v.current_linetype = 0;
    wq_resolve_linetype(v, QStringLiteral("BYBLOCK"));
    EXPECT_EQ(v.current_linetype, 2);
    EXPECT_DOUBLE_EQ(v.dash.lengths[1], 0.25);
}

TEST(DashPattern, APainterTakesItAsDashesAndGapsBeginningWithADash) {
    struct Case {
        const char* what;
        std::vector<double> elements;
        std::vector<double> lengths;
        double start;
    };
    const std::vector<Case> cases = {
        // The two halves of the first dash join across the end; the curve begins in the middle of that dash.
        {"dashed", {0.5, -0.25}, {0.5, 0.25}, 0.25},
        {"dash and dot", {0.5, -0.25, 0, -0.25}, {0.5, 0.25, 0, 0.25}, 0.25},
        // A gap first goes to the end: the curve begins with the half gap, 0.2 before the end of the cycle.
        {"gap first", {-0.4, 0.5}, {0.5, 0.4}, 0.7},
        {"two dashes running into each other", {0.5, 0.3, -0.2}, {0.8, 0.2}, 0.25},
    };
    for (const Case& c : cases) {
        Linetypes lt({ltypeOf(QStringLiteral("L"), c.elements)});
        wq_load_dash_pattern(*lt.view, 1);
        const DashCycle cycle = dashCycle(lt.view->dash);
        ASSERT_EQ(cycle.lengths.size(), c.lengths.size()) << c.what;
        for (std::size_t i = 0; i < c.lengths.size(); ++i)
            EXPECT_NEAR(cycle.lengths[i], c.lengths[i], 1e-12) << c.what << " " << i;
        EXPECT_NEAR(cycle.start, c.start, 1e-12) << c.what;
        EXPECT_FALSE(cycle.solid()) << c.what;
    }
    // Dashes only, or gaps only, draw solid.
    for (const std::vector<double>& e : {std::vector<double>{0.5, 0.5}, std::vector<double>{-0.5}}) {
        Linetypes lt({ltypeOf(QStringLiteral("L"), e)});
        wq_load_dash_pattern(*lt.view, 1);
        EXPECT_TRUE(dashCycle(lt.view->dash).solid());
    }
}

TEST(DashPattern, AWholeNumberOfPatternsFillsACurveAndAShorterCurveIsSolid) {
    struct Case {
        double curve, period;
        bool solid;
        int patterns;
    };
    for (const Case& c : std::vector<Case>{{0.7, 1, true, 0},
                                           {1, 1, false, 1},
                                           {3.4, 1, false, 3},  // 0.4 left over: spread over three patterns
                                           {3.6, 1, false, 4},  // 0.6 left over: one pattern more, a little shorter
                                           {5, 0, true, 0}}) {
        const DashFit fit = fitDashes(c.curve, c.period);
        EXPECT_EQ(fit.solid, c.solid) << c.curve;
        if (c.solid)
            continue;
        EXPECT_EQ(fit.patterns, c.patterns) << c.curve;
        EXPECT_NEAR(fit.patterns * c.period * fit.stretch, c.curve, 1e-12) << c.curve;
    }
}

TEST(DashPattern, EachCurveIsOneRunAndTextsAreSolid) {
    const std::string ltypes = ltypeTable({{"DASHED", {0.5, -0.25}}});
    const auto dashed = [](const std::string& kind, std::initializer_list<cadkit_test::Group> rest) {
        std::string s = groups({{0, kind}, {8, "0"}, {6, "DASHED"}});
        return s + groups(rest);
    };
    const auto vertex = [](double x, double y) {
        return groups({{0, "VERTEX"}, {8, "0"}, {10, std::to_string(x)}, {20, std::to_string(y)}});
    };
    const auto polyline = [&](int flags) {
        return dashed("POLYLINE", {{66, "1"}, {70, std::to_string(flags)}}) + vertex(0, 0) + vertex(5, 0) +
               vertex(5, 5) + groups({{0, "SEQEND"}, {8, "0"}});
    };
    struct Case {
        const char* what;
        std::string entities;
        std::size_t runs;
    };
    const std::vector<Case> cases = {
        {"two lines",
         dashed("LINE", {{10, "0"}, {20, "0"}, {11, "4"}, {21, "0"}}) +
             dashed("LINE", {{10, "4"}, {20, "0"}, {11, "8"}, {21, "0"}}),
         2},
        {"a circle", dashed("CIRCLE", {{10, "0"}, {20, "0"}, {40, "3"}}), 1},
        {"an arc", dashed("ARC", {{10, "0"}, {20, "0"}, {40, "3"}, {50, "0"}, {51, "90"}}), 1},
        {"an ellipse",
         dashed("ELLIPSE", {{10, "0"}, {20, "0"}, {11, "4"}, {21, "0"}, {40, "0.5"}, {41, "0"}, {42, "6.283185307"}}),
         1},
        {"an ellipse shorter than one pattern",
         dashed("ELLIPSE", {{10, "0"}, {20, "0"}, {11, "0.1"}, {21, "0"}, {40, "0.5"}, {41, "0"}, {42, "6.283185307"}}),
         0},
        {"a polyline, each segment anew", polyline(0), 2},
        {"a polyline whose pattern runs on", polyline(128), 1},
        {"a text", dashed("TEXT", {{10, "0"}, {20, "0"}, {40, "1"}, {1, "AB"}}), 0},
    };
    for (const Case& c : cases) {
        const Runs shown(tables(ltypes) + section("ENTITIES", c.entities) + eof());
        ASSERT_FALSE(shown.segs.empty()) << c.what;
        EXPECT_EQ(shown.patternedRuns(), c.runs) << c.what;
    }
}

TEST(DashPattern, ThePatternIsScaledByTheEntityTheDrawingAndTheInsert) {
    const std::string ltypes = ltypeTable({{"DASHED", {0.5, -0.25}}});
    const std::string header = section("HEADER", groups({{9, "$LTSCALE"}, {40, "3"}}));
    const std::string blocks = section("BLOCKS", groups({{0, "BLOCK"},
                                                         {8, "0"},
                                                         {2, "B"},
                                                         {70, "0"},
                                                         {10, "0"},
                                                         {20, "0"},
                                                         {30, "0"},
                                                         {0, "LINE"},
                                                         {8, "0"},
                                                         {6, "DASHED"},
                                                         {10, "0"},
                                                         {20, "0"},
                                                         {11, "4"},
                                                         {21, "0"},
                                                         {0, "ENDBLK"},
                                                         {8, "0"}}));
    const std::string entities =
        groups({{0, "LINE"}, {8, "0"}, {6, "DASHED"}, {48, "2"}, {10, "0"}, {20, "0"}, {11, "4"}, {21, "0"}}) +
        groups({{0, "LINE"}, {8, "0"}, {10, "0"}, {20, "1"}, {11, "4"}, {21, "1"}}) +  // the layer's: solid
        groups({{0, "INSERT"}, {8, "0"}, {2, "B"}, {10, "0"}, {20, "5"}, {41, "2"}, {42, "2"}});
    const Runs shown(header + tables(ltypes) + blocks + section("ENTITIES", entities) + eof());
    ASSERT_EQ(shown.segs.size(), 3u);
    EXPECT_DOUBLE_EQ(shown.segs[0].scale, 6);  // its own 2 times the drawing's 3
    EXPECT_FALSE(shown.segs[1].patterned);
    EXPECT_NEAR(shown.segs[2].scale, 6, 1e-9);  // the insert's 2 times the drawing's 3
}

TEST(DashPattern, AChildByBlockTakesTheLinetypeOfTheInsertThatDrawsIt) {
    // Slot 1 CENTER, slot 2 DASHED (the table is in the order of the names). Block "B" holds a line "by block"; block
    // "N" inserts "B" "by block".
    const std::string ltypes = ltypeTable({{"DASHED", {0.5, -0.25}}, {"CENTER", {1.25, -0.25, 0.25, -0.25}}});
    const auto block = [](const std::string& name, const std::string& child) {
        return groups({{0, "BLOCK"}, {8, "0"}, {2, name}, {70, "0"}, {10, "0"}, {20, "0"}, {30, "0"}}) + child +
               groups({{0, "ENDBLK"}, {8, "0"}});
    };
    const std::string blocks = section(
        "BLOCKS",
        block("B", groups({{0, "LINE"}, {8, "0"}, {6, "BYBLOCK"}, {10, "0"}, {20, "0"}, {11, "4"}, {21, "0"}})) +
            block("N", groups({{0, "INSERT"}, {8, "0"}, {6, "BYBLOCK"}, {2, "B"}, {10, "0"}, {20, "0"}})) +
            // A sibling of a linetype of its own, or an insert of one, drawn first changes nothing for the line "by
            // block".
            block("S",
                  groups({{0, "LINE"}, {8, "0"}, {6, "DASHED"}, {10, "0"}, {20, "0"}, {11, "4"}, {21, "0"}}) +
                      groups({{0, "LINE"}, {8, "0"}, {6, "BYBLOCK"}, {10, "0"}, {20, "1"}, {11, "4"}, {21, "1"}})) +
            block("M",
                  groups({{0, "INSERT"}, {8, "0"}, {6, "DASHED"}, {2, "B"}, {10, "0"}, {20, "0"}}) +
                      groups({{0, "LINE"}, {8, "0"}, {6, "BYBLOCK"}, {10, "0"}, {20, "1"}, {11, "4"}, {21, "1"}})));
    const auto insert = [](const std::string& name, const std::string& linetype, const std::string& y) {
        return groups({{0, "INSERT"}, {8, "0"}, {6, linetype}, {2, name}, {10, "0"}, {20, y}});
    };
    const Runs shown(
        tables(ltypes) + blocks +
        section("ENTITIES",
                insert("B", "DASHED", "0") + insert("N", "CENTER", "5") + insert("B", "BYLAYER", "10") +
                    insert("B", "BYBLOCK", "15") + insert("S", "CENTER", "25") + insert("M", "CENTER", "30") +
                    groups({{0, "LINE"}, {8, "0"}, {6, "BYBLOCK"}, {10, "0"}, {20, "20"}, {11, "4"}, {21, "20"}})) +
        eof());
    ASSERT_EQ(shown.segs.size(), 9u);
    EXPECT_EQ(shown.segs[0].slot, 2);   // the insert's dashes
    EXPECT_EQ(shown.segs[1].slot, 1);   // through a nested insert "by block"
    EXPECT_EQ(shown.segs[2].slot, -1);  // the layer's CONTINUOUS
    EXPECT_EQ(shown.segs[3].slot, -1);  // an insert "by block" outside every block has none to give
    EXPECT_EQ(shown.segs[4].slot, 2);   // a child's own linetype
    EXPECT_EQ(shown.segs[5].slot, 1);   // its sibling "by block" still the insert's
    EXPECT_EQ(shown.segs[6].slot, 2);   // a nested insert of its own linetype
    EXPECT_EQ(shown.segs[7].slot, 1);   // its sibling "by block" still the insert's
    EXPECT_EQ(shown.segs[8].slot, -1);  // a line "by block" outside every block has none either
}

TEST(DashPattern, AlongAPaintedLineEveryDashAndDotKeepsItsPlaceInEveryPattern) {
    using Runs = std::vector<std::pair<double, double>>;
    struct Case {
        const char* name;
        std::vector<double> pixels;
        double offset, length;
        Runs expected;
    };
    const std::vector<Case> cases = {
        // A dash-dot pattern of 5.16 pixels whose gaps are 1.29 wide: the dot grows by 40 % of each gap about its
        // place, and every one of four patterns has both its dash and its dot.
        {"dash dot",
         {2.58, 1.29, 0, 1.29},
         0,
         20.64,
         {{0, 2.58},
          {3.354, 4.386},
          {5.16, 7.74},
          {8.514, 9.546},
          {10.32, 12.9},
          {13.674, 14.706},
          {15.48, 18.06},
          {18.834, 19.866}}},
        // Begun 2 pixels into a pattern of dash 3 and gap 3: the dash before the line has 1 pixel left on it.
        {"offset", {3, 3}, 2, 10, {{0, 1}, {4, 7}, {10, 10}}},
        // Dots 10 apart: each two pixels long about its place, the first cut by the start of the line.
        {"dots", {0, 10}, 0, 25, {{0, 1}, {9, 11}, {19, 21}}},
        // An offset of many patterns and one below zero give the same place.
        {"far offset", {3, 3}, 6002, 10, {{0, 1}, {4, 7}, {10, 10}}},
        {"negative offset", {3, 3}, -4, 10, {{0, 1}, {4, 7}, {10, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runs runs;
        ASSERT_TRUE(layDashes(c.pixels, c.offset, c.length, 2, runs));
        std::erase_if(runs, [](const auto& r) { return r.second - r.first < 1e-9; });
        Runs expected = c.expected;
        std::erase_if(expected, [](const auto& r) { return r.second - r.first < 1e-9; });
        ASSERT_EQ(runs.size(), expected.size());
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_NEAR(runs[i].first, expected[i].first, 1e-9) << i;
            EXPECT_NEAR(runs[i].second, expected[i].second, 1e-9) << i;
        }
    }
    // A gap narrower than a pixel cannot be seen, and a pattern that does not alternate is no pattern: both solid.
    Runs runs;
    EXPECT_FALSE(layDashes({3, 0.9}, 0, 10, 2, runs));
    EXPECT_FALSE(layDashes({3, 2, 1}, 0, 10, 2, runs));
    EXPECT_FALSE(layDashes({1, 1}, 0, 1e9, 2, runs));
}
