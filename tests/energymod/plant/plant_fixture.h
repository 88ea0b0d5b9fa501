/// A variant with typed floor area and demands in a real energy file, and a hub that calculates it.
#pragma once

#include "energymod/plant/strand/defaults.h"
#include "energymod/plant/variant/assessment.h"
#include "energymod/plant/variant/hub.h"
#include "energymod/plant/variant/plant_tables.h"
#include "support/energy.h"

namespace plant {

using namespace testing_support;
using testing::ElementsAre;
using testing::IsEmpty;

inline constexpr PlantKind TW = PlantKind::HotWater;
inline constexpr PlantKind H = PlantKind::Heating;
inline constexpr PlantKind L = PlantKind::Ventilation;

/// A strand document around these branches, as the strand writes it.
inline QString document(const QString& branches) {
    return "<Talvero version=\"100\">" + branches + "</Talvero>";
}

/// Appends the standard's generator of that kind, in place of the one in that slot.
template <class Generator = C4701Erzeuger>
Generator& addGenerator(C4701Strang& strand, GeneratorKind kind, Slot slot = Slot::Base) {
    const GeneratorPtr generator = getDefaultErzeuger(strand, kind);
    generator->ID = slot;
    RemoveErzeugerByID(strand.Erzeuger, slot);
    strand.Erzeuger.add(generator);
    return dynamic_cast<Generator&>(*generator);
}

/// The default strand of a dwelling with 150 m², in no table.
struct LoneStrand : C4701Strang {
    explicit LoneStrand(PlantKind kind) {
        An = 150;
        Qabs = An * (kind == TW ? 12.5f : 60);
        qh_H = 60;
        bIsWohngebaeude = true;
        eLuftAnlage = AirSystem::SupplyAndExhaust;
        createDefaultValues(kind);
    }
};

class PlantTest : public testing::Test, public EnergyFile, public PlantHub {
public:
    static constexpr int typedSizes = energycalc::EV_AnUser | energycalc::EV_QTWUser | energycalc::EV_QHUser;

    PlantTest() {
        put(energy.Projekt(), {1});
        put(energy.Variante(), {"V"}, {{"eFlag", typedSizes}, {"fVolumen", 500}});
        setBuilding(150, 60);
        model.InitClass(*this, messages);
    }

    energycalc::ZqCalc& EVCalc() override { return energy; }
    void addPlausText(const QString& text) override {
        if (!doubts.contains(text))
            doubts << text;
    }
    void showMessages() override { shownMessages = linesOf(messages); }
    QString projectFolder() const override { return tempPath("Haus.zq3"); }
    std::optional<energycalc::VariantResults> calcEnEVAll() override {
        doubts.clear();
        energy.startMessages();
        energy.getCalcResultsVariante();
        model.Calc();
        return energy.getCalcResultsVariante(false);
    }

    void setVariant(const NamedValues& values) { put(energy.Variante(), {"V"}, values); }
    void setBuilding(float area, float heatingDemand) {
        setVariant({{"fAN", area}, {"fQh", area * heatingDemand}, {"fQTW", area * 12.5f}});
    }

    /// Makes the default strand anew and stores it as `edit` leaves it.
    void define(PlantKind kind, const std::function<void(C4701Strang&)>& edit = {}, const QString& name = "Strang 1") {
        model.createDefaultStrang("V", kind, name);
        const auto strand = model.getAktStrang();
        if (edit)
            edit(*strand);
        strand->saveXMLInDatabase();
    }

    /// Calculates, and gives the factor that the variant's row then holds.
    float storedFactor() {
        calcEnEVAll();
        return energy.Variante()->single("feP");
    }

    std::vector<StrandRow> rows(PlantKind kind) { return model.tables().strands(TableSet::Project, kind); }
    void setRow(PlantKind kind, const QString& name, const NamedValues& values) {
        put(energy.Strang(corelib::ZqDbKind_Project), {"V", AnlageKeyEnumToStr(kind), name}, values);
    }

    void addProduct(const QString& group, const QString& xml) {
        corelib::Values keys;
        corelib::RecordsetPtr table;
        for (const auto& [name, key] : NamedValues{
                 {"EVC_Prod", group}, {"EVC_ProdHerst", "ABC"}, {"EVC_ProdHauptI", 1}, {"EVC_ProdHauptII", 2}}) {
            keys.push_back(key);
            table = energy.ZqConnection(corelib::ZqDbKind_Catalog)->getTable(name);
            put(table, keys);
        }
        put(table, keys, {{"XML", xml}});
    }
    static inline const ProductKey productKey{"ABC", 1, 2};

    corelib::CZqErrList messages;
    QStringList shownMessages;
    QStringList doubts;
    C4701Variante model;
};

}  // namespace plant
