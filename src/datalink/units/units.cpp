/*
 * Converts physical quantities between their stored base unit and a chosen display unit, and
 * translates type and unit codes to enum values and back. Everything about units comes from one
 * table: the quantity picks an entry by its position, and the unit id picks a row in it. The Get
 * routines go from stored to shown and the Set routines undo this with the opposite operation. The
 * float routines calculate in single precision where the table allows it, while the double
 * routines do not. Bad codes and ids end in errors whose wording and origin depend on the
 * quantity.
 */
#include "datalink/units/units.h"

#include "datalink/checked.h"
#include "datalink/format/value_format.h"

#include <array>
#include <vector>

namespace datalink {
namespace {

using core::Error;

/// What turns a stored value into a shown one. Stored results depend on the exact single-precision
/// operation, so "divide by 1000" is not written as "times 0.001".
enum class Scale { Times, Over, TimesInDouble };

// Scale and factor describe the way from stored to shown. A row with a text alone is the stored
// unit itself, with factor 1.
struct UnitRow {
    const char* text;
    Scale scale = Scale::Times;
    double factor = 1;
};

// The position in `units` is the unit id that callers pass, so a new unit belongs at the end; put
// anywhere else, it would change the meaning of ids in use.
struct Quantity {
    const char* code;
    const char* name;
    const char* textRoutine;  ///< named in the error for an unknown unit id
    std::vector<UnitRow> units;
};

/// In the order of `Unit`.
const std::vector<Quantity>& quantities() {
    using enum Scale;
    // Shared by pressure and pressure drop, so both convert alike.
    constexpr double mmWaterPerPascal = 0.10197;
    // clang-format off
    static const std::vector<Quantity> table = {
        {"t",  "Temp",          "zqTempGetUnitText",          {{"°C"}}},
        {"l1", "Length1",       "zqLength1GetUnitText",       {{"m"}, {"km", Over, 1000}, {"dm", Times, 10},
                                                               {"cm", Times, 100}, {"mm", Times, 1000}}},
        {"l2", "Length2",       "zqLength2GetUnitText",       {{"mm"}, {"cm", Over, 10}, {"dm", Over, 100},
                                                               {"m", Over, 1000}, {"km", Over, 1e6}}},
        {"M",  "Mass",          "zqMassGetUnitText",          {{"kg"}, {"g", Times, 1000}}},
        {"m",  "MassStream",    "zqMassStreamGetUnitText",    {{"kg/s"}, {"kg/h", Times, 3600}, {"m³/h", Times, 3.6}}},
        {"V",  "Volume",        "zqVolumeGetUnitText",        {{"m³"}, {"l", Times, 1000}}},
        {"v",  "VolumeStream",  "zqVolumeStreamGetUnitText",  {{"m³/s"}, {"m³/h", Times, 3600}, {"l/s", Times, 1000}}},
        {"A",  "Area",          "zqAreaGetUnitText",          {{"m²"}, {"ha", Times, 0.0001}}},
        {"Q",  "Power",         "zqPowerGetUnitText",         {{"W"}, {"kW", Times, 0.001}}},
        {"p",  "Press",         "zqPressGetUnitText",         {{"Pa"}, {"bar", Times, 0.00001},
                                                               {"mmWS", Times, mmWaterPerPascal},
                                                               {"mbar", Times, 0.01}}},
        {"a",  "Angle",         "zqAngleGetUnitText",         {{"°"}, {"rad", Times, 0.01745}}},
        {"s",  "Speed",         "zqSpeedGetUnitText",         {{"m/s"}, {"km/h", TimesInDouble, 3.6}}},
        {"d",  "Density",       "zqDensityGetUnitText",       {{"kg/m³"}}},
        {"?",  "",              "",                           {}},
        {"S",  "Slope",         "zqSlopGetUnitText",          {{"m/m"}, {"cm/m", Times, 100}}},
        {"w",  "AreaVolStream", "zqAreaVolumeStreamUnitText", {{"m³/s"}, {"l/(s*ha)", Times, 1000}}},
        {"P",  "PressDrop",     "zqPressDropUnitText",        {{"Pa/m"}, {"mmWs/m", Times, mmWaterPerPascal},
                                                               {"mbar/m", Times, 0.01}}},
        {"T",  "AbsTemp",       "zqAbsTempUnitText",          {{"K"}}},
        {"R",  "Relation",      "zqRelationUnitText",         {{"%"}, {"%", Times, 100}}},
    };
    // clang-format on
    return table;
}

/// In the order of `eTyp`.
constexpr std::array typeCodes = {"I", "F", "A", "D", "T", "B", "BF", "Enum", "d"};

// The error number for an unknown id of Length1; the other quantities raise their errors without
// it.
constexpr int unknownLengthUnit = 1009;

/// A unit that cannot be found has always been reported under the name of the module that held the units, and a
/// type of input without its characters under the control manager's.
constexpr char unitsModule[] = "MzqUnits";
constexpr char controlManager[] = "mZQControlManager";

/// "Object->Routine: " of the routine that `where` lies in, for the failures that it raises itself.
QString failureIn(const char* object = nullptr, std::source_location where = std::source_location::current()) {
    // A default argument of source_location::current() is evaluated where the call stands, so
    // `where` is the calling routine. Called from another default or passed on by hand, it keeps
    // naming that outer place.
    return placeIn(where, object) + ": ";
}

[[noreturn]] void raiseUnitError(const QString& place, const QString& value) {
    throw Error(place + "Typ oder Index " + value + " konnte nicht zugewiesen werden.");
}

const Quantity& quantityOf(Unit kind, std::source_location where = std::source_location::current()) {
    // An enum can hold a number outside its names, so the position is checked before it is used on
    // the table.
    const int index = static_cast<int>(kind);
    if (index < 0 || index >= countOf(quantities()))
        raiseUnitError(failureIn(unitsModule, where), QString::number(index));
    return quantities()[index];
}

// Case matters: "M" is mass and "m" mass stream, "T" is absolute temperature and "t" temperature.
// A lookup that ignored case would find the wrong entry.
std::optional<Unit> kindOfCode(const QString& code) {
    for (int index = 0; index < countOf(quantities()); ++index)
        if (code == QLatin1String(quantities()[index].code))
            return static_cast<Unit>(index);
    return std::nullopt;
}

// False for every id of a quantity without units.
bool lists(const Quantity& quantity, int id) {
    return id >= 0 && id < countOf(quantity.units);
}

Error unknownId(const Quantity& quantity, int id, std::source_location where = std::source_location::current()) {
    return Error(placeIn(where) + QString(" (%1): Unbekannte nID %2").arg(quantity.name).arg(id));
}

Error unknownIdToStore(Unit kind, const Quantity& quantity, int id,
                       std::source_location where = std::source_location::current()) {
    // This and the next test compare positions in `Unit`, so moving an entry there changes which
    // error is raised. Kinds outside the range Length1 to Angle get the same error as for reading.
    if (kind < Unit::Length1 || kind > Unit::Angle)
        return unknownId(quantity, id, where);
    // Up to VolumeStream the error carries one code, from there to Angle another.
    return {kind <= Unit::VolumeStream ? core::errc::objectBase : core::errc::application,
            placeIn(where) + QString("(%1): nID %2nicht definiert").arg(quantity.name).arg(id)};
}

/// The unit to convert with, none for a free quantity. An unknown id throws, naming the place `where` of the caller
/// and, for storing, the quantity's own error.
const UnitRow* convertingRow(Unit kind, int nID, bool toStore, std::source_location where) {
    const Quantity& quantity = quantityOf(kind);
    // Has to come before the id is checked, as a free quantity takes any id and its value passes
    // unconverted.
    if (kind == Unit::Free)
        return nullptr;
    if (!lists(quantity, nID))
        throw toStore ? unknownIdToStore(kind, quantity, nID, where) : unknownId(quantity, nID, where);
    // Points into the static table, which lives until the program ends, so callers may keep it.
    return &quantity.units[nID];
}

/// Throws if the result has left the range of a float.
float narrowed(double result) {
    // The range check is in Variant::toFloat; a plain cast would let an infinite result through
    // unnoticed.
    return core::Variant(result).toFloat();
}

}  // namespace

// Looks up the code and leaves the id to the other overload. An unknown code is reported with the
// code itself.
QString CZqCMUnits::GetUnitText(const QString& sTyp, int nID) {
    const auto kind = kindOfCode(sTyp);
    if (!kind)
        raiseUnitError(failureIn(unitsModule), sTyp);
    return GetUnitText(*kind, nID);
}

QString CZqCMUnits::GetUnitText(Unit kind, int nID) {
    const Quantity& quantity = quantityOf(kind);
    if (lists(quantity, nID))
        return quantity.units[nID].text;
    // Reports the quantity's code here, not the id, since no id could have been found.
    if (kind == Unit::Free)
        raiseUnitError(failureIn(unitsModule), quantity.code);
    if (kind == Unit::Length1)
        throw Error(unknownLengthUnit, QString("%1: %2").arg(quantity.textRoutine).arg(nID));
    // The other quantities name the routine that held their texts.
    raiseUnitError(QString("%1->%2: ").arg(unitsModule, quantity.textRoutine), QString::number(nID));
}

// From stored to shown. The result is a Variant because its type varies: a float as a rule, but a
// double for TimesInDouble.
core::Variant CZqCMUnits::GetValue(float fInput, Unit kind, int nID) {
    // current() is written out here so that an error names this routine and not the helper.
    const UnitRow* unit = convertingRow(kind, nID, false, std::source_location::current());
    if (!unit)
        return fInput;
    // float times double is calculated in double and returned so: 10 m/s gives about 36 km/h as a
    // double.
    if (unit->scale == Scale::TimesInDouble)
        return fInput * unit->factor;
    // The factor is cut to float first, which makes the operation below a single-precision one.
    // With the factor left as a double, the last digits of results would change.
    const auto factor = static_cast<float>(unit->factor);
    // 1500 m shown in km is 1500 / 1000 = 1.5.
    return narrowed(unit->scale == Scale::Times ? fInput * factor : fInput / factor);
}

// The way back from GetValue: Times divides and Over multiplies. Rounding can keep a value from
// returning exactly.
float CZqCMUnits::SetValue(float fInput, Unit kind, int nID) {
    const UnitRow* unit = convertingRow(kind, nID, true, std::source_location::current());
    if (!unit)
        return fInput;
    // Divides in double as well, but this routine returns a float, so the result is narrowed and
    // checked for range.
    if (unit->scale == Scale::TimesInDouble)
        return narrowed(fInput / unit->factor);
    const auto factor = static_cast<float>(unit->factor);
    // 1.5 km is stored as 1.5 * 1000 = 1500 m.
    return narrowed(unit->scale == Scale::Times ? fInput / factor : fInput * factor);
}

double CZqCMUnits::GetDoubleValue(double dInput, Unit kind, int nID) {
    const UnitRow* unit = convertingRow(kind, nID, false, std::source_location::current());
    if (!unit)
        return dInput;
    // In double precision Times and TimesInDouble are the same, so only Over needs its own case.
    // The second unit of "R" turns 0.25 into 25, while the first leaves it as it is. The result is
    // not checked for range, as the float routines do.
    return unit->scale == Scale::Over ? dInput / unit->factor : dInput * unit->factor;
}

double CZqCMUnits::SetDoubleValue(double dInput, Unit kind, int nID) {
    const UnitRow* unit = convertingRow(kind, nID, true, std::source_location::current());
    if (!unit)
        return dInput;
    // Mirrors GetDoubleValue, so a change to one needs the same change in the other.
    return unit->scale == Scale::Over ? dInput * unit->factor : dInput / unit->factor;
}

// Valid ids run from 0 to one below this count. Length1 has 5 units, so its ids are 0 to 4; a
// quantity without units gives 0.
int CZqCMUnits::unitCount(Unit kind) {
    return countOf(quantityOf(kind).units);
}

// Lists the characters for typing a number. "F" with 2 decimals gets the digits, the minus sign
// and the decimal separator; "F" with 0 decimals and "I" get no separator. "A", "D" and "T" give
// an empty text, and any other code throws, even one that StrToEnumTyp knows.
QString CZqCMUnits::GetText(const QString& sTyp, int nNachkommastellen) {
    if (sTyp == u"F" || sTyp == u"I")
        return "0123456789-" + (sTyp == u"F" && nNachkommastellen > 0 ? GetDecimalSeparator() : QString());
    if (sTyp == u"A" || sTyp == u"D" || sTyp == u"T")
        return {};
    throw Error(failureIn(controlManager) + "Typ " + sTyp + "nicht gefunden.");
}

QString CZqCMUnits::GetDecimalSeparator() {
    return core::decimalSeparator();
}

QString CZqCMUnits::GetFormatFloat(float fFloat, int nNachkommastellen) {
    return FormatWithDecimals(fFloat, nNachkommastellen);
}

// The position in typeCodes is the value of the enum, so both must be kept in the same order. Case
// matters here too, as "D" and "d" are different types.
eTyp CZqCMUnits::StrToEnumTyp(const QString& sTyp) {
    for (int index = 0; index < countOf(typeCodes); ++index)
        if (sTyp == QLatin1String(typeCodes[index]))
            return static_cast<eTyp>(index);
    throw Error(failureIn() + "Unbekannter Type " + sTyp);
}

QString CZqCMUnits::EnumTypToStr(eTyp Typ) {
    const int index = static_cast<int>(Typ);
    // Guards the array against a number that is no type; the error then shows the number, for want
    // of a code.
    if (index < 0 || index >= countOf(typeCodes))
        throw Error(failureIn() + "Unbekannter Type " + QString::number(index));
    return typeCodes[index];
}

// Uses the same lookup as GetUnitText but reports a failure in its own words.
Unit CZqCMUnits::StrToEnumTypDerEinheit(const QString& sTypDerEinheit) {
    if (const auto kind = kindOfCode(sTypDerEinheit))
        return *kind;
    throw Error(failureIn() + "Unbekannter Typ der Einheit " + sTypDerEinheit);
}

// The codes in the table are all different, so StrToEnumTypDerEinheit turns the result back into
// the same kind.
QString CZqCMUnits::EnumTypDerEinheitToStr(Unit kind) {
    return quantityOf(kind).code;
}

}  // namespace datalink
