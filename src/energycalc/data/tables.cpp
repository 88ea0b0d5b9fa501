/*
 * Binds the members of each row type to named table columns, with one `describe` overload per
 * type. A call takes the column name and the member; the member's type, or an explicit text width,
 * settles the kind of column. Plants and strands occur both in the project and in the catalogue,
 * so two helpers hold their shared columns and the overloads put the owner's key columns in front.
 * Names and widths must fit the tables in existing files, so a change here also needs a step in
 * the upgrades of databases.cpp.
 */
#include "energycalc/data/tables.h"

#include "partscalc/data/tables.h"

namespace energycalc {
namespace {

// Widths of the padded text columns. The plant code "TW" leaves one place of a code column blank,
// the maker "DIN" fills it.
constexpr int codeLength = 3;
constexpr int nameLength = 30;
constexpr int plantNameLength = 60;

// Takes the common base, so EV_Anlage and EVC_Anlage get the same columns. `Anlage` ends the key
// of both, which is why the callers describe the owner's columns first.
void describePlant(Columns& column, EvAnlageData_t_& row) {
    column.text<codeLength>("Anlage", row.Anlage);
    column.text<codeLength>("sAnlageInfo", row.sAnlageInfo);
}

// Serves EV_Strang and EVC_Strang alike. `Anlage` and `Strang` complete the key that the caller
// has begun, in the order `keyOf` uses.
void describeStrand(Columns& column, EvStrangData_t_& row) {
    column.text<codeLength>("Anlage", row.Anlage);
    column.text<nameLength>("Strang", row.Strang);
    column("An", row.An);
    column("Q", row.Q);
    column("qn", row.qn);
    column("fQ", row.fQ);
    column("fAn", row.fAn);
    column("XML", row.XML);
    column("lFlag", row.lFlag);
}

}  // namespace

void describe(Columns& column, EvProjekt_t_& row) {
    column("Dummy", row.Dummy);
    column.text<nameLength>("sBezeichnung", row.sBezeichnung);
    column.text<nameLength>("sGemarkung", row.sGemarkung);
    column.text<nameLength>("sFlurstueck", row.sFlurstueck);
    column("nBaujahr", row.nBaujahr);
    column("eGebaeudeart", row.eGebaeudeart);
    column("eBauart", row.eBauart);
    column("eBautyp", row.eBautyp);
    column("eAnforderung", row.eAnforderung);
    column("nVollgeschosse", row.nVollgeschosse);
    column("eFlag", row.eFlag);
    column("sEnergieausweis", row.sEnergieausweis);
    column("sStartConfig", row.sStartConfig);
    // This column and the next are the ones `upgradeModuleFile` adds to older files as `int32`, so
    // both enumerations must keep their 32-bit base type.
    column("eZone", row.eZone);
    column("eNachweis", row.eNachweis);
}

void describe(Columns& column, EvVariante_t_& row) {
    column.text<nameLength>("Variante", row.Variante);
    column("OrderNum", row.OrderNum);
    column("eFlag", row.eFlag);
    column("fVolumen", row.fVolumen);
    column("fNettoVolumen", row.fNettoVolumen);
    column("eSpeicher", row.eSpeicher);
    column("fCWirk", row.fCWirk);
    column("fCWirkNacht", row.fCWirkNacht);
    column("eHeizung", row.eHeizung);
    column.text<nameLength>("sReserve", row.sReserve);
    column("eePArt", row.eePArt);
    column("feP", row.feP);
    column("eMusteranlage", row.eMusteranlage);
    column("eLuftAnlage", row.eLuftAnlage);
    column("fEtaV", row.fEtaV);
    column("fQi", row.fQi);
    column("fThetaI", row.fThetaI);
    column("fAN", row.fAN);
    column("fQh", row.fQh);
    column("fQTW", row.fQTW);
    column("sDesc", row.sDesc);
    // Holds the name of a catalogue plant, so it needs the width of `Variante` in EVC_Variante,
    // 60, and not the 30 of a project variant.
    column.text<plantNameLength>("aAnlageKat", row.aAnlageKat);
    column.text<nameLength>("sFileName", row.sFileName);
    column("fAUmfass", row.fAUmfass);
    column("fFensterAnteil", row.fFensterAnteil);
    // Given without a width, which makes it a long text; the upgrade adds the same column with
    // `longText`.
    column("sVolXML", row.sVolXML);
}

void describe(Columns& column, EvFassade_t_& row) {
    column.text<nameLength>("Variante", row.Variante);
    column.text<nameLength>("Fassade", row.Fassade);
    column("OrderNum", row.OrderNum);
    column("fPerimeter", row.fPerimeter);
    column("eBruecken", row.eBruecken);
    column("lReserve", row.lReserve);
    column("fdUWB", row.fdUWB);
    column("eFlag", row.eFlag);
    column("fReserve", row.fReserve);
    column("fgWertVorbau", row.fgWertVorbau);
    column("fF_F", row.fF_F);
    column("fA_Glasvorbau", row.fA_Glasvorbau);
    column("fAbsorptionsKoeffizient", row.fAbsorptionsKoeffizient);
    column("sA_GlasvorbauAreaInfo", row.sA_GlasvorbauAreaInfo);
    column("eBauteilTyp", row.eBauteilTyp);
    column("fF_S", row.fF_S);
}

void describe(Columns& column, EvBauteil_t_& row) {
    column.text<nameLength>("Variante", row.Variante);
    column.text<nameLength>("Fassade", row.Fassade);
    // These columns belong to the component type of partscalc, so a column added there also
    // changes the layout of EV_Bauteil. `Zeile`, the last part of the key, is a member of that
    // base too.
    partscalc::copyStructBase(column, row);
    partscalc::copyStructEnergy(column, row);
    column("fHTrans", row.fHTrans);
    column("fFx", row.fFx);
    column("fReserve", row.fReserve);
}

void describe(Columns& column, EvAnlage_t_& row) {
    column.text<nameLength>("Variante", row.Variante);
    describePlant(column, row);
}

void describe(Columns& column, EvStrang_t_& row) {
    column.text<nameLength>("Variante", row.Variante);
    describeStrand(column, row);
}

void describe(Columns& column, EvCatHersteller_t_& row) {
    column.text<codeLength>("KurzBez", row.KurzBez);
    column.text<nameLength>("HerstName", row.HerstName);
}

void describe(Columns& column, EvCatVariante_t_& row) {
    column.text<codeLength>("KurzBez", row.KurzBez);
    // Twice as wide as a variant's name in the project: a name of 45 letters fits here but not in
    // EV_Variante.
    column.text<plantNameLength>("Variante", row.Variante);
    column.text<nameLength>("Bild", row.Bild);
    column("bFix", row.bFix);
    column.text<codeLength>("sErzH", row.sErzH);
    column.text<codeLength>("sErzTW", row.sErzTW);
    column.text<codeLength>("sSolar", row.sSolar);
    column.text<codeLength>("sLueftung", row.sLueftung);
    column.text<codeLength>("sWUE", row.sWUE);
    column.text<codeLength>("sAnord", row.sAnord);
    column("eFlag", row.eFlag);
    column("eLuftAnlage", row.eLuftAnlage);
    column("fEtaV", row.fEtaV);
}

void describe(Columns& column, EvCatAnlage_t_& row) {
    column.text<codeLength>("KurzBez", row.KurzBez);
    column.text<plantNameLength>("Variante", row.Variante);
    describePlant(column, row);
}

// With the helper the key columns come out as `KurzBez`, `Variante`, `Anlage`, `Strang`, from the
// outermost table inwards.
void describe(Columns& column, EvCatStrang_t_& row) {
    column.text<codeLength>("KurzBez", row.KurzBez);
    column.text<plantNameLength>("Variante", row.Variante);
    describeStrand(column, row);
}

}  // namespace energycalc
