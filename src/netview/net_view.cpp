#include "netview/net_view.h"

#include "bldmodel/cadkit/dash_pattern.h"
#include "bldmodel/modes/inscription_modes.h"
#include "bldmodel/modes/insert_modes.h"
#include "bldmodel/modes/select_modes.h"
#include "bldmodel/modes/transform_modes.h"
#include "bldmodel/modes/view_modes.h"
#include "bldmodel/net/calc_data.h"
#include "bldmodel/net/element_base.h"
#include "bldmodel/net/virtual_elements.h"
#include "bldmodel/net/xml_names.h"
#include "bldmodel/snap/geometry.h"
#include "corelib/math/vectors.h"
#include "corelib/messages/frame.h"
#include "corelib/messages/message_list.h"
#include "corelib/records/recordset.h"
#include "corelib/xml/document.h"
#include "netview/palette.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/modes/connect_mode.h"
#include "pipecalc/modes/consumer_modes.h"
#include "pipecalc/modes/net_modes.h"
#include "pipecalc/net/display_names.h"
#include "pipecalc/net/net_file.h"
#include "platform/core/error.h"
#include "platform/core/files.h"
#include "platform/core/ui.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QStyleHints>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

namespace netview {

using bldmodel::ZqPoint_t_;

namespace {

/// A net drawn for the first time shows 20 m × 20 m around the origin.
constexpr float initialZoom = 0.02f;
constexpr std::int32_t emptyNetExtent = 20000;
/// A fit shows at least 1 m across: a picture of next to no extent (two floor ends above each other, a
/// riser seen from above) would otherwise be zoomed as far as the zoom goes, a symbol's bar across the window.
constexpr std::int32_t leastFitExtent = 2000;
/// Pixel size of texts in the picture.
constexpr int textPixels = 11;
constexpr int minuteMs = 60 * 1000;

void beep() {
    QApplication::beep();
}

}  // namespace

NetView::NetView(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Small enough for a window at scale factor 2 with its docks beside it.
    setMinimumSize(200, 100);
    setAttribute(Qt::WA_OpaquePaintEvent);
    bldmodel::ZqModeABC_t_::pBeep = &beep;
    bldmodel::ZqModeABC_t_::nDoubleClickTime = std::uint32_t(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    fZoom = initialZoom;
    connect(&aSaveTimer, &QTimer::timeout, this, [this] {
        if (pContainer)
            pContainer->setFlag(bldmodel::ZqDataContainer_t_::TimedSaveDue);
    });
}

NetView::~NetView() {
    // The modes talk to the view while they go.
    if (pContainer)
        pContainer->link().setWinData(nullptr, nullptr, nullptr);
    pContainer.reset();
    pDocument.reset();
}

bool NetView::guarded(const std::function<void()>& call, std::source_location where) noexcept {
    // The suite's guard shows the failure as every handler's failure is shown: with the place it was caught in and
    // whatever the error knows of itself. The window hears of the same failure, in the words the user read.
    std::int32_t number = core::errc::application;
    QString text;
    ++nModelCalls;
    const auto back = qScopeGuard([this] { --nModelCalls; });
    const bool done = core::guarded(
        [&] {
            try {
                call();
            } catch (const core::Error& error) {
                number = error.number();
                text = error.description();
                throw;
            } catch (const std::exception& error) {
                text = QString::fromUtf8(error.what());
                throw;
            }
        },
        where);
    if (!done)
        Q_EMIT errorRaised(number, core::placeOf(where) + QStringLiteral(": ") + text);
    return done;
}

void NetView::open(const QString& basePath, bldmodel::Dialogs* dialogs) {
    pKeptCalcData.reset();
    openWith(std::make_unique<bldmodel::ZqCalcData_t_>(basePath, pipecalc::rcNetFileSuffix, "rc", 100), dialogs);
}

void NetView::open(std::shared_ptr<const bldmodel::ZqCalcData_t_> calcData, bldmodel::Dialogs* dialogs) {
    if (!calcData)
        return;
    // The container owns its own copy; the shared one stays alive with the window, as its giver expects.
    auto copy = std::make_unique<bldmodel::ZqCalcData_t_>(*calcData);
    pKeptCalcData = std::move(calcData);
    openWith(std::move(copy), dialogs);
}

void NetView::openWith(std::unique_ptr<bldmodel::ZqCalcData_t_> calc, bldmodel::Dialogs* dialogs) {
    const QString basePath = calc->sModulPath;
    // The quick info told of an element of the net that goes, and the new net's modes have not seen the pointer.
    sQuickInfo.clear();
    oHandedPointer.reset();
    // Nor does the pointer's way go on from a click in the net before.
    aWayShift = ZqPoint_t_();
    QToolTip::hideText();
    pContainer.reset();
    pDocument.reset();
    pRecorder.reset();
    pLink.reset();
    aStore.clear();
    aToldState.reset();
    sBasePath = basePath;
    pLink = std::make_unique<pipecalc::RcLinkContainer_t_>();
    pDocument = std::make_unique<bldmodel::Zq3dData_t_>();
    pRecorder = std::make_unique<bldmodel::RecordingCanvas>(*pDocument, this);
    pContainer = std::make_unique<bldmodel::ZqDataContainer_t_>(*pLink);
    pipecalc::installPipeNetFactory(pContainer->elements());
    pLink->setWinData(this, this, dialogs);
    pDocument->init(pRecorder.get());
    pDocument->setProjection(bldmodel::ZqProjection_Isometrie, 0, 0);
    pDocument->setZoom(fZoom, true);
    // Reads the settings and the net, and starts the stored mode.
    bOpening = true;
    bViewRead = false;
    lStoredMode = bldmodel::ZqMode_Free;
    try {
        pContainer->init(std::move(calc), *pDocument, this);
    } catch (...) {
        // A net that did not open is not shown half read, nor can it be saved over its file.
        bOpening = false;
        pContainer.reset();
        pDocument.reset();
        pRecorder.reset();
        pLink.reset();
        aStore.clear();
        sBasePath.clear();
        aSaveTimer.stop();
        Q_EMIT coordinates(QString());
        update();
        throw;
    }
    bOpening = false;
    setSaveTimer(pContainer->getFlag(bldmodel::ZqDataContainer_t_::TimedSaveOn) ? pContainer->nSaveInterval : 0);
    // A net opens at the zoom and place it was left at; one without them, or whose settings were the defaults
    // written at the opening, shows all of it.
    bViewRead = bViewRead && pLink->settingsFromFile();
    // The net is drawn once it is read, not at each setting that reading it told of. A net to be shown whole is
    // drawn first where it stands, which tells its extent, and then at the zoom that fits it.
    refresh();
    if (!bViewRead)
        zoomAll();
    setMode(lStoredMode, true);
    // The mode goes on from the start point the window was saved with; the pointer's events carry it from now on.
    pLink->restoreStartPoint();
    if (const bldmodel::ZqModeABC_t_* mode = pContainer->currentMode()) {
        aStart = mode->aMouse.aStartPos;
        vStart3d = mode->aMouse.vStart;
    }
    // A window saved before any click still writes its start: the origin, which no click chose.
    bStartGiven = pLink->hasSavedStart() && (aStart != ZqPoint_t_{} || vStart3d != ZqVectorLong_t_{});
    // The stored mode looked for an element at a place the pointer has not been in this net: what it found is not
    // under the pointer. A pointer resting in the view is handed to the mode at once, so that what it finds, shows
    // and hints at is what lies under the pointer; elsewhere the next move in the view finds it.
    dropHover();
    // The status line told of the cursor of the net before; it tells of this net's own from now on.
    if (pointerInside())
        handPointer(mapFromGlobal(QCursor::pos()));
    else
        tellCursor();
}

bool NetView::save() {
    if (!pContainer)
        return false;
    const bool held = holdsUnendedStep();
    const bldmodel::ZqModeABC_t_* before = pContainer->currentMode();
    const bool previewed = before && !before->aReverse.isEmpty();
    bool ok = false;
    guarded([&] {
        // A net not saved has told why, and its settings stay as they were with it: one save, one message, and the
        // two files beside each other stay those of one save.
        ok = pLink->saveNet(1);
        if (!ok)
            return;
        pLink->saveWindowCommon();
        pLink->saveData();
    });
    // The save took the mode's preview out of the net, and with it an element that waits for its turn or the free
    // mode's help line: it is shown again where the pointer left it, not only at the next move.
    if (bldmodel::ZqModeABC_t_* mode = pContainer->currentMode(); (held || previewed) && mode)
        guarded([&] { mode->tie(); });
    update();
    return ok;
}

bool NetView::holdsUnendedStep() const {
    const bldmodel::ZqModeABC_t_* mode = pContainer ? pContainer->currentMode() : nullptr;
    return mode && (!mode->pSaveReverse->isEmpty() ||
                    (mode->getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_Orientation) && !mode->aReverse.isEmpty()));
}

bool NetView::endHeldStep() {
    const NoticeBatch batch(*this);
    if (!holdsUnendedStep())
        return false;
    bool ended = false;
    guarded([&] { ended = holdStep(*pContainer->currentMode()); });
    update();
    return ended;
}

void NetView::setSaveTimer(std::int32_t minutes) {
    aSaveTimer.stop();
    if (minutes > 0)
        aSaveTimer.start(minutes * minuteMs);
}

void NetView::startMode(std::int32_t id) {
    const NoticeBatch batch(*this);
    if (!pContainer)
        return;
    if (id == bldmodel::ZqMode_ZoomAll) {
        zoomAll();
        return;
    }
    guarded([&] { installMode(pipecalc::createNetMode(id, *pContainer)); });
    update();
}

void NetView::startNetMode(std::int32_t mode, bool start) {
    if (!pContainer)
        return;
    switch (mode) {
    case pipecalc::RcMode_Connect:
        if (start)
            setMode(bldmodel::ZqMode_Free, start);
        // The connect takes the selection whenever there is one, also where the mode in force does not draw it;
        // the connect mode draws it again.
        else if (pDocument->testSelection(bldmodel::Zq3dData_t_::ZqTestSelection_ask)) {
            installMode(pipecalc::createNetMode(mode, *pContainer));
            // A selection with nothing to connect is refused when the tool is chosen, by whichever road: the mode
            // says so and gives way to the select mode at once, not at the pointer's next move in the view.
            if (auto* connect = dynamic_cast<pipecalc::RcModeConnect_t_*>(pContainer->currentMode());
                connect && connect->findsNothing()) {
                connect->tie();
                tellCursor();
                update();
            }
        }
        break;
    case pipecalc::RcMode_Consumer:
    case pipecalc::RcMode_Radiator:
    case pipecalc::RcMode_Special_Radiator:
        if (!start)
            pLink->reloadData();
        installMode(pipecalc::createNetMode(mode, *pContainer));
        break;
    default: installMode(pipecalc::createNetMode(mode, *pContainer)); break;
    }
}

void NetView::installMode(std::unique_ptr<bldmodel::ZqModeABC_t_> mode, bool fresh) {
    const NoticeBatch batch(*this);
    if (!mode || !pContainer)
        return;
    if (bldmodel::ZqModeABC_t_* current = pContainer->currentMode()) {
        // An element that waits for its turn is placed as it is shown before its tool is left, as the turning click
        // would place it: Escape, a tool button or the menu would otherwise take away what the user has placed.
        if (current->getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_Orientation) && !current->aReverse.isEmpty()) {
            guarded([&] { holdStep(*current); });
            current = pContainer->currentMode();
        }
        // Back at the tool before, its mode wakes with the work it had under way (a chain's fixed start, a pair
        // waiting for its return's side) in place of the new one. One with nothing under way starts anew, from the
        // start the modes in between left, as a new one would.
        const bldmodel::ZqModeABC_t_* parked = pContainer->previousMode();
        const bool wakes = !fresh && parked && parked->getName() == mode->getName() &&
                           current->getName() != mode->getName() && parked->isNotAtStart();
        // A tool chosen with the pointer away from the view (by a key, from the menu) finds its place where the pointer
        // last was, which the user does not point at now: its first step there refuses nothing.
        mode->bChosenAway = !pointerInside();
        current->setNewMode(mode.release(), !wakes);
        // It goes on from its own start, not from where the modes in between left the pointer's way.
        if (bldmodel::ZqModeABC_t_* woken = pContainer->currentMode(); wakes && woken) {
            vStart3d = woken->aMouse.vStart;
            aStart = pDocument->projectionStandard(vStart3d);
            aWayShift = ZqPoint_t_();
        }
    } else {
        bldmodel::ZqModeABC_t_* m = mode.get();
        m->bChosenAway = !pointerInside();
        pContainer->setMode(std::move(mode));
        m->bRepeat = true;
        m->setWork(false);
        sendModiNames(m->getName(), 0);
        m->sendUndoState();
    }
    // A mode started from outside the view (a tool button, the message list) looks first where the pointer last was
    // in the view. What it finds there is not under the pointer, and is not highlighted as if it were.
    // Nor does it draw a way from its start to a cursor the pointer is not at: that way comes with the pointer.
    if (!pointerInside()) {
        dropHover();
        if (bldmodel::ZqModeABC_t_* now = pContainer->currentMode(); now && drawsFromStart(*now))
            guarded([&] { now->undraw(); });
        if (bldmodel::ZqModeABC_t_* now = pContainer->currentMode()) {
            now->bPointerAway = true;
            // Nor does its marker stand red there: it comes with the pointer, at the mode's next step.
            if (!now->bChosenAway && !now->isNotAtStart())
                now->bChosenAway = true;
            if (now->bChosenAway && now->isMouseVisible() && now->isRedMouse()) {
                now->setFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_MouseWasShown);
                now->showMouse(false);
            }
        }
    }
    // The line told of the mode before, a way it drew among others; it tells of the new one's cursor from now on.
    tellCursor();
    update();
}

bool NetView::stepUnderWay() const {
    // A question raised inside a step (the timed save's, as an undo starts the mode anew) waits for its answer in
    // an event loop of its own, and a key typed fast reaches the window before the question has the focus. An undo
    // or redo run from there would go in the middle of the step that asked and leave the stack and the buttons out
    // of step with the net: the key is dropped whole, with a beep, and the step that asked ends as it would have.
    if (nModelCalls == 0)
        return false;
    beep();
    return true;
}

void NetView::undo() {
    if (stepUnderWay())
        return;
    const NoticeBatch batch(*this);
    if (!pContainer)
        return;
    guarded([&] {
        // What the mode placed but has not handed to the undo stack yet (a root or pump waiting for its turn, a pipe
        // of a step not ended) is the latest change: undo takes it back, and no step before it. It becomes a step of
        // its own first, so that redo brings it back as the user saw it. A mode that has only fixed its start has
        // nothing to take back but that. An element waiting for its turn is shown by the preview alone, with nothing
        // in the mode's step yet.
        if (bldmodel::ZqModeABC_t_* mode = pContainer->currentMode();
            mode && mode->isNotAtStart() &&
            (!pContainer->canUndo() || !mode->pSaveReverse->isEmpty() ||
             mode->getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_Orientation))) {
            if (!holdStep(*mode)) {
                mode->restart();
                return;
            }
        }
        if (bldmodel::ZqModeABC_t_* mode = pContainer->currentMode())
            mode->undraw();
        pContainer->undo();
    });
    afterStep();
    dropStaleOutcome();
    // The mode starts anew: the status line tells no way from the start of the step taken back.
    meetPointerAfterStep();
    update();
}

bool NetView::holdStep(bldmodel::ZqModeABC_t_& mode) {
    const std::uint64_t before = pContainer->undoStack().topNumber();
    if (mode.getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_Orientation)) {
        // An element waiting for its turn is placed as it is shown, as the turning click would place it. Where no
        // turn is shown (the pointer rests where the element was placed) or only one the net refuses, it is placed
        // as its placing click placed it: leaving the tool never takes away what the user has placed.
        if (mode.isRedMouse())
            bldmodel::placeUnturned(mode);
        else
            mode.down();
    } else {
        mode.undraw();
        mode.saveMode(true);
    }
    return pContainer->undoStack().topNumber() != before;
}

void NetView::redo() {
    if (stepUnderWay())
        return;
    const NoticeBatch batch(*this);
    if (!pContainer)
        return;
    guarded([&] {
        if (bldmodel::ZqModeABC_t_* mode = pContainer->currentMode())
            mode->undraw();
        pContainer->redo();
    });
    afterStep();
    // As after undo: the mode starts anew, with no way to tell of.
    meetPointerAfterStep();
    update();
}

void NetView::meetPointerAfterStep() {
    // The mode started anew looks where the view last saw the pointer. A question's window or a menu may have taken
    // the pointer elsewhere since (the "Ja" of a delete, the menu of an undo): what the mode found there is not
    // under the pointer. A pointer resting in the view is handed to the mode, so that what it highlights and the
    // line tells is what lies under it; away from the view, nothing is.
    dropHover();
    if (pointerInside())
        handPointer(mapFromGlobal(QCursor::pos()));
    else
        tellCursor();
}

void NetView::afterStep() {
    // A step taken back or again restores its elements one by one, and an element drawn before its neighbours were
    // back shows its ends as open: the picture is drawn anew, as after opening the net, and the mode starts again.
    // What the mode shows of its own (a dragged frame, a highlight) is drawn so that drawing it again takes it away:
    // the mode lets go of it before the picture is drawn anew, as one drawn again over the new picture would stay.
    // A mode that starts again has nothing of its own for the new picture to show: it is killed before it.
    bldmodel::ZqModeABC_t_* mode = pContainer->currentMode();
    if (mode) {
        guarded([&] { mode->sleep(); });
        mode->kill();
    }
    // A drawing left for another tool may go on from what the step took back: it starts anew as well, when its tool
    // is chosen again.
    if (bldmodel::ZqModeABC_t_* parked = pContainer->previousMode())
        parked->kill();
    refresh();
    if (mode)
        guarded([&] {
            mode->setWork(false);
            mode->sendUndoState();
        });
}

bool NetView::selectionShown() const {
    // A mode that does not show the selection (the free, show and placing modes) keeps it for the modes that do,
    // out of the picture: the commands on the selection find it only where it is drawn.
    return pContainer && pDocument && pContainer->hasSelected() &&
           pDocument->getFlag(bldmodel::Zq3dData_t_::SelectionDrawn) != 0;
}

void NetView::selectOnly(std::uint32_t id) {
    if (!pDocument)
        return;
    pDocument->drawSelection(false);
    pContainer->resetFlag(bldmodel::ZqDataContainer_t_::SelectionVoid);
    pContainer->selected().clear();
    pContainer->selected().add(id);
    pDocument->drawSelection(true);
    // The mode counts the selection only on the pointer's next move; until then the count would be the old one.
    const bldmodel::ZqModeABC_t_* mode = pContainer->currentMode();
    if (mode && mode->getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_ShowsSelection))
        Q_EMIT selectionCount(static_cast<int>(pContainer->selected().getCount()));
    update();
}

void NetView::deleteSelection() {
    const NoticeBatch batch(*this);
    if (!selectionShown())
        return;
    if (pLink->dialogs() && !pDocument->queryDelSelection(std::int32_t(pContainer->selected().getCount())))
        return;
    guarded([&] {
        if (bldmodel::ZqModeABC_t_* mode = pContainer->currentMode())
            mode->undraw();
        pDocument->drawSelection(false);
        // Joined partners (a special radiator's body and its valve) go together: one of them alone would name a
        // partner that is gone.
        bldmodel::ZqIdList_t_ ids = pContainer->selected();
        // The pointer's cross is the view's own, not the net's: every mode and the next undo still point at it.
        if (const bldmodel::ZqElementsABC_t_* cross = pDocument->getMouse())
            ids.remove(cross->getId());
        for (long i = 0; i < ids.getCount(); ++i)
            if (bldmodel::ZqElementsABC_t_* e = pContainer->elements().getElem(ids[i]))
                for (bldmodel::ZqElementsABC_t_* z = e->getJoined(); z && z != e; z = z->getJoined())
                    if (!ids.isInList(z->getId()))
                        ids.add(z->getId());
        for (long i = 0; i < ids.getCount(); ++i)
            if (bldmodel::ZqElementsABC_t_* e = pContainer->elements().getElem(ids[i]))
                pLink->willRemoved(e);
        auto step = std::make_unique<bldmodel::Zq3dReverse_t_>(0);
        pDocument->netEditing().remove(ids, step.get(), nullptr, true, nullptr);
        pContainer->selected().clear();
        pContainer->saveUndo(std::move(step), true);
    });
    // The mode tells the count again only when the pointer moves: deleted with the key, the elements would still be
    // counted as selected.
    const bldmodel::ZqModeABC_t_* mode = pContainer->currentMode();
    if (mode && mode->getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_ShowsSelection))
        Q_EMIT selectionCount(static_cast<int>(pContainer->selected().getCount()));
    update();
}

// Picture

void NetView::refresh() {
    if (!pDocument)
        return;
    // The picture drawn anew has no highlight: the mode forgets the one it drew, or its next move would draw it
    // again where the pointer was (after a wheel zoom, for instance) and leave it there.
    dropHover();
    // What the mode shows (a help line, a preview, the marker) is drawn so that drawing it again takes it away, and
    // the new picture starts empty: the mode takes it back first and shows it again on the new picture, where the
    // pointer left it. A redraw asked for by the model itself, in the middle of a mode's own step, leaves that to
    // the step.
    // This holds for the modes that draw a way from a start, while they have one; the others show what lies
    // under the pointer, which the next move finds again.
    bldmodel::ZqModeABC_t_* mode = pContainer && nModelCalls == 0 ? pContainer->currentMode() : nullptr;
    if (mode && !(drawsFromStart(*mode) && (mode->isNotAtStart() || dynamic_cast<bldmodel::ZqModeFree_t_*>(mode))))
        mode = nullptr;
    bool marker = false;
    if (mode)
        guarded([&] {
            mode->undraw();
            marker = mode->isMouseVisible();
            mode->showMouse(false);
        });
    aStore.newPicture();
    bRedrawing = true;
    guarded([&] {
        pDocument->setZoom(fZoom, false);
        pDocument->redraw(true);
    });
    bRedrawing = false;
    // A mode that starts again (after an undo) has nothing of its own to show yet.
    if (mode && mode == pContainer->currentMode() && mode->nCounter != 0)
        guarded([&] {
            mode->showMouse(marker);
            mode->bRepeat = true;
            mode->draw();
        });
    aStore.prune();
    bPictureValid = false;
    update();
    Q_EMIT pictureRedrawn();
}

bldmodel::ZqRect_t_ NetView::pictureExtent(bool withFlags) const {
    bldmodel::ZqRect_t_ all;
    if (!pContainer || !pDocument)
        return all;
    const std::int16_t set = pDocument->getInfoRectIndex();
    const auto gather = [&](bool shownOnly) {
        for (bldmodel::ZqElementsABC_t_* e : pContainer->elements()) {
            // Of the virtual elements only those the user draws are in the picture: a marker with its text and a
            // universal pipe; the others help the view and the links.
            const bool drawn = dynamic_cast<const bldmodel::ZqGlobalFlag_t_*>(e) ||
                               dynamic_cast<const bldmodel::ZqUniversalPipe_t_*>(e);
            if ((e->getWorkFlag(bldmodel::ZqElementsABC_t_::ZqWork_Virtual) && !drawn) ||
                (shownOnly && !e->isVisible(*pDocument, -1)))
                continue;
            all.add(e->winData(*pDocument).aBox);
            if (withFlags && shownOnly)
                for (std::int16_t k = 0; const bldmodel::ZqRect_t_* box = e->getInscriptionRect(k, set); ++k)
                    if (box->isJustified())
                        all.add(*box);
        }
    };
    // While one storey is shown the picture is that storey: what the heights shown hide is not on it. A storey with
    // nothing drawn in it yet shows the place the net takes, where its pipes will go.
    gather(true);
    if (!all.isJustified())
        gather(false);
    // A floor plan shown under the net belongs to the picture, also before the first element is drawn.
    const bldmodel::ZqRect_t_& plan = pContainer->dxf().viewBox();
    if (pDocument->getFlag(bldmodel::Zq3dData_t_::DxfVisible) && plan.isJustified())
        all.add(plan);
    return all;
}

void NetView::zoomAll() {
    if (!pContainer)
        return;
    bldmodel::ZqRect_t_ all = pictureExtent(false);
    if (!all.isJustified())
        all = bldmodel::ZqRect_t_(-emptyNetExtent / 2, -emptyNetExtent / 2, emptyNetExtent / 2, emptyNetExtent / 2);
    else if (std::max(std::abs(all.x2 - all.x1), std::abs(all.y2 - all.y1)) < leastFitExtent) {
        const std::int32_t cx = all.x1 + (all.x2 - all.x1) / 2, cy = all.y1 + (all.y2 - all.y1) / 2;
        all = bldmodel::ZqRect_t_(cx - leastFitExtent / 2, cy - leastFitExtent / 2, cx + leastFitExtent / 2,
                                  cy + leastFitExtent / 2);
    }
    zoom(bldmodel::ZqMode_ZoomWin, all);
    if (!pDocument || !pContainer->installationInfo().bVisible)
        return;
    // The flags belong to the picture too. Their text keeps its size on the screen, so their boxes are known
    // only after a drawing at the new zoom: a few rounds make them fit.
    for (int round = 0; round < 3; ++round) {
        bldmodel::ZqRect_t_ withFlags = all;
        withFlags.add(pictureExtent(true));
        const ZqPoint_t_ a = toStandard(QPointF(0, 0)), b = toStandard(QPointF(width(), height()));
        if (bldmodel::ZqRect_t_(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y))
                .isIn(withFlags))
            return;
        zoom(bldmodel::ZqMode_ZoomWin, withFlags);
    }
}

bool NetView::showedWhole(const QSize& room) const {
    if (!pContainer || !pDocument)
        return false;
    const bldmodel::ZqRect_t_ all = pictureExtent(pContainer->installationInfo().bVisible);
    const ZqPoint_t_ a = toStandard(QPointF(0, 0)), b = toStandard(QPointF(room.width(), room.height()));
    return all.isJustified() &&
           ZqRect_t_(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)).isIn(all);
}

void NetView::zoomBy(float factor) {
    zoomBy(factor, QPointF(width() / 2.0, height() / 2.0));
}

void NetView::zoomBy(float factor, const QPointF& fixed) {
    // What lies at the fixed pixel stays there.
    const QPointF at(aOrigin.x() + fixed.x() / fZoom, aOrigin.y() + fixed.y() / fZoom);
    fZoom = std::clamp(fZoom * factor, bldmodel::Zq3dData_t_::minZoom, bldmodel::Zq3dData_t_::maxZoom);
    aOrigin = QPointF(at.x() - fixed.x() / fZoom, at.y() - fixed.y() / fZoom);
    refresh();
}

void NetView::zoom(std::int32_t, const ZqRect_t_& to) {
    const double w = std::max(1, std::abs(to.x2 - to.x1));
    const double h = std::max(1, std::abs(to.y2 - to.y1));
    const double z = 0.9 * std::min(width() / w, height() / h);
    fZoom = std::clamp(float(z), bldmodel::Zq3dData_t_::minZoom, bldmodel::Zq3dData_t_::maxZoom);
    const double cx = (to.x1 + to.x2) / 2.0, cy = (to.y1 + to.y2) / 2.0;
    aOrigin = QPointF(cx - width() / 2.0 / fZoom, cy - height() / 2.0 / fZoom);
    refresh();
}

void NetView::moveOrigin(const ZqPoint_t_& by) {
    aOrigin -= QPointF(by.x, by.y);
    refresh();
}

void NetView::setProjectionKind(std::int32_t kind, float alpha, float beta) {
    if (!pDocument)
        return;
    guarded([&] { pDocument->setProjection(kind, alpha, beta); });
    // The pointer's way is measured from the start's place in the new projection; the old place would put the
    // next point off the drawing plane. The pointer's place at the click lay on the old picture: the way counts from
    // the start's own place.
    aStart = pDocument->projectionStandard(vStart3d);
    aWayShift = ZqPoint_t_();
    refresh();
    zoomAll();
}

bool NetView::showViewDlg(bool& viewChanged) {
    if (!pDocument)
        return false;
    // The highlight is taken off while every selected element still draws: once the new range hides one, it
    // draws nothing, and its highlight would stay behind.
    const bool lit = pDocument->getFlag(bldmodel::Zq3dData_t_::SelectionDrawn) != 0;
    pDocument->drawSelection(false);
    const auto settle = [&] {
        pDocument->testSelectedElementsOnRange();
        if (lit)
            pDocument->drawSelection(true);
        // The line tells of the cursor against the heights now shown, before the pointer moves again.
        tellCursor();
        update();
    };
    bool confirmed = false;
    try {
        confirmed = pDocument->showViewDlg(viewChanged);
    } catch (...) {
        // What the dialog took over before it failed stays, the range among it.
        settle();
        throw;
    }
    settle();
    return confirmed;
}

void NetView::showStorey(std::int32_t storey) {
    if (!pDocument || !pContainer)
        return;
    corelib::IZqRecordset* rs = pContainer->calcData() ? pContainer->calcData()->pStoreys : nullptr;
    std::optional<std::pair<double, double>> range;
    if (storey >= 0 && rs) {
        corelib::ZqBookMark book;
        rs->saveIterPos(book);
        if (rs->readBlock(0) && rs->First()) {
            bool there = true;
            for (std::int32_t k = 0; k < storey && there; ++k)
                there = rs->Next();
            if (there)
                range = std::pair(rs->real(QStringLiteral("lowerVisible")), rs->real(QStringLiteral("upperVisible")));
        }
        rs->loadIterPos(book);
    }
    // A storey the table no longer holds shows what was shown.
    if (storey >= 0 && !range) {
        pLink->initVisibleRangeInStatusBar();
        return;
    }
    // As after the view dialog: the highlight goes while every selected element still draws, and what the new
    // range hides leaves the selection.
    const bool lit = pDocument->getFlag(bldmodel::Zq3dData_t_::SelectionDrawn) != 0;
    pDocument->drawSelection(false);
    if (range) {
        const auto [low, high] = *range;
        pDocument->setVisibleRange(bldmodel::ZqVectorFrame_t_::calcMeterToInternal(std::min(low, high)),
                                   bldmodel::ZqVectorFrame_t_::calcMeterToInternal(std::max(low, high)));
        pContainer->setVisibleRangeIndex(storey);
        pDocument->resetFlag(bldmodel::Zq3dData_t_::AllVisible);
    } else {
        pDocument->setFlag(bldmodel::Zq3dData_t_::AllVisible);
    }
    pDocument->testSelectedElementsOnRange();
    guarded([&] { pLink->initVisibleRangeInStatusBar(); });
    refresh();
    if (lit)
        pDocument->drawSelection(true);
    // The status line tells of the cursor against the heights now shown.
    tellCursor();
    update();
}

void NetView::setMoveModeOf(std::int32_t mode) {
    if (pDocument)
        guarded([&] { pDocument->setMoveMode(mode); });
}

// The standard projection's y runs down the screen, as its rows and the drawing export take it: a
// height goes up, and a floor plan's north lies at the top in the top view.
QPointF NetView::toPixel(const ZqPoint_t_& p) const {
    return QPointF((p.x - aOrigin.x()) * fZoom, (p.y - aOrigin.y()) * fZoom);
}

ZqPoint_t_ NetView::toStandard(const QPointF& pixel) const {
    return ZqPoint_t_(std::int32_t(std::lround(pixel.x() / fZoom + aOrigin.x())),
                      std::int32_t(std::lround(pixel.y() / fZoom + aOrigin.y())));
}

// Canvas

ZqRect_t_ NetView::visibleArea() const {
    if (width() <= 0 || height() <= 0)
        return {};
    const ZqPoint_t_ a = toStandard(QPointF(0, 0)), b = toStandard(QPointF(width(), height()));
    return ZqRect_t_(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

void NetView::setMode(std::int32_t mode) {
    if (lDrawMode == Canvas::invertOnce && mode != Canvas::invertOnce)
        invertGroup();
    lDrawMode = mode;
}

void NetView::invertGroup() {
    // A primitive that several elements of the group draw is inverted once. Where one of them only takes a hidden
    // text back and another draws it, it is inverted as drawn.
    std::vector<std::pair<Primitive, std::int32_t>> group = std::move(aGroup);
    aGroup.clear();
    std::sort(group.begin(), group.end(), [](const auto& a, const auto& b) {
        return a.first < b.first || (a.first == b.first && a.second < b.second);
    });
    const auto end =
        std::unique(group.begin(), group.end(), [](const auto& a, const auto& b) { return a.first == b.first; });
    for (auto it = group.begin(); it != end; ++it)
        aStore.draw(std::move(it->first), it->second);
    if (!bRedrawing)
        update();
}

void NetView::color(std::int32_t c) {
    // 0 holds the present colour for everything that follows, as the highlight of a selection needs; 1 lets go.
    if (c == 0) {
        bColorHeld = true;
        return;
    }
    if (c == 1) {
        bColorHeld = false;
        return;
    }
    if (bColorHeld)
        return;
    lColor = c;
    bRgb = false;
}

void NetView::colorRGB(std::int32_t rgb) {
    if (bColorHeld)
        return;
    lColor = rgb;
    bRgb = true;
}

void NetView::resetColor() {
    if (bColorHeld)
        return;
    lColor = Palette_Standard;
    bRgb = false;
}

void NetView::add(Primitive::Kind kind, Primitive::Points points, const QString& text, std::int32_t mode) {
    Primitive p;
    p.kind = kind;
    p.points = std::move(points);
    p.color = lColor;
    p.rgb = bRgb;
    p.thick = lThick;
    p.style = lStyle;
    p.dashScale = fDashScale;
    p.dashOffset = fDashOffset;
    p.background = pDocument && pDocument->getFlag(bldmodel::Zq3dData_t_::DxfDrawing);
    if (!text.isEmpty())
        p.text = text;
    if (lDrawMode == Canvas::invertOnce) {
        aGroup.emplace_back(std::move(p), mode == Canvas::invertOnce ? 1 : mode);
        return;
    }
    aStore.draw(std::move(p), mode);
    if (mode == 0)
        bPictureValid = false;
    // A drawing of the whole net ends with one update of the whole view.
    if (!bRedrawing)
        update();
}

void NetView::style(std::int32_t style) {
    lStyle = style;
    fDashScale = 0;
    fDashOffset = 0;
}

void NetView::dash(std::span<const float> lengths, float scale, float offset) {
    // A background names few patterns, most often the one it named last.
    const auto same = [&](const std::vector<float>& d) { return std::ranges::equal(d, lengths); };
    std::size_t i = 0;
    if (lStyle >= Primitive::dashStyle && std::size_t(lStyle - Primitive::dashStyle) < aDashes.size() &&
        same(aDashes[std::size_t(lStyle - Primitive::dashStyle)]))
        i = std::size_t(lStyle - Primitive::dashStyle);
    else if (const auto found = std::ranges::find_if(aDashes, same); found != aDashes.end())
        i = std::size_t(found - aDashes.begin());
    else {
        aDashes.emplace_back(lengths.begin(), lengths.end());
        i = aDashes.size() - 1;
    }
    lStyle = Primitive::dashStyle + std::int32_t(i);
    fDashScale = scale;
    fDashOffset = offset;
}

void NetView::point(const ZqPoint_t_& at) {
    add(Primitive::Point, {at});
}

void NetView::line(const ZqPoint_t_& from, const ZqPoint_t_& to) {
    add(Primitive::Line, {from, to});
}

void NetView::polyline(const ZqPoint_t_* points, std::int32_t count) {
    add(Primitive::Polyline, Primitive::Points(points, points + std::max(0, count)));
}

void NetView::textSize(const QString& text, ZqPoint_t_& size) {
    QFont font = this->font();
    font.setPixelSize(textPixels);
    // A text's width in pixels is the same at every zoom; the list is bounded, as a net's texts are.
    constexpr qsizetype keptWidths = 200'000;
    if (font != aMeasuredFont || aTextWidths.size() > keptWidths) {
        aMeasuredFont = font;
        aTextWidths.clear();
        nTextHeight = QFontMetrics(font).height();
    }
    auto width = aTextWidths.constFind(text);
    if (width == aTextWidths.constEnd())
        width = aTextWidths.insert(text, QFontMetrics(font).horizontalAdvance(text));
    size = ZqPoint_t_(std::int32_t(std::lround(*width / fZoom)), std::int32_t(std::lround(nTextHeight / fZoom)));
}

void NetView::text(const ZqPoint_t_& at, const QString& text) {
    // With texts off nothing new is written, but an element drawn a second time to take it off the picture takes
    // its texts along: else the flags of a hidden or redrawn element stay where it stood.
    if (bTextVisible)
        add(Primitive::Text, {at}, text);
    else if (lDrawMode == 1 || lDrawMode == Canvas::invertOnce)
        add(Primitive::Text, {at}, text, PrimitiveStore::takeOnly);
    else if (lDrawMode == Canvas::highlightOff)
        add(Primitive::Text, {at}, text);  // the share of a highlight drawn while texts were shown
}

void NetView::fixSizedText(const ZqPoint_t_& at, const QString& text) {
    add(Primitive::FixedText, {at}, text);
}

namespace {

/// The part of the line from `a` to `b` inside `box`, and how far along the line it begins; none when nothing of
/// the line is inside. A dashed line is cut to the window before it is painted: the painter cuts a line that reaches
/// beyond the device itself and begins the pattern anew where it cut.
std::optional<std::pair<QLineF, double>> clipped(QPointF a, QPointF b, const QRectF& box) {
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    double t0 = 0, t1 = 1;
    const auto edge = [&](double p, double q) {
        if (p == 0)
            return q >= 0;
        const double t = q / p;
        if (p < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        return t0 <= t1;
    };
    if (!edge(-dx, a.x() - box.left()) || !edge(dx, box.right() - a.x()) || !edge(-dy, a.y() - box.top()) ||
        !edge(dy, box.bottom() - a.y()))
        return std::nullopt;
    const QPointF from(a.x() + t0 * dx, a.y() + t0 * dy), to(a.x() + t1 * dx, a.y() + t1 * dy);
    return std::make_pair(QLineF(from, to), t0 * std::hypot(dx, dy));
}

}  // namespace

void NetView::paintPrimitive(QPainter& painter, const Primitive& p, bool temporary) const {
    QColor c = p.rgb ? QColor(p.color & 0xFF, (p.color >> 8) & 0xFF, (p.color >> 16) & 0xFF) : paletteColor(p.color);
    QPen pen(c);
    pen.setWidthF(std::max(1, p.thick));
    if (p.style == 2)
        pen.setStyle(Qt::DashLine);
    else if (p.style >= Primitive::dashStyle && std::size_t(p.style - Primitive::dashStyle) < aDashes.size() &&
             (p.kind == Primitive::Line || p.kind == Primitive::Polyline) && p.points.size() == 2) {
        const auto inside = clipped(toPixel(p.points[0]), toPixel(p.points[1]), QRectF(rect()));
        if (!inside)
            return;
        // The dashes are laid out here and painted as lines of their own: the painter's own dashing walks a thin
        // line pixel by pixel along its longer axis, so that it lengthens the pattern of a slanted line and loses
        // whole groups when a gap ends within the same pixel as the pattern.
        const std::vector<float>& lengths = aDashes[std::size_t(p.style - Primitive::dashStyle)];
        const double pixels = double(p.dashScale) * fZoom;
        std::vector<double> onScreen(lengths.begin(), lengths.end());
        for (double& l : onScreen)
            l *= pixels;
        std::vector<std::pair<double, double>> runs;
        const QLineF& shown = inside->first;
        if (pixels > 0 &&
            cadkit::layDashes(onScreen, double(p.dashOffset) * fZoom + inside->second, shown.length(), 2, runs)) {
            const QPointF along = shown.length() > 0 ? (shown.p2() - shown.p1()) / shown.length() : QPointF();
            QList<QLineF> dashes;
            dashes.reserve(qsizetype(runs.size()));
            for (const auto& [from, to] : runs)
                dashes << QLineF(shown.p1() + along * from, shown.p1() + along * to);
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            painter.drawLines(dashes);
            return;
        }
    }
    if (temporary && p.kind == Primitive::Point)
        pen.setWidth(3);
    painter.setPen(pen);
    switch (p.kind) {
    case Primitive::Point: painter.drawPoint(toPixel(p.points[0])); break;
    case Primitive::Line: painter.drawLine(toPixel(p.points[0]), toPixel(p.points[1])); break;
    case Primitive::Polyline: {
        QPolygonF poly;
        for (const ZqPoint_t_& q : p.points)
            poly << toPixel(q);
        painter.drawPolyline(poly);
        break;
    }
    case Primitive::Text:
    case Primitive::FixedText: {
        QFont font = painter.font();
        font.setPixelSize(textPixels);
        painter.setFont(font);
        // The model places a text by the upper-left corner of the box it measured; Qt writes on the baseline.
        painter.drawText(toPixel(p.points[0]) + QPointF(0, QFontMetricsF(font).ascent()), p.text);
        break;
    }
    }
}

void NetView::rebuildPicture() {
    const qreal ratio = devicePixelRatioF();
    aPicture = QPixmap(size() * ratio);
    aPicture.setDevicePixelRatio(ratio);
    aPicture.fill(Qt::white);
    QPainter painter(&aPicture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF visible(QPointF(0, 0), QSizeF(size()));
    for (const Primitive* p : aStore.sorted(false)) {
        const QRect b = p->bounds();
        const QRectF box = QRectF(toPixel(ZqPoint_t_(b.left(), b.bottom())), toPixel(ZqPoint_t_(b.right(), b.top())))
                               .normalized()
                               .adjusted(-2, -2, 2, 200);
        if (p->kind != Primitive::Text && p->kind != Primitive::FixedText && !box.intersects(visible))
            continue;
        paintPrimitive(painter, *p, false);
    }
    bPictureValid = true;
}

void NetView::paintEvent(QPaintEvent*) {
    if (!bPictureValid || aStore.takeFinalChanged() || aPicture.size() != size() * devicePixelRatioF())
        rebuildPicture();
    QPainter painter(this);
    painter.drawPixmap(0, 0, aPicture);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Primitive* p : aStore.sorted(true))
        paintPrimitive(painter, *p, true);
}

void NetView::resizeEvent(QResizeEvent*) {
    // The flags near the screen's edges keep to the screen the view shows now.
    refresh();
}

// Mouse

bool NetView::drawsFromStart(const bldmodel::ZqModeABC_t_& mode) {
    // Pipes and pairs are drawn, radiators dragged and the selection copied, moved or turned from a start; the free
    // mode's help line runs from the last click. The other modes have no way that a length would tell of.
    return dynamic_cast<const bldmodel::ZqModePipeLikeABC_t_*>(&mode) ||
           dynamic_cast<const bldmodel::ZqModeDoubleLikeABC_t_*>(&mode) ||
           dynamic_cast<const bldmodel::ZqModeSelectCopy_t_*>(&mode) ||
           dynamic_cast<const bldmodel::ZqModeFree_t_*>(&mode) ||
           dynamic_cast<const pipecalc::RcModeConsumer_t_*>(&mode);
}

bool NetView::drawsAWay(const bldmodel::ZqModeABC_t_& mode) const {
    const ZqVectorLong_t_& from = mode.getOld3d();
    const ZqVectorLong_t_& to = mode.getCur3d();
    if (from == to)
        return false;
    // A pair shows only once the cursor has left its start as seen: caught straight behind it (by the riser of the
    // radiator the pair goes on from, in the plan) the cursor draws nothing, and there is no length to tell of.
    return !dynamic_cast<const bldmodel::ZqModeDoubleLikeABC_t_*>(&mode) || !pDocument ||
           pDocument->projectionStandard(from) != pDocument->projectionStandard(to);
}

ZqVectorLong_t_ NetView::modelPoint(const ZqPoint_t_& mouse) const {
    // The pointer's place that stands for the start is a place on the drawing: the way from it is the pointer's way
    // over the drawing, which neither a zoom nor a pan changes while the pointer stays over one place.
    const ZqPoint_t_ way = mouse - (aStart + aWayShift);
    // Before anything has given the modes a start there is none to count the axes from: the point they hold (the
    // origin of a new net) is nowhere the user chose, and a way along an axis from it would put the first click off
    // the pointer, in the isometric view even in the air. The cursor is then the point under the pointer in the
    // level of that point. So it is for a tool that has no start of its own yet while the start it would go on from
    // (the end of the last drawing) lies off the picture, zoomed or panned away: the axes through it cannot be seen,
    // and the cursor on one of them would put the first click where the picture does not show it.
    const bldmodel::ZqModeABC_t_* mode = pContainer ? pContainer->currentMode() : nullptr;
    const bool startUnseen = mode && !mode->isNotAtStart() && !visibleArea().isIn(aStart);
    if ((!bStartGiven || startUnseen) && pDocument->getMoveMode() <= bldmodel::ZqMove_XZ) {
        const corelib::ZqVectorFloat_t_ p = pDocument->getPointXYplane(mouse - aStart);
        return vStart3d + ZqVectorLong_t_(std::int32_t(std::lround(p.x)), std::int32_t(std::lround(p.y)),
                                          std::int32_t(std::lround(p.z)));
    }
    return heldOnAxis(vStart3d + pDocument->getPoint3D(way));
}

ZqVectorLong_t_ NetView::heldOnAxis(const ZqVectorLong_t_& pointed) const {
    // With the raster on, a line the pointer holds along an axis of the free plane from its start runs along that
    // axis: the raster counts its length from the start, and the start's other coordinate stays. A hand held within
    // the catch radius of the axis on the screen means the axis, even where that is more than half a raster step in
    // the net (zoomed out far, or from a start off the raster, as a radiator's connection beside its valve), which
    // the raster alone would take for a step aside and draw the line leaning.
    const bldmodel::ZqModeABC_t_* mode = pContainer ? pContainer->currentMode() : nullptr;
    const std::int32_t move = pDocument->getMoveMode();
    if (!mode || !mode->isNotAtStart() || !bStartGiven || move <= bldmodel::ZqMove_XZ ||
        !pContainer->getFlag(bldmodel::ZqDataContainer_t_::rasterOn))
        return pointed;
    std::int32_t ZqVectorLong_t_::*first = &ZqVectorLong_t_::x;
    std::int32_t ZqVectorLong_t_::*second = &ZqVectorLong_t_::y;
    if (move == bldmodel::ZqMove_freeYZ) {
        first = &ZqVectorLong_t_::y;
        second = &ZqVectorLong_t_::z;
    } else if (move == bldmodel::ZqMove_freeXZ) {
        second = &ZqVectorLong_t_::z;
    }
    const ZqPoint_t_ at = pDocument->projectionStandard(pointed);
    const auto offBy = [&](const ZqVectorLong_t_& p) {
        const ZqPoint_t_ q = pDocument->projectionStandard(p);
        return std::max(std::abs(q.x - at.x), std::abs(q.y - at.y));
    };
    ZqVectorLong_t_ best = pointed;
    std::int32_t bestOff = pDocument->getCatchLong();
    for (std::int32_t ZqVectorLong_t_::*kept : {first, second}) {
        ZqVectorLong_t_ onAxis = pointed;
        onAxis.*kept = vStart3d.*kept;
        // A pointer on the start itself, or on the axis already, is left as it is.
        if (onAxis == pointed || onAxis == vStart3d)
            continue;
        if (const std::int32_t off = offBy(onAxis); off <= bestOff) {
            best = onAxis;
            bestOff = off;
        }
    }
    return best;
}

void NetView::takeStartBack(const ZqPoint_t_& mouse, ZqVectorLong_t_ clicked) {
    // Along an axis the model cursor leaves the pointer behind: a start that stays where the cursor was clicked
    // lies off the pointer, on the pipe the cursor ran along, for instance. The pointer's way is then counted from
    // where the pointer was at the click, so that the smallest twitch after it does not carry the start by the
    // pointer's whole distance from it, off the pipe. A start the mode moved elsewhere, and every start in the
    // free planes, where the cursor stays under the pointer, count from their own place on the screen.
    // The start's own place on the screen is where it lies in the projection. A mode that starts the next one at a
    // point of its own (the pair that follows a root starts at the root, not at the click that turned it) hands on
    // the screen point of the last click with it, which would put the cursor off the pointer by the distance between.
    if (pDocument)
        aStart = pDocument->projectionStandard(vStart3d);
    const bool alongAxes = pDocument && pDocument->getMoveMode() <= bldmodel::ZqMove_XZ;
    aWayShift = alongAxes && vStart3d == clicked ? mouse - aStart : ZqPoint_t_();
}

void NetView::mouseMoveEvent(QMouseEvent* event) {
    const NoticeBatch batch(*this);
    if (!pDocument)
        return;
    if (aPanFrom) {
        // The picture follows the pointer; the editing mode does not see the move.
        const QPointF by = event->position() - *aPanFrom;
        aPanFrom = event->position();
        aOrigin -= QPointF(by.x() / fZoom, by.y() / fZoom);
        bPictureValid = false;
        update();
        return;
    }
    handPointer(event->position());
}

void NetView::handPointer(const QPointF& pixel) {
    const ZqPoint_t_ mouse = toStandard(pixel);
    oHandedPointer = mouse;
    // Before anything has given the modes a start, a band from the point they hold (the origin of a new net) would
    // run from nowhere the user chose.
    if (pContainer && pContainer->currentMode()) {
        pContainer->currentMode()->bNoStartYet = !bStartGiven;
        pContainer->currentMode()->bPointerAway = false;
        pContainer->currentMode()->bChosenAway = false;
    }
    guarded([&] { pDocument->tie(aStart, vStart3d, mouse, modelPoint(mouse)); });
    tellCursor();
}

void NetView::tellCursor() {
    // Away from the view (a tool chosen from the tool bar, an undo from the menu) the pointer has no place in the
    // net: the mode's cursor is where it was left or nowhere the user chose, and the line tells none until the
    // pointer comes into the view.
    if (!oHandedPointer && !pointerInside()) {
        Q_EMIT coordinates(QString());
        return;
    }
    if (pContainer && pContainer->currentMode()) {
        const bldmodel::ZqModeABC_t_& mode = *pContainer->currentMode();
        const ZqVectorLong_t_ cur = mode.getCur3d();
        // A mode that draws from a point, or measures from the last click, tells how far the cursor is from it, and
        // how high above the level it started at; the others tell where the cursor is. Until a drawing mode has its
        // start there is no way to tell of: the point it holds is the last mode's, or the origin in a new net. The
        // free mode's help line runs from the last click, or from the start the window was saved with: before either
        // it has none.
        const bool started =
            mode.isNotAtStart() || (bStartGiven && dynamic_cast<const bldmodel::ZqModeFree_t_*>(&mode));
        const bool way = started && drawsFromStart(mode) && mode.hasStatusBarData() && drawsAWay(mode);
        const ZqVectorLong_t_ from = way ? mode.getOld3d() : cur;
        const bool dxf = pDocument->getFlag(bldmodel::Zq3dData_t_::DxfVisible) != 0;
        guarded([&] { pLink->notifyStatusBar(way ? 2 : 1, dxf, from.z, from, cur); });
    }
}

void NetView::mousePressEvent(QMouseEvent* event) {
    const NoticeBatch batch(*this);
    if (event->button() == Qt::MiddleButton) {
        aPanFrom = event->position();
        return;
    }
    if (!pDocument || event->button() != Qt::LeftButton)
        return;
    const ZqPoint_t_ mouse = toStandard(event->position());
    // A press where the mode has not seen the pointer (it came back while a question was open, or the net opened
    // under it) first finds what lies there, as the pointer's move to it would have: the click then works on that,
    // and not on what the mode last found elsewhere or on nothing.
    if (oHandedPointer != mouse)
        handPointer(event->position());
    // The document puts the click on the raster, once, as it puts every move there: a point snapped again may go
    // elsewhere in the free planes, off the end the preview showed. The view keeps the click as the mode takes it,
    // counted from the start the pointer's way began at.
    const ZqVectorLong_t_ pointed = modelPoint(mouse);
    const ZqVectorLong_t_ clicked = pDocument->snapToRaster(vStart3d, pointed);
    oHandedPointer = mouse;
    bStartGiven = true;
    if (pContainer && pContainer->currentMode())
        pContainer->currentMode()->bNoStartYet = false;
    const std::uint32_t unseenInscription = inscriptionSwitchedUnseen();
    const std::size_t steps = pContainer ? pContainer->undoStack().getCount() : 0;
    const ZqVectorLong_t_ startBefore = vStart3d;
    const bldmodel::ZqModeABC_t_* modeBefore = pContainer ? pContainer->currentMode() : nullptr;
    guarded([&] { pDocument->down(aStart, vStart3d, mouse, pointed); });
    takeStartBack(mouse, clicked);
    // A click that set a new start, or handed over to the next mode, ended a step: the line tells of the step that
    // follows from there at once, not of the way the click has just placed. A click that moved no start leaves the
    // cursor where the pointer showed it.
    if (vStart3d != startBefore || !pContainer || pContainer->currentMode() != modeBefore)
        tellCursor();
    if (unseenInscription && pContainer && pContainer->undoStack().getCount() > steps)
        tellInscriptionSwitched(unseenInscription);
}

std::uint32_t NetView::inscriptionSwitchedUnseen() const {
    bldmodel::ZqModeABC_t_* mode = pContainer ? pContainer->currentMode() : nullptr;
    if (!mode || mode->getName() != bldmodel::ZqMode_InscriptionOnOff || pContainer->installationInfo().bVisible)
        return 0;
    if (mode->pWork)
        return mode->pWork->getId();
    return mode->aCurFoundList.isEmpty() ? 0 : mode->aCurFoundList[0]->getId();
}

void NetView::tellInscriptionSwitched(std::uint32_t id) {
    // With the view's inscriptions off the switch shows nothing, yet it changes the net: the user learns what it did.
    const bldmodel::ZqElementsABC_t_* element = pContainer->elements().getElem(id);
    if (!element)
        return;
    const bool off = element->getDbFlag(bldmodel::ZqElementsABC_t_::ZqDbFlag_NoInscription) != 0;
    // Where the status line is too narrow it ends short and shows the whole text as its tooltip.
    showEditOutcome(QStringLiteral("Element %1: Beschriftung %2geschaltet; die Ansicht blendet Beschriftungen aus "
                                   "(Ansicht → Beschriftung anzeigen).")
                        .arg(id)
                        .arg(off ? QStringLiteral("aus") : QStringLiteral("ein")));
}

void NetView::mouseReleaseEvent(QMouseEvent* event) {
    const NoticeBatch batch(*this);
    if (event->button() == Qt::MiddleButton) {
        if (std::exchange(aPanFrom, std::nullopt))
            refresh();
        return;
    }
    if (!pDocument || event->button() != Qt::LeftButton)
        return;
    // Let go where the pointer was not seen last, the mode first follows it there: a rectangle or a drag ends at
    // the release, not at the last move.
    const ZqPoint_t_ mouse = toStandard(event->position());
    if (oHandedPointer != mouse)
        handPointer(event->position());
    guarded([&] { pDocument->up(mouse, modelPoint(mouse)); });
}

void NetView::mouseDoubleClickEvent(QMouseEvent* event) {
    const NoticeBatch batch(*this);
    if (!pDocument || event->button() != Qt::LeftButton)
        return;
    const ZqPoint_t_ mouse = toStandard(event->position());
    const ZqVectorLong_t_ clicked = pDocument->snapToRaster(vStart3d, modelPoint(mouse));
    // The flag mode's double click places a flag and shows its form: the text is what the user types next.
    const bldmodel::ZqModeABC_t_* before = pContainer ? pContainer->currentMode() : nullptr;
    bPlacingFlag = before && before->getName() == bldmodel::ZqMode_GlobalFlag;
    const auto placed = qScopeGuard([this] { bPlacingFlag = false; });
    guarded([&] { pDocument->doubleClick(); });
    // A double click may end a mode and start the next one at a point of its own: the start comes back as after
    // a press.
    if (bldmodel::ZqModeABC_t_* mode = pContainer ? pContainer->currentMode() : nullptr) {
        aStart = mode->aMouse.aStartPos;
        vStart3d = mode->aMouse.vStart;
        takeStartBack(mouse, clicked);
    }
    // A drawing ended by the double click has no way left to tell of: the line says so at once.
    tellCursor();
}

void NetView::wheelEvent(QWheelEvent* event) {
    const NoticeBatch batch(*this);
    const float steps = float(event->angleDelta().y()) / 120.0f;
    if (steps == 0)
        return;
    // The wheel zooms about the pointer, so that what the user points at stays under it. The mode looks there
    // again at once, in the new picture and at the new zoom's catch, as it would at the pointer's next move.
    zoomBy(std::pow(1.25f, steps), event->position());
    if (pDocument && !aPanFrom && rect().contains(event->position().toPoint()))
        handPointer(event->position());
}

void NetView::leaveEvent(QEvent*) {
    dropHover();
    // Out of the view the pointer may go anywhere, a question's window among others.
    oHandedPointer.reset();
    // Back in the view, the pointer's way counts from the start's own place again.
    aWayShift = ZqPoint_t_();
    pointerGone();
}

void NetView::pointerGone() {
    // The help line from the last click runs to the pointer: with the pointer out of the view it goes, and a redraw
    // meanwhile (a zoom from the menu, a save) does not bring it back where the pointer left. It comes back with the
    // pointer. A tool's preview once its start is fixed stays: it shows what the next click would place.
    bldmodel::ZqModeABC_t_* mode = pContainer ? pContainer->currentMode() : nullptr;
    if (!mode)
        return;
    mode->bPointerAway = true;
    if (!drawsFromStart(*mode) || mode->isNotAtStart())
        return;
    guarded([&] { mode->undraw(); });
    // Nor does the line tell the length of a line no longer shown.
    tellCursor();
    update();
}

void NetView::dropHover() {
    // The highlight of the element under the pointer goes with the pointer, in every picking mode ("Zeigen",
    // "Beschriftung ein/aus"). They draw it so that drawing it again takes it away; with the element forgotten,
    // the next move finds and draws it afresh.
    bldmodel::ZqModeABC_t_* mode = pContainer ? pContainer->currentMode() : nullptr;
    if (auto* pick = dynamic_cast<bldmodel::ZqModePickABC_t_*>(mode))
        guarded([&] { pick->letGo(); });
    // So does that of the branch's start and of the flag a drag would take, while nothing is being drawn or dragged.
    if (mode && mode->nCounter == 1 && !mode->aCurFoundList.isEmpty() &&
        (dynamic_cast<bldmodel::ZqModeBranch_t_*>(mode) || dynamic_cast<bldmodel::ZqModeInscriptionMove_t_*>(mode)))
        guarded([&] {
            mode->undraw();
            mode->aCurFoundList.clear();
        });
    QToolTip::hideText();
    // The mode no longer holds what it found where it last saw the pointer: a press where the pointer rests (after a
    // wheel zoom, say) first finds what lies there, and does not work on a found list emptied here.
    oHandedPointer.reset();
}

void NetView::withoutPreview(const std::function<void()>& read) {
    bldmodel::ZqModeABC_t_* mode = pContainer ? pContainer->currentMode() : nullptr;
    if (mode)
        guarded([&] { mode->undraw(); });
    read();
    // Whatever drew the picture anew meanwhile may have shown the preview again: it is taken back first, as at a
    // move of the pointer.
    if (mode && mode == pContainer->currentMode() && mode->nCounter != 0)
        guarded([&] {
            mode->undraw();
            mode->draw();
        });
    // Drawn again, a picking mode finds what lies where the pointer last was in the view; with the pointer
    // elsewhere (a tool button, a list) that is nothing under the pointer.
    if (!pointerInside())
        dropHover();
    update();
}

bool NetView::pointerInside() const {
    return rect().contains(mapFromGlobal(QCursor::pos()));
}

void NetView::keyPressEvent(QKeyEvent* event) {
    const NoticeBatch batch(*this);
    if (event->key() == Qt::Key_Delete)
        deleteSelection();
    else if (event->key() == Qt::Key_Escape)
        breakOff();
    else
        QWidget::keyPressEvent(event);
}

void NetView::breakOff() {
    const NoticeBatch batch(*this);
    // What the mode began and the next click would have made whole (a pair's supply pipe waiting for its return)
    // goes; the picture is drawn anew as after an undo.
    bool withdrew = false;
    if (bldmodel::ZqModeABC_t_* mode = pContainer ? pContainer->currentMode() : nullptr)
        guarded([&] { withdrew = mode->breakOff(); });
    if (withdrew)
        afterStep();
    startMode(bldmodel::ZqMode_Free);
    // Unlike a tool, the key breaks the drawing off: the mode left keeps no work to wake with when its tool is
    // chosen again. What it had placed as steps stays.
    if (bldmodel::ZqModeABC_t_* left = pContainer ? pContainer->previousMode() : nullptr)
        left->kill();
}

void NetView::setStartData(const pipecalc::RcNetStartData& data) {
    pLink->startData = data;
}

bool NetView::checkNet(corelib::CZqErrList& messages) {
    // Linking a net sets the directions and bases its elements lack and normalises those they have. The check links
    // a copy read from the net's own bytes, so that it finds what linking finds and leaves the net as it is: what is
    // saved, and what undo and redo give, stays what the edits made.
    const std::int16_t version = pContainer->calcData()->nVersion;
    std::ostringstream out(std::ios::binary);
    pContainer->elements().saveStream(out, version);
    const std::string bytes = out.str();
    bldmodel::ZqCalcElementList_t_ copy;
    // The list does not own what it holds.
    const auto destroy = qScopeGuard([&] { copy.clearAndDestroy(); });
    pipecalc::installPipeNetFactory(copy);
    std::istringstream in(bytes, std::ios::binary);
    copy.loadStream(in, bytes.size(), version);
    corelib::ZqFrame_t_ frame;
    copy.init(&frame, corelib::ZqModulRC);
    frame.copyList(messages, true);
    return messages.isEmpty();
}

// Host

void NetView::loadData(corelib::CZqXml& settings) {
    oStoredFrame.reset();
    if (settings.getFirstBranch("windowFrame")) {
        // A window kept larger than any screen, or of no size, opens as a new one does.
        Frame frame;
        frame.size = QSize(settings.getLeave("width").toInt(), settings.getLeave("height").toInt());
        if (const std::optional<core::Variant> maximized = settings.findLeave("maximized"))
            frame.maximized = maximized->toInt() != 0;
        if (const std::optional<core::Variant> docks = settings.findLeave("docks"))
            frame.docks = QByteArray::fromBase64(docks->toString(core::Notation::File).toLatin1());
        if (frame.size.width() > 0 && frame.size.height() > 0)
            oStoredFrame = std::move(frame);
        settings.popBranch();
    }
    if (!settings.getFirstBranch("view"))
        return;
    // A value that is no number spoils the document as one that does not convert does: the window keeps it aside
    // and starts with the defaults.
    const auto number = [&](const char* leaf) {
        const float value = settings.getLeave(leaf).toFloat();
        if (!std::isfinite(value))
            throw core::Error(core::errc::overflow, QString("%1: %2").arg(leaf).arg(value));
        return value;
    };
    const float zoom = number("zoom");
    if (zoom > 0) {
        fZoom = std::clamp(zoom, bldmodel::Zq3dData_t_::minZoom, bldmodel::Zq3dData_t_::maxZoom);
        aOrigin = QPointF(number("originX"), number("originY"));
        bViewRead = bOpening;
    }
    // The net opens in the projection it was left in; settings written before it was kept open isometric.
    if (const std::optional<core::Variant> kind = settings.findLeave("projection"); kind && pDocument) {
        const std::int32_t k = kind->toInt();
        if (k >= bldmodel::ZqProjection_Isometrie && k <= bldmodel::ZqProjection_Side) {
            const float alpha = number("alpha"), beta = number("beta");
            guarded([&] { pDocument->setProjection(k, alpha, beta); });
        }
    }
    // The pointer moves in the net as it did when the net was left; settings written before that was kept move
    // along the axes, as a new net does.
    if (const std::optional<core::Variant> move = settings.findLeave("moveMode"); move && pDocument) {
        const std::int32_t m = move->toInt();
        if (m == bldmodel::ZqMove_XYZ || m == bldmodel::ZqMove_XY || m == bldmodel::ZqMove_freeXY)
            guarded([&] { pDocument->setMoveMode(m); });
    }
    settings.popBranch();
}

void NetView::saveData(corelib::CZqXml& settings) {
    while (settings.getFirstBranch("view"))
        settings.delCurBranch();
    settings.pushBranch("view");
    // The defaults written while a net opens keep no zoom: the view still shows the net before, and the net's own
    // view is known only once it is open. Without a zoom the net shows all it holds when it opens next.
    settings.addLeave("zoom", bOpening ? 0.0f : fZoom);
    settings.addLeave("originX", bOpening ? 0.0 : aOrigin.x());
    settings.addLeave("originY", bOpening ? 0.0 : aOrigin.y());
    // The defaults that take the place of settings that did not read are those of a new window: the view may have
    // taken the projection and move mode of the damaged document already, before its damage came to light.
    const bool fresh = bOpening && pLink && !pLink->settingsFromFile();
    if (pDocument) {
        settings.addLeave("projection",
                          fresh ? std::int32_t(bldmodel::ZqProjection_Isometrie) : pDocument->getProjection());
        settings.addLeave("alpha", fresh ? 0.0f : pDocument->getAlpha());
        settings.addLeave("beta", fresh ? 0.0f : pDocument->getBeta());
        settings.addLeave("moveMode", fresh ? std::int32_t(bldmodel::ZqMove_XYZ) : pDocument->getMoveMode());
    }
    settings.popBranch();
    // The window's size and docks only once the user changed them: a window as it opens keeps nothing.
    if (const std::optional<Frame> frame = fFrame ? fFrame() : std::nullopt) {
        settings.pushBranch("windowFrame");
        settings.addLeave("width", std::int32_t(frame->size.width()));
        settings.addLeave("height", std::int32_t(frame->size.height()));
        settings.addLeave("maximized", bldmodel::xmlSwitch(frame->maximized));
        settings.addLeave("docks", QString::fromLatin1(frame->docks.toBase64()));
        settings.popBranch();
    }
}

void NetView::showElement(std::int32_t id, std::int16_t, bool) {
    if (id <= 0)
        return;
    Q_EMIT maskRequested(std::uint32_t(id));
    if (bPlacingFlag)
        Q_EMIT textAwaited(std::uint32_t(id));
}

void NetView::stopMask(bool) {
    Q_EMIT maskClosed();
}

void NetView::showUserInfo(const QString& tip) {
    // A hint that stands as the tooltip goes with the step or mode it told of: the new one takes its place.
    const bool standing = tip != toolTip() && QToolTip::isVisible() && QToolTip::text() == toolTip();
    setToolTip(tip);
    if (standing)
        QToolTip::showText(QCursor::pos(), tip, this);
}

void NetView::showQuickinfo(const core::Variant& lines) {
    bldmodel::ZqModeABC_t_* mode = pContainer ? pContainer->currentMode() : nullptr;
    // The quick info names only what lies where the pointer is: the mode may have looked elsewhere, where the pointer
    // was before the net opened or before it left the view.
    const bool underPointer = oHandedPointer && mode && mode->aMouse.aMousePos == *oHandedPointer && pointerInside();
    if (!mode || mode->getName() != bldmodel::ZqMode_Show || mode->aCurFoundList.isEmpty() || !underPointer) {
        if (!sQuickInfo.isEmpty())
            QToolTip::hideText();
        sQuickInfo.clear();
        return;
    }
    bldmodel::ZqElementsABC_t_* e = mode->aCurFoundList[0];
    // The element's kind heads the lines of its quick info: caption and value, pair by pair.
    QString text = pipecalc::elementKindName(std::int32_t(e->getKind()));
    if (lines.type() == core::Variant::Type::Array) {
        const core::Variant::Array& cells = lines.array();
        for (std::size_t i = 0; i + 1 < cells.size(); i += 2) {
            const QString caption = cells[i].toString(), value = cells[i + 1].toString();
            text += "\n" + (caption.isEmpty() ? value : value.isEmpty() ? caption : caption + " " + value);
        }
    }
    sQuickInfo = text;
    QToolTip::showText(QCursor::pos(), text, this);
}

bool NetView::event(QEvent* event) {
    // Qt shows the widget's tooltip, the mode's hint, once the pointer rests; over an element of the show mode
    // its quick info stays instead.
    if (event->type() == QEvent::ToolTip && !sQuickInfo.isEmpty()) {
        // Only while the show mode holds the element it tells of; otherwise the hint is the tooltip again.
        const bldmodel::ZqModeABC_t_* mode = pContainer ? pContainer->currentMode() : nullptr;
        if (mode && mode->getName() == bldmodel::ZqMode_Show && !mode->aCurFoundList.isEmpty()) {
            QToolTip::showText(QCursor::pos(), sQuickInfo, this);
            return true;
        }
        sQuickInfo.clear();
    }
    return QWidget::event(event);
}

void NetView::showDrawInfo(bool visible, bool, float height, bool length, float lengthValue, float, float, float,
                           bool outVisible) {
    if (!visible) {
        Q_EMIT coordinates(QString());
        return;
    }
    Q_EMIT coordinates(
        drawInfoText(aSegmentEnd, length ? std::optional<float>(lengthValue) : std::nullopt, height, outVisible));
}

QString NetView::drawInfoText(const std::array<float, 3>& at, std::optional<float> length, float height, bool outside) {
    // Shown to the centimetre: what rounds to nought is nought, never "-0,00".
    const auto centimetres = [](float value) { return std::round(double(value) * 100.0) / 100.0 + 0.0; };
    const auto metres = [&](float value) {
        const double shown = centimetres(value);
        return QLocale().toString(shown == 0 ? 0.0 : shown, 'f', 2);
    };
    QString text = QString("x %1  y %2  z %3 m").arg(metres(at[0]), metres(at[1]), metres(at[2]));
    if (length)
        text += QString("  Länge %1 m").arg(metres(*length));
    if (centimetres(height) != 0)
        text += QString("  Höhe %1 m").arg(metres(height));
    if (outside)
        text += QStringLiteral("  außerhalb des sichtbaren Bereichs");
    return text;
}

QString NetView::longestDrawInfo() {
    // Two places before the decimal point hold a house; the line of a larger net may be longer.
    return drawInfoText({-99.99F, -99.99F, -99.99F}, 99.99F, -99.99F, true);
}

QString NetView::boxTitle() const {
    // A view shown on its own has no title to give.
    const QString title = window()->windowTitle();
    return title.isEmpty() ? ViewHost::boxTitle() : title;
}

bool NetView::saveActualPic(const QString& path) {
    // The net asks for its picture right after each save that wrote it, whichever road the save came by.
    Q_EMIT netWritten();
    // The name ends in the net files' own suffix, from which Qt cannot tell a format: the picture is a PNG. It is
    // written beside and renamed, so that a stop in the middle leaves the last whole picture.
    // The picture is of the net: the marker under the pointer stays out of it.
    bldmodel::ZqModeABC_t_* mode = pContainer ? pContainer->currentMode() : nullptr;
    const bool marked = mode && mode->isMouseVisible();
    if (marked)
        mode->showMouse(false);
    const QPixmap picture = grab();
    if (marked)
        mode->showMouse(true);
    try {
        core::writeFileStaged(path, [&](const QString& staged) {
            if (!picture.save(staged, "PNG"))
                throw core::Error(core::errc::fileAccess, staged);
        });
    } catch (const core::Error&) {
        return false;
    }
    return true;
}

QString NetView::getFlagName(std::int32_t name) {
    return pipecalc::flagName(name);
}

QString NetView::getFlagNameShort(std::int32_t name) {
    return getFlagName(name);
}

QString NetView::getElementName(std::int32_t kind, std::int32_t) {
    return pipecalc::elementKindName(kind);
}

void NetView::sendModiNames(std::int32_t currentMode, std::int32_t previousMode) {
    Q_EMIT modeChanged(currentMode, previousMode);
}

NetView::NoticeBatch::NoticeBatch(NetView& view) : rView(view) {
    if (rView.nNoticeBatch++ == 0)
        ++rView.nActions;
}

NetView::NoticeBatch::~NoticeBatch() {
    if (--rView.nNoticeBatch > 0 || !rView.aHeldNotice)
        return;
    const auto [undo, redo] = *rView.aHeldNotice;
    rView.aHeldNotice.reset();
    rView.noticeUndoState(undo, redo);
}

void NetView::sendUndoState(bool undo, bool redo) {
    // A click passes the mode's press, its step and its release, each of which reports the state: the window,
    // which reads the data form and the strand list again for every notice, hears it once.
    if (nNoticeBatch > 0) {
        aHeldNotice = std::pair(undo, redo);
        return;
    }
    // Outside every batch the state changes by a command of the window's own (a flag dialog, a connect from the
    // menu): that is an action of its own.
    ++nActions;
    noticeUndoState(undo, redo);
}

void NetView::noticeUndoState(bool undo, bool redo) {
    const std::size_t steps = pContainer ? pContainer->undoStack().getCount() : 0;
    const std::size_t atoms = pContainer ? pContainer->undoStack().getAtomCount() : 0;
    const auto state = std::tuple(undo, redo, steps, atoms);
    if (aToldState == state)
        return;
    aToldState = state;
    Q_EMIT undoStateChanged(undo, redo);
}

void NetView::setMode(std::int32_t mode, bool start) {
    // The stored mode of a window that opens starts once its net is read: a mode draws its preview into the net.
    if (bOpening)
        lStoredMode = mode;
    else if (mode >= pipecalc::RcMode_Connect && mode <= pipecalc::RcMode_Valve)
        guarded([&] { startNetMode(mode, start); });
    else
        startMode(mode);
}

void NetView::setMoveMode(std::int32_t mode) {
    Q_EMIT moveModeChanged(mode);
}

void NetView::noDataMask() {
    Q_EMIT maskClosed();
}

void NetView::loadMaskData(std::int32_t, std::uint32_t id) {
    Q_EMIT maskRequested(id);
}

QString NetView::getEnumName(std::int32_t, std::int32_t flagPart, std::int32_t entry) {
    return pipecalc::enumName(flagPart, entry);
}

QString NetView::getColorDescName(std::int32_t name) {
    return pipecalc::colorDescName(name);
}

void NetView::isColored(bool) {
    if (!bOpening)
        refresh();
}

void NetView::isFlaged(bool) {
    if (!bOpening)
        refresh();
}

std::optional<ZqPoint_t_> NetView::setMousPos(std::int32_t x, std::int32_t y) {
    // The pointer itself goes where the mode put the cursor, so that the cursor stays under it from then on. A
    // mode that starts while the pointer is on a tool bar leaves it there: the next move in the view brings the
    // cursor under the pointer. Nor does the pointer leave the view for a point beside the picture.
    const QPoint pixel = toPixel(ZqPoint_t_(x, y)).toPoint();
    if (!pointerInside() || !rect().contains(pixel))
        return std::nullopt;
    QCursor::setPos(mapToGlobal(pixel));
    // The pointer's moves are told from the pixel it stands on now.
    return toStandard(QPointF(pixel));
}

void NetView::setStatusValues(const std::vector<core::Variant>& values) {
    // The end of the segment is where the cursor is; the draw info that follows shows it.
    if (values.size() >= 9)
        aSegmentEnd = {values[6].toFloat(), values[7].toFloat(), values[8].toFloat()};
}

void NetView::setStatusText(const QString& text) {
    // In a mode that shows the selection the model writes the number of selected elements straight after the
    // hint's text; the window shows the two apart.
    const bldmodel::ZqModeABC_t_* mode = pContainer ? pContainer->currentMode() : nullptr;
    if (!mode || !mode->getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_ShowsSelection)) {
        Q_EMIT statusText(text);
        Q_EMIT selectionCount(-1);
        return;
    }
    qsizetype digits = text.size();
    while (digits > 0 && text[digits - 1] >= u'0' && text[digits - 1] <= u'9')
        --digits;
    Q_EMIT statusText(text.left(digits));
    Q_EMIT selectionCount(text.mid(digits).toInt());
}

void NetView::showEditOutcome(const QString& text) {
    if (text.isEmpty())
        oOutcomeSteps.reset();
    else
        oOutcomeSteps = pContainer ? pContainer->undoStack().getCount() : 0;
    Q_EMIT editOutcome(text);
}

void NetView::dropStaleOutcome() {
    // The notice tells what the edit left out; once that edit is taken back it no longer holds, and its redo
    // comes after the notice was taken away.
    if (oOutcomeSteps && (!pContainer || pContainer->undoStack().getCount() <= *oOutcomeSteps)) {
        oOutcomeSteps.reset();
        Q_EMIT editOutcome(QString());
    }
}

void NetView::initVisibleRange(const QString& current, const QString&, const QStringList& entries) {
    Q_EMIT visibleRange(entries, current);
}

}  // namespace netview
