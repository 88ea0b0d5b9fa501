// A floor plan made by the independent writer (python3-ezdxf) is loaded as background and its journal
// painted into an image: walls on several layers, a door inserted mirrored, arcs, texts with umlauts and
// a dimension. With OMNIVAR_TEST_PICTURES set the pictures are kept in that folder.
#include "cadkit/independent.h"
#include "net_fixture.h"

#include "bldmodel/document/dxf_container.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace bldmodel;

namespace {

// Python source for runIndependent; makePlan hands it the target path, which arrives as
// sys.argv[1]. The layer colours are DXF index colours, of which the test relies on 1 as red for
// WAENDE and 5 as blue for TEXTE. For the extrusion (0, 0, -1) the insert's own X axis points to
// -X, so its x of -6000 lands at 6000 in the drawing.
const char* kPlan = R"(
import ezdxf, sys
doc = ezdxf.new("R2000", setup=True)
for name, color in (("WAENDE", 1), ("TUEREN", 3), ("TEXTE", 5), ("BEMASSUNG", 6)):
    doc.layers.add(name, color=color)
door = doc.blocks.new("TUER", base_point=(0, 0))
door.add_line((0, 0), (0, 900))
door.add_arc((0, 0), 900, 0, 90)
msp = doc.modelspace()
for a, b in (((0, 0), (8000, 0)), ((8000, 0), (8000, 6000)), ((8000, 6000), (0, 6000)), ((0, 6000), (0, 0)),
             ((4000, 0), (4000, 6000))):
    msp.add_line(a, b, dxfattribs={"layer": "WAENDE"})
msp.add_blockref("TUER", (1000, 0), dxfattribs={"layer": "TUEREN"})
# Mirrored by its extrusion: the insertion point lies in the mirrored frame.
msp.add_blockref("TUER", (-6000, 0), dxfattribs={"layer": "TUEREN", "extrusion": (0, 0, -1)})
msp.add_circle((6000, 4000), 300, dxfattribs={"layer": "WAENDE"})
for text, x, y in (("Küche", 1500, 3000), ("Wärmeerzeuger 24 kW", 4500, 3000), ("Straße", 1500, -1500)):
    msp.add_text(text, dxfattribs={"layer": "TEXTE", "height": 250, "insert": (x, y)})
dim = msp.add_linear_dim(base=(0, 6800), p1=(0, 6000), p2=(8000, 6000), dxfattribs={"layer": "BEMASSUNG"})
dim.render()
doc.saveas(sys.argv[1])
)";

/// Keeps the lines that reach the screen with their colour, and paints them into an image fitted to them.
class PictureCanvas : public bldmodel::testing::TraceCanvas {
public:
    // Colour number 18 becomes the grey that the first drawing is checked against; other numbers
    // all turn black, so a wrong number shows up in the comparison.
    void color(std::int32_t c) override { current = c == 18 ? QColor(128, 128, 128) : QColor(Qt::black); }
    // The lowest byte is red: 0x0000FF gives (255, 0, 0) and 0xFF0000 gives (0, 0, 255).
    void colorRGB(std::int32_t rgb) override { current = QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }
    // Splits n points into n - 1 separate lines, so that the number kept can be compared with
    // segmentCount(). No point or a single one adds nothing.
    void polyline(const ZqPoint_t_* points, std::int32_t count) override {
        for (std::int32_t i = 0; i + 1 < count; ++i)
            lines.push_back({QLineF(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y), current});
    }
    QImage paint() const {
        QRectF box;
        for (const auto& [l, c] : lines)
            box |= QRectF(l.p1(), l.p2()).normalized();
        QImage image(1000, 800, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // 960 by 760 leaves a margin of 20 pixels on each side of the image, and the smaller
        // factor keeps the proportions. A box of 16000 by 10000 gives min(0.06, 0.076) = 0.06. The
        // floor of 1.0 avoids a division by zero when nothing was drawn or the lines have no
        // extent in one direction.
        const double scale = std::min(960 / std::max(box.width(), 1.0), 760 / std::max(box.height(), 1.0));
        p.translate(20, 20);
        p.scale(scale, scale);
        // The painter applies the last transformation first: a point is moved to the box's corner,
        // then scaled, then shifted by the margin.
        p.translate(-box.topLeft());
        for (const auto& [l, c] : lines) {
            // Width 0 is a cosmetic pen, one pixel wide at whatever scale; a width in drawing
            // units would shrink with the picture.
            p.setPen(QPen(c, 0));
            p.drawLine(l);
        }
        return image;
    }
    QColor current = Qt::black;
    std::vector<std::pair<QLineF, QColor>> lines;
};

bool makePlan(const QString& path) {
    return cadkit_test::runIndependent(kPlan, {path}).has_value();
}

void keep(const QImage& image, const QString& name) {
    const QString folder = qEnvironmentVariable("OMNIVAR_TEST_PICTURES");
    if (!folder.isEmpty())
        image.save(QDir(folder).filePath(name));
}

}  // namespace

TEST(DxfPicture, AFloorPlanAppearsGreyOrInLayerColoursAndLayersSwitchOff) {
    CADKIT_NEEDS_INDEPENDENT_READER();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grundriss.dxf"));
    ASSERT_TRUE(makePlan(path));
    ZqDxfContainer_t_ bg;
    ASSERT_TRUE(bg.load(path, {0.001})) << bg.messages().join('\n').toStdString();
    const QString messages = bg.messages().join('\n');
    EXPECT_TRUE(messages.contains(QStringLiteral("Einheit mm"))) << messages.toStdString();

    testing_support::Sandbox sandbox;
    bldmodel::testing::NetWindow window(sandbox.folder.path());
    window.document.setProjection(ZqProjection_Top, 0, 0);
    window.document.setFlag(Zq3dData_t_::DxfVisible);
    // Draws the background into a fresh canvas and returns its lines by copy. The window's own
    // screen has to be put back before the lambda ends, because the canvas would otherwise keep a
    // pointer to a destroyed local.
    const auto draw = [&](const char* name) {
        PictureCanvas screen;
        window.canvas.setScreen(&screen);
        bg.draw2d(window.document);
        window.canvas.setScreen(&window.screen);
        keep(screen.paint(), QString::fromLatin1(name));
        return screen.lines;
    };
    const auto grey = draw("grau.png");
    ASSERT_EQ(std::int64_t(grey.size()), bg.segmentCount());
    for (const auto& [l, c] : grey)
        EXPECT_EQ(c, QColor(128, 128, 128));

    // The grey drawing has to come before this, as the flag is not taken back afterwards.
    window.document.setFlag(Zq3dData_t_::DxfColored);
    const auto colored = draw("farbig.png");
    EXPECT_TRUE(
        std::any_of(colored.begin(), colored.end(), [](const auto& lc) { return lc.second == QColor(255, 0, 0); }));

    // Without the texts the picture loses exactly their strokes.
    const auto texts =
        std::count_if(colored.begin(), colored.end(), [](const auto& lc) { return lc.second == QColor(0, 0, 255); });
    // Guards the subtraction below: with no blue strokes counted, hiding the layer could change
    // nothing and the sizes would still agree.
    EXPECT_GT(texts, 100);
    bg.layers().setVisible(QStringLiteral("TEXTE"), false);
    const auto without = draw("ohne_texte.png");
    EXPECT_EQ(std::int64_t(without.size()), std::int64_t(colored.size()) - texts);

    // Reopening takes the cache: the same lines.
    ZqDxfContainer_t_ again;
    ASSERT_TRUE(again.load(path, {0.001}));
    EXPECT_EQ(again.segmentCount(), bg.segmentCount());
    EXPECT_EQ(again.messages(), bg.messages());
}
