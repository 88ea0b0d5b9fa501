// A fit of the view ("Alles zeigen", a change of projection) onto a picture of next to no extent keeps a zoom at
// which the net reads as a net: a root pair seen end on in the side view, or two floor ends one above the other,
// was zoomed as far as the zoom goes, a symbol's bar across the window.
#include "random_edits.h"

#include <QLineF>
#include <gtest/gtest.h>

namespace {

class FitOntoLittle : public netview_tests::RandomEdits {};

TEST_F(FitOntoLittle, APictureOfNoExtentIsShownWithRoomAroundItAndALargerOneStillFillsTheView) {
    open("klein");
    // A pair along y: in the side view, which looks along y, it stands on one point.
    const corelib::ZqVectorLong_t_ end(0, 6000, 0);
    placeRoot({0, 0, 0}, end);
    escape();
    ASSERT_EQ(faults(), "");
    netview::NetView& v = view();
    const auto pixel = [&](const corelib::ZqVectorLong_t_& at) {
        return v.toPixel(v.document().projectionStandard(at));
    };
    const QRectF shown(0, 0, v.width(), v.height());

    v.setProjectionKind(bldmodel::ZqProjection_Side, 0, 0);
    const double metreUp = QLineF(pixel({0, 0, 0}), pixel({0, 0, 2000})).length();
    EXPECT_GT(metreUp, 0);
    EXPECT_LT(metreUp, shown.height()) << "a metre of height fits into the window";
    EXPECT_TRUE(shown.contains(pixel({0, 0, 0})));
    v.zoomAll();
    EXPECT_DOUBLE_EQ(QLineF(pixel({0, 0, 0}), pixel({0, 0, 2000})).length(), metreUp);

    // Seen from above the pair has its length, and the fit fills the view with it as before.
    v.setProjectionKind(bldmodel::ZqProjection_Top, 0, 0);
    EXPECT_GT(QLineF(pixel({0, 0, 0}), pixel(end)).length(), 0.8 * shown.height());
}

}  // namespace
