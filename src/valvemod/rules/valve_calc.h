/// The rules that depend on the valve type: which inputs the sheet shows and locks, the mass flow from heat
/// output and temperatures, and one sizing through the calculation server.
#pragma once

#include "pipecalc/quick/valve_calc.h"

#include <QString>

namespace valvemod {

/// Valve types of the product data (`ArmaTyp`).
enum RvArmaTyp {
    RvTypUnknown = -1,
    RvTypThermostat = 1,
    RvTypVerschraubung = 2,
    RvTypEinrohr = 3,
    RvTypStrangreg = 4,
    RvTypDiffdruck = 5,
    RvTypUeberstroem = 6,
    RvTypDurchregler = 7,
    RvTypDiffMitDurch = 8,
    RvTypDiffMitBegrenz = 9,
    RvTypDiffUndBegrenz = 10,
    RvTypFest = 11,
};

/// Kind index of the single-pipe fittings: every valve of it counts as type 3.
inline constexpr int einrohrKind = 1;
/// xp of a thermostatic valve when none is given, K.
inline constexpr float defaultXp = 2;

/// The sheet's inputs of one sizing, in base units.
struct RvSizingInput {
    pipecalc::ValveRef valve;
    float ftVorlauf = 0;  ///< °C
    float ftRuecklauf = 0;
    float fmEin = 0;             ///< kg/s
    float fNennweite = 0;        ///< m
    float fEinDrosselDruck = 0;  ///< Pa
    float fEinSollDruck = 0;     ///< Pa
    float fEinXP = 0;            ///< K
    QString sEinVoreinstell;
    float fKVEin = 0;  ///< m³/s
};

/// What one sizing gives, in base units.
struct RvSizingResult {
    bool found = false;
    float fPressDropEinErg = 0;  ///< the pressure input as the server made it consistent
    float fKVEinErg = 0;         ///< the kv input likewise
    pipecalc::RapidvalResult erg;
    float fpDropEin = 0;  ///< the pressure that belongs to the shown input
};

class CRVCalc_t_ {
public:
    void SetParam(pipecalc::CZqValveCalc& calc);

    /// False without a message when a temperature or the output is 0; with one when the temperatures are equal.
    static bool CalcMassenstrom(float ftVorlauf, float ftRuecklauf, float fLeistung, float& fMassenstrom,
                                QString& sErrString);

    /// The nominal sizes of the valve, and its type.
    std::vector<float> FillNennweite(const pipecalc::ValveRef& valve);
    bool IsSollDruck() const;
    void SetVisibles(int lIndexHI);
    /// Sets the locks for the valve and the input given; empties the texts of locked inputs.
    void SetLockeds(int lIndexHI, QString& sTextEinKVWert, QString& sTextEinDrosselDruck, QString& sTextEinSollDruck,
                    QString& sTextEinVoreinstell);
    // The pressure input that is shown: the throttle pressure, else the set pressure.

    /// Its text, of the two texts of the throttle and the set pressure.
    const QString& GetEinDrosselSollDruckText(const QString& sTextEinDrosselDruck,
                                              const QString& sTextEinSollDruck) const;
    /// Puts `sText` into its text; the other text stays.
    void SetEinDrosselSollDruckText(QString& sTextEinDrosselDruck, QString& sTextEinSollDruck,
                                    const QString& sText) const;
    bool GetEinDrosselSollDruckLocked() const;
    void SetEinDrosselSollDruckLocked(bool bLocked);
    /// Clears the value that the user did not give: the pressure for mode 2 (kv given), the kv for mode 1.
    static void SetInitDrosselSollDruckKVwert(int nInputpDropKV, float& fpDropEin, float& fKVEin);
    /// Finds the valve, and completes the key of a valve given in part.
    bool CalcForNennweiten(pipecalc::ValveRef& valve);
    /// The actuator and the body form of a new valve are not known yet.
    static void ChangeTGAVentHerst(QString& sTGA);

    /// One sizing with the visibility and locks as they stand.
    RvSizingResult DoCalc(const RvSizingInput& input);
    /// Why `DoCalc` would refuse these inputs before sizing, with the visibility and locks as they stand; empty
    /// when it would size them.
    QString refusalOf(const RvSizingInput& input) const;

    int nSelArmaturentyp = RvTypUnknown;

    bool m_bVisEinXP = false;
    bool m_bVisEinDrosselDruck = true;
    bool m_bVisEinSollDruck = false;
    bool m_bVisErgHkAnteil = false;
    bool m_bVisErgRestDruck = true;
    bool m_bVisErgSollDruck = false;

    bool m_bEinLockedKVWert = false;
    bool m_bEinLockedDrosselDruck = false;
    bool m_bEinLockedSollDruck = false;
    bool m_bEinLockedVoreinstell = false;

    bool m_bDrosselSollDruckEinFixLocked = false;
    bool m_bKVWertEinFixLocked = false;
    bool m_bVoreinstellungEinFixLocked = false;

private:
    /// The inputs as the calculation server is given them: a locked input counts as not given.
    pipecalc::RapidvalInput serverInput(const RvSizingInput& input) const;

    pipecalc::CZqValveCalc* calc_ = nullptr;
};

}  // namespace valvemod
