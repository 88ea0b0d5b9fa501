/// The rows of the project, variant, facade and component tables as plain data. The members have the names of their
/// columns; texts are held without the blanks that pad them in a table.
#pragma once

#include "energycalc/enums.h"
#include "partscalc/data/component.h"

namespace energycalc {

/// What holds for all variants of the building.
struct EvProjekt_t_ {
    std::int32_t Dummy = 0;  ///< the key; the one row has 1
    QString sBezeichnung;
    QString sGemarkung;   ///< cadastral district
    QString sFlurstueck;  ///< parcel
    std::int32_t nBaujahr = 0;
    EvGebaeudeart_t_ eGebaeudeart{};
    EvBauart_t_ eBauart{};
    EvBautyp_t_ eBautyp{};
    EvAnforderung_t_ eAnforderung{};
    std::int16_t nVollgeschosse = 0;  ///< full storeys
    std::int32_t eFlag = 0;           ///< `EvGebaeudeFlags_t_`
    QString sEnergieausweis;          ///< the certificate's data as XML
    QString sStartConfig;             ///< the window's state as XML
    EvZone_t_ eZone{};
    EvNachweisverfahren_t_ eNachweis{};

    bool operator==(const EvProjekt_t_&) const = default;
};

struct EvVariante_t_ {
    QString Variante;
    std::int32_t OrderNum = 0;
    std::int32_t eFlag = 0;   ///< `EvVarianteFlags_t_`
    float fVolumen = 0;       ///< heated gross volume Ve, m³
    float fNettoVolumen = 0;  ///< air volume V, m³
    EvSpeicher_t_ eSpeicher{};
    float fCWirk = 0;       ///< effective heat capacity per Ve, Wh/(m³·K)
    float fCWirkNacht = 0;  ///< the same for the night set-back
    EvHeizung_t_ eHeizung{};
    QString sReserve;
    EvAufwandszahl_t_ eePArt{};
    float feP = 0;  ///< plant expenditure factor
    EvMusteranlage_t_ eMusteranlage{};
    EvLuftAnlage_t_ eLuftAnlage{};
    float fEtaV = 0;    ///< efficiency of the heat recovery
    float fQi = 0;      ///< internal gains, W/m²
    float fThetaI = 0;  ///< inside temperature, °C
    float fAN = 0;      ///< reference floor area A_N, m²
    float fQh = 0;      ///< heating demand, kWh/a
    float fQTW = 0;     ///< hot-water demand, kWh/a
    QString sDesc;
    QString aAnlageKat;        ///< the catalogue plant that was taken over
    QString sFileName;         ///< the picture of its scheme
    float fAUmfass = 0;        ///< envelope area A, m²
    float fFensterAnteil = 0;  ///< window share, as a fraction
    QString sVolXML;           ///< the volume calculator's XML

    bool has(EvVarianteFlags_t_ flag) const { return (eFlag & flag) != 0; }
    bool operator==(const EvVariante_t_&) const = default;
};

/// A part of the envelope, with its thermal bridges and its glazed annex.
struct EvFassade_t_ {
    QString Variante;
    QString Fassade;
    std::int32_t OrderNum = 0;
    float fPerimeter = 0;  ///< of the ground floor, m
    EvWaermebruecke_t_ eBruecken{};
    std::int32_t lReserve = 0;
    float fdUWB = 0;         ///< surcharge for thermal bridges, W/(m²·K)
    std::int32_t eFlag = 0;  ///< `EvFassadeFlags_t_`
    float fReserve = 0;
    float fgWertVorbau = 0;             ///< g of the annex glazing
    float fF_F = 0;                     ///< its glass share, %
    float fA_Glasvorbau = 0;            ///< floor area of the annex, m²
    float fAbsorptionsKoeffizient = 0;  ///< of that floor
    QString sA_GlasvorbauAreaInfo;      ///< the area calculator's XML
    EvBauteilTyp_t_ eBauteilTyp{};      ///< the kind of annex glazing
    float fF_S = 0;                     ///< shading factor of the annex

    bool operator==(const EvFassade_t_&) const = default;
};

/// A component of a facade.
struct EvBauteil_t_ : partscalc::BtBauteil_t_ {
    QString Variante;
    QString Fassade;
    float fHTrans = 0;  ///< U · A · F_x, W/K
    float fFx = 0;      ///< temperature correction factor
    float fReserve = 0;

    bool operator==(const EvBauteil_t_&) const = default;
};

}  // namespace energycalc
