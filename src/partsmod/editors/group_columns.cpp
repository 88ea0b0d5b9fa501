/*
 * Builds the single list of grid columns for the members of an element group, each with the pages
 * that show it and a rule that locks its cells. Small helpers make columns of one kind, the part
 * functions group them by subject, and memberColumns strings the parts together once. A column's
 * position in that list is its number, on which memberColumnOf and memberHeadings rely, so the
 * order of the parts matters. The locks judge a MemberState, a snapshot of the row's type,
 * direction and bits.
 */
#include "partsmod/editors/group_columns.h"

#include "partscalc/data/elements.h"
#include "partscalc/rules/component_rules.h"

namespace partsmod {

using namespace partscalc;
using datalink::Unit;
using uikit::Settings;
using Col = uikit::GridColumn;
using Columns = std::vector<MemberColumn>;
namespace modComBT = partscalc::modComBT;

namespace {

// Page sets are bit masks joined with OR, so a column on several pages is listed once, and a set
// of 0 shows it on none.
constexpr unsigned withAreas = General | EnergyOrdinance | Heating | Cooling;
constexpr unsigned allPages = withAreas | HeatingDetails | Glazing | Shading;

// Locks the cell while the bit is set in the row's AttrBits. The bit is captured by value, so the
// lock can outlive this call and stay in the static list.
MemberColumn::Lock fixedBy(BtBauteilAttr_t_ bit) {
    return [bit](const MemberState& row) { return (row.AttrBits & bit) != 0; };
}

// For values that are shown but not typed, such as A_Netto. It takes the row only to fit the type
// of a lock.
bool always(const MemberState&) {
    return true;
}

// An element against the ground does not count, even if IsElTypAussenluft accepts it. As the lock
// of tArtNach and tNaKuehl it closes the neighbouring room's temperature for elements that border
// on outside air.
bool exposed(const MemberState& row) {
    return modComBT::IsElTypAussenluft(row.ElTyp, row.HiRichtu) && row.HiRichtu != ZQ_HR_Erdreich;
}

bool noWindow(const MemberState& row) {
    return partscalc::modComEV::IsNotFenster(row.ElTyp);
}

/// Open only for that kind, and for an outer wall above the ground.
MemberColumn::Lock unlessWallOr(BtBauteilArt_t_ kind) {
    // With ZQ_BA_Dach as the kind, a roof is open and so is an exposed outer wall; the same wall
    // with direction ZQ_HR_Erdreich is locked, and so is a window.
    return [kind](const MemberState& row) {
        return row.ElTyp != kind && !(row.ElTyp == ZQ_BA_Aussenwand && exposed(row));
    };
}

/// The width follows from the number of characters.
Col number(const QString& caption, Settings settings, const QString& toolTip = {}) {
    constexpr int characterWidth = 8;
    // One character of slack: maxChars 4 gives (4 + 1) * 8 = 40. A width or tooltip already in the
    // settings is overwritten, so the tooltip has to come as the argument.
    settings.width = (settings.maxChars + 1) * characterWidth;
    settings.toolTip = toolTip;
    return Col::number(caption, std::move(settings));
}

Col count(const QString& caption, const QString& field, const QString& toolTip) {
    // Whole numbers do not go through number, so the width is written out; 24 is what its rule
    // gives for two characters, (2 + 1) * 8.
    return Col::integer(caption, {.field = field, .min = 0, .maxChars = 2, .width = 24, .toolTip = toolTip});
}

Col length(const QString& caption, const QString& field, int maxChars, const QString& toolTip = {}) {
    return number(caption, {.field = field, .unit = Unit::Length1, .decimals = 2, .min = 0, .maxChars = maxChars},
                  toolTip);
}

// Has no lower bound, unlike length and factor, since temperatures may lie below zero.
Col temperature(const QString& caption, const QString& field, const QString& toolTip) {
    return number(caption, {.field = field, .unit = Unit::Temperature, .decimals = 1, .maxChars = 5}, toolTip);
}

Col power(const QString& caption, const QString& field, const QString& toolTip) {
    return number(caption, {.field = field, .unit = Unit::Power, .maxChars = 5}, toolTip);
}

// A fraction from 0 to 1, where share takes per cent from 0 to 100: 70 per cent is 0.70 here and
// 70 there.
Col factor(const QString& caption, const QString& field, const QString& toolTip = {}) {
    return number(caption, {.field = field, .decimals = 2, .min = 0, .max = 1, .maxChars = 4}, toolTip);
}

Col share(const QString& caption, const QString& field, const QString& toolTip) {
    return number(caption, {.field = field, .unit = Unit::Relation, .min = 0, .max = 100, .maxChars = 3}, toolTip);
}

// Changes only the copy it is given, so other columns from the same helper still show a zero.
Col blankIfZero(Col column) {
    column.settings.blankZero = true;
    return column;
}

// Apart from Typ, the columns up to the count are on all pages, so that a row stays recognisable
// when the page changes. Breite, Hoehe, A_BT and k_Wert each have a bit of their own in AttrBits,
// so one can be fixed while the others stay open.
Columns generalColumns() {
    const auto directions = [](datalink::CEnumsCollection& list) {
        modComBT::AddEnumsHimmelsrichtung(list, true, false, true, true);
    };
    return {
        {Col::integer("Nr", {.field = "Zeile", .maxChars = 3, .width = 24}).fixed(), allPages},
        {Col::choice(
             "KB", {.field = "ElTyp", .noProposals = true, .width = 46, .toolTip = "Kurzbezeichnung der Bauteilgruppe"},
             &partscalc::modComRB::FillEnumBauteilArt),
         allPages},
        {Col::choice("Typ", {.field = "eBauteilTyp", .width = 46}), EnergyOrdinance},
        {Col::text("BT",
                   {.field = "ElKurzBez",
                    .maxChars = shortNameLength,
                    .width = 46,
                    .toolTip = "Bauteilschlüssel für Übernahme aus Katalog\r\nDoppelklick: Aufruf Bauteilkatalog"}),
         allPages},
        {Col::choice("HI", {.field = "HiRichtu", .width = 54, .toolTip = "Himmelsrichtung"}, directions), allPages},
        {number("Ng", {.field = "Neigung", .unit = "°", .min = -45, .max = 90, .maxChars = 3},
                "Bauteilneigung\r\n90°=senkrecht"),
         allPages},
        {count("n", "AnzBT", "Anzahl gleicher Bauteile"), allPages},
        {length("b", "Breite", 5, "Breite des Bauteils"), withAreas, fixedBy(ZQ_ATTR_Breite)},
        {length("h", "Hoehe", 5, "Höhe/Länge des Bauteils"), withAreas, fixedBy(ZQ_ATTR_Hoehe)},
        {number("A", {.field = "A_BT", .unit = Unit::Area, .decimals = 2, .min = 0, .maxChars = 6}, "Bauteilfläche"),
         withAreas, fixedBy(ZQ_ATTR_A_BT)},
        {Col::choice("-",
                     {.field = "ABZUGSFLAECHE",
                      .unbound = 1,
                      .noProposals = true,
                      .width = 32,
                      .toolTip = "Kennung für Abzugsfläche\r\nz.B. Fenster/Türe"},
                     &modComBT::AddEnumsAbzug),
         withAreas},
        {number("A Net", {.field = "A_Netto", .unit = Unit::Area, .decimals = 2, .maxChars = 6}, "Netto-Fläche"),
         withAreas, always},
        {number("U-Wert", {.field = "k_Wert", .unit = "W/m²K", .decimals = 2, .min = 0, .maxChars = 4},
                "U-Wert (k-Wert)"),
         withAreas, fixedBy(ZQ_ATTR_k_Wert)},
    };
}

Columns heatingColumns() {
    // Five columns share the field Flags, each with its own mask and its own lock bit. The field
    // also carries ZQ_NUR_ABMESSUNGEN, which has no column here but is read by isLocked.
    const auto flag = [](const QString& caption, int mask, BtBauteilAttr_t_ lock, const QString& toolTip) {
        return MemberColumn{Col::flag(caption, {.field = "Flags", .width = 44, .toolTip = toolTip}, mask),
                            HeatingDetails, fixedBy(lock)};
    };
    return {
        {temperature("TNB", "tNachWae", "Temperatur des Nachbarraumes"), Heating, fixedBy(ZQ_ATTR_tNachWae)},
        {power("QT", "qTran", "Transmissionswärmebedarf"), Heating, fixedBy(ZQ_ATTR_qTran)},
        {temperature("TNBe", "tEinges", "eingeschränkte Temperatur\r\ndes Nachbarraumes"), Heating,
         fixedBy(ZQ_ATTR_tEinges)},
        {power("QTe", "qTranEin", "Transmissionswärmebedarf bei\r\neingeschränkter Beheizung"), Heating, always},
        {count("w", "WFugen", "Anzahl waagerechter Fugen"), Heating, fixedBy(ZQ_ATTR_WFugen)},
        {count("s", "SFugen", "Anzahl senkrechter Fugen"), Heating, fixedBy(ZQ_ATTR_SFugen)},
        {number("a", {.field = "DurchKoe", .decimals = 2, .maxChars = 5}, "Fugendurchlaßkoeffizient\r\n[m³/mhPa(2/3)]"),
         Heating, fixedBy(ZQ_ATTR_DurchKoe)},
        {length("Fugenl.", "Fugenlae", 6, "Fugenlänge"), Heating, fixedBy(ZQ_ATTR_Fugenlae)},
        {number("Durchl", {.field = "Durchlae", .unit = "m³/mhPa(2/3)", .decimals = 2, .maxChars = 6},
                "Durchlässigkeit\r\n[m³/hPa(2/3)]"),
         HeatingDetails, always},
        // Kept with the row, but shown on no page.
        {Col::choice("Angestr.", {.field = "eAnstr", .maxChars = 5, .width = 55, .toolTip = "Kennung für Anströmung"}),
         0, always},
        flag("Q-WB", ZQ_HEIZLAST, ZQ_ATTR_Heizlast, "Markiertes Didiraz wird\r\nfür Heizlast berücksichtigt"),
        flag("Hülle", ZQ_HUELLFLAECHE, ZQ_ATTR_Huellflaeche, "Markiertes Didiraz\r\ngehört zur Hüllfläche"),
        flag("beheizt", ZQ_BEHEIZT, ZQ_ATTR_Beheizt, "Markiertes Didiraz\r\nbesitzt Flächenheizung"),
        flag("Nische", ZQ_HEIZKOERPERNISCHE, ZQ_ATTR_Nische, "Vor markiertes Didiraz\r\nwird Heizkörper platziert"),
        flag("Schatt", ZQ_BESCHATTET, ZQ_ATTR_Beschattet, "Markiertes Didiraz\r\nist beschattet"),
    };
}

Columns coolingColumns() {
    // One lock for three columns, so that position, factor and convective share of the sun
    // protection open and close together.
    const MemberColumn::Lock noSunProtection = unlessWallOr(ZQ_BA_Aussenfenster);
    return {
        {length("links", "VorS_L", 4), Shading, exposed},
        {length("rechts", "VorS_R", 4), Shading, exposed},
        {length("oben", "VorOben", 4), Shading, exposed},
        {length("links", "AbsS_L", 4), Shading, exposed},
        {length("rechts", "AbsS_R", 4), Shading, exposed},
        {length("oben", "AbsOben", 4), Shading, exposed},
        {Col::choice("Art", {.field = "tArtNach", .width = 40, .toolTip = "Art der Nachbarraumtemperatur"},
                     &modComBT::FillEnumNachbarTempArt),
         Cooling, exposed},
        {temperature("Temperatur", "tNaKuehl", "Nachbarraumtemperatur"), Cooling, exposed},
        {factor("Absorptionskoeffizient", "AbsKoeff", "Absorptionskoeffizient"), Cooling, unlessWallOr(ZQ_BA_Dach)},
        {Col::choice("Lage", {.field = "bSS_Lage", .width = 70, .toolTip = "Lage des Sonnenschutzes"},
                     &modComBT::AddEnumsSonnenschutzLage),
         Glazing, noSunProtection},
        {factor("Faktor", "SS_Fakto", "Durchlaßfaktor"), Glazing, noSunProtection},
        {share("konv. /3Anteil", "SS_Konve", "Konvektivanteil"), Glazing, noSunProtection},
        {share("Glas Anteil", "Gl_Anteil", "Glasanteil"), Glazing, fixedBy(ZQ_ATTR_Gl_Anteil)},
        {factor("Faktor", "Gl_Fakto", "Durchlaßfaktor"), Glazing, noWindow},
        {factor("Energiedurchl.-/3Grad g", "gVergl"), Glazing, noWindow},
        {share("konv. /3Anteil", "Gl_Konve", "Konvektivanteil"), Glazing, noWindow},
        {number("Exponent", {.field = "nExponent", .decimals = 2, .min = 0, .maxChars = 4}, "Exponent n"), Glazing,
         noWindow},
    };
}

// The suffix picks the stored fields: "0" gives BescBeg0, BescEnd0 and BescPro0, and "1" the same
// three for the second span. memberHeadings finds each span by its BescBeg field, so that column
// has to come first.
Columns shadingSpan(const QString& span) {
    const auto hour = [](const QString& caption, const QString& field, const QString& toolTip) {
        return Col::integer(
            caption,
            {.field = field, .unit = "h", .min = 0, .max = 24, .maxChars = 2, .width = 30, .toolTip = toolTip});
    };
    // Shading by other objects can be entered only where exposed holds, so a row against the
    // ground is locked.
    const MemberColumn::Lock sheltered = std::not_fn(exposed);
    return {{hour("von", "BescBeg" + span, "Beschattungs-Beginn"), Shading, sheltered},
            {hour("bis", "BescEnd" + span, "Beschattungs-Ende"), Shading, sheltered},
            {share("Anteil", "BescPro" + span, "Beschattungs-Anteil"), Shading, sheltered}};
}

// AbsKoeff, gVergl and Gl_Anteil already have a column among the cooling ones and get a second
// here, with settings for this page. Both show the same stored field, but a lookup by field name
// finds the earlier column.
Columns ordinanceColumns() {
    return {
        {number("Abs", {.field = "AbsKoeff", .decimals = 2, .min = 0, .max = 10, .maxChars = 4, .blankZero = true},
                "Absorptionskoeffizient\r\nübliche Werte:\r\nAussenwand: 0.5, Dach 0.8"),
         EnergyOrdinance,
         [](const MemberState& row) {
             // Here eBauteilTyp decides together with ElTyp, while the lock of AbsKoeff in
             // coolingColumns goes by ElTyp and direction.
             return partscalc::modComEV::IsReadOnlyByBauteilTyp(row.eBauteilTyp, row.ElTyp);
         }},
        {blankIfZero(factor("g", "gVergl", "Gesamtenergiedurchlaßgrad für Fenster\r\nDoppelklick: Aufruf Tabelle")),
         EnergyOrdinance, noWindow},
        {blankIfZero(share("Gls", "Gl_Anteil", "Glasanteil Fenster\r\nüblich 70%")), EnergyOrdinance,
         [](const MemberState& row) { return noWindow(row) || (row.AttrBits & ZQ_ATTR_Gl_Anteil) != 0; }},
        {blankIfZero(factor("F_S", "fF_S", "Abminderungsfaktor Verschattung\r\nüblich 0.9")), EnergyOrdinance,
         noWindow},
    };
}

}  // namespace

// Copies the values of the record that members stands on. The result does not follow later edits,
// so it has to be taken again once the row has changed. The values are passed by position, so
// their order must match MemberState.
MemberState MemberState::of(const corelib::IZqRecordset& members) {
    return {members.integer("ElTyp"), members.integer("eBauteilTyp"), members.integer("HiRichtu"),
            members.integer("Flags"), members.integer("AttrBits")};
}

bool MemberColumn::isLocked(const MemberState& row) const {
    // For a row with this flag the column's own lock is not asked: Breite and Hoehe are open even
    // if AttrBits fixes them, and the other columns are closed.
    if (row.Flags & ZQ_NUR_ABMESSUNGEN)
        return column.settings.field != "Breite" && column.settings.field != "Hoehe";
    // While the type is unknown the locks are not asked, so even a column with always is open. For
    // other rows an empty lock, as Nr and KB have, leaves the cell open.
    return row.ElTyp != ZQ_BA_Unbekannt && lock && lock(row);
}

const Columns& memberColumns() {
    // Built at the first call and kept, so the reference returned stays valid. The parts hold 13,
    // 15, 17, 3, 3 and 4 columns: heating starts at 13, cooling at 28, the shading spans at 45 and
    // 48, and the ordinance at 51. A column added in between moves the later ones.
    static const Columns all = [] {
        Columns columns;
        for (const Columns& part : {generalColumns(), heatingColumns(), coolingColumns(), shadingSpan("0"),
                                    shadingSpan("1"), ordinanceColumns()})
            columns.insert(columns.end(), part.begin(), part.end());
        return columns;
    }();
    return all;
}

// Gives the first column with that field: Flags yields 23, the first of its five, and AbsKoeff 36
// instead of its ordinance column at 51. An unknown field yields the number of columns, 55, which
// is no valid position, so a caller has to check for it or pass a field that exists.
int memberColumnOf(const QString& field) {
    const Columns& columns = memberColumns();
    const auto found =
        std::ranges::find(columns, field, [](const MemberColumn& each) { return each.column.settings.field; });
    return static_cast<int>(found - columns.begin());
}

QString memberHeadings() {
    const auto at = memberColumnOf;
    // Counted from the last shading column, because looking up AbsKoeff would find the cooling
    // one: BescPro1 is 50, so the ordinance starts at 51. This holds only while ordinanceColumns
    // directly follows the second span in memberColumns.
    const int ordinance = at("BescPro1") + 1;
    // Each heading runs up to the next; column 0 begins a row.
    const std::vector<std::pair<int, const char*>> headings{
        {0, ""},
        {at("VorS_L"), "Eigenbeschattung"},
        {at("tArtNach"), ""},
        {at("bSS_Lage"), "Daten transparenter Bauteile"},
        {at("BescBeg0"), "Fremdbeschattung"},
        {ordinance, "Energieeinsparverordnung"},

        {0, "Allgemeine Daten"},
        {at("Breite"), "Flächenberechnung"},
        {at("k_Wert"), ""},
        {at("tNachWae"), "Transmission"},
        {at("WFugen"), "Fugen"},
        {at("Durchlae"), "Durchlässigkeit"},
        {at("Flags"), "spezielle Daten"},
        {at("VorS_L"), "Vorsprung"},
        {at("AbsS_L"), "Abstand"},
        {at("tArtNach"), "Nachbarraum"},
        {at("AbsKoeff"), ""},
        {at("bSS_Lage"), "Sonnenschutz"},
        {at("Gl_Anteil"), "Verglasung"},
        {at("BescBeg0"), "Zeitspanne 1"},
        {at("BescBeg1"), "Zeitspanne 2"},
        {ordinance, ""},
        {ordinance + 1, "Fenster"},
    };
    QStringList parts;
    // Number and caption alternate in one string, so the pair for Breite, column 7, becomes
    // 7/1Flächenberechnung. An empty caption still takes its place, as it ends the heading before
    // it.
    for (const auto& [column, caption] : headings)
        parts << QString::number(column) << caption;
    return parts.join("/1");
}

}  // namespace partsmod
