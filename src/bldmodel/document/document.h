/// The 3D document of one view of a net window: the projection, the drawing primitives that every
/// element draws through, the search for elements under the mouse, and adding, removing and replacing
/// elements with their undo notes. It owns no window: it draws on a `Canvas` and talks to a `ViewHost`.
#pragma once

#include "bldmodel/net/net_editing.h"
#include "bldmodel/net/targets.h"
#include "bldmodel/records/canvas.h"
#include "bldmodel/records/values.h"
#include "bldmodel/records/win_data.h"
#include "corelib/errors/exception.h"
#include "corelib/math/vectors.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace bldmodel {

using corelib::ZqVectorFloat_t_;
using corelib::ZqVectorLong_t_;
class ZqDataContainer_t_;
class ZqElementsABC_t_;
class ZqElementList_t_;
class ZqCalcElementList_t_;
class Zq3dReverse_t_;
class Zq2dSearchListABC_t_;
class Zq3dInscriptionContainer_t_;
class ZqDxfLayerContainer_t_;
struct ZqWinData_t_;

/// Mode ids that the document and the modes send to the host.
enum ZqMode_t_ : std::int32_t {
    ZqMode_ChangeElem = 3,
    ZqMode_GroupData = 8,
    ZqMode_ShowFlagMove = 31,
    ZqMode_XYmain = 38,
    ZqMode_XYfree = 39,
    ZqMode_XYZmain = 40,
    ZqMode_ZoomWin = 47,
    ZqMode_ZoomDxfStart = 48,
    ZqMode_ZoomDxfEnd = 49,
};

/// Mode ids of the view and editing modes of the building model.
enum ZqModeId_t_ : std::int32_t {
    ZqMode_Branch = 0,
    ZqMode_BranchAdd = 1,
    ZqMode_Free = 6,
    ZqMode_Select = 20,
    ZqMode_SelectAdd = 21,
    ZqMode_SelectCopy = 23,
    ZqMode_SelectMove = 25,
    ZqMode_SelectRotMir = 28,
    ZqMode_Show = 29,
    ZqMode_ZoomAll = 45,
    ZqMode_MoveWin = 46,
    ZqMode_Universal = 50,
    ZqMode_GlobalFlag = 51,
};

class Zq3dData_t_ : public ZqNetViewABC_t_ {
public:
    enum class ErrorType { UnknownProjection = 0 };
    class Error_t_ : public corelib::ClassError<ErrorType> {
    public:
        explicit Error_t_(ErrorType type, const QString& detail = {}, Position where = Position::current());
    };

    /// Zoom bounds.
    static constexpr float maxZoom = 4.0f;
    static constexpr float minZoom = 0.0005f;
    static constexpr float minZoomUnbounded = 1.1e-6f;
    /// Five view units are within reach of the mouse.
    static constexpr float catchUnits = 5.0f;

    Zq3dData_t_();
    Zq3dData_t_(const Zq3dData_t_&) = delete;
    Zq3dData_t_& operator=(const Zq3dData_t_&) = delete;
    ~Zq3dData_t_() override;

    // Set-up and binding

    /// The drawing surface; may be replaced.
    void init(Canvas* canvas);
    bool isInit() const { return pCanvas != nullptr; }
    /// Binds the document to the model of a net window; the element list's first element is the 3D mouse.
    void init(ViewHost* host, ZqDataContainer_t_& container);
    void reset() { pHost = nullptr; }
    void connect(const Zq3dData_t_& other);
    /// Makes the document a print copy of the screen document: it shares that document's model, hit search,
    /// inscriptions and the drawings its elements keep for that view, and takes over its zoom, projection,
    /// background place and the background and visibility flags. It must not outlive the screen document.
    void connectPrint(const Zq3dData_t_& screen);
    bool isPrint() const { return nPrintOwnId != 0; }
    /// The host view; null when there is none.
    ViewHost* get3dBase() const { return pHost; }
    Canvas* canvas() const { return pCanvas; }
    std::uint16_t getViewId() const override { return nId; }
    ZqDataContainer_t_* getDataContainer() const override { return pDataContainer; }
    ZqCalcElementList_t_* getElemList() const override { return pElemList; }
    ZqElementsABC_t_* getMouse() const { return pMouse; }
    Zq2dSearchListABC_t_* getSearchList() const override { return pSearchList; }
    Zq2dSearchListABC_t_* getInfoSearchList() const override { return pInfoSearchList; }
    /// While a new drawing of the whole picture lays its flags out, they enter the flag search together at the
    /// end.
    void flagDrawn(ZqElementsABC_t_& e) override;
    /// A preview's flag keeps clear of the flags on the picture, those of the preview drawn before it included:
    /// it takes the nearest free place beside its element, or is left out of the preview.
    bool previewFlagPlace(ZqElementsABC_t_& e, ZqRect_t_& flag) override;
    bool holdsFlagSearch() const { return bFlagSearchHeld; }
    /// A mode draws what it shows before its click: the new elements and the pieces of those they cut.
    void drawsPreview(bool preview) { bDrawsPreview = preview; }
    bool drawsPreview() const { return bDrawsPreview; }
    Zq3dInscriptionContainer_t_* getInscriptions() const override { return pInscriptions; }
    ZqNameTable_t_<ZqElementInfo_t_>* shownInscriptionFlags() const override;
    const ZqColorElements_t_* colorElements() const override;
    const ZqNameTable_t_<ZqColorElementInfo_t_>* colorItems() const override;
    const ZqCalcData_t_* calcData() const override;
    const ZqNetKindContext_t_* kindContext() const override;

    std::int32_t getFlag(std::int32_t mask) const override { return lFlags & mask; }
    void setFlag(std::int32_t mask) override { lFlags |= mask; }
    void resetFlag(std::int32_t mask) override { lFlags &= ~mask; }

    std::uint32_t getNewId();
    void minimizeId() override;
    /// 1 in the plan view, else 0.
    std::int16_t getInfoRectIndex() const override { return eProjection == ZqProjection_Top ? 1 : 0; }
    void testSelectedElementsOnRange();
    void setMoveMode(std::int32_t mode);
    std::int32_t getMoveMode() const override { return lMoveMode; }
    void notifyMoveMode();
    bool setZoom(float zoom, bool bounded);
    float getZoom() const override { return fZoom; }
    float getCatch() const { return fCatch; }
    std::int32_t getCatchLong() const override { return lCatch; }
    std::int64_t getCatchSquare() const override { return lCatchSquare; }

    std::int32_t getLowerVisible() const override { return lLowerVisible; }
    std::int32_t getUpperVisible() const override { return lUpperVisible; }
    /// The visible height range, internal units; it applies while the whole building is not shown.
    void setVisibleRange(std::int32_t lower, std::int32_t upper) {
        lLowerVisible = lower;
        lUpperVisible = upper;
    }
    const ZqVectorLong_t_& getWorkPoint() const override { return vWorkPoint; }
    void setWorkPoint(const ZqVectorLong_t_& p) { vWorkPoint = p; }
    /// Where the DXF background lies, internal units.
    const ZqVectorLong_t_& dxfPos() const { return vDxfPos; }
    void setDxfPos(const ZqVectorLong_t_& p) { vDxfPos = p; }

    // Projection

    void setProjection(std::int32_t kind, float alpha, float beta);
    std::int32_t getProjection() const { return eProjection; }
    float getAlpha() const { return fAlpha; }
    float getBeta() const { return fBeta; }
    void calcProjection();
    ZqPoint_t_ projectionStandard(const ZqVectorLong_t_& p) const override;
    ZqVectorLong_t_ getPoint3D(const ZqPoint_t_& m) const;
    ZqVectorFloat_t_ getPointXYplane(const ZqPoint_t_& m) const;
    std::int32_t getAxes() const { return lAxes; }
    const ZqVectorFloat_t_& getViewDir() const override { return vViewDir; }
    std::uint32_t getHitCount(const ZqRect_t_& rect) override;

    // Drawing primitives

    void setMode(std::int32_t mode) override;
    void startDraw() override;
    void growBondingBox(ZqWinData_t_& data) override;
    void layer(ZqWinData_t_& data, std::int32_t n) override;
    void drawColor(ZqWinData_t_& data, std::int32_t color) override;
    void resetColor(ZqWinData_t_& data) override;
    void drawThick(ZqWinData_t_& data, std::int32_t thick) override;
    void resetThick(ZqWinData_t_& data) override;
    void drawStyle(ZqWinData_t_& data, std::int32_t style) override;
    void resetStyle(ZqWinData_t_& data) override;
    void drawColor(ZqElementsABC_t_& element, std::int32_t part) override;
    void drawColor(std::int32_t color) override;
    void drawColorRGB(std::int16_t r, std::int16_t g, std::int16_t b) override;
    void drawColorRGB(std::int32_t rgb) override;
    void drawColorZqRainbow(std::int32_t p);
    void resetColor() override;
    void drawThick(ZqElementsABC_t_& element, std::int32_t part) override;
    void drawThick(std::int32_t thick) override;
    void resetThick() override;
    void drawStyle(ZqElementsABC_t_& element, std::int32_t part) override;
    void drawStyle(std::int32_t style) override;
    /// The dash pattern of the lines that follow (the canvas's `dash`).
    void drawDash(std::span<const float> lengths, float scale, float offset);
    void resetStyle() override;
    void drawPoint(ZqWinData_t_& data, const ZqVectorLong_t_& at, std::int32_t part) override;
    void drawPoint(const ZqPoint_t_& at) override;
    void drawLine(ZqWinData_t_& data, const ZqVectorLong_t_& from, const ZqVectorLong_t_& to,
                  std::int32_t part) override;
    void drawLine(ZqWinData_t_& data, const ZqVectorLong_t_* points, std::int32_t count, std::int32_t part) override;
    void drawLine(const ZqPoint_t_& from, const ZqPoint_t_& to) override;
    void drawLine(const ZqPoint_t_* points, std::int32_t count) override;
    void drawRect(const ZqPoint_t_& p, const ZqPoint_t_& q) override;
    ZqPoint_t_ getTextSize(const QString& text) override;
    void textVisible(bool visible) override;
    bool takesPictureBack() const override { return lCanvasMode == 1 && !bTextsOn; }
    bool drawsOwnPicture() const override { return !isPrint() && !writesFile(); }
    void drawText(const ZqPoint_t_& at, const QString& text) override;
    void drawFixSizedText(const ZqPoint_t_& at, const QString& text) override;
    void drawFreePart(ZqElementsABC_t_& element, std::int32_t part) override;
    void drawCuboid(ZqElementsABC_t_& element, std::int32_t color, std::int32_t dx, std::int32_t dy, std::int32_t dz,
                    std::int32_t flag) override;
    void moveOrigin(const ZqPoint_t_& by);
    void zoom(std::int32_t mode, const ZqRect_t_& rect);
    void zoomDxf(bool start);
    /// DXF layers while writing a DXF file.
    void layer(std::int32_t n) override;
    void layerVirtual(std::int32_t n) override;
    bool writesFile() const override { return pCanvas && pCanvas->writesFile(); }

    static std::int32_t getWQcolor(std::int32_t color);
    static std::int32_t getColorZqRainbow(std::int32_t p);

    bool startDrawSelectedElements(std::int32_t color);
    void endDrawSelectedElements(bool colored);
    /// Switches the highlight of the listed elements that the document flag tells of: on while it is clear, off
    /// while it is set; a stroke that several of them draw stays highlighted while any one is. With flag 0 the list
    /// is drawn inverted, and the same call again takes it back.
    ZqRect_t_ drawSelectedElements(const ZqIdList_t_& ids, std::int32_t flag, std::int32_t color);
    ZqRect_t_ drawSelectedElements(ZqElementList_t_& list, std::int32_t flag, std::int32_t color);
    void drawSelection(bool show);
    /// Draws the frame of a drawn selection anew round what it holds now, after elements joined or left it.
    void reframeSelection();
    void showSelection(bool show);
    void drawMaskElems();
    void drawHelpRect(ZqRect_t_ rect);
    /// A new picture (draws every element in 3D), or the elements that meet the rectangle in 2D.
    void redraw(bool fresh, const ZqRect_t_& rect = ZqRect_t_(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX));
    /// Writes the window as a DXF file; false when it could not be written (reported through the `Ui`).
    bool drawDxf(const QString& path, ZqDxfLayerContainer_t_& layers);

    // What editing the net does to this view

    /// The editing of the net the document is bound to.
    ZqNetEditing_t_& netEditing() const override;
    void show(ZqElementsABC_t_& element) override;
    void hide(ZqElementsABC_t_& element) override;
    void showChanged(ZqElementsABC_t_& element) override;
    void forget(const ZqElementsABC_t_* gone, ZqElementsABC_t_* replacement, bool destroyed) override;
    /// An element that never became part of the net is about to be freed: it leaves the hit lists, and nothing of
    /// the window keeps pointing at it.
    void dropUnplaced(ZqElementsABC_t_* element);

    // Search

    /// The element of highest priority under a screen point; `first` takes the first hit whatever its priority.
    ZqElementsABC_t_* findElem(const ZqPoint_t_& at, bool visibleOnly, bool first);
    ZqElementsABC_t_* findElem(const ZqVectorLong_t_& at, bool visibleOnly);
    /// Fills the data container's found list with the elements near a 3D position.
    bool findElements(const ZqVectorLong_t_& at, bool visibleOnly);
    bool findElements(const ZqPoint_t_& at, bool visibleOnly);
    ZqElementsABC_t_* findMaskElement(const ZqPoint_t_& at);
    ZqElementsABC_t_* findInfoElement(const ZqPoint_t_& at);
    /// The elements near a 3D position, without touching the found list.
    std::vector<ZqElementsABC_t_*> elementsNear(const ZqVectorLong_t_& at, bool visibleOnly);

    // Settings dialogs

    /// Asks the window options and takes them over; true exactly when the comfort-symbol switch changed, so that
    /// the elements must be drawn again. The raster keeps whole centimetres.
    bool showOptionsDlg();
    /// The raster size in internal units for a size in metres, rounded to whole centimetres first.
    static std::int32_t rasterUnits(float metres);
    /// Lets the user edit the flag settings in the settings document and rebuilds the flag tables from it;
    /// true when confirmed.
    bool showFlagDlg();
    /// The same for the colour settings; the chosen colouring's line becomes the one that colours.
    bool showColorDlg();
    /// Asks the projection, the visible height range and the background, and takes them over; true when
    /// confirmed. `viewChanged`, written only then, tells whether the projection or the place of the
    /// background changed, so that the whole picture must be drawn anew.
    bool showViewDlg(bool& viewChanged);
    /// Places the flags of the visible or the selected elements anew as one undo step; true when confirmed.
    bool showFlagMoveDlg();
    /// Gives each flag drawn for the first time since it was last off the picture a place of its own: one that
    /// stands where its element proposes, over another flag or an element's drawing, moves aside to the nearest
    /// free place, by a shift on the screen that this view keeps and the net file does not. Flags already shown
    /// stay where they are. One whose lines an edit or a calculation changed gives way anew as a new one does, and
    /// the others stay; at another zoom, projection or screen, or after the flag settings changed, every flag that
    /// no user placed is given its place anew. Placed flags never move.
    void placeNewFlags();
    /// The flags that stood where the step just done has put a body give way at its end as new ones do: a body
    /// turned about a point comes to lie where the flags beside that point stood.
    void clearFlagsOffMovedBodies();
    /// The runs of the elements a step noted, as they stand once it is done or taken back, show their flags: a
    /// pipe let go of its neighbour is not drawn again, yet the run it was part of may hand it the flag.
    void drawRunFlagsAfter(const std::vector<std::uint32_t>& ids);
    /// Draws anew the elements whose drawing took in others that the step just done or taken back has changed: a pipe
    /// whose arrows kept clear of a partner that has moved away. Their highlight goes with them. `changes` holds the
    /// elements the step changed as they were before it; only the elements drawn with them are looked at.
    void drawOutdated(const Zq3dReverse_t_& changes);
    /// The places the picture gave the flags of the elements, by id, as they stand: a step keeps those of the
    /// flags it did not note whose places the flags new after it changed.
    std::vector<std::pair<std::uint32_t, ZqFlagPlacing_t_>> flagPlacings();
    /// Notes in `step` the flags of `before` that stand elsewhere now.
    void keepMovedFlags(const std::vector<std::pair<std::uint32_t, ZqFlagPlacing_t_>>& before, Zq3dReverse_t_& step);
    /// How many times the picture has laid out all of its flags anew.
    std::uint64_t flagLayout() const { return nFlagLayouts; }
    /// Every flag that no user placed takes its place anew, as at a zoom to this scale, and `step` keeps where each
    /// that moves stood before. An undo or redo whose step was kept on a picture laid out anew since does so: the
    /// places the step kept would mix with those the new layout gave the others.
    void layFlagsAnew(Zq3dReverse_t_& step);
    /// The flags of the elements an undo or redo gave back stand where the step kept them: they are flags on the
    /// picture, not new ones that give way to those around them. One the step kept at another zoom stands elsewhere
    /// now and takes a place at this one.
    void takeBackFlags(const std::vector<std::uint32_t>& ids);
    /// Before a drawing of the whole picture at another zoom or in another projection: the flags left out for
    /// want of room at the last are drawn again, to ask for their room anew.
    void forgetFlagsLeftOut();
    /// How many flags of visible elements the picture leaves out at this zoom for want of room near them.
    std::size_t flagsLeftOut();

    // Questions to the user, through the window's dialogs

    enum ZqTestSelection_t_ : std::int32_t {
        ZqTestSelection_ask = 0,
        ZqTestSelection_none = 1,
        ZqTestSelection_kept = 2
    };
    /// Tells that the net has no root.
    void noRoot();
    bool queryAllVisible();
    /// Asks before `count` selected elements are deleted.
    bool queryDelSelection(std::int32_t count);
    /// When a save is due: asks whether to save now, and saves; true when it saved. The question is not repeated
    /// until a save is due again.
    bool querySaveNow(const QString& netKind, const QString& path);
    /// Whether there is a selection to work on: kind 0 offers a selection blocked by a change of the net back to
    /// the user, kind 1 only tells that there is none, kind 2 takes a blocked selection as it is.
    bool testSelection(std::int32_t kind);

    // Mouse

    void tie(ZqPoint_t_& start, ZqVectorLong_t_& start3d, const ZqPoint_t_& mouse, const ZqVectorLong_t_& cur3d);
    void down(ZqPoint_t_& start, ZqVectorLong_t_& start3d, const ZqPoint_t_& mouse, const ZqVectorLong_t_& cur3d);
    /// The release: the mode has the point of the press or the last move.
    /// The button let go at `mouse`; `cur3d` is the model point there as the view computed it, not snapped.
    void up(const ZqPoint_t_& mouse, const ZqVectorLong_t_& cur3d);
    void doubleClick();
    /// Asks the host view to put the mouse pointer there and answers where it went, nothing where it stayed; without
    /// a host view this is an error.
    std::optional<ZqPoint_t_> setMousPos(const ZqPoint_t_& at);
    std::int32_t getErrorKind();
    /// The model point `cur3d` on the raster, when it is on, as the pointer's way from `start3d` goes in the move
    /// mode: along an axis the way's length is snapped and the start's other coordinates stay; in a free plane the
    /// point's two coordinates in the plane are snapped and the start's third one stays.
    ZqVectorLong_t_ snapToRaster(const ZqVectorLong_t_& start3d, ZqVectorLong_t_ cur3d) const;

private:
    /// Draws the elements that `each` hands to the function it is given in the highlight colour, switching the
    /// highlight that `flag` tells of (none: one drawn and taken back by the same call); toggles the flag and
    /// answers the elements' rectangle.
    template <typename Each>
    ZqRect_t_ drawHighlighted(std::int32_t flag, std::int32_t color, Each&& each);
    /// Hands the mode the pointer, its start and the model point under the pointer; true when that point moved.
    bool setModeData(const ZqPoint_t_& mouse, const ZqPoint_t_& start, const ZqVectorLong_t_& start3d,
                     ZqVectorLong_t_ cur3d);
    void setAreaVectors();
    /// The document draws into the element data of view `id`; its own id is kept for the print.
    void manipulateId(std::uint16_t id);
    /// Notes the flags the picture shows now; answers the elements whose flags were not shown before.
    std::vector<ZqElementsABC_t_*> noteShownFlags();

    std::uint16_t nId;
    ZqDataContainer_t_* pDataContainer = nullptr;
    ZqCalcElementList_t_* pElemList = nullptr;
    ZqElementsABC_t_* pMouse = nullptr;
    Zq2dSearchListABC_t_* pSearchList = nullptr;
    Zq2dSearchListABC_t_* pInfoSearchList = nullptr;
    Zq3dInscriptionContainer_t_* pInscriptions = nullptr;
    std::int32_t lFlags = AllVisible;
    ZqVectorLong_t_ vDxfPos;         ///< where the DXF background lies, internal units
    std::int32_t lUpperVisible = 0;  ///< upper bound of the visible height range, internal units
    std::int32_t lLowerVisible = 0;  ///< lower bound of the visible height range, internal units
    std::int32_t eProjection = ZqProjection_Isometrie;
    /// The screen axes of the projection kind before the turn: model directions, no unit.
    ZqVectorFloat_t_ vBaseX, vBaseY;
    float fAlpha = 0;  ///< turn about the vertical axis, degrees
    float fBeta = 0;   ///< tilt about the X axis after that turn, degrees
    /// The screen axes after the turn: a model point (internal units) dotted with them gives its place in the
    /// standard projection, internal units.
    ZqVectorFloat_t_ vScreenX, vScreenY;
    /// From the standard projection back into the model, and the direction of view (a unit vector).
    ZqVectorFloat_t_ vInverseX, vInverseY, vViewDir;
    float fZoom = 0.02f;  ///< pixels per internal unit of the standard projection
    /// The catching distance (five pixels at the zoom), internal units of the standard projection, and its
    /// square; `lCatch`/`lCatchSquare` the same rounded.
    float fCatch = 0;
    float fCatchSquare = 0;
    std::int32_t lCatch = 0;
    /// The frame drawn with the selection's highlight, so that taking the highlight back takes the same frame
    /// back, though the selection grew or shrank in between.
    ZqRect_t_ aSelectionFrame;
    std::int64_t lCatchSquare = 0;
    std::int32_t lAxes = 0;
    ZqVectorFloat_t_ aAxes[3];
    /// Three sectors of the screen plane, each bounded by two directions of the standard projection: the sector a
    /// mouse movement falls into chooses the pair of model axes it is taken along. Only the directions count.
    ZqPoint_t_ aAreaVectors[6];
    /// A print document's own view id; 0 in a screen document.
    /// The canvas's drawing mode and whether it writes texts, as last set.
    std::int32_t lCanvasMode = 0;
    bool bTextsOn = true;
    std::uint16_t nPrintOwnId = 0;
    std::int32_t lMoveMode = ZqMove_XYZ;
    ZqVectorLong_t_ vWorkPoint;  ///< the point the mouse works at, internal units
    ViewHost* pHost = nullptr;
    Canvas* pCanvas = nullptr;
    /// The flags shown at the last look, each as its element's id times two plus its set of boxes, sorted.
    std::vector<std::uint64_t> aShownFlags;
    /// The zoom, the projection and the part of the drawing on the screen the shown flags were given their places for.
    struct FlagSight_t_ {
        float zoom;
        std::int32_t projection;
        float alpha;
        float beta;
        ZqRect_t_ screen;
        /// The heights shown, both 0 while every height is: another storey shows other flags.
        std::int32_t lower;
        std::int32_t upper;
        /// The reading of the flag settings the flags show: lines ticked or unticked change every flag at once.
        std::uint32_t settings;
        bool operator==(const FlagSight_t_&) const = default;
    };
    std::optional<FlagSight_t_> aFlagSight;
    std::uint64_t nFlagLayouts = 0;
    FlagSight_t_ flagSight() const;
    /// A new drawing of the whole picture keeps its flags out of the flag search until they have their places.
    /// Entered one by one where they lie on one another, as in a large net seen from afar, each would be sorted
    /// among all the others, and the places found move most of them again.
    bool bFlagSearchHeld = false;
    bool bDrawsPreview = false;
    /// The elements that wrote a flag while the search was held, some more than once.
    std::vector<ZqElementsABC_t_*> aHeldFlags;
    /// Lays the flag search out anew with the held elements whose flags the picture still shows.
    void enterShownFlags();
    /// Ends the hold of the flag search, entering the flags as they stand.
    void releaseFlagSearch();
    /// Draws again the pieces of the element's straight run that now show the run's flag but drew none: a step that
    /// joins, splits or takes away pieces of a run may hand its flag to a piece the step did not touch.
    void drawRunFlagsBeside(ZqElementsABC_t_& element);
    /// Whether a drawing may hand a straight run's flag to another piece: in the window's own picture, with flags
    /// shown, and not while such pieces are being drawn.
    bool keepsRunFlags() const;
    /// The element, its neighbours and the neighbours of the joints it meets: the pieces whose runs it belongs to
    /// or ends.
    std::vector<ZqElementsABC_t_*> runNeighbours(ZqElementsABC_t_& element);
    /// Draws again the pieces of the runs of `near` (all but `drawn`) whose flag disagrees with whether they write
    /// the run's flag now.
    void drawStaleRunPieces(const std::vector<ZqElementsABC_t_*>& near, const ZqElementsABC_t_* drawn);
    /// Notes an element whose body a drawing put elsewhere than its box `was`.
    void noteMovedBody(ZqElementsABC_t_& element, const ZqRect_t_& was);
    std::vector<std::uint32_t> aMovedBodies;
    bool bDrawingRunFlags = false;
};

}  // namespace bldmodel
