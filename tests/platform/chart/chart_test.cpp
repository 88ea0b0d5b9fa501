/*
 * Paints charts into images and checks them by the pixels found, without stored reference
 * pictures. `pictureOf` draws a chart, `areaOf` finds the box around one colour, and `hitTest` is
 * then asked about points in that box, so drawing and hit testing must agree on the layout.
 * Distinct colours identify the series; smoothly drawn text is found by thresholds instead. The
 * scale is tested by its numbers alone.
 */
#include "platform/chart/painter.h"
#include "platform/chart/scale.h"

#include "support/support.h"

#include <QImage>
#include <QPainter>

namespace chart {
namespace {

using testing::ElementsAre;

// Image and hit test must be given the same size, or the points taken from the one mean nothing to
// the other.
constexpr QSize size(480, 300);

QImage pictureOf(const Chart& chart, QSize extent = size) {
    QImage image(extent, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the ground has to be filled before anything is
    // painted.
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter, image.rect(), chart);
    return image;
}

/// Around all pixels of exactly this colour.
QRect areaOf(const QImage& image, const QColor& color) {
    // Starts out null, and uniting a null rectangle with a pixel gives that pixel; a colour that
    // does not occur therefore leaves the area empty. Blended pixels at smooth edges do not count,
    // one reason for the tolerances in the tests.
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == color)
                area |= QRect(x, y, 1, 1);
    return area;
}

TEST(Scale, EndsOnRoundNumbersUnlessTold) {
    // A range of 500 cut into about five gives steps of 100, and the ends move outwards from -130
    // and 370 to -200 and 400.
    EXPECT_THAT(Scale({}, {-130, 370}, 5).ticks(), ElementsAre(-200, -100, 0, 100, 200, 300, 400));
    // Given ends are kept as they are, and the data range {0, 1} has no say. The ticks are the
    // multiples of 10 inside: -20 would lie below -14.
    const Scale fixed({.minimum = -14, .maximum = 24, .step = 10}, {0, 1}, 20);
    EXPECT_THAT(fixed.ticks(), ElementsAre(-10, 0, 10, 20));
    // 5 is 19 above the minimum of a span of 38.
    EXPECT_DOUBLE_EQ(fixed.fraction(5), 0.5);
    // -10 and 0 are missing because main ticks stand there.
    EXPECT_THAT(Scale({.minimum = -14, .maximum = 4, .step = 10, .minorStep = 2}, {0, 1}, 20).minorTicks(),
                ElementsAre(-14, -12, -8, -6, -4, -2, 2, 4));
    EXPECT_EQ(Scale({}, {1.1, 1.9}, 4).label(1.4), "1,4");
    // A range without extent is widened to end at 1, so that there is a span to divide by.
    EXPECT_EQ(Scale({}, {0, 0}, 2).maximum(), 1);

    // The ends go out to the powers of ten, 100 and 10,000, and 1000 lies halfway between their
    // logarithms. The labels asked for replace the computed ticks.
    const Scale areas({.logarithmic = true, .labelsAt = {100, 2500, 10000}}, {150, 3000}, 5);
    EXPECT_DOUBLE_EQ(areas.fraction(1000), 0.5);
    EXPECT_THAT(areas.ticks(), ElementsAre(100, 2500, 10000));
}

TEST(BarChart, StacksGainsBelowLossesAndKnowsWhatIsUnderTheMouse) {
    const BarChart chart{.categories = {"Jahr"},
                         .series = {{.values = {200}, .color = Qt::blue},
                                    {.values = {-100}, .color = Qt::yellow},
                                    {.values = {100}, .color = Qt::green}},
                         .stacked = true};
    const QImage image = pictureOf(chart);
    const QRect first = areaOf(image, Qt::blue), gain = areaOf(image, Qt::yellow), second = areaOf(image, Qt::green);
    // Rows count downwards, so the bottom of the upper bar meets the top of the lower one. The
    // negative value hangs below the zero line instead of shortening the stack.
    EXPECT_NEAR(second.bottom(), first.top(), 3);
    EXPECT_NEAR(gain.top(), first.bottom(), 3);
    EXPECT_NEAR(first.height(), 2 * gain.height(), 4);

    const Hit hit = hitTest(chart, size, gain.center()).value();
    EXPECT_EQ(hit.series, 1);
    EXPECT_EQ(hit.y, -100);
    // Twelve pixels above the lower edge lies the row of category labels.
    EXPECT_EQ(hitTest(chart, size, QPointF(gain.center().x(), size.height() - 12))->kind, Hit::Kind::CategoryLabel);
    EXPECT_FALSE(hitTest(chart, size, {2, 2}));
}

TEST(BarChart, GroupsBarsSideBySideAroundZeroWithALineBeside) {
    const BarChart chart{.categories = {"Jan", "Feb"},
                         .series = {{.values = {300, 300}, .color = Qt::blue},
                                    {.values = {-100, -100}, .color = Qt::yellow},
                                    {.values = {150, 150}, .color = Qt::red, .kind = Series::Kind::Line}}};
    // The first category only.
    const QImage image = pictureOf(chart).copy(0, 0, size.width() / 2, size.height());
    const QRect loss = areaOf(image, Qt::blue), gain = areaOf(image, Qt::yellow), line = areaOf(image, Qt::red);
    EXPECT_NEAR(gain.top(), loss.bottom(), 3) << "both stand on the zero line";
    // 300 against 100; the tolerance is wider because tripling also triples the rounding error of
    // the smaller bar.
    EXPECT_NEAR(loss.height(), 3 * gain.height(), 6);
    EXPECT_LT(loss.right(), gain.left());
    EXPECT_TRUE(loss.top() < line.top() && line.bottom() < gain.top()) << "at 150 on the same axis";
    EXPECT_EQ(hitTest(chart, size, gain.center())->series, 1);
}

TEST(BarChart, MeasuresASeriesAgainstTheRightAxis) {
    const QImage image = pictureOf(BarChart{
        .series = {{.values = {5000}, .color = Qt::blue}, {.values = {5}, .color = Qt::red, .side = Side::Right}}});
    // 5000 and 5 reach the same height because each is measured on an axis fitted to its own
    // values. On a shared axis the second would all but vanish.
    EXPECT_EQ(areaOf(image, Qt::blue).height(), areaOf(image, Qt::red).height());
    EXPECT_LT(areaOf(image, Qt::blue).right(), areaOf(image, Qt::red).left());
}

TEST(BarChart, SetsItsTextsAtTheChosenSizeAndTheCategoriesUprightIfAsked) {
    BarChart chart{.categories = {"Brennwertkessel"}, .series = {{.values = {3}, .color = Qt::blue}}};
    // One colour for plot and grid, so that grid lines along the edge do not make the box of the
    // plot smaller.
    chart.look.plot = chart.look.grid = Qt::green;
    // Around the dark pixels under the plot.
    const auto label = [&] {
        const QImage image = pictureOf(chart);
        const QRect plot = areaOf(image, Qt::green);
        QRect area;
        for (int y = plot.bottom() + 3; y < image.height(); ++y)
            for (int x = plot.left(); x <= plot.right(); ++x)
                if (image.pixelColor(x, y).lightness() < 128)
                    area |= QRect(x, y, 1, 1);
        return area;
    };
    const QRect across = label();
    EXPECT_GT(across.width(), 2 * across.height());
    chart.look.fontScale = 0.75;
    const QRect small = label();
    chart.look.fontScale = 1.3;
    // The scales differ by 1.3 / 0.75, about 1.73, so a factor of 1.5 leaves room for rounding to
    // whole pixels.
    EXPECT_GT(label().width(), 1.5 * small.width());
    EXPECT_LT(small.width(), across.width());

    chart.uprightCategories = true;
    const QRect upright = label();
    EXPECT_GT(upright.height(), 2 * upright.width());
}

TEST(BarChart, SetsTheValuesOfItsTableAtTheTypeOfItsLabelsAlsoWhereTheyAreWiderThanTheirCells) {
    // The printed transmission chart: nine groups on a third of a page.
    BarChart chart{.categories = {"AW", "AF", "AT", "DA", "IW", "DE", "FB", "DL", "WB"},
                   .series = {{.values = {3244.4, 3374.8, 369.9, 2305.4, 0, 0, 1649.5, 0, 1892.1}, .color = Qt::blue}},
                   .valueTable = true,
                   .decimals = 1};
    chart.look.fontScale = 1.3;
    chart.look.plot = chart.look.grid = Qt::green;
    // Nine groups on 321 pixels leave fewer than 36 for each, too few for `3.244,4` at this type
    // size.
    const QSize printed(321, 287);
    const QImage image = pictureOf(chart, printed);
    const QRect plot = areaOf(image, Qt::green);
    // Down the middle of the first group: its label, then its cell of the table.
    const int middle = plot.left() + plot.width() / 18;
    int labelTop = -1;
    int cellTop = -1;
    int cellBottom = -1;
    // Walks down one column and asks for the hit at each row. Cells count once the label has been
    // passed; `cellTop` keeps the first such row and `cellBottom` moves on to the last.
    for (int y = plot.bottom() + 1; y < printed.height(); ++y) {
        const std::optional<Hit> hit = hitTest(chart, printed, QPointF(middle, y));
        if (hit && hit->kind == Hit::Kind::CategoryLabel && labelTop < 0)
            labelTop = y;
        if (hit && hit->kind == Hit::Kind::Value && hit->point == 0 && labelTop >= 0) {
            cellTop = cellTop < 0 ? y : cellTop;
            cellBottom = y;
        }
    }
    ASSERT_GE(labelTop, 0);
    ASSERT_GT(cellBottom, cellTop);
    const auto ink = [&](int top, int bottom, int left, int right) {
        QRect area;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                if (image.pixelColor(x, y).lightness() < 100)
                    area |= QRect(x, y, 1, 1);
        return area;
    };
    const int cellWidth = plot.width() / 9;
    // The strips are drawn in by a pixel or two on each side, which keeps the lines around the
    // cells from being taken for ink.
    const QRect label = ink(labelTop, cellTop - 2, middle - cellWidth / 2 + 1, middle + cellWidth / 2 - 1);
    const QRect value = ink(cellTop + 2, cellBottom - 2, middle - cellWidth / 2 + 2, middle + cellWidth / 2 - 2);
    // An empty area would make the comparisons of size below say nothing about the text.
    ASSERT_FALSE(label.isEmpty());
    ASSERT_FALSE(value.isEmpty());
    // The height of the digits, across the line they stand on, is that of the capitals beside them.
    EXPECT_GE(std::min(value.width(), value.height()), label.height() - 1);
    // The longer side is the length of the number whether it is set across or upright, so the
    // check does not depend on which way it was turned. A number cut off at its cell would be
    // shorter.
    EXPECT_GT(std::max(value.width(), value.height()), 2 * label.height()) << "all of 3.244,4 is there";
}

TEST(PieChart, GroupsSmallSlices) {
    // The values add up to 100, so they are percentages as well: at a limit of 3 both slices of 2
    // are merged and lose their own colours, while 96 stays.
    PieChart chart{.slices = {{"AW", 96, Qt::blue}, {"AT", 2, Qt::red}, {"WB", 2, Qt::green}}};
    EXPECT_FALSE(areaOf(pictureOf(chart), Qt::red).isEmpty());
    chart.groupUpToPercent = 3;
    EXPECT_TRUE(areaOf(pictureOf(chart), Qt::red).isEmpty());
    EXPECT_EQ(hitTest(chart, size, {240, 180})->y, 96);
}

TEST(XYChart, FindsThePointOfACurve) {
    // The small band marks the spot of the third point: its centre is x = 5, y = 7. Its yellow
    // area thus gives the pixel to ask about without any knowledge of the scales.
    const XYChart chart{.curves = {{.points = {{0, 0}, {NAN, 1}, {5, 7}, {10, 10}}}},
                        .bands = {{.from = 4.9, .to = 5.1, .color = Qt::yellow, .bottom = 6.7, .top = 7.3}}};
    const Hit hit = hitTest(chart, size, areaOf(pictureOf(chart), Qt::yellow).center()).value();
    // The broken point before it is not drawn but still counts, so the index is that in the given
    // list.
    EXPECT_EQ(hit.point, 2);
    EXPECT_EQ(QPointF(hit.x, hit.y), QPointF(5, 7));
}

TEST(XYChart, ANoteAboveThePlotCoversNeitherBandsNorCurves) {
    const XYChart chart{.curves = {{.points = {{0, 0}, {10, 10}}, .color = Qt::blue}},
                        .bands = {{.from = 0, .to = 10, .color = Qt::yellow}},
                        .notes = {{.position = {5, 10}, .text = "Tauwasserausfall", .color = Qt::red, .above = true}}};
    const QImage picture = pictureOf(chart);
    // Text is drawn smoothly, so its pixels are only mostly red.
    QRect note;
    // Finds red by thresholds, because the edges of the letters are blended with the ground.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (const QColor pixel = picture.pixelColor(x, y);
                pixel.red() > 200 && pixel.green() < 120 && pixel.blue() < 120)
                note |= QRect(x, y, 1, 1);
    ASSERT_FALSE(note.isEmpty());
    // A smaller row is higher up, so the lowest pixel of the note must end before the band and the
    // curve begin.
    EXPECT_LT(note.bottom(), areaOf(picture, Qt::yellow).top());
    EXPECT_LT(note.bottom(), areaOf(picture, Qt::blue).top());
}

TEST(XYChart, ARuleAtEitherEndOfTheAxisKeepsItsLabelInsideThePlot) {
    for (const double at : {0.0, 10.0}) {
        XYChart chart{.curves = {{.points = {{0, 0}, {10, 10}}, .color = Qt::blue}},
                      .verticalRules = {{.value = at, .color = Qt::red, .text = "10000"}}};
        // Fixed ends put the rule exactly on the edge of the plot, where a label set on the wrong
        // side would be cut off.
        chart.x.minimum = 0;
        chart.x.maximum = 10;
        const QImage picture = pictureOf(chart);
        QRect red;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (const QColor pixel = picture.pixelColor(x, y);
                    pixel.red() > 200 && pixel.green() < 120 && pixel.blue() < 120)
                    red |= QRect(x, y, 1, 1);
        // The line alone is a pixel or two wide; with its label it is as wide as the text.
        EXPECT_GT(red.width(), 15) << at;
    }
}

TEST(Charts, DrawSomethingForEmptyZeroAndBrokenData) {
    // No series, zeros, NaN and infinity, a pie without a positive slice, no curves, and x = 0 on
    // a logarithmic axis, where it has no logarithm.
    const Chart charts[] = {BarChart{.valueTable = true},
                            BarChart{.series = {{"Null", {0, 0}}, {"Kaputt", {NAN, INFINITY}}}, .valueTable = true},
                            PieChart{.slices = {{"AW", 0}, {"AF", -1}}}, XYChart{},
                            XYChart{.curves = {{.points = {{0, 3}}}}, .x = {.logarithmic = true}}};
    for (const Chart& chart : charts) {
        EXPECT_NE(pictureOf(chart), pictureOf({}));
        // Nothing is compared here; the call has to get through the layout when there is hardly
        // any room.
        pictureOf(chart, {8, 8});
    }
}

}  // namespace
}  // namespace chart
