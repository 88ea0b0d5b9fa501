// What an undo step keeps of the flags the picture placed after it: the flags of the elements it changed go with
// their copies; those of the others that the new flags pushed aside are kept by their places, so that undo and redo
// give back the picture each step left.
#include "bldmodel/document/document.h"
#include "bldmodel/net/element_base.h"
#include "bldmodel/net/element_list.h"
#include "bldmodel/net/undo.h"
#include "bldmodel/records/win_data.h"

#include <algorithm>

namespace bldmodel {

std::vector<std::pair<std::uint32_t, ZqFlagPlacing_t_>> Zq3dData_t_::flagPlacings() {
    std::vector<std::pair<std::uint32_t, ZqFlagPlacing_t_>> out;
    if (!pElemList || !drawsOwnPicture())
        return out;
    out.reserve(std::size_t(pElemList->getCount()));
    for (ZqElementsABC_t_* e : *pElemList)
        out.emplace_back(e->getId(), e->winData(*this).aInscriptions[0].placing());
    return out;
}

void Zq3dData_t_::keepMovedFlags(const std::vector<std::pair<std::uint32_t, ZqFlagPlacing_t_>>& before,
                                 Zq3dReverse_t_& step) {
    if (!pElemList)
        return;
    for (const auto& [id, placing] : before)
        if (ZqElementsABC_t_* e = pElemList->getElem(id);
            e && !step.notes(id) && e->winData(*this).aInscriptions[0].placing() != placing)
            step.willMoveFlag(id, placing);
}

void Zq3dData_t_::layFlagsAnew(Zq3dReverse_t_& step) {
    if (!pElemList || !drawsOwnPicture() || !shownInscriptionFlags())
        return;
    // Laid out for the step's sake, not for a new sight: the count stays, so that the step's own record, kept now,
    // belongs to this picture.
    const std::uint64_t layouts = nFlagLayouts;
    const auto placings = flagPlacings();
    aFlagSight.reset();
    placeNewFlags();
    keepMovedFlags(placings, step);
    nFlagLayouts = layouts;
}

void Zq3dData_t_::takeBackFlags(const std::vector<std::uint32_t>& ids) {
    if (!pElemList || !drawsOwnPicture() || !shownInscriptionFlags() || ids.empty())
        return;
    const std::int16_t index = getInfoRectIndex();
    std::vector<std::uint64_t> back;
    for (std::uint32_t id : ids) {
        ZqElementsABC_t_* e = pElemList->getElem(id);
        if (!e)
            continue;
        const ZqDrawnInscription_t_& drawn = e->winData(*this).aInscriptions[0];
        const ZqRect_t_* box = e->getInscriptionRect(std::int16_t(0), index);
        // A flag left out at the step's zoom is left out again; one drawn where the step kept it is on the picture.
        // One drawn elsewhere, at another zoom say, has moved and gives way as a new one.
        const bool shown = drawn.bHidden ? e->isVisible(*this, -1)
                                         : box && box->isJustified() && !drawn.aLines.empty() && *box == drawn.aNoted;
        if (shown)
            back.push_back(std::uint64_t(id) << 1 | std::uint64_t(index == 1));
    }
    std::sort(back.begin(), back.end());
    std::vector<std::uint64_t> known;
    known.reserve(aShownFlags.size() + back.size());
    std::set_union(aShownFlags.begin(), aShownFlags.end(), back.begin(), back.end(), std::back_inserter(known));
    aShownFlags = std::move(known);
}

}  // namespace bldmodel
