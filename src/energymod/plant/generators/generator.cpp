/*
 * Holds the behaviour that the generator kinds share: under direct input the getters return the
 * stored results, otherwise they call the kind's own calculation or, for the share, `CalcAlpha`.
 */
#include "energymod/plant/generators/generator.h"

#include "energymod/plant/generators/coverage.h"
#include "energymod/plant/standard/tables.h"
#include "energymod/plant/strand/strand.h"
#include "platform/core/error.h"

namespace plant {

void C4701Erzeuger::setTyp(GeneratorKind) {
    throw core::Error("C4701Speicher->C4701Erzeuger_Typ: überladene Methode gerufen");
}

float C4701Erzeuger::fpWE() const {
    // Asked through the virtual getter, so an electric element gets the factor of its strand's
    // electricity, whatever `efpWE_` holds.
    const Carrier carrier = efpWE();
    return carrier == Carrier::UserDefined ? fpWE_ : TC4_1_fp(carrier);
}

void C4701Erzeuger::setFpWE(float factor) {
    fpWE_ = factor;
    efpWE_ = Carrier::UserDefined;
}

float C4701Erzeuger::egWE() {
    return CalcValue == Basis::Direct ? egWE_ : calcEgWE();
}

float C4701Erzeuger::qgHE() {
    return CalcValue == Basis::Direct ? qgHE_ : calcQgHE();
}

float C4701Erzeuger::alphag() {
    if (CalcValue != Basis::Direct)
        alphag_ = CalcAlpha(strand().Erzeuger, *this, plantKind());
    return alphag_;
}

}  // namespace plant
