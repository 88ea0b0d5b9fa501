/// What a strand asks of each of its heat generators.
#pragma once

#include "energymod/plant/components/component.h"

namespace plant {

/// The maker's name or type designation of a generator that has none: it reads empty, and what is set is ignored.
struct NoName {
    NoName& operator=(const QString&) { return *this; }
    operator QString() const { return {}; }
};

/// With `Basis::Direct` the results are those that were set; otherwise they are computed on every reading.
class C4701Erzeuger : public Device {
public:
    virtual ~C4701Erzeuger() = default;

    Slot ID = Slot::Base;

    GeneratorKind Typ() const { return kind_; }
    /// Throws, but for heat pumps and heat networks, which come in several kinds.
    virtual void setTyp(GeneratorKind kind);

    /// The carrier of the final energy.
    virtual Carrier efpWE() const { return efpWE_; }
    void setEfpWE(Carrier carrier) { efpWE_ = carrier; }
    /// Its primary-energy factor.
    float fpWE() const;
    /// Makes the carrier the user-defined one, where the carrier is a matter of choice.
    void setFpWE(float factor);

    /// Expenditure factor: final energy per unit of heat.
    virtual float egWE();
    void setEgWE(float value) { egWE_ = value; }
    /// Auxiliary energy, kWh/(m²·a).
    float qgHE();
    void setQgHE(float value) { qgHE_ = value; }
    /// The share of the strand's heat that it covers.
    virtual float alphag();
    void setAlphag(float value) { alphag_ = value; }
    /// Its share as the base generator beside a peak generator. Throws where the standard gives none.
    virtual float alphaBiv() = 0;
    /// The heat that it brings into a ventilation strand, kWh/(m²·a).
    virtual float qgWE() { return 0; }
    /// Whether its expenditure factor and energies are figures at all: not while its product is missing, as its
    /// values then read 0 and it yields next to nothing. Asked after the factor was worked out.
    virtual bool hasResults() const { return !productMissing(); }

    /// Puts the standard's values into the inputs that are not the user's, if there are such inputs.
    virtual void Refresh() {}
    virtual QString getBeschreibung() const = 0;

    /// Appends its branch.
    virtual void createXML(corelib::CZqXml& xml) = 0;
    /// Reads the current branch.
    virtual void importXML(corelib::CZqXml& xml) = 0;

protected:
    explicit C4701Erzeuger(GeneratorKind kind) : kind_(kind) {}

    virtual float calcEgWE() = 0;
    virtual float calcQgHE() = 0;

    GeneratorKind kind_;
    Carrier efpWE_ = Carrier::None;
    float fpWE_ = 0;  ///< of the user-defined carrier
    float egWE_ = 0;
    float qgHE_ = 0;
    float alphag_ = 0;
};

}  // namespace plant
