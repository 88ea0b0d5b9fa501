/*
 * Turns column settings into strings of pieces and back, driven by tables. Each table entry is a
 * function that gives a Slot, a typed pointer into one ColumnSettings; Encoder makes text of it
 * and Decoder fills it from text, so one table can serve both directions. The order of the entries
 * is the storage format, because the strings do not name their settings. SettingsReader walks
 * through the pieces with one running position, so each read method needs a fresh reader, whereas
 * version and binding look up fixed positions.
 */
#include "datalink/settings/settings_string.h"

#include "datalink/checked.h"

#include <variant>

namespace datalink {
namespace {

const QString pieceEnd = "/0";
constexpr int firstVersionWithJoinedHeaders = 201;

// A flag that is stored with the opposite sense. It needs its own type because a bare bool* is
// stored as it stands.
struct Negated {
    bool* flag;
};

/// A setting of the named list that no longer exists: checked, then forgotten.
enum class Dropped { Integer, Boolean };

/// The unit type of a column: reading one gives the column its unit type.
struct UnitType {
    // Wrapped, because a bare ColumnSettings* in a Slot already stands for the type code.
    ColumnSettings* column;
};

/// Where a piece belongs in a column.
/// A whole column stands for its type code, which may be one the units do not know.
using Slot = std::variant<QString*, int*, bool*, float*, ColumnSettings*, UnitType, Negated, Dropped>;
using SlotOf = Slot (*)(ColumnSettings&);

// The type of the member picks the alternative of Slot. The parentheses are needed: & binds
// tighter than .* and would otherwise take the address of the column.
template <auto member>
Slot plain(ColumnSettings& column) {
    return &(column.*member);
}

template <auto outer, auto inner>
Slot nested(ColumnSettings& column) {
    return &(column.*outer.*inner);
}

template <int level>
Slot tipWidth(ColumnSettings& column) {
    return &column.toolTipSizes[level].width;
}

template <int level>
Slot tipHeight(ColumnSettings& column) {
    return &column.toolTipSizes[level].height;
}

Slot typeCode(ColumnSettings& column) {
    return &column;
}

Slot unitType(ColumnSettings& column) {
    return UnitType{&column};
}

Slot noUnit(ColumnSettings& column) {
    return Negated{&column.unit.shown};
}

// Takes up a place in the table, so that the settings behind it keep their positions.
template <Dropped kind = Dropped::Integer>
Slot dropped(ColumnSettings&) {
    return kind;
}

}  // namespace

/// Settings that stand side by side, repeated for each column before the next group begins.
struct SettingGroup {
    QStringList labels;  ///< for error messages: one for the group, or one for each setting
    std::vector<SlotOf> settings;
    int sinceVersion = 0;
};

namespace {

using C = ColumnSettings;
using Groups = std::vector<SettingGroup>;

Groups operator+(Groups left, const Groups& right) {
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

// The tables below copy these vectors and each other. Initialisation runs in the order of
// definition, so a table has to stand after whatever it is built from.
const std::vector<SlotOf> toolTips = {plain<&C::toolTip>, plain<&C::toolTip2>, plain<&C::toolTip3>};
const std::vector<SlotOf> firstTipSize = {tipWidth<0>, tipHeight<0>};
const std::vector<SlotOf> furtherTipSizes = {tipWidth<1>, tipHeight<1>, tipWidth<2>, tipHeight<2>};
const std::vector<SlotOf> fieldNames = {plain<&C::database>, plain<&C::table>, plain<&C::field>};

/// What every version of the tag string holds in this order.
const Groups basicGroups = {
    {{"Keyboard disable"}, {plain<&C::refusedKeys>}},
    {{"Keyboard enable"}, {plain<&C::acceptedKeys>}},
    {{"Zulässiges Maximum"}, {nested<&C::max, &Limit::value>}},
    {{"Zulässiges Minimum"}, {nested<&C::min, &Limit::value>}},
    {{"Anzahl der Nachkommastellen"}, {plain<&C::decimals>}},
    {{"Leerzeichen anstelle 0 ausgeben (numerische Felder)"}, {plain<&C::blankZero>}},
    {{"No Unit"}, {noUnit}},
    {{"Typ des Feldes"}, {typeCode}},
    {{"Typ der Einheit"}, {unitType}},
    {{"Unit-ID"}, {nested<&C::unit, &DisplayUnit::id>}},
    {{"Unit (exotisch)"}, {nested<&C::unit, &DisplayUnit::freeText>}},
    {{"Maximumprüfung enablen/disablen"}, {nested<&C::max, &Limit::tested>}},
    {{"Minimumprüfung enablen/disablen"}, {nested<&C::min, &Limit::tested>}},
    {{"Feld sperren"}, {plain<&C::locked>}},
    {{"Nummer der DataSource"}, {plain<&C::source>}},
    {{"Double-Click-Eigenschaft"}, {plain<&C::doubleClick>}},
};

const Groups laterTagGroups = {
    {{"DataBase, Table und Field/Spaltenname"}, fieldNames},
    {{"NoZqIntelliSense"}, {plain<&C::noProposals>}},
    {{"MaxCountChars"}, {plain<&C::maxChars>}},
    {{"Ungebundene Datasource"}, {plain<&C::unbound>}},
    {{"Ungebundene Datasource"}, {plain<&C::copyGroupData>}},
    {{"Ungebundene Datasource"}, {plain<&C::fillLeft>}},
    {{"ColumnWidth von Spalten bei Grids"}, {plain<&C::width>}},
};
// The position of a setting here is its position in the string. binding relies on it with fixed
// block numbers, so a setting inserted ahead of the ones it looks up has to move its constants
// too.
const Groups tagGroups = basicGroups + laterTagGroups;

const Groups toolTipGroups = {
    {{"Tooltip1, Tooltip2 und Tooltip3"}, toolTips},
    {{"Height und Width des 1. ZqToolTip-Windows"}, firstTipSize},
    {{"Height und Width des von 2 und 3 ZqToolTip-Windows"}, furtherTipSizes},
    {{"Caption"}, {plain<&C::caption>}},
};

QString tipLevelLabel(const char* extent) {
    return QString("Version 102: %1 des ToolTip-Windows \r\neines Controls für verschiedene ToolTipLevel abspeichern")
        .arg(extent);
}

// The versions must not fall from one group to the next, because readNamedList stops at the first
// group that is too new for the list.
const Groups laterListGroups = {
    {{"Version 101: Width des ToolTip-Windows", "Version 101: Height des ToolTip-Windows"}, firstTipSize, 101},
    {{tipLevelLabel("Width"), tipLevelLabel("Height")}, furtherTipSizes, 102},
    {{"Version 103: DataBase", "Version 103: Table", "Version 103: Field"}, fieldNames, 103},
    {{"NoZqIntelliSense"}, {plain<&C::noProposals>}, 104},
    {{"MaxCountChars"}, {plain<&C::maxChars>}, 105},
    {{"Alpha-Numerical DBGrid"}, {dropped<>}, 106},
    {{"Ungebundene Datasource"}, {plain<&C::unbound>}, 107},
    {{"RightMouseButtonClick"}, {dropped<>}, 108},
    {{"DoubleClickSelRowDBGrid"}, {dropped<>}, 109},
    {{"Müll: Enabled Cells"}, {dropped<>}, 110},
    {{"Caption"}, {plain<&C::caption>}, 111},
    {{"ColumnWidth"}, {plain<&C::width>}, 112},
    {{"Boolisch"}, {dropped<Dropped::Boolean>}, 113},
    {{"Bitfeld"}, {dropped<Dropped::Boolean>}, 113},
    {{"BitFeldNummer"}, {dropped<>}, 114},
};
const Groups namedListGroups = Groups{{{"Tooltip1", "Tooltip2", "Tooltip3"}, toolTips}} + basicGroups + laterListGroups;

int integerOf(const QString& piece) {
    return core::Variant(piece).toInt16();
}

struct Encoder {
    QString operator()(const QString* text) const { return *text; }
    QString operator()(const int* number) const { return QString::number(*number); }
    QString operator()(const bool* flag) const { return *flag ? "1" : "0"; }
    QString operator()(const float* number) const { return core::numberText(*number); }
    QString operator()(const ColumnSettings* column) const { return column->typeCode(); }
    QString operator()(UnitType unit) const { return CZqCMUnits::EnumTypDerEinheitToStr(unit.column->unit.kind); }
    QString operator()(Negated negated) const { return *negated.flag ? "0" : "1"; }
    // std::visit needs an overload for each alternative, although no table that is passed to
    // joined has a dropped setting.
    QString operator()(Dropped) const { return "0"; }
};

struct Decoder {
    const QString& piece;

    void operator()(QString* text) const { *text = piece; }
    void operator()(int* number) const { *number = integerOf(piece); }
    // Any number but 0 counts as true: "-1" sets the flag, and Encoder later writes "1".
    void operator()(bool* flag) const { *flag = integerOf(piece) != 0; }
    void operator()(float* number) const { *number = core::Variant(piece).toFloat(); }
    void operator()(ColumnSettings* column) const { column->setTypeCode(piece); }
    // The flag is cleared only after the conversion, so a piece that makes it throw leaves kind
    // and flag alone.
    void operator()(UnitType unit) const {
        unit.column->unit.kind = CZqCMUnits::StrToEnumTypDerEinheit(piece);
        unit.column->unitUnset = false;
    }
    void operator()(Negated negated) const { *negated.flag = integerOf(piece) == 0; }
    void operator()(Dropped kind) const {
        core::Variant(piece).convertedTo(kind == Dropped::Boolean ? core::Variant::Type::Boolean
                                                                  : core::Variant::Type::Int16);
    }
};

// Writes version, column count, before, the groups and after. With two columns, a group of three
// settings adds six pieces, those of column 0 first; the readers expect just this order.
QString joined(const CZQCMProperties& properties, const QStringList& before, const Groups& groups,
               const QStringList& after) {
    // A copy, because properties is const and a Slot holds pointers to data that can be changed.
    std::vector<ColumnSettings> columns = properties.columns();
    QStringList pieces = {QString::number(CZQCMProperties::CurrentVersionNumber), QString::number(columns.size())};
    pieces << before;
    for (const SettingGroup& group : groups)
        for (ColumnSettings& column : columns)
            for (const SlotOf slotOf : group.settings)
                pieces << std::visit(Encoder{}, slotOf(column));
    pieces << after;
    // join sets the separator only between pieces, so the last one gets its end here. Splitting
    // the string therefore gives an empty piece at the end.
    return pieces.join(pieceEnd) + pieceEnd;
}

/// How the errors of the named list call a kind of value.
struct ValueKind {
    const char* reader;
    const char* name;
};

// Flags and dropped integers end up as Integer along with the numbers, since Decoder reads them as
// integers too.
ValueKind kindOf(const Slot& slot) {
    if (std::holds_alternative<QString*>(slot) || std::holds_alternative<ColumnSettings*>(slot) ||
        std::holds_alternative<UnitType>(slot))
        return {"GetControlPropertyString", "String"};
    if (std::holds_alternative<float*>(slot))
        return {"GetControlPropertySng", "Single"};
    if (const auto* kind = std::get_if<Dropped>(&slot); kind && *kind == Dropped::Boolean)
        return {"GetControlPropertyBoolean", "Boolean"};
    return {"GetControlPropertyInt", "Integer"};
}

void readListValue(const QStringList& pieces, int position, const QString& label, const Slot& slot) {
    try {
        std::visit(Decoder{checkedAt(pieces, position)}, slot);
    } catch (const core::Error& cause) {
        const ValueKind kind = kindOf(slot);
        core::Error error = cause;
        // A mismatch comes from converting the piece, so position has already passed checkedAt
        // when the message quotes it.
        if (cause.number() == core::errc::typeMismatch)
            error = core::Error(QString("Der Property-Wert: %1 ist kein %2-Wert").arg(pieces[position], kind.name));
        error.prepend(
            QString("CzqControlSupport->%1: \r\nProperty: %2 Index: %3\r\n").arg(kind.reader, label).arg(position));
        throw error;
    }
}

}  // namespace

QString tagString(const CZQCMProperties& properties) {
    return joined(properties, {}, tagGroups, {});
}

QString toolTipString(const CZQCMProperties& properties) {
    return joined(properties, {properties.VBTooltiptext()}, toolTipGroups, {properties.HeaderJoinCols()});
}

// Empty pieces are kept, so an empty setting still holds its place. A text without a separator,
// even an empty one, gives exactly one piece.
SettingsReader::SettingsReader(const QString& text) : pieces_(text.split(pieceEnd)) {}

int SettingsReader::version() const {
    checkedAt(pieces_, 1);  // without a separator it is no settings string
    return integerOf(pieces_.front());
}

// Stores the label before the look-up, so that label() names the right setting if the piece is
// missing or cannot be converted.
const QString& SettingsReader::next(const QString& label) {
    label_ = label;
    return checkedAt(std::as_const(pieces_), position_++);
}

int SettingsReader::nextInteger(const QString& label) {
    return integerOf(next(label));
}

void SettingsReader::readGroups(const Groups& groups, int columns, CZQCMProperties& properties) {
    for (const SettingGroup& group : groups)
        for (int column = 0; column < columns; ++column)
            for (const SlotOf slotOf : group.settings) {
                const Decoder decoder{next(group.labels.front())};
                std::visit(decoder, slotOf(properties.column(column)));
            }
}

void SettingsReader::readTag(CZQCMProperties& properties) {
    nextInteger("Versionsnummer");
    readGroups(tagGroups, nextInteger("Dimension/Spaltenanzahl"), properties);
}

void SettingsReader::readToolTips(CZQCMProperties& properties) {
    // A single piece means that there was no separator: the text is a plain tooltip and not a
    // settings string.
    if (pieces_.size() == 1)
        return properties.setVBTooltiptext(pieces_.front());
    const int textVersion = nextInteger("Versionsnummer");
    const int columns = nextInteger("Dimension/Spaltenanzahl");
    properties.setVBTooltiptext(next("VB-Tooltip"));
    readGroups(toolTipGroups, columns, properties);
    // Older strings end with the captions. Without this test the empty piece behind their last
    // separator would be taken for the joined headers.
    if (textVersion >= firstVersionWithJoinedHeaders)
        properties.setHeaderJoinCols(next("Mehrspaltige Überschriften in einem Grid"));
}

// The second piece is the highest column index here, not the number of columns as in the block
// strings: 2 stands for three columns. It has to match before any setting is touched.
void SettingsReader::readNamedList(CZQCMProperties& properties) {
    int listVersion = 0;
    int lastColumn = 0;
    readListValue(pieces_, position_++, "Versionsnummer", &listVersion);
    readListValue(pieces_, position_++, "Anzahl der Tooltips", &lastColumn);
    if (lastColumn != properties.GetDimension())
        throw core::Error("Control " + properties.CtlName() +
                          QString(" hat nicht mehr dieselbe Spaltenanzahl.\r\nAlte Anzahl: %1. Neue Anzahl: %2\r\n"
                                  "Ratschlag: Lösche den Tag-String und gib nochmal alles neu ein. "
                                  "(Das Leben ist nun einmal hart)")
                              .arg(lastColumn + 1)
                              .arg(properties.GetDimension() + 1));

    for (const SettingGroup& group : namedListGroups) {
        // A list of version 103 is read up to the field names and ends before NoZqIntelliSense,
        // which came with 104. A negative version counts as 0 and still gets the groups without a
        // version.
        if (group.sinceVersion > std::max(listVersion, 0))
            break;
        // Fewer labels than settings are used in turn: the four further tooltip sizes get the
        // labels for Width, Height, Width, Height.
        for (int column = 0; column <= lastColumn; ++column)
            for (int setting = 0; setting < countOf(group.settings); ++setting)
                readListValue(pieces_, position_++, group.labels[setting % group.labels.size()],
                              group.settings[setting](properties.column(column)));
    }
}

CZQCMProperties::DirectBinding SettingsReader::binding(int column) const {
    // Counted in blocks of one piece per column; the three names take three blocks together.
    constexpr int sourceBlock = 14;
    constexpr int namesBlock = 16;
    constexpr int unboundBlock = 21;
    const int columns = integerOf(checkedAt(pieces_, 1));
    // A wrong column could still hit a piece, but of another setting: with two columns, the source
    // of column 2 would be piece 2 + 14 * 2 + 2 = 32, the double-click setting of column 0.
    if (column < 0 || column >= columns)
        throwOutOfRange();
    // The 2 skips version and column count. With two columns, column 1 has its source in piece 2 +
    // 14 * 2 + 1 = 31 and its field name in piece 2 + 16 * 2 + 3 * 1 + 2 = 39.
    const auto piece = [&](int block, int offset) { return checkedAt(pieces_, 2 + block * columns + offset); };
    return {piece(namesBlock, 3 * column + 2), integerOf(piece(sourceBlock, column)),
            integerOf(piece(unboundBlock, column))};
}

}  // namespace datalink
