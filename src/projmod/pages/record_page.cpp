/*
 * Ties the fields of a page to a list of recordsets and takes them off again, enabling the page
 * only in between.
 */
#include "projmod/pages/record_page.h"

namespace projmod {

RecordPage::RecordPage(const QString& name, QWidget* parent) : Form(name, parent) {
    setEnabled(false);
}

void RecordPage::setRecordsetNotUpdate(bool stale) {
    stale_ = stale;
    if (stale)
        SetRSToNothing();
}

void RecordPage::SetRSToNothing() {
    if (recordsets_.empty())
        return;
    // Has to run while the list still holds the recordsets; the open state of the first one stands
    // for them all.
    cm().Free(recordsets_.front()->isOpen());
    recordsets_.clear();
    setEnabled(false);
    for (QLineEdit* field : findChildren<QLineEdit*>())
        field->clear();
    for (QTextEdit* field : findChildren<QTextEdit*>())
        field->clear();
}

void RecordPage::bindRecordsets(const std::vector<corelib::RecordsetPtr>& recordsets) {
    // The previous recordsets are let go before the new list replaces them.
    SetRSToNothing();
    recordsets_ = recordsets;
    setEnabled(true);
    bind({recordsets.begin(), recordsets.end()});
    stale_ = false;
}

corelib::RecordsetPtr RecordPage::recordset(std::size_t index) const {
    return index < recordsets_.size() ? recordsets_[index] : nullptr;
}

}  // namespace projmod
