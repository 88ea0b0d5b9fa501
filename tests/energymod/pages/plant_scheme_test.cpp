/*
 * Checks the layered SVG drawing of a house: which layers switch together, which empty rooms are
 * filled in, and which element lies under the mouse. The switching tests read the visible layers
 * back as a list. The mouse test gets its points by painting a house with and without a layer and
 * comparing the pixels, so it holds no coordinates of rooms or components.
 */
#include "energymod/pages/plant/scheme/house.h"
#include "platform/core/error.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <gmock/gmock.h>

namespace energymod {
namespace {

using testing::ElementsAre;

std::vector<int> shownLayers(const C4701Haus& house) {
    std::vector<int> layers;
    for (int layer = 1; layer <= C4701Haus::layerCount; ++layer)
        if (house.isShown(layer))
            layers.push_back(layer);
    return layers;
}

QImage painted(const QByteArray& document, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels. pointOf() compares two paintings, so leftovers
    // would pass for a drawn layer.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QSvgRenderer(document).render(&painter, QRectF(QPointF(), size));
    return image;
}

TEST(PlantScheme, SwitchingALayerSwitchesWhatExcludesOrGoesWithIt) {
    C4701Haus house;
    EXPECT_THAT(shownLayers(house), ElementsAre(10));
    house.Enabled(16, true);
    EXPECT_THAT(shownLayers(house), ElementsAre(10, 15, 16));
    house.Enabled(11, true);
    EXPECT_THAT(shownLayers(house), ElementsAre(10, 11));
    house.Enabled(44, true);
    house.Enabled(66, false);
    EXPECT_THAT(shownLayers(house), ElementsAre(10, 11, 44, 67, 68, 71, 75));
    EXPECT_THROW(house.Enabled(81, true), core::Error);
}

TEST(PlantScheme, EmptyRoomsBetweenHeatedOnesAreDrawnHeated) {
    C4701Haus house;
    for (const int layer : {2, 22, 7, 6, 18})
        house.Enabled(layer, true);
    // The drawing itself is dropped; the call is there for its effect on the layers that isShown()
    // reports.
    house.svg();
    // 4 between boiler and hot water, then 3 and 9 beside them, and 8 between the pipe spaces; 18 needs 19 and 67.
    EXPECT_THAT(shownLayers(house), ElementsAre(2, 3, 4, 6, 7, 8, 9, 10, 22));
}

/// A point that the layer draws on, in a house that shows `others`.
std::optional<QPoint> pointOf(int layer, const std::vector<int>& others) {
    C4701Haus house;
    for (const int other : others)
        house.Enabled(other, true);
    const QImage before = painted(house.svg(), C4701Haus::frame.toSize());
    house.Enabled(layer, true);
    const QImage after = painted(house.svg(), C4701Haus::frame.toSize());
    // Two neighbouring pixels have to differ, which passes over lines one pixel wide. The margin
    // of 3 also keeps x + 1 inside the image.
    for (int y = 3; y < before.height() - 3; y += 2)
        for (int x = 3; x < before.width() - 3; x += 2)
            if (before.pixel(x, y) != after.pixel(x, y) && before.pixel(x + 1, y) != after.pixel(x + 1, y))
                return QPoint(x, y);
    return std::nullopt;
}

TEST(PlantScheme, TheMouseFindsAComponentBeforeTheEnvelope) {
    const QRectF area(QPointF(), C4701Haus::frame);
    C4701Haus house;
    // The point comes from a house that shows layer 2. The house asked below does not show it, so
    // only the envelope is found there.
    const auto inBoilerRoom = pointOf(2, {});
    ASSERT_TRUE(inBoilerRoom);
    EXPECT_TRUE(house.chkHighlightedElement(*inBoilerRoom, area));
    EXPECT_TRUE(C4701Haus::bIsHuelle(house.eMaxHausElement));
    // The result tells whether the highlight changed: a second call at the same point returns
    // false.
    EXPECT_FALSE(house.chkHighlightedElement(*inBoilerRoom, area));

    const auto onStorage = pointOf(12, {2});
    ASSERT_TRUE(onStorage);
    house.Enabled(12, true);
    house.chkHighlightedElement(*onStorage, area);
    EXPECT_EQ(house.eMaxHausElement, 12);
    house.chkHighlightedElement({-50, -50}, area);
    EXPECT_EQ(house.eMaxHausElement, 0);
    for (const int unnamed : {13, 66, 80, 0, 81})
        EXPECT_EQ(C4701Haus::getInfo(unnamed), "") << unnamed;
    EXPECT_EQ(C4701Haus::getInfo(12), "Trinkwasser: Speicher");
}

}  // namespace
}  // namespace energymod
