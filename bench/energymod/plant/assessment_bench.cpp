/*
 * Times the whole calculation, balance and plants, on generated projects and bounds how it may
 * grow with the facades and strands and with the variants in the file. The module is project and
 * hub in one: it fills the file with strands in a single transaction and hands itself to the plant
 * model as the way to the energy data. Each round edits the volume first and then calculates, so
 * there is a change to work on.
 */
#include "corelib/messages/message_list.h"
#include "energymod/plant/strand/defaults.h"
#include "energymod/plant/variant/assessment.h"
#include "energymod/plant/variant/hub.h"
#include "support/energy_project.h"
#include "support/ratio.h"

namespace {

using namespace plant;

class Module : public bench::EnergyProject, public PlantHub {
public:
    Module(int variantCount, int facadeCount, int strandCount) : EnergyProject(variantCount, facadeCount) {
        corehub::Transaction transaction(file());
        model_.InitClass(*this, messages_);
        for (int variant = 0; variant < variantCount; ++variant) {
            model_.setVariante(QString::number(variant));
            energy().Variante()->setValue("eLuftAnlage", code(AirSystem::SupplyAndExhaust));
            energy().Variante()->update();
            for (PlantKind kind : plantKinds) {
                for (int strand = 0; strand < strandCount; ++strand)
                    addStrand(QString::number(variant), kind, QString("Strang %1").arg(strand));
            }
        }
        transaction.commit();
    }

    energycalc::ZqCalc& EVCalc() override { return energy(); }
    void addPlausText(const QString& text) override { benchmark::DoNotOptimize(text); }
    void showMessages() override { benchmark::DoNotOptimize(messages_); }
    QString projectFolder() const override { return QDir::tempPath(); }

    std::optional<energycalc::VariantResults> calcEnEVAll() override {
        corehub::Transaction transaction(file());
        energy().startMessages();
        // The balance runs before the plants, and this first result is dropped; the one returned
        // is fetched after the plant calculation and the commit.
        energy().getCalcResultsVariante();
        model_.Calc();
        transaction.commit();
        return energy().getCalcResultsVariante(false);
    }

private:
    corehub::CZqConnection& file() { return *energy().ZqConnection(corelib::ZqDbKind_Project); }

    /// With the heat pumps that make strands ask about each other.
    void addStrand(const QString& variant, PlantKind kind, const QString& name) {
        model_.createDefaultStrang(variant, kind, name);
        const auto strand = model_.getAktStrang();
        if (kind == PlantKind::Ventilation) {
            strand->Venti = getDefaultVenti(*strand);
            strand->Erzeuger.add(getDefaultErzeuger(*strand, GeneratorKind::AirAirPump));
        } else if (kind == PlantKind::Heating) {
            ReplaceErzeuger(strand->Erzeuger, getDefaultErzeuger(*strand, GeneratorKind::ExhaustWaterPump));
        }
        // The generators above were set on the strand object only; this call stores them, so it
        // has to come last.
        strand->saveXMLInDatabase();
    }

    corelib::CZqErrList messages_;
    C4701Variante model_;
};

/// Balance and plants of one variant after its volume was edited.
bench::Body recalculate(int variantCount, int facadeCount, int strandCount) {
    return [=](benchmark::State& state) {
        Module module(variantCount, facadeCount, strandCount);
        const auto edit = [&] {
            module.editVolume();
            benchmark::DoNotOptimize(module.calcEnEVAll());
        };
        // One untimed run, so that work done only the first time stays out of the rounds.
        edit();
        for ([[maybe_unused]] auto iteration : state)
            edit();
    };
}

// Facades and strands both grow tenfold. The bound of 12 leaves room for linear growth, while
// strands that each looked at all the others would tend towards 100 times the work.
const bench::Ratio size("Whole calculation: 20 facades and 10 strands per plant : 2 and 1", 12, recalculate(1, 20, 10),
                        recalculate(1, 2, 1));
// One variant is recalculated in both, so 19 more in the file may add at most a fifth.
const bench::Ratio variants("Whole calculation: 20 : 1 variants in the file", 1.2, recalculate(20, 20, 10),
                            recalculate(1, 20, 10));

}  // namespace
