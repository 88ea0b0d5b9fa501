/// The flags round a body that a turn carried elsewhere keep off the bodies, as they do after a move: turned about
/// its valve, a special radiator's body comes to lie where the flag of the pipe before the valve stood, and that
/// flag gives way.
#include "bldmodel/net/inscriptions.h"
#include "shown_kinds.h"
#include "special_radiator_net.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using bldmodel::ZqElementsABC_t_;
using bldmodel::ZqRect_t_;
using netview_tests::metre;
using netview_tests::ZqVectorLong_t_;

class TurnedBodyFlags : public netview_tests::SpecialRadiatorNet {
protected:
    /// Each flag on the picture that lies on a body, one line each.
    std::string flagsOnBodies() {
        bldmodel::Zq3dData_t_& data = view().document();
        const std::int16_t index = data.getInfoRectIndex();
        std::ostringstream out;
        for (ZqElementsABC_t_* e : container().elements()) {
            const ZqRect_t_* flag = e->getInscriptionRect(std::int16_t(0), index);
            if (!flag || !flag->isJustified() || e->winData(data).aInscriptions[0].aLines.empty())
                continue;
            for (ZqElementsABC_t_* other : container().elements())
                if (const ZqRect_t_* body = bldmodel::inscriptionBody(*other, data);
                    other != e && other != data.getMouse() && other->getWorkFlag(ZqElementsABC_t_::ZqWork_Cube) &&
                    body && body->isJustified() && body->intersect(*flag))
                    out << "the flag of " << e->getId() << " lies on the body of " << other->getId() << '\n';
        }
        return out.str();
    }
    /// A supply pipe from 0.5 m before the origin with a special radiator on it, its valve at the origin and its
    /// body running 1 m along x, the flags of every kind shown, in the isometric view.
    void openWithFlags(const QString& name, float zoom) {
        open(name);
        drawFrom(pipecalc::RcMode_PipeTo, {-metre / 2, 0, 0}, {{3 * metre, 0, 0}});
        escape();
        dragBody(pipecalc::RcMode_Special_Radiator, {0, 0, 0}, {metre, 0, 0});
        escape();
        view().setProjectionKind(bldmodel::ZqProjection_Isometrie, 0, 0);
        netview_tests::showEveryKind(view());
        if (!container().installationInfo().bVisible)
            view().link().invertFlags();
        view().zoomAll();
        view().zoomBy(zoom);
        view().refresh();
    }
    /// The body and its valve chosen by a click on the body.
    void chooseBody() {
        const ZqElementsABC_t_& body = *ofKind(pipecalc::RcElem_RHKE)[0];
        select((body.open(0).aPos + body.open(1).aPos) / 2, false);
    }
};

TEST_F(TurnedBodyFlags, TheFlagsRoundATurnedSpecialRadiatorKeepOffTheBodies) {
    const struct {
        const char* what;
        std::int32_t mode;
        float angle;
        ZqVectorLong_t_ to;
    } cases[] = {{"moved 2 m along y", bldmodel::ZqMode_SelectMove, 0, {0, 4000, 0}},
                 {"turned by 180 degrees about the valve", bldmodel::ZqMode_SelectRotMir, 180, {0, 0, 0}},
                 {"turned by 90 degrees about the valve", bldmodel::ZqMode_SelectRotMir, 90, {0, 0, 0}}};
    int n = 0;
    for (const auto& c : cases)
        for (const float zoom : {1.0f, 1.56f}) {
            SCOPED_TRACE(std::string(c.what) + ", zoom " + std::to_string(zoom));
            openWithFlags(QStringLiteral("net%1").arg(n++), zoom);
            ASSERT_EQ(flagsOnBodies(), "") << "before";
            chooseBody();
            ASSERT_EQ(container().selected().getCount(), 2u) << "the body and its valve";
            dialogs.turn = {};
            dialogs.turn.fAngle = c.angle;
            dialogs.turn.bCopy = false;
            drag(c.mode, {0, 0, 0}, c.to);
            escape();
            view().startMode(bldmodel::ZqMode_Free);
            ASSERT_EQ(pairFaults(), "");
            EXPECT_EQ(flagsOnBodies(), "");
        }
}

}  // namespace
