/// The reports of the building-components module: materials, the summary of the components and their details.
/// Each is laid out from rows that were read before (`component_rows.h`).
#pragma once

#include "partsmod/reports/component_rows.h"
#include "platform/report/sequence.h"

namespace corehub {
class Transaction;
}

namespace datalink {
class CEnumsCollection;
}

namespace printout {
class ReportFrame;
}

namespace partsmod {

class CBTPrint_t_;

/// The materials by material group; a group that comes again after another starts anew.
class zqrptBTBaustoffe_t_ : public report::Report {
public:
    zqrptBTBaustoffe_t_(const std::vector<rows::Material>& materials, const datalink::CEnumsCollection& groups,
                        const report::ContentsPath& path = {});
};

/// A table for each element group: weight, U-value, its correction and the corrected value.
class zqrptBTBauteileZus_t_ : public report::Report {
public:
    zqrptBTBauteileZus_t_(const std::vector<rows::SummaryTable>& tables, const datalink::CEnumsCollection& groups,
                          const report::ContentsPath& path = {});
};

/// A wall, floor or roof: climate, layers with temperatures and pressures, U-value, water and the two charts.
class zqrptBTDetWSchicht_t_ : public report::Report {
public:
    struct Charts {
        bool temperature = true;
        bool glaser = true;
    };

    zqrptBTDetWSchicht_t_(const rows::Wall& wall, bool newPage, Charts charts);

private:
    void addClimate(const rows::Wall& wall);
    void addLayers(const rows::Wall& wall);
    void addResults(const rows::Wall& wall);
    void addChart(const QString& caption, chart::Chart chart);
};

/// The sheet of a window or door, in three columns: general data, heating load and cooling load.
class zqrptBTDetFensterSub_t_ : public report::Report {
public:
    explicit zqrptBTDetFensterSub_t_(const rows::Window& window);
};

/// The partial areas of a multi-surface element, and its U-value.
class zqrptBTDetMehrfl_t_ : public report::Report {
public:
    explicit zqrptBTDetMehrfl_t_(const rows::MultiSurface& element);
};

/// The rows of an element group.
class zqrptBTDetEG_t_ : public report::Report {
public:
    explicit zqrptBTDetEG_t_(const rows::ElementGroup& group);
};

/// The details of every element group that has elements, or of the current element alone. Each group begins
/// on a new page, but for the first, and each wall, floor and roof too.
class zqrptBTDetBauteile_t_ : public report::Sequence {
public:
    explicit zqrptBTDetBauteile_t_(const CBTPrint_t_& BTPrint, const report::ContentsPath& path = {});
    ~zqrptBTDetBauteile_t_() override;

private:
    /// The group's part; none if it has nothing to print.
    std::unique_ptr<report::Report> groupReport(BtElemGroup_t_ group);

    const CBTPrint_t_& print_;
    report::ContentsPath path_;
    bool first_ = true;
    /// The values of every element calculated for the print, stored in one go once the last one has printed.
    std::unique_ptr<corehub::Transaction> calculated_;
};

/// Adds to the main report what the print driver's choices ask for: the description page, the materials, the
/// summary and the details.
void addComponentReports(printout::ReportFrame& frame, const CBTPrint_t_& BTPrint);

/// Whether the details have anything to print: the current element, or any element with details.
bool hasDetails(const CBTPrint_t_& BTPrint);

}  // namespace partsmod
