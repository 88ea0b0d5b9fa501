/// Direct electric heat: an instantaneous water heater, an immersion heater or electric room heaters.
#pragma once

#include "energymod/plant/generators/bivalence.h"
#include "energymod/plant/generators/generator.h"

namespace plant {

class C4701ElektroStab : public C4701Erzeuger, public BivalentOperation {
public:
    C4701ElektroStab() : C4701Erzeuger(GeneratorKind::Electric) {}

    /// Always the strand's electricity.
    Carrier efpWE() const override;
    /// From the bivalence point as it is stored; 0 while no operation is chosen.
    float alphaBiv() override;
    QString getBeschreibung() const override;

    void createXML(corelib::CZqXml& xml) override;
    void importXML(corelib::CZqXml& xml) override;

private:
    float calcEgWE() override { return 1; }
    float calcQgHE() override { return 0; }
};

}  // namespace plant
