/// The mode that joins selected consumers to a supply main: each consumer whose two connection strands still end
/// open gets a vertical pair up or down to the clicked pipe's height and a horizontal pair to the nearest point of
/// its line. Consumers it cannot join are listed afterwards.
#pragma once

#include "bldmodel/document/mode.h"

#include <QString>

#include <array>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace corelib {
class ZqFrame_t_;
}

namespace pipecalc {

using bldmodel::ZqDataContainer_t_;
using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

class RcModeConnect_t_ : public bldmodel::ZqModeABC_t_ {
public:
    explicit RcModeConnect_t_(ZqDataContainer_t_& container);
    void setWork(bool bDown) override;
    /// Whether the mode found nothing to connect in the selection when it started: its next step says so and gives
    /// way to the select mode.
    bool findsNothing() const { return nCounter == 3; }

    /// The next selected consumer after `lastId` whose strands both end open, with the free end of the strand at
    /// its opening 0; false when the selection holds no more.
    bool findUnlinkedConsumer(std::uint32_t& consumerId, ZqElementsABC_t_*& endElement, std::uint16_t& endOpen,
                              std::uint32_t& lastId);
    /// Follows the chain of two-opening elements from `element`'s opening `open`; true, with the last element and
    /// its free opening, when the chain ends open. A chain that comes back to an element it passed is closed.
    static bool followStrand(ZqElementsABC_t_*& element, std::uint16_t& open, bool* looped = nullptr);
    /// The least height, in drawing units (2 cm), by which a bridge over or under a main climbs from where it
    /// leaves; a bridge level nearer than that to its start runs level from it.
    static constexpr std::int32_t shortestRiser = 40;

private:
    /// Names each selected special radiator with open connections in `frame`, since the connect leaves it to the
    /// pair from its valve; true when there was one.
    bool nameSpecialRadiators(corelib::ZqFrame_t_& frame);
    /// A supply pipe `from`-`to` with its return fitted beside it, laid for trial, taken back and laid for good;
    /// true when both pipes lie.
    bool layPair(const ZqVectorLong_t_& from, const ZqVectorLong_t_& to);
    /// Draws the strand's last pipe `endId`, whose free end `endOpen` lies beyond `to` on its own line, back to
    /// `to`, for trial first and then for good; true when it was drawn back.
    bool drawStrandBack(std::uint32_t endId, std::uint16_t endOpen, const ZqVectorLong_t_& to);
    /// The points a connection runs through, from a strand's end to its main.
    using Way = std::vector<ZqVectorLong_t_>;
    /// The first pipe or body other than `own` and those `passedOver` that the way runs through; null when it runs
    /// clear. Where it only ends on a pipe, it meets it.
    const ZqElementsABC_t_* passedThrough(const Way& way, const ZqElementsABC_t_* own = nullptr,
                                          const std::unordered_set<const ZqElementsABC_t_*>& passedOver = {});
    /// Gathers the pipes and bodies that come within reach of the box around `corners`, widened by `reach`, so
    /// that the ways of one consumer's connection are checked against them and what is laid after, not against the
    /// whole net each time.
    void gatherNear(const Way& corners, double reach);
    /// The consumer and the elements of its two strands.
    std::unordered_set<const ZqElementsABC_t_*> strandElements(std::uint32_t consumerId);
    /// Lays the two ways pipe by pipe, for trial first and then for good; true when every pipe lies and none joins
    /// the other side.
    bool layWays(const Way& supplyWay, const Way& returnWay);
    /// Whether one of the pipes being tried runs through a pipe or a body that is not: notes the reason, and the
    /// side of the pipe run through when it is a main of the other side (1 a supply pipe through a return, -1 a
    /// return through a supply).
    bool noteCrossing();
    /// Joins the consumer's strands, from where they end now, to the supply main `A`-`B` and the return main
    /// `backA`-`backB` with the side that crosses the other main bridging it: the supply for `crossingSide` 1, the
    /// return for -1, for 0 the one whose straight way would cross. True when laid.
    bool bridge(std::uint32_t consumerId, const ZqVectorLong_t_& A, const ZqVectorLong_t_& B,
                const ZqVectorLong_t_& backA, const ZqVectorLong_t_& backB, std::int32_t crossingSide);
    /// The return pipe that runs beside the supply `a`-`b`, the nearest one; of several pieces on that line the
    /// one across from `returnEnd`. Null when there is none.
    ZqElementsABC_t_* findReturnMain(const ZqVectorLong_t_& a, const ZqVectorLong_t_& b,
                                     const ZqVectorLong_t_& returnEnd);
    /// The return pipe on the line `p0`-`p1` whose stretch lies across from `returnEnd`, found through the view's
    /// hit lists where the return end meets that line; null when none lies there.
    ZqElementsABC_t_* returnPieceAcross(const ZqVectorLong_t_& p0, const ZqVectorLong_t_& p1,
                                        const ZqVectorLong_t_& returnEnd) {
        return pieceAcross(p0, p1, returnEnd, false);
    }
    /// The supply (`supply`) or return pipe on the line `p0`-`p1` whose stretch lies across from `point`; null
    /// when none lies there. Tees divide a main into such pieces.
    ZqElementsABC_t_* pieceAcross(const ZqVectorLong_t_& p0, const ZqVectorLong_t_& p1, const ZqVectorLong_t_& point,
                                  bool supply);
    /// Whether a strand of the consumer still ends open.
    bool hasOpenStrand(std::uint32_t consumerId);
    /// Joins each selected consumer to the supply main `A`-`B`, noting in `frame` each one it leaves.
    void joinEach(const ZqVectorLong_t_& A, const ZqVectorLong_t_& B, corelib::ZqFrame_t_& frame);
    void connectAll();

    /// What a click at the pointer takes: the supply pipe, null for none, and a sentence for the status line that
    /// says which main it is or why there is none.
    struct Pick {
        ZqElementsABC_t_* pipe = nullptr;
        QString detail;
    };
    /// The supply pipe a click at the pointer joins the consumers to; `strandEnd` is the free end of the first
    /// consumer's strand, null when none is known.
    Pick pickSupply(const ZqVectorLong_t_* strandEnd);
    /// The visible supply pipe that runs beside the return pipe `back` across from the pointer, the nearest within
    /// twice the pair spacing; null when none does.
    ZqElementsABC_t_* supplyBeside(ZqElementsABC_t_& back);

    /// What `gatherNear` found: the box, the ids of the pipes and bodies that reach into it in ascending order, and
    /// the highest id the net held then; what has a higher id was laid since.
    struct Near {
        std::array<double, 3> lo{}, hi{};
        std::vector<std::uint32_t> ids;
        std::uint32_t lastId = 0;
    };
    std::optional<Near> oNear;
    /// The pipes and bodies of the net by the square metre of the plan they reach into, kept over one connect:
    /// each consumer's gathering adds what was laid since and what the consumer before may have changed, the
    /// elements gathered for it; where a way of that consumer was checked outside its box, everything anew.
    struct Grid {
        std::unordered_map<std::int64_t, std::vector<std::uint32_t>> cells;
        std::vector<std::uint32_t> everywhere;  ///< bodies whose box is not known
        std::uint32_t lastId = 0;
    };
    std::optional<Grid> oGrid;
    bool bCheckedOutside = false;  ///< a way of the consumer gathered for last was checked outside its box
    void index(const ZqElementsABC_t_& e);
    std::vector<std::uint32_t> aLooped;
    QString sCrossed;               ///< why the pair tried last was not laid, when it ran through something
    std::int32_t nCrossedSide = 0;  ///< as `noteCrossing` tells it
    ZqVectorLong_t_ vReturnEnd;     ///< the free end of the return strand of the consumer found last
};

}  // namespace pipecalc
