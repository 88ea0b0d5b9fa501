/// The base of the editing modes: what the document stores of each mouse event, and the four
/// entries through which the document hands the events on.
#pragma once

#include "bldmodel/records/values.h"
#include "corelib/math/vectors.h"

#include <cstdint>
#include <memory>

namespace bldmodel {

using corelib::ZqVectorLong_t_;
class Zq3dData_t_;
class ZqDataContainer_t_;
class ZqElementsABC_t_;
class Zq3dReverse_t_;

class ZqModeABC_t_ {
public:
    enum ZqModeFlag_t_ : std::uint32_t {
        ZqModeFlag_AlwaysTie = 1,        ///< every move counts as a change
        ZqModeFlag_ShowsSelection = 16,  ///< the mode draws the selection itself
        ZqModeFlag_AllowRed = 64,        ///< clicks count while the mouse is red
    };

    ZqModeABC_t_(std::int32_t mode, ZqDataContainer_t_& container) : lModeId(mode), rContainer(container) {}
    virtual ~ZqModeABC_t_();

    virtual void tie() {}
    virtual void down() {}
    virtual void up(float f1, float f2, const ZqPoint_t_& mouse, const ZqPoint_t_& cur, const ZqVectorLong_t_& cur3d);
    virtual void doubleClick() {}
    /// Draws the mode's marks again after a redraw.
    virtual void redraw(Zq3dData_t_& data);
    /// Tells the host whether undo and redo are possible.
    virtual void sendUndoState();
    /// Takes back the preview of the mode, if any.
    virtual void reversePreview();

    std::int32_t getModeId() const { return lModeId; }
    std::uint32_t getFlag(std::uint32_t mask) const { return lFlags & mask; }
    void setFlag(std::uint32_t mask) { lFlags |= mask; }
    void resetFlag(std::uint32_t mask) { lFlags &= ~mask; }

    Zq3dData_t_* pData = nullptr;
    ZqElementsABC_t_* pMouseElem = nullptr;
    float fValue1 = 0;
    float fValue2 = 0;
    ZqPoint_t_ aMousePos;
    ZqPoint_t_ aStartPos;
    ZqVectorLong_t_ vStart;
    ZqPoint_t_ aCurPos;
    ZqVectorLong_t_ vCur;
    std::int32_t nCounter = 0;

protected:
    ZqDataContainer_t_& container() const { return rContainer; }

    std::int32_t lModeId;
    std::uint32_t lFlags = 0;
    ZqDataContainer_t_& rContainer;
};

}  // namespace bldmodel
