/// The dialogs in which the user completes a certificate before it is printed: the calculated values are shown,
/// the entries that only the user knows are typed, and "Ok" hands them to the print driver.
#pragma once

#include "energymod/reports/certificate/certificate_facts.h"
#include "uikit/form/form.h"

class QTabBar;

namespace energymod {

class CEVPrint_t_;

/// What both dialogs share: the recalculated variant, the data sources and the common pages.
class CertificateDialog : public uikit::Dialog {
    Q_OBJECT
public:
    /// The data sources, numbered as the controls' settings name them.
    enum Source { AddressSource = 1, ProjectSource, ValueSource, VariantSource };

protected:
    /// Recalculates the first variant that is to be printed, and leaves the tables on it.
    CertificateDialog(const QString& name, const QString& title, CEVPrint_t_& EVPrint);

    void addObject(const uikit::Panel& page, bool useAsBoxes, bool designationLocked);
    void addGeometry(const uikit::Panel& group, bool withAreas);
    void addLimit(const uikit::Panel& group, const char* maximum, const char* value, const QString& unit);
    void addExceptions(const uikit::Panel& group);
    void addResponsible(const uikit::Panel& group);
    /// "Ok" at the bottom left, "Hilfe" at the bottom right.
    void addButtons();
    /// After all controls are declared.
    void bindAll();
    /// As on the printed form: every value on light grey, what is only shown without a border, and a box that only
    /// shows a derived state disabled.
    void lookOfTheForm();
    void setValue(const QString& variable, const core::Variant& value);
    core::Variant valueOf(const QString& variable) const;
    /// The year of the alteration, which "Ok" writes first.
    void storeAlterationYear();
    /// The entries of the exceptions and of the person responsible, which "Ok" writes last.
    void storeExceptionsAndResponsible();
    void fillCommonValues();

    CEVPrint_t_& print_;
    energycalc::VariantResults results_;
    CertificateFacts facts_;
    datalink::RecordsetPtr address_;
    datalink::DatasourcePtr values_;
};

/// "Energiebedarfsausweis": five pages, with the demand by energy carrier two at a time.
class frmAusdruckEnBedAusw_t_ final : public CertificateDialog {
    Q_OBJECT
public:
    explicit frmAusdruckEnBedAusw_t_(CEVPrint_t_& EVPrint);

    static void ShowForm(CEVPrint_t_& EVPrint);

    /// The pair of carriers on page 2, from 0; -1 before the page was first shown.
    int carrierPair() const { return pair_; }
    void showCarrierPair(int pair);

protected:
    bool apply() override;

private:
    void addDemandPage(const uikit::Panel& page);
    void fillValues();
    void fillCarrierColumn(int index, int column);
    void storeCarrierNames();

    std::vector<plant::Carrier> carriers_;
    QTabBar* pairs_ = nullptr;
    int pair_ = -1;
    int shownTab_ = 0;  ///< the page shown before the current one was chosen
};

/// "Wärmebedarfsausweis": the object, the transmission heat loss, exceptions and the person responsible.
class frmAusdruckWaermeBedAusw_t_ final : public CertificateDialog {
    Q_OBJECT
public:
    explicit frmAusdruckWaermeBedAusw_t_(CEVPrint_t_& EVPrint);

    static void ShowForm(CEVPrint_t_& EVPrint);

protected:
    bool apply() override;
};

}  // namespace energymod
