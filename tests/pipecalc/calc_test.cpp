#include "pipecalc/calc/analysis.h"
#include "pipecalc/calc/calc_messages.h"
#include "pipecalc/calc/driver.h"
#include "support/pipe_net.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace pipecalc;
using namespace pipecalc_tests;
using testing::ElementsAre;

namespace {

RcCalcCatalog catalog() {
    static const RcCalcCatalog rows = loadCatalog(":/pipecalc_tests/pipe_catalog.txt");
    return rows;
}

std::string texts(const corelib::ZqFrame_t_& frame) {
    std::string result;
    for (const corelib::CZqErrMsg& m : frame.messages())
        result += std::to_string(m.m_lNum) + " " + m.m_sMsg.toStdString() + "\n";
    return result;
}

std::vector<std::int32_t> numbers(const corelib::ZqFrame_t_& frame) {
    std::vector<std::int32_t> result;
    for (const corelib::CZqErrMsg& m : frame.messages())
        result.push_back(m.m_lNum);
    return result;
}

/// Supply and return pipe of 5 m each, fixed to DN 15, and one consumer of 4185 W.
struct Strand {
    PipeNet net;
    RcROOT_t_* root;
    RcRR_t_* supply;
    RcRR_t_* ret;
    RcElementsABC_t_* consumer;

    explicit Strand(float watts = 4185) {
        root = net.root({0, 0}, {0, 1});
        supply = net.pipe({0, 0}, {5, 0}, 0.015F);
        consumer = net.consumer({5, 0}, {5, 1}, watts);
        ret = net.pipe({5, 1}, {0, 1}, 0.015F);
        net.link(root, 1, supply, 1);
        net.link(supply, 2, consumer, 1);
        net.link(consumer, 2, ret, 1);
        net.link(ret, 2, root, 2);
    }
};

TEST(Calculation, OneStrandGivesTheDesignMassAndTheDropOfBothPipes) {
    Strand s;
    ASSERT_TRUE(s.net.init()) << texts(s.net.frame);
    RcCalc calc(s.net.list, s.net.frame, catalog());
    const bool ok = calc.calc();
    EXPECT_THAT(numbers(s.net.frame), ElementsAre());
    EXPECT_TRUE(ok);
    const RcNetParams_t_& p = s.root->net;
    EXPECT_NEAR(p.mIdeal, 0.05, 1e-7);
    EXPECT_NEAR(s.supply->R, 70.7114, 0.0005);
    EXPECT_NEAR(s.ret->R, 70.7114, 0.0005);
    EXPECT_NEAR(p.pDiff, 707.114, 0.005);
    EXPECT_NEAR(p.Vwas, 0.00201062, 1e-8);
    EXPECT_TRUE(p.getFlag(RcRun_Calculated));
}

}  // namespace
