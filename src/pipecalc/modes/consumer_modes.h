/// The modes that place consumers: a plain consumer, a radiator and a special radiator with its valve. The user
/// drags the body's length in plan, may move the body, and fixes it with a double click; the mode then builds the
/// connection pipes and valves from the window's consumer layout and joins the strand to the net where it can, or
/// hands over to the pair mode to draw the rest of the strand.
#pragma once

#include "bldmodel/document/mode.h"
#include "corelib/text/keys.h"
#include "corelib/text/room_number.h"
#include "pipecalc/modes/consumer_data.h"
#include "pipecalc/net/start_values.h"

#include <optional>
#include <utility>
#include <vector>

namespace pipecalc {

using bldmodel::ZqDataContainer_t_;
using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorFloat_t_;
using corelib::ZqVectorLong_t_;

class RcCubeConsumer;
class RcRR_t_;
class RcRVEE_t_;

class RcModeConsumer_t_ : public bldmodel::ZqModeABC_t_, public RcConsumerPlacing {
public:
    explicit RcModeConsumer_t_(ZqDataContainer_t_& container);

    void setWork(bool bDown) override;
    void doubleClick() override;
    bool hasStatusBarData() const override;
    /// The start's hint, with the height the body would stand at from the start under the cursor; on a riser
    /// where the strand could not be led to the riser pair, the refusal of the start.
    void showUserInfoStart() override;

    /// Radiator data given by the caller; the given size is used for the first consumer only, and only when
    /// `withSize`.
    void setConsumerData(const RcConsumerData& data) override;
    /// The size of a consumer from millimetres: a value that is not positive takes 2000, 100 or 500 mm.
    static ZqVectorFloat_t_ givenSize(float length, float depth, float height);

    virtual RcCubeConsumer* createConsumer();
    /// Places the consumer for the current start, end and offset, the special radiator beside its valve; false
    /// when the body could not be shaped. `getLastResult` tells whether the net took it.
    bool placeConsumer(bool bSave);

    bool getLastResult() const { return bLastResult; }
    /// The pipes the mode lays for the consumer keep out of the net's other bodies: a pipe from `from` to `to` that
    /// would run through one refuses the place, naming the body.
    bool runsThroughBody(const ZqVectorLong_t_& from, const ZqVectorLong_t_& to) override;

protected:
    RcModeConsumer_t_(std::int32_t mode, ZqDataContainer_t_& container, std::int32_t type);

    const RcConsumerCondition_t_& condition() const;
    /// Frame, size, place and connections of the body; false (the body deleted, null) when both connections
    /// fall on one point.
    bool shapeConsumer(RcCubeConsumer*& e, const RcConsumerCondition_t_& cond, const ZqVectorLong_t_& d);
    void showPlaceResult();
    /// The height of the body's lower edge for a start at `start`, internal units: the start's own height, raised
    /// by the layout's offset where the layout uses it. In the plan a start in free space lies at the height of
    /// the start before it, which the picture does not show.
    std::int32_t bodyHeight(const ZqVectorLong_t_& start) const;
    /// "Unterkante des Heizkörpers in 0,80 m Höhe.", for the line beside the mode's hint.
    QString heightDetail(std::int32_t height) const;
    /// Whether the shaped body would take up room where another body of the net stands, a consumer's or a
    /// boiler's; the place is then refused with what stands there.
    bool standsOnABody(const RcCubeConsumer& body);
    /// Whether `e` is a pipe of the net drawn for the side other than the one `supply` names: a connection of that
    /// side joined to it would feed the consumer backwards.
    bool isOtherSidesPipe(const ZqElementsABC_t_* e, bool supply) const;
    /// Whether such a pipe lies at `at`; the placing is then refused.
    bool meetsTheOtherSide(const ZqVectorLong_t_& at, bool supply);
    /// Where the return, from the end `F2` of its connection, crosses over to its main level at that end's height,
    /// when its way straight down to `height` beside the supply would end on a supply main: above the return main
    /// beside that supply main. None where the way down meets no supply main, or no return main lies beside it.
    std::optional<ZqVectorLong_t_> returnCrossing(const ZqVectorLong_t_& F2, std::int32_t height) const;
    /// Whether the last pipe laid for a side of the consumer's strand (`lSupplyId`, `lReturnId`) is joined at both
    /// ends, and to nothing of the other side, straight or through a fitting. A strand that is done must answer yes
    /// for both sides, or the consumer would be placed half joined.
    bool endsOnItsSide(std::uint32_t pipeId, bool supply) const;
    /// While the body's length is dragged and while it is moved: a cursor the axes left on an end of the pipe under
    /// the pointer, the one the body's start lies on, goes to the pointer's foot on that pipe; with the pointer
    /// beside that pipe, a cursor the axes put on it (`onAxis`) and that went to an end of it goes back there.
    void followAlongPipe(const ZqVectorLong_t_& onAxis);
    /// The riser (a vertical pipe) at `at` that takes the strand of a consumer started there; none when there is
    /// none or the mode lays no connection pipes.
    ZqElementsABC_t_* riserAt(const ZqVectorLong_t_& at) const;
    /// Whether the layout in use ends its supply and its return connection at different heights: from there the
    /// pair to a riser pair has no return beside its supply, whichever way the body is dragged or moved.
    bool connectionsEndOneAboveOther() const;
    /// Refuses the place, with the reason the status line tells after the refusal; the first reason stands.
    void refuse(const QString& reason);
    /// Adds without telling the link container: a consumer is reported once, when its strand is done.
    bool addQuiet(ZqElementsABC_t_*& e, bool bSave);
    void takeRoom(ZqElementsABC_t_* e) const;
    /// A supply or return pipe `from`-`to` in the consumer's room; its id, 0 when the net does not take it.
    std::uint32_t addPipe(bool bSave, bool supply, const ZqVectorLong_t_& from, const ZqVectorLong_t_& to);
    /// A supply pipe `from`-`to` with its return fitted beside it, starting at the far end of the return
    /// connection; where the supply reaches a pair, the return meets that pair's return, drawn back or out to it.
    /// On success the pair's ids replace the connection pipes'.
    bool addPipePair(bool bSave, const ZqVectorLong_t_& from, const ZqVectorLong_t_& to);
    /// A pair of the consumer's strand (`addPipePair`): one that cannot be laid refuses the placing, so that a
    /// consumer is never placed with its strand cut short or with a supply pipe that has no return.
    bool layStrandPair(bool bSave, const ZqVectorLong_t_& from, const ZqVectorLong_t_& to);
    /// Fits the pair `first`, `second` with the partner `returnConnection` (an id) at the start, beside the neighbour
    /// `supplyConnection`, or with the partners found at its ends when none is given (0). A committing fitting is
    /// tried first and is not made when its supply pipe cannot be placed. The mode's start and work element stay as
    /// they were.
    std::int16_t fitConnectionPair(bool bSave, ZqElementsABC_t_*& first, ZqElementsABC_t_*& second,
                                   std::uint32_t returnConnection, std::uint32_t supplyConnection);
    /// The answer of the pair fitting: only both pipes placed (2) is a success, and the pair's ids then replace
    /// the connection pipes'.
    bool takePair(std::int16_t result, ZqElementsABC_t_* first, ZqElementsABC_t_* second);
    /// The connection pipes, their valves and the way to the net, after the consumer was added.
    void connectConsumer(bool bSave, const RcConsumerCondition_t_& cond, ZqElementsABC_t_* consumer);
    void joinTarget(bool bSave, const ZqVectorLong_t_& S, ZqElementsABC_t_* consumer);
    /// The special radiator's valve at the start, turned along the drag when nothing stands there; it becomes the
    /// connection target unless an element at the start does. False when the net does not take it.
    bool placeStartValve(bool bSave, const ZqVectorLong_t_& d, RcRVEE_t_*& placed);
    /// Takes out of the net what a committing placing that failed or was refused had put in for good.
    void takeBackPlacing();

    std::int32_t eConsumerType;
    ZqElementsABC_t_* pConnectTarget = nullptr;
    std::uint32_t lTargetId = 0;
    bool bLastResult = false;
    ZqVectorLong_t_ vBoxStart;  ///< the fixed start of the body
    ZqVectorLong_t_ vBoxEnd;    ///< the cursor while the length is dragged
    ZqVectorLong_t_ vOffset;    ///< how far the body is moved from its start
    ZqVectorLong_t_ vAnchor;    ///< the last click while the body is moved
    RcConsumerData aGiven;      ///< the radiator data the host gave
    bool bDataSet = false;
    std::uint64_t nClickTick = 0;
    std::uint32_t lConsumerId = 0;
    std::uint32_t lSupplyId = 0;  ///< the supply connection pipe as far as it is laid
    std::uint32_t lReturnId = 0;
    QString sRefusal;  ///< why the place shown last is refused; empty when it is not, or when no reason is known
    /// The bodies standing in the net when the placing began, by id, and the net's count and last id they were
    /// gathered at: a pointer move gathers them anew only after the net has changed.
    std::vector<std::uint32_t> aBodyIds;
    std::pair<long, std::uint32_t> aBodiesOf{-1, 0};
};

class RcModeRadiator_t_ : public RcModeConsumer_t_ {
public:
    explicit RcModeRadiator_t_(ZqDataContainer_t_& container);
    RcCubeConsumer* createConsumer() override;
};

class RcModeSpecial_Radiator_t_ : public RcModeConsumer_t_ {
public:
    explicit RcModeSpecial_Radiator_t_(ZqDataContainer_t_& container);
    RcCubeConsumer* createConsumer() override;
};

}  // namespace pipecalc
