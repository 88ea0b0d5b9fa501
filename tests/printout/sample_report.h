/// A report that shows what the kit offers, and a project to print it in. Copy from it.
#pragma once

#include "platform/report/report.h"
#include "printout/frame/report_frame.h"
#include "printout/print_service.h"
#include "support/database.h"

namespace sample {

struct Component {
    QString facade;
    QString name;
    double area;    ///< m²
    double uValue;  ///< W/(m²·K)

    double loss() const { return area * uValue; }
};

std::vector<Component> components();

/// A form, a grouped table over more than one page, and charts.
class EnvelopeReport : public report::Report {
public:
    explicit EnvelopeReport(const std::vector<Component>& components);

private:
    void addBuilding(double area, double loss);
    void addComponents(const std::vector<Component>& components);
    void addFacades(const std::vector<Component>& components);
    void addCharts();
};

/// The project "Müllerhof" with a module file "Haus" and a print service for it.
struct Project {
    Project();

    void setOptions(std::initializer_list<std::pair<QString, core::Variant>> values);
    /// A logo, a header text, two addresses and a description.
    void furnish();
    /// The description page and the `EnvelopeReport`.
    static void addParts(printout::ReportFrame& frame);

    testing_support::TestDatabase projectFile;
    testing_support::TestDatabase moduleFile;
    printout::CZqPrint service;
};

}  // namespace sample
