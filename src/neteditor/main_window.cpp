#include "neteditor/main_window.h"

#include "applib/windows/window_ui.h"
#include "bldmodel/document/document.h"
#include "bldmodel/document/dxf_view.h"
#include "bldmodel/modes/inscription_modes.h"
#include "bldmodel/modes/view_modes.h"
#include "bldmodel/net/virtual_elements.h"
#include "corehub/database/connection.h"
#include "corehub/database/container.h"
#include "corelib/messages/frame.h"
#include "gridctl/engine/bound_grid.h"
#include "gridctl/grid_control.h"
#include "neteditor/calc_catalog.h"
#include "neteditor/start_defaults.h"
#include "netview/mask_form.h"
#include "netview/start_values_form.h"
#include "pipecalc/calc/calc_messages.h"
#include "pipecalc/calc/driver.h"
#include "pipecalc/elements/flag_names.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/first_start.h"
#include "pipecalc/modes/net_modes.h"
#include "pipecalc/net/display_names.h"
#include "pipecalc/net/kept_calculation.h"
#include "pipecalc/net/link_container.h"
#include "pipecalc/net/net_file.h"
#include "pipecalc/vdi/valve_catalogue.h"
#include "platform/core/error.h"
#include "uikit/messages/error_list_view.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace neteditor {

using namespace pipecalc;

namespace {

/// The property of the result line that holds what "Beschriftung neu setzen" told there last.
const char* const flagsLeftOutTold = "flagMoveOutcome";
/// What a command that works on the selection says with nothing selected.
const QString noneSelected = QStringLiteral("Es sind keine Elemente ausgewählt.");
/// What "Alles zeigen" says on a net without elements and without a floor plan in sight.
const QString nothingToShow = QStringLiteral("Das Netz hat noch keine Elemente; es gibt nichts zu zeigen.");
/// What the status bar says while the window has no net, which only a net that could neither be opened nor taken
/// up again leaves it with.
const QString noNet =
    QStringLiteral("Es ist kein Netz geöffnet: „Datei → Neu…“ legt eines an, „Öffnen…“ öffnet eines.");
/// What F1 says while the message list holds no message to describe.
const QString noMessage = QStringLiteral("Die Liste „Meldungen“ ist leer: es gibt keine Meldung zu beschreiben.");

/// How long after a dock is shown the window may still be giving it its room, in ms.
constexpr int dockOpeningMs = 500;

/// The suffix of a net file; the base path is the file name without it.
const QString netSuffix = QString::fromLatin1(pipecalc::rcNetFileSuffix);

/// The largest size of the window's inside that keeps the whole window in the screen's free room: the desktop
/// adds a title bar and a border outside it, which are not known before the window is shown.
QSize roomOnScreen(const QWidget& window, const QSize& wanted) {
    const QScreen* screen = window.screen();
    if (!screen)
        return wanted;
    const int line = window.fontMetrics().height();
    const QSize frame(line / 2, 2 * line + line / 2);
    return wanted.boundedTo(screen->availableGeometry().size() - frame);
}

/// Reads the net file as opening it would, and throws what that would throw.
void readNetFile(const QString& netFile) {
    bldmodel::ZqCalcElementList_t_ probe;
    pipecalc::installPipeNetFactory(probe);
    struct Destroy {
        bldmodel::ZqElementList_t_& list;
        ~Destroy() { list.clearAndDestroy(); }
    } destroy{probe};
    probe.loadStart(netFile, 100);
}

/// A refused file in the user's words, anything else as it was raised.
QString causeOf(const std::exception& error) {
    if (const auto* refusal = dynamic_cast<const core::Refusal*>(&error))
        return refusal->text();
    return QString::fromUtf8(error.what());
}

/// The calculation and the connect mode keep numbers and arguments; the list shows the wording.
void wordMessages(corelib::CZqErrList& list) {
    // Numbers read as in the data form: "1,79e15" rather than digits nobody counts.
    const auto wordValue = [](const core::Variant& value) {
        const bool real = value.type() == core::Variant::Type::Float || value.type() == core::Variant::Type::Double;
        return real ? netview::showMaskCell(value) : value.toString();
    };
    for (corelib::CZqErrMsg& m : list.m_colErrMsg) {
        if (!m.m_sMsg.isEmpty())
            continue;
        const QString text = pipecalc::fillMessage(pipecalc::calcMessageText(m.m_lNum, m.m_colDbFieldList),
                                                   m.m_colDbFieldList, wordValue);
        m.m_sMsg = text.isEmpty() ? QStringLiteral("Meldung %1").arg(m.m_lNum) : text;
    }
}

/// A line of the status bar that gives way when the bar is too narrow for all its lines: a text that does not fit
/// ends in "…" and shows whole as the label's tooltip. Its text stays as it was set.
class StatusLabel : public QLabel {
public:
    using QLabel::QLabel;

    /// Empty, the line keeps its height: the bar, and the drawing above it, stay as high when a result comes or goes.
    QSize sizeHint() const override { return QLabel::sizeHint().expandedTo({0, fontMetrics().height()}); }
    QSize minimumSizeHint() const override {
        return {fontMetrics().horizontalAdvance(QStringLiteral("…")),
                std::max(QLabel::minimumSizeHint().height(), fontMetrics().height())};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        style()->drawItemText(&painter, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()),
                              palette(), isEnabled(), shown(), foregroundRole());
    }
    bool event(QEvent* e) override {
        if (e->type() == QEvent::ToolTip) {
            if (shown() != text())
                QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), text(), this);
            else
                QToolTip::hideText();
            return true;
        }
        return QLabel::event(e);
    }

private:
    QString shown() const { return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width()); }
};

/// Hands the keys back to the window a dialog or box was opened over once it closes: to the dialog below it, or
/// else to the editor's window. A window manager does so by itself. Where there is none, the keys went to no window
/// until the next click, so that Ctrl+Z or Ctrl+S right after a question did nothing and said nothing.
class KeysBack : public QObject {
public:
    explicit KeysBack(QWidget& window) : QObject(&window), rWindow(window) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Hide || !watched->isWidgetType())
            return false;
        const auto* closed = static_cast<QWidget*>(watched);
        const QWidget* owner = closed->parentWidget();
        if (!closed->isWindow() || !closed->isModal() || closed == &rWindow || (owner && owner->window() != &rWindow))
            return false;
        QTimer::singleShot(0, &rWindow, [this] {
            QWidget* below = QApplication::activeModalWidget();
            QWidget* next = below ? below : &rWindow;
            if (next->isVisible() && !QApplication::activeWindow())
                next->activateWindow();
        });
        return false;
    }

private:
    QWidget& rWindow;
};

/// The endings of the files a net keeps beside its net file, the dump of a save that failed its test among them.
const QStringList& companionEndings() {
    static const QStringList endings{
        QStringLiteral("_%1.zq3").arg(QString::fromLatin1(RcLinkContainer_t_::settingsName)),
        QString::fromLatin1(bldmodel::dxfViewSuffix), QString::fromLatin1(netRoomFileSuffix),
        QStringLiteral("_rc_pic.zq3"), netSuffix + QStringLiteral("_dump")};
    return endings;
}

/// The access letter of each value "Einfärben nach" colours by, unique within that menu, indexed by the value.
constexpr char16_t colourLetters[] = {
    u' ', u's', u'd', u'o', u'r', u't', u'v', u'k', u'w', u'g', u'b', u'n',
};
static_assert(std::size(colourLetters) == std::size_t(RcColorName_DN + 1));

/// A caption whose first occurrence of the letter becomes its access letter; the caption itself stays as it is.
QString withAccessLetter(QString caption, char16_t letter) {
    const qsizetype at = caption.indexOf(QChar(letter), 0, Qt::CaseInsensitive);
    return at < 0 ? caption : caption.insert(at, u'&');
}

/// Why a net that another editor has open is not opened a second time.
QString inUseText(const QString& basePath) {
    return QStringLiteral("Das Netz %1 ist schon in einem anderen Fenster geöffnet. Es kann nur in einem Fenster "
                          "zugleich bearbeitet werden, sonst überschriebe jedes beim Speichern die Arbeit des anderen.")
        .arg(QDir::toNativeSeparators(basePath));
}

}  // namespace

QString netBaseOf(const QString& typed) {
    // A name that is nothing but the ending names no net; it stays as typed.
    const QString name = QFileInfo(typed).fileName();
    for (const QString& ending : {netSuffix, QStringLiteral(".zq3")})
        if (name.size() > ending.size() && name.endsWith(ending, Qt::CaseInsensitive))
            return typed.chopped(ending.size());
    return typed;
}

bool isNetCompanion(const QString& typed) {
    return std::ranges::any_of(companionEndings(),
                               [&](const QString& ending) { return typed.endsWith(ending, Qt::CaseInsensitive); });
}

MainWindow::MainWindow()
    : pWindow(new netview::NetWindow(this)), pView(&pWindow->Zq3d()), aDialogs(this), pModes(new QActionGroup(this)) {
    // A mode without a button of its own leaves none pressed.
    pModes->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    new KeysBack(*this);
    setCentralWidget(pWindow->widget());
    // What a calculation, a check or a connection ended with stays in view while the modes' hints change. It has
    // a line of its own above the hint's, so that neither takes the other's room: a connect's hint with the main
    // it names and a refusal with its reason are each about as wide as a window of 1200 pixels leaves them. The
    // line is there also while it is empty, so that the drawing does not jump when a result comes or goes.
    auto* lines = new QWidget(this);
    lines->setObjectName(QStringLiteral("statusLines"));
    auto* column = new QVBoxLayout(lines);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Made first, the mode's hint is the first of the bar's labels, although its line is the lower one.
    pHint = new StatusLabel(lines);
    pHint->setObjectName(QStringLiteral("hint"));
    pSelection = new QLabel(lines);
    pSelection->setObjectName(QStringLiteral("selection"));
    pSelection->hide();
    pOutcome = new StatusLabel(lines);
    pOutcome->setObjectName(QStringLiteral("outcome"));
    column->addWidget(pOutcome);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(pHint, 1);
    row->addWidget(pSelection);
    column->addLayout(row);
    statusBar()->addWidget(lines, 1);
    buildMenu();
    buildModeBar();
    buildNetBar();
    buildToolMenus();
    buildMessageDock();
    buildMaskDock();
    buildStrandDock();
    // A dock that opens takes its room from the view.
    for (QDockWidget* dock : findChildren<QDockWidget*>())
        dock->installEventFilter(this);
    pView->installEventFilter(this);
    for (QTimer* moment : {&aDockOpening, &aWholeLost}) {
        moment->setSingleShot(true);
        moment->setInterval(dockOpeningMs);
    }
    connect(pView, &netview::NetView::statusText, pHint, &QLabel::setText);
    connect(pView, &netview::NetView::netWritten, this, [this] {
        if (pView->isOpen())
            pNetLock = store::UseLock::take(pView->basePath() + netSuffix);
        // A save agreed to at the timed save's question says so as one by hand does.
        if (aDialogs.saveAgreed())
            showResult(QStringLiteral("Das Netz wurde gespeichert."));
    });
    connect(pView, &netview::NetView::selectionCount, this, [this](int count) {
        pSelection->setVisible(count >= 0);
        pSelection->setText(QStringLiteral("Ausgewählt: %1").arg(count));
        // That nothing was selected is no longer so once something is.
        if (count > 0 && pOutcome->text() == noneSelected)
            pView->showEditOutcome(QString());
    });
    connect(pView, &netview::NetView::undoStateChanged, this, [this](bool undo, bool redo) {
        pUndo->setEnabled(undo);
        pRedo->setEnabled(redo);
        // Every step, its undo and its redo may take away an element the messages name, move it or bring it back;
        // an undo that brings back the element a message was found not to name any more takes that word back.
        dropEarlierOutcome();
        for (const auto& named : aNamed)
            leadsTo(named.first);
        listHeldFindings();
        if (oPlace && oPlace->gone && leadsTo(oPlace->gone))
            dropPlace();
        dropStaleResult();
        // The net has something to show from its first element on.
        if (pOutcome->text() == nothingToShow && pView->isOpen() && hasElements())
            pView->showEditOutcome(QString());
        // The new net is empty only until its first element.
        if (!sNewNetNotice.isEmpty() && pView->isOpen() && hasElements()) {
            if (pOutcome->text() == sNewNetNotice)
                pOutcome->clear();
            if (oPlace && oPlace->covered == sNewNetNotice)
                oPlace->covered.clear();
            sNewNetNotice.clear();
        }
    });
    connect(pView, &netview::NetView::modeChanged, this,
            [this](std::int32_t current, std::int32_t) { showMode(current); });
    // The connect mode reports what it could not join in the message list.
    connect(pWindow, &netview::NetWindow::connectedErrors, this, [this](const corelib::CZqErrList& list) {
        aMessages.clear();
        for (const corelib::CZqErrMsg& message : list.m_colErrMsg)
            aMessages.addError(message);
        wordMessages(aMessages);
        eMessageSource = MessageSource::Calculation;
        listMessages();
        showMessages();
        // Every connect is told of, the one that joined all too; a single refusal says why.
        const std::size_t left = list.m_colErrMsg.size();
        const auto reason = [&] {
            const core::Variant::Array& values = list.m_colErrMsg.front().m_colDbFieldList;
            return values.size() > 1 ? values[1].toString() : QString();
        };
        setOutcome(left == 0 ? QStringLiteral("Die ausgewählten Verbraucher wurden angeschlossen.")
                   : left > 1
                       ? QStringLiteral("%1 Verbraucher konnten nicht angeschlossen werden; die Meldungen nennen "
                                        "die Gründe.")
                             .arg(left)
                   : reason().isEmpty()
                       ? QStringLiteral("1 Verbraucher konnte nicht angeschlossen werden.")
                       : QStringLiteral("1 Verbraucher konnte nicht angeschlossen werden: %1.").arg(reason()));
    });
    // A copy, move or turn says what it left out; one that did all takes back what the one before it said.
    connect(pView, &netview::NetView::editOutcome, this, [this](const QString& text) {
        static const char* const told = "editOutcome";
        const QString before = pOutcome->property(told).toString();
        if (!text.isEmpty())
            setOutcome(text);
        else if (pOutcome->text() == before)
            setOutcome(QString());
        else if (oPlace && oPlace->covered == before)
            oPlace->covered.clear();
        pOutcome->setProperty(told, text);
    });
    connect(pWindow, &netview::NetWindow::showNoUnlinkedHkSelected, this, [this] {
        QApplication::beep();
        setOutcome(QStringLiteral("Es ist kein Verbraucher mit offenen Anschlüssen ausgewählt."));
    });
    // No larger than the screen's free room, so that the data dock and the status line stay in view.
    resize(roomOnScreen(*this, QSize(1200, 800)));
    aOpenSize = size();
    pView->keepFrame([this] { return frameToKeep(); });
    setWindowTitle(QStringLiteral("Rohrnetz"));
}

QAction* MainWindow::modeAction(QToolBar* bar, std::int32_t mode, const QString& icon, const QString& text) {
    QAction* action = bar->addAction(QIcon(QStringLiteral(":/neteditor/icons/%1.svg").arg(icon)), text);
    action->setObjectName(QStringLiteral("mode_%1").arg(icon));
    action->setCheckable(true);
    pModes->addAction(action);
    aModeActions[mode] = action;
    connect(action, &QAction::triggered, this, [this, mode] { startMode(mode); });
    return action;
}

void MainWindow::buildModeBar() {
    QToolBar* viewBar = addToolBar(QStringLiteral("Ansicht"));
    viewBar->setObjectName(QStringLiteral("viewBar"));
    modeAction(viewBar, bldmodel::ZqMode_Free, "free", QStringLiteral("&Frei"));
    modeAction(viewBar, bldmodel::ZqMode_Show, "show", QStringLiteral("&Zeigen"));
    modeAction(viewBar, bldmodel::ZqMode_ZoomWin, "zoomwin", QStringLiteral("Z&oomfenster"));
    QAction* all = viewBar->addAction(QIcon(":/neteditor/icons/zoomall.svg"), QStringLiteral("Alles zeigen"));
    connect(all, &QAction::triggered, this, &MainWindow::showAll);
    modeAction(viewBar, bldmodel::ZqMode_MoveWin, "pan", QStringLiteral("&Ansicht verschieben"));
    const struct {
        std::int32_t kind;
        const char* icon;
        const char* text;
    } projections[] = {{bldmodel::ZqProjection_Isometrie, "iso", "&Isometrie"},
                       {bldmodel::ZqProjection_Dimetrie, "dim", "Di&metrie"},
                       {bldmodel::ZqProjection_Kabinett, "cab", "&Kabinett"},
                       {bldmodel::ZqProjection_Top, "top", "&Draufsicht"},
                       {bldmodel::ZqProjection_Side, "side", "&Seitenansicht"}};
    auto* projectionGroup = new QActionGroup(this);
    for (const auto& p : projections) {
        QAction* a = viewBar->addAction(QIcon(QStringLiteral(":/neteditor/icons/%1.svg").arg(p.icon)),
                                        QString::fromUtf8(p.text));
        a->setObjectName(QStringLiteral("projection_%1").arg(p.kind));
        a->setCheckable(true);
        a->setChecked(p.kind == bldmodel::ZqProjection_Isometrie);
        projectionGroup->addAction(a);
        const std::int32_t kind = p.kind;
        // Each kind has its own look (z straight up in the three oblique ones, the plan and the elevation straight
        // along an axis); turning it is left to the user.
        connect(a, &QAction::triggered, this, [this, kind] { pView->setProjectionKind(kind, 0, 0); });
    }
    const struct {
        std::int32_t mode;
        const char* icon;
        const char* text;
    } moves[] = {{bldmodel::ZqMove_XYZ, "movexyz", "Bewegen in XY&Z"},
                 {bldmodel::ZqMove_XY, "movexy", "Bewegen in &XY"},
                 {bldmodel::ZqMove_freeXY, "movefree", "&Frei in XY"}};
    auto* moveGroup = new QActionGroup(this);
    for (const auto& m : moves) {
        QAction* a = viewBar->addAction(QIcon(QStringLiteral(":/neteditor/icons/%1.svg").arg(m.icon)),
                                        QString::fromUtf8(m.text));
        a->setObjectName(QStringLiteral("move_%1").arg(m.icon));
        a->setCheckable(true);
        a->setChecked(m.mode == bldmodel::ZqMove_XYZ);
        moveGroup->addAction(a);
        const std::int32_t mode = m.mode;
        aMoveActions[mode] = a;
        connect(a, &QAction::triggered, this, [this, mode] { pView->setMoveModeOf(mode); });
    }
    // The view tells of a move mode it takes on by itself, as when a net opens in the one it was left in.
    connect(pView, &netview::NetView::moveModeChanged, this, [this] { showMoveMode(); });

    QToolBar* editBar = addToolBar(QStringLiteral("Bearbeiten"));
    editBar->setObjectName(QStringLiteral("editBar"));
    modeAction(editBar, bldmodel::ZqMode_Branch, "branch", QStringLiteral("&Zweig"));
    modeAction(editBar, bldmodel::ZqMode_BranchAdd, "branchadd", QStringLiteral("Zweig &hinzu"));
    modeAction(editBar, bldmodel::ZqMode_Select, "select", QStringLiteral("&Auswahl"));
    modeAction(editBar, bldmodel::ZqMode_SelectAdd, "selectadd", QStringLiteral("Auswahl h&inzu"));
    modeAction(editBar, bldmodel::ZqMode_SelectCopy, "copy", QStringLiteral("Auswahl &kopieren"));
    modeAction(editBar, bldmodel::ZqMode_SelectMove, "move", QStringLiteral("Auswahl &verschieben"));
    modeAction(editBar, bldmodel::ZqMode_SelectRotMir, "rotate", QStringLiteral("Auswahl &drehen / spiegeln"));
    QAction* del = editBar->addAction(QIcon(":/neteditor/icons/delete.svg"), QStringLiteral("Auswahl &löschen"));
    del->setObjectName(QStringLiteral("deleteSelection"));
    // The menu shows the key that deletes, and the key deletes only where the drawing has the keyboard: in the data
    // form and the lists it stays their own.
    del->setShortcut(QKeySequence::Delete);
    del->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    pView->addAction(del);
    connect(del, &QAction::triggered, this, [this] {
        if (!pView->isOpen())
            return;
        // Pressed with nothing in sight to delete, the button and the key say so rather than nothing, as a copy or a
        // move started so does; a deletion takes that word back.
        if (!pView->selectionShown()) {
            pView->showEditOutcome(noneSelected);
            return;
        }
        if (pOutcome->text() == noneSelected)
            pView->showEditOutcome(QString());
        pView->deleteSelection();
    });
    editBar->addAction(pUndo);
    editBar->addAction(pRedo);

    // The labels share the first row, so that the net's commands stay in view beside the drawing tools on a
    // screen 1024 pixels wide.
    QToolBar* flagBar = addToolBar(QStringLiteral("Beschriftung"));
    flagBar->setObjectName(QStringLiteral("flagBar"));
    modeAction(flagBar, bldmodel::ZqMode_InscriptionMove, "flagmove", QStringLiteral("Beschriftung &verschieben"));
    modeAction(flagBar, bldmodel::ZqMode_InscriptionOnOff, "flagonoff", QStringLiteral("Beschriftung &ein/aus"));
    modeAction(flagBar, bldmodel::ZqMode_InscriptionSortLU, "sortlu",
               QStringLiteral("Beschriftungen &links oben ausrichten"));
    modeAction(flagBar, bldmodel::ZqMode_InscriptionSortC, "sortcentre",
               QStringLiteral("Beschriftungen &mittig ausrichten"));
    modeAction(flagBar, bldmodel::ZqMode_InscriptionSortRD, "sortrd",
               QStringLiteral("Beschriftungen &rechts unten ausrichten"));

    addToolBarBreak();
    QToolBar* drawBar = addToolBar(QStringLiteral("Zeichnen"));
    drawBar->setObjectName(QStringLiteral("drawBar"));
    modeAction(drawBar, RcMode_Root, "root", QStringLiteral("&Netzwurzel"));
    modeAction(drawBar, RcMode_Kess, "boiler", QStringLiteral("Kesse&l"));
    modeAction(drawBar, RcMode_Double, "double", QStringLiteral("&Doppelrohr"));
    modeAction(drawBar, RcMode_PipeTo, "pipeto", QStringLiteral("&Vorlauf"));
    modeAction(drawBar, RcMode_PipeBack, "pipeback", QStringLiteral("&Rücklauf"));
    modeAction(drawBar, RcMode_Valve, "valve", QStringLiteral("V&entil"));
    modeAction(drawBar, RcMode_Pump, "pump", QStringLiteral("&Pumpe"));
    modeAction(drawBar, RcMode_Mixer, "mixer", QStringLiteral("&Mischer"));
    modeAction(drawBar, RcMode_Stopper, "stopper", QStringLiteral("&Blindstopfen"));
    modeAction(drawBar, RcMode_Transition, "transition", QStringLiteral("Redu&zierung"));
    modeAction(drawBar, RcMode_Floor, "floor", QStringLiteral("B&odenende"));
    modeAction(drawBar, RcMode_Component, "component", QStringLiteral("&Komponente"));
    modeAction(drawBar, RcMode_Radiator, "radiator", QStringLiteral("&Heizkörper"));
    modeAction(drawBar, RcMode_Special_Radiator, "specialradiator", QStringLiteral("&Sonderheizkörper"));
    modeAction(drawBar, RcMode_Consumer, "consumer", QStringLiteral("Verbrau&cher"));
    modeAction(drawBar, RcMode_Connect, "connect", QStringLiteral("&Ausgewählte Heizkörper anschließen"));
    modeAction(drawBar, bldmodel::ZqMode_Universal, "universal", QStringLiteral("&Universalrohr"));
    modeAction(drawBar, bldmodel::ZqMode_GlobalFlag, "globalflag", QStringLiteral("&Globale Fahne"));
}

void MainWindow::buildNetBar() {
    QToolBar* netBar = addToolBar(QStringLiteral("Netz"));
    netBar->setObjectName(QStringLiteral("netBar"));
    netBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* start = netBar->addAction(QStringLiteral("&Startwerte…"), this, &MainWindow::editStartValues);
    start->setObjectName(QStringLiteral("startValues"));
    QAction* check = netBar->addAction(QStringLiteral("&Prüfen"), this, &MainWindow::checkNet);
    check->setObjectName(QStringLiteral("checkNet"));
    QAction* calc = netBar->addAction(QStringLiteral("&Berechnen"), this, &MainWindow::calculate);
    calc->setObjectName(QStringLiteral("calculate"));
    QAction* save = netBar->addAction(QStringLiteral("Speichern"), this, &MainWindow::saveNet);
    save->setObjectName(QStringLiteral("saveButton"));
}

void MainWindow::buildToolMenus() {
    // Every tool of the bars stands in the menus too, so that the keyboard reaches it: Alt with the menu's letter,
    // then the arrows. The entries are the tools' own actions, checked as the tools are.
    const auto tools = [this](const char* bar) {
        QList<QAction*> actions;
        for (QAction* a : findChild<QToolBar*>(QString::fromLatin1(bar))->actions())
            if (!a->isSeparator() && a != pUndo && a != pRedo)
                actions << a;
        return actions;
    };
    auto* edit = findChild<QMenu*>(QStringLiteral("editMenu"));
    QAction* beforeOptions = findChild<QAction*>(QStringLiteral("beforeOptions"));
    edit->insertSeparator(beforeOptions);
    edit->insertActions(beforeOptions, tools("editBar"));

    auto* view = findChild<QMenu*>(QStringLiteral("viewMenu"));
    view->addSeparator();
    const QList<QAction*> viewTools = tools("viewBar");
    QMenu* modes = view->addMenu(QStringLiteral("M&odus"));
    QMenu* projections = view->addMenu(QStringLiteral("&Projektion"));
    QMenu* moves = view->addMenu(QStringLiteral("Mausbe&wegung"));
    for (QAction* a : viewTools) {
        if (a->objectName().startsWith(QStringLiteral("projection_")))
            projections->addAction(a);
        else if (a->objectName().startsWith(QStringLiteral("move_")))
            moves->addAction(a);
        else if (a->text() != QStringLiteral("Alles zeigen"))  // the menu's own "Alles zeigen" stands above
            modes->addAction(a);
    }
    view->addMenu(QStringLiteral("Beschriftung bearbei&ten"))->addActions(tools("flagBar"));

    menuBar()->addMenu(QStringLiteral("&Zeichnen"))->addActions(tools("drawBar"));
    QMenu* net = menuBar()->addMenu(QStringLiteral("&Netz"));
    for (QAction* a : tools("netBar"))
        if (a->objectName() != QStringLiteral("saveButton"))  // "Datei" holds "Speichern" with its key
            net->addAction(a);
}

void MainWindow::buildMessageDock() {
    auto* dock = new QDockWidget(QStringLiteral("Meldungen"), this);
    dock->setObjectName(QStringLiteral("messageDock"));
    pMessages = new uikit::CzqErrListView(dock);
    dock->setWidget(pMessages);
    addDockWidget(Qt::BottomDockWidgetArea, dock);
    addDockEntry(dock, QStringLiteral("&Meldungen"));
    aMessages.setZqTGrErr(pMessages->m_ZqTreGrd());
    // The list's head line promises both: a double click leads to the element, F1 describes the message.
    connect(&aMessages, &applib::CZqErrList::ZqErrSelect, this, &MainWindow::showMessagePlace);
    pMessages->m_ZqTreGrd().installEventFilter(this);
    for (QWidget* inner : pMessages->m_ZqTreGrd().findChildren<QWidget*>())
        inner->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // A view that showed the whole picture goes on showing it whole in the room an opening dock leaves it; left as
    // it was, it would lose the part the dock now covers, and the flags placed at its edge with it. A view zoomed
    // onto a part keeps its zoom, and so does one made smaller by hand. The window gives a dock its room before or
    // after it tells that the dock is shown, depending on the dock's place, so each of the two waits a moment for
    // the other.
    if (event->type() == QEvent::ShowToParent && qobject_cast<QDockWidget*>(watched)) {
        if (aWholeLost.isActive() && pView->isOpen()) {
            aWholeLost.stop();
            pView->zoomAll();
        } else {
            aDockOpening.start();
        }
        return false;
    }
    if (watched == pView && event->type() == QEvent::Resize && pView->isOpen()) {
        const QSize before = static_cast<QResizeEvent*>(event)->oldSize();
        if (before.isValid() && pView->showedWhole(before) && !pView->showsWhole()) {
            if (aDockOpening.isActive())
                pView->zoomAll();
            else
                aWholeLost.start();
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        describeCurrentMessage();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::showAll() {
    if (!pView->isOpen())
        return;
    pView->zoomAll();
    // The view keeps its zoom when there is nothing to fit it to; the user learns why the picture stays as it was.
    const bool plan = pView->document().getFlag(bldmodel::Zq3dData_t_::DxfVisible) &&
                      pView->container().dxf().viewBox().isJustified();
    if (!hasElements() && !plan)
        pView->showEditOutcome(nothingToShow);
}

void MainWindow::describeCurrentMessage() {
    const int row = pMessages->m_ZqTreGrd().engine().current().row;
    if (row < 0 || row >= std::ssize(aMessages.m_colErrMsg)) {
        // F1 on an empty list, or from the drawing before any message came, has nothing to describe.
        if (aMessages.m_colErrMsg.empty())
            pView->showEditOutcome(noMessage);
        return;
    }
    const corelib::CZqErrMsg& message = aMessages.m_colErrMsg[std::size_t(row)];
    const bool ours = message.m_eModul == corelib::ZqModulRC;
    QString description = ours ? pipecalc::calcMessageDescription(message.m_lNum) : QString();
    if (ours && description.isEmpty())
        description = dxfMessageDescription(
            message.m_lNum, pView->isOpen() && pView->document().getFlag(bldmodel::Zq3dData_t_::DxfVisible) &&
                                !pView->container().dxf().isEmpty());
    QString text = message.m_sMsg;
    if (ours)
        text += QStringLiteral("\n\n(Meldung %1, %2)")
                    .arg(message.m_lNum)
                    .arg(message.m_eKind == corelib::ZqErrKindWarning   ? QStringLiteral("Warnung")
                         : message.m_eKind == corelib::ZqErrKindDefault ? QStringLiteral("Hinweis")
                                                                        : QStringLiteral("Fehler"));
    text +=
        QStringLiteral("\n\n") +
        (description.isEmpty() ? QStringLiteral("Zu dieser Meldung gibt es keine weitere Beschreibung.") : description);
    core::ui().message({text, core::Icon::Information, core::Buttons::Ok, 0, QStringLiteral("Fehlerbeschreibung")});
}

void MainWindow::showMessagePlace(const corelib::CZqErrMsg& message) {
    if (!pView->isOpen())
        return;
    const std::uint32_t id = messageElement(message);
    if (id == 0) {
        tellPlace(QStringLiteral("Die Meldung nennt kein Element."), 0);
        return;
    }
    // An element drawn after an undo may bear the number of one the message was made about: that one is gone.
    if (!leadsTo(id)) {
        tellPlace(QStringLiteral("Das Element %1 ist nicht mehr im Netz.").arg(id), id);
        return;
    }
    dropPlace();
    // The selection mode shows the selection; the element's data come into the form.
    startMode(bldmodel::ZqMode_Select);
    pView->selectOnly(id);
    showData(id);
    // The keys act on the net from now on: Delete takes the element away, not a line of the list.
    pView->setFocus(Qt::OtherFocusReason);
}

std::uint32_t MainWindow::messageElement(const corelib::CZqErrMsg& message) const {
    // The link check names the element first in every message; the calculation and the connect mode say which
    // of their messages name one, and where.
    const bool ours = message.m_eModul == corelib::ZqModulRC && !message.m_colDbFieldList.empty();
    return !ours                                        ? 0u
           : eMessageSource == MessageSource::LinkCheck ? std::uint32_t(message.m_colDbFieldList.front().toInt())
           : eMessageSource == MessageSource::Calculation
               ? std::uint32_t(pipecalc::calcMessageElement(message.m_lNum, message.m_colDbFieldList))
               : 0u;
}

namespace {

std::vector<corelib::ZqVectorLong_t_> openingsOf(const bldmodel::ZqElementsABC_t_& element) {
    std::vector<corelib::ZqVectorLong_t_> openings;
    for (std::uint16_t n = 0; n < element.getOpenCount(); ++n)
        openings.push_back(element.open(n).aPos);
    return openings;
}

}  // namespace

void MainWindow::listMessages() {
    // A list made anew is no check's findings until the check says so.
    aChecked.clear();
    aMessages.setZqTGrErr(pMessages->m_ZqTreGrd());
    // F1 has something to describe again.
    if (!aMessages.m_colErrMsg.empty() && pOutcome->text() == noMessage)
        pView->showEditOutcome(QString());
    // An element a message names that is not in the net as the list is made is none the message can lead to.
    aNamed.clear();
    if (!pView->isOpen())
        return;
    for (const corelib::CZqErrMsg& message : aMessages.m_colErrMsg) {
        const std::uint32_t id = messageElement(message);
        if (id == 0 || aNamed.contains(id) || !inNet(id))
            continue;
        const bldmodel::ZqElementsABC_t_& element = *pView->container().elements().getElem(id);
        aNamed.emplace(id, NamedElement{element.getKind(), element.getMutant(), openingsOf(element), true});
    }
}

void MainWindow::showMessages() {
    // The status line counts the messages or names one; the list says what they are. Behind the strands' tab, or
    // with the list closed, they would go unseen.
    if (aMessages.m_colErrMsg.empty())
        return;
    if (auto* dock = findChild<QDockWidget*>(QStringLiteral("messageDock"))) {
        dock->show();
        dock->raise();
    }
}

bool MainWindow::leadsTo(std::uint32_t id) {
    const auto named = aNamed.find(id);
    if (named == aNamed.end() || !pView->isOpen())
        return false;
    NamedElement& was = named->second;
    if (!inNet(id)) {
        was.present = false;
        return false;
    }
    // While it stays in the net it is the same element wherever a step puts it. Once gone, an undo or a redo
    // brings it back as it was last seen; anything else that gets its number is another element.
    const bldmodel::ZqElementsABC_t_& element = *pView->container().elements().getElem(id);
    std::vector<corelib::ZqVectorLong_t_> openings = openingsOf(element);
    if (!was.present &&
        (element.getKind() != was.kind || element.getMutant() != was.mutant || openings != was.openings))
        return false;
    was = NamedElement{element.getKind(), element.getMutant(), std::move(openings), true};
    return true;
}

MainWindow::~MainWindow() {
    // The window closes its docks as it goes, and a dock hidden redraws the view, which tells its hint and its count
    // again: by then this window is only a widget, so the view speaks to it no more.
    if (pView)
        pView->disconnect(this);
    if (pWindow)
        pWindow->disconnect(this);
}

bool MainWindow::hasElements() {
    for (const bldmodel::ZqElementsABC_t_* e : pView->container().elements())
        if (inNet(e->getId()))
            return true;
    return false;
}

bool MainWindow::inNet(std::uint32_t id) {
    // The help line or preview of a mode may carry the number of an element that an undo took away since.
    const bldmodel::ZqElementsABC_t_* named = pView->container().elements().getElem(id);
    const bool preview = named && named->getWorkFlag(bldmodel::ZqElementsABC_t_::ZqWork_Virtual) &&
                         named->getKind() != bldmodel::ZqVirtual_globalFlag &&
                         named->getKind() != bldmodel::ZqVirtual_universalPipe;
    return named && !preview;
}

void MainWindow::tellPlace(const QString& text, std::uint32_t gone) {
    // A word on one message gives way to the word on the next; the outcome beneath stays the one of the last run.
    const bool standing = oPlace && pOutcome->text() == oPlace->text;
    oPlace = PlaceNotice{text, standing ? oPlace->covered : pOutcome->text(), gone};
    setOutcome(text);
}

void MainWindow::dropPlace() {
    // Something said since (a run, a connection) has taken its place already and stays.
    if (oPlace && pOutcome->text() == oPlace->text)
        pOutcome->setText(oPlace->covered);
    oPlace.reset();
}

void MainWindow::setOutcome(const QString& text) {
    pOutcome->setText(text);
    nOutcomeAction = pView->actionCount();
}

void MainWindow::dropEarlierOutcome() {
    if (!pView->isOpen())
        return;
    const bldmodel::Zq3dUndo_t_& steps = pView->container().undoStack();
    const std::pair<std::uint64_t, std::size_t> now(steps.topNumber(), steps.getCount());
    if (std::exchange(aStepsHeard, now) == now || nOutcomeAction == pView->actionCount())
        return;
    // The line tells the result of the last action: a refusal, a connection's or a copy's notice of what it left out
    // does not stand over a later edit that went through. The count of the flags left out describes the picture as
    // it is, not an action, and follows the edits by itself.
    if (!pOutcome->text().isEmpty() && pOutcome->text() != pOutcome->property(flagsLeftOutTold).toString())
        pOutcome->clear();
}

void MainWindow::showResult(const QString& text) {
    setOutcome(text);
    const bldmodel::Zq3dUndo_t_& steps = pView->container().undoStack();
    oResult = NetResult{text, steps.topNumber(), steps.getCount()};
}

void MainWindow::dropStaleResult() {
    if (!oResult || !pView->isOpen())
        return;
    const bldmodel::Zq3dUndo_t_& steps = pView->container().undoStack();
    if (steps.topNumber() == oResult->top && steps.getCount() == oResult->steps)
        return;
    // What was said since (a connection, a copy that left something out) stays; a word on a message stood over it.
    if (pOutcome->text() == oResult->text)
        pOutcome->clear();
    else if (oPlace && oPlace->covered == oResult->text)
        oPlace->covered.clear();
    oResult.reset();
}

void MainWindow::buildMaskDock() {
    auto* dock = new QDockWidget(QStringLiteral("Daten"), this);
    dock->setObjectName(QStringLiteral("maskDock"));
    pMask = new netview::MaskForm(*pWindow, dock);
    pMask->setMinimumWidth(360);
    dock->setWidget(pMask);
    addDockWidget(Qt::RightDockWidgetArea, dock);
    addDockEntry(dock, QStringLiteral("&Daten"));
    connect(pView, &netview::NetView::maskRequested, this, &MainWindow::showData);
    connect(pView, &netview::NetView::textAwaited, pMask, &netview::MaskForm::typeText);
    connect(pView, &netview::NetView::maskClosed, pMask, &netview::MaskForm::clear);
    // Every step, its undo and its redo may change the element shown.
    connect(pView, &netview::NetView::undoStateChanged, pMask, [this] {
        if (pMask->element())
            pMask->showElement(pMask->element());
    });
}

void MainWindow::showData(std::uint32_t id) {
    pMask->showElement(id);
    // The user asked for an element's data: with the form closed, or behind another tab, they would go unseen.
    if (auto* dock = findChild<QDockWidget*>(QStringLiteral("maskDock")); dock && id != 0) {
        dock->show();
        dock->raise();
    }
}

void MainWindow::addDockEntry(QDockWidget* dock, const QString& text) {
    // A dock closed by its button comes back through "Ansicht", where a tick shows which are open.
    QAction* toggle = dock->toggleViewAction();
    toggle->setText(text);
    toggle->setObjectName(dock->objectName() + QStringLiteral("Entry"));
    // A dock asked for comes to the front of the tabs it shares, so that the tick shows it and not only its tab.
    connect(toggle, &QAction::triggered, dock, [dock](bool shown) {
        if (shown)
            dock->raise();
    });
    for (QAction* menu : menuBar()->actions())
        if (menu->menu() && menu->text() == QStringLiteral("&Ansicht")) {
            if (!menu->menu()->actions().isEmpty() && !menu->menu()->actions().back()->property("dockEntry").toBool())
                menu->menu()->addSeparator();
            toggle->setProperty("dockEntry", true);
            menu->menu()->addAction(toggle);
        }
}

void MainWindow::buildStrandDock() {
    auto* dock = new QDockWidget(QStringLiteral("Stränge"), this);
    dock->setObjectName(QStringLiteral("strandDock"));
    pStrands = new netview::StrandList(*pView, dock);
    dock->setWidget(pStrands);
    addDockWidget(Qt::BottomDockWidgetArea, dock);
    // Out of sight until asked for under "Ansicht", then a tab beside the messages.
    tabifyDockWidget(findChild<QDockWidget*>(QStringLiteral("messageDock")), dock);
    dock->hide();
    addDockEntry(dock, QStringLiteral("&Stränge"));
    connect(pStrands, &netview::StrandList::elementChosen, this, &MainWindow::showData);
    // Every step, its undo and its redo may change the strands and their values.
    connect(pView, &netview::NetView::undoStateChanged, pStrands, &netview::StrandList::refresh);
}

void MainWindow::calculate() {
    if (!pView->isOpen())
        return;
    // What an earlier calculation ended with is not this click's outcome, nor are its messages: a cancelled or
    // failed one says nothing and lists nothing.
    setOutcome(QString());
    oPlace.reset();
    oResult.reset();
    aMessages.clear();
    eMessageSource = MessageSource::Other;
    listMessages();
    core::guarded([&] {
        // Only the current root makes a drawn root the one the calculation starts from. A net with several asks
        // which; a cancelled choice calculates nothing.
        bldmodel::ZqElementsABC_t_* root = nullptr;
        if (!pView->link().getCurrentRoot(root, true, 0))
            return;
        corelib::ZqFrame_t_ frame;
        const corehub::ConnectionPtr connection = openCalcCatalog(pipeCataloguePath());
        pipecalc::RcCalcCatalog rows = pipecalc::readCatalogue(*connection);
        // A strategy the net is sized by comes from its project, once the project has taken it from the catalogue.
        const std::unique_ptr<ProjectStrategies> strategies =
            useProjectStrategies(pView->basePath(), *connection, rows);
        // The pipes show their outer diameter and wall from the series the calculation chose their sizes in.
        pWindow->RohrReihe(pipeSeriesOf(rows.pipes));
        // The valves are preset from the valve data of the same catalogue.
        const pipecalc::ValveCatalogue valves(*connection);
        // A run the calculation refuses leaves the net as it was, with the results the picture shows.
        const bool clean = pipecalc::calculateOrKeep(
            pView->container().elements(), pView->container().calcData()->nVersion, frame, std::move(rows), valves);
        frame.copyList(aMessages, true);
        wordMessages(aMessages);
        eMessageSource = MessageSource::Calculation;
        listMessages();
        // Only a run that went through has results to save; a refused one left the net as it was.
        if (!frame.hasCancelError())
            pView->container().setChanged(true);
        // The colouring's borders follow the new results.
        if (pView->container().colorElements().bVisible)
            pView->link().reloadColors();
        pView->refresh();
        const std::size_t found = aMessages.m_colErrMsg.size();
        showResult(clean        ? QStringLiteral("Die Berechnung ist ohne Meldungen abgeschlossen.")
                   : found == 1 ? QStringLiteral("Die Berechnung hat 1 Meldung.")
                                : QStringLiteral("Die Berechnung hat %1 Meldungen.").arg(found));
        showMessages();
        if (pMask->element())
            pMask->showElement(pMask->element());
        pStrands->refresh();
    });
}

void MainWindow::editStartValues() {
    if (!pView->isOpen())
        return;
    netview::StartValuesForm form(pView->link().startData, this);
    if (form.exec() == QDialog::Accepted)
        pView->setStartData(form.result());
}

bool MainWindow::findFaults(corelib::CZqErrList& into, MessageSource& source) {
    bool sound = pView->checkNet(into);
    source = MessageSource::LinkCheck;
    // A net whose elements hang together may still be one the calculation refuses: an open pipe end, a loop,
    // a consumer joined on one side only. Its analysis runs on a copy, so that results shown stay. A damaged
    // catalogue was told of when the net was opened; the links are all that can be checked then.
    const QString catalogue = pipeCataloguePath();
    if (sound && catalogueFault(catalogue).isEmpty()) {
        corelib::ZqFrame_t_ frame;
        sound = pipecalc::checkForCalc(pView->container().elements(), pView->container().calcData()->nVersion, frame,
                                       loadCalcCatalog(catalogue));
        frame.copyList(into, true);
        wordMessages(into);
        source = MessageSource::Calculation;
    }
    return sound;
}

void MainWindow::checkNet() {
    if (!pView->isOpen())
        return;
    core::guarded([&] {
        const bool sound = findFaults(aMessages, eMessageSource);
        listMessages();
        aChecked = aMessages.m_colErrMsg;
        const bldmodel::Zq3dUndo_t_& steps = pView->container().undoStack();
        aCheckedAt = {steps.topNumber(), steps.getCount()};
        const std::size_t found = aMessages.m_colErrMsg.size();
        showResult(sound        ? QStringLiteral("Das Netz hängt richtig zusammen.")
                   : found == 1 ? QStringLiteral("Das Netz hat 1 Meldung.")
                                : QStringLiteral("Das Netz hat %1 Meldungen.").arg(found));
        showMessages();
    });
}

void MainWindow::listHeldFindings() {
    if (aChecked.empty() || !pView->isOpen())
        return;
    const bldmodel::Zq3dUndo_t_& steps = pView->container().undoStack();
    const std::pair<std::uint64_t, std::size_t> now{steps.topNumber(), steps.getCount()};
    if (now == aCheckedAt)
        return;
    aCheckedAt = now;
    // A finding of the check tells of a fault; once a step has mended it, it is no message about this net. The
    // check runs again on a copy and keeps those it finds anew. A message on an element a step took away stays: a
    // double click says the element is gone, and a redo brings it back with its fault. New faults wait for the
    // next check.
    // A list of the same kind as the one shown, which words the messages alike.
    applib::CZqErrList current;
    MessageSource source = MessageSource::Other;
    // What a mode shows of its work in the net is no part of it. A check that fails here was not asked for: the
    // list stays as it is, and "Prüfen" tells the failure.
    bool checked = false;
    pView->withoutPreview([&] {
        try {
            findFaults(current, source);
            checked = true;
        } catch (const std::exception&) {
        }
    });
    if (!checked)
        return;
    std::set<QString> found;
    if (source == eMessageSource)
        for (const corelib::CZqErrMsg& message : current.m_colErrMsg)
            found.insert(message.m_sMsg);
    std::vector<corelib::CZqErrMsg> held;
    for (const corelib::CZqErrMsg& message : aChecked) {
        const std::uint32_t id = messageElement(message);
        const auto named = aNamed.find(id);
        const bool gone = id != 0 && named != aNamed.end() && !named->second.present;
        if (gone || found.contains(message.m_sMsg))
            held.push_back(message);
    }
    const auto same = [](const corelib::CZqErrMsg& a, const corelib::CZqErrMsg& b) { return a.m_sMsg == b.m_sMsg; };
    if (std::ranges::equal(held, aMessages.m_colErrMsg, same))
        return;
    aMessages.clear();
    for (const corelib::CZqErrMsg& message : held)
        aMessages.addError(message);
    aMessages.setZqTGrErr(pMessages->m_ZqTreGrd());
}

void MainWindow::saveNet() {
    if (!pView->isOpen())
        return;
    // What is typed into the data form and not taken yet goes with the save, as "Übernehmen" takes it; an input
    // the form refuses is told, and the net is not saved without it. A save that fails has told why itself.
    // Neither leaves an earlier save's word standing on the status line.
    const bool held = pView->holdsUnendedStep();
    QString refusal;
    if (pMask->hasTyped() && !pMask->take(refusal)) {
        // One box: what the form refuses, and that the net was therefore not saved. A take that failed on the
        // element has told why itself; the status line then says the rest.
        showResult(QStringLiteral("Das Netz wurde nicht gespeichert."));
        if (!refusal.isEmpty())
            tell(core::Icon::Warning, refusal + QStringLiteral("\n\nDas Netz wurde nicht gespeichert."));
    } else if (!pView->save())
        showResult(QStringLiteral("Das Netz wurde nicht gespeichert."));
    else if (held)
        setOutcome(QStringLiteral("Das Netz wurde ohne das zuletzt Gezeichnete gespeichert: sein Schritt ist "
                                  "noch nicht beendet. Ist er beendet, speichert „Speichern“ auch ihn."));
    else
        // The word stands until the net is changed again, as a calculation's does.
        showResult(QStringLiteral("Das Netz wurde gespeichert."));
}

void MainWindow::buildMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Datei"));
    file->addAction(QStringLiteral("&Neu…"), QKeySequence::New, this, &MainWindow::newNet)
        ->setProperty("withoutNet", true);
    file->addAction(QStringLiteral("Ö&ffnen…"), QKeySequence::Open, this, &MainWindow::openNetAsked)
        ->setProperty("withoutNet", true);
    QAction* save = file->addAction(QStringLiteral("&Speichern"), QKeySequence::Save, this, &MainWindow::saveNet);
    save->setObjectName(QStringLiteral("save"));
    file->addSeparator();
    // The drawing export asks for its file itself, beside the net under the net's name; a cancel writes nothing.
    QAction* dxf = file->addAction(QStringLiteral("DXF-E&xport…"), this, [this] {
        // A file that could not be written has been told of by its cause; one written says so as a save does.
        if (pView->isOpen() && pView->link().exportDxf())
            showResult(QStringLiteral("Die DXF-Datei wurde geschrieben."));
    });
    dxf->setObjectName(QStringLiteral("exportDxf"));
    file->addSeparator();
    file->addAction(QStringLiteral("&Beenden"), QKeySequence::Quit, this, &QWidget::close)
        ->setProperty("withoutNet", true);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Bearbeiten"));
    edit->setObjectName(QStringLiteral("editMenu"));
    pUndo = edit->addAction(QIcon(":/neteditor/icons/undo.svg"), QStringLiteral("&Rückgängig"), QKeySequence::Undo,
                            pView, &netview::NetView::undo);
    pRedo = edit->addAction(QIcon(":/neteditor/icons/redo.svg"), QStringLiteral("&Wiederherstellen"),
                            QKeySequence::Redo, pView, &netview::NetView::redo);
    pUndo->setEnabled(false);
    pRedo->setEnabled(false);
    // An action made with a standard key takes only the first of the platform's keys for it; undo and redo answer to
    // all of them, as the menu promises, and redo to Ctrl+Y besides.
    pUndo->setShortcuts(QKeySequence::Undo);
    pRedo->setShortcuts(netview::redoKeys());

    edit->addSeparator()->setObjectName(QStringLiteral("beforeOptions"));
    edit->addAction(QStringLiteral("&Optionen…"), this, [this] {
        if (!pView->isOpen())
            return;
        if (pView->document().showOptionsDlg())
            pView->zoomBy(1.0f);
        pView->setSaveTimer(pView->container().getFlag(bldmodel::ZqDataContainer_t_::TimedSaveOn)
                                ? pView->container().nSaveInterval
                                : 0);
    });

    QMenu* view = menuBar()->addMenu(QStringLiteral("&Ansicht"));
    view->setObjectName(QStringLiteral("viewMenu"));
    view->addAction(QStringLiteral("&Alles zeigen"), this, &MainWindow::showAll);
    view->addAction(QStringLiteral("Ver&größern"), QKeySequence::ZoomIn, this, [this] { pView->zoomBy(1.25f); });
    view->addAction(QStringLiteral("Ver&kleinern"), QKeySequence::ZoomOut, this, [this] { pView->zoomBy(0.8f); });
    view->addSeparator();
    view->addAction(QStringLiteral("A&nsicht…"), this, [this] { editView(false); })
        ->setObjectName(QStringLiteral("viewSettings"));
    view->addAction(QStringLiteral("DXF-&Hintergrund…"), this, [this] { editView(true); })
        ->setObjectName(QStringLiteral("dxfBackground"));
    buildLabelMenu(view);
}

void MainWindow::buildLabelMenu(QMenu* view) {
    view->addSeparator();
    const auto whenOpen = [this](auto work) {
        return [this, work] {
            if (pView->isOpen())
                work(pView->link());
        };
    };
    // Every flag of the net at once, as "Beschriftung anzeigen" in "Beschriftung…"; the tool "Beschriftung ein/aus"
    // switches one element's. The tick shows the setting as the menu opens, whichever road changed it.
    QAction* flags = view->addAction(QStringLiteral("Beschriftung anz&eigen"), this,
                                     whenOpen([](bldmodel::ZqLinkContainer_t_& link) { link.invertFlags(); }));
    flags->setObjectName(QStringLiteral("flagsOnOff"));
    flags->setCheckable(true);
    connect(view, &QMenu::aboutToShow, flags, [this, flags] {
        flags->setEnabled(pView->isOpen());
        flags->setChecked(pView->isOpen() && pView->container().installationInfo().bVisible);
    });
    view->addAction(QStringLiteral("Beschri&ftung…"), this,
                    [this] {
                        if (pView->isOpen())
                            pView->document().showFlagDlg();
                    })
        ->setObjectName(QStringLiteral("flagSettings"));
    // Flags that find no clear place near their elements at this scale are left out, and each zoom places them
    // anew: the user is told how many, and where to find them.
    const auto leftOutText = [this] {
        const std::size_t left = pView->document().flagsLeftOut();
        return left == 1 ? QStringLiteral("1 Beschriftung hat bei diesem Maßstab keinen Platz und fehlt; „Vergrößern“ "
                                          "zeigt sie.")
               : left > 1 ? QStringLiteral("%1 Beschriftungen haben bei diesem Maßstab keinen Platz und fehlen; "
                                           "„Vergrößern“ zeigt sie.")
                                .arg(left)
                          : QString();
    };
    // What the command said the last time gives way; what others said stays.
    static const char* const said = flagsLeftOutTold;
    const auto tell = [this](const QString& told) {
        if (!told.isEmpty())
            setOutcome(told);
        else if (pOutcome->text() == pOutcome->property(said).toString())
            setOutcome(QString());
        pOutcome->setProperty(said, told);
    };
    // With no flag in sight there is nothing to place anew, and no step to take back: the user is told so instead of
    // seeing nothing happen, until flags are placed.
    static const QString none = QStringLiteral(
        "Es ist keine Beschriftung zu sehen, die neu gesetzt werden könnte (\"Ansicht → Beschriftung…\").");
    view->addAction(QStringLiteral("Beschriftung ne&u setzen…"), this,
                    [this, leftOutText, tell] {
                        if (!pView->isOpen())
                            return;
                        const std::size_t steps = pView->container().undoStack().getCount();
                        if (!pView->document().showFlagMoveDlg())
                            return;
                        pView->refresh();
                        tell(pView->container().undoStack().getCount() == steps ? none : leftOutText());
                    })
        ->setObjectName(QStringLiteral("flagMove"));
    // The count tells the flags the picture leaves out now: another zoom, other ticked lines or an edit lay them out
    // anew, and the line follows while it stands, once the action is done: a new reading of the flag settings draws
    // the picture before it has the flags' lines.
    const auto followLeftOut = [this, leftOutText, tell] {
        const QString standing = pOutcome->property(said).toString();
        if (pView->isOpen() && !standing.isEmpty() && standing != none && pOutcome->text() == standing)
            tell(leftOutText());
    };
    connect(pView, &netview::NetView::pictureRedrawn, this, followLeftOut, Qt::QueuedConnection);
    connect(pView, &netview::NetView::undoStateChanged, this, followLeftOut, Qt::QueuedConnection);
    // The colouring's switch and the value it colours by are ticked as the menus open, as the flags' switch is:
    // on a net with nothing drawn yet the tick is all that shows what the command did.
    QAction* colours = view->addAction(QStringLiteral("E&infärbung ein/aus"), this,
                                       whenOpen([](bldmodel::ZqLinkContainer_t_& link) { link.invertColors(); }));
    colours->setObjectName(QStringLiteral("colorsOnOff"));
    colours->setCheckable(true);
    const auto coloured = [this] { return pView->isOpen() && pView->container().colorElements().bVisible; };
    connect(view, &QMenu::aboutToShow, colours, [this, colours, coloured] {
        colours->setEnabled(pView->isOpen());
        colours->setChecked(coloured());
    });
    QMenu* colourBy = view->addMenu(QStringLiteral("Einfä&rben nach"));
    colourBy->setObjectName(QStringLiteral("colorBy"));
    auto* colourNames = new QActionGroup(colourBy);
    colourNames->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (std::int32_t name = pipecalc::RcColorName_user + 1; name <= pipecalc::RcColorName_DN; ++name) {
        QAction* by = colourBy->addAction(withAccessLetter(pipecalc::colorDescName(name), colourLetters[name]), this,
                                          whenOpen([name](bldmodel::ZqLinkContainer_t_& link) {
                                              link.setColorDesc(name);
                                              if (!link.pData->colorElements().bVisible)
                                                  link.invertColors();
                                          }));
        by->setCheckable(true);
        by->setData(name);
        colourNames->addAction(by);
    }
    connect(colourBy, &QMenu::aboutToShow, colourNames, [this, colourNames, coloured] {
        const std::int32_t current = coloured() ? pView->link().currentColorDesc() : -1;
        for (QAction* by : colourNames->actions())
            by->setChecked(by->data().toInt() == current);
    });
    view->addAction(QStringLiteral("Einfär&bung…"), this,
                    [this] {
                        if (pView->isOpen())
                            pView->document().showColorDlg();
                    })
        ->setObjectName(QStringLiteral("colorSettings"));
}

MainWindow::Start MainWindow::start(const QString& given) {
    QString base;
    if (!given.isEmpty()) {
        // The name means a net as in "Neu…": another of a net's files is none, and the net file's ending or a
        // bare ".zq3" is no part of the net's name.
        if (isNetCompanion(given)) {
            tell(core::Icon::Warning,
                 core::refusedFile(given, QStringLiteral("Die Datei gehört zu einem Netz, ist aber keine Netzdatei: "
                                                         "ein Netz wird mit seinem Namen oder seiner Datei "
                                                         "'<Name>%1' geöffnet.")
                                              .arg(netSuffix))
                     .text());
            return Start::Refused;
        }
        base = netBaseOf(given);
    } else {
        base = defaultNetBase();
    }
    base = QFileInfo(base).absoluteFilePath();
    // A net that another editor holds is told of before this window shows: the editor ends on the message, and the
    // user goes on in the window that has the net.
    if (QFileInfo::exists(base + netSuffix) && store::isInUse(base + netSuffix)) {
        tell(core::Icon::Warning, inUseText(base));
        return Start::Refused;
    }
    // A path given that holds no net yet makes one, folders and all: the user is asked first, should the path be
    // mistyped, and a "no" leaves the disk as it was. The window comes up only for a net.
    if (!given.isEmpty() && !QFileInfo::exists(base + netSuffix)) {
        const core::Answer answer = core::ui().message(
            {QStringLiteral("Unter %1 gibt es noch kein Netz. Soll ein neues, leeres Netz angelegt werden?")
                 .arg(QDir::toNativeSeparators(base)),
             core::Icon::Question, core::Buttons::YesNo, 0, windowTitle()});
        if (answer != core::Answer::Yes)
            return Start::Declined;
    }
    show();
    QDir().mkpath(QFileInfo(base).absolutePath());
    // A net that cannot be read, or a folder that cannot take a new one, has been told of by its cause; the window
    // goes with the message rather than stay without a net.
    if (!openNet(base)) {
        hide();
        return Start::Refused;
    }
    return Start::Opened;
}

bool MainWindow::openNet(const QString& basePath) {
    const QString netFile = basePath + netSuffix;
    const bool fresh = !QFileInfo::exists(netFile);
    // A net open in another editor stays there: each of the two would overwrite the other's work when it saves. The
    // net this window has open may be opened again.
    const bool ownNet = pView->isOpen() && QFileInfo(pView->basePath() + netSuffix) == QFileInfo(netFile);
    if (!fresh && !ownNet && store::isInUse(netFile)) {
        tell(core::Icon::Warning, inUseText(basePath));
        return false;
    }
    // A new net needs a folder to be written into; the net open now stays when there is none.
    if (const QFileInfo folder(QFileInfo(netFile).absolutePath()); fresh && (!folder.isDir() || !folder.isWritable())) {
        const QString where = QDir::toNativeSeparators(folder.absoluteFilePath());
        tell(core::Icon::Warning,
             QStringLiteral("Das Netz %1 kann nicht angelegt werden:\n%2")
                 .arg(QDir::toNativeSeparators(basePath),
                      folder.isDir() ? QStringLiteral("In den Ordner %1 darf nicht geschrieben werden.").arg(where)
                                     : QStringLiteral("Den Ordner %1 gibt es nicht.").arg(where)));
        return false;
    }
    const QString before = pView->isOpen() ? pView->basePath() : QString();
    try {
        // A file that cannot be read is refused before the net open now goes: the window keeps it. So is the
        // window's own net, should its file have been spoilt since it was read.
        if (!fresh && pView->isOpen())
            readNetFile(netFile);
        pMask->clear();
        pWindow->init(basePath, &aDialogs);
    } catch (const std::exception& error) {
        // A new net is made, not opened: the words say which failed, as the refusal of its folder above does.
        tell(core::Icon::Critical,
             QStringLiteral("Das Netz %1 kann nicht %2:\n%3")
                 .arg(QDir::toNativeSeparators(basePath),
                      fresh ? QStringLiteral("angelegt werden") : QStringLiteral("geöffnet werden"), causeOf(error)));
        // A new net that could not be made whole leaves no empty net file behind that would open as the user's.
        if (fresh)
            QFile::remove(netFile);
        const auto greyed = qScopeGuard([this] { showNetCommands(); });
        // Only the writing of a new net's files is found out after the window let go of the net it had: it takes
        // that net up again from its files, rather than stay without one. A net put in the place of the window's
        // own waits until its files are back (`replaceNet`).
        if (!before.isEmpty() && !pView->isOpen() &&
            QFileInfo(before).absoluteFilePath() != QFileInfo(basePath).absoluteFilePath()) {
            pNetLock.reset();
            openNet(before);
        }
        return false;
    }
    pNetLock = store::UseLock::take(netFile);
    // Room names live in the project's room tables, or in the net's own room file.
    try {
        aRooms.open(basePath);
        pWindow->setRoomTables(aRooms.tables());
    } catch (const std::exception& error) {
        tell(core::Icon::Warning,
             QStringLiteral("Die Raumtabellen können nicht geöffnet werden; Raumnamen werden nicht gezeigt:\n%1")
                 .arg(causeOf(error)));
    }
    // The window comes back as it was left with the net it starts on; a net opened later leaves it as it is.
    if (!bFrameTaken) {
        bFrameTaken = true;
        if (const std::optional<netview::NetView::Frame>& frame = pView->storedFrame())
            takeFrame(*frame);
    }
    // A net that was not there is made empty: a mistyped path must not pass for an empty net of the user's.
    sNewNetNotice =
        fresh ? QStringLiteral("Neues, leeres Netz angelegt: %1").arg(QDir::toNativeSeparators(basePath)) : QString();
    setOutcome(sNewNetNotice);
    if (pView->isOpen())
        aStepsHeard = {pView->container().undoStack().topNumber(), pView->container().undoStack().getCount()};
    oPlace.reset();
    oResult.reset();
    // The messages told of the net open before; the floor plan's, if any, come below.
    aMessages.clear();
    eMessageSource = MessageSource::Other;
    listMessages();
    // The tool bar shows the projection the net was left in.
    if (auto* action = findChild<QAction*>(QStringLiteral("projection_%1").arg(pView->document().getProjection())))
        action->setChecked(true);
    showMoveMode();
    // The net starts its own mode, which need not tell of itself: one of the same kind as the mode the window
    // ran before restarts silently.
    if (const bldmodel::ZqModeABC_t_* current = pView->container().currentMode())
        showMode(current->getName());
    // Two nets of one name from two folders are told apart by their folder.
    const QFileInfo net(basePath);
    setWindowTitle(
        QStringLiteral("Rohrnetz – %1 (%2)").arg(net.fileName(), QDir::toNativeSeparators(net.absolutePath())));
    pStrands->showStrand(0);
    pStrands->refresh();
    try {
        aDxfSettings.attach(*pView, basePath, aMessages);
        eMessageSource = MessageSource::Other;
        listMessages();
        showMessages();
    } catch (const std::exception& error) {
        tell(core::Icon::Warning,
             QStringLiteral("Der DXF-Hintergrund kann nicht geladen werden:\n%1").arg(causeOf(error)));
    }
    // A new net starts with the catalogue's first fitting pipes, insulation, strategy and valves, so that it can
    // be calculated as soon as it is drawn. A damaged catalogue is told of below, anything else here. They are
    // written with the window's settings, the view among them: only now, with its floor plan, does it show the net.
    if (pView->link().bNewWindow) {
        try {
            pipecalc::RcNetStartData start = pView->link().startData;
            if (fillBlankStartValues(start, pipeCataloguePath())) {
                pView->setStartData(start);
                pView->link().saveData();
            }
        } catch (const std::exception& error) {
            if (catalogueFault(pipeCataloguePath()).isEmpty())
                tell(core::Icon::Warning,
                     QStringLiteral("Die Startwerte des neuen Netzes können nicht aus dem Katalog gesetzt werden:\n%1")
                         .arg(causeOf(error)));
        }
    }
    // The catalogue is read only by the calculation; the user learns at once that it cannot be.
    if (const QString fault = catalogueFault(pipeCataloguePath()); !fault.isEmpty()) {
        tell(core::Icon::Warning,
             fault + QStringLiteral("\n\nDas Netz kann bearbeitet und gespeichert, aber nicht berechnet werden."));
    } else {
        // A net calculated before shows its pipes' dimensions from the series at once. Should the rows not be
        // readable after all, the pipes show none until the calculation, which tells why.
        try {
            pWindow->RohrReihe(pipeSeriesOf(loadCalcCatalog(pipeCataloguePath()).pipes));
        } catch (const std::exception&) {
            pWindow->RohrReihe({});
        }
    }
    showNetCommands();
    return true;
}

void MainWindow::showNetCommands() {
    // Without a net only the commands that open one, the docks and the close are of use; the others are greyed
    // rather than do nothing. Undo and redo follow the net's steps once there is one.
    const bool open = pView->isOpen();
    const std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
        for (QAction* a : actions) {
            if (a->menu()) {
                walk(a->menu()->actions());
                continue;
            }
            if (a->isSeparator() || a->property("dockEntry").toBool() || a->property("withoutNet").toBool())
                continue;
            if (a == pUndo || a == pRedo)
                a->setEnabled(open && a->isEnabled());
            else
                a->setEnabled(open);
        }
    };
    walk(menuBar()->actions());
    for (QToolBar* bar : findChildren<QToolBar*>())
        walk(bar->actions());
    if (!open)
        setOutcome(noNet);
}

std::optional<netview::NetView::Frame> MainWindow::frameToKeep() const {
    // The docks as the window opens: the messages below, the data on the right, the strands a hidden tab below.
    const struct {
        const char* name;
        Qt::DockWidgetArea area;
        bool shown;
    } docks[] = {{"messageDock", Qt::BottomDockWidgetArea, true},
                 {"maskDock", Qt::RightDockWidgetArea, true},
                 {"strandDock", Qt::BottomDockWidgetArea, false}};
    bool changed = isMaximized() || size() != aOpenSize;
    for (const auto& d : docks)
        if (const auto* dock = findChild<QDockWidget*>(QString::fromLatin1(d.name)))
            changed = changed || dock->isHidden() == d.shown || dock->isFloating() ||
                      dockWidgetArea(const_cast<QDockWidget*>(dock)) != d.area;
    if (!changed)
        return std::nullopt;
    return netview::NetView::Frame{isMaximized() ? normalGeometry().size() : size(), isMaximized(), saveState()};
}

void MainWindow::takeFrame(const netview::NetView::Frame& frame) {
    resize(roomOnScreen(*this, frame.size));
    if (!frame.docks.isEmpty())
        restoreState(frame.docks);
    if (frame.maximized)
        showMaximized();
}

void MainWindow::startMode(std::int32_t mode) {
    if (!pView->isOpen())
        return;
    try {
        pWindow->setMode(mode, false);
    } catch (const std::exception& error) {
        tell(core::Icon::Critical, QStringLiteral("Der Modus kann nicht gestartet werden:\n%1").arg(causeOf(error)));
    }
    // The connect mode starts only on a selection: when it did not, its button gives way again.
    if (bldmodel::ZqModeABC_t_* current = pView->container().currentMode())
        showMode(current->getName());
    pView->update();
}

void MainWindow::showMode(std::int32_t mode) {
    const auto found = aModeActions.find(mode);
    if (found != aModeActions.end())
        found->second->setChecked(true);
    else if (QAction* pressed = pModes->checkedAction())
        pressed->setChecked(false);
}

void MainWindow::showMoveMode() {
    if (!pView->isOpen())
        return;
    if (const auto found = aMoveActions.find(pView->document().getMoveMode()); found != aMoveActions.end())
        found->second->setChecked(true);
}

void MainWindow::tell(core::Icon icon, const QString& text) const {
    core::ui().message({text, icon, core::Buttons::Ok, 0, windowTitle()});
}

void MainWindow::editView(bool onBackground) {
    if (!pView->isOpen() || !aDxfSettings.recordset())
        return;
    // The messages of a plan read anew take the place of those listed before.
    bool reported = false;
    try {
        eMessageSource = MessageSource::Other;
        if (aDxfSettings.editView(*pView, aDialogs, aMessages, onBackground, &reported)) {
            // The tool bar shows the projection the dialog chose.
            const std::int32_t kind = pView->document().getProjection();
            if (auto* action = findChild<QAction*>(QStringLiteral("projection_%1").arg(kind)))
                action->setChecked(true);
        }
    } catch (const std::exception& error) {
        tell(core::Icon::Warning, QString::fromUtf8(error.what()));
    }
    listMessages();
    if (reported)
        showMessages();
}

bool MainWindow::settleTyping(const QString& then) {
    if (!pMask->hasTyped())
        return true;
    QString refusal;
    if (pMask->take(refusal))
        return true;
    // A take that failed on the element has told why itself, and the form shows what the element holds.
    if (refusal.isEmpty())
        return false;
    // Refused, the typing would otherwise stand in the way of every close until the user found Escape: the user
    // decides, and "Nein", the first choice, leaves it in its field to be put right.
    if (core::ui().message({QStringLiteral("%1\n\nSollen die Eingaben in „Daten“ verworfen werden, damit %2? Mit "
                                           "„Nein“ bleiben sie zum Berichtigen stehen.")
                                .arg(refusal, then),
                            core::Icon::Question, core::Buttons::YesNo, 1, windowTitle()}) != core::Answer::Yes)
        return false;
    pMask->dropTyped();
    return true;
}

bool MainWindow::queryClose(const QString& then) {
    if (!pView->isOpen())
        return true;
    // Typing left in the data form is a change of the net as any other: taken first, and then offered for
    // saving.
    if (!settleTyping(then))
        return false;
    // An element drawn and still waiting for its turn is ended as it is shown: the question then offers it for
    // saving, and "Nein" is the only way it is lost. The timed save due would ask first, as the mode's next step
    // begins; the close asks once, and a close called off leaves that save due.
    bldmodel::ZqDataContainer_t_& container = pView->container();
    const bool due = container.getFlag(bldmodel::ZqDataContainer_t_::TimedSaveDue) != 0;
    container.resetFlag(bldmodel::ZqDataContainer_t_::TimedSaveDue);
    pView->endHeldStep();
    const bool changed = container.getFlag(bldmodel::ZqDataContainer_t_::Changed) != 0;
    // The question is the window's, as its other messages are, and names the net it is about.
    if (!container.queryClose(1, windowTitle())) {
        if (due && container.getFlag(bldmodel::ZqDataContainer_t_::Changed))
            container.setFlag(bldmodel::ZqDataContainer_t_::TimedSaveDue);
        return false;
    }
    // A net saved at the close takes the window's settings with it, as "Speichern" does: the view as it was left,
    // the mode and the options. A stored net that was not changed asks nothing and keeps its view all the same (a
    // new net is stored too: its first open wrote it, empty); "Nein" leaves every file as it was.
    const bool saved = changed && !container.getFlag(bldmodel::ZqDataContainer_t_::Changed);
    if (saved || (!changed && QFileInfo::exists(pView->basePath() + netSuffix)))
        core::guarded([&] {
            pView->link().saveWindowCommon();
            pView->link().saveData();
        });
    return true;
}

QString MainWindow::netFolder() const {
    // The folder of the net that is open, else the nets' folder of the documents.
    const QString base = pView->isOpen() ? pView->basePath() : defaultNetBase();
    return QFileInfo(base).absolutePath();
}

void MainWindow::newNet() {
    if (!queryClose(QStringLiteral("ein neues Netz angelegt werden kann")))
        return;
    const QString file = applib::askFile(this, {.kind = core::FileRequest::Kind::Save,
                                                .title = QStringLiteral("Neues Netz"),
                                                .start = netFolder(),
                                                .filter = QStringLiteral("Rohrnetze (*%1)").arg(netSuffix)});
    if (file.isEmpty())
        return;
    if (isNetCompanion(file)) {
        tell(core::Icon::Warning,
             core::refusedFile(file, QStringLiteral("Die Datei gehört zu einem Netz, ist aber keine Netzdatei: ein "
                                                    "neues Netz wird mit seinem Namen oder seiner Datei '<Name>%1' "
                                                    "angelegt.")
                                         .arg(netSuffix))
                 .text());
        return;
    }
    const QString base = netBaseOf(file);
    if (!QFileInfo::exists(base + netSuffix)) {
        openNet(base);
        return;
    }
    // The file dialog asks whether the file typed is to be replaced. A net's name typed without its file's ending
    // names a file that is not there, so the dialog asked nothing: the question is asked here, "Nein" first.
    if (file != base + netSuffix &&
        core::ui().message({QStringLiteral("Unter %1 gibt es schon ein Netz. Soll es durch ein neues, leeres Netz "
                                           "ersetzt werden?")
                                .arg(QDir::toNativeSeparators(base)),
                            core::Icon::Question, core::Buttons::YesNo, 1, windowTitle()}) != core::Answer::Yes)
        return;
    replaceNet(base);
}

void MainWindow::replaceNet(const QString& basePath) {
    const QString netFile = basePath + netSuffix;
    const bool ownNet = pView->isOpen() && QFileInfo(pView->basePath() + netSuffix) == QFileInfo(netFile);
    if (!ownNet && store::isInUse(netFile)) {
        openNet(basePath);  // which tells why it leaves the net alone
        return;
    }
    // The net's own files make way for the new one: the net, its window settings (which place flags by the ids of
    // its elements) and its picture. The floor plan's settings and the room file describe the building and stay.
    // Each goes aside first and comes back should the new net not be made, so that a refusal loses nothing.
    const QString settings =
        basePath + QStringLiteral("_%1.zq3").arg(QString::fromLatin1(RcLinkContainer_t_::settingsName));
    const QString picture = basePath + QStringLiteral("_rc_pic.zq3");
    std::vector<std::pair<QString, QString>> aside;
    const auto restore = [&] {
        for (const auto& [file, moved] : aside) {
            QFile::remove(file);  // what a new net that failed half-way left there
            QFile::rename(moved, file);
        }
    };
    for (const QString& file : {netFile, settings, picture}) {
        if (!QFileInfo::exists(file))
            continue;
        const QString moved = file + QStringLiteral(".replaced");
        QFile::remove(moved);
        if (!QFile::rename(file, moved)) {
            restore();
            tell(core::Icon::Warning,
                 QStringLiteral("Das Netz %1 kann nicht durch ein neues ersetzt werden: die Datei %2 lässt sich "
                                "nicht entfernen. Das Netz bleibt, wie es ist.")
                     .arg(QDir::toNativeSeparators(basePath), QDir::toNativeSeparators(file)));
            return;
        }
        aside.emplace_back(file, moved);
    }
    if (!openNet(basePath)) {
        restore();
        // The window's own net, whose place the new one could not take, comes back into it.
        if (!pView->isOpen() && ownNet) {
            pNetLock.reset();
            openNet(basePath);
        }
        return;
    }
    for (const auto& entry : aside)
        QFile::remove(entry.second);
}

void MainWindow::openNetAsked() {
    if (!queryClose(QStringLiteral("ein anderes Netz geöffnet werden kann")))
        return;
    const QString file = applib::askFile(this, {.kind = core::FileRequest::Kind::Open,
                                                .title = QStringLiteral("Netz öffnen"),
                                                .start = netFolder(),
                                                .filter = QStringLiteral("Rohrnetze (*%1)").arg(netSuffix),
                                                .anyName = true});
    if (file.isEmpty())
        return;
    // A name typed past the filter may be any file, such as the net's window settings: taken as a base path, it
    // would make a new, empty net beside it, where the user asked to open one. A name the editor reads as a net's,
    // as "Neu…" does ("haus9.zq3"), opens that net when it is there.
    const QString base = netBaseOf(file);
    // The net's name alone is no file: the dialog lets it through, and a name of no net is refused here.
    if (!isNetCompanion(file) && !QFileInfo::exists(file) && !QFileInfo::exists(base + netSuffix)) {
        tell(core::Icon::Warning,
             QStringLiteral("Im Ordner %1 gibt es kein Netz „%2“.")
                 .arg(QDir::toNativeSeparators(QFileInfo(base).absolutePath()), QFileInfo(base).fileName()));
        return;
    }
    if (isNetCompanion(file) || !QFileInfo::exists(base + netSuffix)) {
        // Worded as a net file that cannot be read is, so that both name the file alike.
        tell(core::Icon::Warning,
             core::refusedFile(file, QStringLiteral("Die Datei ist keine Netzdatei: ein Netz wird mit seiner Datei "
                                                    "'<Name>%1' geöffnet.")
                                         .arg(netSuffix))
                 .text());
        return;
    }
    openNet(base);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (queryClose(QStringLiteral("das Fenster geschlossen werden kann"))) {
        // A closed window lets go of its net: the next window may open it.
        pNetLock.reset();
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace neteditor
