// The writers of plain lines and points on a layer, which carry nothing but the layer besides their
// coordinates.
#include "bldmodel/cadkit/groups.h"
#include "bldmodel/cadkit/line_point.h"

#include <gtest/gtest.h>

#include <functional>

using namespace cadkit;

TEST(PlainGeometryWriters, WriteTheLayerAndTheCoordinatesOnly) {
    struct Case {
        const char* what;
        std::function<void(GroupWriter&)> write;
        const char* lines;
    };
    // A bar stands for each line end, and codes and values alternate. Coordinates carry six
    // decimals, so -6.5 is expected as -6.500000, and a line's second point uses 11, 21 and 31
    // where the first has 10, 20 and 30.
    const Case cases[] = {
        {"line in the plane", [](GroupWriter& out) { writeLine2d(out, QStringLiteral("0"), 0, 0, 10, 0); },
         "0|LINE|  8|0| 10|0.000000| 20|0.000000| 11|10.000000| 21|0.000000|"},
        {"line in space",
         [](GroupWriter& out) {
             writeLine3d(out, QStringLiteral("ROHRE"), {1, 2, 3}, {4, 5, -6.5});
         },
         "0|LINE|  8|ROHRE| 10|1.000000| 20|2.000000| 30|3.000000| 11|4.000000| 21|5.000000| 31|-6.500000|"},
        {"point in the plane", [](GroupWriter& out) { writePoint2d(out, QStringLiteral("P"), 1.25, -2); },
         "0|POINT|  8|P| 10|1.250000| 20|-2.000000|"},
        {"point in space",
         [](GroupWriter& out) {
             writePoint3d(out, QStringLiteral("P"), {1, 2, 3});
         },
         "0|POINT|  8|P| 10|1.000000| 20|2.000000| 30|3.000000|"},
    };
    for (const Case& c : cases) {
        GroupWriter out;
        c.write(out);
        std::string shown = out.bytes();
        // The search resumes where the bar was just put, so it goes on to the next pair and ends
        // when none is left. The whole output is compared, hence an extra group or a missing last
        // line end fails.
        for (std::size_t at = shown.find("\r\n"); at != std::string::npos; at = shown.find("\r\n", at))
            shown.replace(at, 2, "|");
        EXPECT_EQ(shown, c.lines) << c.what;
    }
}
