/*
 * Binds report fields to data sources and drives the detail band row by row. Fields are declared
 * first; SetParam then fills those outside the detail band once, resolves one common row source
 * for those inside it and puts its own format handler on the band. Each call of that handler fills
 * one line through formatLine and asks for another, until no line is left. Free undoes the
 * takeover but keeps the declared fields, so SetParam can bind them again.
 */
#include "uikit/report/report_binding.h"

#include "datalink/source/datasource.h"
#include "platform/core/error_context.h"

namespace uikit {
namespace {

using namespace datalink;

bool isNumberType(eTyp type) {
    return type == TypI || type == TypF || type == TypDouble;
}

void SetARCtrlValue(const ColumnSettings& settings, report::TextBox& control, const core::Variant& shown) {
    auto* checkBox = dynamic_cast<report::CheckBox*>(&control);
    const bool isFlag = settings.type == TypB || settings.type == TypBF;
    // A flag type needs a check box and a check box needs a flag type; an enum is refused for
    // either.
    if (settings.type == TypEnum || isFlag != (checkBox != nullptr))
        throw core::Error("Nicht zulässiger eTyp ");
    if (checkBox) {
        checkBox->checked = shown.hasValue() && shown.toBool();
        return;
    }
    const QString text = shown.hasValue() ? shown.toString() : QString();
    // Text that parses as a number is set together with the number and its decimals, which are 0
    // for TypI whatever the settings say. Text that doesn't parse is set as it is.
    if (const auto number = isNumberType(settings.type) ? core::parseNumber(text) : std::nullopt)
        control.setText(text, {*number, settings.type == TypI ? 0 : settings.decimals});
    else
        control.setText(text);
}

}  // namespace

report::TextBox& CzqActiveReport::field(report::Section& section, const report::Box& box, ColumnSettings settings) {
    report::TextBox& control = section.field(box);
    if (GetColAlignment(settings) == ColAlignment::Right)
        control.right();
    // The settings are moved away here, so the alignment has to be read from them before.
    declare(section, control, std::move(settings));
    return control;
}

report::CheckBox& CzqActiveReport::checkBox(report::Section& section, const report::Box& box, const QString& caption,
                                            ColumnSettings settings) {
    report::CheckBox& control = section.checkBox(box, caption);
    // Other types become TypB, since SetARCtrlValue throws for a check box whose type is no flag.
    if (settings.type != TypBF)
        settings.type = TypB;
    declare(section, control, std::move(settings));
    return control;
}

void CzqActiveReport::declare(const report::Section& section, report::TextBox& control, ColumnSettings settings) {
    control.name = settings.field;
    if (settings.source == 0)
        settings.source = 1;
    // The section and the control are kept by address, so both must outlive this entry.
    fields_.push_back({&section, &control, std::move(settings)});
}

void CzqActiveReport::SetParam(Sources sources) {
    // Without this, a second call would take the handler installed below for the report's own, and
    // that handler would then call itself without end.
    Free();
    sources_ = std::move(sources);
    bound_ = true;
    detailWasVisible_ = report_.detail.visible;
    ownFormat_ = std::exchange(report_.detail.onFormat, [this] {
        bool filled = false;
        if (rows_)
            core::guarded("CzqActiveReport->m_zqDetailSection_Format", [&] { filled = formatLine(); });
        // With three rows and no event handler, the first three calls fill a line and ask for
        // another; the fourth fills none and so ends the band. A failure in formatLine leaves
        // `filled` false and ends it too.
        if (filled)
            report_.detail.printAgain();
        // The report's own handler sees each filled line, but not the last call that finds no row.
        // If no rows are bound, it runs as if the band had never been taken over.
        if (ownFormat_ && (filled || !rows_))
            ownFormat_();
    });
    PrintNoDetailValues();
    PreparePrintDetailSection();
}

void CzqActiveReport::Free() {
    // Nothing is restored unless SetParam saved it, so a call without a binding, or a second one,
    // does no harm.
    if (!std::exchange(bound_, false))
        return;
    report_.detail.visible = detailWasVisible_;
    report_.detail.onFormat = std::exchange(ownFormat_, {});
    rows_.reset();
    sources_.clear();
}

CZqAREvents& CzqActiveReport::GetInstZqAREvents() {
    return events_ ? *events_ : events_.emplace();
}

QString CzqActiveReport::contextOf(const char* routine, const BoundField* field) const {
    return QString("CzqActiveReport->%1 (ActiveReport: %2%3)\r\n")
        .arg(routine, name_, field ? ", AR-Field: " + field->control->name : "");
}

void CzqActiveReport::PrintNoDetailValues(const report::Section* only) {
    for (const BoundField& field : fields_) {
        // The detail band is filled line by line in formatLine, so its fields are passed over even
        // if `only` names that band.
        if (field.section == &report_.detail || (only && field.section != only))
            continue;
        const bool filled = core::guardedWith(contextOf("PrintNoDetailValues", &field), [&] {
            const Resolution resolved =
                CheckDatasource(CZQCMProperties(field.control->name, {field.settings}), sources_);
            const datalink::DatasourcePtr& datasource = resolved.datasource;
            const int column = resolved.column;
            // A field of the wrong type is reported as a binding fault and printed all the same, as are the
            // fields after it.
            core::guarded("mZQControlManager->CheckDatasource", [&] { CheckDatatyp(*datasource, column); });
            // A recordset without a record, or a variable that was never set, prints as nothing.
            const bool isSet = datasource->ValueNoConv(column).hasValue();
            SetARCtrlValue(datasource->ZqCMProperties().column(column), *field.control,
                           isSet ? datasource->ValueColRow(column) : core::Variant());
        });
        // The first field that can't be filled ends the loop; the ones declared after it keep what
        // they showed.
        if (!filled)
            return;
    }
}

// The pointers lead into `fields_`, so they hold only until the next field is declared.
std::vector<CzqActiveReport::BoundField*> CzqActiveReport::detailFields() {
    std::vector<BoundField*> fields;
    for (BoundField& field : fields_)
        if (field.section == &report_.detail)
            fields.push_back(&field);
    return fields;
}

void CzqActiveReport::PreparePrintDetailSection() {
    // The old rows go first: if the binding below fails, the band counts as unbound instead of
    // printing from the former source.
    rows_.reset();
    row_ = 0;
    const std::vector<BoundField*> fields = detailFields();
    if (report_.detail.visible && !fields.empty())
        core::guardedWith(contextOf("PreparePrintDetailSection"), [&] { bindRows(fields); });
}

void CzqActiveReport::bindRows(const std::vector<BoundField*>& fields) {
    std::vector<ColumnSettings> columns;
    for (const BoundField* field : fields)
        columns.push_back(field->settings);
    auto rows = std::make_shared<CZQCMDatasource>(std::move(columns));
    if (DatasourcePtr prepared = CheckZqDatasourceOverCols(sources_, *rows, false))
        rows = std::move(prepared);
    if (rows->GetCountCols() < std::ssize(fields))
        throw core::Error(core::errc::objectBase, "Spaltenzahl in der direkt übergebenen ZqCMDatasource ist kleiner "
                                                  "als die Anzahl der Felder in der Detailsektion");
    for (BoundField* field : fields) {
        field->column = rows->GetIndexCol(field->settings.field);
        CheckDatatyp(*rows, field->column);
    }
    // Set last, so that a failed check above leaves no half-bound rows behind.
    rows_ = std::move(rows);
}

bool CzqActiveReport::formatLine() {
    RowValues changed(rows_->GetCountCols());
    // The old EmptyRow is read as an argument before init resets the struct, so it survives as
    // WasLastRowEmpty while the wishes start as false.
    line_.init(row_, totalRow_, line_.EmptyRow);
    if (events_)
        events_->REBefPrRowDetSec(line_, changed);

    // Counted only now: the handler may have added rows.
    const int count = rows_->GetCountRows();
    // Decided while the first row is still due: a source without rows hides the band.
    if (row_ == 0)
        report_.detail.visible = count > 0;
    // `row_` stays, so the row that was due comes with the next call.
    if (line_.EmptyRow) {
        clearLine();
        ++totalRow_;
        return true;
    }
    // Past the last row a line is printed only on request. The handler has to stop setting AddRow
    // at some point, or the band never ends.
    if (row_ >= count && !line_.AddRow)
        return false;

    // An added line has no row to read, so it shows just what the handler put into `changed`.
    const RowValues values = row_ < count ? rows_->GetRowValues(row_) : RowValues(changed.size());
    for (const BoundField* field : detailFields()) {
        const int column = field->column;
        SetARCtrlValue(rows_->ZqCMProperties().column(column), *field->control,
                       changed.at(column).isEmpty() ? values.at(column) : changed.at(column));
        if (events_)
            field->control->bold(line_.Bold);
    }
    // The row number also grows for added lines and so can pass `count`. With IgnoreZqDsRow it
    // stands still, and the handler must drop that wish for the band to move on.
    row_ += line_.IgnoreZqDsRow ? 0 : 1;
    ++totalRow_;
    return true;
}

void CzqActiveReport::clearLine() {
    for (const BoundField* field : detailFields()) {
        // A CheckBox is a TextBox too, so it has to be told apart before the text is cleared.
        if (auto* checkBox = dynamic_cast<report::CheckBox*>(field->control))
            checkBox->checked = false;
        else
            field->control->setText({});
    }
}

}  // namespace uikit
