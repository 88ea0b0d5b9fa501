/*
 * Derives the list entries, defaults and locks of component rows mainly from a table indexed by
 * kind, and reads or changes single rows of a recordset block. The functions that fill lists only
 * append to the collection they are given. SetBauteilDefaults starts from the kind and
 * CheckBauteilLage from the position type already in the row; both work on the current row and
 * finish with an update. Rows elsewhere in the block are reached through atRow, which restores
 * position and values afterwards.
 */
#include "partscalc/rules/component_rules.h"

#include "partscalc/data/material_groups.h"
#include "partscalc/enums.h"

#include <QScopeGuard>

namespace partscalc {

using corelib::IZqRecordset;
using datalink::CEnumsCollection;

namespace {

constexpr float upright = 90;  ///< degrees of tilt
constexpr float pitched = 45;
constexpr float wallAbsorption = 0.5F;
constexpr float roofAbsorption = 0.8F;

// What follows from a kind: `description` goes into the list of kinds, `group` answers
// ElTypBTToEV, and SetBauteilDefaults writes the rest into the row.
struct Kind {
    const char* description;
    BtElemGroup_t_ group;
    EvBauteilTyp_t_ position;
    float tilt;
    float absorption;
    bool deducted;
};

/// By `BtBauteilArt_t_`.
constexpr std::array<Kind, ZQ_BA_Last> kinds{{
    {"", ZQ_GR_Unbekannt, EV_BauteilOhneVerlust, 0, 0, false},
    {"AW = Außenwand", ZQ_GR_Aussenwand, EV_Aussenwand, upright, wallAbsorption, false},
    {"AF = Außenfenster", ZQ_GR_FensterTueren, EV_Aussenfenster, upright, 0, true},
    {"AT = Außentüren", ZQ_GR_FensterTueren, EV_Aussentuer, upright, wallAbsorption, true},
    {"DA = Dach", ZQ_GR_Daecher, EV_DachAussen, pitched, roofAbsorption, false},
    {"IW = Innenwand", ZQ_GR_Innenwand, EV_BauteilOhneVerlust, 0, 0, false},
    {"DE = Decke", ZQ_GR_FussbodenDecken, EV_BauteilOhneVerlust, 0, 0, false},
    {"FB = Fußboden", ZQ_GR_FussbodenDecken, EV_BauteilOhneVerlust, 0, 0, false},
    {"IF = Innenfenster", ZQ_GR_FensterTueren, EV_BauteilOhneVerlust, 0, 0, true},
    {"IT = Innentüren", ZQ_GR_FensterTueren, EV_BauteilOhneVerlust, 0, 0, true},
    {"DL = Decke unten Außenluft", ZQ_GR_FussbodenDecken, EV_FBAufgestaendert, 0, 0, false},
}};

// Negative numbers and those from ZQ_BA_Last up get the first entry, so a stored number that is no
// kind cannot index past the table.
const Kind& kindOf(int lElTyp) {
    return kinds[lElTyp > 0 && lElTyp < ZQ_BA_Last ? lElTyp : 0];
}

bool isOneOf(int value, std::initializer_list<int> values) {
    return std::ranges::find(values, value) != values.end();
}

bool isBehindGlass(int eBauteilTyp) {
    return isOneOf(eBauteilTyp, {EV_WandFensterGlasEinfach, EV_WandFensterGlasZwei, EV_WandFensterGlasSchutz});
}

bool isOpaqueAndUpright(int eBauteilTyp) {
    return isOneOf(eBauteilTyp, {EV_Aussenwand, EV_Aussentuer, EV_AussenwandVorhang, EV_AussentuerVorhang});
}

bool isWallOrDoor(int lElTyp) {
    return lElTyp == ZQ_BA_Aussenwand || lElTyp == ZQ_BA_Aussentuere;
}

/// Numbers the texts from 0.
void addNumbered(CEnumsCollection& list, const QStringList& texts) {
    // The place in the list is the stored value, so a text inserted in the middle would give those
    // behind it new numbers.
    for (int value = 0; value < texts.size(); ++value)
        list.AddEnum(value, texts[value]);
}

}  // namespace

// `row` runs from 0 to BlockSize() - 1. The result is also false if the move fails, and `work` is
// not run then.
bool atRow(IZqRecordset& zqrs, int row, const std::function<void()>& work) {
    if (row < 0 || row >= zqrs.BlockSize())
        return false;
    const int before = zqrs.ActualPos();
    const bool wasOnRecord = zqrs.Ok();
    // An equal row number is not enough to stay: a recordset that is not on a record has to be
    // moved there first.
    const bool moves = row != before || !wasOnRecord;
    // The value array may hold a record in the making, which moving back would not bring back.
    const corelib::Values values = moves ? zqrs.Template() : corelib::Values();
    // Set up before the move, so that it runs on each way out: after a failed goToPos, after
    // `work`, and when `work` throws.
    const auto back = qScopeGuard([&] {
        // Without a move nothing is put back, so values that `work` sets in the current row remain
        // there for the caller.
        if (!moves)
            return;
        zqrs.goToPos(before, false);
        if (!wasOnRecord)
            zqrs.goToPos(-1);
        // Comes after the moves, so that what they load does not replace the saved values.
        zqrs.setTemplate(values);
    });
    if (moves && !zqrs.goToPos(row))
        return false;
    work();
    return true;
}

void modComRB::FillEnumBauteilArt(CEnumsCollection& EnumsCollection) {
    // The index is the stored number, so `kinds` must keep the order of the enumeration. A kind
    // added at its end without an entry here would have a null description.
    for (int kind = 0; kind < std::ssize(kinds); ++kind)
        EnumsCollection.AddEnum(kind, kinds[kind].description);
}

// Entries appear in the order of `positions`, and a kind that none of them names adds nothing. A
// position type can occur twice with different texts: EV_BauteilOhneVerlust is a partition wall
// for ZQ_BA_Aussenwand but a component without losses for the kinds in `inner`. Its text therefore
// depends on the kind as well.
void modComEV::FillEnumBauteilTyp(int lElTyp, CEnumsCollection& EnumsCollection) {
    struct Position {
        EvBauteilTyp_t_ value;
        const char* description;
        std::vector<int> kinds;
    };
    // This list and the next must stand before `positions`, whose entries copy them when it is
    // built on the first call.
    static const std::vector<int> outer{ZQ_BA_Aussenwand, ZQ_BA_Aussenfenster};
    static const std::vector<int> inner{ZQ_BA_Innenwand, ZQ_BA_Decke, ZQ_BA_Fussboden, ZQ_BA_Innenfenster,
                                        ZQ_BA_Innentuere};
    static const std::vector<Position> positions{
        {EV_Aussenwand, "  = normale Außenwand", {ZQ_BA_Aussenwand}},
        {EV_WandbeheiztKeller, "K = Wand des beheizten Kellers", {ZQ_BA_Aussenwand}},
        {EV_BauteilOhneVerlust, "T = Trennwand normale Innentemperatur", {ZQ_BA_Aussenwand}},
        {EV_TrennWandTVielNiedriger, "TN= Trennwand viel niedrigere Innentemperatur", {ZQ_BA_Aussenwand}},
        {EV_Aussenfenster, "  = 'normales' Aussenfenster", {ZQ_BA_Aussenfenster}},
        {EV_WandFensterGlasEinfach, "G1= unbeheizter Glasvorbau mit Einfachverglasung", outer},
        {EV_WandFensterGlasZwei, "G2= unbeheizter Glasvorbau mit Zweischeibenverglasung", outer},
        {EV_WandFensterGlasSchutz, "GW= unbeheizter Glasvorbau mit Wärmeschutzverglasung", outer},
        {EV_AussenwandVorhang, "V= Vorhang-Fassade", {ZQ_BA_Aussenwand}},
        {EV_AussenfensterVorhang, "V= Vorhang-Fassade", {ZQ_BA_Aussenfenster}},
        {EV_Aussentuer, "  = 'normales' Didiraz ", {ZQ_BA_Aussentuere}},
        {EV_AussentuerVorhang, "V= Vorhang-Fassade", {ZQ_BA_Aussentuere}},
        {EV_DachAussen, "  = Dach (Systemgrenze)", {ZQ_BA_Dach}},
        {EV_Dachgeschossdecke, "U = Dachgeschossdecke (zu Dachraum nicht ausgebaut)", {ZQ_BA_Dach}},
        {EV_BauteilOhneVerlust, "  = Didiraz ohne Verluste", inner},
        {EV_Abseitenwand, "AB= Abseitenwand", {ZQ_BA_Innenwand}},
        {EV_WandDeckeUnbeheizt, "U = zu unbeheizten Räumen", inner},
        {EV_WandDeckeNiedrigBeheizt, "N = zu niedrig beheizten Räumen", inner},
        {EV_FBbeheiztKeller, "K = Fußboden des beheizten Kellers", {ZQ_BA_Fussboden}},
        {EV_FBErdeOhneRanddaemmung, "OR= Fußboden auf Erdreich ohne Randdämmung", {ZQ_BA_Fussboden}},
        {EV_FBErde2mRanddaemmungWaag, "WR= Fußboden auf Erdreich mit waag. Randdämmung", {ZQ_BA_Fussboden}},
        {EV_FBErde2mRanddaemmungSenk, "SR= Fußboden auf Erdreich mit senk. Randdämmung", {ZQ_BA_Fussboden}},
        {EV_FBunbeheiztMitPerimeter, "MP= zum unbeheizten Keller mit Perimeterdämmung", {ZQ_BA_Fussboden}},
        {EV_FBunbeheiztOhnePerimeter, "OP= zum unbeheizten Keller ohne Perimeterdämmung", {ZQ_BA_Fussboden}},
        {EV_FBNiedrigBeheizt, "BN= Bodenplatte niedrig beheizter Räume (12°<t<19°)", {ZQ_BA_Fussboden}},
        {EV_FBAufgestaendert, "  = aufgeständerter Fußboden", {ZQ_BA_DeckeUntenLuft}},
    };
    for (const Position& position : positions)
        if (std::ranges::count(position.kinds, lElTyp) > 0)
            EnumsCollection.AddEnum(position.value, position.description);
}

bool modComEV::IsNotFenster(int lElTyp) {
    return lElTyp != ZQ_BA_Aussenfenster;
}

bool modComEV::IsReadOnlyByBauteilTyp(int eBauteilTyp, int lElTyp) {
    // Behind glass the kind decides, because walls and windows share these position types:
    // EV_WandFensterGlasZwei leaves the cell open for ZQ_BA_Aussenwand and locks it for
    // ZQ_BA_Aussenfenster. Elsewhere the position type alone decides.
    if (isBehindGlass(eBauteilTyp))
        return !isWallOrDoor(lElTyp);
    return !isOpaqueAndUpright(eBauteilTyp) && eBauteilTyp != EV_DachAussen;
}

void modComEV::SetBauteilDefaults(IZqRecordset& zqrs) {
    const int lElTyp = zqrs.integer("ElTyp");
    const Kind& kind = kindOf(lElTyp);
    const bool isWindow = lElTyp == ZQ_BA_Aussenfenster;
    zqrs.setValue("eBauteilTyp", kind.position);
    zqrs.setValue("Neigung", kind.tilt);
    // Other kinds keep the orientation already in the row, just as Gl_Anteil below is left alone
    // unless the kind is an outer window.
    if (lElTyp == ZQ_BA_Fussboden)
        zqrs.setValue("HiRichtu", ZQ_HR_Horizontal);
    zqrs.setValue("AnzBT", 1);
    zqrs.setValue("gVergl", isWindow ? 0.6F : 0.0F);
    zqrs.setValue("fF_S", isWindow ? 0.9F : 0.0F);
    if (isWindow)
        zqrs.setValue("Gl_Anteil", 70.0F);
    // Replaces the deduction bit and keeps the other bits of Flags. A row changed from a window to
    // a wall loses the bit, as `deducted` is false for the wall.
    zqrs.setValue("Flags", (zqrs.integer("Flags") & ~ZQ_ABZUGSFLAECHE) | (kind.deducted ? ZQ_ABZUGSFLAECHE : 0));
    zqrs.setValue("AbsKoeff", kind.absorption);
    zqrs.update();
}

void modComEV::CheckBauteilLage(IZqRecordset& zqrs) {
    const int position = zqrs.integer("eBauteilTyp");
    if (position == EV_DachAussen) {
        zqrs.setValue("Neigung", pitched);
        zqrs.setValue("AbsKoeff", roofAbsorption);
    } else if (isOpaqueAndUpright(position) || isBehindGlass(position)) {
        zqrs.setValue("Neigung", upright);
        // The glazed position types can also belong to a window, which gets the upright tilt here
        // but keeps its coefficient.
        if (isWallOrDoor(zqrs.integer("ElTyp")))
            zqrs.setValue("AbsKoeff", wallAbsorption);
    } else {
        // Of the position types that remain, the two window types stand at 90 degrees and keep
        // their orientation; the others get tilt 0 and no orientation.
        const bool isWindow = position == EV_Aussenfenster || position == EV_AussenfensterVorhang;
        zqrs.setValue("Neigung", isWindow ? upright : 0.0F);
        if (!isWindow)
            zqrs.setValue("HiRichtu", ZQ_HR_Unbekannt);
        zqrs.setValue("AbsKoeff", 0.0F);
    }
    zqrs.update();
}

void modComBT::AddEnumsAbzug(CEnumsCollection& EnumsCollection) {
    addNumbered(EnumsCollection, {"= keine Abzugsfläche", "- = Fläche vom folgenden Didiraz abziehen"});
}

void modComBT::AddEnumsBaustoffGruppen(CEnumsCollection& EnumsCollection) {
    for (const MaterialGroupNames& names : materialGroups)
        EnumsCollection.AddEnum(names.group, names.listEntry);
}

void modComBT::AddEnumsBauteilGruppen(CEnumsCollection& EnumsCollection) {
    addNumbered(EnumsCollection, {"Unbekannt", "Aussenwand", "Innenwand", "Fußboden/Decke", "Dächer", "Fenster/Türen",
                                  "Mehrflächenelement", "Elementgruppe"});
}

void modComBT::AddEnumsSonnenschutzLage(CEnumsCollection& EnumsCollection) {
    addNumbered(EnumsCollection, {"", "Innen", "Aussen", "Kein"});
}

void modComBT::FillEnumNachbarTempArt(CEnumsCollection& EnumsCollection) {
    addNumbered(EnumsCollection, {"", "S = Schwingend", "K = Konstant", "P = Profile"});
}

int modComBT::ElTypBTToEV(int lElTyp) {
    return kindOf(lElTyp).group;
}

bool modComBT::IsElTypAussenluft(int ElTyp, int HiRichtu) {
    // Only for an outer wall does the orientation matter; the kinds below border on outside air
    // whatever it is.
    if (ElTyp == ZQ_BA_Aussenwand)
        return HiRichtu != ZQ_HR_Erdreich;
    return isOneOf(ElTyp, {ZQ_BA_Aussenfenster, ZQ_BA_Aussentuere, ZQ_BA_Dach, ZQ_BA_DeckeUntenLuft});
}

int modComBT::GetRowFlag(int lRow, IZqRecordset& zqrs, int nCol) {
    int flag = 0;
    // `flag` stays 0 if the block has no such row, so the caller cannot tell that from a cleared
    // bit.
    atRow(zqrs, lRow, [&] { flag = zqrs.Value(nCol).toInt() & 1; });
    return flag;
}

void modComBT::SetRowFlag(int lRow, IZqRecordset& zqrs, int nCol, const core::Variant& value) {
    if (value.isEmpty())
        return;
    atRow(zqrs, lRow, [&] {
        // Only bit 0 changes: a stored 6 with the value 1 becomes 7, and a stored 7 with the value
        // 0 becomes 6.
        zqrs.setValue(nCol, (zqrs.Value(nCol).toInt() & ~1) | (value.toInt() & 1));
        // Has to happen inside `work`, because atRow may afterwards go back and restore the values
        // of the earlier row.
        zqrs.update();
    });
}

QString modComBT::ElTypToText(IZqRecordset& zqrs, int lRow, const QString& sGruppeField, const QString& sKurzbezField,
                              IZqRecordset& zqrsElement) {
    static const QStringList groups{"Aussenwand",  "Innenwand",          "Fussboden/Decke", "Dach",
                                    "Fenster/Tür", "Mehrflächenelement", "Elementgruppe",   "Gaubenelement"};
    int group = ZQ_GR_Unbekannt;
    QString shortName;
    // Both values are copied out while the row is current. Without such a row the group stays
    // unknown and the text is empty.
    atRow(zqrs, lRow, [&] {
        group = zqrs.integer(sGruppeField);
        shortName = zqrs.text(sKurzbezField);
    });
    if (group == ZQ_GR_Unbekannt)
        return {};
    // Group 0 has returned above, so group 1 takes the first text and group 5 gives
    // "Fenster/Tür:". A number outside the list gets no heading, but its element is still looked
    // up.
    const QString heading = group > 0 && group <= groups.size() ? groups[group - 1] + ":\r\n" : QString();
    // Seeking moves a recordset, so it is done on a clone and the caller's stays on its record.
    const corelib::RecordsetPtr elements = zqrsElement.clone();
    return heading +
           (elements->seek({group, shortName}) ? '\'' + elements->text("Name").trimmed() + '\'' : "unbekannt");
}

}  // namespace partscalc
