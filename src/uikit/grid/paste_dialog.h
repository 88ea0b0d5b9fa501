/// Asks under which key a record is to be pasted.
#pragma once

#include "uikit/form/form.h"

namespace uikit {

/// Opens above the grid, and for further records where the user has left it.
class frmZqTreGrdZqClipboardPaste_t_ final : public Dialog {
public:
    /// The key is column 0 of `source`, which a recordset must feed.
    frmZqTreGrdZqClipboardPaste_t_(datalink::CZQCMDatasource& source, QWidget& grid);

    /// For the record in the recordset's value array, which stays there. The key as it is stored; none if the user
    /// cancels.
    std::optional<core::Variant> ShowForm();

private:
    bool apply() override;
    void showEvent(QShowEvent* event) override;
    bool exists(const core::Variant& key);

    datalink::RecordsetPtr records_;
    int keyField_;
    datalink::RowValues record_;
    datalink::DatasourcePtr keys_;
    QLineEdit* newKey_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPoint gridCorner_;
    std::optional<QPoint> place_;
};

}  // namespace uikit
