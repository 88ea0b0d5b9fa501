/// Components with the standard's values, for a new strand or when the user switches a stage on.
#pragma once

#include "energymod/plant/generators/boiler.h"
#include "energymod/plant/generators/solar.h"
#include "energymod/plant/strand/strand.h"

namespace plant {

/// The radiator exponent of the strand's emitters. Throws if it has none.
float HKExp(const C4701Strang& strang);

// These replace the strand's component, or remove it where the kind of plant has none.
void setDefaultUebergabe(C4701Strang& strang);
void setDefaultVerteilung(C4701Strang& strang);
void setDefaultSpeicher(C4701Strang& strang);
/// Replaces the sections of the strand's distribution.
void setDefaultTS(C4701Strang& strang);

// These belong to the strand, but are not yet put into it.
C4701Pumpe getDefaultPumpe(C4701Strang& strang);
std::unique_ptr<C4701Venti> getDefaultVenti(C4701Strang& strang);
GeneratorPtr getDefaultErzeuger(C4701Strang& strang, GeneratorKind kind);

// Blank products for the manufacturer catalogue.
C4701Speicher getDefaultProdSpeicher();
C4701Solar getDefaultProdSolar();
C4701Kessel getDefaultProdKessel();

}  // namespace plant
