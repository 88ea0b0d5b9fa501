/// The entries of the energy certificate that no calculation gives: the year of an alteration, the living area,
/// what is attached, the kinds of ventilation, exceptions, the carriers' names and the person responsible. A
/// project keeps them as one XML document of version 100 in `sEnergieausweis` of `EV_Projekt`.
#pragma once

#include "corelib/xml/document.h"
#include "energymod/plant/choices.h"

#include <array>

namespace energymod {

/// One entry of the document, named as the print driver offers it.
enum class CertEntry {
    ObjektbeschrJahrBauAend,
    ObjektbeschrWohnflaeche,
    ObjektbeschrEnergietraeger,
    ObjektbeschrWarmwasserbereit,
    ObjektbeschrNutzErneuer,
    ObjektbeschrNutzErneuerAnteil,
    AnlagentechnikBerechBlatt,
    AnlagentechnikWaermeabgabe,
    WaermebrBerech,
    DichtheitMesspr,
    MindestluftMech,
    MindestluftAnders,
    MindestluftAndersText,
    WaermeschutzSonne,
    WaermeschutzNichtWohn,
    WaermeschutzBerech,
    AusnahmenEinzelnachweis,
    AusnahmenEinzelnachweisText,
    AusnahmenAusnahme,
    AusnahmenAusnahmeText,
    AusnahmenBefreiung,
    AusnahmenBefreiungText,
    AusnahmenNachweise,
    AusnahmenBescheide,
    AdresseZeile1,
    AdresseZeile2,
    AdresseZeile3,
    AdresseZeile4,
};

/// What a new document starts with.
struct CertificateDefaults {
    QString constructionYear;
    std::array<QString, 4> responsible;  ///< contact, name, street CR LF place, date; empty without a planner
    QString today;                       ///< the date an older document gets, planner or not
    bool mechanicalVentilation = false;
};

class CertificateData {
public:
    static constexpr int version = 100;

    CertificateData();

    /// Takes the stored text. An empty one gets the default document, an older one is completed. A text of another
    /// root or a later version throws. A text that is no XML at all is kept as it is stored: the document
    /// in memory starts from the defaults, and `storedText` gives the old text until the first change.
    void load(const QString& stored, const std::function<CertificateDefaults()>& defaults);

    /// What the project record is to hold. Unchanged for a stored text that could not be read and has not been
    /// edited since.
    QString storedText() const;
    /// True while a stored text that was no XML is being kept.
    bool keepsUnreadable() const { return unreadable_ && !edited_; }
    /// The whole document.
    QString Xml() const { return document_.XML(); }

    // A missing entry reads as empty, false or 0; writing it throws "ZqXml has no leave". Texts read with CR LF.

    QString text(CertEntry entry) const;
    bool flag(CertEntry entry) const;
    float number(CertEntry entry) const;
    void set(CertEntry entry, const core::Variant& value);

    /// Carriers 1 to 12; another number reads empty, and writing it throws.
    QString EnergietraegerName(int lPos) const;
    void setEnergietraegerName(int lPos, const QString& sVal);

    /// The ventilation entries follow the variant: mechanical if it has a plant.
    void reloadVentilation(bool mechanical);

private:
    /// Whether the leaf stands in the branch, or below the root where the branch is missing.
    bool has(const QString& branch, const QString& leaf) const;
    core::Variant read(const QString& branch, const core::Variant& id, const QString& leaf) const;
    void write(const QString& branch, const core::Variant& id, const QString& leaf, const core::Variant& value);
    void buildDefaults(const CertificateDefaults& defaults);
    void complete(const CertificateDefaults& defaults);
    void addMissingEntries(const CertificateDefaults& defaults);
    void addCarrierNames();
    void addVentilation();
    void addExceptions();

    mutable corelib::CZqXml document_;
    QString stored_;
    bool unreadable_ = false;
    bool edited_ = false;
};

/// The notices printed under the demands, one paragraph each.
QString EnergiebedarfHinweis();
QString TransVerlustHinweis();

/// The planner's address as the certificate's responsible person: "Land-PLZ Ort" after the street.
std::array<QString, 4> responsibleFrom(const QString& contact, const QString& name, const QString& street,
                                       const QString& country, const QString& postcode, const QString& place,
                                       const QString& today);

}  // namespace energymod
