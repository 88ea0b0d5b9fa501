/// Opening a net draws it as often as the picture needs: once when the net keeps its view, and once more when it
/// opens showing all of it, whose zoom only a drawing tells. What the view shows is the same as after a fresh drawing.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "netview/net_view.h"
#include "netview/primitive_store.h"
#include "pipecalc/net/example_net.h"
#include "shown_kinds.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using netview::NetView;
using Picture = std::vector<std::pair<netview::Primitive, netview::PrimitiveStore::Count>>;

/// Each primitive shown as often. The mode's marks count whether they are drawn into the picture or over it.
bool samePicture(const Picture& a, const Picture& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.first == y.first && x.second.final + x.second.temporary == y.second.final + y.second.temporary;
    });
}

/// The placed flag boxes of every element, by id.
using FlagBoxes = std::vector<std::tuple<std::uint32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t>>;
FlagBoxes flagBoxes(NetView& view) {
    FlagBoxes boxes;
    const std::int16_t set = view.document().getInfoRectIndex();
    for (bldmodel::ZqElementsABC_t_* e : view.container().elements())
        for (std::int16_t k = 0; const bldmodel::ZqRect_t_* box = e->getInscriptionRect(k, set); ++k)
            if (box->isJustified())
                boxes.emplace_back(e->getId(), box->x1, box->y1, box->x2, box->y2);
    return boxes;
}

std::unique_ptr<NetView> openedView(const QTemporaryDir& folder) {
    auto view = std::make_unique<NetView>();
    view->resize(900, 700);
    view->show();
    view->open(folder.filePath("net"), nullptr);
    return view;
}

TEST(NetOpening, DrawsTheNetOnceWithItsKeptViewAndTwiceToShowAllOfIt) {
    QTemporaryDir folder;
    pipecalc::createExampleNet(folder.filePath("net_rcd.zq3"));

    // A net without window settings opens showing all of it.
    std::unique_ptr<NetView> first = openedView(folder);
    EXPECT_EQ(first->store().pictures(), 2u) << "drawn where it stands and at the zoom that fits it";
    const float fitted = first->document().getZoom();
    const Picture openedPicture = first->store().instances();
    first->zoomAll();
    EXPECT_FLOAT_EQ(first->document().getZoom(), fitted) << "it opened fitted";
    EXPECT_TRUE(samePicture(first->store().instances(), openedPicture));

    // The user turns it to the plan, shows every kind's flag, zooms in, and closes it saved.
    first->setProjectionKind(bldmodel::ZqProjection_Top, 0, 0);
    netview_tests::showEveryKind(*first);
    if (!first->container().installationInfo().bVisible)
        first->link().invertFlags();
    first->zoomBy(1.5f);
    ASSERT_TRUE(first->save());
    const float kept = first->document().getZoom();
    const FlagBoxes keptFlags = flagBoxes(*first);
    ASSERT_FALSE(keptFlags.empty());
    first.reset();

    std::unique_ptr<NetView> again = openedView(folder);
    EXPECT_EQ(again->store().pictures(), 1u) << "drawn once, at the zoom it was left at";
    EXPECT_FLOAT_EQ(again->document().getZoom(), kept);
    EXPECT_EQ(flagBoxes(*again), keptFlags) << "every flag where it was left";
    const Picture reopened = again->store().instances();
    again->refresh();
    EXPECT_TRUE(samePicture(again->store().instances(), reopened)) << "a fresh drawing shows nothing else";
}

}  // namespace
