/// The view of a pipe net: a widget that is the model's drawing surface, host and status bar. It keeps
/// what the model draws as counted 2D primitives, paints the final ones from a cached picture and the
/// temporary ones on top, maps the mouse to the model, zooms, pans and turns the projection, and creates
/// the editing modes by their ids.
#pragma once

#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/document/recording_canvas.h"
#include "bldmodel/records/canvas.h"
#include "netview/primitive_store.h"
#include "pipecalc/net/link_container.h"

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QSize>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <source_location>
#include <span>
#include <tuple>
#include <vector>

namespace corelib {
class CZqErrList;
}

namespace netview {

using bldmodel::ZqRect_t_;
using corelib::ZqVectorLong_t_;

class NetView : public QWidget, public bldmodel::Canvas, public bldmodel::ViewHost, public bldmodel::StatusBar {
    Q_OBJECT
public:
    explicit NetView(QWidget* parent = nullptr);
    ~NetView() override;

    /// Opens the net with the base path (its files are "<base>_rcd.zq3" and "<base>_rcf.zq3"); a net that does
    /// not exist yet is made empty. Throws when the files cannot be read.
    void open(const QString& basePath, bldmodel::Dialogs* dialogs);
    /// Opens the net that a calculation object describes, and keeps its context while the net is open; a change
    /// of the net takes the calculated flag from the object's net.
    void open(std::shared_ptr<const bldmodel::ZqCalcData_t_> calcData, bldmodel::Dialogs* dialogs);
    bool isOpen() const { return pContainer != nullptr; }
    /// Saves the net; false when it could not.
    bool save();
    /// Whether the mode shows something placed that is no step yet (an element waiting for its turn): a save leaves
    /// it out, as the mode may still take it back.
    bool holdsUnendedStep() const;
    /// Ends what the mode holds as it is shown, as a step of its own, so that it is saved and can be undone; false
    /// when there was nothing to end or the net refused it as shown.
    bool endHeldStep();
    /// Starts an editing mode by its id.
    void startMode(std::int32_t id);
    /// Escape: the free mode, and the work of the mode left is dropped rather than kept for its tool's return.
    void breakOff();
    /// Makes a mode made elsewhere the current one. Unless `fresh`, a mode of the previous one's kind gives way to
    /// that one when it has work under way, which wakes with it; `fresh` for a mode that carries data of its own.
    void installMode(std::unique_ptr<bldmodel::ZqModeABC_t_> mode, bool fresh = false);
    /// Draws everything anew at the present zoom and origin.
    void refresh();
    /// Takes back what the show mode highlights under the pointer, and its quick info.
    void dropHover();
    /// Runs `read` on the net without what the mode shows of its own, and shows that again afterwards where the
    /// pointer left it: a preview's elements stand in the net while they are shown, yet are no part of it.
    void withoutPreview(const std::function<void()>& read);
    bool pointerInside() const;
    void undo();
    void redo();
    /// True when there is a usable selection and the picture shows it. Only then do the commands on the selection
    /// (delete, connect) take it.
    bool selectionShown() const;
    /// Counts the user's actions on the view (a click, a key, an undo, a deletion): what is told while one is under
    /// way belongs to it.
    std::uint64_t actionCount() const { return nActions; }
    /// Deletes the selection as one undo step after asking; nothing when no selection is shown.
    void deleteSelection();
    /// Makes the element the whole selection, drawn and counted, as a pick in the selection mode would.
    void selectOnly(std::uint32_t id);
    /// Fits the view to the picture: the elements of the heights shown (of the whole net where those hold none), the
    /// floor plan shown and, while they are shown, the flags.
    void zoomAll();
    /// Whether the view shows all that "Alles zeigen" brings into it, with the flags as last drawn.
    bool showsWhole() const { return showedWhole(size()); }
    /// The same for a view of that size, at the zoom and place this one has now.
    bool showedWhole(const QSize& room) const;
    /// True when the last net opened at the zoom and place its settings had kept; a fit of the view to a floor plan
    /// shown at the opening then leaves them.
    bool opensAtItsSavedView() const { return bViewRead; }
    /// Zooms about the middle of the view.
    void zoomBy(float factor);
    /// Zooms so that the model point at the pixel stays there.
    void zoomBy(float factor, const QPointF& fixed);
    void setProjectionKind(std::int32_t kind, float alpha, float beta);
    /// Shows the document's view dialog. Elements that the height range in force afterwards hides leave the
    /// selection, so that a delete or move does not reach what the user cannot see. True when confirmed; the
    /// caller draws the picture anew.
    bool showViewDlg(bool& viewChanged);
    /// Shows the heights of storey `storey` of the net's storey table (counted from 0), or every height for -1, as
    /// the storey box below the view offers them.
    void showStorey(std::int32_t storey);
    void setMoveModeOf(std::int32_t mode);
    /// Minutes between timed saves.
    void setSaveTimer(std::int32_t minutes);

    /// The size and docks of the window around the view, which the net's window settings keep beside the view's.
    struct Frame {
        QSize size;
        bool maximized = false;
        QByteArray docks;  ///< the window's own record of its docks and tool bars
    };
    /// What the window asks to keep at each save of the settings: nothing while it is as it opens.
    void keepFrame(std::function<std::optional<Frame>()> frame) { fFrame = std::move(frame); }
    /// What the settings of the open net kept of the window, if anything.
    const std::optional<Frame>& storedFrame() const { return oStoredFrame; }

    /// Starts a pipe-net mode (1000 … 1015) as its kind asks: the connect mode only on a selection (with `start`
    /// the free mode instead), the consumer modes with the window's data read again unless `start`. Throws when the
    /// mode cannot start.
    void startNetMode(std::int32_t mode, bool start);

    pipecalc::RcLinkContainer_t_& link() { return *pLink; }
    /// Gives new pipes and valves these values from now on; the window's settings file takes them with the next save,
    /// so that a net closed without saving leaves every file as it was.
    void setStartData(const pipecalc::RcNetStartData& data);
    /// Tests how the net's elements hang together; the findings replace the list's messages. True without any.
    bool checkNet(corelib::CZqErrList& messages);
    bldmodel::ZqDataContainer_t_& container() { return *pContainer; }
    bldmodel::Zq3dData_t_& document() { return *pDocument; }
    PrimitiveStore& store() { return aStore; }
    QString basePath() const { return sBasePath; }

    // Canvas
    void setMode(std::int32_t mode) override;
    void startDraw() override {}
    void growBondingBox(bldmodel::ZqWinData_t_&) override {}
    void layerWin(bldmodel::ZqWinData_t_&, std::int32_t) override {}
    void colorWin(bldmodel::ZqWinData_t_&, std::int32_t) override {}
    void colorElem(bldmodel::ZqElementsABC_t_&, std::int32_t) override {}
    void color(std::int32_t color) override;
    void colorRGB(std::int32_t rgb) override;
    void resetColorWin(bldmodel::ZqWinData_t_&) override {}
    void resetColor() override;
    void thickWin(bldmodel::ZqWinData_t_&, std::int32_t) override {}
    void thickElem(bldmodel::ZqElementsABC_t_&, std::int32_t) override {}
    void thick(std::int32_t thick) override { lThick = thick; }
    void resetThickWin(bldmodel::ZqWinData_t_&) override {}
    void resetThick() override { lThick = 0; }
    void styleWin(bldmodel::ZqWinData_t_&, std::int32_t) override {}
    void styleElem(bldmodel::ZqElementsABC_t_&, std::int32_t) override {}
    void style(std::int32_t style) override;
    void dash(std::span<const float> lengths, float scale, float offset) override;
    void resetStyleWin(bldmodel::ZqWinData_t_&) override {}
    void resetStyle() override { style(0); }
    void pointWin(bldmodel::ZqWinData_t_&, const ZqVectorLong_t_&, std::int32_t) override {}
    void point(const bldmodel::ZqPoint_t_& at) override;
    void lineWin(bldmodel::ZqWinData_t_&, const ZqVectorLong_t_&, const ZqVectorLong_t_&, std::int32_t) override {}
    void line(const bldmodel::ZqPoint_t_& from, const bldmodel::ZqPoint_t_& to) override;
    void polyline(const bldmodel::ZqPoint_t_* points, std::int32_t count) override;
    /// The extent in standard units at the present zoom.
    void textSize(const QString& text, bldmodel::ZqPoint_t_& size) override;
    void textVisible(bool visible) override { bTextVisible = visible; }
    void text(const bldmodel::ZqPoint_t_& at, const QString& text) override;
    void fixSizedText(const bldmodel::ZqPoint_t_& at, const QString& text) override;
    void freePart(bldmodel::ZqElementsABC_t_&, std::int32_t) override {}
    void cuboid(bldmodel::ZqElementsABC_t_&, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                std::int32_t) override {}
    void moveOrigin(const bldmodel::ZqPoint_t_& by) override;
    void zoom(std::int32_t mode, const ZqRect_t_& to) override;
    ZqRect_t_ visibleArea() const override;

    // ViewHost
    /// Opens the element's form.
    void showElement(std::int32_t id, std::int16_t part, bool zoom) override;
    void loadData(corelib::CZqXml& settings) override;
    void saveData(corelib::CZqXml& settings) override;
    void stopMask(bool doEvent) override;
    void showUserInfo(const QString& tip) override;
    void showQuickinfo(const core::Variant& data) override;
    void showDrawInfo(bool visible, bool dxf, float height, bool length, float lengthValue, float x, float y, float z,
                      bool outVisible) override;
    bool saveActualPic(const QString& path) override;
    QString boxTitle() const override;
    QString getFlagName(std::int32_t name) override;
    QString getElementName(std::int32_t kind, std::int32_t mutant) override;
    void sendModiNames(std::int32_t currentMode, std::int32_t previousMode) override;
    void sendUndoState(bool undo, bool redo) override;
    void setMode(std::int32_t mode, bool start) override;
    void setMoveMode(std::int32_t mode) override;
    void noDataMask() override;
    void loadMaskData(std::int32_t mask, std::uint32_t id) override;
    // The window keeps its tool bars docked and has no tool box that opens at the pointer, and it shows whether the
    // DXF background is on in its own dialog: the notices to open or close one, and of the background, need no
    // answer here.
    void openToolBox(std::int32_t, std::int32_t) override {}
    void closeToolBar() override {}
    QString getFlagNameShort(std::int32_t name) override;
    QString getEnumName(std::int32_t flagName, std::int32_t flagPart, std::int32_t entry) override;
    void isColored(bool colored) override;
    void isFlaged(bool flaged) override;
    void isDxfOn(bool) override {}
    QString getColorDescName(std::int32_t name) override;
    std::optional<bldmodel::ZqPoint_t_> setMousPos(std::int32_t x, std::int32_t y) override;

    // StatusBar
    void setStatusValues(const std::vector<core::Variant>& values) override;
    void setStatusText(const QString& text) override;
    void showEditOutcome(const QString& text) override;
    void initVisibleRange(const QString& current, const QString& description, const QStringList& entries) override;

    /// The view's line below it: the cursor's place (m), the length drawn from the start when there is one, the
    /// height over the level when it is not 0, and whether the cursor lies outside the storey shown.
    static QString drawInfoText(const std::array<float, 3>& at, std::optional<float> length, float height,
                                bool outside);
    /// The longest such line of a net in a building, for the room the line keeps.
    static QString longestDrawInfo();

    /// Screen pixel and standard projection units.
    QPointF toPixel(const bldmodel::ZqPoint_t_& p) const;
    bldmodel::ZqPoint_t_ toStandard(const QPointF& pixel) const;

Q_SIGNALS:
    void modeChanged(std::int32_t current, std::int32_t previous);
    void undoStateChanged(bool undo, bool redo);
    void moveModeChanged(std::int32_t mode);
    /// The text of the current hint.
    void statusText(const QString& text);
    /// The number of selected elements that a mode showing the selection tells with its hint, -1 in other modes.
    void selectionCount(int count);
    /// What the last copy, move or turn of the selection left undone; empty when it did all.
    void editOutcome(const QString& text);
    void coordinates(const QString& text);
    void maskRequested(std::uint32_t id);
    /// The element just placed waits for its text, which the form shown for it takes from the keys.
    void textAwaited(std::uint32_t id);
    void maskClosed();
    void visibleRange(const QStringList& entries, const QString& current);
    /// A model call of the view failed; the user has been told. `kind` is the error's number, `text` its
    /// description from the place it was caught in down to its cause.
    void errorRaised(std::int32_t kind, const QString& text);
    /// The net's file was just written anew, by whichever save.
    void netWritten();
    /// The whole picture was drawn anew, its flags laid out for it: how many it leaves out may have changed.
    void pictureRedrawn();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    /// The pointer has left the view: the mode draws no help line to where it was.
    void pointerGone();
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// Draws the picture anew after an undo or a redo and restarts the mode.
    /// After an undo or redo: the restarted mode meets the pointer where it rests now, or nothing when it is away.
    void meetPointerAfterStep();
    void afterStep();
    /// Hands what the mode holds, placed but not yet a step, to the undo stack as a step of its own; false when
    /// nothing was handed.
    bool holdStep(bldmodel::ZqModeABC_t_& mode);
    /// Takes away the notice of a copy or move that has been undone.
    void dropStaleOutcome();
    /// Hands the pointer's place to the mode, as a move of the mouse does.
    void handPointer(const QPointF& pixel);
    /// Tells the status line where the mode's cursor is.
    void tellCursor();
    /// The element whose inscription a click would switch while the view shows no inscriptions; 0 if none.
    std::uint32_t inscriptionSwitchedUnseen() const;
    /// Says what the switch of the element's inscription did, which the picture does not show.
    void tellInscriptionSwitched(std::uint32_t id);
    void openWith(std::unique_ptr<bldmodel::ZqCalcData_t_> calc, bldmodel::Dialogs* dialogs);

    void add(Primitive::Kind kind, Primitive::Points points, const QString& text = {}) {
        add(kind, std::move(points), text, lDrawMode);
    }
    void add(Primitive::Kind kind, Primitive::Points points, const QString& text, std::int32_t mode);
    void paintPrimitive(QPainter& painter, const Primitive& p, bool temporary) const;
    /// Hands the store what the group drawn inverted as one holds, each primitive once.
    void invertGroup();
    void rebuildPicture();
    ZqVectorLong_t_ modelPoint(const bldmodel::ZqPoint_t_& mouse) const;
    /// `pointed`, the model point under the pointer, put on the axis of the free plane through the start that the
    /// pointer holds within the catch radius, while a line is drawn with the raster on.
    /// Whether a step of the model is under way, a question of it waiting for its answer: beeps when so.
    bool stepUnderWay() const;
    ZqVectorLong_t_ heldOnAxis(const ZqVectorLong_t_& pointed) const;
    /// The extent of what "Alles zeigen" fits, standard units; with `withFlags` the flags' boxes as last drawn too.
    /// Unjustified when there is nothing to show.
    ZqRect_t_ pictureExtent(bool withFlags) const;
    /// Whether the mode draws or measures from its start point.
    static bool drawsFromStart(const bldmodel::ZqModeABC_t_& mode);
    /// Whether the mode draws something from its start to the cursor, whose length the status line can tell.
    bool drawsAWay(const bldmodel::ZqModeABC_t_& mode) const;
    /// Metres between two model points.
    /// After a click: where the pointer's way to the next model point is counted from.
    void takeStartBack(const bldmodel::ZqPoint_t_& mouse, ZqVectorLong_t_ clicked);
    /// Runs a model call; a failure is shown with its place and does not leave the handler. False then.
    bool guarded(const std::function<void()>& call,
                 std::source_location where = std::source_location::current()) noexcept;
    /// Holds the notices of the undo state back while one user action runs; the last goes out when it ends.
    class NoticeBatch {
    public:
        explicit NoticeBatch(NetView& view);
        ~NoticeBatch();
        NoticeBatch(const NoticeBatch&) = delete;
        NoticeBatch& operator=(const NoticeBatch&) = delete;

    private:
        NetView& rView;
    };
    /// Tells the window of the undo state unless it told this very state last.
    void noticeUndoState(bool undo, bool redo);

    std::unique_ptr<pipecalc::RcLinkContainer_t_> pLink;
    std::unique_ptr<bldmodel::ZqDataContainer_t_> pContainer;
    std::unique_ptr<bldmodel::Zq3dData_t_> pDocument;
    std::unique_ptr<bldmodel::RecordingCanvas> pRecorder;
    QString sBasePath;
    /// The quick info of the element under the pointer; it stands in for the mode's hint as the tooltip.
    QString sQuickInfo;
    /// Where the mode last learnt the pointer to be, standard units; none once the pointer left the view or a net
    /// opened, until it moves in the view again.
    std::optional<bldmodel::ZqPoint_t_> oHandedPointer;
    std::shared_ptr<const bldmodel::ZqCalcData_t_> pKeptCalcData;

    PrimitiveStore aStore;
    QPixmap aPicture;
    bool bPictureValid = false;
    bool bRedrawing = false;  ///< the whole net is drawn anew
    std::int32_t lDrawMode = 0;
    /// What the group drawn inverted as one has drawn so far, with the mode each primitive came in.
    std::vector<std::pair<Primitive, std::int32_t>> aGroup;
    std::int32_t lColor = 2;
    bool bRgb = false;
    bool bColorHeld = false;
    std::int32_t lThick = 0;
    std::int32_t lStyle = 0;
    float fDashScale = 0;
    float fDashOffset = 0;
    /// The dash patterns that primitives of style `Primitive::dashStyle` + i are painted with; they stay while the
    /// view lives, since the store keeps primitives that name them.
    std::vector<std::vector<float>> aDashes;
    bool bTextVisible = true;
    /// The widths in pixels of the texts measured in `aMeasuredFont`, and its line height: a flag's lines are
    /// measured each time the net is drawn anew, at every zoom step, and shaping a text costs more than drawing it.
    QFont aMeasuredFont;
    QHash<QString, int> aTextWidths;
    int nTextHeight = 0;

    float fZoom = 0.05f;              ///< pixels per standard unit
    QPointF aOrigin;                  ///< standard units at the widget's top left
    std::optional<QPointF> aPanFrom;  ///< pixel of the last move while the middle button pans
    bldmodel::ZqPoint_t_ aStart;      ///< the reference point of the mode, standard units
    ZqVectorLong_t_ vStart3d;         ///< its model point
    /// From the start to the pointer's place that stands for it, standard units: a place on the drawing, which a zoom
    /// or a pan leaves where it is.
    bldmodel::ZqPoint_t_ aWayShift;
    bool bOpening = false;
    /// Whether a click in the view, or the start the window was saved with, has given the modes a start point.
    bool bStartGiven = false;
    bool bPlacingFlag = false;           ///< a double click of the flag mode is being handled
    std::array<float, 3> aSegmentEnd{};  ///< the end of the last measured segment, metres
    /// While a net opens: its settings gave the zoom and place the net was left at.
    bool bViewRead = false;
    std::function<std::optional<Frame>()> fFrame;
    std::optional<Frame> oStoredFrame;
    std::int32_t lStoredMode = 6;
    int nNoticeBatch = 0;
    /// The user's actions on the view so far: each outermost notice batch (a click, a key, an undo) is one.
    std::uint64_t nActions = 0;
    /// Model calls under way: a redraw the model asks for from inside one leaves the mode's drawing to that call.
    int nModelCalls = 0;
    std::optional<std::pair<bool, bool>> aHeldNotice;
    /// What the last notice told: undo and redo offered, the steps and atoms on the undo stack.
    std::optional<std::tuple<bool, bool, std::size_t, std::size_t>> aToldState;
    /// While a copy or move's notice of what it left out stands: the steps on the undo stack before that edit.
    std::optional<std::size_t> oOutcomeSteps;
    QTimer aSaveTimer;
};

}  // namespace netview
