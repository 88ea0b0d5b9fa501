/// The office's card file of addresses, from which a project's address can be filled.
#pragma once

#include "corelib/records/recordset.h"
#include "uikit/form/form.h"

namespace projmod {

/// Cards are stored as they are edited. Accepting writes the chosen one into the project's address.
class AddressCards final : public uikit::Dialog {
public:
    AddressCards(corelib::RecordsetPtr cards, corelib::RecordsetPtr address, const QString& role, QWidget* parent);

protected:
    bool apply() override;

private:
    void list(const QString& selectedKey);
    void label(QTreeWidgetItem& item) const;
    void showCard();
    void add(bool fromProject);
    void remove();

    corelib::RecordsetPtr cards_;
    corelib::RecordsetPtr address_;
    QTreeWidget* list_;
    uikit::Panel card_;
    QPushButton* remove_;
    QPushButton* take_;
};

}  // namespace projmod
