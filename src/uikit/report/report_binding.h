/// Fills the fields of a report from recordsets and data sources, with the settings that forms use.
///
///     binding.field(detail, {0, 0, 4000, 283}, {.field = "Name", .type = TypA});
///     binding.field(detail, {4000, 0, 1000, 283}, {.field = "Lambda", .decimals = 3});
///     binding.SetParam({materials});
#pragma once

#include "platform/report/report.h"
#include "uikit/manager/sources.h"
#include "uikit/report/row_events.h"

namespace uikit {

/// Keep it as a member of its report. The detail band prints once for each row of its fields' source;
/// the fields of other bands show the current record of theirs. Failures are shown, not thrown.
class CzqActiveReport {
public:
    /// `name` tells in error reports which report is meant.
    CzqActiveReport(report::Report& zqActiveReport, QString name) : report_(zqActiveReport), name_(std::move(name)) {}
    CzqActiveReport(const CzqActiveReport&) = delete;
    CzqActiveReport& operator=(const CzqActiveReport&) = delete;

    // Settings that name no source get source 1.
    report::TextBox& field(report::Section& section, const report::Box& box, datalink::ColumnSettings settings);
    report::CheckBox& checkBox(report::Section& section, const report::Box& box, const QString& caption,
                               datalink::ColumnSettings settings);

    /// Fills the fields outside the detail band and prepares that. A format handler that the detail band
    /// has by now runs after each line has been filled.
    void SetParam(Sources sources);
    /// Fills the fields outside the detail band again: those of `only`, or all.
    void PrintNoDetailValues(const report::Section* only = nullptr);
    /// Starts again at the first row.
    void PreparePrintDetailSection();
    /// The rows of the detail band, for supplying unbound columns; null if the band is not bound.
    const datalink::DatasourcePtr& GetDetSecZqDs() const { return rows_; }
    CZqAREvents& GetInstZqAREvents();
    /// Gives the detail band back its own handler and visibility.
    void Free();

private:
    struct BoundField {
        const report::Section* section;
        report::TextBox* control;
        datalink::ColumnSettings settings;
        int column = 0;  ///< in the rows of the detail band
    };

    void declare(const report::Section& section, report::TextBox& control, datalink::ColumnSettings settings);
    std::vector<BoundField*> detailFields();
    void bindRows(const std::vector<BoundField*>& fields);
    /// Fills the next line; false if there is none.
    bool formatLine();
    void clearLine();
    QString contextOf(const char* routine, const BoundField* field = nullptr) const;

    report::Report& report_;
    QString name_;
    std::vector<BoundField> fields_;
    Sources sources_;
    datalink::DatasourcePtr rows_;
    int row_ = 0;
    int totalRow_ = 0;
    std::optional<CZqAREvents> events_;
    CARBefDetSecParam_t_ line_;

    bool bound_ = false;
    bool detailWasVisible_ = true;
    std::function<void()> ownFormat_;
};

}  // namespace uikit
