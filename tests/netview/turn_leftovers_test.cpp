/// What the picture holds while a strand is marked and a placing mode puts an element on one of its pipes, turns it
/// and is left with Escape: the marks of the net's strand and nothing of a preview, once it has gone.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "mouse_net.h"
#include "netview/primitive_store.h"
#include "netview/strand_list.h"
#include "pipecalc/modes/net_modes.h"
#include "pipecalc/net/link_container.h"
#include "pipecalc/records/element_types.h"
#include "scripted_dialogs.h"

#include <QCoreApplication>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

using corelib::ZqVectorLong_t_;

class TurnLeftovers : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    /// The primitives of the picture, one line each with how often they are drawn; with `onTop` only those drawn on
    /// top of the picture.
    std::vector<std::string> picture(bool onTop) {
        std::vector<std::string> out;
        for (const auto& [p, count] : view->store().instances()) {
            if (onTop && count.temporary == 0)
                continue;
            std::ostringstream line;
            line << "kind " << int(p.kind) << " colour " << p.color;
            for (const bldmodel::ZqPoint_t_& q : p.points)
                line << " (" << q.x << ", " << q.y << ")";
            if (!p.text.isEmpty())
                line << " \"" << p.text.toStdString() << "\"";
            line << " x" << count.final << (count.temporary ? " on top" : "");
            out.push_back(line.str());
        }
        return out;
    }
    /// What the picture shows and a picture drawn anew by `anew` does not, and the other way round.
    std::string leftovers(bool onTop, const std::function<void()>& anew) {
        if (bldmodel::ZqModeABC_t_* mode = view->container().currentMode())
            mode->showMouse(false);
        const std::vector<std::string> shown = picture(onTop);
        anew();
        if (bldmodel::ZqModeABC_t_* mode = view->container().currentMode())
            mode->showMouse(false);
        const std::vector<std::string> fresh = picture(onTop);
        std::ostringstream out;
        for (const std::string& s : shown)
            if (std::ranges::find(fresh, s) == fresh.end())
                out << "shown, not in the net: " << s << "\n";
        for (const std::string& s : fresh)
            if (std::ranges::find(shown, s) == shown.end())
                out << "in the net, not shown: " << s << "\n";
        return out.str();
    }
    /// The longest level pipe of the marked strand, from one end to the other.
    std::pair<ZqVectorLong_t_, ZqVectorLong_t_> longestPipe() {
        std::pair<ZqVectorLong_t_, ZqVectorLong_t_> best;
        double length = 0;
        for (bldmodel::ZqElementsABC_t_* e : view->container().strand()) {
            if (e->getKind() != std::uint32_t(pipecalc::RcElem_RR) || e->open(0).aPos.z != e->open(1).aPos.z)
                continue;
            const ZqVectorLong_t_ d = e->open(1).aPos - e->open(0).aPos;
            const double l = std::hypot(double(d.x), double(d.y));
            if (l > length) {
                length = l;
                best = {e->open(0).aPos, e->open(1).aPos};
            }
        }
        return best;
    }
};

TEST_F(TurnLeftovers, APlacingModeOnAMarkedStrandLeavesNoPreviewBehind) {
    const struct {
        const char* what;
        std::int32_t mode;
        bool line = false;  ///< a pipe started on the strand's pipe and broken off
    } cases[] = {
        {"pump", pipecalc::RcMode_Pump},
        {"transition", pipecalc::RcMode_Transition},
        {"valve", pipecalc::RcMode_Valve},
        {"pipe", pipecalc::RcMode_PipeTo, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openCalculatedNet(QString("calc%1").arg(n++), bldmodel::ZqProjection_Isometrie, 1);
        view->setMoveModeOf(bldmodel::ZqMove_XYZ);
        // The strand list beside the view reads the strands anew after each step, as in the editor's window.
        netview::StrandList strands(*view);
        QObject::connect(view.get(), &netview::NetView::undoStateChanged, &strands, &netview::StrandList::refresh);
        strands.show();
        strands.refresh();
        ASSERT_GT(strands.strands()->rowCount(), 0);
        // The strand of the consumer whose strand holds the longest level pipe.
        std::uint32_t chosen = 0;
        double longest = 0;
        for (int row = 0; row < strands.strands()->rowCount(); ++row) {
            const std::uint32_t leaf = strands.strands()->item(row, 1)->data(Qt::UserRole).toUInt();
            strands.showStrand(leaf);
            const auto [a, b] = longestPipe();
            if (const double l = std::hypot(double(b.x - a.x), double(b.y - a.y)); l > longest) {
                longest = l;
                chosen = leaf;
            }
        }
        strands.showStrand(chosen);
        const auto [from, to] = longestPipe();
        ASSERT_GT(longest, 1500.0);
        const auto along = [&](double t) {
            return ZqVectorLong_t_(from.x + std::int32_t(std::lround((to.x - from.x) * t)),
                                   from.y + std::int32_t(std::lround((to.y - from.y) * t)), from.z);
        };
        const std::size_t steps = view->container().undoStack().getCount();

        if (c.line) {
            // The start on the pipe divides it for a tee while the pipe is drawn.
            startLine(c.mode, along(0.5));
            moveTo(along(0.5) + ZqVectorLong_t_(0, 0, 1000));
            QTest::keyClick(view.get(), Qt::Key_Escape);
            QCoreApplication::processEvents();
            EXPECT_EQ(leftovers(false, [&] { view->refresh(); }), "");
            continue;
        }
        view->startMode(c.mode);
        level(along(0.2));
        moveTo(along(0.15));
        moveTo(along(0.2));
        click(along(0.2));
        if (view->container().currentMode()->getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_Orientation)) {
            moveTo(along(0.45));
            click(along(0.45));
        }
        ASSERT_GT(view->container().undoStack().getCount(), steps) << "the element is placed";
        // The pointer goes on along the pipe with the preview of the next element.
        moveTo(along(0.5));
        moveTo(along(0.7));
        {
            SCOPED_TRACE("on the way, the preview taken back");
            view->container().currentMode()->undraw();
            EXPECT_EQ(leftovers(true,
                                [&] {
                                    strands.refresh();
                                    view->container().currentMode()->undraw();
                                }),
                      "");
        }
        moveTo(along(0.5));
        moveTo(along(0.75));
        QTest::keyClick(view.get(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        {
            SCOPED_TRACE("after Escape");
            EXPECT_EQ(leftovers(false, [&] { view->refresh(); }), "");
        }
    }
}

}  // namespace
