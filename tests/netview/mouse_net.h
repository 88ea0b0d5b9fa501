/// A pipe-net window on a fresh net, shown in plan at a fixed size and driven with the mouse as the user drives it:
/// the raster on, the cursor free in x and y, and a short double-click time so that the tests run quickly.
#pragma once

#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/modes/view_modes.h"
#include "corelib/messages/message_list.h"
#include "netview/net_view.h"
#include "netview/view_settings.h"
#include "pipecalc/calc/calc_net.h"
#include "pipecalc/calc/driver.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/elements/flag_names.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/modes/connect_mode.h"
#include "pipecalc/modes/net_modes.h"
#include "pipecalc/net/link_container.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace netview_tests {

/// Each two boxes that lie on one another, one line each as `line` names them; in the order of `boxes`.
template <class Boxes, class Line>
std::string overlapping(const Boxes& boxes, Line line) {
    std::ostringstream out;
    for (auto a = boxes.begin(); a != boxes.end(); ++a)
        for (auto b = std::next(a); b != boxes.end(); ++b)
            if (a->second.intersect(b->second))
                out << line(a->first, b->first);
    return out.str();
}

/// Each two flags, by their elements' ids, that lie on one another: "the flags of 3 and 5 overlap".
template <class Boxes>
std::string overlappingFlags(const Boxes& boxes) {
    return overlapping(boxes, [](std::uint32_t a, std::uint32_t b) {
        return "the flags of " + std::to_string(a) + " and " + std::to_string(b) + " overlap\n";
    });
}

using MouseVector = corelib::ZqVectorLong_t_;

/// A point as "(x, y, z)", as a test's message shows it.
inline std::string text(const MouseVector& v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

inline QPoint pixelOf(netview::NetView& view, const MouseVector& p) {
    return view.toPixel(view.document().projectionStandard(p)).toPoint();
}
/// The pointer follows the events, so that the view's pointer offset stays what the mode made it.
inline void moveToPixel(netview::NetView& view, const QPoint& at) {
    QCursor::setPos(view.mapToGlobal(at));
    QMouseEvent move(QEvent::MouseMove, at, view.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
}
inline void moveTo(netview::NetView& view, const MouseVector& p) {
    moveToPixel(view, pixelOf(view, p));
}
/// Moves the pointer as a user does who watches the cursor rather than the pointer: by the way on the screen from
/// where the cursor stands to `target`, again from where that brought it, until the cursor stands there. Along the
/// axes the cursor need not stand under the pointer, so a move straight to the target's pixel may miss it.
inline void steerTo(netview::NetView& view, const MouseVector& target) {
    for (int tries = 0; tries < 4; ++tries) {
        const MouseVector at = view.container().currentMode()->getCur3d();
        if (at == target)
            return;
        moveToPixel(view, view.mapFromGlobal(QCursor::pos()) + pixelOf(view, target) - pixelOf(view, at));
    }
}
/// A click, or a double click, where the pointer stands.
inline void clickHere(netview::NetView& view) {
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, view.mapFromGlobal(QCursor::pos()));
}
inline void doubleClickHere(netview::NetView& view) {
    QTest::mouseDClick(&view, Qt::LeftButton, Qt::NoModifier, view.mapFromGlobal(QCursor::pos()));
}
inline void click(netview::NetView& view, const MouseVector& p) {
    moveTo(view, p);
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, pixelOf(view, p));
}
inline void doubleClick(netview::NetView& view, const MouseVector& p) {
    QTest::mouseDClick(&view, Qt::LeftButton, Qt::NoModifier, pixelOf(view, p));
}
/// Puts the pointer on the point without a move that the view would see.
/// Lifts the element and everything joined to it by `dz`, as a test makes a part of the net lie higher.
inline void raiseJoined(bldmodel::ZqElementsABC_t_* from, std::int32_t dz) {
    std::vector<bldmodel::ZqElementsABC_t_*> open{from};
    std::set<bldmodel::ZqElementsABC_t_*> raised;
    while (!open.empty()) {
        bldmodel::ZqElementsABC_t_* e = open.back();
        open.pop_back();
        if (!e || !raised.insert(e).second)
            continue;
        for (bldmodel::ZqOpenPoint_t_& o : e->openings()) {
            o.aPos.z += dz;
            open.push_back(o.pNeighbour);
        }
    }
}
inline void level(netview::NetView& view, const MouseVector& at) {
    QCursor::setPos(view.mapToGlobal(pixelOf(view, at)));
}
/// Drags a radiator from `at` by `along`, keeps it where it was dragged and fixes it; the radiator mode stays.
inline void placeRadiator(netview::NetView& view, const MouseVector& at, const MouseVector& along) {
    view.startMode(pipecalc::RcMode_Radiator);
    level(view, at);
    click(view, at);
    doubleClick(view, at);
    moveTo(view, at + along);
    click(view, at + along);
    QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 2);
    // The mode has put the pointer back on the body's start, where the double click fixes the body.
    doubleClick(view, at);
}

/// The place of the first element with more than two openings (a tee on a main) that the chain of pipes and valves
/// from the radiator's opening `n` reaches; none when the chain ends before one.
inline std::optional<MouseVector> teeBehind(bldmodel::ZqElementsABC_t_* radiator, std::uint16_t n) {
    bldmodel::ZqElementsABC_t_* from = radiator;
    bldmodel::ZqElementsABC_t_* at = radiator->open(n).pNeighbour;
    for (int steps = 0; at && steps < 50; ++steps) {
        if (at->getOpenCount() > 2)
            return at->open(0).aPos;
        bldmodel::ZqElementsABC_t_* next = nullptr;
        for (std::uint16_t k = 0; k < at->getOpenCount(); ++k)
            if (at->open(k).pNeighbour && at->open(k).pNeighbour != from)
                next = at->open(k).pNeighbour;
        from = at;
        at = next;
    }
    return std::nullopt;
}

/// A placing tool of a table of cases: its name, its mode and the kind of element it places.
struct PlacingTool {
    const char* what;
    std::int32_t mode;
    std::uint32_t kind;
};

/// One click of a placing mode at the point, and the click that turns the element when it waits for one.
inline void placeOne(netview::NetView& view, std::int32_t mode, const MouseVector& at, const MouseVector& turn) {
    view.startMode(mode);
    level(view, at);
    moveTo(view, at);
    click(view, at);
    if (view.container().currentMode()->getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_Orientation)) {
        moveTo(view, at + turn);
        click(view, at + turn);
    }
}

/// The clicks that drag the body of the consumer mode at hand from `start` by `along` and fix it there.
inline void dragBodyClicks(netview::NetView& view, const MouseVector& start, const MouseVector& along) {
    level(view, start);
    click(view, start);
    doubleClick(view, start);
    moveTo(view, start + along);
    click(view, start + along);
    QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 2);
    moveTo(view, start + along);
    doubleClick(view, start + along);
}

/// Drags the body of a consumer kind's mode from `start` by `along` and fixes it where it was dragged.
inline void dragBody(netview::NetView& view, std::int32_t mode, const MouseVector& start, const MouseVector& along) {
    view.startMode(mode);
    dragBodyClicks(view, start, along);
}

/// A rectangle from `from` to `to` in the select mode, pressed, drawn in steps and let go as the user draws it.
inline void selectRectangle(netview::NetView& view, const MouseVector& from, const MouseVector& to) {
    view.startMode(bldmodel::ZqMode_Select);
    level(view, from);
    moveTo(view, from);
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, pixelOf(view, from));
    for (int step = 1; step <= 4; ++step)
        moveTo(view, from + (to - from) * step / 4);
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, pixelOf(view, to));
}

/// The pixel of a point on the picture.
inline QPoint pixelAt(netview::NetView& view, const bldmodel::ZqPoint_t_& p) {
    return view.toPixel(p).toPoint();
}
/// A mouse event at a point on the picture, sent straight to the view with the pointer put there first.
inline void sendAt(netview::NetView& view, QEvent::Type type, const bldmodel::ZqPoint_t_& at, Qt::MouseButton button,
                   Qt::MouseButtons held) {
    QCursor::setPos(view.mapToGlobal(pixelAt(view, at)));
    QMouseEvent e(type, pixelAt(view, at), view.mapToGlobal(pixelAt(view, at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&view, &e);
}
inline void moveAt(netview::NetView& view, const bldmodel::ZqPoint_t_& at) {
    sendAt(view, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
}
inline void clickAt(netview::NetView& view, const bldmodel::ZqPoint_t_& at) {
    moveAt(view, at);
    sendAt(view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    sendAt(view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}
inline void doubleClickAt(netview::NetView& view, const bldmodel::ZqPoint_t_& at) {
    clickAt(view, at);
    sendAt(view, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    sendAt(view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

/// "Beschriftung neu setzen…" confirmed as it proposes: all visible elements, "einfach".
inline void placeFlagsAnew(netview::NetView& view) {
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        dialog->accept();
    });
    ASSERT_TRUE(view.document().showFlagMoveDlg());
    view.refresh();
}

/// Hears what the net tells its window; a test sets the hooks it listens to.
struct HeardEvents : pipecalc::RcWindowEvents {
    std::function<void(const QString& room, const QString& radiator, bool added)> hkCount;
    std::function<void()> nothingToConnect;
    std::function<void(const corelib::CZqErrList&)> connected;

    void raiseChangeHkCount(const QString&, const QString&, const QString&, const QString& room,
                            const QString& radiator, bool added) override {
        if (hkCount)
            hkCount(room, radiator, added);
    }
    void raiseShowNoUnlinkedHkSelected() override {
        if (nothingToConnect)
            nothingToConnect();
    }
    void raiseConnectedErrors(const corelib::CZqErrList& errors) override {
        if (connected)
            connected(errors);
    }
};

/// `DialogsKind` answers the window's questions; it is made before the window and outlives it.
template <class DialogsKind>
class MouseNet : public ::testing::Test {
protected:
    using Vector = corelib::ZqVectorLong_t_;

    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        openView("net");
        events.nothingToConnect = [this] { ++nothingToConnect; };
    }

    /// A new window, in place of the one before, on the net `name` in the test's folder.
    void openView(const QString& name) {
        view.reset();
        view = std::make_unique<netview::NetView>();
        view->resize(900, 700);
        view->show();
        view->open(folder.filePath(name), &dialogs);
        view->setProjectionKind(bldmodel::ZqProjection_Top, 0, 0);
        view->container().setFlag(bldmodel::ZqDataContainer_t_::rasterOn);
        view->setMoveModeOf(bldmodel::ZqMove_freeXY);
        bldmodel::ZqModeABC_t_::nDoubleClickTime = 40;
        // The new window's net tells the same listener as the one before.
        link().pEvents = &events;
    }

    /// The stored calculated example net as `name`, in the projection given and at `size` when one is given, its
    /// flags showing the first `lines` lines of every element kind, fitted with "Alles zeigen".
    void openCalculatedNet(const QString& name, std::int32_t projection, std::size_t lines, QSize size = QSize()) {
        for (const char* suffix : {"_rcd.zq3", "_rc_pic.zq3"}) {
            const QString path = folder.filePath(name + suffix);
            ASSERT_TRUE(QFile::copy(QStringLiteral(":/netview_tests/stored_bytes/calculated") + suffix, path));
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        }
        openView(name);
        if (size.isValid())
            view->resize(size);
        view->setProjectionKind(projection, 0, 0);
        netview::FlagSettings settings;
        ASSERT_TRUE(settings.read(view->link().settings()));
        for (auto& list : settings.lists)
            for (netview::FlagKind& kind : list)
                if (kind.element) {
                    kind.visible = true;
                    for (std::size_t k = 0; k < kind.lines.size(); ++k)
                        kind.lines[k].visible = k < lines;
                }
        settings.write(view->link().settings());
        view->link().reloadFlags();
        if (!view->container().installationInfo().bVisible)
            link().invertFlags();
        view->zoomAll();
    }

    /// The mode's preview with the pointer at each point of `path`: `faults` finds nothing wrong at any of them, and
    /// the preview shows some flag on the way (`faults` counts them).
    void expectPreviewAlong(const std::vector<Vector>& path,
                            const std::function<std::pair<std::string, std::size_t>()>& faults) {
        std::size_t shown = 0;
        for (const Vector& p : path) {
            SCOPED_TRACE("pointer at " + std::to_string(p.x) + ", " + std::to_string(p.y));
            moveTo(p);
            const auto [found, count] = faults();
            EXPECT_EQ(found, "");
            shown += count;
        }
        EXPECT_GT(shown, 0u) << "the preview shows flags";
    }
    /// Shows the flags of the supply pipes with the number, the length and the nominal size.
    void showSupplyFlags() {
        netview::FlagSettings settings;
        ASSERT_TRUE(settings.read(link().settings()));
        for (auto& list : settings.lists)
            for (netview::FlagKind& kind : list)
                if (kind.element && kind.name == pipecalc::RcFlagName_RRTO) {
                    kind.visible = true;
                    for (netview::FlagLine& line : kind.lines)
                        line.visible = line.name == pipecalc::RcFlagName_Nr ||
                                       line.name == pipecalc::RcFlagName_Laenge || line.name == pipecalc::RcFlagName_DN;
                }
        settings.write(link().settings());
        link().reloadFlags();
        if (!view->container().installationInfo().bVisible)
            link().invertFlags();
    }
    /// The box of the flag the element last wrote on the picture; none when it wrote none.
    std::optional<bldmodel::ZqRect_t_> flagOf(bldmodel::ZqElementsABC_t_& e) {
        const auto& lines = e.winData(view->document()).aInscriptions[0].aLines;
        if (lines.empty())
            return std::nullopt;
        bldmodel::ZqRect_t_ box;
        for (const auto& line : lines) {
            box.add(line.at);
            box.add(line.at + view->document().getTextSize(line.text) - bldmodel::ZqPoint_t_(1, 1));
        }
        return box;
    }

    pipecalc::RcLinkContainer_t_& link() {
        return static_cast<pipecalc::RcLinkContainer_t_&>(view->container().link());
    }
    using Boxes = std::vector<std::pair<std::uint32_t, bldmodel::ZqRect_t_>>;
    /// The flags on the picture, with their elements.
    Boxes flags() {
        if (bldmodel::ZqModeABC_t_* mode = view->container().currentMode())
            mode->undraw();
        const std::int16_t index = view->document().getInfoRectIndex();
        Boxes boxes;
        for (bldmodel::ZqElementsABC_t_* e : view->container().elements()) {
            const bldmodel::ZqWinData_t_& drawn = e->winData(view->document());
            for (std::int16_t k = 0; bldmodel::ZqRect_t_* r = e->getInscriptionRect(k, index); ++k)
                if (r->isJustified() && k < 2 && !drawn.aInscriptions[k].aLines.empty())
                    boxes.emplace_back(e->getId(), *r);
        }
        return boxes;
    }
    /// The flags on the picture, by their elements' ids.
    std::map<std::uint32_t, bldmodel::ZqRect_t_> flagsById() {
        std::map<std::uint32_t, bldmodel::ZqRect_t_> out;
        for (const auto& [id, box] : flags())
            out.emplace(id, box);
        return out;
    }
    QPoint pixelOf(const Vector& p) { return netview_tests::pixelOf(*view, p); }
    void moveTo(const Vector& p) { netview_tests::moveTo(*view, p); }
    void click(const Vector& p) { netview_tests::click(*view, p); }
    void doubleClick(const Vector& p) { netview_tests::doubleClick(*view, p); }
    void level(const Vector& at) { netview_tests::level(*view, at); }
    void placeRadiator(const Vector& at, const Vector& along) { netview_tests::placeRadiator(*view, at, along); }
    /// A special radiator with its valve, its body at the origin and its valve 2 m along x.
    void placeSpecialRadiator() { dragBody(*view, pipecalc::RcMode_Special_Radiator, {0, 0, 0}, {2000, 0, 0}); }
    void selectRectangle(const Vector& from, const Vector& to) { netview_tests::selectRectangle(*view, from, to); }
    /// The line tool `mode` with its start fixed at `at`, by a click and the double click.
    void startLine(std::int32_t mode, const Vector& at) {
        view->startMode(mode);
        level(at);
        click(at);
        doubleClick(at);
    }
    /// A root at `supply` with its return 0.2 m south, turned towards +x where it stands free; the pair mode follows.
    void placeRootTowardsX(const Vector& supply) {
        startLine(pipecalc::RcMode_Root, supply);
        moveTo(supply + Vector(0, -400, 0));
        click(supply + Vector(0, -400, 0));
        if (view->container().currentMode()->getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_Orientation)) {
            moveTo(supply + Vector(4000, -200, 0));
            click(supply + Vector(4000, -200, 0));
        }
    }

    /// The net file's bytes, with the mode's preview taken back.
    QByteArray netBytes() {
        if (bldmodel::ZqModeABC_t_* mode = view->container().currentMode())
            mode->reversePreview();
        std::ostringstream out(std::ios::binary);
        view->container().elements().saveStream(out, view->container().calcData()->nVersion);
        return QByteArray::fromStdString(out.str());
    }

    /// A supply pipe from `a` to `b`, drawn with the mouse; its id.
    std::uint32_t drawPipe(const Vector& a, const Vector& b) {
        view->startMode(pipecalc::RcMode_PipeTo);
        level(a);
        click(a);
        doubleClick(a);
        click(b);
        doubleClick(b);
        view->startMode(bldmodel::ZqMode_Free);
        const auto pipes = all(pipecalc::RcElem_RR);
        return pipes.empty() ? 0 : pipes.back()->getId();
    }
    /// "Prüfen" (false) or "Berechnen" (true), on a catalogue that knows the water of every root: the messages.
    std::vector<corelib::CZqErrMsg> messagesOf(bool run) {
        pipecalc::RcCalcCatalog catalog;
        for (bldmodel::ZqElementsABC_t_* e : all(pipecalc::RcElem_ROOT)) {
            pipecalc::RcWaermZust_t_ water;
            water.aKey = static_cast<pipecalc::RcROOT_t_*>(e)->net.keyMedium;
            water.fTemp = 200;
            water.fRho = 1000;
            water.fEta = 0.001f;
            water.fCp = 4.19f;
            catalog.fluidStates.push_back(water);
        }
        corelib::ZqFrame_t_ frame;
        if (run) {
            pipecalc::RcCalc calc(view->container().elements(), frame, catalog);
            calc.calc();
        } else {
            pipecalc::checkForCalc(view->container().elements(), view->container().calcData()->nVersion, frame,
                                   catalog);
        }
        corelib::CZqErrList list;
        frame.copyList(list, true);
        return list.m_colErrMsg;
    }
    /// The connect mode started on `consumer` alone, with a click at `at`.
    void connectAlone(bldmodel::ZqElementsABC_t_* consumer, const Vector& at) {
        view->container().selected().clear();
        view->container().selected().add(consumer->getId());
        view->startMode(pipecalc::RcMode_Connect);
        level(at);
        moveTo(at);
        click(at);
    }
    /// Whether both strands of the consumer run into the net, none ending open.
    static bool strandsJoined(bldmodel::ZqElementsABC_t_* consumer) {
        for (std::uint16_t n = 0; n < 2; ++n) {
            bldmodel::ZqElementsABC_t_* e = consumer->open(n).pNeighbour;
            if (!e)
                return false;
            std::uint16_t at = e->getOpenNumberOf(consumer->getId());
            if (pipecalc::RcModeConnect_t_::followStrand(e, at))
                return false;
        }
        return true;
    }
    /// The elements of a kind in the net, without the mode's preview.
    std::vector<bldmodel::ZqElementsABC_t_*> all(std::int32_t kind) {
        if (bldmodel::ZqModeABC_t_* mode = view->container().currentMode())
            mode->undraw();
        std::vector<bldmodel::ZqElementsABC_t_*> out;
        for (bldmodel::ZqElementsABC_t_* e : view->container().elements())
            if (e->getKind() == std::uint32_t(kind))
                out.push_back(e);
        return out;
    }

    DialogsKind dialogs;
    QTemporaryDir folder;
    HeardEvents events;
    std::unique_ptr<netview::NetView> view;
    /// How often the connect mode found no radiator left to connect.
    int nothingToConnect = 0;
};

}  // namespace netview_tests
