/// Everything a certificate shows of one variant, gathered once from the project, the variant, its facades, its
/// results, its plants and the certificate's entries. The reports print it and the dialogs show it.
#pragma once

#include "energycalc/results.h"
#include "energymod/plant/choices.h"

#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace corelib {
class IZqRecordset;
}

namespace energymod {

class CEVPrint_t_;

/// The final energy of one carrier, kWh/a, and related to the building.
struct CarrierDemand {
    plant::Carrier carrier = plant::Carrier::None;
    QString name;
    float absolute = 0;
    float perVolume = 0;      ///< kWh/(m³·a) of heated volume
    float perUsefulArea = 0;  ///< kWh/(m²·a) of A_N
    float perLivingArea = 0;  ///< kWh/(m²·a)
};

/// How the thermal bridges are allowed for; a variant may have facades of each kind.
struct BridgeKinds {
    bool flat10 = false;    ///< 0.10 W/(m²·K)
    bool flat05 = false;    ///< 0.05 W/(m²·K) with the planning examples
    bool detailed = false;  ///< with a detailed proof
};

struct CertificateFacts {
    // I. The object
    QString building;
    int kind = 0;  ///< `eGebaeudeart`
    QString kindText;
    QString postcode;
    QString town;
    QString street;
    int constructionYear = 0;
    QString alterationYear;
    // Single-precision figures stay so, and are printed as the entries dialog shows them.
    float envelopeArea = 0;  ///< A, m²
    float volume = 0;        ///< Ve, m³
    double compactness = 0;  ///< A/Ve, 1/m
    float usefulArea = 0;    ///< A_N, m²
    double livingArea = 0;   ///< m²
    QString heating;
    QString hotWater;
    QString renewables;
    /// % of the heating demand, as the user entered it. None while the variant's plants are not assessed and none is
    /// entered: the 0 that stands for nothing typed would read as a share.
    std::optional<float> renewableShare;

    // II. The demand
    /// Whether the primary energy is assessed at all: not for a small building nor a low inside temperature.
    bool primaryRequired = false;
    /// Per m² of A_N for dwellings, else per m³ of Ve. None where no limit applies, and none without an envelope, as
    /// the two of H'_T.
    std::optional<double> primaryMaximum;
    std::optional<double> primary;  ///< none where it is not assessed or the variant's e_P is not known
    QString primaryUnit;
    /// Largest first; none while the variant's plants are not assessed.
    std::optional<std::vector<CarrierDemand>> carriers;

    // III. Further features
    std::optional<double> transmissionMaximum;  ///< H'_T, W/(m²·K)
    std::optional<double> transmission;
    std::optional<float> expenditureFactor;  ///< e_P; none while it is not known
    bool sheetsAttached = false;
    bool emissionLimited = false;
    BridgeKinds bridges;
    bool bridgeCalculationsAttached = false;
    bool airtightnessMeasured = false;
    bool measurementAttached = false;
    bool windowVentilation = false;
    bool mechanicalVentilation = false;
    bool otherVentilation = false;
    QString otherVentilationText;
    /// The window share is at most 30 %. None where it was not worked out: then neither is it certified that no proof
    /// is needed, nor that one was made.
    std::optional<bool> summerProofNeedless;
    bool summerCalculationsAttached = false;
    bool nonResidentialEquipped = false;
    bool individualProofs = false;
    QString individualProofsText;
    bool proofsAttached = false;
    bool exception = false;
    QString exceptionText;
    bool exemption = false;
    QString exemptionText;
    bool noticesAttached = false;

    std::array<QString, 4> responsible;  ///< name, function or firm, address, date
};

/// The carriers that the current variant's plants use, by their final energy from the largest; of equal ones the
/// lower number first.
std::vector<plant::Carrier> GetETraegerList(const CEVPrint_t_& EVPrint);

/// Says that the certificate of these variants leaves their primary energy and e_P empty, and why.
QString unassessedNotice(const QStringList& variants);

/// Of the variant on which the tables stand, calculated as `results`.
CertificateFacts gatherCertificate(const CEVPrint_t_& EVPrint, const energycalc::VariantResults& results);

/// The carriers related to the building, with a living area of the user's.
std::vector<CarrierDemand> carrierDemands(const CEVPrint_t_& EVPrint, float usefulArea, float livingArea);

/// The certificate's living area, a text in any of the German number forms; 0 if it spells no number.
double livingAreaOf(const CEVPrint_t_& EVPrint);

}  // namespace energymod
