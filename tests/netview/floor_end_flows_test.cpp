// The supply that leaves a floor at a floor end comes back at another floor end on the return: a way of the flow
// goes out at the one and in at the other. A deletion takes the arrows off what no way passes any more, floor ends
// counted so, and leaves them on the rest.
#include "pipecalc/elements/pipe.h"
#include "pipecalc/net/module_file.h"
#include "pipecalc/net/net_builder.h"

#include "random_edits.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

using bldmodel::ZqElementsABC_t_;
using netview_tests::Bytes;
using netview_tests::difference;
using pipecalc::NetAt;

/// Root at x 10 m; a tee at x 8 m sends the supply up a riser to a floor end 2.8 m high and across to a radiator,
/// whose return meets the return coming down from a floor end in a tee at x 9 m, 0.2 m beside the supply.
std::map<std::string, std::uint32_t> writeFloorNet(const QString& file) {
    pipecalc::NetBuilder net;
    constexpr double z = 0.3;
    constexpr double back = 0.2;
    constexpr double above = 2.8;
    pipecalc::RcROOT_t_* root = net.root({10, 0, z}, {10, back, z});
    pipecalc::RcRR_t_* toTee = net.pipe({10, 0, z}, {8, 0, z});
    auto* tee = net.point(pipecalc::RcElem_RT, {8, 0, z});
    pipecalc::RcRR_t_* upSupply = net.pipe({8, 0, z}, {8, 0, above});
    auto* endSupply = net.point(pipecalc::RcElem_RBO, {8, 0, above});
    pipecalc::RcRR_t_* toRadiator = net.pipe({8, 0, z}, {8, -2, z});
    pipecalc::RcElementsABC_t_* radiator = net.consumer({8, -2, z}, {9, -2, z}, 1000);
    pipecalc::RcRR_t_* fromRadiator = net.pipe({9, -2, z}, {9, back, z});
    auto* returnTee = net.point(pipecalc::RcElem_RT, {9, back, z});
    pipecalc::RcRR_t_* toRoot = net.pipe({9, back, z}, {10, back, z});
    auto* endReturn = net.point(pipecalc::RcElem_RBO, {9, back, above});
    pipecalc::RcRR_t_* upReturn = net.pipe({9, back, above}, {9, back, z});
    net.link(root, 1, toTee, 1);
    net.link(toTee, 2, tee, 1);
    net.link(tee, 2, upSupply, 1);
    net.link(upSupply, 2, endSupply, 1);
    net.link(tee, 3, toRadiator, 1);
    net.link(toRadiator, 2, radiator, 1);
    net.link(radiator, 2, fromRadiator, 1);
    net.link(fromRadiator, 2, returnTee, 3);
    net.link(returnTee, 1, toRoot, 1);
    net.link(toRoot, 2, root, 2);
    net.link(endReturn, 1, upReturn, 1);
    net.link(upReturn, 2, returnTee, 2);
    // As a calculation leaves the net: every pipe in it, showing its flow.
    for (pipecalc::RcRR_t_* p : {toTee, upSupply, toRadiator, fromRadiator, toRoot, upReturn})
        p->nSide |= pipecalc::RcRR_t_::Side_ArrowA;
    if (!net.init())
        throw std::runtime_error("the floor net is not linked");
    net.list.save(file, pipecalc::rcVersion);
    return {{"toTee", toTee->getId()},           {"upSupply", upSupply->getId()},
            {"toRadiator", toRadiator->getId()}, {"fromRadiator", fromRadiator->getId()},
            {"toRoot", toRoot->getId()},         {"upReturn", upReturn->getId()}};
}

class FloorEndFlows : public netview_tests::RandomEdits {
protected:
    std::set<std::string> pipesShowingFlow(const std::map<std::string, std::uint32_t>& pipes) {
        std::set<std::string> out;
        for (const auto& [name, id] : pipes)
            if (const ZqElementsABC_t_* e = container().elements().getElem(id); e && e->showsFlow())
                out.insert(name);
        return out;
    }
};

TEST_F(FloorEndFlows, AWayOutAtOneFloorEndAndInAtAnotherKeepsItsArrows) {
    const struct {
        const char* deleted;
        std::set<std::string> shown;
    } cases[] = {
        // The floor's flow still goes out at the one floor end and back at the other.
        {"toRadiator", {"toTee", "upSupply", "upReturn", "toRoot"}},
        // Nothing is fed any more.
        {"toTee", {}},
        // What comes back from the floor above was sent there by the pipe deleted.
        {"upSupply", {"toTee", "toRadiator", "fromRadiator", "toRoot"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deleted);
        const QString name = QString("floor%1").arg(n++);
        const std::map<std::string, std::uint32_t> pipes = writeFloorNet(folder.filePath(name + "_rcd.zq3"));
        open(name);
        ASSERT_EQ(pipesShowingFlow(pipes).size(), pipes.size());
        view().startMode(bldmodel::ZqMode_Select);
        const Bytes before = bytes();

        view().selectOnly(pipes.at(c.deleted));
        QTest::keyClick(&view(), Qt::Key_Delete);
        ASSERT_FALSE(container().elements().getElem(pipes.at(c.deleted)));
        EXPECT_EQ(pipesShowingFlow(pipes), c.shown);
        view().undo();
        EXPECT_EQ(pipesShowingFlow(pipes).size(), pipes.size());
        EXPECT_TRUE(bytes() == before) << difference(before, bytes());
    }
}

}  // namespace
