/// The modes that copy, move, or turn and mirror the window's selection: grab a point of an element, drag the
/// rubber band to the target and fix it with a double click. Turning is about the vertical axis through the
/// grabbed point; the mirror plane stands upright through the grabbed point, across the dragged direction.
#pragma once

#include "bldmodel/document/mode.h"
#include "bldmodel/records/matrix.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace bldmodel {

/// The hints of the copy, move and turn modes: grabbing, and dragging to the target.
enum ZqTransformInfo_t_ : std::int32_t {
    ZqUserInfo_CopyGoElem = 34,
    ZqUserInfo_K_CopyStart = 35,
    ZqUserInfo_K_CopyMove_DK_CopyCopy = 36,
    ZqUserInfo_DK_CopyCopy = 37,
    ZqUserInfo_MoveGoElem = 38,
    ZqUserInfo_K_MoveStart = 39,
    ZqUserInfo_K_MoveMove_DK_MoveMove = 40,
    ZqUserInfo_DK_MoveMove = 41,
    ZqUserInfo_RotMirGoElem = 42,
    ZqUserInfo_K_RotMirStart = 43,
    ZqUserInfo_K_RotMirRotMir_DK_RotMirRotMir = 44,
    ZqUserInfo_DK_RotMirRotMir = 45,
};

class ZqModeSelectCopy_t_ : public ZqModeABC_t_ {
public:
    explicit ZqModeSelectCopy_t_(ZqDataContainer_t_& container);
    void setWork(bool bDown) override;
    void doubleClick() override;
    bool hasStatusBarData() const override { return true; }

    virtual void showUserInfoCopyStart();
    virtual void showUserInfoCopyEnd();

    /// The translation from the grabbed point to the cursor.
    void calcTrans();
    /// Copies or moves every selected element with the mode's translation, turn and mirror, as one step.
    void transformSelectedList();
    /// Whether every member of the element's ring can be placed transformed.
    bool testJoined(const ZqMatrix_t_& matrix, ZqElementsABC_t_* element, bool copy);

    bool bCopy;
    ZqVectorFloat_t_ aMirrorAxis;  ///< zero: no mirror
    float fAngle = 0;              ///< degrees about the vertical axis
    ZqVectorLong_t_ aGrip;         ///< the grabbed point
    ZqVectorLong_t_ aMove;         ///< the translation

protected:
    ZqModeSelectCopy_t_(std::int32_t nName, ZqDataContainer_t_& container);
    /// Takes the selection's highlight off the picture before the transform changes the net.
    void takeOffSelection();
    /// Puts the pointer on the point the cursor jumped to, and notes where the pointer stands after the grab.
    void noteGrab();
    /// The cursor at the grabbed point carried along the pointer's way since the grab, snapped there.
    void followGrab();

private:
    /// `testJoined` by `matrix`, or, without one, whether a moved ring can go back where it was.
    bool testRing(const ZqMatrix_t_* matrix, ZqElementsABC_t_* element, bool copy);
    /// A transformed copy of the element, new id when copying, marked while it is placed.
    ZqElementsABC_t_* transformedClone(const ZqElementsABC_t_& element, const ZqMatrix_t_& matrix, bool copy);
    /// Places the clone and keeps a copy for the later merge with what it meets; false when it did not fit.
    bool place(ZqElementsABC_t_*& clone, ZqIdList_t_& ids, ZqElementList_t_& changed, bool copy);
    /// As `place`; a clone that a failure left outside the net is freed and set to null.
    bool placeOrFree(ZqElementsABC_t_*& clone, ZqIdList_t_& ids, ZqElementList_t_& changed, bool copy);
    /// Frees a clone the net did not take, an extra or a point element with its copy for the merge.
    void dropUnplaced(ZqElementsABC_t_* clone, ZqElementList_t_& changed);
    /// Tells the link container of a placed clone: a new element when copying, a changed one when moving.
    void announcePlaced(ZqElementsABC_t_* placed, bool copy);
    /// Puts the clone of a selected extra on the placed clone of its main element, when it lies on it; false when
    /// it is no such extra or does not lie there.
    bool putOnMain(ZqElementsABC_t_* clone, std::uint32_t source, ZqIdList_t_& ids, bool copy);
    /// Places the transformed clone of `source` and announces it; one that does not fit is freed and its source
    /// left out, and a moved source that was left out is gone.
    void placeTransformed(ZqIdList_t_& ids, ZqElementList_t_& changed, ZqElementsABC_t_* source,
                          ZqElementsABC_t_* clone, bool copy);
    void workOnJoined(ZqIdList_t_& ids, ZqElementList_t_& changed, const ZqMatrix_t_& matrix, ZqElementsABC_t_* e,
                      bool copy);
    /// Places clones of the ring's members, joined into a ring of their own in the same order: transformed by
    /// `matrix`, or, without one, a moved ring that did not fit put back where it was.
    void placeRing(ZqIdList_t_& ids, ZqElementList_t_& changed, const std::vector<ZqElementsABC_t_*>& sources,
                   const ZqMatrix_t_* matrix, bool copy);
    void workOnNormal(ZqIdList_t_& ids, ZqElementList_t_& changed, const ZqMatrix_t_& matrix, ZqElementsABC_t_* e,
                      bool copy);
    void workOnExtra(ZqIdList_t_& ids, ZqElementList_t_& changed, const ZqMatrix_t_& matrix, ZqElementsABC_t_* e,
                     bool copy);
    /// Notes the selection's main elements and what each of its extras sits on, before anything changes.
    void noteSelection(const ZqIdList_t_& selected);
    /// The selection with the other members of every ring in it, as a special radiator's body goes with its valve.
    ZqIdList_t_ withRings(const ZqIdList_t_& selected);
    /// Notes the ring members among `going` that are tied to a piece not among them, as a special radiator's valve
    /// on a pipe that is not chosen: transformed, such a member must come to lie on a pipe again.
    void noteTiedToStaying(const ZqIdList_t_& going);
    /// A selected element that is not placed; an extra on it is not placed either.
    void leaveOut(std::uint32_t source);
    /// Notes, for every body and ring among the elements to transform, the pipes that hang on it and what sits on
    /// them.
    void noteBodies(const ZqIdList_t_& working);
    /// A body or ring that did not fit: the pieces hanging on it are left out with it.
    void refuseBody(std::uint32_t body);
    /// Puts a moved element that was refused back where it was, unchanged.
    void putBack(ZqIdList_t_& ids, ZqElementList_t_& changed, ZqElementsABC_t_* source);
    /// Tells the status line how many elements the transform left out, that it left none, or that there was
    /// nothing selected to transform.
    void tellLeftOut() const;

    std::unordered_set<std::uint32_t> aMains;                    ///< the selected elements extras may sit on
    std::unordered_map<std::uint32_t, std::uint32_t> aMainOf;    ///< each moved or selected extra's main element
    std::unordered_set<std::uint32_t> aLeftOut;                  ///< the selected elements not placed
    std::unordered_map<std::uint32_t, std::uint32_t> aPlacedAs;  ///< the id each placed element's clone has
    std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> aHanging;  ///< each body's pipes and their extras
    std::unordered_set<std::uint32_t> aRefused;    ///< the pieces of bodies that did not fit, not tried on their own
    std::unordered_set<std::uint32_t> aOnStaying;  ///< ring members tied to pieces not transformed, as a valve inline
    std::int32_t nStayed = 0;                      ///< of the left out, those that stay where they were
    std::int32_t nOnItsPipe = 0;                   ///< selected extras whose pipe was not, left on it
    ZqPoint_t_ aGrabPointer;                       ///< the pointer after the grab
    bool bGrabOffPointer = false;                  ///< the grabbed point lies off the pointer's own way
    bool bBodyPass = false;                        ///< the placing of bodies, before the other pieces
    std::int32_t nLeftOut = 0;
    bool bNoneSelected = false;  ///< nothing usable is selected: no id names an element, or the selection is void
};

class ZqModeSelectMove_t_ : public ZqModeSelectCopy_t_ {
public:
    explicit ZqModeSelectMove_t_(ZqDataContainer_t_& container);
    void showUserInfoCopyStart() override;
    void showUserInfoCopyEnd() override;
};

class ZqModeSelectRotMir_t_ : public ZqModeSelectCopy_t_ {
public:
    explicit ZqModeSelectRotMir_t_(ZqDataContainer_t_& container);
    void doubleClick() override;
    void showUserInfoCopyStart() override;
    void showUserInfoCopyEnd() override;
};

}  // namespace bldmodel
