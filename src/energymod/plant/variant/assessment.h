/// The assessment of the current variant's plants by DIN V 4701-10, and the way from the tables to its strands.
/// The data hub holds one for the life of a module window. Nothing here traps errors.
#pragma once

#include "energymod/plant/variant/results.h"

#include <QStringList>

namespace plant {

class PlantHub;
class PlantTables;
class StrandSource;
struct VariantFacts;

class C4701Variante {
public:
    C4701Variante();
    ~C4701Variante();

    /// Both must live until `FreeClass`. Binding to another hub or list implies a `FreeClass`.
    void InitClass(PlantHub& hub, corelib::CZqErrList& errList);
    /// Lets go of the hub and its tables. The strands that were handed out must not be used afterwards.
    void FreeClass();
    /// For the hub's `ReadAnlage`, `CopyAnlage` and `getAnlageFromKatalog`.
    PlantTables& tables() const;

    /// The tables that positioning and strands refer to. `Calc` always assesses the project.
    TableSet DBKind() const;
    void setDBKind(TableSet set);

    // Calculation

    /// Fills the message list anew and assesses one plant or all, unless e_P is typed. Only a pass over all
    /// stores e_P. One transaction, which writes only changed rows and moves no recordset.
    void Calc(PlantKind eAnlage = allPlants);
    /// Takes e_P from the table of the example plant that a catalogue plant's name stands for, and stores it.
    /// Where the value is absent nothing is stored.
    std::optional<float> rateByReferencePlant(const QString& catalogueName);

    // What the last pass left. Energies are in kWh/a; those ending in A are per m² of floor area.

    /// The floor area A_N, m².
    float An() const;
    /// The demand for hot water or heating, kWh/(m²·a).
    float q(PlantKind eAnlage) const;
    /// The part of the heating demand that a plant covers, kWh/(m²·a).
    float qh(PlantKind eAnlage) const;
    /// Final and primary energy.
    float QE(Energy eUC, PlantKind eAnlage) const;
    float QP(Energy eUC, PlantKind eAnlage) const;
    float QESumme(Energy eUC) const;
    float QPSumme(Energy eUC) const;
    float QESummeA(Energy eUC) const;
    float QPSummeA(Energy eUC) const;
    /// The plant expenditure factor Q_P / (Q_TW + Q_h).
    float eP() const;
    /// Final energy of a carrier.
    float ETraeger(Carrier eTraeger) const;
    float ETraegerAnlage(PlantKind eAnlage, Carrier eTraeger) const;
    float ETraegerUC(Energy eUC, Carrier eTraeger) const;
    QString Ausweis(CertificateText eTeil) const;
    /// Whether the plant's last strand has that stage.
    bool chkBeschreibung(PlantKind eAnlage, Stage eStufe) const;
    /// Of the last pass over all plants.
    const Systematics& systematics() const { return results_.systematics; }
    /// The last pass lacked a catalogue product or a boiler's efficiency: what it left, e_P among it, is no result.
    bool plantsIncomplete() const { return incomplete_; }

    // Moving the shared recordsets. All answer false before `InitClass`.

    bool setVariante(const QString& sVariante);
    /// To the plant's first strand; false if it has none.
    bool setAnlage(PlantKind eAnlage);
    bool setStrang(PlantKind eAnlage, const QString& sStrang);
    bool FirstStrang();
    bool NextStrang();
    bool bExistTWStrang() { return setAnlage(PlantKind::HotWater); }
    bool bExistHStrang() { return setAnlage(PlantKind::Heating); }
    bool bExistLStrang() { return setAnlage(PlantKind::Ventilation); }
    /// Of the current strand row.
    PlantKind getAktAnlageTyp() const;

    // Strands

    /// A new, refreshed object for the current strand row. For a row without XML it has the default
    /// components, which are not stored until it is refreshed again.
    std::shared_ptr<C4701Strang> getAktStrang();
    /// Gives a strand of the project the default components, adding it if need be, and goes to it.
    void createDefaultStrang(const QString& sVariante, PlantKind eAnlage, const QString& sStrang);
    /// Lets the strands of a plant share area and demand evenly again.
    void ResetStrangFlaeche(PlantKind eAnlage);
    /// Deletes the strands of one plant or of all.
    void killAnlage(PlantKind eAnlage);
    /// Reads and stores every strand of a plant again, so that what the variant gives them (its kind of
    /// ventilation) stands in their documents with the edit that changed it, and not only when one is next shown.
    void restoreStrands(PlantKind eAnlage);
    /// The names of a plant's strands, or "nicht vorhanden". Without a kind the items stay as they are.
    void fillCombo(PlantKind eAnlage, QStringList& items) const;
    bool bWPAWExist() const;
    std::optional<VentilationData> getLueftungsData(const QString& sStrang) const;
    /// Shows the strands of these names, for hot water, heating and ventilation, of the variant in `set`.
    void setHausData(HouseScheme& house, TableSet set, const std::array<QString, 3>& strandNames);
    /// Writes the strand that was loaded last to "Bericht.xml" in the project folder.
    void SaveXMLAsFile() const;

    // The plant catalogue

    /// Stores the variant's plants under its catalogue name, asking before it overwrites.
    void AddVarianteToKatalog();
    /// The catalogue plants with which the variant meets both requirements of the ordinance. It keeps its own.
    QStringList getAllUsableAnlagen();

private:
    StrandSource& source() const;
    VariantFacts variant() const;
    void assess(PlantKind eAnlage);
    /// Where e_P is typed: brings the strands in line with the building without assessing them.
    void followBuilding();
    void chkGlobalPlausibilitaet();
    void calcAnlagen(PlantKind eAnlage);
    void calcPlant(PlantKind kind, bool classify);
    /// Refreshed twice, as the results require. Null if the row has no XML.
    C4701Strang* loadAktStrang(PlantKind kind, const QString& name);
    void checkAgainstBuilding(bool electricHotWater);
    /// Says which variant has no e_P although its primary energy is required, and why.
    void reportMissingFactor();
    bool meetsRequirementsWith(const QString& cataloguePlant);

    PlantHub* hub_ = nullptr;
    corelib::CZqErrList* errList_ = nullptr;
    PlantResults results_;
    bool incomplete_ = false;
    std::unique_ptr<StrandSource> source_;
    std::shared_ptr<C4701Strang> aktStrang_;
};

}  // namespace plant
