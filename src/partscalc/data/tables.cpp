/*
 * Ties every stored column name to the record field behind it, table by table. Each `describe`
 * overload goes through one record in a fixed sequence and hands a name and a field to `Columns`,
 * while the table's name, parent and key come from `shapeOf` and `keyOf` in the header. Keys go
 * through one helper, and the long list of a component row is split into two shared functions. A
 * field that is missing from its list here has no column in the table.
 */
#include "partscalc/data/tables.h"

namespace partscalc {
namespace {

// Longest text for the two room columns, `RaumNr` and `NachbarNr`, which name the row's own room
// and its neighbour and so share one limit.
constexpr int roomNumberLength = 19;

// Adds the two columns of a key, the group first and then the short name. With the default names
// they are `Gruppe` and `KurzBez`; a second key in the same table needs names of its own.
void describeKey(Columns& column, ElementKey& key, KeyColumns names = {}) {
    column(names.group, key.Gruppe);
    column.text<shortNameLength>(names.shortName, key.KurzBez);
}

}  // namespace

// `BT_Element` has to stand before the last four tables, because their shapes name it as their
// parent. Materials have no parent, and their place ahead of the elements is free.
std::vector<corehub::TableDef> componentTables() {
    return {tableOf<BtBaustoff_t_>(),      tableOf<BtElement_t_>(),      tableOf<BtWandschicht_t_>(),
            tableOf<BtFensterTueren_t_>(), tableOf<BtMehrflaechen_t_>(), tableOf<BtGroupBauteil_t_>()};
}

// Materials have no short name, so the group and the full name form the key. A layer refers to its
// material by the same pair, as `BsGruppe` and `BSName`.
void describe(Columns& column, BtBaustoff_t_& row) {
    column("Gruppe", row.Gruppe);
    column.text<nameLength>("Name", row.Name);
    column("Dichte", row.Dichte);
    column("Lambda", row.Lambda);
    column("DWiderstMax", row.DWiderstMax);
}

// The element's key takes the default column names, which the child tables also use for their
// owner, so the columns of parent and child agree.
void describe(Columns& column, BtElement_t_& row) {
    describeKey(column, row.id);
    column.text<nameLength>("Name", row.Name);
    column("FlaeGewi", row.FlaeGewi);
    column("kWert", row.kWert);
    column("kWertnAS", row.kWertnAS);
    column("Flags", row.Flags);
    column("R_Innen", row.R_Innen);
    column("R_Aussen", row.R_Aussen);
    column("T_InnenW", row.T_InnenW);
    column("T_InnenS", row.T_InnenS);
    column("T_AusseW", row.T_AusseW);
    column("T_AusseS", row.T_AusseS);
    column("Phi_InnW", row.Phi_InnW);
    column("Phi_InnS", row.Phi_InnS);
    column("Phi_AusW", row.Phi_AusW);
    column("Phi_AusS", row.Phi_AusS);
    column("PeriodW", row.PeriodW);
    column("PeriodS", row.PeriodS);
    column("WasserW", row.WasserW);
    column("WasserS", row.WasserS);
}

// The owner repeats in all layers of an element, and `Zeile` tells them apart. `Lambda` is the
// layer's own column beside the one of the material.
void describe(Columns& column, BtWandschicht_t_& row) {
    describeKey(column, row.owner);
    column("Zeile", row.Zeile);
    column("BsGruppe", row.BsGruppe);
    column.text<nameLength>("BSName", row.BSName);
    column("Dicke", row.Dicke);
    column("Lambda", row.Lambda);
    column("tInnen", row.tInnen);
    column("tAussen", row.tAussen);
    column("pInnen", row.pInnen);
    column("pSattInnen", row.pSattInnen);
}

// The key is the owner alone, so an element has at most one row here. A size or joint value of 0
// means that the element leaves it open, and a component row then keeps its own.
void describe(Columns& column, BtFensterTueren_t_& row) {
    describeKey(column, row.owner);
    column("Breite", row.Breite);
    column("Hoehe", row.Hoehe);
    column("RaAnteil", row.RaAnteil);
    column("kvGesamt", row.kvGesamt);
    column("gVerglas", row.gVerglas);
    column("FugenW", row.FugenW);
    column("FugenS", row.FugenS);
    column("FugenL", row.FugenL);
    column("kWertSonne", row.kWertSonne);
    column("aFugen", row.aFugen);
    column("alRollad", row.alRollad);
    column("alRolDur", row.alRolDur);
    column("alPermLue", row.alPermLue);
    column("SchLage", row.SchLage);
    column("SchFaktor", row.SchFaktor);
    column("SchKonvek", row.SchKonvek);
    column("GLFaktor", row.GLFaktor);
    column("GLKonvek", row.GLKonvek);
    column("nExponent", row.nExponent);
}

void describe(Columns& column, BtMehrflaechen_t_& row) {
    describeKey(column, row.owner);
    column("Zeile", row.Zeile);
    // With the default names this key would claim `Gruppe` and `KurzBez` a second time, after the
    // owner has taken them.
    describeKey(column, row.element, {"WaGruppe", "WaKurzBez"});
    column("Laenge", row.Laenge);
    column("Breite", row.Breite);
    column("Flaeche", row.Flaeche);
    column("Anteil", row.Anteil);
}

// The owner is the group itself; the element under `ElGruppe` and `ElKurzBez` is the member, which
// may be a group in its turn.
void describe(Columns& column, BtGroupBauteil_t_& row) {
    describeKey(column, row.owner);
    copyStructBase(column, row, {"ElGruppe", "ElKurzBez"});
    copyStructEnergy(column, row);
}

// The caller chooses the names of the element's key, since a table whose rows also have an owner
// needs `Gruppe` and `KurzBez` for that one.
void copyStructBase(Columns& column, BtBaseBauteil_t_& row, KeyColumns element) {
    column("Zeile", row.Zeile);
    describeKey(column, row.element, element);
    column("ElTyp", row.ElTyp);
    column.text<roomNumberLength>("RaumNr", row.RaumNr);
    column("HiRichtu", row.HiRichtu);
    column("AnzBT", row.AnzBT);
    column("Breite", row.Breite);
    column("Hoehe", row.Hoehe);
    column("A_BT", row.A_BT);
    column("A_Netto", row.A_Netto);
    column("k_Wert", row.k_Wert);
    column.text<roomNumberLength>("NachbarNr", row.NachbarNr);
    column.text<shortNameLength>("sReserve1", row.sReserve1);
    column("tNachWae", row.tNachWae);
    column("qTran", row.qTran);
    column("tEinges", row.tEinges);
    column("qTranEin", row.qTranEin);
    column("WFugen", row.WFugen);
    column("SFugen", row.SFugen);
    column("DurchKoe", row.DurchKoe);
    column("Fugenlae", row.Fugenlae);
    column("Durchlae", row.Durchlae);
    column("fReserve1", row.fReserve1);
    column("fReserve2", row.fReserve2);
    column("Flags", row.Flags);
    column("BescBeg0", row.BescBeg0);
    column("BescEnd0", row.BescEnd0);
    column("BescBeg1", row.BescBeg1);
    column("BescEnd1", row.BescEnd1);
    column("BescPro0", row.BescPro0);
    column("BescPro1", row.BescPro1);
    column("tNaKuehl", row.tNaKuehl);
    column("tArtNach", row.tArtNach);
    column("AbsKoeff", row.AbsKoeff);
    column("bSS_Lage", row.bSS_Lage);
    column("SS_Fakto", row.SS_Fakto);
    column("SS_Konve", row.SS_Konve);
    column("Gl_Anteil", row.Gl_Anteil);
    column("Gl_Fakto", row.Gl_Fakto);
    column("Gl_Konve", row.Gl_Konve);
    column("VorS_L", row.VorS_L);
    column("VorS_R", row.VorS_R);
    column("VorOben", row.VorOben);
    column("AbsS_L", row.AbsS_L);
    column("AbsS_R", row.AbsS_R);
    column("AbsOben", row.AbsOben);
    column("Neigung", row.Neigung);
    column("nExponent", row.nExponent);
    column("gVergl", row.gVergl);
    column("eAnstr", row.eAnstr);
    column("fReserve3", row.fReserve3);
    // Splits the list in two: the seven columns from `fReserve4` to `AreaDesc` lie behind the
    // mark. Moving a line across it changes the side that its column counts to.
    column.endOfImport();
    column("fReserve4", row.fReserve4);
    column.text<shortNameLength>("sReserve2", row.sReserve2);
    column("AttrBits", row.AttrBits);
    column("gElement", row.gElement);
    column("fReserve5", row.fReserve5);
    column.text<shortNameLength>("sReserve3", row.sReserve3);
    column("AreaDesc", row.AreaDesc);
}

// Takes the derived record, not the base, because these fields exist only in rows that serve the
// energy balance. Call it after `copyStructBase` to keep the columns in their usual order.
void copyStructEnergy(Columns& column, BtBauteil_t_& row) {
    column("eBauteilTyp", row.eBauteilTyp);
    column("eBauteilTypAlt", row.eBauteilTypAlt);
    column("fF_C", row.fF_C);
    column("fF_S", row.fF_S);
    column("fGrpWert1", row.fGrpWert1);
    column("fGrpWert2", row.fGrpWert2);
    column("fGrpWert3", row.fGrpWert3);
    column("fGrpWert4", row.fGrpWert4);
}

}  // namespace partscalc
