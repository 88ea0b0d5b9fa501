/// The modes that look at the net and change nothing in it: the neutral free mode, the show mode with
/// quick information and data mask, zooming to a dragged window and panning by two clicks.
#pragma once

#include "bldmodel/document/mode.h"

namespace bldmodel {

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
