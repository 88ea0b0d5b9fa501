/// The modes that look at the net and change nothing in it: the neutral free mode, the show mode with
/// quick information and data mask, zooming to a dragged window and panning by two clicks.
#pragma once

#include "bldmodel/document/document.h"
#include "bldmodel/document/mode.h"

namespace bldmodel {

class ZqModeFree_t_ : public ZqModeABC_t_ {
public:
    explicit ZqModeFree_t_(ZqDataContainer_t_& container);
    void setWork(bool bDown) override;
    bool hasStatusBarData() const override { return true; }
};

class ZqModeShow_t_ : public ZqModeABC_t_ {
public:
    explicit ZqModeShow_t_(ZqDataContainer_t_& container);
    void setWork(bool bDown) override;
    /// The highlight of the found elements; drawn a second time it is gone.
    void undraw() override;
    void sleep() override;
};

class ZqModeZoomWin_t_ : public ZqModeABC_t_ {
public:
    explicit ZqModeZoomWin_t_(ZqDataContainer_t_& container);
    void setWork(bool bDown) override;
    void undraw() override;
    void up(float f1, float f2, const ZqPoint_t_& mouse, const ZqPoint_t_& cur, const ZqVectorLong_t_& cur3d) override;

    ZqPoint_t_ aWinStart;
    ZqPoint_t_ aWinEnd;
};

class ZqModeMoveWin_t_ : public ZqModeABC_t_ {
public:
    explicit ZqModeMoveWin_t_(ZqDataContainer_t_& container);
    void setWork(bool bDown) override;
    void undraw() override;

    ZqPoint_t_ aWinStart;
    ZqPoint_t_ aWinEnd;
};

}  // namespace bldmodel
