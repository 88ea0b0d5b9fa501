/*
 * Tests the 3D document and what works with it: projection, snapping, view ids, hit counts, DXF
 * export, and the link that reports to the host and the status bar. Where a window is needed, a
 * Sandbox comes first and a NetWindow is opened on its folder; the test then acts on the window's
 * document, container or link. Screen, host and status bar record what they are given, so a log is
 * often cleared just before the step whose output is compared. The export tests add an element
 * that has been given an id by the document, draw it into a file and read the file back as lines,
 * and some then draw the element on the screen again.
 */
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/document/dxf_output.h"
#include "bldmodel/document/mode.h"
#include "bldmodel/net/search_list.h"
#include "net_fixture.h"
#include "support/support.h"

#include <algorithm>

#include <QFile>

namespace bldmodel {
namespace {

using testing_support::errorOf;
using testing_support::HasText;

// Changes the object it is given and returns the same one, so the projection set last stays in
// force after the expression.
Zq3dData_t_& projected(Zq3dData_t_& data, std::int32_t kind, float alpha, float beta) {
    data.setProjection(kind, alpha, beta);
    return data;
}

TEST(Projection, MapsModelPointsAsTheRowsSay) {
    Zq3dData_t_ data;
    struct Case {
        std::int32_t kind;
        float alpha, beta;
        ZqVectorLong_t_ model;
        ZqPoint_t_ screen;
    };
    // The isometric rows follow from turning x and y by alpha first. For (2000, 0, 0) at 45
    // degrees both become 1414; the screen x is their difference times cos 30, which is 0, and the
    // screen y is minus half their sum, which is -1414. Height is taken off y in full, so z = 2000
    // gives -2000. The side view drops the model's y and shows (x, -z).
    const Case cases[] = {
        {ZqProjection_Dimetrie, 30, 10, {2000, 4000, 6000}, {-3427, -7000}},
        {ZqProjection_Isometrie, 20, 0, {3000, -1000, 500}, {2663, -2124}},
        {ZqProjection_Side, 0, 0, {1234, -777, 4000}, {1234, -4000}},
        {ZqProjection_Isometrie, 45, 0, {2000, 0, 0}, {0, -1414}},
        {ZqProjection_Isometrie, 45, 0, {0, 0, 2000}, {0, -2000}},
        {ZqProjection_Isometrie, 0, 0, {0, 2000, 0}, {-1732, -1000}},
    };
    for (const Case& c : cases) {
        const ZqPoint_t_ p = projected(data, c.kind, c.alpha, c.beta).projectionStandard(c.model);
        // Screen points are whole units, so the expected numbers may be one unit off through
        // rounding.
        EXPECT_NEAR(p.x, c.screen.x, 1) << c.kind << " " << c.alpha;
        EXPECT_NEAR(p.y, c.screen.y, 1) << c.kind << " " << c.alpha;
    }
    EXPECT_EQ(projected(data, ZqProjection_Isometrie, 45, 0).getAxes(), 3);
    EXPECT_EQ(projected(data, ZqProjection_Top, 0, 0).getAxes(), 3);
    EXPECT_EQ(projected(data, ZqProjection_Side, 0, 0).getAxes(), 5);
    // The refused kind must not disturb the object: the side view set just before is still in
    // force afterwards.
    EXPECT_THAT(errorOf([&] { data.setProjection(5, 0, 0); }).description(),
                HasText("3dDataError: unknown projection"));
    EXPECT_EQ(data.getProjection(), ZqProjection_Side);
}

TEST(Projection, MapsScreenPointsBackAlongTheSectorsAxis) {
    Zq3dData_t_ data;
    data.setProjection(ZqProjection_Isometrie, 0, 0);
    struct Case {
        std::int32_t mode;
        ZqPoint_t_ screen;
        ZqVectorLong_t_ model;
    };
    // At alpha 0 a model x of 100 shows at (87, -50), a y of 100 at (-87, -50) and a z of 100 at
    // (0, -100), so the first rows simply go back. Where only x and y may change, a point straight
    // up lies on no permitted axis and gives zero. In the free plane the same point needs x - y =
    // 0 and (x + y) / 2 = 100, hence (100, 100, 0).
    const Case cases[] = {
        {ZqMove_XYZ, {87, -50}, {100, 0, 0}},      {ZqMove_XYZ, {-87, -50}, {0, 100, 0}},
        {ZqMove_XYZ, {0, -100}, {0, 0, 100}},      {ZqMove_XYZ, {0, 0}, {0, 0, 0}},
        {ZqMove_XY, {0, -100}, {0, 0, 0}},         {ZqMove_freeXY, {87, -50}, {100, 0, 0}},
        {ZqMove_freeXY, {0, -100}, {100, 100, 0}},
    };
    for (const Case& c : cases) {
        data.setMoveMode(c.mode);
        EXPECT_EQ(data.getPoint3D(c.screen), c.model) << c.mode << " " << c.screen.x << "," << c.screen.y;
    }
    data.setProjection(ZqProjection_Top, 0, 0);
    data.setMoveMode(ZqMove_XYZ);
    // Seen from the top, model y grows upwards while screen y grows downwards, so -100 on the
    // screen becomes +100 in the model.
    EXPECT_EQ(data.getPoint3D({100, 0}), ZqVectorLong_t_(100, 0, 0));
    EXPECT_EQ(data.getPoint3D({0, -100}), ZqVectorLong_t_(0, 100, 0));
}

// With the raster on, a way along an axis is snapped in its length from the start, which keeps its other
// coordinates however far off the raster it lies (a point on a pipe); in a free plane the point's coordinates in
// the plane are snapped and the start's height over it stays.
TEST(Mouse, TheRasterSnapsTheWayAlongAnAxisAndThePlaneCoordinatesOfAFreePlane) {
    testing_support::Sandbox sandbox;
    testing::NetWindow window(sandbox.folder.path());
    window.container.setFlag(ZqDataContainer_t_::rasterOn);
    window.container.lRasterSize = 200;
    ZqModeABC_t_* mode = window.container.currentMode();
    ASSERT_TRUE(mode);
    struct Case {
        std::int32_t move;
        ZqVectorLong_t_ start, cur, snapped;
    };
    // Worked with the raster of 200: a way of 5590 is 27.95 steps and becomes 28, or 5600. From y
    // = 10 to 1290 the way is 1280, or 6.4 steps, so 1200 is added to the start and gives 1210.
    // The way from 3245 to 1045 is exactly 11 steps and stays, though 1045 itself is off the
    // raster. In the free plane 1234 becomes 1200 whatever the start is, and half a step, 100,
    // goes away from zero to 200.
    const Case cases[] = {
        {ZqMove_XYZ, {0, 0, 0}, {1234, 0, 0}, {1200, 0, 0}},
        {ZqMove_XYZ, {2009, 0, 0}, {2009, 0, 5590}, {2009, 0, 5600}},
        {ZqMove_XYZ, {3245, 0, 0}, {3245, -1290, 0}, {3245, -1200, 0}},
        {ZqMove_XY, {3245, 10, 3015}, {1045, 10, 3015}, {1045, 10, 3015}},
        {ZqMove_XY, {3245, 10, 3015}, {3245, 1290, 3015}, {3245, 1210, 3015}},
        {ZqMove_freeXY, {0, 0, 0}, {1234, -1234, 0}, {1200, -1200, 0}},
        {ZqMove_freeXY, {0, 0, 0}, {100, -100, 0}, {200, -200, 0}},
        {ZqMove_freeXY, {3245, 0, 3015}, {1234, -1234, 3015}, {1200, -1200, 3015}},
    };
    for (const Case& c : cases) {
        window.document.setMoveMode(c.move);
        ZqPoint_t_ start(0, 0);
        ZqVectorLong_t_ start3d = c.start;
        window.document.tie(start, start3d, {0, 0}, c.cur);
        EXPECT_EQ(mode->getCur3d(), c.snapped)
            << "move mode " << c.move << " from " << c.start.x << "," << c.start.y << "," << c.start.z;
    }
    // The same start and end as in the second row, so the difference between 5590 and 5600 comes
    // from the flag alone.
    window.container.resetFlag(ZqDataContainer_t_::rasterOn);
    ZqPoint_t_ start(0, 0);
    ZqVectorLong_t_ start3d(2009, 0, 0);
    window.document.tie(start, start3d, {0, 0}, {2009, 0, 5590});
    EXPECT_EQ(mode->getCur3d(), ZqVectorLong_t_(2009, 0, 5590)) << "without the raster the point is as given";
}

TEST(Document, TakesTheLowestFreeViewIdAndKeepsZoomWithinBounds) {
    // The inner block matters: both ids are given back when a and b are destroyed at its end, and
    // only then can c draw the first one again.
    std::uint16_t first = 0;
    {
        Zq3dData_t_ a;
        first = a.getViewId();
        Zq3dData_t_ b;
        EXPECT_EQ(b.getViewId(), first + 1);
    }
    Zq3dData_t_ c;
    EXPECT_EQ(c.getViewId(), first);
    // The flag test returns the masked bits and not a truth value, so a set AllVisible reads as 4.
    EXPECT_EQ(c.getFlag(Zq3dData_t_::AllVisible), 4);
    EXPECT_FLOAT_EQ(c.getCatch(), 250);
    // The result tells whether the wish was taken as it stands: 5 is cut to 4 and 0.0001 is raised
    // to 0.0005, and both give false.
    EXPECT_FALSE(c.setZoom(5, true));
    EXPECT_FLOAT_EQ(c.getZoom(), 4);
    EXPECT_FALSE(c.setZoom(0.0001f, true));
    EXPECT_FLOAT_EQ(c.getZoom(), 0.0005f);
    // Below the bounded zoom the catch distance squared no longer fits 32 bits.
    EXPECT_TRUE(c.setZoom(0.0001f, false));
    // This is 50000 squared, more than the 2147483647 a signed 32-bit number can hold, hence the
    // LL constant.
    EXPECT_EQ(c.getCatchSquare(), 2500000000LL);
}

TEST(Document, APrintCopySharesTheScreensViewAndKeepsOnlyItsBackgroundAndRangeFlags) {
    testing_support::Sandbox sandbox;
    testing::NetWindow window(sandbox.folder.path());
    Zq3dData_t_& screen = window.document;
    // Two flags the print is expected to keep and two it is expected to drop; AllVisible is
    // already on by default, which is why it turns up in the comparison below.
    screen.setFlag(Zq3dData_t_::DxfVisible | Zq3dData_t_::DxfColored | Zq3dData_t_::SelectionDrawn |
                   Zq3dData_t_::MaskDrawn);
    screen.setZoom(0.5f, true);
    screen.setDxfPos({100, 200, 300});
    screen.setProjection(ZqProjection_Dimetrie, 30, 10);
    const std::uint16_t screenId = screen.getViewId();
    std::uint16_t own = 0;
    {
        Zq3dData_t_ print;
        // Has to be read before the print is connected, because from then on getViewId gives the
        // screen's id.
        own = print.getViewId();
        EXPECT_FALSE(print.isPrint());
        print.connectPrint(screen);
        EXPECT_TRUE(print.isPrint());
        EXPECT_EQ(print.getViewId(), screenId);
        EXPECT_EQ(print.getFlag(0xFF), Zq3dData_t_::DxfVisible | Zq3dData_t_::DxfColored | Zq3dData_t_::AllVisible);
        EXPECT_EQ(print.getDataContainer(), &window.container);
        EXPECT_EQ(print.getSearchList(), screen.getSearchList());
        // The print shares the element search and the inscriptions with the screen, but has no
        // search list for the inscriptions.
        EXPECT_EQ(print.getInfoSearchList(), nullptr);
        EXPECT_EQ(print.getInscriptions(), screen.getInscriptions());
        EXPECT_FLOAT_EQ(print.getZoom(), 0.5f);
        EXPECT_FLOAT_EQ(print.getCatch(), 250) << "the catch values stay those of the print's own zoom";
        EXPECT_EQ(print.dxfPos(), ZqVectorLong_t_(100, 200, 300));
        EXPECT_EQ(print.getProjection(), ZqProjection_Dimetrie);
        EXPECT_EQ(print.projectionStandard({2000, 4000, 6000}), screen.projectionStandard({2000, 4000, 6000}));
        // Bound again, it keeps the id it drew.
        print.connectPrint(screen);
        EXPECT_EQ(print.getViewId(), screenId);
    }
    // The print gave its own id back and left the screen's in use, with the hit search it borrowed.
    Zq3dData_t_ next;
    EXPECT_EQ(next.getViewId(), own);
    EXPECT_NE(next.getViewId(), screenId);
    ASSERT_TRUE(window.pipe({0, 0, 0}, {4000, 0, 0}));
    // The bounds are halved so that the width of the rectangle still fits: 1073741823 + 1073741824
    // is exactly INT32_MAX. With the full limits the subtraction would overflow.
    EXPECT_EQ(screen.getHitCount(ZqRect_t_(INT32_MIN / 2, INT32_MIN / 2, INT32_MAX / 2, INT32_MAX / 2)), 1u);
}

TEST(Document, TheHitCountAddsTheInscriptionsThatShowInTheRectangleToTheElementsDrawnAcrossIt) {
    testing_support::Sandbox sandbox;
    testing::NetWindow window(sandbox.folder.path());
    Zq3dData_t_& data = window.document;
    // In the top view the three pipes lie apart on the screen, so a small rectangle meets one pipe
    // at most.
    data.setProjection(ZqProjection_Top, 0, 0);
    ASSERT_TRUE(window.pipe({0, 0, 0}, {4000, 0, 0}));
    auto* labelled = new testkinds::TestLabelledPipe({0, 8000, 0}, {4000, 8000, 0}, QString("DN 20"));
    ASSERT_TRUE(window.place(labelled));
    auto* unlabelled = new testkinds::TestLabelledPipe({0, 16000, 0}, {4000, 16000, 0}, core::Variant());
    ASSERT_TRUE(window.place(unlabelled));
    // Both inscriptions lie far right of their pipes; only the one with a line counts.
    for (ZqElementsABC_t_* e : {static_cast<ZqElementsABC_t_*>(labelled), static_cast<ZqElementsABC_t_*>(unlabelled)}) {
        // The inscription's box starts 20000 screen units to the right of the pipe's first end,
        // far beyond the pipe's own length of 4000. A hit there can therefore not come from the
        // pipe.
        const ZqPoint_t_ at = data.projectionStandard(e->open(0).aPos) + ZqPoint_t_(20000, 0);
        *e->getInscriptionRect(0, data.getInfoRectIndex()) = ZqRect_t_(at.x, at.y - 100, at.x + 1000, at.y + 100);
        // The box is filled in before the element enters the search list for inscriptions, so the
        // position is known by the time the list gets it.
        data.getInfoSearchList()->add(e);
    }
    // Makes a square of 1000 units around a projected model point; dx moves it on the screen and
    // not in the model. With dx = 20500 it is centred on a box that runs from 20000 to 21000.
    const auto around = [&](const ZqVectorLong_t_& p, std::int32_t dx = 0) {
        const ZqPoint_t_ c = data.projectionStandard(p) + ZqPoint_t_(dx, 0);
        return ZqRect_t_(c.x - 500, c.y - 500, c.x + 500, c.y + 500);
    };
    struct Case {
        const char* what;
        ZqRect_t_ rect;
        std::uint32_t count;
    };
    // The large rectangle takes in three pipes and two inscription boxes, yet counts 4, as the box
    // belonging to the empty value adds nothing.
    const Case cases[] = {
        {"the middle of a pipe", around({2000, 0, 0}), 1},
        {"nothing there", around({2000, 4000, 0}), 0},
        {"an inscription with a line", around({0, 8000, 0}, 20500), 1},
        {"an inscription without one", around({0, 16000, 0}, 20500), 0},
        {"three pipes and the inscription with a line", ZqRect_t_(-50000, -50000, 50000, 50000), 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(data.getHitCount(c.rect), c.count) << c.what;
    // Counting hits must leave the inscriptions out of test mode, or later drawing would still run
    // in it.
    EXPECT_FALSE(data.getInscriptions()->isTestMode());
}

/// Writes a text of fixed size when drawn in 2D.
class FixedTextMark : public ZqElementsABC_t_ {
public:
    FixedTextMark() : ZqElementsABC_t_(1099, 1, 0) {}
    void draw3d(ZqNetViewABC_t_&) override {}
    void draw2d(ZqNetViewABC_t_& data) override {
        data.drawFixSizedText({300, 400}, "Stopp");
        // The empty text must leave no trace: the test compares the whole log with a single entry,
        // so a second one would fail it.
        data.drawFixSizedText({300, 400}, "");
    }
};

TEST(Document, AFixSizedTextReachesTheScreenAlsoDuringAnExportAndNeverTheFile) {
    testing_support::Sandbox sandbox;
    testing::NetWindow window(sandbox.folder.path());
    FixedTextMark* mark = new FixedTextMark();
    mark->setId(window.document.getNewId());
    window.container.elements().add(mark);
    // Cleared so that the comparison sees only what the direct draw2d call puts out, not what
    // building the window may have logged.
    window.screen.log.clear();
    mark->draw2d(window.document);
    EXPECT_EQ(window.screen.log, std::vector<std::string>{"fixtext (300,400) Stopp"});
    window.screen.log.clear();
    ZqDxfLayerContainer_t_ layers;
    const QString path = sandbox.folder.filePath("net.dxf");
    ASSERT_TRUE(window.document.drawDxf(path, layers));
    // Exactly one entry means that the export draws the mark once and sends its text to the screen
    // even though a file is being written.
    EXPECT_EQ(std::count(window.screen.log.begin(), window.screen.log.end(), "fixtext (300,400) Stopp"), 1);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("Stopp"));
}

TEST(Colors, RainbowAndToolkitNumbers) {
    struct Case {
        std::int32_t in, out;
    };
    // The results are packed bytes. From 766, which gives 0, the greys rise by one per step: 900
    // lies 134 further on, and 134 is 0x86 in each of the three bytes. Numbers beyond the ends are
    // accepted too: 5000 ends in 0xFFFFFF.
    for (const Case c : {Case{300, 65446}, Case{450, 0x86FF00}, Case{900, 0x868686}, Case{-5, 255}, Case{255, 0xFFFF},
                         Case{510, 0xFEFF00}, Case{766, 0}, Case{5000, 0xFFFFFF}})
        EXPECT_EQ(Zq3dData_t_::getColorZqRainbow(c.in), c.out) << c.in;
    // Some numbers have fixed results, such as 19, 22, 39, 44 and 18. The other rows are shifted
    // down by 43: 100 gives 57, 10 gives -33 and 0 gives -43, so a result may be negative.
    for (const Case c : {Case{19, 7}, Case{22, 9002}, Case{39, 9006}, Case{44, 1}, Case{100, 57}, Case{18, 9007},
                         Case{0, -43}, Case{10, -33}})
        EXPECT_EQ(Zq3dData_t_::getWQcolor(c.in), c.out) << c.in;
}

/// Writes one text at a fixed place when drawn in 2D.
class TextMark : public ZqElementsABC_t_ {
public:
    // The default place has a negative y, which lies above the origin on the screen and so comes
    // out positive in the file.
    explicit TextMark(ZqPoint_t_ at = {2000, -4000}) : ZqElementsABC_t_(1099, 1, 0), at(at) {}
    void draw3d(ZqNetViewABC_t_&) override {}
    void draw2d(ZqNetViewABC_t_& data) override { data.drawText(at, "Vorlauf"); }

private:
    ZqPoint_t_ at;
};

/// The groups of the first TEXT entity of a written DXF file.
std::map<QString, QString> firstTextGroups(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromLatin1(file.readAll()).split("\r\n");
    std::map<QString, QString> groups;
    // If there is no TEXT line, indexOf gives -1 and i starts at 0, so the test i > 0 ends the
    // loop at once and the map stays empty.
    for (qsizetype i = lines.indexOf("TEXT") + 1; i > 0 && i + 1 < lines.size() && lines[i].trimmed() != "0"; i += 2)
        groups[lines[i].trimmed()] = lines[i + 1];
    return groups;
}

/// Whether the screen was given a text holding `text` since it was last cleared.
bool reachedScreen(testing::NetWindow& window, const std::string& text) {
    // rfind with position 0 tests only the start of the entry. An entry beginning with "fixtext "
    // is therefore not taken for ordinary text, although it contains "text ".
    return std::any_of(window.screen.log.begin(), window.screen.log.end(), [&](const std::string& entry) {
        return entry.rfind("text ", 0) == 0 && entry.find(text) != std::string::npos;
    });
}

/// After an export the element's drawing goes to the screen again, where no file layer can be chosen.
bool drawsOnScreenAgain(testing::NetWindow& window, ZqElementsABC_t_& element) {
    window.screen.log.clear();
    element.draw2d(window.document);
    EXPECT_FALSE(window.document.writesFile());
    EXPECT_THROW(window.document.layerVirtual(ZqDxfLayerContainer_t_::ZqVirtualLayer_Text),
                 corelib::ZqExceptionError_t_);
    EXPECT_THROW(window.document.layer(0), corelib::ZqExceptionError_t_);
    return reachedScreen(window, "Vorlauf");
}

TEST(Dxf, TheBaseLineIsTakenInDoublePrecision) {
    // Extent 1000 x 250 at the origin: H = 150, y' = 250 - 0.3 * 150 = 204.9999982 (0.3 being a
    // single-precision constant) truncates to 204; a product rounded to single precision gives 205.
    testing_support::Sandbox sandbox;
    testing::NetWindow window(sandbox.folder.path());
    // The recording screen reports this extent for a text, which makes the expected base line
    // independent of installed fonts.
    window.screen.fixedTextSize = {1000, 250};
    auto* mark = new TextMark({0, 0});
    mark->setId(window.document.getNewId());
    window.container.elements().add(mark);
    ZqDxfLayerContainer_t_ layers;
    const QString path = sandbox.folder.filePath("net.dxf");
    ASSERT_TRUE(window.document.drawDxf(path, layers));
    const auto groups = firstTextGroups(path);
    ASSERT_TRUE(groups.contains("20"));
    // Half a millimetre to the unit.
    EXPECT_NEAR(groups.at("20").trimmed().toDouble(), -0.102, 1e-7);
    EXPECT_NEAR(groups.at("40").trimmed().toDouble(), 0.075, 1e-7);
}

TEST(Dxf, WritesTextOnItsBaseLineInMetres) {
    testing_support::Sandbox sandbox;
    testing::NetWindow window(sandbox.folder.path());
    window.screen.fixedTextSize = {1500, 400};
    auto* mark = new TextMark();
    mark->setId(window.document.getNewId());
    window.container.elements().add(mark);
    ZqDxfLayerContainer_t_ layers;
    const QString path = sandbox.folder.filePath("net.dxf");
    window.screen.log.clear();
    ASSERT_TRUE(window.document.drawDxf(path, layers));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(file.readAll()).split("\r\n");
    const qsizetype text = lines.indexOf("TEXT");
    ASSERT_GE(text, 0);
    std::map<QString, QString> groups;
    for (qsizetype i = text + 1; i + 1 < lines.size() && lines[i].trimmed() != "0"; i += 2)
        groups[lines[i].trimmed()] = lines[i + 1];
    const auto number = [&](const char* code) { return groups[code].trimmed().toDouble(); };
    // Worked from place (2000, -4000) and extent 1500 x 400 at 0.0005 per unit. The left end is
    // 2000, or 1.0, and the right end 3500, or 1.75. The height is 0.6 * 400 = 240, or 0.12. The
    // base line is -4000 + 400 - 0.3 * 240 = -3672, which turns into +1.836.
    EXPECT_NEAR(number("10"), 1.0, 1e-6);
    EXPECT_NEAR(number("20"), 1.836, 1e-6);
    EXPECT_NEAR(number("11"), 1.75, 1e-6);
    EXPECT_NEAR(number("21"), 1.836, 1e-6);
    EXPECT_NEAR(number("40"), 0.12, 1e-6);
    // Written by the drawing toolkit: every layer of the table is declared, the text takes its layer's colour.
    for (std::int32_t i = 0; i < layers.getLayerCount(); ++i)
        EXPECT_TRUE(lines.contains(layers.getLayer(i).sName)) << i;
    EXPECT_NE(groups["8"], "");
    EXPECT_EQ(groups["1"], "Vorlauf");
    EXPECT_FALSE(reachedScreen(window, "Vorlauf"));
    EXPECT_TRUE(drawsOnScreenAgain(window, *mark));
}

/// Draws a line on a layer of its own choosing, as a kind of the net may.
class LayeredLine : public ZqElementsABC_t_ {
public:
    LayeredLine() : ZqElementsABC_t_(1099, 1, 0) {}
    void draw3d(ZqNetViewABC_t_& data) override {
        startDraw(data);
        // The layer is chosen between startDraw and drawLine, so that it applies to the line that
        // follows. The same call is also made when no file is written and must then pass without
        // an exception.
        data.layer(winData(data), 1);
        drawLine(data, ZqVectorLong_t_(0, 0, 0), ZqVectorLong_t_(2000, 0, 0), -1);
        endDraw(data);
    }
};

TEST(Dxf, ALayerChosenWhileAnElementDrawsHoldsInTheFileAndIsNoFaultOnTheScreen) {
    testing_support::Sandbox sandbox;
    testing::NetWindow window(sandbox.folder.path());
    auto* line = new LayeredLine();
    line->setId(window.document.getNewId());
    window.container.elements().add(line);
    // draw3d prepares the line that the inherited draw2d puts out. The log is cleared in between,
    // so the entry found below stems from draw2d.
    line->draw3d(window.document);
    window.screen.log.clear();
    line->draw2d(window.document);
    EXPECT_TRUE(std::any_of(window.screen.log.begin(), window.screen.log.end(), [](const std::string& entry) {
        return entry.rfind("poly ", 0) == 0 || entry.rfind("line ", 0) == 0;
    }));
    // Layers are numbered from 0 in the order they are added, so the element's layer 1 is
    // "Ruecklauf". The single name expected at the end also shows that the file holds no further
    // line on another layer.
    ZqDxfLayerContainer_t_ layers;
    layers.add("Vorlauf", 1);
    layers.add("Ruecklauf", 5);
    const QString path = sandbox.folder.filePath("net.dxf");
    ASSERT_TRUE(window.document.drawDxf(path, layers));
    EXPECT_EQ(testing::layersOfLines(path), QStringList{"Ruecklauf"});
}

TEST(Dxf, AFileThatCannotBeWrittenIsReportedAndTheDocumentRestored) {
    testing_support::Sandbox sandbox;
    testing::NetWindow window(sandbox.folder.path());
    auto* mark = new TextMark();
    mark->setId(window.document.getNewId());
    window.container.elements().add(mark);
    ZqDxfLayerContainer_t_ layers;
    window.screen.log.clear();
    // The folder does not exist, so opening the file fails. The export has to return false and
    // tell the user, must not let the drawing slip through to the screen, and must leave the
    // document ready for normal drawing.
    EXPECT_FALSE(window.document.drawDxf(sandbox.folder.filePath("missing/folder/net.dxf"), layers));
    EXPECT_THAT(sandbox.ui.shown(), HasText("DXF"));
    EXPECT_FALSE(reachedScreen(window, "Vorlauf"));
    EXPECT_TRUE(drawsOnScreenAgain(window, *mark));
}

}  // namespace
}  // namespace bldmodel

#include "support/database.h"

namespace bldmodel {
namespace {

// Keeps a history of the status values, but only the latest storey list. The call counter is what
// tells a repeated update with equal contents from no update.
class StoreyBar : public StatusBar {
public:
    QString current, description;
    QStringList entries;
    int calls = 0;
    std::vector<std::vector<core::Variant>> values;
    void setStatusValues(const std::vector<core::Variant>& v) override { values.push_back(v); }
    void setStatusText(const QString&) override {}
    void initVisibleRange(const QString& c, const QString& d, const QStringList& e) override {
        ++calls;
        current = c;
        description = d;
        entries = e;
    }
};

}  // namespace

TEST(LinkHost, TheWindowStateIsSentAgainWithoutClosingTheMask) {
    testing_support::Sandbox sandbox;
    testing::NetWindow window(sandbox.folder.path());
    window.link.sendNames(5, 0);
    EXPECT_EQ(window.host.stopMasks, 1);
    window.link.sendNames(29, 5);  // showing keeps the mask open
    EXPECT_EQ(window.host.stopMasks, 1);
    // Switched on so that the recalled state reads "colored"; the two flags left alone are
    // reported in their off form.
    window.container.colorElements().bVisible = true;
    window.link.recallEvents();
    EXPECT_EQ(window.host.stopMasks, 1);
    EXPECT_FALSE(window.link.isRecallingEvents());
    // The three states stand alone in the list, so the two sendNames calls above added none of
    // their own.
    EXPECT_EQ(window.host.states, (std::vector<std::string>{"colored", "unflaged", "nodxf"}));
    // A key the link does not use itself comes back unchanged.
    EXPECT_EQ(window.link.keyDown(13), 13);
    EXPECT_FALSE(window.link.isValidDropDataPos("x", {0, 0}));
}

TEST(LinkHost, AMaskIsAskedOfTheViewByTheElementsNumberInTheFirstNetKind) {
    // A link without a container has no data to find the element in, and its check throws instead
    // of asking the host.
    ZqLinkContainer_t_ alone(1);
    EXPECT_THAT(errorOf([&] { alone.showMask(3); }).description(), HasText("ZQ_CHECK: pData"));
    testing_support::Sandbox sandbox;
    testing::NetWindow window(sandbox.folder.path());
    window.link.showMask(17);
    ASSERT_EQ(window.host.shown.size(), 1u);
    EXPECT_EQ(window.host.shown[0].id, 17);
    EXPECT_EQ(window.host.shown[0].netKind, 0);
    EXPECT_TRUE(window.host.shown[0].byNumber);
}

TEST(LinkHost, ElementNamesAreAskedOnceEachInTheirOrderAndKept) {
    struct Host : testing::RecordingHost {
        std::vector<std::pair<std::int32_t, std::int32_t>> asked;
        QString getElementName(std::int32_t kind, std::int32_t mutant) override {
            // Noted before the throw, so that a question that fails also counts as asked.
            asked.emplace_back(kind, mutant);
            if (mutant == 5)
                throw std::runtime_error("host gone");
            return QString("%1/%2").arg(kind).arg(mutant);
        }
    } host;
    using Asked = std::vector<std::pair<std::int32_t, std::int32_t>>;
    ZqLinkContainer_t_ link(1);
    link.setWinData(&host, nullptr, nullptr);
    EXPECT_EQ(link.getElementName(1001, 3), "1001/3");
    // Asking for mutant 3 first fetches those below it, 0 to 2, so the stored texts have no gaps.
    // Mutant 1 is then answered from the store, and kind 1002 starts a list of its own with one
    // more question: five in all.
    EXPECT_EQ(host.asked, (Asked{{1001, 0}, {1001, 1}, {1001, 2}, {1001, 3}}));
    EXPECT_EQ(link.getElementName(1001, 1), "1001/1");
    EXPECT_EQ(link.getElementName(1002, 0), "1002/0");
    EXPECT_EQ(host.asked.size(), 5u) << "a text once fetched is not asked again";

    host.asked.clear();
    EXPECT_THROW(link.getElementName(1001, 5), std::runtime_error);
    EXPECT_EQ(link.getElementName(1001, 5), "") << "a question that failed leaves an empty text";
    // Entry 4 is fetched on the way to 5, and the failed 5 appears once although it was requested
    // twice. The failure is thus kept as an empty text and not tried again.
    EXPECT_EQ(host.asked, (Asked{{1001, 4}, {1001, 5}}));
}

TEST(LinkHost, EnumerationTextsAreAskedOnceEachInTheirOrderAndKept) {
    struct Host : testing::RecordingHost {
        std::vector<std::int32_t> asked;
        QString getEnumName(std::int32_t name, std::int32_t part, std::int32_t entry) override {
            asked.push_back(entry);
            return QString("%1 %2 %3").arg(name).arg(part).arg(entry);
        }
    } host;
    ZqLinkContainer_t_ link(1);
    link.setWinData(&host, nullptr, nullptr);
    EXPECT_EQ(link.getEnumName(1001, 1004, 3), "1001 1004 3");
    EXPECT_EQ(host.asked, (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(link.getEnumName(1001, 1004, 1), "1001 1004 1");
    EXPECT_EQ(link.getEnumName(1001, 1000, 0), "1001 1000 0");  // another item has texts of its own
    EXPECT_EQ(link.getEnumName(1001, 1004, -1), "1001 1004 -1");
    link.getEnumName(1001, 1004, -1);
    // Entries 0 to 3 come from the first call, the next 0 from the other item, and the two -1 from
    // the last two calls. Entry -1 asks for the count and is the one that is not stored.
    EXPECT_EQ(host.asked, (std::vector<std::int32_t>{0, 1, 2, 3, 0, -1, -1})) << "the count is asked each time";
    // Both numbers have to be at least 1000, and the message names the one that is too small:
    // first the name, then the part.
    EXPECT_THAT(errorOf([&] { link.getEnumName(999, 1004, 0); }).description(), HasText("ZQ_CHECK: lFlagName >= 0L"));
    EXPECT_THAT(errorOf([&] { link.getEnumName(1000, 999, 0); }).description(), HasText("ZQ_CHECK: lFlagPart >= 0L"));
}

TEST(LinkHost, AModeThatShowsTheSelectionEndsEachStatusTextWithTheNumberOfSelectedElements) {
    struct HintLink : ZqLinkContainer_t_ {
        HintLink() : ZqLinkContainer_t_(1) {}
        std::vector<std::int32_t> asked;
        void getUserInfo(std::int32_t hint, QString& tip, QString& status) override {
            // Recorded before the possible throw; tip and status are assigned only after it, so a
            // failing hint leaves both untouched.
            asked.push_back(hint);
            if (hint == 99)
                throw std::runtime_error("host gone");
            tip = QString("Tip %1").arg(hint);
            status = QString("Hint %1, selected: ").arg(hint);
        }
    } link;
    struct TextBar : StatusBar {
        std::vector<QString> texts;
        void setStatusValues(const std::vector<core::Variant>&) override {}
        void setStatusText(const QString& text) override { texts.push_back(text); }
        void initVisibleRange(const QString&, const QString&, const QStringList&) override {}
    } bar;
    struct TipHost : testing::RecordingHost {
        std::vector<QString> tips;
        void showUserInfo(const QString& tip) override { tips.push_back(tip); }
    } host;
    ZqDataContainer_t_ container(link);
    link.setWinData(&host, &bar, nullptr);
    // Returns the text of exactly one status update. If there were none or several, it returns
    // their number instead, which matches no expected text and makes the failure readable.
    const auto shown = [&](std::int32_t hint) {
        bar.texts.clear();
        link.showUserInfo(hint);
        return bar.texts.size() == 1 ? bar.texts[0] : QString("%1 texts").arg(bar.texts.size());
    };

    EXPECT_EQ(shown(28), "Hint 28, selected: ") << "no mode";
    container.setMode(std::make_unique<ZqModeABC_t_>(900, container));
    container.selected().add(4);
    EXPECT_EQ(shown(28), "Hint 28, selected: ") << "a mode that does not show the selection";
    container.currentMode()->setFlag(ZqModeABC_t_::ZqModeFlag_ShowsSelection);
    EXPECT_EQ(shown(28), "Hint 28, selected: 1");
    container.selected().add(9);
    container.selected().add(12);
    EXPECT_EQ(shown(28), "Hint 28, selected: 3") << "the count of each call, for the same hint too";
    // The three elements are still in the selection at this point; the flag alone makes the count
    // 0. It is taken back before the selection is really cleared, so the next check tests an empty
    // selection and not the flag.
    container.setFlag(ZqDataContainer_t_::SelectionVoid);
    EXPECT_EQ(shown(28), "Hint 28, selected: 0") << "a selection made void counts none";
    container.resetFlag(ZqDataContainer_t_::SelectionVoid);
    container.selected().clear();
    EXPECT_EQ(shown(29), "Hint 29, selected: 0");
    EXPECT_EQ(link.asked, (std::vector<std::int32_t>{28, 29})) << "each hint's texts are asked for once";
    EXPECT_EQ(host.tips.back(), "Tip 29") << "the tip carries no count";

    // A question that fails keeps the texts before and is not asked again.
    EXPECT_THROW(link.showUserInfo(99), std::runtime_error);
    EXPECT_EQ(shown(99), "Hint 29, selected: 0");
    EXPECT_EQ(link.asked, (std::vector<std::int32_t>{28, 29, 99}));

    // With host and status bar detached, the call has nowhere to send its texts and must simply
    // return.
    link.setWinData(nullptr, nullptr, nullptr);
    bar.texts.clear();
    link.showUserInfo(30);  // nothing to show it on
    EXPECT_TRUE(bar.texts.empty());
}

TEST(LinkHost, TheStatusBarListsTheStoreysOfTheWindow) {
    using namespace corehub::columns;
    testing_support::Sandbox sandbox;
    testing_support::TestDatabase db(
        {{"Etage", {text("Stock", 10)}, {text("PartName", 20), real("lowerVisible"), real("upperVisible")}}});
    // Some texts carry trailing blanks on purpose, as the entries built from them are expected
    // without any. The recordset is held here for the whole test, while the container only gets
    // the bare pointer.
    const corelib::RecordsetPtr storeys =
        db.add("Etage", {{"1 EG", "Erdgeschoss   ", 0.0, 2.75}, {"2 OG  ", "Obergeschoss", 2.75, 5.5}});
    testing::NetWindow window(sandbox.folder.path());
    StoreyBar bar;
    window.link.setWinData(&window.host, &bar, nullptr);
    window.container.calcData()->pStoreys = storeys.get();

    window.link.initVisibleRangeInStatusBar();  // the whole building is shown: no current storey
    EXPECT_EQ(bar.entries, (QStringList{"1: '1 EG'", "2: '2 OG'"}));
    EXPECT_TRUE(bar.current.isEmpty());

    // Puts the recordset on position 0, so that the check below can tell whether building the
    // list, which has to walk through both records, restores the position.
    storeys->First();
    window.document.resetFlag(Zq3dData_t_::AllVisible);
    // The index counts from 0 while the entries shown are numbered from 1, so index 1 selects "2:
    // '2 OG'".
    window.container.setVisibleRangeIndex(1);
    window.link.initVisibleRangeInStatusBar();
    EXPECT_EQ(bar.current, "2: '2 OG'");
    EXPECT_EQ(bar.description, "2: '2 OG', 'Obergeschoss', [2,75 m - 5,5 m]");
    EXPECT_EQ(storeys->ActualPos(), 0);  // left where it was

    // Without storeys the status bar is still called, with an empty list, so that entries from
    // before do not stay in view. This makes the third call.
    window.container.calcData()->pStoreys = nullptr;
    window.link.initVisibleRangeInStatusBar();
    EXPECT_TRUE(bar.entries.isEmpty());
    EXPECT_EQ(bar.calls, 3);
}

TEST(LinkHost, AMeasuredSegmentGoesToTheStatusBarAndItsDrawInfoToTheViewWhileTheSwitchIsOn) {
    testing_support::Sandbox sandbox;
    testing::NetWindow window(sandbox.folder.path());
    window.link.notifyStatusBar(2, false, 0, {}, {2000, 0, 0});
    EXPECT_TRUE(window.host.drawInfos.empty()) << "without a status bar nothing is told";
    StoreyBar bar;
    window.link.setWinData(&window.host, &bar, nullptr);
    // Two metres to the unit; the storey runs from 1 m to 3.5 m.
    window.document.resetFlag(Zq3dData_t_::AllVisible);
    window.document.setVisibleRange(2000, 7000);
    window.container.setFlag(ZqDataContainer_t_::DrawInfoOn);
    window.link.notifyStatusBar(2, true, 2000, {2000, 4000, 2000}, {8000, 12000, 2000});
    ASSERT_EQ(bar.values.size(), 1u);
    const std::vector<core::Variant>& v = bar.values[0];
    ASSERT_EQ(v.size(), 10u);
    EXPECT_EQ(v[0].toInt(), 2);
    EXPECT_EQ(v[1].toInt(), -1);
    // Lengths are divided by 2000: first the height passed in, 2000 to 1, then the start point as
    // 1, 2, 1 and the end point as 4, 6, 1.
    const float expected[] = {1, 1, 2, 1, 4, 6, 1};
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_FLOAT_EQ(v[i + 2].toFloat(), expected[i]) << i;
    EXPECT_FALSE(v[9].toBool());
    ASSERT_EQ(window.host.drawInfos.size(), 1u);
    const auto& info = window.host.drawInfos[0];
    EXPECT_TRUE(info.visible);
    EXPECT_TRUE(info.dxf);
    EXPECT_TRUE(info.length);
    EXPECT_FLOAT_EQ(info.height, 0);
    // The way is (6000, 8000, 0) units, or 3 by 4 by 0 metres, which gives the length 5.
    EXPECT_FLOAT_EQ(info.lengthValue, 5);
    EXPECT_FLOAT_EQ(info.x, 3);
    EXPECT_FLOAT_EQ(info.y, 4);
    EXPECT_FLOAT_EQ(info.z, 0);
    EXPECT_FALSE(info.outside);
    struct Case {
        std::int32_t kind, z;
        bool drawInfoOn, visible, outside;
    };
    // Each segment starts at z = 1000, below the visible range of 2000 to 7000, yet only the first
    // row counts as outside. The end point alone decides.
    const Case cases[] = {
        {1, 7000, true, true, true},     // the upper bound lies outside
        {1, 2000, true, true, false},    // the lower bound inside
        {2, 3000, false, false, false},  // switched off, the view shows no draw info
        {0, 3000, true, false, false},   // kind 0 has none either
    };
    for (const Case& c : cases) {
        if (c.drawInfoOn)
            window.container.setFlag(ZqDataContainer_t_::DrawInfoOn);
        else
            window.container.resetFlag(ZqDataContainer_t_::DrawInfoOn);
        window.link.notifyStatusBar(c.kind, false, 1000, {0, 0, 1000}, {0, 0, c.z});
        // A segment without visible draw info is still sent to the host, marked as not visible.
        // The height shows that a new entry has arrived: it goes from 0.5 in the second row to 1
        // in the third.
        EXPECT_EQ(window.host.drawInfos.back().visible, c.visible) << c.kind << " " << c.z;
        EXPECT_EQ(window.host.drawInfos.back().outside, c.outside) << c.kind << " " << c.z;
        EXPECT_EQ(bar.values.back()[9].toBool(), c.outside) << c.kind << " " << c.z;
        EXPECT_FLOAT_EQ(window.host.drawInfos.back().height, (c.z - 1000) / 2000.0F);
    }
    // One update from the first segment and four from the cases. The status bar is therefore
    // served even when the draw info is switched off, and the call made before it was attached was
    // not delivered later.
    EXPECT_EQ(bar.values.size(), 5u);
}

}  // namespace bldmodel
