/// A net drawn by the pointer for the tests of pairs and radiators at a riser: a pair of mains along x with the
/// supply at y 0,3 m and the return at y 0,1 m, and a pair of risers from them up to 2,8 m at x 0,6 m (the supply
/// riser at y 0,3 m, the return riser 0,2 m beside it towards -y). Left in the isometric view with the cursor along
/// the axes.
#pragma once

#include "bldmodel/document/data_container.h"
#include "bldmodel/net/element_list.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/modes/net_modes.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <sstream>
#include <string>

namespace netview_tests {

class RiserPairNet : public MouseNet<ScriptedDialogs> {
protected:
    void riserPair(const QString& name) {
        openView(name);
        view->setMoveModeOf(bldmodel::ZqMove_freeXY);
        view->startMode(pipecalc::RcMode_Root);
        const corelib::ZqVectorLong_t_ at(-6600, 600, 0), end(-6600, 200, 0), turn(-4600, 200, 0), main(6800, 600, 0);
        moveTo(at);
        click(at);
        doubleClick(at);
        moveTo(end);
        click(end);
        moveTo(turn);
        click(turn);
        moveTo(main);
        click(main);
        doubleClick(main);
        view->startMode(bldmodel::ZqMode_Free);
        view->setProjectionKind(bldmodel::ZqProjection_Isometrie, 0, 0);
        view->setMoveModeOf(bldmodel::ZqMove_XYZ);
        view->zoomAll();
        view->startMode(pipecalc::RcMode_Double);
        const corelib::ZqVectorLong_t_ top = riserFoot + corelib::ZqVectorLong_t_(0, 0, 5600);
        level(riserFoot);
        moveTo(riserFoot);
        click(riserFoot);
        doubleClick(riserFoot);
        moveTo(top);
        click(top);
        doubleClick(top);
        view->startMode(bldmodel::ZqMode_Free);
    }

    /// Every pipe as "id: x,y,z - x,y,z".
    std::string pipes() {
        std::ostringstream out;
        for (bldmodel::ZqElementsABC_t_* e : all(pipecalc::RcElem_RR)) {
            out << e->getId() << ":";
            for (int i = 0; i < 2; ++i)
                out << (i ? " -" : "") << " " << e->open(i).aPos.x << "," << e->open(i).aPos.y << ","
                    << e->open(i).aPos.z;
            out << "\n";
        }
        return out.str();
    }

    QString hintText(std::int32_t hint) {
        QString tip, text;
        link().getUserInfo(hint, tip, text);
        return text;
    }

    /// Where the supply riser stands on the supply main.
    const corelib::ZqVectorLong_t_ riserFoot{1200, 600, 0};
};

}  // namespace netview_tests
