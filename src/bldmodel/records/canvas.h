/// The four faces of the window that the model draws into and talks to. The model owns no window: the
/// net editor implements these on a widget, and tests implement them in memory.
#pragma once

#include "bldmodel/records/values.h"
#include "corelib/math/vectors.h"
#include "platform/core/ui.h"
#include "platform/core/variant.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace corelib {
class CZqXml;
class IZqRecordset;
}  // namespace corelib

namespace bldmodel {

using corelib::ZqVectorLong_t_;
class ZqElementsABC_t_;
class ZqLayerContainer_t_;
struct ZqWinData_t_;

/// The drawing surface of one view. The calls that take window data draw an element in model
/// coordinates (internal units) and record what they draw into that element's data; the others draw
/// in screen coordinates and record nothing.
class Canvas {
public:
    virtual ~Canvas() = default;

    /// 0 drawing that stays, 1 inverting drawing: drawing a second time removes it. The highlight of a group of
    /// elements inverts per stroke, not per element: two elements that draw the same stroke would take each other's
    /// highlight away. So a highlight whose state is known switches each element on with `highlightOn` and off with
    /// `highlightOff`, and a stroke shows highlighted while any element holds it; one drawn and taken back by the
    /// same call inverts in `invertOnce`, where a stroke that several elements of the group draw inverts once. That
    /// group ends with the next mode set.
    static constexpr std::int32_t highlightOn = 3;
    static constexpr std::int32_t highlightOff = 4;
    static constexpr std::int32_t invertOnce = 5;
    virtual void setMode(std::int32_t mode) = 0;
    virtual void startDraw() = 0;
    virtual void growBondingBox(ZqWinData_t_& data) = 0;
    virtual void layerWin(ZqWinData_t_& data, std::int32_t layer) = 0;
    virtual void colorWin(ZqWinData_t_& data, std::int32_t color) = 0;
    virtual void colorElem(ZqElementsABC_t_& element, std::int32_t part) = 0;
    virtual void color(std::int32_t color) = 0;
    /// Red in the lowest byte, then green, then blue.
    virtual void colorRGB(std::int32_t rgb) = 0;
    virtual void resetColorWin(ZqWinData_t_& data) = 0;
    virtual void resetColor() = 0;
    virtual void thickWin(ZqWinData_t_& data, std::int32_t thick) = 0;
    virtual void thickElem(ZqElementsABC_t_& element, std::int32_t part) = 0;
    virtual void thick(std::int32_t thick) = 0;
    virtual void resetThickWin(ZqWinData_t_& data) = 0;
    virtual void resetThick() = 0;
    /// Style 2 is dashed.
    virtual void styleWin(ZqWinData_t_& data, std::int32_t style) = 0;
    virtual void styleElem(ZqElementsABC_t_& element, std::int32_t part) = 0;
    virtual void style(std::int32_t style) = 0;
    /// Dashes the lines that follow until a style is set: `lengths` alternate dash, gap, dash, gap, beginning with
    /// a dash, and are multiplied by `scale` to give screen units; the line begins `offset` screen units into the
    /// pattern. A dash of no length is a dot. A surface that cannot dash draws them as they come.
    virtual void dash(std::span<const float> /*lengths*/, float /*scale*/, float /*offset*/) {}
    virtual void resetStyleWin(ZqWinData_t_& data) = 0;
    virtual void resetStyle() = 0;
    /// `flag` is the part of the element that draws; -1 the whole element.
    virtual void pointWin(ZqWinData_t_& data, const ZqVectorLong_t_& at, std::int32_t flag) = 0;
    virtual void point(const ZqPoint_t_& at) = 0;
    virtual void lineWin(ZqWinData_t_& data, const ZqVectorLong_t_& from, const ZqVectorLong_t_& to,
                         std::int32_t flag) = 0;
    virtual void line(const ZqPoint_t_& from, const ZqPoint_t_& to) = 0;
    virtual void polyline(const ZqPoint_t_* points, std::int32_t count) = 0;
    /// The text's extent in screen units.
    virtual void textSize(const QString& text, ZqPoint_t_& size) = 0;
    virtual void textVisible(bool visible) = 0;
    virtual void text(const ZqPoint_t_& at, const QString& text) = 0;
    virtual void fixSizedText(const ZqPoint_t_& at, const QString& text) = 0;
    /// Calls back the element's `getFreeDrawPart`.
    virtual void freePart(ZqElementsABC_t_& element, std::int32_t part) = 0;
    /// A box of dx × dy × dz from the element's global start along its frame; the faces come from the
    /// element's `getCuboidFace`.
    virtual void cuboid(ZqElementsABC_t_& element, std::int32_t color, std::int32_t dx, std::int32_t dy,
                        std::int32_t dz, std::int32_t flag) = 0;
    virtual void moveOrigin(const ZqPoint_t_& by) = 0;
    virtual void zoom(std::int32_t mode, const ZqRect_t_& to) = 0;
    /// The layer of the file that what follows is written onto, an index of the export's layer table. A surface
    /// that writes no file has no layers.
    virtual void fileLayer(std::int32_t) {}
    /// Whether the surface writes a file rather than showing what is drawn.
    virtual bool writesFile() const { return false; }
    /// The part of the standard projection the screen shows; none for a surface without a screen.
    virtual ZqRect_t_ visibleArea() const { return {}; }
};

/// The host view of a net window: its questions for texts and its notices.
class ViewHost {
public:
    virtual ~ViewHost() = default;

    virtual void showElement(std::int32_t id, std::int16_t netKind, bool byNumber) = 0;
    /// The view reads or adds its own settings in the document's current branch.
    virtual void loadData(corelib::CZqXml& settings) = 0;
    virtual void saveData(corelib::CZqXml& settings) = 0;
    virtual void stopMask(bool doEvent) = 0;
    virtual void showUserInfo(const QString& tip) = 0;
    /// An empty value shows nothing.
    virtual void showQuickinfo(const core::Variant& data) = 0;
    /// What the view shows of a measured segment: nothing unless `visible`; the height of its end over the level,
    /// its length when `length`, its components and whether its end lies outside the visible range; metres.
    virtual void showDrawInfo(bool visible, bool dxf, float height, bool length, float lengthValue, float x, float y,
                              float z, bool outVisible) = 0;
    /// Writes a picture of the view; false when it could not.
    virtual bool saveActualPic(const QString& path) = 0;
    virtual QString getFlagName(std::int32_t name) = 0;
    virtual QString getElementName(std::int32_t kind, std::int32_t mutant) = 0;
    virtual void sendModiNames(std::int32_t currentMode, std::int32_t previousMode) = 0;
    virtual void sendUndoState(bool undo, bool redo) = 0;
    virtual void setMode(std::int32_t mode, bool start) = 0;
    virtual void setMoveMode(std::int32_t mode) = 0;
    virtual void noDataMask() = 0;
    virtual void loadMaskData(std::int32_t mask, std::uint32_t id) = 0;
    virtual void openToolBox(std::int32_t x, std::int32_t y) = 0;
    virtual void closeToolBar() = 0;
    virtual QString getFlagNameShort(std::int32_t name) = 0;
    /// For `entry` -1 the decimal count n of the enumeration, for 0 … n-1 each name.
    virtual QString getEnumName(std::int32_t flagName, std::int32_t flagPart, std::int32_t entry) = 0;
    virtual void isColored(bool colored) = 0;
    virtual void isFlaged(bool flaged) = 0;
    virtual void isDxfOn(bool on) = 0;
    /// Empty keeps the stored name.
    virtual QString getColorDescName(std::int32_t name) = 0;
    /// Puts the mouse pointer at a point of the standard projection. Answers the point the pointer now stands on,
    /// that of the whole screen pixel nearest to the one asked for, or nothing where the pointer stays where it was.
    virtual std::optional<ZqPoint_t_> setMousPos(std::int32_t x, std::int32_t y) = 0;
    /// The title of the boxes the model shows about this view's net, that of the window around it.
    virtual QString boxTitle() const { return core::Message{}.title; }
};

/// The status bar of a net window.
class StatusBar {
public:
    virtual ~StatusBar() = default;

    /// The ten values of a measured segment: kind, DXF flag (-1 or 0), level, start x, y, z, end x, y, z (metres)
    /// and whether the end lies outside the visible range.
    virtual void setStatusValues(const std::vector<core::Variant>& values) = 0;
    virtual void setStatusText(const QString& text) = 0;
    /// What the last copy, move or turn of the selection could not do, for the line beside the hints; empty when it
    /// did all it was asked.
    virtual void showEditOutcome(const QString&) {}
    virtual void initVisibleRange(const QString& current, const QString& description, const QStringList& entries) = 0;
};

/// What the rotate and mirror dialog asks.
struct ZqRotateMirror_t_ {
    float fAngle = 0;  ///< degrees about the vertical axis
    bool bMirror = false;
    bool bCopy = false;
    /// Asked only: a mirror needs a drag with a horizontal part, whose direction is the mirror axis.
    bool bMirrorPossible = false;
};

/// What the options dialog shows and gives back.
struct ZqOptions_t_ {
    bool saveTimerOn = false;
    std::int16_t saveTimerTime = 10;  ///< minutes
    bool rasterOn = false;
    float rasterSize = 0.1f;  ///< m
    bool toolBoxOn = false;
    bool toolTipOn = false;
    bool drawInfoOn = false;
    bool symbolsLoaded = false;
    bool comfortSymbolOn = false;
};

/// What the view dialog shows and gives back. The background's file, its place and the visible height range
/// are edited in the current record of the view settings that comes with it ("DxfPath", "PosX", "PosY", "PosZ"
/// in m, "DxfUnit", "upperVisible", "lowerVisible" in m); the dialog writes that record only when confirmed.
struct ZqViewValues_t_ {
    std::int32_t projKind = 0;  ///< a `ZqProjectionKind_t_`
    float projAlpha = 0;        ///< degrees
    float projBeta = 0;         ///< degrees
    bool viewAll = true;        ///< the whole height range is visible
    bool dxfOn = false;
    bool dxfColored = false;
    /// Read the background again from its file, past its cache.
    bool dxfReload = false;
    /// The layers of the background loaded now, whose switches the dialog sets; null when none is loaded.
    ZqLayerContainer_t_* layers = nullptr;
};

/// How the flags of the elements follow when they are placed anew.
enum ZqFlagMove_t_ : std::int32_t {
    /// Each flag goes to the place its element proposes.
    ZqFlagMove_easy = 0,
};

/// Whose flags the flag re-placement takes.
enum ZqFlagMoveScope_t_ : std::int32_t {
    ZqFlagMoveScope_visible = 1,
    ZqFlagMoveScope_selected = 2,
};

/// The dialogs that the model opens.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    /// The chosen path, empty when cancelled.
    virtual QString askDxfFileName(const QString& proposed) = 0;
    /// Edits the group data of the selected elements; false when cancelled.
    virtual bool editGroupData(corelib::CZqXml& data) = 0;
    virtual bool askRotateMirror(ZqRotateMirror_t_& values) = 0;
    /// Told after a save failed.
    virtual void saveFailed() = 0;
    /// The chosen root's element id from the listed roots, 0 when cancelled.
    virtual std::uint32_t chooseRoot(const QString& rootsXml) = 0;
    virtual bool allowRootChange() = 0;
    /// The flag and the colour settings; true when the user changed them.
    virtual bool editFlags(corelib::CZqXml& settings) = 0;
    virtual bool editColors(corelib::CZqXml& settings) = 0;
    /// The window options; false when cancelled.
    virtual bool showOptions(ZqOptions_t_& options) = 0;
    /// The projection, the height range and the background; false when cancelled. `viewSettings` may be null or
    /// stand on no record, and then there is no background to edit.
    virtual bool showView(ZqViewValues_t_& values, corelib::IZqRecordset* viewSettings) = 0;
    /// Whose flags are placed anew (`ZqFlagMoveScope_t_`) and how (`ZqFlagMove_t_`); false when cancelled.
    virtual bool showFlagMove(std::int32_t& scope, std::int32_t& kind) = 0;
    virtual void noRoot() = 0;
    /// `empty`: the net has no selection at all, else the selection was set aside by a change of the net. True to
    /// drop it.
    virtual bool querySelection(bool empty) = 0;
    virtual bool queryDelSelection(std::int32_t count) = 0;
    virtual bool querySaveNow(const QString& netKind, const QString& path) = 0;
    virtual bool queryAllVisible() = 0;
    /// The wait cursor stands while `busy`: the work a confirmed dialog asked for is under way.
    virtual void setBusy(bool busy) = 0;
};

/// Keeps the window's wait cursor up while it lives; without dialogs there is no pointer to change.
class ZqBusy_t_ {
public:
    explicit ZqBusy_t_(Dialogs* dialogs) : pDialogs(dialogs) {
        if (pDialogs)
            pDialogs->setBusy(true);
    }
    ~ZqBusy_t_() {
        if (pDialogs)
            pDialogs->setBusy(false);
    }
    ZqBusy_t_(const ZqBusy_t_&) = delete;
    ZqBusy_t_& operator=(const ZqBusy_t_&) = delete;

private:
    Dialogs* pDialogs;
};

}  // namespace bldmodel
