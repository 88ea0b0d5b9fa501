/// What an element drew in one view: its projected boxes and the recorded 2D commands that a redraw
/// replays without projecting again.
#pragma once

#include "bldmodel/records/values.h"
#include "platform/core/small_array.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace bldmodel {

/// The 2D primitives of one object in one view, each with the part of the object that drew it.
class ZqDrawCommandContainer_t_ {
public:
    enum class Kind : std::uint8_t {
        Color,
        ColorRGB,
        ResetColor,
        Thick,
        ResetThick,
        Style,
        ResetStyle,
        Point,
        Line,
        Layer
    };
    struct Command {
        Kind kind;
        std::int32_t part;
        std::int32_t value;  ///< colour, thickness, style or layer
        ZqPoint_t_ a;
        ZqPoint_t_ b;
    };

    /// Most elements record a stroke or two, and these stay inside the element: a drawing of a large net
    /// visits every element, and a list in a block of its own would cost a further cache miss for each.
    using Commands = core::SmallArray<Command, 3>;

    /// The storage grows on demand; `growStep` bounds what it may keep beyond the list.
    explicit ZqDrawCommandContainer_t_(std::int32_t growStep = 1000) : lGrowStep(growStep) {}

    void reset() { aCommands.clear(); }
    void add(const Command& command);
    /// Ends a command list.
    void endData();
    bool isEmpty() const { return aCommands.empty(); }
    std::size_t getCount() const { return aCommands.size(); }
    const Commands& commands() const { return aCommands; }

private:
    std::int32_t lGrowStep;
    Commands aCommands;
};

/// Where the view put a flag that no user placed, apart from the lines it wrote there: an undo step keeps it for the
/// flags the picture moved aside after the step, so that taking the step back or doing it again gives back the
/// picture it left.
struct ZqFlagPlacing_t_ {
    ZqPoint_t_ aShift;
    std::size_t nShiftLines = 0;
    std::size_t nShiftText = 0;
    bool bHidden = false;
    ZqRect_t_ aNoted;
    bool bCrowded = false;
    bool bBesidePast = false;
    bool operator==(const ZqFlagPlacing_t_&) const = default;
};

/// What one inscription of an element last wrote in a view: its lines where they stand, and the leader from the
/// element to a box moved away from it.
struct ZqDrawnInscription_t_ {
    struct Line {
        ZqPoint_t_ at;
        QString text;
    };
    std::vector<Line> aLines;
    bool bLeader = false;
    ZqPoint_t_ aLeader[2];
    /// How far a flag at its element's place was moved aside so as not to cover another, in pixels. It is found
    /// for the zoom and the projection at hand, again whenever these change; a drawing keeps it.
    ZqPoint_t_ aShift;
    /// The number of lines the flag had when its shift was found, and a hash of their texts: a flag that got more
    /// or fewer lines, or other values in them as after a calculation, has another size, and its place is found
    /// again.
    std::size_t nShiftLines = 0;
    std::size_t nShiftText = 0;
    std::size_t textHash() const {
        std::size_t hash = 0;
        for (const Line& line : aLines)
            hash = hash * 31 + qHash(line.text);
        return hash;
    }
    /// The flag found no place clear of the other flags near its element at this zoom, so the picture leaves it
    /// out until another zoom gives it room. A print or a file shows it all the same.
    bool bHidden = false;
    /// The flag stands near its element, but as near to the drawing of another (a pipe's line, an arrow of its
    /// flow, a body) as to its own, so that it might be read as the other's: it keeps its leader however near.
    bool bCrowded = false;
    /// The flag stands away from its element's point, but beside the place its leader would start from, where a
    /// body drawn over the element's line hides the point: it needs no leader however far from the point.
    bool bBesidePast = false;
    /// Where the flag stood when the view last took note of the flags on the picture: one that an edit carried
    /// elsewhere with its element (a turn, a move) may now cover another, and gives way as a new one does.
    ZqRect_t_ aNoted;
    void clear() {
        aLines.clear();
        bLeader = false;
    }
    ZqFlagPlacing_t_ placing() const {
        return {aShift, nShiftLines, nShiftText, bHidden, aNoted, bCrowded, bBesidePast};
    }
    void setPlacing(const ZqFlagPlacing_t_& p) {
        aShift = p.aShift;
        nShiftLines = p.nShiftLines;
        nShiftText = p.nShiftText;
        bHidden = p.bHidden;
        aNoted = p.aNoted;
        bCrowded = p.bCrowded;
        bBesidePast = p.bBesidePast;
    }
};

struct ZqWinData_t_ {
    ZqRect_t_ aBox;       ///< the projection's bounds, for hit tests
    ZqRect_t_ aGrownBox;  ///< the bounds grown by the view, for repaint regions
    ZqDrawCommandContainer_t_ aCommands{1000};
    /// The element's own inscription and a second one (a universal pipe's at its other end). Taking the element
    /// off the picture takes them from where they were written, with the texts they had: a pipe that a step
    /// shortened would write its new length at its new middle.
    ZqDrawnInscription_t_ aInscriptions[2];
};

/// One window data per view id, as an array from id 0 up: it starts with one entry, and asking for an id beyond
/// the last makes the entries up to it.
class ZqWinDataContainer_t_ {
public:
    ZqWinDataContainer_t_() = default;
    ZqWinDataContainer_t_(const ZqWinDataContainer_t_& other);
    ZqWinDataContainer_t_& operator=(const ZqWinDataContainer_t_& other);

    /// The number of entries, at least one.
    std::uint16_t getCount() const { return std::uint16_t(nCount); }
    ZqWinData_t_& getData(std::uint16_t n) {
        if (n < nCount && n < inlineCount)
            return aInline[n];
        return more(n);
    }

private:
    /// Entries 0 and 1 live in the element itself: view ids count from 1, so the program's first view uses
    /// entry 1, and drawing a large net visits every element, where a separate block per element would cost a
    /// cache miss each time.
    static constexpr std::uint16_t inlineCount = 2;
    ZqWinData_t_& more(std::uint16_t n);

    std::uint32_t nCount = 1;
    ZqWinData_t_ aInline[inlineCount];
    /// Entries from `inlineCount` on, each in a block of its own so that references stay valid as entries are
    /// added.
    std::vector<std::unique_ptr<ZqWinData_t_>> aMore;
};

}  // namespace bldmodel
