#include "energymod/reports/driver/report_sequence.h"

#include "corehub/database/connection.h"
#include "energymod/hub/data_hub.h"
#include "energymod/plant/strand/strand.h"
#include "energymod/plant/variant/assessment.h"
#include "energymod/reports/driver/print_driver.h"
#include "printout/frame/report_frame.h"

namespace energymod {
namespace {

using Parts = std::map<StepsKL_t_, MakeReport>;

/// The sheets of a plant's strands: either one report for the plant, or three sheets for each strand from the
/// first one's step on.
struct StrandLoop {
    plant::PlantKind kind;
    StepsKL_t_ plant;
    StepsKL_t_ firstSheet;
};
constexpr StrandLoop strandLoops[] = {{plant::PlantKind::HotWater, sklTWAnlage, sklTWErgebWE},
                                      {plant::PlantKind::Ventilation, sklLAnlage, sklLErgebWE},
                                      {plant::PlantKind::Heating, sklHAnlage, sklHErgebWE}};
constexpr int sheetsPerStrand = 3;

std::unique_ptr<report::Report> make(const Parts& parts, StepsKL_t_ step, PrintContext& context) {
    const auto part = parts.find(step);
    return part == parts.end() ? nullptr : part->second(context);
}

/// The sheets of each strand of one plant. The plant is assessed once more on its own, as its sheets need.
class StrandRun : public report::Sequence {
public:
    StrandRun(const Parts& parts, const PrintContext& variant, const StrandLoop& loop) {
        plant::C4701Variante& plants = variant.EVPrint.data().EVCalc4701();
        if (!plants.setAnlage(loop.kind))
            return;
        plants.Calc(loop.kind);
        if (!plants.FirstStrang())
            return;
        const bool certificate = variant.EVPrint.ErnergieAusweis();
        do {
            PrintContext& context = strands_.emplace_back(variant);
            context.Strang = plants.getAktStrang();
            // The certificate rates electricity with its full primary-energy factor.
            if (certificate && context.Strang)
                context.Strang->bfpRed = false;
        } while (plants.NextStrang());
        for (PrintContext& context : strands_)
            for (int sheet = 0; sheet < sheetsPerStrand; ++sheet)
                addStep([&parts, &context, step = StepsKL_t_(loop.firstSheet + sheet)] {
                    return make(parts, step, context);
                });
    }

private:
    std::deque<PrintContext> strands_;
};

/// The reports of one variant. Made when its turn comes: it positions the tables on the variant and calculates it.
class VariantRun : public report::Sequence {
public:
    VariantRun(const Parts& parts, CEVPrint_t_& EVPrint, const PrintedVariant& variant, bool several)
        : context_{.EVPrint = EVPrint} {
        CData_t_& data = EVPrint.data();
        data.Variante()->readBlockOf({variant.Variante});
        data.EVCalc4701().setVariante(variant.Variante);
        manual_ = data.isManuellHeizwaerme();
        const std::optional<energycalc::VariantResults> results = data.calcEnEVAllUnshown();
        if (!results)
            throw core::Error(core::errc::invalidArgument,
                              "Die Variante \"" + variant.Variante + "\" kann nicht berechnet werden.");
        results_ = *results;
        context_.vCalcData = &results_;
        if (several)
            context_.sTOCPath = {"Variante " + variant.Variante.trimmed()};
        // What the sheets work out beyond the whole calculation is not to be stored.
        untouched_ = std::make_unique<corehub::Transaction>(EVPrint.ZqCnEV());

        const auto add = [&](StepsKL_t_ step, std::function<bool()> wanted) {
            addStep([this, &parts, step, wanted = std::move(wanted)]() -> std::unique_ptr<report::Report> {
                return wanted() ? make(parts, step, context_) : nullptr;
            });
        };
        CEVPrint_t_* print = &EVPrint;
        add(sklVariante, [print] { return print->DruckeVarianten(); });
        // Where only the envelope is checked no balance is made, so neither its chart nor its table is printed; the
        // envelope's details still are.
        const bool balanced = !manual_ && results_.fullRun;
        add(sklVariantenGrafik, [balanced, print] { return print->DruckeVariantenGrafik() && balanced; });
        add(sklMonatsbilanzen, [balanced, print] { return print->DruckeMonatsbilanzen() && balanced; });
        add(sklTransWB, [this, print] { return print->DruckeMonatsbilanzenDetails() && !manual_; });
        add(sklFassaden, [this, print] { return print->DruckeFassaden() && !manual_ && hasComponents(); });
        add(sklEnergiebedarfsausweis, [print] { return print->DruckeEnBeAuswNormTemp(); });
        add(sklWaermebedarfsausweis, [print] { return print->DruckeEnBeAuswNiedTemp(); });
        // Where only the envelope is checked, as for a small building to be erected, no demand is worked out for the
        // plants either, as for a low inside temperature: their sheets would show demands of 0. A small existing
        // building is balanced, and its plants are assessed and printed.
        assessed_ = results_.fullRun;
        for (StepsKL_t_ step : {sklBewEing, sklBewSysBesch, sklBewErgeb})
            add(step, [this, print] { return print->DruckeAnlagenbewertung() && assessed_; });
        add(sklBewSysBeschDet, [this, print] { return print->DruckeDetStrang() && assessed_; });
        for (const StrandLoop& loop : strandLoops)
            addStep([this, &parts, &loop]() -> std::unique_ptr<report::Report> {
                if (!context_.EVPrint.DruckeDetStrang() || !assessed_)
                    return nullptr;
                strandsPrinted_ = true;
                if (parts.contains(loop.plant))
                    return make(parts, loop.plant, context_);
                return std::make_unique<StrandRun>(parts, context_, loop);
            });
        // The assessment of a single plant leaves partial results behind.
        addStep([this]() -> std::unique_ptr<report::Report> {
            if (strandsPrinted_)
                context_.EVPrint.data().EVCalc4701().Calc();
            return nullptr;
        });
    }

private:
    /// Looks facade by facade, as reading all components of a large variant only to see one would take long.
    bool hasComponents() const {
        const energycalc::ZqCalc& calc = context_.EVPrint.data().EVCalc();
        const QString variant = context_.EVPrint.data().Variante()->text("Variante");
        const corelib::RecordsetPtr facades = calc.Fassade()->clone();
        const corelib::RecordsetPtr components = calc.Didiraz()->clone();
        facades->readBlockOf({variant});
        for (bool more = facades->First(); more; more = facades->Next())
            if (components->readBlockOf({variant, facades->text("Fassade")}))
                return true;
        return false;
    }

    PrintContext context_;
    energycalc::VariantResults results_;
    bool manual_ = false;
    bool assessed_ = false;  ///< whether the variant was balanced, and so its plants assessed
    bool strandsPrinted_ = false;
    std::unique_ptr<corehub::Transaction> untouched_;
};

}  // namespace

void addReportSequence(printout::ReportFrame& frame, CEVPrint_t_& EVPrint, const Parts& parts) {
    // Stopping is the frame's own: the preview's close button cancels it, and it then starts no further step.
    EVPrint.CreateZqDsVariante();
    frame.addDescription();
    frame.addStep([&parts, &EVPrint]() -> std::unique_ptr<report::Report> {
        PrintContext context{.EVPrint = EVPrint};
        return EVPrint.DruckeProjektDaten() ? make(parts, sklProjektDaten, context) : nullptr;
    });
    const std::vector<PrintedVariant>& variants = EVPrint.ZqDsVariante();
    for (const PrintedVariant& variant : variants)
        frame.addStep([&parts, &EVPrint, variant, several = variants.size() > 1] {
            return std::make_unique<VariantRun>(parts, EVPrint, variant, several);
        });
}

}  // namespace energymod
