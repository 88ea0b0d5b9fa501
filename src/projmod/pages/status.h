/// The page with the dates of a module file and the log of its changes.
#pragma once

#include "projmod/pages/record_page.h"

namespace gridctl {
class CGridctlCtrl;
}

namespace projmod {

class Bearbeitungsstand final : public RecordPage {
    Q_OBJECT
public:
    explicit Bearbeitungsstand(QWidget* parent = nullptr);

    /// Also brings the days that are left up to date. Shows its failures itself.
    void SetRS(const corelib::RecordsetPtr& rsBearbeitungsstand, const corelib::RecordsetPtr& rsAenderungen);

private:
    void countDays();
    void addChange();

    gridctl::CGridctlCtrl* changes_;
};

}  // namespace projmod
