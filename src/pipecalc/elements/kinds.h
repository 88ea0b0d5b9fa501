/// The element kinds of a heating net: the pipe-like fittings, mixers, pump, valves, component, boiler, consumers
/// and radiators, and the net root. Each owns its calculation record by value.
#pragma once

#include "pipecalc/elements/flag_names.h"
#include "pipecalc/elements/shapes.h"
#include "pipecalc/records/net_params.h"

namespace pipecalc {

/// A kind of a shape with a calculation record. `Shape` gives the openings, `Record` is owned by value.
template <class Shape, class Record>
class RcRecordKind : public Shape {
public:
    using Shape::Shape;
    Record record;

    RcElementsABC_t_* setNet(RcNetAccess* net) override {
        Shape::setNet(net);
        record.pNet = net;
        return this;
    }
    void clearCalc(bool results) override {
        Shape::clearCalc(results);
        if (results)
            record.resetResults();
    }
    std::uint32_t io(std::istream* in, std::ostream* out, std::int16_t version) override;
    void io(corelib::CZqSaxRead* reader, corelib::CZqSaxWrite* writer, std::uint32_t xmlFlags) override;
    std::int16_t hasSameData(const bldmodel::ZqElementsABC_t_* other) const override;

protected:
    /// A record that names its element in the calculation's messages keeps the element's number with it.
    void idChanged() override {
        Shape::idChanged();
        if constexpr (requires { record.lElemNr; })
            record.lElemNr = this->id();
    }
    /// The kind's leaves before and after the record; none by default.
    virtual void ioXmlBefore(corelib::CZqSaxRead*, corelib::CZqSaxWrite*) {}
    virtual void ioKindXml(corelib::CZqSaxRead*, corelib::CZqSaxWrite*) {}
    /// The kind's bytes before the record; none by default.
    virtual std::uint32_t ioKindStream(std::istream*, std::ostream*) { return 0; }
};

/// A record kind with a description of its own, written before the record and compared with it.
template <class Shape, class Record>
class RcDescribedKind : public RcRecordKind<Shape, Record> {
public:
    using RcRecordKind<Shape, Record>::RcRecordKind;
    corelib::ZqFixedString_t_<30> Desc;
    std::int16_t hasSameData(const bldmodel::ZqElementsABC_t_* other) const override;

protected:
    void ioXmlBefore(corelib::CZqSaxRead* reader, corelib::CZqSaxWrite* writer) override;
    std::uint32_t ioKindStream(std::istream* in, std::ostream* out) override;
};

using RcPipeRecordPoint = RcRecordKind<ZqPointLikeABC_t_, RcElementRohr_t_>;
using RcPipeRecordLink = RcRecordKind<ZqLinkLikeABC_t_, RcElementRohr_t_>;

class RcRUP_t_ : public RcPipeRecordPoint {
public:
    RcRUP_t_();
    bool getInscriptionElem(bldmodel::ZqElementList_t_*) override { return false; }
    bldmodel::ZqElementsABC_t_* clone() const override { return new RcRUP_t_(*this); }
    RcElementRohr_t_* getPipeData() override { return &record; }
    void draw3d(bldmodel::ZqNetViewABC_t_& data) override;
};

/// Passes no flow: each opening is its own other end.
class RcRBL_t_ : public RcPipeRecordPoint {
public:
    RcRBL_t_();
    bool getInscriptionElem(bldmodel::ZqElementList_t_*) override { return false; }
    bldmodel::ZqElementsABC_t_* clone() const override { return new RcRBL_t_(*this); }
    RcElementRohr_t_* getPipeData() override { return &record; }
    bool getBranchElem(bldmodel::ZqElementList_t_* list, bldmodel::ZqIdList_t_* ids) override;
    void draw3d(bldmodel::ZqNetViewABC_t_& data) override;
    ZqFlowPart_t_ flowPart() const override { return ZqFlowPart_t_::Barrier; }
};

/// Where a strand goes on into the net of another floor: the flow leaves the floor here and comes back at
/// another floor end.
class RcRBO_t_ : public RcRecordKind<ZqEndElemABC_t_, RcElementRohr_t_> {
public:
    RcRBO_t_();
    bool getInscriptionElem(bldmodel::ZqElementList_t_*) override { return false; }
    bldmodel::ZqElementsABC_t_* clone() const override { return new RcRBO_t_(*this); }
    ZqFlowPart_t_ flowPart() const override { return ZqFlowPart_t_::Outlet; }
    RcElementRohr_t_* getPipeData() override { return &record; }
    void draw3d(bldmodel::ZqNetViewABC_t_& data) override;
};

/// Two-way joint, tee and cross.
class RcJoint : public RcPipeRecordLink {
public:
    RcJoint(std::uint32_t kind, std::uint16_t openCount);
    std::int32_t dxfLayer() const override { return dxfLayerConnection; }
    bool getInscriptionElem(bldmodel::ZqElementList_t_*) override { return false; }
    RcElementRohr_t_* getPipeData() override { return &record; }
    void draw3d(bldmodel::ZqNetViewABC_t_& data) override;
    void setInscriptionDirection(bldmodel::ZqNetViewABC_t_& data,
                                 bldmodel::Zq3dInscriptionContainer_t_& container) override;
};

class RcRGLA_t_ : public RcJoint {
public:
    RcRGLA_t_() : RcJoint(RcElem_RGLA, 2) {}
    bldmodel::ZqElementsABC_t_* clone() const override { return new RcRGLA_t_(*this); }
};

class RcRT_t_ : public RcJoint {
public:
    RcRT_t_() : RcJoint(RcElem_RT, 3) {}
    bldmodel::ZqElementsABC_t_* clone() const override { return new RcRT_t_(*this); }
};

class RcRX_t_ : public RcJoint {
public:
    RcRX_t_() : RcJoint(RcElem_RX, 4) {}
    bldmodel::ZqElementsABC_t_* clone() const override { return new RcRX_t_(*this); }
};

class RcRMIV_t_ : public RcRecordKind<ZqPointLikeABC_t_, RcElementVentil_t_> {
public:
    RcRMIV_t_() : RcRMIV_t_(RcElem_RMIV) {}
    /// Takes the free opening of the target as its X axis; a missing Y axis is the fault of opening 0.
    bool setBaseFromTarget(bldmodel::ZqTargetContainer_t_& targets, const ZqVectorFloat_t_* direction,
                           bool& baseSetNow) override;
    /// Dropped on a three-opening element whose openings all match, the mixer takes its place and id.
    bool takeOverTarget(bool baseSetNow, bldmodel::ZqTargetContainer_t_& targets) override;
    /// Sets its three openings again as it was built.
    void resetOpenings();
    /// 0 makes the element a plain mixer, 1 a mixer with temperatures; any other value is refused.
    void setVariant(std::int32_t variant);
    /// A branch reached through the mixing inlet ends here; one reached along the run goes on beyond it.
    bool getBranchElem(bldmodel::ZqElementList_t_* list, bldmodel::ZqIdList_t_* ids) override;
    /// After loading: pass 0 checks positions and normalises the frame, pass 1 takes a missing frame from the
    /// neighbours and turns the openings along it.
    bool init(std::int32_t pass, corelib::ZqFrame_t_* frame, std::int32_t module) override;
    bldmodel::ZqElementsABC_t_* clone() const override { return new RcRMIV_t_(*this); }
    RcElementVentil_t_* getValveData(int index) override { return index == 0 ? &record : nullptr; }
    void writeGroupData(RcGroupData& rows) const override;
    void draw3d(bldmodel::ZqNetViewABC_t_& data) override;
    std::int32_t inscriptionList() const override;
    bool addInscriptionLine(const Inscription& out, const bldmodel::ZqInfo_t_& info) override;

protected:
    explicit RcRMIV_t_(std::uint32_t kind);
    void ioKindXml(corelib::CZqSaxRead* reader, corelib::CZqSaxWrite* writer) override;
};

class RcRMIT_t_ : public RcRMIV_t_ {
public:
    RcRMIT_t_() : RcRMIV_t_(RcElem_RMIT) {}
    bldmodel::ZqElementsABC_t_* clone() const override { return new RcRMIT_t_(*this); }
};

class RcRP_t_ : public RcDescribedKind<ZqPointLikeABC_t_, RcElementPumpe_t_> {
public:
    RcRP_t_();
    /// Along the target's free opening, turned to the reference direction; none across it.
    bool setBaseFromTarget(bldmodel::ZqTargetContainer_t_& targets, const ZqVectorFloat_t_* direction,
                           bool& baseSetNow) override;
    bldmodel::ZqElementsABC_t_* clone() const override { return new RcRP_t_(*this); }
    RcElementPumpe_t_* getPumpData() override { return &record; }
    void writeGroupData(RcGroupData& rows) const override;
    void draw3d(bldmodel::ZqNetViewABC_t_& data) override;
    std::int32_t inscriptionList() const override;
    bool addInscriptionLine(const Inscription& out, const bldmodel::ZqInfo_t_& info) override;
};

class RcRHKE_t_;

/// The valve of a special radiator; it reaches the radiator's record through its joined element.
class RcRVEE_t_ : public RcRecordKind<ZqPointLikeABC_t_, RcElementVentil_t_> {
public:
    RcRVEE_t_();
    bldmodel::ZqElementsABC_t_* clone() const override { return new RcRVEE_t_(*this); }
    RcElementVentil_t_* getValveData(int index) override { return index == 0 ? &record : nullptr; }
    RcElementHk_t_* getRadiatorData() override;
    void clearCalc(bool results) override;
    void writeGroupData(RcGroupData& rows) const override;
    void draw3d(bldmodel::ZqNetViewABC_t_& data) override;
    /// The colour the valve was last drawn in: it tells whether its radiator's data are complete, and the strokes
    /// that take the drawing back must find it in that colour, though the radiator went first or changed since.
    std::int32_t getColor(bldmodel::ZqNetViewABC_t_& data, std::int32_t part) override;
    std::int32_t inscriptionList() const override;
    bool addInscriptionLine(const Inscription& out, const bldmodel::ZqInfo_t_& info) override;

private:
    std::int32_t nDrawnColour = -1;  ///< none before the first drawing
};

class RcRVE_t_ : public RcRecordKind<ZqExtraLikeABC_t_, RcElementVentil_t_> {
public:
    RcRVE_t_();
    bldmodel::ZqElementsABC_t_* clone() const override { return new RcRVE_t_(*this); }
    RcElementVentil_t_* getValveData(int index) override { return index == 0 ? &record : nullptr; }
    bool isGroupDataSameKind(bldmodel::ZqElementsABC_t_*& other, std::uint16_t mask) override;
    void writeGroupData(RcGroupData& rows) const override;
    /// What is left to throttle on the strand the valve sits on: the throttle of the corresponding pipe of the
    /// strand's first pipe, as the net's elements hold it.
    float restPressure(const bldmodel::ZqElementList_t_* elements) const;
    void draw3d(bldmodel::ZqNetViewABC_t_& data) override;
    std::int32_t inscriptionList() const override;
    bool addInscriptionLine(const Inscription& out, const bldmodel::ZqInfo_t_& info) override;
};

class RcRKO_t_ : public RcDescribedKind<ZqExtraLikeABC_t_, RcElementKomp_t_> {
public:
    RcRKO_t_();
    bldmodel::ZqElementsABC_t_* clone() const override { return new RcRKO_t_(*this); }
    RcElementKomp_t_* getComponentData() override { return &record; }
    void writeGroupData(RcGroupData& rows) const override;
    void draw3d(bldmodel::ZqNetViewABC_t_& data) override;
    std::int32_t inscriptionList() const override;
    bool addInscriptionLine(const Inscription& out, const bldmodel::ZqInfo_t_& info) override;
};

/// The boiler carries no record.
class RcRKES_t_ : public ZqCubeLikeABC_t_ {
public:
    RcRKES_t_();
    bldmodel::ZqElementsABC_t_* clone() const override { return new RcRKES_t_(*this); }
    /// Both connections point down, the boiler hangs under them; the cross axis comes from the given direction.
    bool setBase(bldmodel::ZqTargetContainer_t_* targets, const ZqVectorFloat_t_* direction) override;
    bool getBranchElem(bldmodel::ZqElementList_t_* list, bldmodel::ZqIdList_t_* ids) override;
    bool getInscriptionElem(bldmodel::ZqElementList_t_*) override { return false; }
    void draw3d(bldmodel::ZqNetViewABC_t_& data) override;
};

/// Consumer, radiator and special radiator.
class RcCubeConsumer : public RcRecordKind<ZqCubeLikeABC_t_, RcElementHk_t_> {
public:
    RcCubeConsumer(std::uint32_t kind, std::uint32_t workFlags);
    /// Never orients itself: its frame is set before it is placed.
    bool setBase(bldmodel::ZqTargetContainer_t_* targets, const ZqVectorFloat_t_* direction) override;
    std::int32_t dxfLayer() const override { return dxfLayerRadiator; }
    void getCuboidFace(bldmodel::ZqNetViewABC_t_& data, std::int32_t color, std::int32_t face,
                       std::int32_t flag) override;
    /// Names this element in the record's messages again; the valve of a special radiator lends it its own.
    RcElementHk_t_* getRadiatorData() override {
        record.lElemNr = id();
        return &record;
    }
    bool getBranchElem(bldmodel::ZqElementList_t_* list, bldmodel::ZqIdList_t_* ids) override;
    void writeGroupData(RcGroupData& rows) const override;
    void draw3d(bldmodel::ZqNetViewABC_t_& data) override;
    std::int32_t inscriptionList() const override;
    bool addInscriptionLine(const Inscription& out, const bldmodel::ZqInfo_t_& info) override;
};

class RcRVB_t_ : public RcCubeConsumer {
public:
    RcRVB_t_() : RcCubeConsumer(RcElem_RVB, ZqWork_End | ZqWork_Consumer) {}
    bldmodel::ZqElementsABC_t_* clone() const override { return new RcRVB_t_(*this); }
    /// One diagonal across each face of the body: a consumer has no sections or plates to show.
    void getCuboidFace(bldmodel::ZqNetViewABC_t_& data, std::int32_t color, std::int32_t face,
                       std::int32_t flag) override;
};

class RcRHK_t_ : public RcCubeConsumer {
public:
    RcRHK_t_() : RcCubeConsumer(RcElem_RHK, ZqWork_End | ZqWork_Consumer) {}
    bldmodel::ZqElementsABC_t_* clone() const override { return new RcRHK_t_(*this); }
};

/// Always placed with its valve: the two are each other's corresponding element and joined element.
class RcRHKE_t_ : public RcCubeConsumer {
public:
    RcRHKE_t_() : RcCubeConsumer(RcElem_RHKE, ZqWork_End) {}
    bldmodel::ZqElementsABC_t_* clone() const override { return new RcRHKE_t_(*this); }
    /// The valve's record; null without a valve or with `index` other than 0.
    RcElementVentil_t_* getValveData(int index) override;
    void clearCalc(bool results) override;
    std::int32_t getColor(bldmodel::ZqNetViewABC_t_& data, std::int32_t part) override;
    /// It is placed with its frame already set.
    bool setBase(bldmodel::ZqTargetContainer_t_* targets, const ZqVectorFloat_t_* direction) override;
    /// Whether the valve leads to the return side before anything ends the walk.
    bool isSerialLeaf(std::int16_t part) const override;
    /// Offers itself as a target only, with no opening: what is drawn to its connections links through its valve.
    void getTargetOpenCondition(const bldmodel::ZqElementList_t_* net, const ZqVectorLong_t_& at,
                                bldmodel::ZqOpeningList_t_& list) override;
    /// Its valve joins it to the net: no pipe joins its connections, and no pair's return lies beside them.
    bool joinsAtOpenings() const override { return false; }
    RcRVEE_t_* valve() const;
    /// The flow and the drop the run found for it through its valve, as its form shows them.
    StrandValues strandValues() const override;
    /// The box, and with a valve the two connections to it: the return one as part 1, the supply one as part 0.
    void draw3d(bldmodel::ZqNetViewABC_t_& data) override;
    /// The points of the connection from opening `a` to the valve: out of the opening, out of the valve, then
    /// in legs along the radiator's x and z axes around the box. Empty without a valve.
    std::vector<ZqVectorLong_t_> valveConnection(std::uint16_t a) const;
};

/// Links a special radiator and its valve both ways.
void pairSpecialRadiator(RcRHKE_t_& radiator, RcRVEE_t_& valve);
/// Whether `e` is a special radiator's valve with an opening at `at`. A pair of pipes cannot be joined there whole: the
/// valve's two openings lie at one point and face opposite ways, so the return beside the supply reaches neither.
bool holdsNoPairAt(const bldmodel::ZqElementsABC_t_& e, const ZqVectorLong_t_& at);
/// Finds the pair again by the stored ids, after loading, copying or undoing.
void reconnectSpecialRadiator(RcRHKE_t_& radiator, bldmodel::ZqElementList_t_& list);

/// The root a net is fed from: openings 0 and 2 at its supply point, 1 and 3 at its return point.
class RcROOT_t_ : public RcElementsABC_t_ {
public:
    enum Mutant_t_ : std::uint32_t { Mutant_virtual = 0, Mutant_real = 1 };

    explicit RcROOT_t_(std::uint32_t mutant = Mutant_real);
    corelib::ZqFixedString_t_<30> Desc;
    RcNetParams_t_ net;  ///< the parameters and totals of the net fed from here

    bldmodel::ZqElementsABC_t_* clone() const override { return new RcROOT_t_(*this); }
    /// The real root feeds the net: the calculation sends the supply out of opening 0 and takes the return back
    /// at opening 1. A virtual root is a place the flow passes.
    ZqFlowPart_t_ flowPart() const override {
        return getMutant() == Mutant_real ? ZqFlowPart_t_::Source : ZqFlowPart_t_::Through;
    }
    std::int32_t getPriority(const ZqVectorLong_t_&) const override { return 4; }
    /// The foot on the line between supply and return point, caught by either point.
    ZqVectorLong_t_ getTargetPos(const bldmodel::ZqElementList_t_* net, const ZqVectorLong_t_& at) override;
    /// At the supply point the openings 0 and 2 are offered, at the return point 1 and 3; elsewhere the root.
    void getTargetOpenCondition(const bldmodel::ZqElementList_t_* net, const ZqVectorLong_t_& at,
                                bldmodel::ZqOpeningList_t_& list) override;
    std::uint16_t otherEnd(std::uint16_t open) const override;
    /// Drawn as thick as a point.
    std::int32_t getThick(std::int32_t part) override { return RcElementsABC_t_::getThick(part) + 1; }
    /// Its inscription starts between its two points.
    ZqVectorLong_t_ getInscriptionStart(std::uint16_t& end, bldmodel::ZqRect_t_* rect, std::int16_t index) override;
    /// The branch goes on through the root: from the side it came in on to the neighbour of the other end.
    bool getBranchElem(bldmodel::ZqElementList_t_* list, bldmodel::ZqIdList_t_* ids) override;
    /// Takes its points from the targets and its cross axis from the given direction or from what it is
    /// placed on; false, with the opening and its fault noted, where it cannot link.
    bool setBase(bldmodel::ZqTargetContainer_t_* targets, const ZqVectorFloat_t_* direction) override;
    /// An element placed at one of its points links to the free opening there; a still free pair turns to it.
    void tie(bldmodel::ZqTargetContainer_t_& targets, bldmodel::Zq3dReverse_t_* undo, bldmodel::ZqNetEditing_t_& net,
             std::int32_t openingKind, const ZqVectorLong_t_& at, bldmodel::ZqElementsABC_t_* placed,
             bldmodel::ZqIdList_t_* ids) override;
    /// Snaps only to its two points.
    ZqVectorLong_t_ get3dPos(bldmodel::ZqNetViewABC_t_& data, const bldmodel::ZqPoint_t_& at) override {
        return getEndsOnly3dPos(data, at);
    }
    /// Deleted, it joins the neighbours on both sides of each of its points.
    bool resetNeighbours(bldmodel::Zq3dReverse_t_* undo, bldmodel::ZqNetEditing_t_& net, bldmodel::ZqIdList_t_* ids,
                         bldmodel::ZqElementList_t_* removed) override;
    /// After loading: pass 0 checks the points and normalises the frame, pass 1 takes a missing cross axis from
    /// the neighbours and turns the openings to face them.
    bool init(std::int32_t pass, corelib::ZqFrame_t_* frame, std::int32_t module) override;
    std::int16_t hasSameData(const bldmodel::ZqElementsABC_t_* other) const override;
    std::int32_t getColor(bldmodel::ZqNetViewABC_t_& data, std::int32_t part) override;
    QString getRootDescription() const override { return Desc.trimmed(); }
    bool isGroupDataSameKind(bldmodel::ZqElementsABC_t_*& other, std::uint16_t) override {
        return other && other->getKind() == getKind();
    }
    std::uint32_t io(std::istream* in, std::ostream* out, std::int16_t version) override;
    void io(corelib::CZqSaxRead* reader, corelib::CZqSaxWrite* writer, std::uint32_t xmlFlags) override;
    void draw3d(bldmodel::ZqNetViewABC_t_& data) override;
    bool isIdealCalc() const { return net.getFlag(RcNet_Ideal); }
    /// The net's totals as its form shows them: its mass flows, supply temperature, pressure difference and
    /// boiler drop. A root has no size, velocity or pressure of its own, nor a line of valves or a throttle.
    StrandValues strandValues() const override;
    std::int32_t inscriptionList() const override { return RcFlagName_ROOT; }
    bool addInscriptionLine(const Inscription& out, const bldmodel::ZqInfo_t_& info) override;

private:
    /// Opening `a` takes `d` (turned against the cross axis) and its pair the opposite direction.
    void alignPair(std::uint16_t a, ZqVectorFloat_t_ d);
    /// The direction of the neighbour's opening that links back to opening `n` at its place; zero without one.
    ZqVectorFloat_t_ linkedAxis(std::uint16_t n) const;
    void setLocalOpenings();
};

/// The element of a pipe-net type number, null for any other number.
RcElementsABC_t_* createRcElement(std::uint32_t type, std::uint32_t argument = 0);
/// Lets the list make the pipe net's kinds, and hands every other number to its own kinds.
void installPipeNetFactory(bldmodel::ZqElementList_t_& list);

}  // namespace pipecalc
