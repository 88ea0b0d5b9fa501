/// Makes strand objects from the rows of the current variant, and answers their questions about it.
///
/// Strands store themselves on every refresh and keep asking about each other. So that this stays cheap, all
/// of it goes to a working copy of the rows: read once, and written back when the outermost `withRows` ends.
#pragma once

#include "energymod/plant/variant/plant_tables.h"
#include "energymod/plant/variant/results.h"

namespace plant {

class PlantHub;

/// What the strands need of their variant. One in the catalogue has no building, so its sizes are 0.
struct VariantFacts {
    QString name;
    float An = 0;    ///< m²
    float fQTW = 0;  ///< kWh/a
    float fQh = 0;   ///< kWh/a
    AirSystem eLuftAnlage = AirSystem::Free;

    /// The demand that the strands of a plant share, kWh/a.
    float demandOf(PlantKind kind) const;
};

/// Which plants rate their electricity with the reduced primary-energy factor.
struct ReducedFactor {
    bool heatingAndVentilation = false;
    bool hotWater = false;
};

class StrandSource final : public StrandContext {
public:
    /// Heating strands take their credits from `results` where these are the variant's own.
    StrandSource(PlantHub& hub, corelib::CZqErrList& errList, const PlantResults& results);

    TableSet DBKind = TableSet::Project;
    ReducedFactor reducedFactor;

    PlantTables& tables() { return tables_; }
    VariantFacts variant() const;

    /// Runs `work` on the working copy. If it throws, nothing is written.
    void withRows(const std::function<void()>& work);

    // Only inside `withRows`:

    /// In table order.
    QStringList strandNames(PlantKind kind);
    /// With its identity and sizes, but without components. Brings the row's shares up to date.
    std::shared_ptr<C4701Strang> initStrang(PlantKind kind, const QString& name);
    /// With its components, refreshed once. Null if its row has no XML.
    std::shared_ptr<C4701Strang> readStrangFromDB(PlantKind kind, const QString& name);
    /// Forgets the typed areas and demands of a plant's strands.
    void resetShares(PlantKind kind);
    /// Brings the shares of every strand, with components or without, up to date with the building.
    void updateAllShares();

    bool isResidential() override;
    float remainingHeatingDemand() override;
    void addPlausText(const QString& text) override;
    QString productXML(const QString& group, const ProductKey& key) override;
    int strandCount(PlantKind kind) override;
    std::optional<VentilationData> getLueftungsData(const QString& sStrang) override;
    bool bWPAWExist() override;
    std::shared_ptr<C4701Strang> otherStrand(PlantKind kind, const QString& name) override;
    void storeStrand(PlantKind kind, const QString& name, const QString& xml) override;

private:
    /// What other strands ask of one.
    struct Summary {
        VentilationData ventilation;
        bool hasExhaustAirPump = false;
    };

    struct Entry {
        StrandRow row;
        // Both are kept until the XML changes.
        std::optional<Summary> summary;
        std::shared_ptr<C4701Strang> refreshed;
    };

    struct WorkingCopy {
        TableSet set;
        VariantFacts variant;
        bool residential;
        bool fullFactorOnly;
        PerPlant<std::optional<std::vector<Entry>>> plants;
        PerPlant<std::optional<float>> gains;  ///< worked out here, where the assessment's are another variant's
    };

    template <class Question>
    auto ask(Question question);
    std::vector<Entry>& entries(PlantKind kind);
    Entry* find(PlantKind kind, const QString& name);
    /// The plant's first for an empty name. Null also if the row has no XML.
    Entry* findDefined(PlantKind kind, const QString& name);
    const Summary& summaryOf(PlantKind kind, Entry& entry);
    /// What the plant's strands give the heating balance of the variant, kWh/(m²·a).
    float gainOf(PlantKind kind);
    void updateShares(PlantKind kind, StrandRow& row);
    void writeBack();

    PlantHub& hub_;
    corelib::CZqErrList& errList_;
    const PlantResults& results_;
    PlantTables tables_;
    std::optional<WorkingCopy> copy_;
};

}  // namespace plant
