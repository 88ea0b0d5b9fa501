/*
 * Builds two constant tables, the label entries and the pipe colourings, each on first use and
 * then shared by reference. Small helpers each return a block of lines; an entry is made by
 * joining blocks, with the common block in front, so the order of joining is the order of the
 * lines. The colourings point into the entries by position, not by flag. Inserting, removing or
 * moving an entry or a pipe line therefore means renumbering the colourings too.
 */
#include "pipecalc/net/default_labels.h"

#include "pipecalc/elements/flag_names.h"

namespace pipecalc {
namespace {

using Parts = std::vector<RcLabelPart>;

// Fills the first six members of RcLabelPart by position, so the argument order must follow the
// order of the struct. Both display switches stay false. The R value of a pipe, for example, is a
// real with two decimals, no unit type and the fixed unit text "Pa/m".
RcLabelPart part(RcFlagName_t_ flag, const char* type, const char* unitType = "?", int unitKind = 0, int precision = 0,
                 const char* unitText = "") {
    return {flag, type, unitType, unitKind, precision, unitText};
}

// Appends the lines of `b` behind those of `a`. The left side is taken by value, so a named list
// used there is copied and stays as it was, and a chain of sums keeps its blocks in reading order.
Parts operator+(Parts a, const Parts& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// These four lines open each element entry, so every block joined after them starts at position 5.
// The number is the one line switched on here.
Parts common() {
    RcLabelPart number = part(RcFlagName_Nr, "I");
    number.visible = true;
    return {number, part(RcFlagName_LfdNr, "I"), part(RcFlagName_RaumNr, "A"), part(RcFlagName_RaumBez, "A")};
}

// The order is bound to defaultColorDescs, which addresses these lines by position, counted from 1
// with the four common lines in front. DN is the fifth line here and so has position 9; the speed
// is the nineteenth and has position 23; the rest pressure, the last of 31, has position 35. A new
// line is harmless to those numbers only at the end.
Parts pipe() {
    return {part(RcFlagName_LaengeGraf, "A"),
            part(RcFlagName_Laenge, "F", "l1", 0, 2),
            part(RcFlagName_Hersteller, "A"),
            part(RcFlagName_Material, "A"),
            part(RcFlagName_DN, "F", "l1", 4, 0),
            part(RcFlagName_yy_x_zz, "A"),
            part(RcFlagName_BogAnz, "I"),
            part(RcFlagName_Strategie, "A"),
            part(RcFlagName_Daem_Art, "Enum"),
            part(RcFlagName_Daem_Herst, "A"),
            part(RcFlagName_Daem_Mat, "A"),
            part(RcFlagName_Daem_D, "F", "l1", 4, 0),
            part(RcFlagName_Daem_DN, "F", "l1", 4, 0),
            part(RcFlagName_TempUmgeb, "F", "t", 0, 1),
            part(RcFlagName_Gleichz, "F", "?", 0, 2),
            part(RcFlagName_m_MaxB, "A"),
            part(RcFlagName_ZetaB, "A"),
            part(RcFlagName_QverB, "A"),
            part(RcFlagName_Geschw, "F", "s", 0, 2),
            part(RcFlagName_Geschw_Art, "Enum"),
            part(RcFlagName_mIdeal, "F", "m", 1, 2),
            part(RcFlagName_mReal, "F", "m", 1, 2),
            part(RcFlagName_Qverlust, "F", "Q", 0, 0),
            part(RcFlagName_Temperatur, "F", "t", 0, 1),
            part(RcFlagName_Zeta, "F", "?", 0, 2),
            part(RcFlagName_R_Wert, "F", "?", 0, 2, "Pa/m"),
            part(RcFlagName_pStatisch, "F", "p", 0, 0),
            part(RcFlagName_pStrecke, "F", "p", 0, 0),
            part(RcFlagName_pDrossel, "F", "p", 0, 0),
            part(RcFlagName_pDiff, "F", "p", 0, 0),
            part(RcFlagName_pRest, "F", "p", 0, 0)};
}

// Inputs come first and calculated values after them; no colouring refers to these lines, so their
// order matters for the list alone.
Parts root() {
    return {part(RcFlagName_Bez, "A"),
            part(RcFlagName_Medium, "A"),
            part(RcFlagName_Vor_TempIn, "F", "t", 0, 1),
            part(RcFlagName_Rueck_TempIn, "F", "t", 0, 1),
            part(RcFlagName_Mass_Art, "Enum"),
            part(RcFlagName_VentB, "A"),
            part(RcFlagName_QverB, "A"),
            part(RcFlagName_ReduzB, "A"),
            part(RcFlagName_ObjP0, "I"),
            part(RcFlagName_DruckDiff, "F", "p", 0, 0),
            part(RcFlagName_mIdeal, "F", "m", 1, 2),
            part(RcFlagName_mReal, "F", "m", 1, 2),
            part(RcFlagName_Rueck_TempOut, "F", "t", 0, 1),
            part(RcFlagName_QNetto, "F", "Q", 0, 0),
            part(RcFlagName_Qverlust, "F", "Q", 0, 0),
            part(RcFlagName_RWasserInhalt, "F", "V", 1, 0),
            part(RcFlagName_EWasserInhalt, "F", "V", 1, 0),
            part(RcFlagName_SWasserInhalt, "F", "V", 1, 0),
            part(RcFlagName_RGewicht, "F", "M", 0, 0),
            part(RcFlagName_EGewicht, "F", "M", 0, 0)};
}

// Shared by the valves and the three-way mixer, which puts its own lines where a valve has its
// given values and results.
Parts armature() {
    return {part(RcFlagName_Hersteller, "A"), part(RcFlagName_ArmArt, "I"), part(RcFlagName_ArmTyp, "I"),
            part(RcFlagName_ValveType, "Enum"), part(RcFlagName_DN, "F", "l1", 4, 0)};
}

// Kept apart from the results so that one valve kind can have a line of its own between the two
// blocks. The setting is a text line, yet it carries a precision of one decimal.
Parts valveGiven() {
    return {part(RcFlagName_AutMin, "F", "?", 0, 2),   part(RcFlagName_AutMax, "F", "?", 0, 2),
            part(RcFlagName_pMax, "F", "p", 0, 0),     part(RcFlagName_pAbwMin, "F", "?", 0, 1),
            part(RcFlagName_pAbwDest, "F", "?", 0, 1), part(RcFlagName_EinstellIn, "A", "?", 0, 1)};
}

// Ten result lines, with the rest pressure as an eleventh if `withRest` is set. It is appended
// last, so leaving it out moves no other line.
Parts valveResults(bool withRest) {
    Parts parts{part(RcFlagName_SollDiffIn, "F", "p", 0, 0), part(RcFlagName_KV_Wert, "F", "v", 1, 3),
                part(RcFlagName_DrossB, "A", "?", 0, 1),     part(RcFlagName_EinstellOut, "A", "?", 0, 1),
                part(RcFlagName_mIdeal, "F", "m", 1, 2),     part(RcFlagName_mReal, "F", "m", 1, 2),
                part(RcFlagName_Autoritaet, "F", "?", 0, 2), part(RcFlagName_Druckab, "F", "p", 0, 0),
                part(RcFlagName_pAbweich, "F", "?", 0, 1),   part(RcFlagName_SollDiffOut, "F", "p", 0, 0)};
    if (withRest)
        parts.push_back(part(RcFlagName_pRest, "F", "p", 0, 0));
    return parts;
}

Parts mixer() {
    return {part(RcFlagName_Vor_TempIn, "F", "t", 0, 1),
            part(RcFlagName_Rueck_TempIn, "F", "t", 0, 1),
            part(RcFlagName_Mix_Art, "Enum"),
            part(RcFlagName_mIdeal, "F", "m", 1, 2),
            part(RcFlagName_mReal, "F", "m", 1, 2),
            part(RcFlagName_Druckab, "F", "p", 0, 0),
            part(RcFlagName_KV_Wert, "F", "v", 1, 3)};
}

// `withKind` adds the radiator kind in the middle and `withDrop` the pressure drop at the end.
// Only the first shifts other lines: behind the four common lines the manufacturer stands at
// position 16 with the kind and at 15 without it.
Parts consumer(bool withKind, bool withDrop) {
    Parts parts{part(RcFlagName_HK_Nr, "A"),
                part(RcFlagName_LeistTyp, "Enum"),
                part(RcFlagName_MassenstromIn, "F", "m", 1, 2),
                part(RcFlagName_Soll_Leist, "F", "Q", 0, 0),
                part(RcFlagName_Vor_TempIn, "F", "t", 0, 1),
                part(RcFlagName_Rueck_TempIn, "F", "t", 0, 1),
                part(RcFlagName_Spreiz, "F", "?", 0, 1, "K"),
                part(RcFlagName_TempUmgeb, "F", "t", 0, 1),
                part(RcFlagName_Leist_Qn, "F", "Q", 0, 0),
                part(RcFlagName_Expo, "F", "?", 0, 2)};
    if (withKind)
        parts.push_back(part(RcFlagName_HkArt, "Enum"));
    parts = parts + Parts{part(RcFlagName_Hersteller, "A"),
                          part(RcFlagName_Produkt, "A"),
                          part(RcFlagName_Typ, "A"),
                          part(RcFlagName_LaengeHk, "F", "l2", 0, 0),
                          part(RcFlagName_HoeheHk, "F", "l2", 0, 0),
                          part(RcFlagName_TiefeHk, "F", "l2", 0, 0),
                          part(RcFlagName_GliederHk, "I"),
                          part(RcFlagName_WasserHk, "F", "V", 1, 1),
                          part(RcFlagName_GewHk, "F", "M", 0, 1),
                          part(RcFlagName_Zeta, "F", "?", 0, 2),
                          part(RcFlagName_pAdd, "F", "p", 0, 0),
                          part(RcFlagName_ReserveB, "A"),
                          part(RcFlagName_MassenstromOut, "F", "m", 1, 2),
                          part(RcFlagName_LeistCalc, "F", "Q", 0, 0),
                          part(RcFlagName_Vor_TempOut, "F", "t", 0, 1),
                          part(RcFlagName_Rueck_TempOut, "F", "t", 0, 1)};
    if (withDrop)
        parts.push_back(part(RcFlagName_Druckab, "F", "p", 0, 0));
    return parts;
}

// Given values stand before calculated ones: the last four lines are the results, from the mass
// flow on.
Parts pump() {
    return {part(RcFlagName_Bez, "A"),
            part(RcFlagName_PumpPressB, "A"),
            part(RcFlagName_PumpPressIn, "F", "p", 0, 0),
            part(RcFlagName_PumpVin, "I"),
            part(RcFlagName_PumpRin, "I"),
            part(RcFlagName_MassenstromOut, "F", "m", 1, 2),
            part(RcFlagName_PumpPressOut, "F", "p", 0, 0),
            part(RcFlagName_PumpVout, "I"),
            part(RcFlagName_PumpRout, "I")};
}

Parts component() {
    return {part(RcFlagName_Bez, "A"),
            part(RcFlagName_Hersteller, "A"),
            part(RcFlagName_Gruppe, "A"),
            part(RcFlagName_Komp, "A"),
            part(RcFlagName_DN, "F", "l1", 4, 0),
            part(RcFlagName_Zeta, "F", "?", 0, 2),
            part(RcFlagName_DruckabVor, "F", "p", 0, 0),
            part(RcFlagName_KV_Wert, "F", "v", 0, 3),
            part(RcFlagName_KompZahl, "I"),
            part(RcFlagName_Druckab, "F", "p", 0, 0),
            part(RcFlagName_mIdeal, "F", "m", 1, 2),
            part(RcFlagName_mReal, "F", "m", 1, 2)};
}

// A branch only groups the entries after it that have a higher level, so it gets no lines.
RcLabelEntry branch(std::int32_t flag, int level, bool flagBit = false) {
    return {RcLabelEntry::Branch, flag, level, flagBit, {}};
}

// Takes the lines by value and moves them in; an entry owns its list, even where several are built
// from the same `valve` block.
RcLabelEntry element(std::int32_t flag, int level, Parts parts) {
    return {RcLabelEntry::Element, flag, level, false, std::move(parts)};
}

}  // namespace

// The list is flat, and the tree follows from order and level alone: an entry of level 2 belongs
// to the nearest entry of level 1 before it. Moving an entry can therefore change its branch. The
// static is built once, and the reference stays valid until the program ends.
const std::vector<RcLabelEntry>& defaultLabelEntries() {
    static const std::vector<RcLabelEntry> entries = [] {
        const Parts valve = common() + armature() + valveGiven() + valveResults(true);
        std::vector<RcLabelEntry> list{
            branch(RcFlagName_ALL, 0),
            branch(RcFlagName_PIPE, 1),
            element(RcFlagName_RR2, 2, common() + pipe()),
            element(RcFlagName_RRTO, 2, common() + pipe()),
            element(RcFlagName_RRBK, 2, common() + pipe()),
            element(RcFlagName_ROOT, 1, common() + root()),
            branch(RcFlagName_VALVE, 1),
            element(RcFlagName_RTV, 2, valve),
            element(RcFlagName_RVer, 2, valve),
            element(RcFlagName_REV, 2,
                    common() + armature() + valveGiven() + Parts{part(RcFlagName_HK_Anteil, "F", "R", 0, 0)} +
                        valveResults(false)),
        };
        // Runs over the flag values themselves, both ends included, so the flags from RSTR to
        // RFest must stay consecutive and all be valves. Ten entries stand before the loop and
        // nine follow, so it has to add eight to reach the 27 the header promises. A flag put into
        // that range adds an entry and shifts all later ones.
        for (std::int32_t flag = RcFlagName_RSTR; flag <= RcFlagName_RFest; ++flag)
            list.push_back(element(flag, 2, valve));
        list.push_back(element(RcFlagName_R3WM, 2, common() + armature() + mixer()));
        list.push_back(branch(RcFlagName_RCON, 1));
        list.push_back(element(RcFlagName_RHK, 2, common() + consumer(true, true)));
        list.push_back(element(RcFlagName_RVB, 2, common() + consumer(false, true)));
        list.push_back(element(RcFlagName_RHKE, 2, common() + consumer(true, false)));
        list.push_back(element(RcFlagName_RP, 1, common() + pump()));
        list.push_back(element(RcFlagName_RKO, 1, common() + component()));
        list.push_back(branch(zqFlagNameUniversalPipe, 0));
        list.push_back(branch(zqFlagNameGlobalFlag, 0, true));
        return list;
    }();
    return entries;
}

const std::vector<RcColorDesc>& defaultColorDescs() {
    static const std::vector<RcColorDesc> colours{
        {RcColorName_user, 1, 1, false, true},         {RcColorName_pStatisch, 2, 31, true, false},
        {RcColorName_pStrecke, 2, 32, true, false},    {RcColorName_pDrossel, 2, 33, true, false},
        {RcColorName_pRest, 2, 35, true, false},       {RcColorName_Temperatur, 2, 28, true, false},
        {RcColorName_TemperaturV, 4, 28, true, false}, {RcColorName_TemperaturR, 5, 28, true, false},
        {RcColorName_Qverlust, 2, 27, true, false},    {RcColorName_Geschw, 2, 23, true, false},
        {RcColorName_Geschw_Art, 2, 24, false, false}, {RcColorName_DN, 2, 9, true, false},
    };
    return colours;
}

}  // namespace pipecalc
