// The background's view: its one viewport, and the segments it records, which the viewport set-up must not move.
#include "cadkit/fixture.h"

#include "bldmodel/cadkit/display.h"
#include "bldmodel/cadkit/drawing.h"
#include "bldmodel/cadkit/reader.h"
#include "bldmodel/document/dxf_container.h"

#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace bldmodel;
using cadkit_test::eof;
using cadkit_test::groups;
using cadkit_test::section;
using ::testing::ElementsAre;

namespace {

/// Layers with a dashed linetype, a locked layer, a block whose line is "by block", inserted plainly, on the locked
/// layer and turned, and a header whose current layer, colour and linetype are not the defaults.
std::string plan() {
    const std::string header = section(
        "HEADER", groups({{9, "$CLAYER"}, {8, "ACHSE"}, {9, "$CECOLOR"}, {62, "3"}, {9, "$CELTYPE"}, {6, "DASHED"}}));
    const std::string tables =
        section("TABLES", groups({{0, "TABLE"},      {2, "LTYPE"},  {70, "1"},       {0, "LTYPE"}, {2, "DASHED"},
                                  {70, "0"},         {3, "__ __"},  {72, "65"},      {73, "2"},    {40, "0.75"},
                                  {49, "0.5"},       {49, "-0.25"}, {0, "ENDTAB"},   {0, "TABLE"}, {2, "LAYER"},
                                  {70, "3"},         {0, "LAYER"},  {2, "WAND"},     {70, "0"},    {62, "1"},
                                  {6, "CONTINUOUS"}, {0, "LAYER"},  {2, "ACHSE"},    {70, "0"},    {62, "3"},
                                  {6, "DASHED"},     {0, "LAYER"},  {2, "GESPERRT"}, {70, "4"},    {62, "4"},
                                  {6, "CONTINUOUS"}, {0, "ENDTAB"}}));
    const std::string blocks = section("BLOCKS", groups({{0, "BLOCK"},
                                                         {8, "0"},
                                                         {2, "B"},
                                                         {70, "0"},
                                                         {10, "0"},
                                                         {20, "0"},
                                                         {30, "0"},
                                                         {0, "LINE"},
                                                         {8, "0"},
                                                         {62, "0"},
                                                         {10, "0"},
                                                         {20, "0"},
                                                         {30, "0"},
                                                         {11, "10"},
                                                         {21, "0"},
                                                         {31, "0"},
                                                         {0, "ENDBLK"},
                                                         {8, "0"}}));
    const std::string entities = section(
        "ENTITIES",
        cadkit_test::line("WAND", 0, 0, 100, 0) +
            groups({{0, "LINE"}, {8, "ACHSE"}, {10, "0"}, {20, "10"}, {11, "100"}, {21, "10"}}) +
            groups({{0, "INSERT"}, {8, "GESPERRT"}, {2, "B"}, {10, "50"}, {20, "50"}, {30, "0"}}) +
            groups({{0, "INSERT"}, {8, "WAND"}, {62, "5"}, {2, "B"}, {10, "0"}, {20, "100"}, {30, "0"}, {50, "90"}}));
    return header + tables + blocks + entities + eof();
}

/// The journal as commands: "layer n", "style n", "color n", "line x1 y1 x2 y2" (internal units).
std::vector<std::string> commands(const ZqDxfContainer_t_& c) {
    using J = Zq3dCommandContainer_t_;
    std::vector<std::string> out;
    J j = c.journal();
    j.startRead(0);
    for (;;) {
        switch (j.getCommand()) {
        case J::Zq3dCommand_Layer: out.push_back("layer " + std::to_string(j.getEnum())); break;
        case J::Zq3dCommand_Style: out.push_back("style " + std::to_string(j.getEnum())); break;
        case J::Zq3dCommand_Color: out.push_back("color " + std::to_string(j.getEnum())); break;
        case J::Zq3dCommand_Line: {
            const ZqVectorLong_t_ a = j.getVector(), b = j.getVector();
            out.push_back("line " + std::to_string(a.x) + " " + std::to_string(a.y) + " " + std::to_string(b.x) + " " +
                          std::to_string(b.y));
            break;
        }
        default: return out;
        }
    }
}

}  // namespace

TEST(DxfViewport, TheBackgroundsViewportLooksDownOnTheCentreOfWhatWasRead) {
    const std::string text = plan();
    cadkit::Drawing drawing;
    cadkit::wq_dxf_read(QByteArrayView(text.data(), qsizetype(text.size())), drawing);
    cadkit::DisplayView view(drawing);
    setUpDxfViewport(view, drawing);

    const cadkit::Vport* vp = view.viewports.slots[0];
    ASSERT_NE(vp, nullptr);
    EXPECT_EQ(vp->name, QStringLiteral("0"));
    EXPECT_EQ(vp, drawing.vports.find(QStringLiteral("0")));
    EXPECT_EQ(vp->view_direction, (cadkit::Vec3{0, 0, 1}));
    const cadkit::Box3& read = drawing.header.reading_extents;
    EXPECT_EQ(vp->view_target, (read.min + read.max) * 0.5);
    EXPECT_DOUBLE_EQ(vp->lens_length, 500);
    EXPECT_EQ(vp->lower_left, (cadkit::Vec3{0, 0, 0}));
    EXPECT_EQ(vp->upper_right, (cadkit::Vec3{1, 1, 0}));
    EXPECT_EQ(vp->flags & 64, 64);
    // Only slot 0 was switched on and is tracked; the view was reset and filled from the drawing.
    EXPECT_EQ(view.pick.tracked[0], 0);
    EXPECT_EQ(std::count(view.pick.tracked.begin(), view.pick.tracked.end(), -1), cadkit::PickState::kSlots - 1);
    EXPECT_EQ(view.viewports.reset_done, 1);
    EXPECT_EQ(view.colors.pens_enabled, 1);
    EXPECT_EQ(view.current_layer, cadkit::wq_find_view_layer_slot(view, QStringLiteral("ACHSE")));
}

TEST(DxfViewport, TheRecordedSegmentsStayWhereTheyWere) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.dxf"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(plan().c_str());
    f.close();
    ZqDxfContainer_t_ c;
    ASSERT_TRUE(c.loadDxf(path, {}));
    // Recorded before the viewport was set up, the same commands: mm at 2 internal units each; the locked
    // layer's insert in 9007, the turned insert's "by block" line in the insert's colour 5. The dashed layer's line
    // names its own pattern, the first of the background: the dash of 0.5 mm and the gap of 0.25 mm as 1 and 0.5
    // internal units, the line beginning in the middle of the dash.
    ASSERT_EQ(c.dashes().size(), 1u);
    EXPECT_THAT(c.dashes()[0].aLengths, ElementsAre(1.0f, 0.5f));
    EXPECT_DOUBLE_EQ(c.dashes()[0].dStart, 0.5);
    EXPECT_THAT(commands(c), ElementsAre("layer 2", "style 0", "color 1", "line 0 0 200 0", "layer 3",
                                         "style " + std::to_string(ZqDxfContainer_t_::dashStyleBase), "color 3",
                                         "line 0 20 200 20", "layer 4", "style 0", "color 9007", "line 100 100 120 100",
                                         "layer 2", "style 0", "color 5", "line 0 200 0 220"));
}
