/// A mixer dropped on a tee takes the tee's place and id only where each of its openings meets one of the tee's, in
/// place and in direction. Where its mixing inlet cannot meet the branch, neither the preview nor the click takes the
/// tee's place: the branch is never left joined to nothing, and no second mixer is put at the free end it would leave.
#include "pipecalc/net/example_net.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <sstream>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

class MixerOnTee : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    QByteArray netBytes() {
        view->container().currentMode()->undraw();
        std::ostringstream out(std::ios::binary);
        view->container().elements().saveStream(out, 100);
        return QByteArray::fromStdString(out.str());
    }
    /// Each element's neighbours name it back; extra elements name their pipe alone.
    std::string oneSidedLinks() {
        std::string out;
        for (ZqElementsABC_t_* e : view->container().elements()) {
            if (e->getWorkFlag(ZqElementsABC_t_::ZqWork_Extra))
                continue;
            for (const bldmodel::ZqOpenPoint_t_& o : e->openings()) {
                ZqElementsABC_t_* n = o.hasNeighbour() ? view->container().elements().getElem(o.lNeighbourID) : nullptr;
                bool back = !n || n->getWorkFlag(ZqElementsABC_t_::ZqWork_Extra);
                for (std::uint16_t i = 0; n && i < n->getOpenCount(); ++i)
                    back = back || n->open(i).lNeighbourID == e->getId();
                if (!back)
                    out += std::to_string(e->getId()) + " names " + std::to_string(o.lNeighbourID) + "; ";
            }
        }
        return out;
    }
};

TEST_F(MixerOnTee, OnlyAMixerWhoseOpeningsAllMeetTheTeesTakesItsPlace) {
    const struct {
        const char* what;
        bool example;                ///< the tee of the example net's first radiator, else one drawn by hand
        ZqVectorLong_t_ at, branch;  ///< the tee, and the far end of its branch when drawn by hand
        bool takesThePlace;
    } cases[] = {
        {"a tee drawn by hand, its branch to the north", false, {4000, 0, 0}, {4000, 4000, 0}, true},
        {"a tee drawn by hand, its branch to the south", false, {4000, 0, 0}, {4000, -4000, 0}, true},
        // The example's tees carry the frame a drawn tee gets, so the mixer's inlet meets the branch there too.
        {"the tee of the example net's first radiator", true, {16200, 11200, 600}, {}, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QString("tee%1").arg(n++);
        if (c.example)
            pipecalc::createExampleNet(folder.filePath(name + "_rcd.zq3"));
        openView(name);
        if (!c.example) {
            drawPipe({0, 0, 0}, {8000, 0, 0});
            drawPipe(c.at, c.branch);
        }
        std::vector<ZqElementsABC_t_*> tees;
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RT))
            if (e->open(0).aPos == c.at)
                tees.push_back(e);
        ASSERT_EQ(tees.size(), 1u);
        const std::uint32_t tee = tees.front()->getId();
        const QByteArray withTee = netBytes();
        const std::size_t steps = view->container().undoStack().getCount();

        view->startMode(pipecalc::RcMode_Mixer);
        level(c.at);
        moveTo(c.at);
        // Under the preview each element the tee joins still names what names it.
        EXPECT_EQ(oneSidedLinks(), "");
        for (const bldmodel::ZqOpenPoint_t_& o : view->container().elements().getElem(tee)->openings())
            EXPECT_TRUE(o.hasNeighbour()) << "the preview leaves what stands at the tee joined";
        click(c.at);
        if (view->container().currentMode()->getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_Orientation)) {
            moveTo(c.at + ZqVectorLong_t_{0, 2000, 0});
            click(c.at + ZqVectorLong_t_{0, 2000, 0});
        }
        view->startMode(bldmodel::ZqMode_Free);

        EXPECT_EQ(oneSidedLinks(), "");
        EXPECT_TRUE(view->container().testNet());
        const std::vector<ZqElementsABC_t_*> mixers = all(pipecalc::RcElem_RMIV);
        if (c.takesThePlace) {
            ASSERT_EQ(mixers.size(), 1u);
            EXPECT_EQ(mixers.front()->getId(), tee);
            for (std::uint16_t k = 0; k < 3; ++k)
                EXPECT_TRUE(mixers.front()->open(k).hasNeighbour()) << "opening " << k;
            view->undo();
        } else {
            EXPECT_TRUE(mixers.empty()) << "no mixer in the tee's place, beside it or at the branch's end";
            EXPECT_EQ(view->container().undoStack().getCount(), steps);
        }
        EXPECT_EQ(netBytes(), withTee);
    }
}

}  // namespace
