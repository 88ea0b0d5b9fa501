/// The value sets of the building-component tables. The numbers are stored in files.
#pragma once

#include <cstdint>

namespace partscalc {

/// What sort of element a component is, and so which table holds its details.
enum BtElemGroup_t_ : std::int32_t {
    ZQ_GR_Unbekannt,
    ZQ_GR_Aussenwand,
    ZQ_GR_Innenwand,
    ZQ_GR_FussbodenDecken,
    ZQ_GR_Daecher,
    ZQ_GR_FensterTueren,
    ZQ_GR_MehrflaechenElement,
    ZQ_GR_ElementGruppe,
    ZQ_GR_GaubenElement,
};

/// Walls, floors and roofs are built up of layers.
constexpr bool hasLayers(BtElemGroup_t_ group) {
    return group >= ZQ_GR_Aussenwand && group <= ZQ_GR_Daecher;
}

/// Groups of materials.
enum BtBsGroup_t_ : std::int32_t {
    ZQ_BS_GR_Unbekannt,
    ZQ_BS_GR_Putze,
    ZQ_BS_GR_Grossformatig,
    ZQ_BS_GR_Bauplatten,
    ZQ_BS_GR_Mauerwerk,
    ZQ_BS_GR_Waermedaemmstoff,
    ZQ_BS_GR_Holz,
    ZQ_BS_GR_Belaege,
    ZQ_BS_GR_LuftschichtenBelueftet,
    ZQ_BS_GR_LuftschichtenUnbelueftet,
    ZQ_BS_GR_Sonstiges,
};

/// Message numbers. The fields of a message are the element's group and short name, then the row number, then
/// the group and the name of the material or element that the row refers to. The sum of the shares takes the
/// place of the row number in `ZqCalc_RW_MEHRELEM_SUM_NOT_100`.
enum ZqCalcError_t_ : std::int32_t {
    ZqCalc_RW_BAUSTOFF_NOT_FOUND,
    ZqCalc_RW_BAUSTOFF_LAMBDA_ZERO,
    ZqCalc_RW_BAUTEIL_NOT_FOUND,
    ZqCalc_RW_A_NEGATIV,
    ZqCalc_RW_K_WERT_NOT_CALCED,
    ZqCalc_RW_ELEM_EMPTY,
    ZqCalc_RW_WALL_THICK_ZERO,
    ZqCalc_RW_K_WERT_WINDOW,
    ZqCalc_RW_MEHRELEM_SUM_NOT_100,
};

/// Position of the sun protection.
enum ZQ_SS_Lage_t_ : std::int32_t { ZQ_SS_Leer, ZQ_SS_Innen, ZQ_SS_Aussen, ZQ_SS_Kein };

/// How the temperature of the neighbouring room runs over a day.
enum BtTempArtNachbarraum_t_ : std::int32_t { ZQ_TA_Leer, ZQ_TA_Schwingend, ZQ_TA_Konstant, ZQ_TA_Profil };

/// The part that a component plays in a room or facade.
enum BtBauteilArt_t_ : std::int32_t {
    ZQ_BA_Unbekannt,
    ZQ_BA_Aussenwand,
    ZQ_BA_Aussenfenster,
    ZQ_BA_Aussentuere,
    ZQ_BA_Dach,
    ZQ_BA_Innenwand,
    ZQ_BA_Decke,
    ZQ_BA_Fussboden,
    ZQ_BA_Innenfenster,
    ZQ_BA_Innentuere,
    ZQ_BA_DeckeUntenLuft,
    ZQ_BA_Last,
};

/// Orientation: the compass clockwise from north, then the surfaces that have no bearing.
enum ZqHimmelsrichtung_t_ : std::int32_t {
    ZQ_HR_Unbekannt,
    ZQ_HR_Nord,
    ZQ_HR_NordNordOst,
    ZQ_HR_NordOst,
    ZQ_HR_NordOstOst,
    ZQ_HR_Ost,
    ZQ_HR_SuedOstOst,
    ZQ_HR_SuedOst,
    ZQ_HR_SuedSuedOst,
    ZQ_HR_Sued,
    ZQ_HR_SuedSuedWest,
    ZQ_HR_SuedWest,
    ZQ_HR_SuedWestWest,
    ZQ_HR_West,
    ZQ_HR_NordWestWest,
    ZQ_HR_NordWest,
    ZQ_HR_NordNordWest,
    ZQ_HR_Horizontal,
    ZQ_HR_Normal,
    ZQ_HR_Erdreich,
};

/// Identifiers of the request to the components module, and of its answer.
enum BtSendZqModulMsg_t_ : std::int32_t { BT_SMMM_None, BT_SMMM_SelectElement };
enum BtRecZqModulMsg_t_ : std::int32_t { BT_RMMM_None, BT_RMMM_SelectElement };

/// Bits of `Flags` of an element.
enum BtElementFlags_t_ : std::int32_t {
    ZQ_UMFASSUNG = 0x1,
    ZQ_MEHRSCHALIG = 0x2,
    ZQ_HINTERLUEFTET = 0x4,
    ZQ_VERGLASUNG_GROSSFLAECHIG = 0x8,
    ZQ_FLAECHENHEIZUNG = 0x10,
    ZQ_DIN4801_ERFUELLT = 0x20,
    ZQ_W_SCH_VERORD_ERFUELLT = 0x40,
    ZQ_GEBAEUDE_ZENTRALBEHEIZT = 0x80,
    ZQ_WASSERDAMPFDIFF_UNBEDENKL = 0x100,
    ZQ_WINTERFALL = 0x200,
    ZQ_R_WERT_DISABLE = 0x400,
    ZQ_ALPHA_DISABLE = 0x800,
    ZQ_GRUNDWASSER_FLIESSEND = 0x1000,
    ZQ_DISABLE_VALUES = 0x2000,  ///< U-value and weight are calculated and cannot be typed
};

/// Bits of `Flags` of a component row.
enum BtBaseBauteilFlags_t_ : std::int32_t {
    ZQ_ABZUGSFLAECHE = 0x1,       ///< the area is deducted from the following component
    ZQ_NUR_ABMESSUNGEN = 0x8,     ///< only width and height can be edited
    ZQ_HEIZLAST = 0x10,           ///< counts for the heating load
    ZQ_HUELLFLAECHE = 0x20,       ///< belongs to the envelope
    ZQ_HEIZKOERPERNISCHE = 0x40,  ///< a radiator stands in front of it
    ZQ_GRUPPENMITGLIED = 0x800,   ///< made from an element group, and read-only
    ZQ_BEHEIZT = 0x1000,          ///< has surface heating
    ZQ_BESCHATTET = 0x2000,
};

/// Bits of `AttrBits` of a component row: each locks the cell whose value comes from the row's element.
enum BtBauteilAttr_t_ : std::int32_t {
    ZQ_ATTR_Breite = 1 << 3,
    ZQ_ATTR_Hoehe = 1 << 4,
    ZQ_ATTR_A_BT = 1 << 5,
    ZQ_ATTR_k_Wert = 1 << 6,
    ZQ_ATTR_tNachWae = 1 << 7,
    ZQ_ATTR_qTran = 1 << 8,
    ZQ_ATTR_WFugen = 1 << 9,
    ZQ_ATTR_SFugen = 1 << 10,
    ZQ_ATTR_Fugenlae = 1 << 12,
    ZQ_ATTR_DurchKoe = 1 << 13,
    ZQ_ATTR_Heizlast = 1 << 17,
    ZQ_ATTR_Huellflaeche = 1 << 18,
    ZQ_ATTR_Beheizt = 1 << 19,
    ZQ_ATTR_Nische = 1 << 20,
    ZQ_ATTR_Beschattet = 1 << 21,
    ZQ_ATTR_tEinges = 1 << 24,
    ZQ_ATTR_Gl_Anteil = 1 << 27,
};

/// What a component borders on: the cases of DIN V 4108-6, table 3.
enum EvBauteilTyp_t_ : std::int32_t {
    EV_Aussenwand,
    EV_Aussenfenster,
    EV_Aussentuer,
    EV_DachAussen,
    EV_Dachgeschossdecke,
    EV_Abseitenwand,
    EV_WandDeckeUnbeheizt,
    EV_WandDeckeNiedrigBeheizt,
    EV_WandFensterGlasEinfach,
    EV_WandFensterGlasZwei,
    EV_WandFensterGlasSchutz,
    EV_FBbeheiztKeller,
    EV_WandbeheiztKeller,
    EV_FBErdeOhneRanddaemmung,
    EV_FBErde2mRanddaemmungWaag,
    EV_FBErde2mRanddaemmungSenk,
    EV_FBunbeheiztMitPerimeter,
    EV_FBunbeheiztOhnePerimeter,
    EV_FBAufgestaendert,
    EV_FBNiedrigBeheizt,
    EV_TrennWandTVielNiedriger,
    EV_BauteilOhneVerlust,
    EV_AussenwandVorhang,
    EV_AussenfensterVorhang,
    EV_AussentuerVorhang,
};

/// The rows of the ordinance's table of maximum U-values for changes to existing buildings.
enum EvBauteilTypAlt_t_ : std::int32_t {
    EV_Aussenwand_1a,
    EV_Aussenwand_1b,
    EV_Fenster_2a,
    EV_Fenster_2b,
    EV_Fenster_2c,
    EV_Tueren_3a,
    EV_Tueren_3b,
    EV_Tueren_3c,
    EV_DeckeDach_4a,
    EV_DeckeDach_4b,
    EV_WandFBErde_5a,
    EV_WandFBErde_5b,
    EV_SonstigesBauteil,
};

}  // namespace partscalc
