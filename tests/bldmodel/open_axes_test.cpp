/// The whole-net test with a message frame leaves the openings' directions it checked as unit vectors; without a
/// frame, and in the quick test after an edit, it only reads them.
#include "bldmodel/net/element_list.h"
#include "corelib/messages/frame.h"
#include "test_kinds.h"

#include <gtest/gtest.h>

namespace bldmodel {
namespace {

using namespace testkinds;

struct OwningList : ZqElementList_t_ {
    OwningList() { setFactory(make); }
    ~OwningList() override { clearAndDestroy(); }
};

/// A pipe with set axes whose openings point the right ways, but not at unit length.
ZqElementsABC_t_* longAxesPipe(OwningList& list, std::uint32_t id) {
    auto* pipe = new TestPipe({0, 0, 0}, {4000, 0, 0});
    pipe->setId(id);
    pipe->setXbase(ZqVectorFloat_t_(1, 0, 0));
    pipe->setYbase(ZqVectorFloat_t_(0, 1, 0));
    pipe->setZbase();
    pipe->open(0).aOpenX = ZqVectorFloat_t_(-2, 0, 0);
    pipe->open(0).aOpenY = ZqVectorFloat_t_(0, 3, 0);
    pipe->open(1).aOpenX = ZqVectorFloat_t_(0.5F, 0, 0);
    pipe->open(1).aOpenY = ZqVectorFloat_t_(0, -4, 0);
    list.add(pipe);
    return pipe;
}

TEST(OpenAxes, TheFramedWholeNetTestNormalisesWhatItChecksAndTheOthersOnlyRead) {
    OwningList list;
    ZqElementsABC_t_* pipe = longAxesPipe(list, 1);
    ZqIdList_t_ touched;
    touched.add(1);

    EXPECT_TRUE(list.test(true, nullptr, 0));
    EXPECT_TRUE(list.test(touched, nullptr, 0));
    corelib::ZqFrame_t_ quick;
    EXPECT_TRUE(list.test(touched, &quick, 0));
    EXPECT_EQ(pipe->open(0).aOpenX, ZqVectorFloat_t_(-2, 0, 0)) << "no test without a frame, nor the quick one";

    corelib::ZqFrame_t_ frame;
    EXPECT_TRUE(list.test(true, &frame, 0));
    EXPECT_FALSE(frame.hasMessages());
    EXPECT_EQ(pipe->open(0).aOpenX, ZqVectorFloat_t_(-1, 0, 0));
    EXPECT_EQ(pipe->open(0).aOpenY, ZqVectorFloat_t_(0, 1, 0));
    EXPECT_EQ(pipe->open(1).aOpenX, ZqVectorFloat_t_(1, 0, 0));
    EXPECT_EQ(pipe->open(1).aOpenY, ZqVectorFloat_t_(0, -1, 0));
}

TEST(OpenAxes, AZeroDirectionIsReportedAndTheOtherOpeningsAreStillNormalised) {
    OwningList list;
    ZqElementsABC_t_* pipe = longAxesPipe(list, 1);
    pipe->open(1).aOpenX = ZqVectorFloat_t_();
    corelib::ZqFrame_t_ frame;
    list.init(&frame, 0);
    std::vector<std::int32_t> numbers;
    for (const corelib::CZqErrMsg& m : frame.messages())
        numbers.push_back(m.m_lNum);
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{24}));
    EXPECT_EQ(pipe->open(0).aOpenX, ZqVectorFloat_t_(-1, 0, 0));
    EXPECT_EQ(pipe->open(0).aOpenY, ZqVectorFloat_t_(0, 1, 0));
    EXPECT_EQ(pipe->open(1).aOpenY, ZqVectorFloat_t_(0, -1, 0));
    EXPECT_TRUE(pipe->open(1).aOpenX.isZero());
}

}  // namespace
}  // namespace bldmodel
