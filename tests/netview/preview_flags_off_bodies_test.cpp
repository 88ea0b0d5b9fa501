/// The flags a drawing mode shows before its click keep off the bodies on the picture, as the flags that stand do:
/// neither the radiator being dragged nor the radiator its connecting pair starts from carries one of them.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/net/inscriptions.h"
#include "mouse_net.h"
#include "pipecalc/modes/net_modes.h"
#include "scripted_dialogs.h"
#include "shown_kinds.h"

#include <sstream>
#include <string>

namespace {

using bldmodel::ZqElementsABC_t_;
using bldmodel::ZqRect_t_;

class PreviewFlagsOffBodies : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    /// A new net `name`, every kind's flag shown.
    void openWithFlags(const QString& name) {
        openView(name);
        link().pEvents = &events;
        netview_tests::showEveryKind(*view);
        if (!view->container().installationInfo().bVisible)
            link().invertFlags();
    }

    /// Each flag of the preview that lies on a body, one line each, and how many flags the preview shows.
    std::pair<std::string, std::size_t> previewFaults() {
        bldmodel::Zq3dData_t_& data = view->document();
        std::ostringstream out;
        std::size_t shown = 0;
        for (ZqElementsABC_t_* e : view->container().elements()) {
            const std::optional<ZqRect_t_> flag = flagOf(*e);
            if (!flag || !e->getWorkFlag(ZqElementsABC_t_::ZqWork_Adding))
                continue;
            ++shown;
            for (ZqElementsABC_t_* other : view->container().elements())
                if (const ZqRect_t_* body = bldmodel::inscriptionBody(*other, data);
                    other != data.getMouse() && body && body->isJustified() && body->intersect(*flag))
                    out << "the flag of " << e->getId() << " lies on the body of " << other->getId() << '\n';
        }
        return {out.str(), shown};
    }

    /// The preview with the pointer at each point of `path`: no flag on a body, and some flag shown.
    void expectOffBodiesAlong(const std::vector<Vector>& path) {
        expectPreviewAlong(path, [this] { return previewFaults(); });
    }
};

TEST_F(PreviewFlagsOffBodies, TheRadiatorBeingDraggedAndThePairLeavingItCarryNoFlagOfThePreview) {
    const Vector start{0, 0, 0};
    // Close up, where the body is large beside its flags, at a new window's zoom and farther off.
    int net = 0;
    for (const float zoom : {4.0f, 1.0f, 0.5f}) {
        SCOPED_TRACE(zoom);
        openWithFlags(QStringLiteral("net%1").arg(++net));
        view->zoomBy(zoom);
        view->startMode(pipecalc::RcMode_Radiator);
        level(start);
        click(start);
        doubleClick(start);
        {
            SCOPED_TRACE("the body dragged");
            expectOffBodiesAlong({{600, 0, 0}, {1400, 0, 0}, {2000, 200, 0}});
        }
        click({2000, 0, 0});
        QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 2);
        doubleClick(start);
        {
            SCOPED_TRACE("the pair leaving the body");
            expectOffBodiesAlong({{0, -2000, 0}, {0, -3000, 0}, {1000, -3000, 0}});
        }
        QTest::keyClick(view.get(), Qt::Key_Escape);
        view->startMode(bldmodel::ZqMode_Free);
    }
}

}  // namespace
