/// A net built in code, as the benchmarks' combs are, is drawn as a drawn net is: each radiator's picture lies at its
/// connections. Drawn from the origin, every radiator's picture spanned the net between, and a comb of a thousand
/// radiators took a minute and gigabytes to open.
#include "netview/net_view.h"
#include "pipecalc/net/module_file.h"
#include "support/pipe_net.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(BuiltComb, EachRadiatorIsDrawnAtItsConnectionsNotFromTheOrigin) {
    const QTemporaryDir folder;
    const QString base = folder.filePath("kamm");
    {
        pipecalc_tests::PipeNet net;
        pipecalc_tests::buildComb(net, 3, [](int) { return 500.0F; });
        ASSERT_TRUE(net.init());
        net.list.save(base + "_rcd.zq3", pipecalc::rcVersion);
    }
    netview::NetView view;
    view.resize(800, 600);
    view.show();
    view.open(base, nullptr);
    const bldmodel::Zq3dData_t_& document = view.document();
    const auto at = [&](double x, double y, double z) {
        return document.projectionStandard(pipecalc::NetAt{x, y, z}.units());
    };
    // The trunk's tees stand 2 m apart; the root stands at the origin.
    const std::int32_t apart = std::abs(at(2, 0, 0).x - at(0, 0, 0).x);
    int radiators = 0;
    for (bldmodel::ZqElementsABC_t_* e : view.container().elements()) {
        if (e->getKind() != pipecalc::RcElem_RHK)
            continue;
        ++radiators;
        const bldmodel::ZqRect_t_& box = e->winData(document).aBox;
        EXPECT_FALSE(box.isIn(at(0, 0, 0))) << "radiator " << e->getId();
        EXPECT_LT(box.width(), apart) << "radiator " << e->getId();
        for (std::uint16_t n = 0; n < 2; ++n)
            EXPECT_TRUE(box.isIn(document.projectionStandard(e->open(n).aPos))) << "radiator " << e->getId();
    }
    EXPECT_EQ(radiators, 3);
}

}  // namespace
