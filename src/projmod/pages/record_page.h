/// The base of the pages that edit a record of the selected project or module file.
#pragma once

#include "corelib/records/recordset.h"
#include "uikit/form/form.h"

namespace projmod {

/// A page without a recordset is empty and takes no input.
class RecordPage : public uikit::Form {
    Q_OBJECT
public:
    /// Whether the page waits to be bound.
    bool RecordsetNotUpdate() const { return stale_; }
    /// True also takes the page off its recordsets.
    void setRecordsetNotUpdate(bool stale);
    /// Stores what is being typed and lets go of the recordsets. Call it before their database closes.
    void SetRSToNothing();

protected:
    RecordPage(const QString& name, QWidget* parent);

    void bindRecordsets(const std::vector<corelib::RecordsetPtr>& recordsets);
    /// Null while the page is unbound.
    corelib::RecordsetPtr recordset(std::size_t index = 0) const;

private:
    std::vector<corelib::RecordsetPtr> recordsets_;
    bool stale_ = false;
};

}  // namespace projmod
