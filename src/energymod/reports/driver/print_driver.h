/// What every print action of the energy module carries from the print dialog through the reports: the hub, the
/// options table with the choices drawn from it, the variants to print, and the certificate's entries.
#pragma once

#include "corehub/database/container.h"
#include "energymod/reports/certificate/certificate_data.h"

namespace energymod {

class CData_t_;

/// A variant to print.
struct PrintedVariant {
    QString Variante;
    int OrderNum = 0;
};

class CEVPrint_t_ {
public:
    CEVPrint_t_();
    ~CEVPrint_t_();
    CEVPrint_t_(const CEVPrint_t_&) = delete;
    CEVPrint_t_& operator=(const CEVPrint_t_&) = delete;

    /// Opens the project's own file, reads the certificate entries and the options. Throws; a certificate
    /// text that is no XML is only reported.
    void Init(CData_t_& data);
    /// Writes the certificate entries back and lets go of everything. Needed once after `Init`.
    void Free();

    CData_t_& data() const;
    corehub::CZqConnection& ZqCnEV() const;
    /// The project's own file, with `AdressKartei`.
    corehub::CZqConnection& ZqCnPR() const;
    const corelib::RecordsetPtr& ZqRsOptionen() const { return options_; }

    // The choices. Those about the certificates and the plants look at the current variant.

    bool DruckePojektBeschreibung() const { return option("bProjectDescription"); }
    bool DruckeAlleVarianten() const { return option("bAlleVarianten"); }
    bool DruckeProjektDaten() const { return option("bProjektdaten"); }
    bool DruckeVariantenvergleich() const { return DruckeProjektDaten() && option("bVergleich"); }
    bool DruckeVarianten() const { return option("bVariante"); }
    bool DruckeVariantenGrafik() const { return DruckeVarianten() && option("bVarianteGrafik"); }
    bool DruckeMonatsbilanzen() const { return option("bMonatsbilanz"); }
    bool DruckeMonatsbilanzenDetails() const { return DruckeMonatsbilanzen() && option("bTransWaerme"); }
    bool DruckeBauteilWBrVerl() const { return option("bBauteilgrpWaerme"); }
    bool DruckeFassaden() const { return option("bFassaden"); }
    bool DruckeFassadenGrafik() const { return DruckeFassaden() && option("bFassadenGrafik"); }
    /// Only for the region "Deutschland".
    bool ErnergieAusweis() const;
    /// Low inside temperatures get the heat-demand certificate instead.
    bool DruckeEnBeAuswNiedTemp() const;
    /// Not for a typed e_P.
    bool DruckeEnBeAuswNormTemp() const;
    bool DruckeAnlagenbewertung() const;
    bool DruckeDetStrang() const { return DruckeAnlagenbewertung() && option("bAnlageDetail"); }

    /// All variants by their order, or the one selected in the tree. Without a selection, as on the project node, the
    /// one of the greatest order number; of equal numbers the first.
    void CreateZqDsVariante();
    const std::vector<PrintedVariant>& ZqDsVariante() const { return variants_; }

    /// `fEnBedAbs` in kWh/a per m³ of the variant's heated volume, per m² of A_N and per m² of living area. An
    /// output whose divisor is not above 0 keeps its value.
    void CalcEnergietraeger(float fEnBedAbs, float fFLNutz, float fWohnFl, float& fEnBehGebVol, float& fEnGebNutzAN,
                            float& fEnWohn) const;

    // The certificate's entries, in memory until `Free`.

    CertificateData& certificate() { return certificate_; }
    const CertificateData& certificate() const { return certificate_; }
    QString Xml() const { return certificate_.Xml(); }
    /// The ventilation entries follow the current variant.
    void reloadXml();
    static QString EnergiebedarfHinweis() { return energymod::EnergiebedarfHinweis(); }
    static QString TransVerlustHinweis() { return energymod::TransVerlustHinweis(); }

private:
    bool option(const char* column) const;
    bool ePTyped() const;
    CertificateDefaults defaults() const;

    CData_t_* data_ = nullptr;
    std::shared_ptr<corehub::CZqConnection> module_;
    corehub::ConnectionLease project_;
    corelib::RecordsetPtr options_;
    std::vector<PrintedVariant> variants_;
    CertificateData certificate_;
};

}  // namespace energymod
