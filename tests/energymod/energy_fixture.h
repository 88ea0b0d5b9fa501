/// A project "Haus" with the example's components and a new energy file, and its data hub.
#pragma once

#include "applib/modules/module_properties.h"
#include "applib/windows/message_list.h"
#include "corehub/database/row_table.h"
#include "energycalc/data/tables.h"
#include "energycalc/databases.h"
#include "energymod/hub/data_hub.h"
#include "support/components.h"
#include "support/windows.h"

namespace energymod {

/// The files, not yet opened.
struct EnergyProject {
    EnergyProject() {
        corelib::createDefaultEnvironment();
        partscalc::createCatalogue(corelib::ZqPaths().CatalogPath() + "/Katalog_BT.zq3");
        energycalc::createCatalogue(cataloguePath());
        partscalc::createExampleFile(file.sProjectPfad + "/Haus_BT.zq3");
        energycalc::createModuleFile(file.path());
    }

    static QString cataloguePath() { return corelib::ZqPaths().CatalogPath() + "/Katalog_EV.zq3"; }

    const applib::ModuleFile file{"EV", testing_support::tempPath("Haus.zq3"), "Haus"};
};

/// Makes a variant a cube of 500 m³ with 280 m² of wall, a roof, a floor and 30 m² of south windows, all in
/// its facade "Bauteile". It calculates without a message.
inline void enterHouse(const CData_t_& data, const QString& variant = "Variante 1") {
    using namespace energycalc;
    using testing_support::put;
    auto add = [&, line = 0](BtBauteilArt_t_ kind, EvBauteilTyp_t_ position, double area, double u,
                             testing_support::NamedValues more = {}) mutable {
        more.insert(more.end(),
                    {{"ElTyp", kind}, {"eBauteilTyp", position}, {"AnzBT", 1}, {"A_BT", area}, {"k_Wert", u}});
        put(data.EVCalc().Didiraz(), {variant, "Bauteile", ++line}, more);
    };
    data.transact([&] {
        put(data.Variante(), {variant}, {{"fVolumen", 500}});
        add(ZQ_BA_Aussenwand, EV_Aussenwand, 280, 0.25, {{"Neigung", 90}, {"HiRichtu", ZQ_HR_Nord}});
        add(ZQ_BA_Aussenfenster, EV_Aussenfenster, 30, 1.3,
            {{"Neigung", 90}, {"HiRichtu", ZQ_HR_Sued}, {"gVergl", 0.6}, {"fF_S", 0.9}, {"Gl_Anteil", 70}});
        add(ZQ_BA_Dach, EV_Dachgeschossdecke, 80, 0.2);
        add(ZQ_BA_Fussboden, EV_WandDeckeUnbeheizt, 80, 0.35);
    });
}

/// Everything that a whole calculation reads and writes: the variants and their results, the facades, the
/// components and their measures, the plants.
struct StoredResults {
    explicit StoredResults(const CData_t_& data) {
        corehub::CZqConnection& file = *data.EVCalc().ZqConnection(corelib::ZqDbKind_Project);
        variants = corehub::RowTable<energycalc::EvVariante_t_>(file).read();
        facades = corehub::RowTable<energycalc::EvFassade_t_>(file).read();
        components = corehub::RowTable<energycalc::EvBauteil_t_>(file).read();
        plants = corehub::RowTable<energycalc::EvAnlage_t_>(file).read();
        strands = corehub::RowTable<energycalc::EvStrang_t_>(file).read();
    }
    bool operator==(const StoredResults&) const = default;

    std::vector<energycalc::EvVariante_t_> variants;
    std::vector<energycalc::EvFassade_t_> facades;
    std::vector<energycalc::EvBauteil_t_> components;
    std::vector<energycalc::EvAnlage_t_> plants;
    std::vector<energycalc::EvStrang_t_> strands;
};

/// The hub without a window. `select` stands in for the tree.
class EnergyHub : public testing::Test, protected EnergyProject {
protected:
    EnergyHub() { reopen(); }

    void reopen() {
        data.reset();
        data = std::make_unique<CData_t_>(properties);
        QObject::connect(data.get(), &CData_t_::OnGetTreeSelVLIndizes,
                         [this](CVLIndizes_t_& node) { node = selected; });
        QObject::connect(data.get(), &CData_t_::OnSetTreeSelNode, [this](const CVLIndizes_t_& node) { select(node); });
    }

    void select(const CVLIndizes_t_& node) {
        selected = node;
        data->setVariante(node);
    }

    forms::Bar bar;
    applib::CZqModulProp properties{file, bar};
    std::unique_ptr<CData_t_> data;
    CVLIndizes_t_ selected{"Variante 1"};
};

}  // namespace energymod
