/// Heat from a network, out of a heating plant or from combined heat and power.
#pragma once

#include "energymod/plant/generators/generator.h"

namespace plant {

class C4701Fern : public C4701Erzeuger {
public:
    /// It has no maker and no type designation. They hide the device's own.
    NoName Hersteller;
    NoName HerstellerTyp;

    explicit C4701Fern(GeneratorKind kind = GeneratorKind::None) : C4701Erzeuger(kind) {}

    Bivalence BivTyp = Bivalence::None;

    void setTyp(GeneratorKind kind) override { kind_ = kind; }

    /// Bivalence temperature, °C. With standard values and a boiler beside it, reading sets it to 4.
    float tBiv();
    void setTBiv(float value) { tBiv_ = value; }
    /// From the bivalence temperature as `tBiv` gives it.
    float alphaBiv() override;
    QString getBeschreibung() const override;

    void createXML(corelib::CZqXml& xml) override;
    void importXML(corelib::CZqXml& xml) override;

private:
    float calcEgWE() override;
    float calcQgHE() override;

    float tBiv_ = 0;
};

}  // namespace plant
