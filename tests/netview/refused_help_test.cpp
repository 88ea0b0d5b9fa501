// A placing that a fitting on its way cannot finish: refused before it changes the net, or, failing with an error
// half-way, put back so that the net is as it was, with no fitting and no divided pipe left over.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/document/mode.h"
#include "bldmodel/modes/view_modes.h"
#include "bldmodel/net/element_list.h"
#include "netview/net_view.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/modes/net_modes.h"
#include "pipecalc/net/example_net.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <QTest>
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

/// Where a placing fails on purpose: nowhere, in the fitting put into the divided pipe, or in the pipe itself once
/// it is in the net.
enum class Failing { Nowhere, Fitting, Pipe };
Failing failing = Failing::Nowhere;

class BrokenTee : public pipecalc::RcRT_t_ {
public:
    explicit BrokenTee(const RcRT_t_& made) : RcRT_t_(made) {}
    ZqElementsABC_t_* clone() const override { return new BrokenTee(*this); }
    void afterInsert() override {
        RcRT_t_::afterInsert();
        if (failing == Failing::Fitting)
            throw std::runtime_error("the tee breaks");
    }
};

class BrokenPipe : public pipecalc::RcRR_t_ {
public:
    ZqElementsABC_t_* clone() const override { return new BrokenPipe(*this); }
    ZqElementsABC_t_* createLink(bldmodel::ZqTargetResult_t_& result) override {
        ZqElementsABC_t_* made = RcRR_t_::createLink(result);
        auto* tee = dynamic_cast<pipecalc::RcRT_t_*>(made);
        if (!tee)
            return made;
        ZqElementsABC_t_* broken = new BrokenTee(*tee);
        delete made;
        return broken;
    }
    void afterInsert() override {
        RcRR_t_::afterInsert();
        if (failing == Failing::Pipe)
            throw std::runtime_error("the pipe breaks");
    }
};

class BrokenPipeMode : public pipecalc::RcModePipeTo_t_ {
public:
    explicit BrokenPipeMode(bldmodel::ZqDataContainer_t_& container) : RcModePipeTo_t_(container, false, true) {}
    ZqElementsABC_t_* createWorkElement(const ZqVectorLong_t_& start, const ZqVectorLong_t_& end) override {
        return ZqModePipeLikeABC_t_::createWorkElement(new BrokenPipe(), start, end);
    }
};

class RefusedHelp : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    void SetUp() override {
        MouseNet::SetUp();
        failing = Failing::Nowhere;
        pipecalc::createExampleNet(folder.filePath("haus_rcd.zq3"));
        openView("haus");
        QObject::connect(view.get(), &netview::NetView::errorRaised,
                         [this](std::int32_t, const QString& text) { errors << text; });
    }
    void TearDown() override { failing = Failing::Nowhere; }

    bldmodel::ZqCalcElementList_t_& elements() { return view->container().elements(); }
    /// The net as the file stores it, the mode's preview included.
    QByteArray bytes() {
        std::ostringstream out(std::ios::binary);
        elements().saveStream(out, 100);
        return QByteArray::fromStdString(out.str());
    }
    std::string netTest() {
        try {
            return elements().test(nullptr, 0) ? "passes" : "fails";
        } catch (const std::exception& error) {
            return error.what();
        }
    }
    /// A pipe of the current mode from `from`, moved to `to` but not placed there.
    void startPipe(const ZqVectorLong_t_& from, const ZqVectorLong_t_& to) {
        level(from);
        click(from);
        doubleClick(from);
        moveTo(to);
    }

    QStringList errors;
};

// The example's branch pipe from the supply main's first tee down to the kitchen radiator.
const ZqVectorLong_t_ branchTop{16200, 11200, 600}, branchMiddle{16200, 6000, 600};

TEST_F(RefusedHelp, APipeToTheRootsPointWhoseOpeningsAreBothTakenIsRefusedAndChangesNothing) {
    // A second supply pipe takes the free opening of the root's supply point; a pipe from the middle of a branch to
    // that point would need a fitting there, joined to a point-like opening of the root.
    ZqElementsABC_t_* root = all(pipecalc::RcElem_ROOT).front();
    const ZqVectorLong_t_ supply = root->open(0).aPos;
    view->startMode(pipecalc::RcMode_PipeBack);
    level(supply);
    click(supply);
    doubleClick(supply);
    click(supply + ZqVectorLong_t_(2000, 0, 0));
    doubleClick(supply + ZqVectorLong_t_(2000, 0, 0));
    view->startMode(bldmodel::ZqMode_Free);
    root = all(pipecalc::RcElem_ROOT).front();
    ASSERT_TRUE(root->open(0).hasNeighbour() && root->open(2).hasNeighbour());
    const QByteArray before = bytes();
    const std::size_t steps = view->container().undoStack().getCount();
    const std::size_t tees = all(pipecalc::RcElem_RT).size();

    for (const std::int32_t mode : {pipecalc::RcMode_PipeTo, pipecalc::RcMode_PipeBack}) {
        SCOPED_TRACE(mode);
        view->startMode(mode);
        startPipe(branchMiddle, supply);
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        EXPECT_EQ(view->document().getErrorKind(), bldmodel::ZqFoundOpen_t_::ZqOpening_ErrorTaken);
        EXPECT_EQ(netTest(), "passes") << "with the refused pipe shown";
        click(supply);
        doubleClick(supply);
        QTest::keyClick(view.get(), Qt::Key_Escape);
        view->startMode(bldmodel::ZqMode_Free);
        EXPECT_EQ(all(pipecalc::RcElem_RT).size(), tees);
        EXPECT_TRUE(bytes() == before);
        EXPECT_EQ(view->container().undoStack().getCount(), steps);
    }
}

TEST_F(RefusedHelp, APlacingThatFailsAfterItsFittingWentInLeavesTheNetAsItWas) {
    // The pipe starts on the middle of the branch, which a tee divides; then the tee or the pipe fails. Right after
    // the failure, before any preview is taken back, the net is the one before: the tee is gone, the branch whole.
    std::uint32_t branchId = 0;
    for (const ZqElementsABC_t_* e : all(pipecalc::RcElem_RR))
        if (e->open(0).aPos == branchTop && e->open(1).aPos.x == branchMiddle.x)
            branchId = e->getId();
    ASSERT_NE(branchId, 0u);
    const auto ends = [&] {
        const ZqElementsABC_t_* e = elements().getElem(branchId);
        return e ? std::pair(e->open(0).aPos, e->open(1).aPos) : std::pair(ZqVectorLong_t_(), ZqVectorLong_t_());
    };
    const auto endsBefore = ends();
    const QByteArray before = bytes();
    const long count = elements().getCount();
    const std::size_t steps = view->container().undoStack().getCount();

    for (const Failing where : {Failing::Fitting, Failing::Pipe}) {
        SCOPED_TRACE(where == Failing::Fitting ? "the tee fails" : "the pipe fails");
        failing = where;
        errors.clear();
        view->installMode(std::make_unique<BrokenPipeMode>(view->container()));
        const ZqVectorLong_t_ end{12000, 6000, 600};
        startPipe(branchMiddle, end);
        EXPECT_FALSE(errors.isEmpty()) << "the failure is reported";
        for (const char* after : {"the preview", "the placing click"}) {
            SCOPED_TRACE(after);
            EXPECT_EQ(elements().getCount(), count);
            EXPECT_EQ(ends(), endsBefore);
            EXPECT_EQ(netTest(), "passes");
            EXPECT_TRUE(bytes() == before);
            click(end);
        }
        doubleClick(end);
        QTest::keyClick(view.get(), Qt::Key_Escape);
        view->startMode(bldmodel::ZqMode_Free);
        EXPECT_TRUE(bytes() == before);
        EXPECT_EQ(view->container().undoStack().getCount(), steps);
    }
}

}  // namespace
