/// The columns in which elements travel to their forms: the kind without own columns, the product that goes with
/// a maker column, and the checks of a form without its pair or a valve without the pipe it sits on.
#include "bldmodel/document/data_container.h"
#include "datalink/source/datasource.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/mask_data.h"
#include "pipecalc/net/link_container.h"

#include <gtest/gtest.h>

namespace {

using namespace pipecalc;

std::unique_ptr<datalink::CZQCMDatasource> source(int columns) {
    std::vector<datalink::ColumnSettings> settings(std::size_t(columns), {.type = datalink::TypA});
    auto s = std::make_unique<datalink::CZQCMDatasource>(std::move(settings), datalink::dstVariantArray);
    s->InitVariantArray(2, false);
    return s;
}

class Mask : public ::testing::Test {
protected:
    RcLinkContainer_t_ link;
    bldmodel::ZqDataContainer_t_ container{link};
    std::unique_ptr<datalink::CZQCMDatasource> common = source(8);
    std::unique_ptr<datalink::CZQCMDatasource> specific = source(40);
    bldmodel::ZqMaskPair_t_ pair{common.get(), specific.get()};
};

TEST_F(Mask, AKindWithoutOwnColumnsFillsOnlyTheCommonOnes) {
    RcRKES_t_ boiler;
    boiler.setId(7);
    EXPECT_EQ(boiler.copyMaskData(nullptr, nullptr, true, 0, nullptr), RcMask_NONE) << "the kind alone";
    EXPECT_EQ(boiler.copyMaskData(&container, &pair, true, 0, nullptr), RcMask_NONE);
    EXPECT_EQ(common->VA(6, 0), core::Variant(std::int32_t(7)));
    for (int c = 0; c < 40; ++c)
        EXPECT_TRUE(specific->VA(c, 0).isEmpty()) << c;
    try {
        boiler.copyMaskData(&container, nullptr, true, 0, nullptr);
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "ZQ_CHECK: ppData");
    }
}

TEST_F(Mask, TheMakerColumnTakesTheProductIdentificationWithIt) {
    RcRMIV_t_ mixer;
    mixer.setId(3);
    mixer.copyMaskData(&container, &pair, true, 0, nullptr);
    specific->setVA(1, 0, core::Variant(QStringLiteral("XYZW")));
    specific->setVA(2, 0, core::Variant(std::int16_t(5)));          // index: not listed
    specific->setVA(6, 0, core::Variant(QStringLiteral("TGA-1")));  // with the maker
    specific->setVA(7, 0, core::Variant(std::int32_t(42)));         // with the maker
    const std::int16_t list[] = {1, -1};
    container.setChanged(false);
    mixer.copyMaskData(&container, &pair, false, 0, list);
    EXPECT_EQ(mixer.record.Herst.text(), "XYZ");
    EXPECT_EQ(mixer.record.I100, 0);
    EXPECT_EQ(mixer.record.TgaNr.trimmed(), "TGA-1");
    EXPECT_EQ(mixer.record.AnZub, 42);
    EXPECT_TRUE(container.getFlag(bldmodel::ZqDataContainer_t_::Changed));
    EXPECT_EQ(mixer.getKind(), std::uint32_t(RcElem_RMIV)) << "the variant column is shown only";
}

TEST_F(Mask, AValveOffItsPipeHasNoCarrier) {
    RcRVE_t_ valve;
    valve.setId(4);
    try {
        valve.copyMaskData(&container, &pair, true, 0, nullptr);
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "ZQ_CHECK: pElem");
    }
}

}  // namespace
