/// The example project's hub, and one report of a variant, calculated as the print road calculates it.
#pragma once

#include "../example_fixture.h"
#include "energymod/reports/project/project_reports.h"

namespace energymod {

class BuildingPrint : public ExampleHub {
protected:
    /// Makes `variant` the current one, calculates it, and runs the report that `make` gives.
    void print(const QString& variant, const std::function<std::unique_ptr<report::Report>()>& make) {
        select(CVLIndizes_t_(variant));
        results = data->calcEnEVAll().value();
        printed = make();
        printed->run();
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

    energycalc::VariantResults results;
    std::unique_ptr<report::Report> printed;
};

}  // namespace energymod
