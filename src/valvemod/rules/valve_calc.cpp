/*
 * Prepares the inputs of a valve sizing, decides which of them count, and passes them to Rapidval
 * of the calculation object. The calls build on each other through members: SetParam first,
 * FillNennweite to find the valve type, SetVisibles to choose the pressure field by that type,
 * then SetLockeds, and after it refusalOf and DoCalc. Those two go through serverInput, which
 * turns locked fields into zeros, so the check and the sizing start from the same figures.
 */
#include "valvemod/rules/valve_calc.h"

#include "corelib/records/recordset.h"
#include "pipecalc/quick/sizing_rules.h"
#include "valvemod/rules/tga_number.h"
#include "valvemod/rules/water.h"

#include <cmath>

namespace valvemod {

namespace {
/// Below this difference in K flow and return count as equal.
constexpr float minimalSpread = 0.1F;
/// Density with which a valve is only looked up, kg/m³.
constexpr float lookupDensity = 1000;
}  // namespace

void CRVCalc_t_::SetParam(pipecalc::CZqValveCalc& calc) {
    calc_ = &calc;
    m_bDrosselSollDruckEinFixLocked = false;
    m_bKVWertEinFixLocked = false;
    m_bVoreinstellungEinFixLocked = false;
}

// Only a spread that is too small sets an error text; a temperature or power of 0 just gives
// false, and fMassenstrom stays unchanged in each of these cases. For 70 and 50 °C, 2000 W and
// about 4.18 kJ/(kg·K) the result is 2000 / (20 · 4.18 · 1000), about 0.024 kg/s.
bool CRVCalc_t_::CalcMassenstrom(float ftVorlauf, float ftRuecklauf, float fLeistung, float& fMassenstrom,
                                 QString& sErrString) {
    if (ftVorlauf == 0.0F || ftRuecklauf == 0.0F)
        return false;
    const float spread = std::fabs(ftVorlauf - ftRuecklauf);
    if (spread < minimalSpread) {
        sErrString = "Vorlauftemperatur und Rücklauftemperatur dürfen nicht gleich sein.";
        return false;
    }
    if (fLeistung == 0.0F)
        return false;
    const double mean = (static_cast<double>(ftVorlauf) + ftRuecklauf) / 2;
    // W over K and kJ/(kg·K) gives g/s, hence the 1000.
    fMassenstrom = static_cast<float>(fLeistung / (spread * specificHeat(mean) * 1000));
    return true;
}

std::vector<float> CRVCalc_t_::FillNennweite(const pipecalc::ValveRef& valve) {
    // Reset first, so that a valve without sizes or without a data record does not keep the type
    // of an earlier call.
    nSelArmaturentyp = RvTypUnknown;
    std::vector<float> sizes = calc_->RapidvalDN(valve);
    if (!sizes.empty()) {
        const corelib::RecordsetPtr data = calc_->VentProdDat();
        // Keyed by part 15 of the article number, the nominal size. The kind einrohrKind overrides
        // the stored ArmaTyp, but it needs the record too.
        if (data->readBlockOf({valve.sHerst, valve.nIndex100, valve.nIndex110, getVdiOTgaPart(valve.sTGA, 15)}))
            nSelArmaturentyp = valve.nIndex100 == einrohrKind ? RvTypEinrohr : data->integer("ArmaTyp");
    }
    return sizes;
}

bool CRVCalc_t_::IsSollDruck() const {
    switch (nSelArmaturentyp) {
    case RvTypDiffdruck:
    case RvTypUeberstroem:
    case RvTypDiffMitDurch:
    case RvTypDiffMitBegrenz:
    case RvTypDiffUndBegrenz: return true;
    default: return false;
    }
}

void CRVCalc_t_::SetVisibles(int lIndexHI) {
    // Exactly one pressure input and exactly one of the three results is visible afterwards. While
    // the type is unknown, IsSollDruck gives false and the field for the throttle pressure is
    // shown.
    const bool setPressure = IsSollDruck();
    m_bVisEinSollDruck = setPressure;
    m_bVisEinDrosselDruck = !setPressure;
    m_bVisEinXP = nSelArmaturentyp == RvTypThermostat;
    m_bVisErgHkAnteil = lIndexHI == einrohrKind;
    m_bVisErgSollDruck = !m_bVisErgHkAnteil && setPressure;
    m_bVisErgRestDruck = !m_bVisErgHkAnteil && !setPressure;
}

// Needs SetVisibles to have run, as the pressure helpers act on the visible field. First the locks
// that follow from the valve type are set and their texts emptied. What remains is ranked: a
// presetting excludes pressure and kv; failing that, a lone kv locks the pressure and a lone
// pressure locks kv. With nothing entered, the locks fixed by the type apply alone.
void CRVCalc_t_::SetLockeds(int lIndexHI, QString& sTextEinKVWert, QString& sTextEinDrosselDruck,
                            QString& sTextEinSollDruck, QString& sTextEinVoreinstell) {
    const int type = nSelArmaturentyp;
    m_bDrosselSollDruckEinFixLocked = false;
    m_bKVWertEinFixLocked = false;
    if (type == RvTypDiffdruck || type == RvTypUeberstroem || type == RvTypDiffMitBegrenz) {
        m_bKVWertEinFixLocked = true;
        m_bEinLockedKVWert = true;
        sTextEinKVWert.clear();
    }
    if (lIndexHI == einrohrKind || type == RvTypDurchregler || type == RvTypFest) {
        m_bDrosselSollDruckEinFixLocked = true;
        m_bKVWertEinFixLocked = true;
        m_bEinLockedDrosselDruck = true;
        m_bEinLockedSollDruck = true;
        m_bEinLockedKVWert = true;
        sTextEinDrosselDruck.clear();
        sTextEinSollDruck.clear();
        sTextEinKVWert.clear();
    }
    // A range test, so it depends on the numeric order of the RvTyp constants between these two.
    const bool presettable = type >= RvTypThermostat && type <= RvTypStrangreg;
    m_bVoreinstellungEinFixLocked = !presettable;
    m_bEinLockedVoreinstell = !presettable;
    if (!presettable)
        sTextEinVoreinstell.clear();

    // With a presetting of "3" the visible pressure and kv are emptied and locked, and serverInput
    // then passes 0 for both.
    if (!sTextEinVoreinstell.trimmed().isEmpty()) {
        SetEinDrosselSollDruckLocked(true);
        SetEinDrosselSollDruckText(sTextEinDrosselDruck, sTextEinSollDruck, {});
        m_bEinLockedKVWert = true;
        sTextEinKVWert.clear();
        m_bEinLockedVoreinstell = false;
        return;
    }
    const bool kvGiven = !sTextEinKVWert.trimmed().isEmpty();
    const bool pressureGiven = !GetEinDrosselSollDruckText(sTextEinDrosselDruck, sTextEinSollDruck).trimmed().isEmpty();
    if (kvGiven && !pressureGiven) {
        SetEinDrosselSollDruckLocked(true);
        m_bEinLockedKVWert = false;
        m_bEinLockedVoreinstell = true;
    } else if (pressureGiven && !kvGiven) {
        SetEinDrosselSollDruckLocked(false);
        m_bEinLockedKVWert = true;
        m_bEinLockedVoreinstell = true;
    } else if (kvGiven && pressureGiven) {
        m_bEinLockedVoreinstell = true;
    } else {
        SetEinDrosselSollDruckLocked(m_bDrosselSollDruckEinFixLocked);
        m_bEinLockedKVWert = m_bKVWertEinFixLocked;
        m_bEinLockedVoreinstell = m_bVoreinstellungEinFixLocked;
    }
}

// Returns a reference to one of its arguments, so the result must not outlive them.
const QString& CRVCalc_t_::GetEinDrosselSollDruckText(const QString& sTextEinDrosselDruck,
                                                      const QString& sTextEinSollDruck) const {
    return m_bVisEinDrosselDruck ? sTextEinDrosselDruck : sTextEinSollDruck;
}

void CRVCalc_t_::SetEinDrosselSollDruckText(QString& sTextEinDrosselDruck, QString& sTextEinSollDruck,
                                            const QString& sText) const {
    (m_bVisEinDrosselDruck ? sTextEinDrosselDruck : sTextEinSollDruck) = sText;
}

bool CRVCalc_t_::GetEinDrosselSollDruckLocked() const {
    return m_bVisEinDrosselDruck ? m_bEinLockedDrosselDruck : m_bEinLockedSollDruck;
}

void CRVCalc_t_::SetEinDrosselSollDruckLocked(bool bLocked) {
    (m_bVisEinDrosselDruck ? m_bEinLockedDrosselDruck : m_bEinLockedSollDruck) = bLocked;
}

// Keeps the number that was entered and zeroes the other; any other value of nInputpDropKV leaves
// both as they are.
void CRVCalc_t_::SetInitDrosselSollDruckKVwert(int nInputpDropKV, float& fpDropEin, float& fKVEin) {
    if (nInputpDropKV == pipecalc::RvDropInput_kv)
        fpDropEin = 0;
    else if (nInputpDropKV == pipecalc::RvDropInput_drop)
        fKVEin = 0;
}

bool CRVCalc_t_::CalcForNennweiten(pipecalc::ValveRef& valve) {
    // The lookup carries a density but no pressure, kv or presetting, and its sizing result is
    // thrown away. What counts is the article number that stands in VentTGANr afterwards.
    pipecalc::RapidvalInput lookup{.fDichte = lookupDensity};
    pipecalc::RapidvalResult ignored;
    if (!calc_->Rapidval(valve, lookup, ignored))
        return false;
    valve.sTGA = calc_->VentTGANr()->text("TgaNr");
    return true;
}

void CRVCalc_t_::ChangeTGAVentHerst(QString& sTGA) {
    // Zeroes places 7 to 8 and 5 to 6, which hold Bauform and Antrieb; the other parts stay.
    sTGA = setVdiOTgaPart(sTGA, 3, 0);
    sTGA = setVdiOTgaPart(sTGA, 2, 0);
}

pipecalc::RapidvalInput CRVCalc_t_::serverInput(const RvSizingInput& input) const {
    // A locked field passes 0 whatever number the input still holds, because SetLockeds empties
    // the texts and not these numbers.
    float pressure = 0;
    if (!GetEinDrosselSollDruckLocked())
        pressure = m_bVisEinDrosselDruck ? input.fEinDrosselDruck : input.fEinSollDruck;
    return {.fNennWeite = input.fNennweite,
            .fDichte = Dichte(input.ftVorlauf, input.ftRuecklauf),
            .pfPressDrop = pressure,
            .pfkv = m_bEinLockedKVWert ? 0.0F : input.fKVEin,
            .fxp = input.fEinXP,
            .fMass = input.fmEin,
            .sEinstGiven = input.sEinVoreinstell};
}

QString CRVCalc_t_::refusalOf(const RvSizingInput& input) const {
    const pipecalc::RapidvalInput sizing = serverInput(input);
    // The first negative value decides the text, and an empty result means that none was found. A
    // negative number in a locked field is already 0 here and causes no refusal.
    for (const pipecalc::quick::NonNegativeInput& each : pipecalc::quick::nonNegativeInputs())
        if (sizing.*each.value < 0)
            return pipecalc::quick::negativeRefusal(QString::fromUtf8(each.what));
    return {};
}

RvSizingResult CRVCalc_t_::DoCalc(const RvSizingInput& input) {
    RvSizingResult out;
    pipecalc::RapidvalInput sizing = serverInput(input);
    out.fPressDropEinErg = sizing.pfPressDrop;
    out.fKVEinErg = sizing.pfkv;
    out.found = calc_->Rapidval(input.valve, sizing, out.erg);
    out.fPressDropEinErg = sizing.pfPressDrop;
    out.fKVEinErg = sizing.pfkv;
    // Without a match the figures go back to their defaults, so nothing half filled reaches the
    // caller, while the pressure and kv that went into the sizing stay readable.
    if (!out.found) {
        out.erg = {};
        return out;
    }
    if (m_bVisEinDrosselDruck || m_bVisEinSollDruck)
        out.fpDropEin = out.fPressDropEinErg;
    return out;
}

}  // namespace valvemod
