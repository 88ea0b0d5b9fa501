/*
 * Holds one table of module kinds and answers questions about them by searching it. The table is
 * built and checked at the first request, then kept unchanged for the rest of the process. Lookups
 * by code share one search that ignores case; the different front ends decide whether a miss gives
 * false or an exception. Questions about a single property go through a helper that puts the
 * asking routine's name into the error text.
 */
#include "applib/modules/module_registry.h"

#include "corelib/project/naming.h"
#include "platform/core/error.h"
#include "platform/forms/icons.h"

namespace applib {
namespace {

using enum corelib::ZqModul_t_;

/// A kind whose files the user never sees or copies on their own.
CZqModulDef internal(CZqModulDef row) {
    // These flags are true by default in CZqModulDef, so a row counts as internal by passing
    // through here, as PR and RB do.
    row.m_bIsModulWithBearbeitungsstand = false;
    row.m_bIsModulWithBearbeitungsaenderungen = false;
    row.m_bIsModulToCopyFromUser = false;
    row.m_bIsVisibleInTree = false;
    return row;
}

// The rows are filled by position, so their values must follow the order of the fields in
// CZqModulDef. Fields left out at the end keep their defaults: HX stops after mmssFull and so has
// size 0 by 0, a single file per project and no calculation class. The named constants make the
// two flags after the size readable: "several, picture" in RC sets m_bMulti and m_bShowPicInPR.
std::vector<CZqModulDef> buildTable() {
    constexpr bool several = true;
    constexpr bool one = false;
    constexpr bool picture = true;
    // clang-format off
    std::vector<CZqModulDef> table{
        internal({ZqModulPR, "PR", "Ravuveverurivuved", "Ravuveverurivuved", {"PR"}, {"PR"}, {}, mmssAbsolute, 800, 600}),
        {ZqModulEV, "EV", "Energieeinsparverordnung", "EnEV", {"EV", "BT"}, {"EV", "BT"}, {"PR", "BT"},
         mmssAbsolute, 870, 600, several},
        {ZqModulBT, "BT", "Bauteile", "Didiraz", {"BT"}, {"BT"}, {"PR", "KL", "WB", "EV"}, mmssAbsolute, 900, 600},
        {ZqModulRV, "RV", "Schnellauslegung/Rapidval", "Rapidval", {"RV"}, {"RC"}, {"PR"}, mmssAbsolute, 800, 600, several},
        {ZqModulHL, "HL", "Heizlast", "EN 12831", {"HL", "RB", "BT"}, {"HL", "BT"}, {"PR", "BT", "KL", "HK"},
         mmssStartAlgo1, 0, 0, one, !picture, "HORVIK.ZqCalc"},
        {ZqModulWB, "WB", "Wärmebedarf", "DIN4701", {"WB", "RB", "BT"}, {"WB", "BT"}, {"PR", "BT", "KL", "HK"},
         mmssStartAlgo1, 0, 0, one, !picture, "HORVIK.ZqCalc"},
        {ZqModulHK, "HK", "Heizkörper", "Radcor", {"HK", "RB"}, {"HK"}, {"PR", "WB", "RC"},
         mmssStartAlgo1, 0, 0, one, !picture, "ISTREL.ZqCalc"},
        {ZqModulRC, "RC", "Rohrnetz", "Tubrix", {"RC", "RB"}, {"RC"}, {"PR", "HK"}, mmssFull, 0, 0, several, picture},
        {ZqModulKL, "KL", "Kühllast/Gebäudesimulation", "VDI2078/VDI2067", {"KL", "RB", "BT"}, {"KL", "BT", "TRY"},
         {"PR", "BT", "WB"}, mmssStartAlgo1, 0, 0, one, !picture, "GANTEL.ZqCalc"},
        {ZqModulAC, "AC", "Aufmaß", "Mesvan", {"AC"}, {"AC"}, {"PR"}},
        {ZqModulKC, "KC", "Kanalnetz", "Dukton", {"KC", "RB"}, {"KC"}, {"PR"}, mmssFull, 0, 0, several, picture},
        {ZqModulTR, "TR", "Trink-/Abwasser", "Aquell", {"TR", "RB"}, {"TR"}, {"PR"}, mmssFull, 0, 0, several, picture},
        internal({ZqModulRB, "RB", "Raumbuch", "Raumbuch", {"RB"}}),
        {ZqModulWI, "WI", "Wirtschaftlichkeit", "VDI2067/B1", {"WI"}, {"WI"}, {"PR"}, mmssAbsolute, 800, 600},
        {ZqModulHX, "HX", "h,x-Diagramm", "HX", {"HX"}, {}, {"PR"}, mmssFull},
        {ZqModulWk, "WK", "RLT-Anlagen-Betriebs-Simulation", "RLT/ABS", {"WK"}, {"WK", "TRY", "4710"}, {"PR"}, mmssFull},
    };
    // clang-format on
    core::guarded("modZqModulDefs->Init", [&] { checkModuleTable(table); });
    // A contradiction found by the check is reported by the guard, and the table is returned all
    // the same.
    return table;
}

bool sameCode(const QString& left, const QString& right) {
    return left.compare(right, Qt::CaseInsensitive) == 0;
}

// The result points into the table and is null when no row has the code. During the check the
// table must be passed explicitly: the default argument would call GetArrayZqModulDefs while its
// static table is still being built.
const CZqModulDef* find(const QString& code, std::span<const CZqModulDef> table = CZqModulDefs::GetArrayZqModulDefs()) {
    const auto row =
        std::ranges::find_if(table, [&](const CZqModulDef& def) { return sameCode(def.m_sExtension, code); });
    return row == table.end() ? nullptr : &*row;
}

/// `wanted` is what the message says was looked for.
const CZqModulDef& rowFor(const char* routine, const QString& code, const char* wanted = "") {
    if (const CZqModulDef* row = find(code))
        return *row;
    // For GetCatalogs and the code XX the text reads "CZqModulDefs->GetCatalogs: Katalog für das
    // Modul 'XX' nicht gefunden."
    throw core::Error(QString("CZqModulDefs->%1: %2Modul '%3' nicht gefunden.").arg(routine, wanted, code));
}

// Tests one row against itself and against the rows of the codes it needs, and throws at the first
// contradiction. It searches the table it was given, so it also works on a table other than the
// built-in one.
void checkRow(const CZqModulDef& row, std::span<const CZqModulDef> table) {
    const QString& code = row.m_sExtension;
    const auto requireFirst = [&](const QStringList& list, const QString& name) {
        if (!list.isEmpty() && !sameCode(list.first(), code))
            throw core::Error(code + ":  Das ersten Element \r\nim Array " + name + " entspricht nicht " + code);
    };
    const bool copiesRooms = !row.m_sRLTCalcModulClass.isEmpty();
    const QStringList further = row.m_aModuls.mid(1);
    for (const QString& other : further) {
        // The list tests sit inside the loop and so apply only to rows with further codes. RV has
        // none and passes, although its catalog list starts with RC; moving the tests out of the
        // loop would reject it.
        requireFirst(row.m_aModuls, "m_aModuls");
        // A kind that another one needs may exist only once in a project. If BT were marked as
        // several, the row EV, which lists EV and BT, would be the first to throw. A needed code
        // without a row of its own is passed over.
        if (const CZqModulDef* needed = find(other, table); needed && needed != &row && needed->m_bMulti)
            throw core::Error(needed->m_sExtension + " kommt in " + code +
                              " vor und darf \r\ndeshalb nicht Projekt mehrfach vorkommen.");
        requireFirst(row.m_aCatalogs, "m_aCatalogs");
        if (copiesRooms && row.m_bMulti)
            throw core::Error(code + ": Darf nicht mehrfach in einem \r\nProjekt vorkommen, weil es den Raumlistenbaum "
                                     "zum kopieren/löschen\r\nverwendet.");
    }
    // A kind whose calculation class copies rooms must list the room book. HK, with HK and RB,
    // passes; without RB it would throw here, even though the loop above then had nothing to test.
    if (copiesRooms && !further.contains("RB", Qt::CaseInsensitive))
        throw core::Error("In " + code +
                          " wurde der Parameter .m_sRLTCalcModulClass gesetzt, obwohl RB nicht zum Modul gehöhrt.");
}

}  // namespace

void checkModuleTable(std::span<const CZqModulDef> table) {
    for (const CZqModulDef& row : table)
        checkRow(row, table);
}

std::span<const CZqModulDef> CZqModulDefs::GetArrayZqModulDefs() {
    // The static vector is never changed after it is built, so references and pointers to its rows
    // stay valid while the program runs.
    static const std::vector<CZqModulDef> table = buildTable();
    return table;
}

const CZqModulDef& CZqModulDefs::GetZqModulDef(const QString& sModul) {
    if (const CZqModulDef* row = find(sModul))
        return *row;
    throw core::Error("CZqModulDefs->GetProjectModul: Finde zu '" + sModul + "' kein Struktur");
}

corelib::ZqModul_t_ CZqModulDefs::StrToModul(const QString& sModul) {
    return GetZqModulDef(sModul).m_eModul;
}

// Searches by enumerator instead of by code, so the text comes from the table alone: ZqModulWk
// gives "WK".
QString CZqModulDefs::GetExtension(corelib::ZqModul_t_ Modul) {
    for (const CZqModulDef& row : GetArrayZqModulDefs())
        if (row.m_eModul == Modul)
            return row.m_sExtension;
    throw core::Error(QString("CZqModulDefs->GetExtension: Modul '%1' nicht gefunden.").arg(static_cast<int>(Modul)));
}

QString CZqModulDefs::BuildDBName(const QString& sModulname, corelib::ZqModul_t_ sModul) {
    return corelib::CPRFunc_t_::ModulToFileName(sModulname, GetExtension(sModul));
}

bool CZqModulDefs::IsProjectModul(const QString& sModul) {
    return find(sModul) != nullptr;
}

// Asks the lists of needed kinds, not the rows. With the present table both tests agree, since
// each row lists its own code and no list names a code without a row.
bool CZqModulDefs::IsProjectDBModul(const QString& sModul) {
    return GetAllModulExtensions().contains(sModul, Qt::CaseInsensitive);
}

QStringList CZqModulDefs::GetAllModulExtensions() {
    static const QStringList codes = [] {
        QStringList all;
        for (const CZqModulDef& row : GetArrayZqModulDefs())
            all += row.m_aModuls;
        // Keeps the first of equal codes, so the order follows the table: PR, EV, BT, RV, HL, RB
        // and so on. This comparison does respect case, so the table must spell a code the same
        // way everywhere.
        all.removeDuplicates();
        return all;
    }();
    return codes;
}

bool CZqModulDefs::IsMultiProjectModul(const QString& sModul) {
    return rowFor("IsMultiProjectModul", sModul).m_bMulti;
}

bool CZqModulDefs::IsModulWithBearbeitungsstand(const QString& sModul) {
    return rowFor("IsModulWithBearbeitungsstand", sModul).m_bIsModulWithBearbeitungsstand;
}

bool CZqModulDefs::IsModulWithBearbeitungsaenderungen(const QString& sModul) {
    return rowFor("IsModulWithBearbeitungsaenderungen", sModul).m_bIsModulWithBearbeitungsaenderungen;
}

bool CZqModulDefs::IsModulToCopyFromUser(const QString& sModul) {
    return rowFor("IsModulToCopyFromUser", sModul).m_bIsModulToCopyFromUser;
}

bool CZqModulDefs::ShowPicInPR(const QString& sModul) {
    return rowFor("ShowPicInPR", sModul, "Katalog für das ").m_bShowPicInPR;
}

QString CZqModulDefs::GetModulDescription(const QString& sModul) {
    return rowFor("GetModulDescription", sModul, "Beschreibung für das ").m_sDescription;
}

QString CZqModulDefs::GetZqSpecDesc(const QString& sModul) {
    return rowFor("GetZqSpecDesc", sModul, "Spezielle Beschreibung für das ").m_sZqSpecDesc;
}

// Empty for a kind without such a class, for example BT; that is no error.
QString CZqModulDefs::GetRLTCalcModulClass(const QString& sModul) {
    return rowFor("GetRLTCalcModulClass", sModul, "Katalog für das ").m_sRLTCalcModulClass;
}

QStringList CZqModulDefs::GetCatalogs(const QString& sModul) {
    return rowFor("GetCatalogs", sModul, "Katalog für das ").m_aCatalogs;
}

QString moduleIconName(const QString& sModul) {
    const QString own = "module_" + sModul.toLower();
    // HL gives "module_hl" if that icon exists, otherwise "module". The table is not consulted, so
    // an unknown code gets the general icon instead of an exception.
    return forms::icon(own).isNull() ? "module" : own;
}

QIcon GetModulIcon(const QString& sModul) {
    return forms::icon(moduleIconName(sModul));
}

}  // namespace applib
