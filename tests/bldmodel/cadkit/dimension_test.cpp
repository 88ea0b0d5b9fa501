#include "kind_fixture.h"

#include "bldmodel/cadkit/dimension.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace cadkit;
using namespace cadkit_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(FormatUnits, EveryUnitFormat) {
    struct Case {
        int units, precision;
        double value;
        const char* text;
    };
    const Case cases[] = {
        {2, 2, 12.5, "12.50"},
        {1, 3, 1234.5, "1.234E+03"},  // the mantissa is rounded to even as the C library
                                      // does
        {3, 2, 3.5, "3'-6.00\""},
        {3, 2, 3.0, "3'-0.0\""},
        {3, 2, 0.5, "0'-6.00\""},
        {3, 2, -0.5, "-0'-6.00\""},
        {3, 2, -3.25, "-3'-3.00\""},
        {3, 2, 0, "0'-0.0\""},
        {4, 16, 3.5, "3'-6 \""},
        {4, 16, 3.625, "3'-7 1/2\""},
        {4, 16, -3.625, "-3'-7 1/2\""},
        {4, 16, 3.0, "3'-\""},
        {4, 16, 0.625, "7 1/2\""},
        {4, 16, 1.0 / 24, "1/2\""},
        {4, 16, 0, "0'-0.0\""},
        {4, 3, 3.5, "3'-6.000\""},  // no power of two: engineering
        {5, 16, 2.75, "2  3/4"},
        {5, 16, 2.5, "2 1/2"},
        {5, 16, 2.1875, "2 3/16"},
        {5, 16, -2.5, "-2 1/2"},
        {5, 16, 2.02, "2"},
        {5, 16, 3.0, "3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatUnits(c.units, c.precision, c.value).toStdString(), c.text)
            << c.units << " " << c.precision << " " << c.value;
}

TEST(DimensionKind, ReadsItsGroupsAndWritesTheSubclassOfItsType) {
    ReadOne r(text({{0, "DIMENSION"},
                    {1, "12.50"},
                    {1, ""},
                    {70, "0"},
                    {70, ""},
                    {13, "1"},
                    {14, "2"},
                    {48, "3"},
                    {50, "45"}}) +
              text({{0, "EOF"}}));
    const Dimension* d = r.entity.as<Dimension>();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->text, "12.50");  // an empty group 1 keeps the text
    EXPECT_EQ(r.entity.linetype_scale, 1.0);
    auto out = written(r.entity);
    EXPECT_THAT(valuesOf(out, "  2"), ElementsAre(" "));  // no block
    EXPECT_THAT(valuesOf(out, "  3"), ElementsAre("STANDARD"));
    EXPECT_THAT(valuesOf(out, "100"), ElementsAre("AcDbAlignedDimension"));
    EXPECT_THAT(valuesOf(out, " 50"), ElementsAre("45.000000"));

    EXPECT_THAT(valuesOf(out, "  1"), ElementsAre("12.50"));
}

TEST(DimensionKind, TheKindComesFromTheLowBitsAndTheFlagsAreKept) {
    // Files set the flags 32 (block of this dimension alone), 64 (ordinate of X) and 128 (text
    // moved) on almost every dimension; each must still be written with the points of its kind.
    struct Case {
        int type;
        const char* marker;
        const char* point;  // a group only this kind writes
    };
    const Case cases[] = {
        {32, "AcDbAlignedDimension", " 50"},       {33, "AcDbAlignedDimension", " 14"},
        {160, "AcDbAlignedDimension", " 50"},      {161, "AcDbAlignedDimension", " 13"},
        {34, "AcDb3PointAngularDimension", " 16"}, {163, "AcDbDiametericDimension", " 40"},
        {164, "AcDbRadialDimension", " 15"},       {37, "AcDb3PointAngularDimension", " 15"},
        {70, "AcDbOrdinateDimension", " 13"},      {198, "AcDbOrdinateDimension", " 14"},
    };
    for (const Case& c : cases) {
        Entity e;
        e.type = EntityType::Dimension;
        Dimension d;
        d.dim_type = c.type;
        e.data = d;
        const auto out = written(e);
        EXPECT_THAT(valuesOf(out, "100"), ElementsAre(c.marker)) << c.type;
        EXPECT_EQ(valuesOf(out, c.point).size(), 1u) << c.type;
        EXPECT_THAT(valuesOf(out, " 70"), ElementsAre(std::to_string(c.type)));
    }
}

TEST(DimensionKind, ATextIsWrittenAsReadAndNoneStaysNone) {
    // No group 1, or an empty one, shows the measured value; " " hides it. Each is written back as it means.
    for (const auto& [groups, expected] :
         {std::pair{text({{0, "DIMENSION"}, {70, "32"}}), std::vector<std::string>{}},
          std::pair{text({{0, "DIMENSION"}, {1, ""}, {70, "32"}}), std::vector<std::string>{}},
          std::pair{text({{0, "DIMENSION"}, {1, " "}, {70, "32"}}), std::vector<std::string>{" "}},
          std::pair{text({{0, "DIMENSION"}, {1, "<> m"}, {70, "32"}}), std::vector<std::string>{"<> m"}}}) {
        ReadOne r(groups + text({{0, "EOF"}}));
        EXPECT_EQ(valuesOf(written(r.entity), "  1"), expected);
    }
}

TEST(DimensionKind, WrittenWithoutABlockItReadsBackWithoutOne) {
    // The blank that stands for no block must not name a block " ", else the dimension is not drawn.
    ReadOne r(text({{0, "DIMENSION"}, {2, ""}, {70, "33"}}) + text({{0, "EOF"}}));
    const std::vector<std::string> out = written(r.entity);
    ASSERT_THAT(valuesOf(out, "  2"), ElementsAre(" "));
    std::string again;
    for (std::size_t i = 0; i + 1 < out.size(); i += 2)
        again += text({{std::stoi(out[i]), out[i + 1]}});
    ReadOne back(again + text({{0, "EOF"}}));
    ASSERT_TRUE(back.entity.as<Dimension>());
    EXPECT_TRUE(back.entity.as<Dimension>()->block_name.isEmpty());
    ReadOne named(text({{0, "DIMENSION"}, {2, "*D12"}, {70, "33"}}) + text({{0, "EOF"}}));
    EXPECT_EQ(named.entity.as<Dimension>()->block_name, "*D12");
}
