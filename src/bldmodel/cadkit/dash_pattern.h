/// Linetypes as the display draws them: the view's dash pattern built from a linetype record, the
/// lookups that make a linetype current (by name, by layer, by block), and the arithmetic that lays
/// a pattern along a curve. The display marks each curve as one run; whoever paints the segments walks
/// the pattern along the run, so that the dashes keep their length in drawing units at every zoom.
#pragma once

#include "bldmodel/cadkit/tables.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace cadkit {

struct DisplayView;

/// The view's dash pattern: the linetype's elements with the first one split into two halves, one
/// opening the pattern and one closing it (e1/2, e2, …, en, e1/2). Every element of the linetype is in it,
/// also beyond twelve.
struct DashPattern {
    /// The linetype's total length; 0 draws solid.
    double length = 0;
    /// Entries in use: the linetype's element count plus one.
    int count = 0;
    /// Absolute lengths, one per entry.
    std::vector<double> lengths;
    /// 1 a dash, 0 a gap, one per entry.
    std::vector<int> dash;
};

/// 1 when none of the linetype's elements in use is a shape or a text, else 0.
int wq_pattern_is_simple(const Ltype& ltype);
/// Loads the pattern of the linetype in `slot` into the view. A linetype with a shape or text element
/// sets the pattern length to 0, so that it draws solid; so does an empty slot or a linetype without
/// elements, which would otherwise keep the dashes of the linetype drawn before.
void wq_load_dash_pattern(DisplayView& view, int slot);
/// Makes the first linetype slot of the name current (slot 0 when none has it) and loads its pattern.
void wq_set_linetype_by_name(DisplayView& view, const QString& name);
/// The linetype name of the layer in the current layer slot (of slot 0 when that is empty).
void wq_layer_linetype_name(const DisplayView& view, QString& name);
/// "By block": slot 0 outside every block; inside a block (nested or not) the linetype that the insert gave its
/// children becomes current, or "CONTINUOUS" (and `name` says so) when there is none.
void wq_byblock_linetype(DisplayView& view, QString& name);

/// Marks the segments drawn while it lives as one curve, along which the current linetype's pattern is
/// walked. Segments drawn outside a run (texts, point symbols) are solid whatever the linetype.
class DashRun {
public:
    explicit DashRun(DisplayView& view);
    DashRun(const DashRun&) = delete;
    DashRun& operator=(const DashRun&) = delete;
    ~DashRun();

private:
    DisplayView& view_;
    std::uint32_t outer_;
};

/// The pattern that the segment being drawn walks; null when it is drawn solid: outside a run, with the
/// first linetype slot, or with a pattern of no length.
const DashPattern* wq_run_pattern(DisplayView& view);
/// The factor on the pattern of the segment being drawn: the entity's linetype scale times the
/// drawing's `$LTSCALE`, and inside a block times the insert's scale, so that a block drawn larger
/// has longer dashes.
double wq_run_dash_scale(const DisplayView& view);

/// A pattern as a painter takes it: lengths alternating dash, gap, dash, gap, …, beginning with a
/// dash, and where along it a curve begins. Neighbouring elements of one kind are joined, gaps of no
/// length dropped; a dash of no length stays (a dot).
struct DashCycle {
    std::vector<double> lengths;
    /// How far into `lengths` the start of a curve lies.
    double start = 0;
    /// The sum of the lengths.
    double period = 0;
    /// Dashes only, or gaps only: the curve is drawn solid.
    bool solid() const { return lengths.size() < 2 || period <= kTolerance; }
};
DashCycle dashCycle(const DashPattern& pattern);

/// How a pattern fits a curve of the length: a curve shorter than one pattern is drawn solid;
/// otherwise the pattern is stretched so that a whole number of patterns fills the curve, one more
/// pattern being taken when more than half a pattern would be left over.
struct DashFit {
    bool solid = true;
    int patterns = 0;
    /// The factor on every element.
    double stretch = 1;
};
DashFit fitDashes(double curveLength, double period);

/// The dashes that a pattern paints along a line `length` pixels long which begins `offset` pixels into the pattern.
/// `pixels` alternates dash and gap, beginning with a dash, as `DashCycle` gives them but in pixels. Each dash comes
/// as from and to, in pixels from the start of the line and cut to it. A dash shorter than `shortest` pixels (a dot)
/// grows towards that length about its middle, taking from the gaps beside it while each keeps three fifths of
/// itself, so that the dot can be seen and stays where the pattern puts it. The result is false, and the line is drawn
/// solid, when a gap is narrower than a pixel (it could not be seen), when the lengths do not alternate, or when the
/// line would take more dashes than a screen can show. The dashes are laid out one by one, in floating point and along
/// the line itself, whatever its direction.
bool layDashes(const std::vector<double>& pixels, double offset, double length, double shortest,
               std::vector<std::pair<double, double>>& dashes);

}  // namespace cadkit
