/// Direct electric heat: an instantaneous water heater, an immersion heater or electric room heaters.
#pragma once

#include "energymod/plant/generators/generator.h"

namespace plant {

class C4701ElektroStab : public C4701Erzeuger {
public:
    /// It has no maker and no type designation. They hide the device's own.
    NoName Hersteller;
    NoName HerstellerTyp;

    C4701ElektroStab() : C4701Erzeuger(GeneratorKind::Electric) {}

    /// Always the strand's electricity.
    Carrier efpWE() const override;
    float alphaBiv() override;
    QString getBeschreibung() const override;

    void createXML(corelib::CZqXml& xml) override;
    void importXML(corelib::CZqXml& xml) override;

private:
    float calcEgWE() override { return 1; }
    float calcQgHE() override { return 0; }
};

}  // namespace plant
