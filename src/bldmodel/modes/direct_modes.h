/// The modes that draw one two-ended element from a fixed start straight to an end fixed by a double click,
/// with a rubber band to aim by; the universal pipe is drawn so. And the mode that places a global flag and opens
/// its data mask.
#pragma once

#include "bldmodel/modes/insert_modes.h"

namespace bldmodel {

class ZqModePipeLikeDirectABC_t_ : public ZqModePipeLikeABC_t_ {
public:
    ZqModePipeLikeDirectABC_t_(std::int32_t nName, ZqDataContainer_t_& container, bool bStartFixed);
    void setWork(bool bDown) override;
    void doubleClick() override;
    void showUserInfoPipe() override;

    ZqVectorLong_t_ aDirectStart;  ///< the fixed start of the element
    bool bBandStarted = false;     ///< whether the aiming band has its start
};

class ZqModeUniversal_t_ : public ZqModePipeLikeDirectABC_t_ {
public:
    explicit ZqModeUniversal_t_(ZqDataContainer_t_& container);
    ZqElementsABC_t_* createWorkElement(const ZqVectorLong_t_& start, const ZqVectorLong_t_& end) override;
};

class ZqModeGlobalFlag_t_ : public ZqModeStartABC_t_ {
public:
    explicit ZqModeGlobalFlag_t_(ZqDataContainer_t_& container);
    void doubleClick() override;
};

}  // namespace bldmodel
