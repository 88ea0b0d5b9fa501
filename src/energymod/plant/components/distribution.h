/// Distribution: the pipes or ducts between generator and rooms, and their pump.
#pragma once

#include "energymod/plant/components/pipe_section.h"
#include "energymod/plant/components/pump.h"

#include <array>
#include <optional>
#include <vector>

namespace plant {

using PipeSections = std::optional<std::vector<C4701TS>>;

/// Removes the first section of that kind.
void RemoveTSByLeitungsTyp(PipeSections& sections, PipeKind kind);

/// Flow and return temperature, °C.
struct DesignTemperatures {
    float tV;
    float tR;
    bool operator==(const DesignTemperatures&) const = default;
};
/// The pairs that the standard tabulates, from the hottest.
inline constexpr std::array<DesignTemperatures, 4> standardTemperatures{{{90, 70}, {70, 55}, {55, 45}, {35, 28}}};

class C4701Verteilung : public Component {
public:
    bool bImportError = false;  ///< the branch that was read held parts that standard values rule out
    PipeSections TSNetz;
    Location OrtBereichV = Location::None;  ///< of the mains
    Location OrtBereichS = Location::None;  ///< of the risers
    Location OrtBereichA = Location::None;  ///< of the connections
    std::optional<C4701Pumpe> Pumpe;
    bool bDez = false;  ///< decentral

    Circulation TW_LaengeDef = Circulation::None;
    std::int32_t TW_TWB = 0;               ///< only carried through the XML
    PipeKind TW_DezLTyp = PipeKind::None;  ///< the one section of a decentral system
    bool TW_EHzg = false;                  ///< electric trace heating

    RiserLayout H_SLVerteilung = RiserLayout::None;
    PumpControl H_PumpenRegelung = PumpControl::None;
    float H_tV = 0;  ///< design flow temperature, °C
    float H_tR = 0;  ///< design return temperature, °C

    Basis CalcValue() const { return basis_; }
    /// Passes it on to the pump.
    void setCalcValue(Basis basis);
    void setTemperatures(DesignTemperatures temperatures);

    /// Brings sections and pump in line with the settings. With standard values they are made anew.
    void Refresh();

    /// Heat loss, the part of it that heats the building, and auxiliary energy. kWh/(m²·a)
    float qdWE();
    float qhdWE();
    float qdHE();
    void setQdWE(float value) { qdWE_ = value; }
    void setQhdWE(float value) { qhdWE_ = value; }
    void setQdHE(float value) { qdHE_ = value; }
    /// Mean temperature of a heating circuit, °C.
    float HKtm() const;
    QString getBeschreibung() const;

    void createXML(corelib::CZqXml& xml);
    void importXML(corelib::CZqXml& xml);

private:
    void rebuildFromStandard();
    void adjustHotWaterSections();
    /// Keeps a pump that is there already.
    void providePump(bool needed);
    bool isTraceHeated() const { return TW_EHzg && plantKind() == PlantKind::HotWater; }
    /// kWh/a
    float sumOverSections(const std::function<float(C4701TS&)>& term);
    void importPart(corelib::CZqXml& xml, const QString& name);

    Basis basis_ = Basis::Ignored;
    float qdWE_ = 0;
    float qhdWE_ = 0;
    float qdHE_ = 0;
};

}  // namespace plant
