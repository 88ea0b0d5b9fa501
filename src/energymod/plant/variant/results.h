/// What one pass over the strands of a variant adds up to.
#pragma once

#include "energymod/plant/strand/strand.h"
#include "platform/core/error.h"

namespace plant {

/// The short codes by which the plant catalogue lists a variant's plants. Each is empty where nothing applies.
struct Systematics {
    QString SYSErzeugerH;  ///< heating: "NT", "BW", "WP", "EH" or "FW"
    QString SYSErzeuerTW;  ///< hot water: "zen" or "dez"
    QString SYSSolar;      ///< "TW" or "TWH"
    QString SYSLueftung;   ///< "ABL", "WP" or "WRG"
    QString SYSWUeber;     ///< transfer: "HK", "FBH", "EH" or "LH"
    QString SYSAnordnung;  ///< mainly inside or outside the envelope: "i" or "a"

    /// Later strands and generators override earlier ones.
    void getSystematics(const C4701Strang& strand);
    /// Sets `SYSAnordnung` from the storages and boilers met.
    void finish() { SYSAnordnung = outside_ < inside_ ? "i" : "a"; }

private:
    void countAufstellort(Location location);
    void addHotWater(GeneratorKind kind);
    void addHeating(const C4701Erzeuger& generator);
    void addHeatingTransfer(EmitterSystem system);
    void addVentilation(const C4701Strang& strand);

    int inside_ = 0;
    int outside_ = 0;
};

/// The texts for the energy certificate.
enum class CertificateText { HeatingGenerators, HotWaterGenerators, RenewableSources, RenewableShare };

/// Of one plant, kWh/a.
struct PlantEnergy {
    std::array<float, energyKinds.size()> delivered{};  ///< final energy, by `Energy`
    std::array<float, energyKinds.size()> primary{};
    CarrierEnergies carriers;
    ElectricSplit electric;
};

/// Holds one `T` for each kind of plant. Any other kind throws.
template <class T>
class PerPlant {
public:
    T& operator[](PlantKind kind) { return values_[placeOf(kind)]; }
    const T& operator[](PlantKind kind) const { return values_[placeOf(kind)]; }

private:
    static std::size_t placeOf(PlantKind kind) {
        if (kind < PlantKind::HotWater || kind > PlantKind::Ventilation)
            throw core::Error(core::errc::outOfRange, "C4701Variante: Anlagetyp nicht gefunden");
        return code(kind) - 1;
    }

    std::array<T, plantKinds.size()> values_{};
};

struct PlantResults {
    PerPlant<PlantEnergy> energy;
    Systematics systematics;
    QString systematicsOf;  ///< the variant whose plants gave `systematics`, empty while they are incomplete
    std::array<QString, 4> certificate;  ///< by `CertificateText`

    // These outlast a pass that does not reach their plant.
    PerPlant<float> gains;                 ///< what hot water and ventilation give the heating balance, kWh/(m²·a)
    PerPlant<QString> gainsOf;             ///< the variant whose strands gave `gains`
    PerPlant<std::array<bool, 4>> stages;  ///< by `Stage`: what the plant's last strand has

    void startPass();
    /// Adds a refreshed strand that serves `areaShare` of the building.
    void add(C4701Strang& strand, float areaShare);

    /// Over all plants, kWh/a.
    float carrierEnergy(Energy use, Carrier carrier) const;
    /// More than half of the final energy for hot water goes into direct electric heaters.
    bool bTWUeberwiegendStrom() const;

private:
    void addCertificateTexts(const C4701Strang& strand);
};

}  // namespace plant
