/// The modes that edit the inscriptions of the net: drag one box to another place, switch the inscriptions of an
/// element on or off, and line up a set of boxes along a drawn direction, anchored at their left-upper corner, their
/// centre or their right-lower corner.
#pragma once

#include "bldmodel/document/mode.h"
#include "bldmodel/modes/view_modes.h"

#include <memory>
#include <vector>

namespace bldmodel {

enum ZqInscriptionModeId_t_ : std::int32_t {
    ZqMode_InscriptionMove = 32,
    ZqMode_InscriptionOnOff = 33,
    ZqMode_InscriptionSortLU = 52,
    ZqMode_InscriptionSortC = 53,
    ZqMode_InscriptionSortRD = 54,
};

/// The hints of the inscription modes.
enum ZqInscriptionUserInfo_t_ : std::int32_t {
    ZqUserInfo_InscripM_Search = 23,
    ZqUserInfo_InscripM_D_Grap = 24,
    ZqUserInfo_InscripM_U_Release = 25,
    ZqUserInfo_InscripOO_hereNoElem = 26,
    ZqUserInfo_InscripOO_K_OnOff = 27,
    ZqUserInfo_K_Sort_Select = 52,
    ZqUserInfo_D_Sort_Select = 53,
    ZqUserInfo_U_Sort_Select = 54,
    ZqUserInfo_K_Sort_Select_DK_Dir = 55,
    ZqUserInfo_D_Sort_Select_DK_Dir = 56,
    ZqUserInfo_K_Sort_Move = 57,
    ZqUserInfo_Sort_No_Dir = 58,
    ZqUserInfo_K_Sort_Fix = 59,
};

class ZqModeInscriptionMove_t_ : public ZqModeABC_t_ {
public:
    explicit ZqModeInscriptionMove_t_(ZqDataContainer_t_& container);
    void setWork(bool bDown) override;
    void redraw(Zq3dData_t_& data) override;
    void undraw() override;
    void down() override;
    void up(const ZqPoint_t_& start, const ZqPoint_t_& mouse, const ZqVectorLong_t_& cur3d) override;
    void sleep() override;
    void kill() override;

    ZqRect_t_ aOrigRect;
    ZqPoint_t_ aGrip;
    ZqPoint_t_ aOffset;

private:
    /// Highlights the element whose flag lies under the pointer, in place of the one highlighted before.
    void highlightWork();
    /// The grabbed box of the current inscription set, null once its element is gone.
    ZqRect_t_* grabbedBox();
    /// Puts the grabbed box at its original place moved by the drag and draws the element there.
    void dragBox();
    /// Gives the net back the element as it was grabbed.
    void putBack();
    /// The element as it was when its flag was grabbed, and the undo stack then.
    std::unique_ptr<ZqElementsABC_t_> pGrabbed;
    std::uint64_t nGrabbedAtStep = 0;
    std::size_t nGrabbedAtCount = 0;
    std::uint32_t nWorkId = 0;
    std::int16_t nBox = -1;  ///< number of the grabbed box among the element's boxes
};

class ZqModeInscriptionOnOff_t_ : public ZqModePickABC_t_ {
public:
    explicit ZqModeInscriptionOnOff_t_(ZqDataContainer_t_& container);

protected:
    void pressedBeside() override;
    void pressed() override;
};

/// One collected inscription box of the sort modes.
struct ZqSortInscription_t_ {
    std::uint32_t nElement = 0;  ///< looked up by id, since an undo replaces element objects
    std::int16_t nBox = 0;       ///< which box of the element in the list's inscription set
    ZqRect_t_ aRect;             ///< the box as last arranged
    ZqPoint_t_ aStart;           ///< the projected start of the inscription's leader
    ZqPoint_t_ aTarget;          ///< the start projected onto the direction line
};

class ZqSortInscriptionList_t_ {
public:
    /// Takes the element's boxes covered by the selection into the list, or out of it when they are there already.
    void toggle(Zq3dData_t_& data, ZqElementsABC_t_* element, const ZqRect_t_& selection, bool bWhole);
    /// Lines the boxes up along the line from `a` to `b`.
    void arrange(Zq3dData_t_& data, std::int32_t eSort, const ZqPoint_t_& a, const ZqPoint_t_& b);
    /// Moves every box by the offset from its arranged place.
    void shift(Zq3dData_t_& data, const ZqPoint_t_& offset);
    /// Follows a change of the inscription set and draws the dashed outlines once more.
    void refresh(Zq3dData_t_& data);
    void saveState(Zq3dData_t_& data, Zq3dReverse_t_* record);
    /// Puts the moved elements back into the document's inscription search list.
    void enterAll(Zq3dData_t_& data);
    bool isEmpty() const { return aItems.empty(); }
    void clear() { aItems.clear(); }
    const std::vector<ZqSortInscription_t_>& items() const { return aItems; }

private:
    ZqRect_t_* box(Zq3dData_t_& data, const ZqSortInscription_t_& item) const;
    void drawDashed(Zq3dData_t_& data, const ZqRect_t_& rect) const;
    /// Moves the item's box to `to`, with the element drawn again.
    void place(Zq3dData_t_& data, ZqSortInscription_t_& item, const ZqRect_t_& to);

    std::vector<ZqSortInscription_t_> aItems;
    std::int16_t nIndex = 0;
};

class ZqModeInscriptionSortLU_t_ : public ZqModeABC_t_ {
public:
    explicit ZqModeInscriptionSortLU_t_(ZqDataContainer_t_& container);
    ZqModeInscriptionSortLU_t_(std::int32_t nName, ZqDataContainer_t_& container, std::int32_t eSort);
    void setWork(bool bDown) override;
    void redraw(Zq3dData_t_& data) override;
    void undraw() override;
    void up(const ZqPoint_t_& start, const ZqPoint_t_& mouse, const ZqVectorLong_t_& cur3d) override;
    void doubleClick() override;
    void sleep() override;
    bool isNotAtStart() const override { return nCounter >= 3; }

    std::int32_t eSort;
    ZqPoint_t_ aSortStart;
    ZqPoint_t_ aSortEnd;
    ZqSortInscriptionList_t_ aSortList;

private:
    void drawSortLine();
    bool bLineDrawn = false;
};

class ZqModeInscriptionSortC_t_ : public ZqModeInscriptionSortLU_t_ {
public:
    explicit ZqModeInscriptionSortC_t_(ZqDataContainer_t_& container);
};

class ZqModeInscriptionSortRD_t_ : public ZqModeInscriptionSortLU_t_ {
public:
    explicit ZqModeInscriptionSortRD_t_(ZqDataContainer_t_& container);
};

}  // namespace bldmodel
