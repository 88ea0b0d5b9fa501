/// The view of a net as the net sees it: what an edit of the net does to the view that shows it, and what an
/// element draws, measures and hit-tests through. The 3D document of a window implements it; the net and its
/// elements know no more of the view than this.
#pragma once

#include "bldmodel/records/values.h"
#include "corelib/math/vectors.h"

#include <QString>

#include <cstdint>

namespace bldmodel {

using corelib::ZqVectorFloat_t_;
using corelib::ZqVectorLong_t_;
class ZqElementsABC_t_;
class ZqElementList_t_;
class ZqCalcElementList_t_;
class ZqDataContainer_t_;
class ZqNetEditing_t_;
class Zq2dSearchListABC_t_;
class Zq3dInscriptionContainer_t_;
struct ZqWinData_t_;
struct ZqElementInfo_t_;
struct ZqColorElementInfo_t_;
struct ZqColorElements_t_;
struct ZqCalcData_t_;
template <class Entry>
struct ZqNameTable_t_;

/// What a kind of net keeps for its elements beside the window, such as the pipe series of the pipe net. The
/// window's link container is one; an element turns it into its own kind's face with a cast.
class ZqNetKindContext_t_ {
public:
    virtual ~ZqNetKindContext_t_() = default;
};

enum ZqProjectionKind_t_ : std::int32_t {
    ZqProjection_Isometrie = 0,
    ZqProjection_Dimetrie = 1,
    ZqProjection_Kabinett = 2,
    ZqProjection_Top = 3,
    ZqProjection_Side = 4,
};

enum ZqMoveMode_t_ : std::int32_t {
    ZqMove_XYZ = 0,
    ZqMove_XY = 1,
    ZqMove_YZ = 2,
    ZqMove_XZ = 3,
    ZqMove_freeXY = 4,
    ZqMove_freeYZ = 5,
    ZqMove_freeXZ = 6,
};

class ZqNetViewABC_t_ {
public:
    enum ZqDataFlags_t_ : std::int32_t {
        DxfVisible = 1,
        DxfColored = 2,
        AllVisible = 4,
        SelectionDrawn = 8,
        MaskDrawn = 16,
        DxfLoading = 64,
        MouseLocked = 128,
        /// Set while the DXF background is drawn: the surface keeps it under the net.
        DxfDrawing = 256,
    };

    virtual ~ZqNetViewABC_t_() = default;

    // What an edit of the net does to the view

    /// Draws the element for good and enters it into the hit lists, unless it keeps out of them.
    virtual void show(ZqElementsABC_t_& element) = 0;
    /// Takes the element's drawing back, its inscription with it, and takes it out of the hit lists.
    virtual void hide(ZqElementsABC_t_& element) = 0;
    /// Takes the old drawing of a changed element back, draws it anew and enters it into the hit lists again.
    virtual void showChanged(ZqElementsABC_t_& element) = 0;
    /// The element leaves the net and `replacement` (or none) takes its id: nothing of the window may keep
    /// pointing at it; when it is `destroyed` nothing may work on it either.
    virtual void forget(const ZqElementsABC_t_* gone, ZqElementsABC_t_* replacement, bool destroyed) = 0;

    // The window the view belongs to

    virtual ZqDataContainer_t_* getDataContainer() const = 0;
    virtual ZqCalcElementList_t_* getElemList() const = 0;
    virtual Zq2dSearchListABC_t_* getSearchList() const = 0;
    virtual Zq2dSearchListABC_t_* getInfoSearchList() const = 0;
    /// An element wrote a flag on the picture: it enters the flag search.
    virtual void flagDrawn(ZqElementsABC_t_& e);
    /// Where the flag of an element that a drawing mode shows before its click goes: `flag` is the box its element
    /// proposes, and becomes the box it takes. False when it finds no room and is left out of the preview.
    virtual bool previewFlagPlace(ZqElementsABC_t_& e, ZqRect_t_& flag);
    virtual Zq3dInscriptionContainer_t_* getInscriptions() const = 0;
    /// The flag tables that say which lines an element's inscription holds; null when the window shows no
    /// inscriptions.
    virtual ZqNameTable_t_<ZqElementInfo_t_>* shownInscriptionFlags() const = 0;
    /// The colouring the window shows, and per inscription list the values it may colour by; null without a
    /// window.
    virtual const ZqColorElements_t_* colorElements() const = 0;
    virtual const ZqNameTable_t_<ZqColorElementInfo_t_>* colorItems() const = 0;
    /// The window's file context: the stem of its files, its storeys and the project's rooms; null without.
    virtual const ZqCalcData_t_* calcData() const = 0;
    /// What the window's kind of net keeps for its elements; null without a window.
    virtual const ZqNetKindContext_t_* kindContext() const = 0;
    /// The editing of the net the view shows.
    virtual ZqNetEditing_t_& netEditing() const = 0;
    virtual void minimizeId() = 0;

    // State of the view

    virtual std::int32_t getFlag(std::int32_t mask) const = 0;
    virtual void setFlag(std::int32_t mask) = 0;
    virtual void resetFlag(std::int32_t mask) = 0;
    virtual std::uint16_t getViewId() const = 0;
    /// Which of an element's two inscription boxes this view uses: 1 in the plan view, else 0.
    virtual std::int16_t getInfoRectIndex() const = 0;
    virtual std::int32_t getMoveMode() const = 0;
    /// Pixels per internal unit of the standard projection.
    virtual float getZoom() const = 0;
    /// The catching distance, five pixels at the zoom, in internal units of the standard projection; and its
    /// square.
    virtual std::int32_t getCatchLong() const = 0;
    virtual std::int64_t getCatchSquare() const = 0;
    /// The visible height range, internal units.
    virtual std::int32_t getLowerVisible() const = 0;
    virtual std::int32_t getUpperVisible() const = 0;
    /// The point the mouse works at, internal units.
    virtual const ZqVectorLong_t_& getWorkPoint() const = 0;
    virtual const ZqVectorFloat_t_& getViewDir() const = 0;

    // Projection

    /// A model point in the standard projection of the view: the plane of the screen, in internal units, before
    /// the zoom.
    virtual ZqPoint_t_ projectionStandard(const ZqVectorLong_t_& p) const = 0;
    /// How many things a rectangle of the standard projection meets: the elements drawn across it, and the
    /// inscriptions there of elements that show one. An inscription looks for its place with it.
    virtual std::uint32_t getHitCount(const ZqRect_t_& rect) = 0;

    // Drawing primitives

    virtual void setMode(std::int32_t mode) = 0;
    virtual void startDraw() = 0;
    virtual void growBondingBox(ZqWinData_t_& data) = 0;
    virtual void layer(ZqWinData_t_& data, std::int32_t n) = 0;
    virtual void drawColor(ZqWinData_t_& data, std::int32_t color) = 0;
    virtual void resetColor(ZqWinData_t_& data) = 0;
    virtual void drawThick(ZqWinData_t_& data, std::int32_t thick) = 0;
    virtual void resetThick(ZqWinData_t_& data) = 0;
    virtual void drawStyle(ZqWinData_t_& data, std::int32_t style) = 0;
    virtual void resetStyle(ZqWinData_t_& data) = 0;
    virtual void drawColor(ZqElementsABC_t_& element, std::int32_t part) = 0;
    virtual void drawColor(std::int32_t color) = 0;
    virtual void drawColorRGB(std::int16_t r, std::int16_t g, std::int16_t b) = 0;
    virtual void drawColorRGB(std::int32_t rgb) = 0;
    virtual void resetColor() = 0;
    virtual void drawThick(ZqElementsABC_t_& element, std::int32_t part) = 0;
    virtual void drawThick(std::int32_t thick) = 0;
    virtual void resetThick() = 0;
    virtual void drawStyle(ZqElementsABC_t_& element, std::int32_t part) = 0;
    virtual void drawStyle(std::int32_t style) = 0;
    virtual void resetStyle() = 0;
    virtual void drawPoint(ZqWinData_t_& data, const ZqVectorLong_t_& at, std::int32_t part) = 0;
    virtual void drawPoint(const ZqPoint_t_& at) = 0;
    virtual void drawLine(ZqWinData_t_& data, const ZqVectorLong_t_& from, const ZqVectorLong_t_& to,
                          std::int32_t part) = 0;
    virtual void drawLine(ZqWinData_t_& data, const ZqVectorLong_t_* points, std::int32_t count, std::int32_t part) = 0;
    virtual void drawLine(const ZqPoint_t_& from, const ZqPoint_t_& to) = 0;
    virtual void drawLine(const ZqPoint_t_* points, std::int32_t count) = 0;
    /// The outline of the rectangle between two corners.
    virtual void drawRect(const ZqPoint_t_& p, const ZqPoint_t_& q) = 0;
    virtual ZqPoint_t_ getTextSize(const QString& text) = 0;
    virtual void textVisible(bool visible) = 0;
    /// Whether a drawing takes an element's picture back (inverting, with texts off) rather than drawing it.
    virtual bool takesPictureBack() const = 0;
    /// Whether the drawing goes to the window's own picture, not to a print or a file that borrow its view.
    virtual bool drawsOwnPicture() const = 0;
    virtual void drawText(const ZqPoint_t_& at, const QString& text) = 0;
    /// A text of one size on the screen whatever the zoom; it is never written to a file.
    virtual void drawFixSizedText(const ZqPoint_t_& at, const QString& text) = 0;
    virtual void drawFreePart(ZqElementsABC_t_& element, std::int32_t part) = 0;
    virtual void drawCuboid(ZqElementsABC_t_& element, std::int32_t color, std::int32_t dx, std::int32_t dy,
                            std::int32_t dz, std::int32_t flag) = 0;
    /// Whether the view draws into a file now, as during a DXF export.
    virtual bool writesFile() const = 0;
    /// The file layer that what follows is written onto: `layer` a layer of the DXF background's table,
    /// `layerVirtual` one of the model's own. Only while the view writes a file.
    virtual void layer(std::int32_t n) = 0;
    virtual void layerVirtual(std::int32_t n) = 0;
};

}  // namespace bldmodel
