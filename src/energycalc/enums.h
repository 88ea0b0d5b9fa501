/// The value sets of the energy tables and the numbers of the calculation's messages. The numbers are stored in files.
#pragma once

#include "partscalc/enums.h"

namespace energycalc {

using partscalc::BtBauteilArt_t_;
using partscalc::EvBauteilTyp_t_;
using partscalc::EvBauteilTypAlt_t_;
using partscalc::ZqHimmelsrichtung_t_;
using enum partscalc::BtBauteilArt_t_;
using enum partscalc::EvBauteilTyp_t_;
using enum partscalc::ZqHimmelsrichtung_t_;

/// The fields of a message begin with the variant, the facade and the row number, as far as they apply.
enum EvCalcError_t_ : std::int32_t {
    EVCALC_RW_NEIGUNG_HO_WRONG,  ///< a horizontal surface is steep; then its tilt
    EVCALC_RW_NEIGUNG_WRONG,     ///< a surface with a bearing is flat; then its tilt
    EVCALC_RE_NO_UMFASSUNG,
    EVCALC_RE_NO_VOLUMEN,
    EVCALC_RW_ANHANG3_TAB1,  ///< a U-value is too high for a small building; then it and its maximum
    EVCALC_RW_UNBELEGTE_MELDUNG,
    EVCALC_RW_NO_UWERT,
    EVCALC_RW_BAUTEIL_NOT_FOUND,  ///< then the element's group and short name
    EVCALC_RW_A_NEGATIV,
    EVCALC_RW_K_WERT_NOT_CALCED,  ///< then the element's group and short name
    EVCALC_RE_NO_HIRI,
    EVCALC_RE_NO_PERIMETER,
    EVCALC_OFFSET_DIN_4701_10 = 1000,  ///< the messages of the plant assessment begin here
};

enum EvGebaeudeart_t_ : std::int32_t { EV_Wohngebaeude, EV_BueroVerwaltung, EV_Sonstiges };

/// To be erected, or existing.
enum EvBauart_t_ : std::int32_t { EV_ZuErrichten, EV_Bestehend };

/// What is done to an existing building.
enum EvBautyp_t_ : std::int32_t { EV_ErstmaligErsatz, EV_Erneuerung, EV_GesamtGebaeudePruefen };

/// The class of inside temperature.
enum EvAnforderung_t_ : std::int32_t { EV_NormaleTemperatur, EV_NiedrigeTemperatur };

enum EvGebaeudeFlags_t_ : std::int32_t {
    EV_Fertighaeuser = 1,  ///< a prefabricated house, whose orientation is not known
    EV_Monolitisch = 2,    ///< monolithic outer walls
};

enum EvNachweisverfahren_t_ : std::int32_t { EvNachweisverfahren_EnEV, EvNachweisverfahren_Frei };

/// The German reference climate and the regions of DIN V 4108-6.
enum EvZone_t_ : std::int32_t {
    EvZone_Deutschland,
    EvZone_Norderney,
    EvZone_Hamburg,
    EvZone_Arkona,
    EvZone_Potsdam,
    EvZone_Braunschweig,
    EvZone_Harzgerode,
    EvZone_Essen,
    EvZone_Geisenheim,
    EvZone_Chemnitz,
    EvZone_Hof,
    EvZone_Wuerzburg,
    EvZone_Mannheim,
    EvZone_Freiburg,
    EvZone_Weihenstephan,
    EvZone_Garmisch_P,
    EvZone_LAST,
};

enum EvVarianteFlags_t_ : std::int32_t {
    EV_VolumenKleiner100 = 0x1,
    EV_Niedertemperaturkessel = 0x2,
    EV_Dichtheitspruefung = 0x4,  ///< the airtightness was measured
    EV_WRG = 0x8,                 ///< heat recovery
    EV_WRG_Beruecksichtigt = 0x10,
    EV_UeberwiegendStrom = 0x20,  ///< hot water mainly from electricity
    EV_VerteilungBegrenz = 0x40,
    EV_BegrenzungSonne = 0x80,
    EV_KuehlAnlagen = 0x100,
    EV_Nachtabschaltung = 0x200,  ///< night set-back
    EV_AnUser = 0x400,            ///< `fAN` is typed
    EV_QTWUser = 0x800,           ///< `fQTW` is typed
    EV_QHUser = 0x1000,           ///< `fQh` is typed
    EV_fpRed = 0x2000,            ///< reduced primary-energy factor
    EV_AUmfassUser = 0x4000,      ///< `fAUmfass` is typed
    EV_AFensterAnteil = 0x8000,   ///< `fFensterAnteil` is typed
    EV_ePUser = 0x20000,          ///< `feP` is typed
};

/// How the effective heat capacity is taken.
enum EvSpeicher_t_ : std::int32_t {
    EV_SpeicherBerechnen,
    EV_SpeicherPauschalLeicht,
    EV_SpeicherPauschalSchwer,
    EV_SpeicherManuell,
};

/// The predominant heat generation.
enum EvHeizung_t_ : std::int32_t {
    EV_Heizkessel,
    EV_KraftWaerme,
    EV_ErneuerbareEnergie,
    EV_Einzelfeuerstaetten,
    EV_ElSpeicherheizsystem,
    EV_Sonstige,
};

/// Where the plant expenditure factor comes from.
enum EvAufwandszahl_t_ : std::int32_t { EV_EpMusteranlage, EV_EpManuell, EV_EpBerechnen, EV_EpTabelle };

enum EvMusteranlage_t_ : std::int32_t { EV_Anlage1, EV_Anlage2, EV_Anlage3, EV_Anlage4, EV_Anlage5, EV_Anlage6 };

/// The ventilation plant.
enum EvLuftAnlage_t_ : std::int32_t { EV_KeineAnlage, EV_AbluftAnlage, EV_ZuUndAbluftAnlage };

/// How thermal bridges are allowed for.
enum EvWaermebruecke_t_ : std::int32_t { BrueckenOhneNachweis, BrueckenMitNachweis, BrueckenBerechnet };

enum EvFassadeFlags_t_ : std::int32_t {
    EV_RESERVE = 1,
    EV_GrundwasserFliessend = 2,  ///< flowing ground water
    EV_GlasvorbauFassade = 4,     ///< the facade lies behind a glazed annex
};

/// What a surface of the envelope borders on.
enum EvHuellflaeche_t_ : std::int32_t { EV_Aussenluft, EV_Grundflaeche, EV_Trennwand, EV_Glasvorbau };

}  // namespace energycalc
