/// The flags of what a drawing mode shows under the pointer, before the click that places it: they lie neither on
/// one another nor on the flags that stand, whether a radiator with its fittings follows the pointer or a pair
/// whose tees cut a main into pieces.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "mouse_net.h"
#include "pipecalc/modes/net_modes.h"
#include "scripted_dialogs.h"
#include "shown_kinds.h"

#include <set>
#include <string>

namespace {

using bldmodel::ZqElementsABC_t_;
using bldmodel::ZqRect_t_;

class PreviewFlagsApart : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    void showFlags() {
        netview_tests::showEveryKind(*view);
        if (!view->container().installationInfo().bVisible)
            link().invertFlags();
    }
    /// Each two flags on the picture that lie on one another, one line each, and the number of flags the preview
    /// shows: those of its new elements and of the pieces its tees cut. The flags that stand were placed apart,
    /// so any two that meet hold a preview's flag.
    std::pair<std::string, std::size_t> previewFaults() {
        std::vector<std::pair<std::uint32_t, ZqRect_t_>> boxes;
        std::size_t preview = 0;
        for (ZqElementsABC_t_* e : view->container().elements())
            if (const std::optional<ZqRect_t_> box = flagOf(*e)) {
                boxes.emplace_back(e->getId(), *box);
                preview += standing.count(e) ? 0 : 1;
            }
        return {netview_tests::overlappingFlags(boxes), preview};
    }
    /// The elements before the preview began.
    std::set<const ZqElementsABC_t_*> standing;
    void noteStanding() {
        standing.clear();
        for (ZqElementsABC_t_* e : view->container().elements())
            standing.insert(e);
    }
    /// The preview with the pointer at each point of `path`: no fault, and at least one preview flag shown.
    void expectApartAlong(const std::vector<Vector>& path) {
        expectPreviewAlong(path, [this] { return previewFaults(); });
    }
};

TEST_F(PreviewFlagsApart, ARadiatorDraggedAcrossTheExampleNetShowsItsFlagsApartAndOffTheStandingOnes) {
    pipecalc::createExampleNet(folder.filePath("ex_rcd.zq3"));
    openView("ex");
    showFlags();
    view->zoomAll();
    // The radiator's start beside each radiator of the net, where the standing flags crowd.
    // Their places are taken at once: a preview may stand in for a radiator's object, as the net's steps do.
    std::vector<Vector> starts;
    for (ZqElementsABC_t_* radiator : all(pipecalc::RcElem_RHK))
        starts.push_back(radiator->open(0).aPos + Vector(0, 1000, 0));
    ASSERT_GE(starts.size(), 2u);
    for (const int zoomStep : {0, 1}) {
        SCOPED_TRACE(zoomStep ? "zoomed out" : "fitted");
        if (zoomStep)
            view->zoomBy(0.8f);
        for (std::size_t k = 0; k < 2; ++k) {
            const Vector start = starts[k];
            noteStanding();
            view->startMode(pipecalc::RcMode_Radiator);
            level(start);
            click(start);
            doubleClick(start);
            expectApartAlong({start + Vector(600, 0, 0), start + Vector(1400, 0, 0), start + Vector(2000, 200, 0)});
            view->startMode(bldmodel::ZqMode_Free);
        }
    }
}

TEST_F(PreviewFlagsApart, APairFromAMainsMiddleShowsTheFlagsOfItsPipesAndOfTheCutPiecesApart) {
    openView("pair");
    showFlags();
    const Vector root{-16000, -6000, 0};
    placeRootTowardsX(root);
    ASSERT_EQ(view->container().currentMode()->getName(), pipecalc::RcMode_Double);
    moveTo({-5000, root.y, 0});
    click({-4000, root.y, 0});
    QTest::keyClick(view.get(), Qt::Key_Escape);
    view->startMode(bldmodel::ZqMode_Free);
    const Vector at{-10000, root.y, 0};
    noteStanding();
    view->startMode(pipecalc::RcMode_Double);
    level(at);
    click(at);
    doubleClick(at);
    // At the window's zoom and at half of it, where the flags crowd the pair's start.
    for (const float zoom : {1.0f, 0.5f}) {
        SCOPED_TRACE(zoom);
        view->zoomBy(zoom);
        expectApartAlong({{-10000, -3000, 0}, {-10000, -2000, 0}, {-9000, -9000, 0}});
    }
}

}  // namespace
