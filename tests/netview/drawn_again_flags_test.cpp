/// An element of the net that a mode draws again, such as a chosen valve under the pointer of the selection mode, keeps
/// the flag the picture gave it: only the flags of what a mode adds give way to the bodies on the picture.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using bldmodel::ZqElementsABC_t_;

class DrawnAgainFlags : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    /// The flags as they stand on the picture now, the mode's drawing included, by their elements' ids.
    std::map<std::uint32_t, bldmodel::ZqRect_t_> shownFlags() {
        const std::int16_t index = view->document().getInfoRectIndex();
        std::map<std::uint32_t, bldmodel::ZqRect_t_> out;
        for (ZqElementsABC_t_* e : view->container().elements()) {
            const bldmodel::ZqRect_t_* r = e->getInscriptionRect(std::int16_t(0), index);
            if (r && r->isJustified() && !e->winData(view->document()).aInscriptions[0].aLines.empty())
                out.emplace(e->getId(), *r);
        }
        return out;
    }
};

TEST_F(DrawnAgainFlags, AChosenElementUnderThePointerKeepsTheFlagThePictureGaveIt) {
    int net = 0;
    // Each zoom lays the flags out anew, and other flags come to lie near a body.
    for (const float zoom : {1.0f, 2.0f, 4.0f}) {
        SCOPED_TRACE(zoom);
        openCalculatedNet(QStringLiteral("net%1").arg(++net), bldmodel::ZqProjection_Top, 3);
        view->zoomBy(zoom);
        view->startMode(bldmodel::ZqMode_Free);
        view->refresh();
        const auto picture = flagsById();
        ASSERT_GE(picture.size(), 10u) << "the net shows its flags";
        selectRectangle({-100000, 100000, 0}, {100000, -100000, 0});
        ASSERT_GT(view->container().selected().getCount(), 10u);
        for (const std::int32_t mode : {std::int32_t(bldmodel::ZqMode_Select), std::int32_t(bldmodel::ZqMode_Branch)}) {
            SCOPED_TRACE(mode);
            view->startMode(mode);
            std::vector<Vector> points;
            for (ZqElementsABC_t_* e : view->container().elements())
                for (const bldmodel::ZqOpenPoint_t_& o : e->openings())
                    points.push_back(o.aPos);
            std::set<std::string> moved;
            for (const Vector& p : points) {
                moveTo(p);
                for (const auto& [id, box] : shownFlags())
                    if (const auto was = picture.find(id); was != picture.end() && was->second != box)
                        moved.insert("the flag of " + std::to_string(id) + " moved with the pointer at " +
                                     std::to_string(p.x) + "," + std::to_string(p.y));
            }
            EXPECT_EQ(moved, std::set<std::string>());
        }
        QTest::keyClick(view.get(), Qt::Key_Escape);
    }
}

}  // namespace
