/// The list of staff, in which one is chosen, added, renamed or removed.
#pragma once

#include "corehub/database/connection.h"
#include "platform/forms/form.h"

namespace projmod {

class frmBearbeiter final : public forms::Dialog {
public:
    explicit frmBearbeiter(QWidget* parent = nullptr);

    /// The short name of the one chosen; empty if the user cancels. `sOldWorker` cannot be removed.
    QString GetKurzBez(corehub::CZqConnection& ZqCnBearbeiter, const QString& sVorgabePath, const QString& sOldWorker);

private:
    void list(const QString& selected);
    QString selected() const;
    void add();
    void rename();
    void remove();

    QTreeWidget* list_;
    QPushButton* ok_;
    corelib::RecordsetPtr staff_;
    QString templates_;
    QString current_;
};

}  // namespace projmod
