/// What the user reads for each choice. A value that is none of the choices gives an empty text.
#pragma once

#include "energymod/plant/choices.h"

#include <QString>

namespace plant {

/// With `bMitKurzbez` "WW-WP = Wasser/Wasser-WP", else only the long name.
QString ErzeugerEnumToStr(GeneratorKind value, bool bMitKurzbez = false);
QString CalcValueEnumToStr(Basis value);
QString EnergietraegerEnumToStr(Carrier value);
QString AnlageTypEnumToStr(PlantKind value);
/// `bKellerDach` tells cellar and roof apart; `bKurz` abbreviates.
QString EinbauortEnumToStr(Location value, bool bKellerDach = false, bool bKurz = false);
QString KesselTypEnumToStr(BoilerType value);
QString KollektorTypEnumToStr(CollectorType value);
QString PumpeRegelungEnumToStr(PumpControl value);
QString SystemEnumToStr(EmitterSystem value);
/// `bZweipunkt` gives the wording for floor heating.
QString RegelungEnumToStr(RoomControl value, bool bZweipunkt = false);
QString AnordnungEnumToStr(EmitterPosition value);
QString SpeicherTypEnumToStr(StorageType value);
QString PumpeBetriebEnumToStr(PumpOperation value);
QString SLVerteilungEnumToStr(RiserLayout value);
QString BetriebsartEnumToStr(RegisterMode value);
/// `bAnbinde` calls a connection "Anbindeleitung", not "Stichleitung".
QString LeitungsTypEnumToStr(PipeKind value, bool bAnbinde);
QString VorerwaermungEnumToStr(AirIntake value);
QString WPNutzungEnumToStr(HeatPumpUse value);
QString BivalenzEnumToStr(Bivalence value);
QString ZirkulationEnumToStr(Circulation value);
QString LuftAnlageEnumToStr(AirSystem value);
QString HeizungEnumToStr(HeatSupply value);

enum class CurrentWording { Code, Word, WordAndCode };
QString StromartEnumToStr(Current value, CurrentWording nForm);

/// Thermostatic valves 0 to 3; `nKv` 1 or 2 adds the first or second kv value.
QString VentilBaureiheEnumToStr(int series, int nKv);
/// Thermostat heads 0 to 3.
QString ThermostatKopfEnumToStr(int head);

/// A number as descriptions show it: with a decimal point, and a blank where there is no minus sign.
QString descriptionNumber(float value);
/// Puts a carriage return before every line feed.
QString ConvertLineBreaks(QString text);

}  // namespace plant
