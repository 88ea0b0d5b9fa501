/// Helper elements that live in the element machinery without being part of a net: the search key, the
/// 3D mouse, the house, the rubber box of a drag, the rotation marker, and the two that are stored with
/// the net, the global flag and the universal pipe.
#pragma once

#include "bldmodel/net/element_base.h"
#include "bldmodel/net/targets.h"

#include <QString>

namespace bldmodel {

enum ZqVirtualName_t_ : std::uint32_t {
    ZqVirtual_search = 0,
    ZqVirtual_3dMouse = 1,
    ZqVirtual_3dHouse = 2,
    ZqVirtual_visualize = 3,
    ZqVirtual_rotate = 4,
    ZqVirtual_globalFlag = 5,
    ZqVirtual_universalPipe = 6,
    ZqVirtual_LAST = 7,
};
enum ZqFlagName_t_ : std::int32_t { ZqFlagName_GlobalFlag = 0, ZqFlagName_UniversalPipe = 1 };
enum ZqMaskName_t_ : std::int32_t { ZqMask_GlobalFlag = 0, ZqMask_UniversalPipe = 1 };

/// Answers the net operations of the base with nothing.
class ZqVirtualElement_t_ : public ZqElementsABC_t_ {
public:
    ZqVirtualElement_t_(std::uint32_t kind, std::uint16_t openCount, std::uint32_t mutant);

    bool isNear(const ZqVectorLong_t_&) const override { return false; }
    bool isNear(ZqNetViewABC_t_&, const ZqRect_t_&, bool) override { return false; }
    bool isNear(ZqNetViewABC_t_&, const ZqPoint_t_&) override { return false; }
    float distance(const ZqVectorLong_t_&) const override { return 0.0f; }
    float distanceStraight(const ZqVectorLong_t_&) const override { return 0.0f; }
    bool getBranchElem(ZqElementList_t_*, ZqIdList_t_*) override { return false; }
    bool getInscriptionElem(ZqElementList_t_*) override { return false; }
    std::int32_t getPriority(const ZqVectorLong_t_&) const override { return 0; }
    ZqVectorLong_t_ getTargetPos(const ZqElementList_t_*, const ZqVectorLong_t_& at) override { return at; }
    void getTargetOpenCondition(const ZqElementList_t_*, const ZqVectorLong_t_&, ZqOpeningList_t_&) override {}
    bool setBase(ZqTargetContainer_t_* targets, const ZqVectorFloat_t_* dir) override;
    ZqElementsABC_t_* createLink(ZqTargetResult_t_& result) override;
    void tie(ZqTargetContainer_t_&, Zq3dReverse_t_*, ZqNetEditing_t_&, std::int32_t, const ZqVectorLong_t_&,
             ZqElementsABC_t_*, ZqIdList_t_*) override {}
    ZqElementsABC_t_* clone() const override { return nullptr; }
    bool getInscription(ZqNetViewABC_t_&, ZqRect_t_*, ZqElementInfo_t_**, ZqElementInfo_t_**, bool) override {
        return false;
    }
    void drawDxf(ZqNetViewABC_t_&) override {}
    void draw2d(ZqNetViewABC_t_& data) override;
    void io(corelib::CZqSaxRead*, corelib::CZqSaxWrite*, std::uint32_t) override {}
    std::uint32_t io(std::istream*, std::ostream*, std::int16_t) override { return 0; }
};

/// The key with which lists are searched by id.
class ZqSearch_t_ : public ZqVirtualElement_t_ {
public:
    ZqSearch_t_();
    void draw3d(ZqNetViewABC_t_&) override {}
};

class Zq3dMouse_t_ : public ZqVirtualElement_t_ {
public:
    Zq3dMouse_t_();
    void draw3d(ZqNetViewABC_t_& data) override;
    bool isVisible(ZqNetViewABC_t_& data, std::int32_t part) override;
    std::int32_t getColor(ZqNetViewABC_t_&, std::int32_t) override { return lColor; }

    /// Half the length of each arm of the cross, standard units at the document's zoom.
    std::int32_t armLength(const ZqNetViewABC_t_& data) const;

    bool bVisible = false;
    std::int32_t lColor = 4;  ///< colour number
    float fSize = 300.0f;     ///< half an arm, twips (20 pixels)
};

class Zq3dHouse_t_ : public ZqVirtualElement_t_ {
public:
    Zq3dHouse_t_();
    void draw3d(ZqNetViewABC_t_& data) override;
    void getCuboidFace(ZqNetViewABC_t_& data, std::int32_t color, std::int32_t face, std::int32_t flag) override;

    std::int32_t lSize = 100;  ///< internal units
};

/// The extent of a drag between its two openings.
class ZqVisualize_t_ : public ZqVirtualElement_t_ {
public:
    ZqVisualize_t_();
    bool setBase(ZqTargetContainer_t_* targets, const ZqVectorFloat_t_* dir) override;
    ZqElementsABC_t_* clone() const override { return new ZqVisualize_t_(*this); }
    void draw3d(ZqNetViewABC_t_& data) override;
    bool isVisible(ZqNetViewABC_t_&, std::int32_t) override { return true; }
};

/// A rotation from opening 0 to opening 1.
class ZqRotate_t_ : public ZqVirtualElement_t_ {
public:
    ZqRotate_t_();
    bool setBase(ZqTargetContainer_t_* targets, const ZqVectorFloat_t_* dir) override;
    ZqElementsABC_t_* clone() const override { return new ZqRotate_t_(*this); }
    void draw3d(ZqNetViewABC_t_& data) override;
    bool isVisible(ZqNetViewABC_t_&, std::int32_t) override { return true; }
};

/// A marker point with a free text.
class ZqGlobalFlag_t_ : public ZqVirtualElement_t_ {
public:
    ZqGlobalFlag_t_();

    bool isNear(const ZqVectorLong_t_& at) const override;
    bool isNear(ZqNetViewABC_t_& data, const ZqRect_t_& rect, bool inside) override;
    bool isNear(ZqNetViewABC_t_& data, const ZqPoint_t_& at) override;
    float distance(const ZqVectorLong_t_& at) const override;
    float distanceStraight(const ZqVectorLong_t_& at) const override;
    bool getInscriptionElem(ZqElementList_t_* list) override { return ZqElementsABC_t_::getInscriptionElem(list); }
    std::int32_t copyMaskData(ZqDataContainer_t_* container, ZqMaskPair_t_* pair, bool toMask, std::uint16_t part,
                              const std::int16_t* fields) override;
    bool setBase(ZqTargetContainer_t_* targets, const ZqVectorFloat_t_* dir) override;
    ZqElementsABC_t_* clone() const override { return new ZqGlobalFlag_t_(*this); }
    bool getInscription(ZqNetViewABC_t_& data, ZqRect_t_* rect, ZqElementInfo_t_** kernel, ZqElementInfo_t_** module,
                        bool onlyText) override;
    void draw3d(ZqNetViewABC_t_& data) override;
    void drawDxf(ZqNetViewABC_t_& data) override;
    void draw2d(ZqNetViewABC_t_& data) override { ZqElementsABC_t_::draw2d(data); }
    void io(corelib::CZqSaxRead* reader, corelib::CZqSaxWrite* writer, std::uint32_t xmlFlags) override;
    std::uint32_t io(std::istream* in, std::ostream* out, std::int16_t version) override;

    QString sInfo;
};

/// The flexible two-ended base: placed on the snap targets of both ends.
template <class Base>
class ZqPipeLikeFlexABC_t_ : public Base {
public:
    using Base::Base;

    bool setBase(ZqTargetContainer_t_* targets, const ZqVectorFloat_t_*) override {
        if (targets)
            this->calcAndSetTargetPos(targets);
        if (!this->setXbase())
            return false;
        this->setYbase();
        this->setZbase();
        this->initOpen(0, this->getBase(0));
        this->initOpen(1, -this->getBase(0));
        if (!targets)
            return true;
        // An end joins what offers a free opening there in its direction; an end on a run or on a taken
        // opening lies there unjoined.
        for (std::uint16_t i = 0; i < 2 && i < targets->count(); ++i) {
            ZqTargetResult_t_& r = targets->getTarget(i).aResult;
            if (r.aTargetOpenings.empty())
                continue;
            if (!r.isDirectPossible(this->open(i).aOpenX) || !r.pTarget ||
                r.eOpeningKind != ZqFoundOpen_t_::ZqOpening_Free) {
                r.pTarget = nullptr;
                r.eOpeningKind = ZqFoundOpen_t_::ZqOpening_None;
                continue;
            }
            targets->addUsed(this->open(i));
        }
        return true;
    }
};

/// A drawn connection between two points that takes the net kind of what it is joined to.
class ZqUniversalPipe_t_ : public ZqPipeLikeFlexABC_t_<ZqVirtualElement_t_> {
public:
    ZqUniversalPipe_t_();

    bool isNearInscription(ZqNetViewABC_t_& data, const ZqRect_t_& rect, bool inside) override;
    bool isNearInscription(ZqNetViewABC_t_& data, const ZqPoint_t_& at) override;
    bool isNear(const ZqVectorLong_t_& at) const override;
    bool isNear(ZqNetViewABC_t_& data, const ZqRect_t_& rect, bool inside) override;
    bool nearLine(ZqVectorLong_t_& a, ZqVectorLong_t_& b) const override {
        a = open(0).aPos, b = open(1).aPos;
        return true;
    }
    bool isNear(ZqNetViewABC_t_& data, const ZqPoint_t_& at) override;
    float distance(const ZqVectorLong_t_& at) const override { return ZqElementsABC_t_::distance(at); }
    bool getBranchElem(ZqElementList_t_* list, ZqIdList_t_* ids) override;
    bool getInscriptionElem(ZqElementList_t_* list) override { return ZqElementsABC_t_::getInscriptionElem(list); }
    std::int32_t copyMaskData(ZqDataContainer_t_* container, ZqMaskPair_t_* pair, bool toMask, std::uint16_t part,
                              const std::int16_t* fields) override;
    bool setBase(ZqTargetContainer_t_* targets, const ZqVectorFloat_t_* dir) override;
    ZqElementsABC_t_* clone() const override { return new ZqUniversalPipe_t_(*this); }
    ZqRect_t_& getInscriptionRect(const ZqPoint_t_& at, std::int16_t index) override;
    ZqRect_t_* getInscriptionRect(std::int16_t which, std::int16_t index) override;
    void resetInscriptionRect(std::int16_t index) override;
    ZqVectorLong_t_ getInscriptionStart(std::uint16_t& end, ZqRect_t_* rect, std::int16_t index) override;
    bool getInscription(ZqNetViewABC_t_& data, ZqRect_t_* rect, ZqElementInfo_t_** kernel, ZqElementInfo_t_** module,
                        bool onlyText) override;
    void draw3d(ZqNetViewABC_t_& data) override;
    void drawDxf(ZqNetViewABC_t_& data) override;
    /// The element and its text at both ends, the second in `aInfoRect`.
    void draw2d(ZqNetViewABC_t_& data) override;
    void io(corelib::CZqSaxRead* reader, corelib::CZqSaxWrite* writer, std::uint32_t xmlFlags) override;
    std::uint32_t io(std::istream* in, std::ostream* out, std::int16_t version) override;
    void change(ZqNetEditing_t_& net, Zq3dReverse_t_* undo, ZqElementsABC_t_*& changed, std::uint16_t open,
                ZqElementsABC_t_* by, std::uint16_t byOpen) override;
    using ZqElementsABC_t_::change;

    void setNetKind();

    ZqRect_t_ aInfoRect[2];  ///< a second inscription box per view, as `aInscriptionRect`; internal units
    QString sInfo;

private:
    /// The text at the second end, into `aInfoRect` of the projection that is drawn.
    void drawSecondInscription(ZqNetViewABC_t_& data);
    /// The second box of the set as the net file keeps it: empty while it only follows the end.
    ZqRect_t_ storedInfoRect(std::int32_t set) const;

    /// The second box as the drawing last placed it beside the end; one that differs was moved or sorted and
    /// keeps its place. Not stored.
    ZqRect_t_ aDrawnInfoRect[2];
    /// A moved second box as it was moved, or read with the net: on the picture its lower corner follows the size
    /// the text takes at the zoom, the net keeps this one, so that a zoom changes nothing the net stores.
    ZqRect_t_ aPlacedInfoRect[2];
};

}  // namespace bldmodel
