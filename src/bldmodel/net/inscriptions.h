/// The lines that an element writes as its inscription: a caption, the value as text with its unit,
/// and the value itself, collected in a container that also knows where and in which direction the
/// text goes.
#pragma once

#include "bldmodel/records/values.h"
#include "corelib/math/vectors.h"
#include "corelib/text/room_number.h"
#include "platform/core/variant.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace bldmodel {

using corelib::ZqVectorFloat_t_;
using corelib::ZqVectorLong_t_;
class ZqElementsABC_t_;
class ZqNetViewABC_t_;
struct ZqInfo_t_;
struct ZqCalcData_t_;

struct Zq3dInscriptionCell_t_ {
    ZqPoint_t_ aSize;  ///< as the view measured it
    QString sText;
};

/// One line.
struct Zq3dInscription_t_ {
    Zq3dInscription_t_(std::int32_t info, const QString& caption, const QString& value, const core::Variant& v);
    Zq3dInscription_t_(std::int32_t info, const QString& caption, const QString& value, const core::Variant& v,
                       const QString& unit);

    std::int32_t lInfo;  ///< the item the line shows, -1 for free text
    core::Variant vValue;
    Zq3dInscriptionCell_t_ aCell[2];  ///< caption, value
};

class Zq3dInscriptionContainer_t_ {
public:
    void reset();
    /// In test mode an element only tells whether it would write; the first line makes it ready.
    void setTestMode() {
        bTestMode = true;
        bTestReady = false;
    }
    void resetTestMode() { bTestMode = bTestReady = false; }

    /// The developer's switches for the flags, one bit each; a switch counts as on unless it reads "off".
    enum DebugFlag_t_ : std::uint32_t {
        DebugFlag_Flags = 0x1,  ///< "3D debug flags"
        DebugFlag_Base = 0x2,   ///< "3D debug flags-base"
        DebugFlag_Vecs = 0x4,   ///< "3D debug flags-vecs"
    };
    /// Reads the switches anew; a missing one is written with "off", so that the settings list it.
    void initDebugFlags();
    std::uint32_t getShowFlags() const { return nShowFlags; }
    bool isTestMode() const { return bTestMode; }
    /// In test mode: whether a line was offered. Outside: whether there are lines.
    bool isTestModeReady() const { return bTestMode ? bTestReady : !aLines.empty(); }

    const Zq3dInscription_t_* first();
    const Zq3dInscription_t_* next();
    std::size_t getCount() const { return aLines.size(); }
    const std::vector<Zq3dInscription_t_>& lines() const { return aLines; }

    void setStart(const ZqVectorLong_t_& start) { aStart = start; }
    const ZqVectorLong_t_& getStart() const { return aStart; }
    /// Text along `dir` at `distance` from the start, in hundredths of a millimetre on the screen.
    void setDirSame(ZqNetViewABC_t_& data, const ZqVectorFloat_t_& dir, float distance);
    void setDirPerpendicular(ZqNetViewABC_t_& data, const ZqVectorFloat_t_& dir, float distance);
    void setDirBetween(ZqNetViewABC_t_& data, const ZqVectorFloat_t_& a, const ZqVectorFloat_t_& b, float distance);
    /// The screen offset of the text from the projected start.
    const ZqPoint_t_& getOffset() const { return aOffset; }

    /// A free line with a value.
    void add(const QString& line, const core::Variant& value);
    /// A value with its item's caption, precision and unit.
    void add(const ZqInfo_t_& info, const core::Variant& value);
    /// A value shown by its name, as an enumerated line shows it; the line keeps the value itself.
    void add(const ZqInfo_t_& info, const core::Variant& value, const QString& name);
    /// The room number as text.
    void add(const ZqInfo_t_& info, const corelib::ZqRaumNrTeile_t_& room);
    /// The room's name as the window's calculation data knows it; empty when it knows none.
    void add(const ZqInfo_t_& info, const corelib::ZqRaumNrTeile_t_& room, const ZqCalcData_t_* calcData);
    /// One of the two fixed texts "ja" and "nein".
    void addFlag(const ZqInfo_t_& info, bool value);
    std::int32_t getKind() const { return lKind; }
    void setKind(std::int32_t kind) { lKind = kind; }

private:
    bool offer();

    std::vector<Zq3dInscription_t_> aLines;
    std::size_t nCursor = 0;
    ZqVectorLong_t_ aStart;        ///< where the text points to, internal units (1/2000 m), global
    ZqPoint_t_ aOffset;            ///< the text's offset from the projected start, in the projection's standard units
    std::int32_t lKind = -1;       ///< the inscription list the lines come from; -1 none
    std::uint32_t nShowFlags = 0;  ///< the debug switches, `DebugFlag_t_`
    bool bTestMode = false;
    bool bTestReady = false;
};

/// How near two strokes of the picture may come, in pixels: drawn a pixel wide and smoothed, they touch on the screen
/// unless a clear pixel lies between them, and a leader that touches an arrow reads as ending on it.
constexpr double strokeTouchPixels = 2;
/// That distance in the units of the standard projection at the view's zoom.
double strokeTouchReach(const ZqNetViewABC_t_& data);

/// The leader from an element to its flag moved away from it, in the units of the standard projection.
struct ZqFlagLeader_t_ {
    ZqPoint_t_ from;
    ZqPoint_t_ to;
    bool isEmpty() const { return from == to; }
};

/// How near its element a flag stands that needs no leader, in hundredths of a millimetre on the screen: where an
/// unmoved flag stands, 4 mm off its point, or at most two millimetres farther. A flag that gave way by no more than
/// that still reads as its element's own, and a line of a few pixels would only blur its corner.
constexpr float flagBesideDistance = 600;
/// That distance in the units of the standard projection at the view's zoom.
double flagBesideReach(const ZqNetViewABC_t_& data);

/// The leader of a flag whose element writes from `point`: it ends on the flag's edge nearest to the element and,
/// for an element drawn as a body with the box `body`, starts on the body's side nearest to the flag, so that it
/// does not run through the body it belongs to. Empty when the flag lies on the point or no longer than `beside`
/// (units of the standard projection) away from where the leader would start.
ZqFlagLeader_t_ flagLeader(const ZqPoint_t_& point, const ZqRect_t_* body, const ZqRect_t_& flag, double beside);
/// Whether a flag stands near enough its element to need no leader: no farther than `reach` (units of the standard
/// projection) from the element's own point, or from the edge of its body where the element is drawn as one. What
/// the element draws besides at the point, such as the arrow of a flow, carries the flag no farther: a leader is
/// wanted where the flag is far from what it names, however much lies between.
bool flagStandsBeside(const ZqPoint_t_& point, const ZqRect_t_* body, const ZqRect_t_& flag, double reach);
/// The box of an element drawn as a body (a radiator, a boiler, a fitting's symbol) in the view, as the pointer
/// finds it; null for one drawn as lines.
const ZqRect_t_* inscriptionBody(ZqElementsABC_t_& e, ZqNetViewABC_t_& data);
/// Where the leader of an element's flag starts. On an element drawn as a body (a radiator, a boiler, a fitting's
/// symbol) it starts on the body's side nearest to the flag, so that it does not run through the body it belongs to;
/// where the arrow of a flow of another element runs there (a valve on a calculated pipe sits where the pipe shows
/// its flow), at the nearest place of the body's edge that keeps a millimetre on the screen clear of the arrow, so
/// that the leader does not seem to start from the arrow's pipe. On an element drawn as a line it starts on the
/// line: at its point, or, where the element draws more there (on a calculated pipe the arrow of its flow at its
/// middle), at the nearest places along the line on either side that keep a millimetre on the screen clear of
/// those strokes, so that the leader reaches its pipe and does not end on the arrow. A leader from a body beside such
/// arrows keeps as clear of the lines of the pipes near it, so that it does not seem to start from one. Where the
/// arrows of other pipes' flows lie beside the line (two mains side by side), a leader from there that would run
/// through one of them or start on one starts at another place of the line instead, one that leaves them all alone.
/// Nor does a leader from a line start where the body of another element is drawn over it (a radiator along a main,
/// seen from above), which hides the line there: it starts a millimetre on the screen past the body, where the line
/// leaves such a place.
struct ZqLeaderStart_t_ {
    using Strokes = std::vector<std::pair<ZqPoint_t_, ZqPoint_t_>>;
    ZqRect_t_ body;                  ///< justified for an element drawn as a body
    std::vector<ZqPoint_t_> places;  ///< on the element's line, nearest to its point first
    /// Further places on the element's line, a millimetre on the screen apart and clear of its own strokes, nearest
    /// to its point first: asked only where no place of `places` keeps clear of `others`.
    std::vector<ZqPoint_t_> spare;
    /// The strokes the element draws beside its line, which a leader from the line had better not cross; for a
    /// body, the arrows of other elements that come near it.
    Strokes strokes;
    /// For an element drawn as a line, the arrows of other elements' flows near it; for a body beside such arrows,
    /// the lines of the pipes near it (those it sits on, those that meet at the tee where it sits, one that passes).
    Strokes others;
    /// For an element drawn as a line, the bodies of other elements drawn over it or within the clearance of it.
    std::vector<ZqRect_t_> bodies;
    /// How far a leader's start keeps from those arrows, in the units of the standard projection.
    double clearance = 0;
    /// How near the rest of a leader may come to a stroke without touching it on the screen, in the same units.
    double touch = 0;
    /// Whether such a body hides the element's point, so that the first of `places` lies past it.
    bool pointHidden = false;
};
/// The elements drawn on the picture whose box meets `around` (units of the standard projection), or more; with
/// `flowing`, only those that show a flow. Without it, `leaderStart` looks through the view's elements; a caller
/// that keeps the drawings of the picture at hand may give them faster.
using ZqElementsAround_t_ = std::function<std::vector<ZqElementsABC_t_*>(const ZqRect_t_& around, bool flowing)>;
/// How far from an element drawn as a line the arrows are looked for that a leader from it might meet: as far as a
/// flag that gives way may lie with its leader, in hundredths of a millimetre on the screen.
constexpr float leaderArrowReach = 2500;
ZqLeaderStart_t_ leaderStart(ZqElementsABC_t_& e, ZqNetViewABC_t_& data, const ZqPoint_t_& point,
                             const ZqElementsAround_t_& elementsAround = {});
/// Where a flag of an element whose leader starts as `start` gives stands beside it, needing no leader: near its
/// point as the form with a body tells, or where a body drawn over its line hides the point, where the leader it
/// would get from past the body is no longer than `reach`.
bool flagStandsBeside(const ZqPoint_t_& point, const ZqLeaderStart_t_& start, const ZqRect_t_& flag, double reach);
/// The place a flag of the element is reckoned from: its point, or where a body drawn over its line hides the point,
/// the nearest place of the line past the body.
ZqPoint_t_ besidePoint(const ZqPoint_t_& point, const ZqLeaderStart_t_& start);
/// The leader of a flag whose element writes from `point` and whose leader starts as `start` gives: from the place
/// on the line whose leader meets none of the element's strokes, meets none of the other arrows and starts clear of
/// them, runs through none of the bodies over the line, and is the shortest (a leader that comes within `touch` of a
/// stroke meets it) (failing such a place, the one that
/// meets the least of those, its own strokes worst and the bodies least, the shortest of those), or from the
/// body's edge, to the flag's edge nearest to it. Empty as the form with a body is.
ZqFlagLeader_t_ flagLeader(const ZqPoint_t_& point, const ZqLeaderStart_t_& start, const ZqRect_t_& flag,
                           double beside);

}  // namespace bldmodel
