/// The views and the window of the tests that turn a pair round a corner towards its return: a fresh net in a
/// view and move mode of the table, the warning sounds counted.
#pragma once

#include "mouse_net.h"
#include "scripted_dialogs.h"

namespace netview_tests {

inline const struct PairCornerView {
    const char* what;
    std::int32_t projection;
    std::int32_t move;
} pairCornerViews[] = {
    {"plan, XYZ", bldmodel::ZqProjection_Top, bldmodel::ZqMove_XYZ},
    {"plan, free in XY", bldmodel::ZqProjection_Top, bldmodel::ZqMove_freeXY},
    {"isometric, XYZ", bldmodel::ZqProjection_Isometrie, bldmodel::ZqMove_XYZ},
    {"isometric, free in XY", bldmodel::ZqProjection_Isometrie, bldmodel::ZqMove_freeXY},
};

class PairCornerNet : public MouseNet<ScriptedDialogs> {
protected:
    /// A fresh window on a new net, in the view and the move mode given.
    void freshNet(const QString& name, std::int32_t projection, std::int32_t move) {
        openView(name);
        view->setProjectionKind(projection, 0, 0);
        view->setMoveModeOf(move);
        // The window installs its own warning sound.
        bldmodel::ZqModeABC_t_::pBeep = [] { ++beeps; };
        beeps = 0;
    }
    bldmodel::ZqModeABC_t_& mode() { return *view->container().currentMode(); }
    QString hintText(std::int32_t hint) {
        QString tip, status;
        link().getUserInfo(hint, tip, status);
        return status;
    }
    static inline int beeps = 0;
};

}  // namespace netview_tests
