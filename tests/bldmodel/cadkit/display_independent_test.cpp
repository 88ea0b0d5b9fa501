// The display against an independent reader: the Debian package python3-ezdxf makes a floor plan
// of lines, blocks inserted turned, scaled, mirrored by a negative factor or by their extrusion, as
// arrays and nested, and resolves every insert into world lines itself. Both must give the same
// number of lines and the same extents.
#include "bldmodel/cadkit/display.h"
#include "bldmodel/cadkit/reader.h"

#include "independent.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

using namespace cadkit;
using namespace cadkit_test;

namespace {

// Run with the output path as argv[1]. Traced through, the plan has 56 lines: 5 walls, 3 doors of
// 3 lines, 2 tables of 9 (their own line and two chairs of 4) and a 2 by 3 array of chairs, which
// is 24.
const char* kMake = R"(
import ezdxf, sys
doc = ezdxf.new("R2000")
for name, color in (("WAND", 1), ("TUER", 3), ("MOEBEL", 5)):
    doc.layers.add(name, color=color)
door = doc.blocks.new("TUER90", base_point=(0, 0))
door.add_line((0, 0), (0, 0.9))
door.add_line((0, 0.9), (0.05, 0.9))
door.add_line((0.05, 0.9), (0.05, 0))
chair = doc.blocks.new("STUHL", base_point=(0.2, 0.2))
for a, b in (((0, 0), (0.4, 0)), ((0.4, 0), (0.4, 0.4)), ((0.4, 0.4), (0, 0.4)), ((0, 0.4), (0, 0))):
    chair.add_line(a, b, dxfattribs={"layer": "MOEBEL"})
table = doc.blocks.new("TISCH", base_point=(0, 0))
table.add_line((0, 0), (1.2, 0))
table.add_blockref("STUHL", (0.3, -0.3))
table.add_blockref("STUHL", (0.9, 1.1), dxfattribs={"rotation": 180})
msp = doc.modelspace()
walls = [((0, 0), (8, 0)), ((8, 0), (8, 6)), ((8, 6), (0, 6)), ((0, 6), (0, 0)), ((4, 0), (4, 6))]
for a, b in walls:
    msp.add_line(a, b, dxfattribs={"layer": "WAND"})
msp.add_blockref("TUER90", (1, 0), dxfattribs={"layer": "TUER", "rotation": 30})
msp.add_blockref("TUER90", (3, 0), dxfattribs={"layer": "TUER", "xscale": -1})
msp.add_blockref("TUER90", (5, 6), dxfattribs={"layer": "TUER", "extrusion": (0, 0, -1), "rotation": 15})
msp.add_blockref("TISCH", (2, 3), dxfattribs={"xscale": 1.5, "yscale": 1.5, "rotation": 45})
msp.add_blockref("TISCH", (-6, 2), dxfattribs={"extrusion": (0, 0, -1)})
grid = msp.add_blockref("STUHL", (5, 1), dxfattribs={"rotation": 10})
grid.grid(size=(2, 3), spacing=(1.0, 0.8))
doc.saveas(sys.argv[1])
)";

// Flattens nested and arrayed inserts down to LINE entities in world coordinates. The segments are
// rounded to 5 decimals, with the ends of each line sorted and then the lines themselves, so
// neither drawing direction nor order matters; the box keeps full precision.
const char* kMeasure = R"(
import ezdxf, json, sys
from ezdxf import disassemble
doc = ezdxf.readfile(sys.argv[1])
lines = [e for e in disassemble.recursive_decompose(doc.modelspace()) if e.dxftype() == "LINE"]
xs = [p.x for e in lines for p in (e.dxf.start, e.dxf.end)]
ys = [p.y for e in lines for p in (e.dxf.start, e.dxf.end)]
segs = sorted(sorted([(round(e.dxf.start.x, 5), round(e.dxf.start.y, 5)), (round(e.dxf.end.x, 5), round(e.dxf.end.y, 5))]) for e in lines)
print(json.dumps({"lines": len(lines), "box": [min(xs), min(ys), max(xs), max(ys)],
                  "segs": [[a[0], a[1], b[0], b[1]] for a, b in segs]}))
)";

}  // namespace

TEST(DisplayIndependent, LinesAndExtentsOfAFloorPlanWithBlocksAgree) {
    CADKIT_NEEDS_INDEPENDENT_READER();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.dxf"));
    // The script must have written the plan before kMeasure and readDxfFile open the same path.
    runIndependent(kMake, {path});
    const QJsonObject theirs = independentJson(kMeasure, {path});
    // Stops here without a result, as missing JSON keys would read as 0 further down.
    ASSERT_FALSE(theirs.isEmpty());

    Drawing drawing;
    ASSERT_TRUE(readDxfFile(path, drawing).ok());
    DisplayView view(drawing);
    std::int64_t lines = 0;
    std::vector<std::array<double, 4>> segs;
    // The same 5 decimals as in kMeasure, so that tiny numeric differences seldom change the sort
    // order.
    const auto r = [](double v) { return std::round(v * 1e5) / 1e5; };
    view.sink = [&](double x1, double y1, double x2, double y2, int, int) {
        ++lines;
        std::array<double, 4> s{r(x1), r(y1), r(x2), r(y2)};
        // Puts the end with the smaller x first, then the smaller y, as Python orders its tuples:
        // the wall from (8, 6) to (0, 6) is stored as {0, 6, 8, 6}.
        if (std::pair(s[2], s[3]) < std::pair(s[0], s[1]))
            s = {s[2], s[3], s[0], s[1]};
        segs.push_back(s);
    };
    // The sink has to be set by now: this call fills lines and segs through it, and the extents in
    // view.grown.
    wq_display_all(view);

    EXPECT_TRUE(view.warnings.isEmpty());
    EXPECT_EQ(lines, theirs["lines"].toInt());
    // Order is min x, min y, max x, max y. Neither side rounds these, hence the tighter tolerance.
    const auto box = theirs["box"].toArray();
    EXPECT_NEAR(view.grown.min.x, box[0].toDouble(), 1e-6);
    EXPECT_NEAR(view.grown.min.y, box[1].toDouble(), 1e-6);
    EXPECT_NEAR(view.grown.max.x, box[2].toDouble(), 1e-6);
    EXPECT_NEAR(view.grown.max.y, box[3].toDouble(), 1e-6);
    // Every segment in place, not only the box.
    std::sort(segs.begin(), segs.end());
    // Already sorted by x1, y1, x2, y2, the order std::sort gives the arrays, so equal indexes
    // pair up.
    const QJsonArray expected = theirs["segs"].toArray();
    // Must hold before the loop, which indexes both lists by i.
    ASSERT_EQ(segs.size(), std::size_t(expected.size()));
    for (std::size_t i = 0; i < segs.size(); ++i) {
        const QJsonArray e = expected[qsizetype(i)].toArray();
        // Nearly equal values can round to neighbours 1e-5 apart, which 2e-5 still accepts.
        for (qsizetype k = 0; k < 4; ++k)
            EXPECT_NEAR(segs[i][std::size_t(k)], e[k].toDouble(), 2e-5) << i;
    }
}
