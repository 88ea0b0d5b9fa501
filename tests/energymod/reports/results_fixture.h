/// The example project's hub, and its reports strung together in the order in which the print road runs them.
#pragma once

#include "../example_fixture.h"
#include "energymod/plant/strand/strand.h"
#include "energymod/plant/variant/assessment.h"
#include "energymod/reports/project/project_reports.h"
#include "energymod/reports/sheets/sheet_report.h"
#include "platform/report/export/export.h"
#include "platform/report/sequence.h"

namespace energymod {

class ExamplePrint : public ExampleHub {
protected:
    using Steps = std::function<void(report::Sequence&, const report::ContentsPath&)>;

    /// Calculates each variant as the print road does, then adds the steps of `perVariant` for it.
    void printVariants(const QStringList& variants, const Steps& perVariant, const Steps& before = {}) {
        auto sequence = std::make_unique<report::Sequence>();
        if (before)
            before(*sequence, {});
        for (const QString& name : variants) {
            sequence->addStep([this, name]() -> std::unique_ptr<report::Report> {
                select(CVLIndizes_t_(name));
                results = data->calcEnEVAll().value();
                return nullptr;
            });
            perVariant(*sequence,
                       variants.size() < 2 ? report::ContentsPath{} : report::ContentsPath{"Variante " + name});
        }
        printed = std::move(sequence);
        printed->run();
    }

    void addBuildingReports(report::Sequence& sequence, const report::ContentsPath& prefix) {
        sequence.addStep([this, prefix] { return std::make_unique<zqrptVarianten_t_>(*data, prefix, results); });
        sequence.addStep([this, prefix] { return std::make_unique<zqrptVariantenGrafik_t_>(results, prefix); });
        sequence.addStep([this, prefix] { return std::make_unique<zqrptMonatsbilanzen_t_>(results, prefix); });
        sequence.addStep([this, prefix] { return std::make_unique<zqrptTransWB_t_>(results, prefix); });
        sequence.addStep([this, prefix]() -> std::unique_ptr<report::Report> {
            if (!zqrptFassaden_t_::hasComponents(*data))
                return nullptr;
            return std::make_unique<zqrptFassaden_t_>(*data, prefix);
        });
    }

    /// The form of the variant and the sheets of every strand, hot water before ventilation before heating.
    void addAssessment(report::Sequence& sequence, const report::ContentsPath& prefix) {
        using plant::PlantKind;
        plant::C4701Variante& variant = data->EVCalc4701();
        sequence.addStep([this, prefix] { return std::make_unique<zqrpt4701BewEing>(*data, prefix); });
        sequence.addStep([&variant] { return std::make_unique<zqrpt4701BewSysBesch>(variant); });
        sequence.addStep([&variant] { return std::make_unique<zqrpt4701BewErgeb>(variant); });
        sequence.addStep([&variant, prefix] { return std::make_unique<zqrpt4701BewSysBeschDet>(variant, prefix); });
        for (PlantKind kind : {PlantKind::HotWater, PlantKind::Ventilation, PlantKind::Heating}) {
            sequence.addStep([&variant, kind, prefix] { return strandSheets(variant, kind, prefix, false); });
        }
    }

    void printEverything(const QStringList& variants = {"Standard", "Effizienz"}) {
        printVariants(
            variants,
            [this](report::Sequence& s, const report::ContentsPath& p) {
                addBuildingReports(s, p);
                addAssessment(s, p);
            },
            [this](report::Sequence& s, const report::ContentsPath&) {
                s.addStep([this] { return std::make_unique<zqrptProjektDaten_t_>(*data, true); });
            });
    }

    /// Every page as text, one after the other.
    QString text() const {
        QString all;
        for (const report::Page& page : printed->document().pages)
            all += page.plainText() + "\f";
        return all;
    }

    QStringList contents() const {
        QStringList entries;
        for (const report::ContentsEntry& entry : printed->document().contents)
            entries << entry.path.join(" > ");
        return entries;
    }

    /// For looking at: OMNIVAR_REPORT_PDF names a folder.
    void keepPdf(const QString& name) const {
        if (const QString folder = qEnvironmentVariable("OMNIVAR_REPORT_PDF"); !folder.isEmpty())
            report::exportDocument(printed->document(), report::Format::Pdf, folder + "/" + name + ".pdf");
    }

    energycalc::VariantResults results;
    std::unique_ptr<report::Sequence> printed;
};

}  // namespace energymod
