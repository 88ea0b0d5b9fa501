/// The columns in which a pipe-net element shows its data in a data form and takes them back: the common
/// columns every kind has and those of its own kind. One walk over an element's columns serves three
/// purposes: filling the form, taking its values, and telling the form which columns there are.
#pragma once

#include "bldmodel/document/data_container.h"
#include "bldmodel/net/element_base.h"
#include "corelib/text/fixed_string.h"
#include "datalink/settings/column_settings.h"
#include "platform/core/variant.h"

#include <QString>

#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace datalink {
class CZQCMDatasource;
}

namespace pipecalc {

class RcElementsABC_t_;

/// The form that fits an element.
enum RcMask_t_ : std::int32_t {
    RcMask_NONE = 1000,
    RcMask_Root = 1001,
    RcMask_Pipe = 1002,
    RcMask_Consumer = 1003,
    RcMask_Hk = 1004,
    RcMask_Valve = 1005,
    RcMask_eHk = 1006,
    RcMask_eValve = 1007,
    RcMask_Component = 1008,
    RcMask_Pump = 1009,
    RcMask_Mixer = 1010,
};

enum class RcCell { Text, Long, Short, Float, Double, Boolean };

/// One column of a form: where it is, what it holds and whether the user may change it.
struct RcMaskColumn {
    int column = 0;
    int row = 0;  ///< 1 for the calculated value beside an input
    RcCell type = RcCell::Text;
    bool input = false;
    int length = 0;  ///< characters of a text; 0 for numbers
    QString label;
    /// For a number that stands for one of named values: the inscription line (`RcFlagName_t_`) whose
    /// enumeration names them, numbered from 0; 0 for a plain number.
    std::int32_t enumeration = 0;
    /// The unit the form shows a number in when it is not the stored one (`shown` set); the cell itself keeps the
    /// value as the element stores it.
    datalink::DisplayUnit unit;
    /// The value of an earlier column once more: the source holds it, a form lists it only once.
    bool again = false;
    /// For an input of a consumer that only some calculation modes read: bit n stands for mode n
    /// (`RcRadcorMode_t_`); 0 for an input every mode reads. A form locks the field while another mode is chosen.
    std::uint32_t modes = 0;
    /// An input that a take reads and drops (the identifiers that only show a pair): a form shows it locked.
    bool scratch = false;
    /// The values a number input may take, in the unit the element stores it in. A form refuses a typed value
    /// outside them; a value the element already holds is left as it is.
    double lowest = -std::numeric_limits<double>::infinity();
    double highest = std::numeric_limits<double>::infinity();
};

/// The calculation modes of a consumer that read a field, as the bits of `RcMaskColumn::modes`.
constexpr std::uint32_t radcorModes(std::initializer_list<std::int32_t> modes) {
    std::uint32_t bits = 0;
    for (const std::int32_t m : modes)
        bits |= 1u << m;
    return bits;
}

/// Walks the columns of one source. Filling writes every column, taking reads only the input columns (and only
/// those in the list when there is one), describing records the columns.
class RcMaskIo {
public:
    enum Direction_t_ { Fill, Take, Describe };

    RcMaskIo(Direction_t_ direction, bldmodel::ZqDataContainer_t_* container, datalink::CZQCMDatasource* source,
             const std::int16_t* fields, int firstColumn);

    bool active() const { return eDirection == Describe || pSource != nullptr; }
    bool filling() const { return eDirection == Fill && pSource; }
    bool taking() const { return eDirection == Take && pSource; }
    int column() const { return nColumn; }
    void jump(int column) { nColumn = column; }
    void reserved(const QString& label = {});

    template <int N>
    void text(const QString& label, corelib::ZqFixedString_t_<N>& value, bool input = true) {
        textCell(label, N, value.text(), input, [&](const QString& v) { value.assign(v); });
    }
    void textCell(const QString& label, int length, const QString& value, bool input,
                  const std::function<void(const QString&)>& set);
    /// A text kept outside the net: taking hands the cell to `take` and does not mark the net changed.
    void outsideTextCell(const QString& label, int length, const QString& value,
                         const std::function<void(const QString&)>& take);
    void longCell(const QString& label, std::int32_t& value, bool input = true);
    void shortCell(const QString& label, std::int16_t& value, bool input = true);
    void floatCell(const QString& label, float& value, bool input = true);
    /// A Boolean held in bits of a flag word.
    template <class W>
    void flagCell(const QString& label, W& word, W bits, bool input = true) {
        booleanCell(label, (word & bits) != 0, input, [&](bool on) { word = on ? W(word | bits) : W(word & ~bits); });
    }
    void booleanCell(const QString& label, bool value, bool input, const std::function<void(bool)>& set);
    /// Read whether listed or not, and stored without marking the net changed.
    void quietBooleanCell(const QString& label, bool value, const std::function<void(bool)>& set);
    /// A calculated value, written when filling only.
    void out(const QString& label, const core::Variant& value);
    /// A calculated value the source holds a second time, in the column after its first.
    void outAgain(const QString& label, const core::Variant& value);
    /// A result of the calculation: empty unless `held`, yet described with the type of `value`, so that the form
    /// keeps its rows whether the element holds its results or not.
    void result(const QString& label, bool held, const core::Variant& value);
    /// A result that `holder` holds when it holds its results.
    void result(const QString& label, const RcElementsABC_t_& holder, const core::Variant& value);
    /// `result` a second time, in the column after its first.
    void resultAgain(const QString& label, const RcElementsABC_t_& holder, const core::Variant& value);
    /// The calculated value beside the previous column, in row 1.
    void outRow1(const QString& label, float value);
    /// Empty where the element holds no such result.
    void outRow1(const QString& label, std::optional<float> value);
    /// A value read into scratch: a difference marks the net changed and nothing else.
    void scratchLong(const QString& label, std::int32_t value);
    /// Selects also the following columns when the list holds `marker` (the product behind a maker column).
    void followMarker(int marker, bool on) {
        nMarker = marker;
        bMarkerOn = on;
    }
    /// The next column holds one of the values that the enumeration of this inscription line names.
    void namedBy(std::int32_t flagName) { nEnumeration = flagName; }
    /// The next column is shown in this unit.
    void shownIn(const datalink::DisplayUnit& unit) { aUnit = unit; }
    /// The next column is read only by these calculation modes of a consumer (`RcMaskColumn::modes`).
    void readBy(std::uint32_t modes) { nModes = modes; }
    /// The next column takes only values from `lowest` to `highest` (`RcMaskColumn::lowest`).
    void within(double lowest, double highest = std::numeric_limits<double>::infinity()) {
        nLowest = lowest;
        nHighest = highest;
    }

    std::vector<RcMaskColumn> columns;

private:
    bool listed(int column) const;
    core::Variant read();
    void write(const core::Variant& value, int row = 0);
    void changed();
    /// Clears what was set for one column only (its names, unit, modes, range).
    void forget();
    void describe(const QString& label, RcCell type, bool input, int length = 0, int row = 0);
    /// One cell of the walk: described, filled with `value`, or, where it is an input the mask lists, taken by
    /// `take`.
    void cell(const QString& label, RcCell type, bool input, int length, const core::Variant& value,
              const std::function<void()>& take);

    Direction_t_ eDirection;
    bldmodel::ZqDataContainer_t_* pContainer;
    datalink::CZQCMDatasource* pSource;
    const std::int16_t* pFields;
    int nColumn;
    int nMarker = -1;
    bool bMarkerOn = false;
    std::int32_t nEnumeration = 0;
    datalink::DisplayUnit aUnit;
    std::uint32_t nModes = 0;
    double nLowest = -std::numeric_limits<double>::infinity();
    double nHighest = std::numeric_limits<double>::infinity();
    bool bScratch = false;
};

/// The columns of the common source and of the element's own one, for building a form.
struct RcMaskLayout {
    std::int32_t mask = RcMask_NONE;
    std::vector<RcMaskColumn> common;
    std::vector<RcMaskColumn> specific;
};
RcMaskLayout describeMask(RcElementsABC_t_& element, bldmodel::ZqDataContainer_t_& container);

/// The other elements that taking a form into `element` may change as well: a pipe's partner, a consumer's
/// valves, a valve's consumer and that consumer's valves, the joined part of a special radiator. An undo step of
/// the take notes them too.
std::vector<RcElementsABC_t_*> maskPartners(RcElementsABC_t_& element, bldmodel::ZqDataContainer_t_* container);

/// The name of a room in the room tables; empty for a room they do not hold.
QString roomNameOf(const bldmodel::ZqRoomTables_t_& tables, const corelib::ZqRaumNrTeile_t_& room);
/// The characters of a room name in the form.
inline constexpr int roomNameLength = 40;

/// The kind's form for an element kind number.
std::int32_t maskOfKind(std::uint32_t kind);

}  // namespace pipecalc
