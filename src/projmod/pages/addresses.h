/// The page with the address of one role of the project.
#pragma once

#include "projmod/pages/record_page.h"

namespace projmod {

class Services;

class Adressen final : public RecordPage {
    Q_OBJECT
public:
    explicit Adressen(Services& services, QWidget* parent = nullptr);

    /// Shows the recordset's current record.
    void SetRecordset(const corelib::RecordsetPtr& rs);
    /// Stores what is being typed. Call it before the recordset moves to another role.
    void WriteValueFocus();
    void Refresh();

Q_SIGNALS:
    /// Asks for the role's name; it arrives holding the record's key.
    void FetchAdressDesc(QString& sAdresseDesc);

private:
    void openCards();

    Services& services_;
};

/// The fields of an address, bound to the columns of `AdressKartei`.
void addAddressFields(const uikit::Panel& panel);

}  // namespace projmod
