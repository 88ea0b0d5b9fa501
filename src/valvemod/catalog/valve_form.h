/// The window "Ventile" in which a valve is chosen from the catalogue, and the keys it is given and answers.
#pragma once

#include "valvemod/rules/tga_number.h"

#include <QDialog>

#include <array>
#include <optional>

namespace valvemod {

class RvData_t_;
class CRUCVdiVent_t_;

/// The valve that the sheet hands to the catalogue, and the one the catalogue hands back.
struct ValveKeys {
    QString sHerst;
    int nIndexHI = 0;
    int nIndexHII = 0;
    float fDN = 0;  ///< m; in the answer 0 when the product has no size
    QString sTGA;
    /// Actuator, body and size accessories (bits of their slots), the material accessory record and its slots.
    std::array<int, 5> accessories{};
    int eValveKind = valveKind_free;  ///< asked: what may be chosen; answered: the valve type
    QString sEinst;                   ///< the presetting, when `hasEinst`
    bool hasEinst = false;
};

class frmVdiVent_t_ final : public QDialog {
    Q_OBJECT

public:
    frmVdiVent_t_(RvData_t_& data, QWidget* parent = nullptr);
    ~frmVdiVent_t_() override;

    /// Shows the catalogue modally; the answer is empty when no valve was taken over. `bEdit` offers the editing of
    /// makers entered by hand.
    std::optional<ValveKeys> ShowForm(std::optional<ValveKeys> keys, bool bEdit);

    CRUCVdiVent_t_& browser() const { return *browser_; }

    /// However the window closes, the browser gives its answer first.
    void done(int result) override;

private:
    RvData_t_& data_;
    CRUCVdiVent_t_* browser_;
    std::optional<ValveKeys> answer_;
    bool freed_ = false;
};

}  // namespace valvemod
