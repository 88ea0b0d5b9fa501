/// The net root as it is drawn: its supply half, its return half and the arrow of the flow each in a colour of
/// their own, its points as thick as a joint's, and its inscription starting between its two points.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "netview/net_view.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/net/example_net.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using Kind = bldmodel::ZqDrawCommandContainer_t_::Kind;

TEST(RootDrawing, HalvesAndArrowTakeTheColoursOfTheirPartsAndThePointsArePointThick) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    pipecalc::createExampleNet(folder.filePath("net_rcd.zq3"));
    netview::NetView view;
    view.resize(800, 600);
    view.open(folder.filePath("net"), nullptr);
    pipecalc::RcROOT_t_* root = nullptr;
    for (bldmodel::ZqElementsABC_t_* e : view.container().elements())
        if (!root)
            root = dynamic_cast<pipecalc::RcROOT_t_*>(e);
    ASSERT_TRUE(root);
    bldmodel::Zq3dData_t_& doc = view.document();

    std::map<std::int32_t, int> linesOfPart, pointsOfPart;
    for (const auto& c : root->winData(doc).aCommands.commands()) {
        if (c.kind == Kind::Line)
            ++linesOfPart[c.part];
        if (c.kind == Kind::Point)
            ++pointsOfPart[c.part];
    }
    EXPECT_EQ(linesOfPart, (std::map<std::int32_t, int>{{0, 1}, {1, 1}, {2, 3}})) << "supply, return, arrow";
    EXPECT_EQ(pointsOfPart, (std::map<std::int32_t, int>{{1, 2}})) << "both points after the return half";
    EXPECT_EQ(root->getColor(doc, 0), 12);
    EXPECT_EQ(root->getColor(doc, 1), 16);
    EXPECT_EQ(root->getColor(doc, 2), 11);
    for (std::int32_t part : {0, 1, 2})
        EXPECT_EQ(root->getThick(part), 2);

    std::uint16_t end = 7;
    const auto start = root->getInscriptionStart(end, nullptr, doc.getInfoRectIndex());
    EXPECT_EQ(start, (root->open(0).aPos + root->open(1).aPos) / 2);
}

}  // namespace
