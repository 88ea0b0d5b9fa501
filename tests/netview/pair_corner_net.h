/// The views and the window of the tests that turn a pair round a corner towards its return: a fresh net in a
/// view and move mode of the table, the warning sounds counted.
#pragma once

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <algorithm>
#include <string>
#include <vector>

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
    /// Each pipe as "x,y - x,y" in metres from open point 0 to 1, sorted.
    std::vector<std::string> pipes() {
        std::vector<std::string> out;
        const auto at = [](const corelib::ZqVectorLong_t_& p) {
            return QString("%1,%2").arg(p.x / 2000.0, 0, 'f', 2).arg(p.y / 2000.0, 0, 'f', 2).toStdString();
        };
        for (const bldmodel::ZqElementsABC_t_* e : all(pipecalc::RcElem_RR))
            out.push_back(at(e->open(0).aPos) + " - " + at(e->open(1).aPos));
        std::sort(out.begin(), out.end());
        return out;
    }
    static inline int beeps = 0;
};

/// The lines, each ended by a line break.
inline std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

}  // namespace netview_tests
