/// How one control, or one column of a grid or report table, is bound, shown and edited. Forms write it
/// with designated initialisers, in the order of the members:
///
///     {.field = "fNettoVolumen", .source = 1, .unit = Unit::Volume, .decimals = 2, .min = 0, .locked = true}
///     {.field = "fDp", .unit = {Unit::Press, upr_mbar}, .decimals = 1, .maxChars = 6, .caption = "Druck"}
///     {.field = "fU", .unit = "W/m²K", .decimals = 3, .blankZero = true}
///     {.field = "sDesc", .type = TypA, .maxChars = 40, .width = 160, .toolTip = "Beschreibung"}
#pragma once

#include "datalink/units/units.h"

#include <array>
#include <optional>

namespace datalink {

/// The unit in which a column is shown. Naming one also shows its text; `hidden` only converts.
struct DisplayUnit {
    Unit kind = Unit::Length1;
    int id = 0;
    QString freeText;  ///< the text of `Unit::Free`
    bool shown = false;

    DisplayUnit() = default;
    DisplayUnit(Unit quantity, int unitId = 0) : kind(quantity), id(unitId), shown(true) {}
    DisplayUnit(QString text) : kind(Unit::Free), freeText(std::move(text)), shown(true) {}
    DisplayUnit(const char* text) : DisplayUnit(QString(text)) {}
    static DisplayUnit hidden(Unit quantity, int unitId = 0);

    /// What stands beside the value; empty if the unit is not shown.
    QString text() const;
    bool operator==(const DisplayUnit&) const = default;
};

/// A minimum or maximum in the display unit. Giving a number switches its test on.
struct Limit {
    float value = 0;
    bool tested = false;

    Limit() = default;
    Limit(double limit) : value(static_cast<float>(limit)), tested(true) {}
    bool operator==(const Limit&) const = default;
};

struct ToolTipSize {
    int width = 0;
    int height = 0;
    bool operator==(const ToolTipSize&) const = default;
};

inline constexpr int toolTipLevels = 3;

struct ColumnSettings {
    QString field{};  ///< database field, or the column's name in a source that is no table
    int source = 0;   ///< number of the data source in the control manager's list; 0 for none
    eTyp type = TypF;
    DisplayUnit unit{};
    int decimals = 0;
    Limit min{};
    Limit max{};
    int maxChars = 0;        ///< 0 for no limit
    bool blankZero = false;  ///< 0 is shown as nothing
    bool locked = false;
    int doubleClick = 0;         ///< not 0: a double click opens a dialog
    int unbound = 0;             ///< not 0: the owner supplies the values through events
    bool noProposals = false;    ///< earlier inputs are not offered
    bool fillLeft = false;       ///< a text is padded on the left to `maxChars`
    bool copyGroupData = false;  ///< the command that copies group data is offered
    QString acceptedKeys{};
    QString refusedKeys{};
    QString caption{};
    int width = 80;  ///< of a grid column, in pixels
    QString toolTip{};
    QString toolTip2{};
    QString toolTip3{};
    std::array<ToolTipSize, toolTipLevels> toolTipSizes{};
    QString database{};
    QString table{};
    /// A type code that the units do not know, as it was read, or the empty code of a column that has been
    /// dimensioned but not yet set; it is written back in place of `type`, which keeps its value. None for the
    /// known codes.
    std::optional<QString> unknownType{};
    /// Set for a column that has been dimensioned but whose unit type has not been given yet: its code reads
    /// empty until one is set.
    bool unitUnset = false;

    /// The asterisks that stand in for a value that breaks a limit or does not fit.
    QString overflowMarker() const;
    /// The code of the value type, as the settings string holds it.
    QString typeCode() const;
    /// Takes a known code as `type`. An unknown one is kept as it stands and then refused with the units'
    /// error, `type` keeping its value.
    void setTypeCode(const QString& code);
    void setType(eTyp value) {
        type = value;
        unknownType.reset();
    }
    bool operator==(const ColumnSettings&) const = default;
};

}  // namespace datalink
