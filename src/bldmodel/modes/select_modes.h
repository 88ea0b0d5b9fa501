/// The modes that build the window's selection: a branch of the net behind a clicked element, or the
/// elements under a click or inside (or crossing) a dragged rectangle. The plain modes toggle, the "add"
/// modes only add.
#pragma once

#include "bldmodel/document/mode.h"

#include <cstdint>
#include <vector>

namespace bldmodel {

class ZqModeBranch_t_ : public ZqModeABC_t_ {
public:
    explicit ZqModeBranch_t_(ZqDataContainer_t_& container);
    ZqModeBranch_t_(std::int32_t nName, ZqDataContainer_t_& container);
    void setWork(bool bDown) override;
    /// Takes the highlight of the found elements and the dragged rectangle off the picture, as far as they are on it.
    void undraw() override;
    /// A picture drawn anew holds neither; the mode draws them again as they stand.
    void redraw(Zq3dData_t_& data) override;

    virtual void whileMouseMove();
    virtual void use() { useXor(); }
    virtual void showUserInfoBranch();

    void useOr();
    void useXor();
    /// Adds the additional elements and the joined rings of the found elements.
    void completeCurFoundList();
    bool isPointSelection() const;
    /// The elements under the start point; a point-like or additional element is taken alone.
    void calcOneElement();
    void useIt(bool bXor);

    ZqPoint_t_ aSelStart;
    ZqPoint_t_ aSelEnd;

protected:
    /// Draws the highlight of the found elements and, while the button is held, the rectangle, where they are not on
    /// the picture yet.
    void showMarks();
    /// Takes the highlight of the found elements off the picture, where it is on it.
    void hideFound();

private:
    // Both marks are drawn so that drawing them again takes them away: drawn or taken away once too often, they
    // would stay on the picture, or the found list would stay highlighted after the pointer left it. So the mode
    // knows what is on the picture, and the rectangle as it was drawn.
    bool bFoundShown = false;
    bool bRubberShown = false;
    ZqPoint_t_ aRubberStart;
    ZqPoint_t_ aRubberEnd;
};

class ZqModeBranchAdd_t_ : public ZqModeBranch_t_ {
public:
    explicit ZqModeBranchAdd_t_(ZqDataContainer_t_& container);
    void use() override { useOr(); }
    void showUserInfoBranch() override;
};

class ZqModeSelect_t_ : public ZqModeBranch_t_ {
public:
    explicit ZqModeSelect_t_(ZqDataContainer_t_& container) : ZqModeSelect_t_(20, container) {}
    void setWork(bool bDown) override;
    void up(const ZqPoint_t_& start, const ZqPoint_t_& mouse, const ZqVectorLong_t_& cur3d) override;
    void whileMouseMove() override;
    virtual void showUserInfoSelect();
    virtual void showUserInfoSelectDown();

protected:
    ZqModeSelect_t_(std::int32_t nName, ZqDataContainer_t_& container) : ZqModeBranch_t_(nName, container) {}

private:
    std::vector<std::uint32_t> foundIds() const;

    /// What the last click chose or let go, while the pointer stays on it: the highlight under the pointer shows
    /// what a click would change, and over what was just chosen it would hide the selection the click made.
    std::vector<std::uint32_t> aJustChosen;
};

class ZqModeSelectAdd_t_ : public ZqModeSelect_t_ {
public:
    explicit ZqModeSelectAdd_t_(ZqDataContainer_t_& container) : ZqModeSelect_t_(21, container) {}
    void use() override { useOr(); }
    void showUserInfoSelect() override;
    void showUserInfoSelectDown() override;
};

}  // namespace bldmodel
