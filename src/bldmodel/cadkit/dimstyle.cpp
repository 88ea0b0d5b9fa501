/*
 * Moves a dimension style between DIMSTYLE groups and the fields of `DimStyle`. Tables pair group
 * codes with pointers to members, and both directions use them: the reader looks up one group's
 * code at a time, while the writer walks the tables from start to end. Colours take a path of
 * their own, because their numbers differ between file and memory and white needs a mark in
 * `white_read` to survive the trip.
 */
#include "bldmodel/cadkit/dimstyle.h"

#include "bldmodel/cadkit/color.h"
#include "bldmodel/cadkit/groups.h"

#include <array>
#include <span>

namespace cadkit {
namespace {

// Holds a pointer to a member rather than a value, so one constant table serves any style through
// `style.*member`.
struct RealField {
    int code;
    double DimStyle::*member;
};
struct IntField {
    int code;
    int DimStyle::*member;
};

// In the record's order, which the writer follows.
constexpr std::array<RealField, 17> kReals{{{40, &DimStyle::dimscale},
                                            {41, &DimStyle::dimasz},
                                            {42, &DimStyle::dimexo},
                                            {43, &DimStyle::dimdli},
                                            {44, &DimStyle::dimexe},
                                            {45, &DimStyle::dimrnd},
                                            {46, &DimStyle::dimdle},
                                            {47, &DimStyle::dimtp},
                                            {48, &DimStyle::dimtm},
                                            {140, &DimStyle::dimtxt},
                                            {141, &DimStyle::dimcen},
                                            {142, &DimStyle::dimtsz},
                                            {143, &DimStyle::dimaltf},
                                            {144, &DimStyle::dimlfac},
                                            {145, &DimStyle::dimtvp},
                                            {146, &DimStyle::dimtfac},
                                            {147, &DimStyle::dimgap}}};

// Plain integers like `kFormats`, but a separate table because the writer puts the colours, 176 to
// 178, between the two.
constexpr std::array<IntField, 14> kSwitches{{{71, &DimStyle::dimtol},
                                              {72, &DimStyle::dimlim},
                                              {73, &DimStyle::dimtih},
                                              {74, &DimStyle::dimtoh},
                                              {75, &DimStyle::dimse1},
                                              {76, &DimStyle::dimse2},
                                              {77, &DimStyle::dimtad},
                                              {78, &DimStyle::dimzin},
                                              {170, &DimStyle::dimalt},
                                              {171, &DimStyle::dimaltd},
                                              {172, &DimStyle::dimtofl},
                                              {173, &DimStyle::dimsah},
                                              {174, &DimStyle::dimtix},
                                              {175, &DimStyle::dimsoxd}}};

// Kept apart from the other integers because these values are converted on the way in and out.
constexpr std::array<IntField, 3> kColours{
    {{176, &DimStyle::dimclrd}, {177, &DimStyle::dimclre}, {178, &DimStyle::dimclrt}}};

// The order is not numeric: 285 stands between 273 and 274. Sorting the table would change the
// written record; reading scans it linearly and does not depend on order.
constexpr std::array<IntField, 15> kFormats{{{270, &DimStyle::dimunit},
                                             {271, &DimStyle::dimdec},
                                             {272, &DimStyle::dimtdec},
                                             {273, &DimStyle::dimaltu},
                                             {285, &DimStyle::dimaltz},
                                             {274, &DimStyle::dimalttd},
                                             {275, &DimStyle::dimaunit},
                                             {280, &DimStyle::dimjust},
                                             {281, &DimStyle::dimsd1},
                                             {282, &DimStyle::dimsd2},
                                             {283, &DimStyle::dimtolj},
                                             {284, &DimStyle::dimtzin},
                                             {286, &DimStyle::dimalttz},
                                             {287, &DimStyle::dimfit},
                                             {288, &DimStyle::dimupt}}};

constexpr std::array<std::pair<int, QString DimStyle::*>, 5> kTexts{{{3, &DimStyle::dimpost},
                                                                     {4, &DimStyle::dimapost},
                                                                     {5, &DimStyle::dimblk},
                                                                     {6, &DimStyle::dimblk1},
                                                                     {7, &DimStyle::dimblk2}}};

}  // namespace

// Both tests look at the number from the file, so a 7 turned into 0 is not then taken for "by
// block".
int internalColorFromFile(int number) {
    if (number == 7)
        return 0;
    if (number == 0)
        return kDisplayByBlock;
    return number;
}

// Not a full inverse of `internalColorFromFile`: 7 is read as 0, and 0 leaves here as 0.
// `writtenDimStyleColor` covers that case.
int wq_dxf_dimstyle_color(int internal) {
    if (internal >= kFirstDisplayColor && internal <= kDisplayByBlock)
        return dxfColorNumber(Color{internal});
    return internal;
}

namespace {

// The bit of `white_read` that belongs to a colour member. Any other member gets 0, which neither
// sets, clears nor matches a mark.
std::uint8_t whiteBitOf(int DimStyle::*member) {
    if (member == &DimStyle::dimclrd)
        return 1;
    if (member == &DimStyle::dimclre)
        return 2;
    return member == &DimStyle::dimclrt ? 4 : 0;
}

}  // namespace

void readDimStyleColor(DimStyle& style, int DimStyle::*member, int fileValue) {
    style.*member = internalColorFromFile(fileValue);
    const std::uint8_t bit = whiteBitOf(member);
    // The bit is cleared as well as set, so the last group read decides: dimclre given as 7 and
    // then as 3 ends as 3 with bit 2 off. The marks of the other two colours stay as they are.
    style.white_read = std::uint8_t(fileValue == kWhite ? style.white_read | bit : style.white_read & ~bit);
}

int writtenDimStyleColor(const DimStyle& style, int DimStyle::*member) {
    // The mark alone is not enough, since a colour assigned directly after reading leaves it set.
    // If dimclrt was read as white and later becomes 1, the value test fails and 1 is written.
    if (style.*member == 0 && (style.white_read & whiteBitOf(member)) != 0)
        return kWhite;
    return wq_dxf_dimstyle_color(style.*member);
}

// The codes tested here and in the tables are all distinct, so the order of the searches does not
// affect the result. A repeated group overwrites the earlier value, and an unknown code leaves the
// style untouched.
bool readDimStyleGroup(DimStyle& style, const GroupReader& in) {
    const int code = in.code();
    if (code == 2) {
        style.name = in.text();
        return true;
    }
    // The handle comes under 105 because 5 is taken by dimblk in this record.
    if (code == 105) {
        style.handle = in.handle();
        return true;
    }
    if (code == 340) {
        style.dimtxsty = in.handle();
        return true;
    }
    if (code == 70) {
        // Where no integer can be had the field becomes 0 and the group still counts as handled.
        // The numeric tables below do the same, so dimscale would become 0 rather than keep its
        // default of 1.0.
        style.flags = in.integer().value_or(0);
        return true;
    }
    for (const auto& [c, member] : kTexts)
        if (c == code) {
            style.*member = in.text();
            return true;
        }
    for (const auto& f : kReals)
        if (f.code == code) {
            style.*f.member = in.real().value_or(0);
            return true;
        }
    for (const auto& f : kColours)
        if (f.code == code) {
            readDimStyleColor(style, f.member, in.integer().value_or(0));
            return true;
        }
    // The two arrays differ in length, 14 and 15, and so in type; spans let one loop search both.
    for (const std::span<const IntField> table :
         {std::span<const IntField>(kSwitches), std::span<const IntField>(kFormats)})
        for (const auto& f : table)
            if (f.code == code) {
                style.*f.member = in.integer().value_or(0);
                return true;
            }
    return false;
}

void writeDimStyle(GroupWriter& out, const DimStyle& style) {
    // The writer's code mode is saved here and put back at the end, so that groups written
    // afterwards keep the caller's setting.
    const auto codes = out.codes();
    out.setCodes(GroupWriter::Codes::Bare);
    out.text(0, std::string_view("DIMSTYLE"));
    out.handle(105, style.handle);
    out.text(100, std::string_view("AcDbSymbolTableRecord"));
    out.text(100, std::string_view("AcDbDimStyleTableRecord"));
    out.text(2, style.name);
    out.integer(70, style.flags, 3);
    // The sequence of these loops fixes the record's order: texts, reals, switches, colours,
    // formats. Codes therefore do not rise throughout; 147 is followed by 71.
    for (const auto& [code, member] : kTexts)
        out.text(code, style.*member);
    for (const auto& f : kReals)
        out.real(f.code, style.*f.member);
    for (const auto& f : kSwitches)
        out.integer(f.code, style.*f.member, 3);
    for (const auto& f : kColours)
        out.integer(f.code, writtenDimStyleColor(style, f.member), 3);
    for (const auto& f : kFormats)
        out.integer(f.code, style.*f.member, 3);
    out.setCodes(codes);
}

}  // namespace cadkit
