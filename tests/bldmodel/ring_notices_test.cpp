/// What a copy or a move of joined elements tells the window: only what the net took is added or changed. A
/// member the net refuses is not in the net; moved, it has left it.
#include "bldmodel/modes/transform_modes.h"
#include "net_fixture.h"
#include "support/support.h"

#include <vector>

namespace bldmodel {
namespace {

using testing::RecordingHost;
using testing::TraceCanvas;

/// Hears the notices, and refuses the placing of the partner that lands at `refusedAt` once it is joined: the trial
/// of the ring, which tries each member cut from it, lets it pass.
class NoticingLink : public ZqLinkContainer_t_ {
public:
    NoticingLink() : ZqLinkContainer_t_(1) {}
    bool meetsABody(const ZqElementsABC_t_& e) const override { return e.getJoined() && e.open(0).aPos == refusedAt; }
    void wasAdded(ZqElementsABC_t_* e) override { added.push_back(e->getId()); }
    void wasChanged(ZqElementsABC_t_* e) override { changed.push_back(e->getId()); }
    void willRemoved(ZqElementsABC_t_* e) override { removed.push_back(e->getId()); }

    ZqVectorLong_t_ refusedAt;
    std::vector<std::uint32_t> added, changed, removed;
};

struct RingWindow {
    explicit RingWindow(const QString& folder) : container(link), canvas(document, &screen) {
        container.elements().setFactory(testkinds::make);
        link.setWinData(&host, nullptr, nullptr);
        document.init(&canvas);
        document.setProjection(ZqProjection_Isometrie, 0, 0);
        container.init(std::make_unique<ZqCalcData_t_>(folder + "/net", "_rcd.zq3", "rc", 100), document, &host);
        container.resetFlag(ZqDataContainer_t_::rasterOn);
        document.redraw(true);
    }
    ZqElementsABC_t_* pipe(const ZqVectorLong_t_& a, const ZqVectorLong_t_& b) {
        ZqElementsABC_t_* p = new testkinds::TestPipe(a, b);
        auto step = std::make_unique<Zq3dReverse_t_>(1);
        p->setId(document.getNewId());
        bool final = true;
        if (!document.netEditing().add(p, nullptr, step.get(), final, nullptr, nullptr, true)) {
            delete p;
            return nullptr;
        }
        container.saveUndo(std::move(step), true);
        return p;
    }
    bool inNet(std::uint32_t id) { return container.elements().getElem(id) != nullptr; }

    RecordingHost host;
    TraceCanvas screen;
    NoticingLink link;
    Zq3dData_t_ document;
    ZqDataContainer_t_ container;
    RecordingCanvas canvas;
};

// Two pipes joined as a body and its valve are; the second one's copy or moved self is refused where it lands.
TEST(RingNotices, ARefusedMemberOfACopiedOrMovedRingIsNotToldAsPlaced) {
    for (const bool copy : {true, false}) {
        SCOPED_TRACE(copy ? "copy" : "move");
        testing_support::Sandbox sandbox;
        RingWindow window(sandbox.folder.path());
        ZqElementsABC_t_* a = window.pipe({0, 0, 0}, {2000, 0, 0});
        ZqElementsABC_t_* b = window.pipe({0, 3000, 0}, {2000, 3000, 0});
        ASSERT_TRUE(a && b);
        a->setJoined(b);
        b->setJoined(a);
        const std::uint32_t bId = b->getId();
        window.container.selected().add(a->getId());
        window.container.selected().add(bId);
        std::unique_ptr<ZqModeSelectCopy_t_> made;
        if (copy)
            made = std::make_unique<ZqModeSelectCopy_t_>(window.container);
        else
            made = std::make_unique<ZqModeSelectMove_t_>(window.container);
        ZqModeSelectCopy_t_& mode = *made;
        window.container.setMode(std::move(made));
        mode.aMove = ZqVectorLong_t_(0, 8000, 0);
        window.link.refusedAt = ZqVectorLong_t_(0, 11000, 0);
        mode.transformSelectedList();

        std::vector<std::uint32_t>& placed = copy ? window.link.added : window.link.changed;
        ASSERT_EQ(placed.size(), 1u) << "only the first member was placed";
        EXPECT_TRUE(window.inNet(placed[0]));
        EXPECT_TRUE((copy ? window.link.changed : window.link.added).empty());
        if (copy) {
            EXPECT_TRUE(window.link.removed.empty());
            EXPECT_TRUE(window.inNet(bId)) << "the source stays";
        } else {
            EXPECT_EQ(window.link.removed, std::vector<std::uint32_t>{bId}) << "the refused member left the net";
            EXPECT_FALSE(window.inNet(bId));
        }
    }
}

}  // namespace
}  // namespace bldmodel
