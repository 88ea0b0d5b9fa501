/*
 * Brings the component rows of a list up to date with the elements they name. `initElemGrpAll`
 * rebuilds the list so that the members of each element group follow their head, and
 * `getRBBauteilDaten` then goes down the rows, takes over values from the elements and derives
 * areas and joint lengths. Row order matters, because deducted areas are carried down to the next
 * component that is not itself deducted. `calculateGroup` applies the same calculation to the
 * members of a group. Problems are collected as findings and do not stop the work.
 */
#include "partscalc/physics/component_rows.h"

#include "platform/core/locale.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace partscalc {
namespace {

using core::widened;

/// Of equal components, which is stored in 16 bits, and of rows.
constexpr int largestCount = std::numeric_limits<std::int16_t>::max();
// Bounds the recursion through groups within groups.
constexpr std::size_t deepestNesting = 32;
// Must hold every lock that the functions below set. They are cleared before each calculation, and
// one left out here would outlive a change of element; locks set elsewhere stay untouched.
constexpr std::int32_t elementLocks = ZQ_ATTR_Breite | ZQ_ATTR_Hoehe | ZQ_ATTR_A_BT | ZQ_ATTR_k_Wert | ZQ_ATTR_WFugen |
                                      ZQ_ATTR_SFugen | ZQ_ATTR_Fugenlae | ZQ_ATTR_DurchKoe | ZQ_ATTR_Gl_Anteil;

bool isGroupHead(const BtBauteil_t_& row) {
    return row.element.Gruppe == ZQ_GR_ElementGruppe;
}

// A short name of blanks alone counts as none, so such a row is neither looked up nor reported as
// missing.
bool namesElement(const BtBauteil_t_& row) {
    return !row.element.KurzBez.trimmed().isEmpty();
}

// Copies the row number, which must therefore be right before the call.
Finding findingAt(const BtBauteil_t_& row, ZqCalcError_t_ number) {
    return {number, row.Zeile, row.element.Gruppe, row.element.KurzBez};
}

/// Appends the members of groups, and of the groups among them.
class GroupExpander {
public:
    // Keeps references to both arguments. A head passed to `expand` must not lie in `rows`, since
    // appending can move the elements of that list.
    GroupExpander(ElementSource& source, std::vector<BtBauteil_t_>& rows) : source_(source), rows_(rows) {}

    /// False, with nothing appended, if the group contains itself or has too many members.
    bool expand(const BtBauteil_t_& head) {
        const std::size_t before = rows_.size();
        // A failed run returns without taking its names off the path, so leftovers are dropped
        // here.
        open_.clear();
        if (appendMembers(head))
            return true;
        rows_.resize(before);
        return false;
    }

private:
    // `open_` holds the groups from the outermost head down to this one. A group may occur twice
    // side by side, but meeting a name that is still open means a cycle: A, B, then A again.
    bool appendMembers(const BtBauteil_t_& head) {
        const QString name = foldedName(head.element.KurzBez);
        if (open_.size() >= deepestNesting || std::ranges::count(open_, name) > 0)
            return false;
        open_.push_back(name);
        for (BtBauteil_t_ member : source_.members(head.element)) {
            // Counts multiply through the levels: 3 groups with 4 members each give 12, and 2
            // parts in each of those give 24. The product of two 16-bit counts can exceed an
            // `int`, hence 64 bits.
            const std::int64_t count = std::int64_t{member.AnzBT} * head.AnzBT;
            if (count > largestCount || rows_.size() >= largestCount)
                return false;
            member.AnzBT = static_cast<std::uint16_t>(count);
            member.Flags |= ZQ_GRUPPENMITGLIED;
            // Done before descending, so an orientation inherited here also reaches the members of
            // a nested group.
            if (member.HiRichtu == ZQ_HR_Unbekannt)
                member.HiRichtu = head.HiRichtu;
            rows_.push_back(member);
            if (isGroupHead(member) && namesElement(member) && !appendMembers(member))
                return false;
        }
        open_.pop_back();
        return true;
    }

    ElementSource& source_;
    std::vector<BtBauteil_t_>& rows_;
    std::vector<QString> open_;
};

/// For a row that was given an element before it was given a kind.
void deriveKind(BtBauteil_t_& row) {
    const auto set = [&](BtBauteilArt_t_ kind, EvBauteilTyp_t_ position) {
        row.ElTyp = kind;
        // The zero value is `EV_Aussenwand`, so that entry counts as not chosen: a roof row with
        // it becomes `EV_DachAussen`, while another choice is kept.
        if (row.eBauteilTyp == EvBauteilTyp_t_{})
            row.eBauteilTyp = position;
    };
    switch (row.element.Gruppe) {
    case ZQ_GR_Aussenwand:
    case ZQ_GR_MehrflaechenElement: set(ZQ_BA_Aussenwand, EV_Aussenwand); break;
    case ZQ_GR_Innenwand: set(ZQ_BA_Innenwand, EV_BauteilOhneVerlust); break;
    case ZQ_GR_FussbodenDecken: set(ZQ_BA_Fussboden, EV_BauteilOhneVerlust); break;
    case ZQ_GR_Daecher: set(ZQ_BA_Dach, EV_DachAussen); break;
    case ZQ_GR_FensterTueren: set(ZQ_BA_Aussenfenster, EV_Aussenfenster); break;
    default: break;
    }
}

/// What the window leaves at 0 is typed in the row.
void takeWindow(BtBauteil_t_& row, const BtFensterTueren_t_& window) {
    // Copies a value above 0 into the cell and locks it; otherwise the cell and its lock stay as
    // they are.
    const auto take = [&row]<class Cell>(Cell& cell, auto value, BtBauteilAttr_t_ lock) {
        if (value > 0) {
            cell = static_cast<Cell>(value);
            row.AttrBits |= lock;
        }
    };
    take(row.Breite, window.Breite, ZQ_ATTR_Breite);
    take(row.Hoehe, window.Hoehe, ZQ_ATTR_Hoehe);
    if (window.Breite > 0 && window.Hoehe > 0)
        row.AttrBits |= ZQ_ATTR_A_BT;
    take(row.WFugen, window.FugenW, ZQ_ATTR_WFugen);
    take(row.SFugen, window.FugenS, ZQ_ATTR_SFugen);
    take(row.DurchKoe, window.aFugen, ZQ_ATTR_DurchKoe);
    // With joint counts given, the length is derived from the dimensions later, so the window's
    // own length serves only without them.
    if (window.FugenW <= 0 && window.FugenS <= 0)
        take(row.Fugenlae, window.FugenL, ZQ_ATTR_Fugenlae);
    // A frame share of 30 gives 70 for the glazing. Without the test for 0, a window with no frame
    // share would lock the cell at 100.
    if (row.ElTyp == ZQ_BA_Aussenfenster && window.RaAnteil > 0)
        take(row.Gl_Anteil, 100 - window.RaAnteil, ZQ_ATTR_Gl_Anteil);
}

/// The g-value has no lock: it follows the element, and one typed over it lasts until the element's changes.
void followGlazing(BtBauteil_t_& row, const CalculatedElement* used) {
    const bool glazed = used && used->window && row.ElTyp == ZQ_BA_Aussenfenster;
    const float offered = glazed ? used->window->gVerglas : 0;
    // `gElement` remembers what the element offered last time. With 0.6 offered and remembered, a
    // typed 0.5 stays; once the element offers 0.87, that replaces it.
    if (offered > 0 && (offered != row.gElement || row.gVergl <= 0))
        row.gVergl = offered;
    row.gElement = offered;
}

void takeElement(BtBauteil_t_& row, ElementCalculator& elements, Findings& findings) {
    const CalculatedElement* used = namesElement(row) ? elements.find(row.element) : nullptr;
    if (used) {
        // Has to come before the window and glazing steps, which both look at `ElTyp`.
        if (row.ElTyp == ZQ_BA_Unbekannt)
            deriveKind(row);
        row.k_Wert = used->element.kWert;
        row.AttrBits |= ZQ_ATTR_k_Wert;
        if (used->window)
            takeWindow(row, *used->window);
        // The U-value is taken over even then; the finding tells that it is not to be relied on.
        if (!used->valid)
            findings.push_back(findingAt(row, ZqCalc_RW_K_WERT_NOT_CALCED));
    } else if (namesElement(row)) {
        findings.push_back(findingAt(row, ZqCalc_RW_BAUTEIL_NOT_FOUND));
    }
    followGlazing(row, used);
}

void deriveDimensions(BtBauteil_t_& row) {
    // Without both dimensions, the area and the joint length in the row stand as they are.
    if (row.Breite > 0 && row.Hoehe > 0) {
        const double width = widened(row.Breite);
        const double height = widened(row.Hoehe);
        row.A_BT = static_cast<float>(width * height);
        if (row.WFugen > 0 || row.SFugen > 0) {
            row.Fugenlae = static_cast<float>(row.WFugen * width + row.SFugen * height);
            row.AttrBits |= ZQ_ATTR_Fugenlae;
        }
    }
    row.Durchlae = row.DurchKoe * row.Fugenlae;
}

}  // namespace

Findings initElemGrpAll(std::vector<BtBauteil_t_>& rows, ElementSource& source) {
    Findings findings;
    std::vector<BtBauteil_t_> expanded;
    expanded.reserve(rows.size());
    GroupExpander expander(source, expanded);
    for (BtBauteil_t_& row : rows) {
        // Members from an earlier run are dropped and made anew from their heads, so repeated
        // calls do not pile them up.
        if (row.Flags & ZQ_GRUPPENMITGLIED)
            continue;
        // Already the final number, as a failed expansion leaves nothing behind, so a finding
        // points to the right row. A head in row 1 with 3 members puts the next row at 5.
        row.Zeile = static_cast<std::int32_t>(expanded.size() + 1);
        expanded.push_back(row);
        if (isGroupHead(row) && namesElement(row) && !expander.expand(row))
            findings.push_back(findingAt(row, ZqCalc_RW_K_WERT_NOT_CALCED));
    }
    for (std::size_t i = 0; i < expanded.size(); ++i)
        expanded[i].Zeile = static_cast<std::int32_t>(i + 1);
    rows = std::move(expanded);
    return findings;
}

Findings getRBBauteilDaten(std::vector<BtBauteil_t_>& rows, ElementCalculator& elements) {
    constexpr double roundingError = 1e-5;  // m²
    Findings findings;
    double deduction = 0;
    for (BtBauteil_t_& row : rows) {
        row.AttrBits &= ~elementLocks;
        if (isGroupHead(row)) {
            // The members carry the areas, so the head must not count as well. A pending deduction
            // passes over it to the next ordinary row.
            row.A_BT = row.A_Netto = row.k_Wert = 0;
            if (namesElement(row) && !elements.find(row.element))
                findings.push_back(findingAt(row, ZqCalc_RW_BAUTEIL_NOT_FOUND));
            continue;
        }
        takeElement(row, elements, findings);
        deriveDimensions(row);

        double area = row.AnzBT * widened(row.A_BT);
        if (row.Flags & ZQ_ABZUGSFLAECHE)
            deduction += area;
        else
            area -= std::exchange(deduction, 0);
        // A tiny negative remainder from rounding becomes 0. A real one is reported and stays
        // negative in `A_Netto`.
        if (area < -roundingError)
            findings.push_back(findingAt(row, ZqCalc_RW_A_NEGATIV));
        else
            area = std::max(area, 0.0);
        row.A_Netto = static_cast<float>(area);
    }
    return findings;
}

Findings calculateGroup(std::vector<BtBauteil_t_>& members, ElementCalculator& elements) {
    Findings findings = getRBBauteilDaten(members, elements);
    for (BtBauteil_t_& member : members) {
        // No editor shows this factor, and behind a glazed annex a window without it would gain nothing.
        if (member.ElTyp == ZQ_BA_Aussenfenster && member.fF_C <= 0)
            member.fF_C = 1;
        // The expanded rows are thrown away; the attempt only shows whether the nested group
        // contains itself or grows too large.
        std::vector<BtBauteil_t_> nested;
        if (isGroupHead(member) && !GroupExpander(elements.source(), nested).expand(member))
            findings.push_back(findingAt(member, ZqCalc_RW_K_WERT_NOT_CALCED));
    }
    return findings;
}

}  // namespace partscalc
