/// The printed certificates of the ordinance: the energy-demand certificate for normal inside temperatures, with
/// the demand by energy carrier, and the heat-demand certificate for low ones.
#pragma once

#include "energymod/reports/certificate/certificate_facts.h"
#include "platform/report/report.h"

namespace energymod {

/// The blocks and rows that both certificates are built of.
class CertificateForm : public report::Report {
protected:
    /// Begins a new page with the title on a grey band, entered in the contents as `contents`.
    void addFormTitle(const QString& title, const report::ContentsPath& contents);
    /// White on dark grey across the width.
    void addBlockHeading(const QString& text);
    report::Section& addSubheading(const QString& text);
    /// Building, use, address and years.
    void addObject(const CertificateFacts& facts, bool useAsBoxes);
    /// The envelope, the volume and their ratio, and for the energy certificate the floor areas.
    void addGeometry(const CertificateFacts& facts, bool withAreas);
    /// A permitted maximum and the calculated value, with an arrow between them; without a value its box stays empty.
    void addLimit(std::optional<double> maximum, std::optional<double> value, const QString& unit);
    void addNotice(const QString& text);
    void addExceptions(const CertificateFacts& facts);
    void addResponsible(const CertificateFacts& facts);
};

class zqrptEnergiebedarfsausweis_t_ final : public CertificateForm {
public:
    static QString title() { return "Energiebedarfsausweis nach §13 Energieeinsparverordnung"; }

    zqrptEnergiebedarfsausweis_t_(const CertificateFacts& facts, const report::ContentsPath& sTOCPath);

private:
    void addHeatingAndHotWater(const CertificateFacts& facts);
    void addPlantAndBridges(const CertificateFacts& facts);
    void addAirtightnessAndSummer(const CertificateFacts& facts);
};

class zqrptWaermebedarfsausweis final : public CertificateForm {
public:
    /// With the blank at its end, as in the contents.
    static QString title() { return "Wärmebedarfsausweis nach § 13 Energieeinsparverordnung "; }

    zqrptWaermebedarfsausweis(const CertificateFacts& facts, const report::ContentsPath& sTOCPath);
};

/// "Energiebedarf nach eingesetzten Energieträgern": two carriers side by side, in as many blocks as needed.
class zqrptEnergietraeger_t_ final : public report::Report {
public:
    /// Without carriers, because the plants are not assessed, one block stays empty.
    explicit zqrptEnergietraeger_t_(const std::optional<std::vector<CarrierDemand>>& assessed);
};

}  // namespace energymod
