#include "platform/core/metafile.h"

#include "support/metafile.h"

#include <limits>

namespace core {
namespace {

/// Half in one colour on the left, a disc in another on the right half, in either form of metafile.
template <class Writer>
QByteArray twoShapesIn() {
    return Writer(1000, 500)
        .brush(0xb02a1c)
        .rectangle(0, 0, 500, 500)
        .brush(0x2462a3)
        .ellipse(500, 0, 1000, 500)
        .bytes();
}

QByteArray twoShapes() {
    return twoShapesIn<testing_support::MetafileWriter>();
}

QByteArray twoEnhancedShapes() {
    return twoShapesIn<testing_support::EnhancedMetafileWriter>();
}

quint32 at(const MetafilePicture& picture, int x, int y) {
    return picture.argb.at(std::size_t(y) * picture.size.width() + x);
}

/// Opaque and in that colour, but for what smoothing does to the last bit.
bool shows(quint32 pixel, quint32 rgb) {
    for (const int shift : {0, 8, 16})
        if (std::abs(int((pixel >> shift) & 0xff) - int((rgb >> shift) & 0xff)) > 3)
            return false;
    return pixel >> 24 == 0xff;
}

TEST(Metafile, IsDrawnInItsOwnColoursAtItsOwnSizeOrAtTheSizeAsked) {
    for (const auto& [kind, bytes] : {std::pair{"older", twoShapes()}, {"enhanced", twoEnhancedShapes()}}) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(isMetafile(bytes));
        const std::optional<MetafilePicture> own = drawMetafile(bytes);
        ASSERT_TRUE(own);
        EXPECT_EQ(own->size, QSize(96, 48));  // an inch by half an inch

        const std::optional<MetafilePicture> fitted = drawMetafile(bytes, {300, 300});
        ASSERT_TRUE(fitted);
        EXPECT_EQ(fitted->size, QSize(300, 150));
        EXPECT_EQ(at(*fitted, 75, 75), 0xffb02a1c);
        EXPECT_EQ(at(*fitted, 225, 75), 0xff2462a3);
        EXPECT_NE(at(*fitted, 152, 2), 0xff2462a3);  // outside the disc
    }
}

TEST(Metafile, EnhancedPathsPolygonsAndMappingsLieWhereTheyAreDrawn) {
    // Logical units of a tenth: the whole picture is 100 × 100 of them. A path fills the triangle below the
    // diagonal from the top left to the bottom right, a polygon the square at the top right.
    const QByteArray bytes = testing_support::EnhancedMetafileWriter(1000, 1000)
                                 .mapping({100, 100}, {1000, 1000})
                                 .brush(0x2462a3)
                                 .filledPath({{0, 0}, {100, 100}, {0, 100}})
                                 .brush(0xb02a1c)
                                 .polygon16({{80, 0}, {100, 0}, {100, 20}, {80, 20}})
                                 .bytes();
    const std::optional<MetafilePicture> drawn = drawMetafile(bytes, {200, 200});
    ASSERT_TRUE(drawn);
    EXPECT_EQ(at(*drawn, 40, 160), 0xff2462a3);
    EXPECT_EQ(at(*drawn, 160, 40) >> 24, 0U) << "above the diagonal nothing";
    EXPECT_EQ(at(*drawn, 190, 10), 0xffb02a1c);
    EXPECT_EQ(at(*drawn, 150, 10) >> 24, 0U);
}

TEST(Metafile, BitmapsStandTheRightWayUpAndTextIsWritten) {
    const QByteArray older = testing_support::MetafileWriter(1000, 1000)
                                 .column(0, 0, 500, 1000, {0xffcc00, 0x0033cc})
                                 .text(550, 100, 300, "Ab")
                                 .bytes();
    const QByteArray enhanced = testing_support::EnhancedMetafileWriter(1000, 1000)
                                    .column(0, 0, 500, 1000, {0xffcc00, 0x0033cc})
                                    .text(550, 100, 300, QStringLiteral("Ab"))
                                    .bytes();
    for (const auto& [kind, bytes] : {std::pair{"older", older}, {"enhanced", enhanced}}) {
        SCOPED_TRACE(kind);
        const std::optional<MetafilePicture> drawn = drawMetafile(bytes, {200, 200});
        ASSERT_TRUE(drawn);
        EXPECT_TRUE(shows(at(*drawn, 50, 40), 0xffcc00));
        EXPECT_TRUE(shows(at(*drawn, 50, 160), 0x0033cc));
        int inked = 0;
        for (int y = 20; y < 80; ++y)
            for (int x = 110; x < 200; ++x)
                inked += at(*drawn, x, y) >> 24 > 0x80;
        EXPECT_GT(inked, 100);
        EXPECT_EQ(at(*drawn, 150, 150) >> 24, 0U);  // nothing drawn there stays clear
    }
}

TEST(Metafile, AnEnhancedBitmapSetUnstretchedTakesAUnitForEachPixel) {
    const QByteArray bytes =
        testing_support::EnhancedMetafileWriter(4, 4).column(0, 0, 0, 0, {0xffcc00, 0x0033cc}).bytes();
    // Each unit a hundred pixels: the pixels' middles are a hundred apart.
    const std::optional<MetafilePicture> drawn = drawMetafile(bytes, {400, 400});
    ASSERT_TRUE(drawn);
    EXPECT_TRUE(shows(at(*drawn, 50, 50), 0xffcc00));
    EXPECT_TRUE(shows(at(*drawn, 50, 151), 0x0033cc));
    EXPECT_EQ(at(*drawn, 150, 50) >> 24, 0U);
    EXPECT_EQ(at(*drawn, 50, 250) >> 24, 0U);
}

TEST(Metafile, AnEnhancedBitmapBlendsWithTheAlphaOfItsPixels) {
    const QByteArray bytes =
        testing_support::EnhancedMetafileWriter(1000, 1000).blend(0, 0, 1000, 1000, {0xffb02a1c, 0x80000080}).bytes();
    const std::optional<MetafilePicture> drawn = drawMetafile(bytes, {100, 100});
    ASSERT_TRUE(drawn);
    EXPECT_TRUE(shows(at(*drawn, 50, 20), 0xb02a1c));
    const quint32 below = at(*drawn, 50, 80);
    EXPECT_NEAR(int(below >> 24), 0x80, 3) << std::hex << below;
    EXPECT_NEAR(int(below & 0xff), 0xff, 3) << "blue, no longer premultiplied";
}

TEST(Metafile, AnEnhancedPictureWithPartsItCannotDrawIsRefused) {
    using Writer = testing_support::EnhancedMetafileWriter;
    const QByteArray whole = twoEnhancedShapes();
    const std::pair<const char*, QByteArray> cases[] = {
        {"a region filled", Writer(100, 100).brush(0x2462a3).record(71, {0, 0, 0, 0, 0, 1}).bytes()},
        {"a gradient", Writer(100, 100).record(118, {0, 0, 0, 0, 0, 0, 0}).bytes()},
        {"drawn only in the extended records", Writer(100, 100).record(70, {8, 0x2B464D45, 0}).bytes()},
        {"broken off in a record", whole.left(whole.size() - 30)},
        {"without its end", whole.left(whole.size() - 20)},
        {"a record longer than the file", QByteArray(whole).replace(88 + 4, 4, QByteArray("\xff\xff\x00\x00", 4))},
    };
    for (const auto& [what, bytes] : cases)
        EXPECT_FALSE(drawMetafile(bytes)) << what;
    // Comments of the extended format beside records that draw are passed over.
    EXPECT_TRUE(drawMetafile(Writer(100, 100).record(70, {8, 0x2B464D45, 0}).rectangle(0, 0, 50, 50).bytes()));
}

TEST(Metafile, DamagedTextRecordsAreDrawnWithoutHarm) {
    // An older text record that counts its letters as −2, and enhanced letters a million units high far outside.
    QByteArray negative = testing_support::MetafileWriter(1000, 1000).text(0, 0, 300, "Ab").bytes();
    const qsizetype textRecord = negative.indexOf(QByteArray::fromHex("2105"));
    ASSERT_GT(textRecord, 0);
    negative.replace(textRecord + 2, 2, QByteArray::fromHex("feff"));
    const QByteArray huge = testing_support::EnhancedMetafileWriter(1000, 1000)
                                .text(2'000'000'000, 100, 1'000'000, QStringLiteral("Ab"))
                                .text(-30'000, -30'000, 60'000, QStringLiteral("Ab"))
                                .bytes();
    // Enhanced letters turned by the smallest number there is, in tenths of a degree.
    QByteArray turned =
        testing_support::EnhancedMetafileWriter(1000, 1000).text(0, 0, 300, QStringLiteral("Ab")).bytes();
    constexpr qsizetype fontRecord = 88, escapement = fontRecord + 8 + 12;
    ASSERT_EQ(qFromLittleEndian<quint32>(turned.constData() + fontRecord), 82u);
    qToLittleEndian<qint32>(std::numeric_limits<qint32>::min(), turned.data() + escapement);
    for (const auto& [what, bytes] :
         {std::pair{"negative count", negative}, {"huge letters", huge}, {"turned letters", turned}})
        EXPECT_TRUE(drawMetafile(bytes, {64, 64})) << what;
}

TEST(Metafile, NumbersAtTheEndsOfTheirRangeAreDrawnWithoutHarm) {
    // A bitmap whose part begins at the largest number there is lies far outside its pixels: nothing of it shows.
    QByteArray farPart =
        testing_support::EnhancedMetafileWriter(1000, 1000).column(0, 0, 1000, 1000, {0xffcc00, 0x0033cc}).bytes();
    constexpr qsizetype firstRecord = 88, sourceLeft = firstRecord + 8 + 24;
    ASSERT_EQ(qFromLittleEndian<quint32>(farPart.constData() + firstRecord), 81u);
    qToLittleEndian<qint32>(std::numeric_limits<qint32>::max(), farPart.data() + sourceLeft);
    const std::optional<MetafilePicture> far = drawMetafile(farPart, {64, 64});
    ASSERT_TRUE(far);
    EXPECT_EQ(at(*far, 32, 32) >> 24, 0u);

    // Without a frame in 0.01 mm the bounds give the size, and they may span every number: the picture is as wide
    // as they say, not a sliver.
    QByteArray wide = twoEnhancedShapes();
    for (qsizetype frame = 24; frame < 40; frame += 4)
        qToLittleEndian<qint32>(0, wide.data() + frame);
    qToLittleEndian<qint32>(std::numeric_limits<qint32>::min(), wide.data() + 8);
    qToLittleEndian<qint32>(std::numeric_limits<qint32>::max(), wide.data() + 16);
    const std::optional<MetafilePicture> drawn = drawMetafile(wide, {300, 300});
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->size.width(), 300);
    EXPECT_LT(drawn->size.height(), 100);
}

QStringList& warnings() {
    static QStringList said;
    return said;
}

TEST(Metafile, StatesSavedAndNeverGivenBackLeaveThePainterAsItBegan) {
    // SaveDC without a RestoreDC, in either form: drawn, and the painter ends without a word.
    QByteArray older = testing_support::MetafileWriter(1000, 1000).bytes();
    older.insert(older.size() - 6, QByteArray::fromHex("030000001e00"));
    const QByteArray enhanced = testing_support::EnhancedMetafileWriter(1000, 1000)
                                    .record(33, {})
                                    .brush(0x2462a3)
                                    .rectangle(0, 0, 500, 500)
                                    .bytes();
    warnings().clear();
    const QtMessageHandler before = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { warnings().append(text); });
    for (const auto& [kind, bytes] : {std::pair{"older", older}, {"enhanced", enhanced}})
        EXPECT_TRUE(drawMetafile(bytes, {64, 64})) << kind;
    qInstallMessageHandler(before);
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join("; ").toStdString();
}

TEST(Metafile, WhatIsNoMetafileOrBreaksOffIsRefused) {
    const QByteArray whole = twoShapes();
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", {}},
        {"a picture of another kind", QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, '\0')},
        {"the header alone", whole.left(40)},
        {"broken off in a record", whole.left(whole.size() - 20)},
    };
    for (const auto& [what, bytes] : cases)
        EXPECT_FALSE(drawMetafile(bytes)) << what;
    EXPECT_TRUE(isMetafile(whole));
    EXPECT_TRUE(isMetafile(whole.mid(22)));  // without the placeable header
}

}  // namespace
}  // namespace core
