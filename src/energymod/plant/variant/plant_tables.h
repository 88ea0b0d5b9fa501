/// The tables of variants, plants and strands, in the project and in the plant catalogue.
/// "The variant" of a table set is the one on which its shared recordset stands.
#pragma once

#include "corehub/database/row_table.h"
#include "energycalc/data/tables.h"
#include "energymod/plant/components/component.h"

namespace energycalc {
class ZqCalc;
}

namespace plant {

/// "TW", "H" or "L". Throws for any other kind.
QString AnlageKeyEnumToStr(PlantKind kind);
PlantKind AnlageKeyStrToEnum(const QString& key);

using StrandRow = energycalc::EvStrangData_t_;

/// The bits of a strand's `lFlag`: what the user has typed. With neither of a pair, the strands share evenly.
enum ShareInput : std::int32_t { AreaShareTyped = 0x1, DemandShareTyped = 0x2, AreaTyped = 0x4, DemandTyped = 0x8 };

class PlantTables {
public:
    explicit PlantTables(energycalc::ZqCalc& calc);

    // The recordsets that the pages share.

    corelib::IZqRecordset& Variante(TableSet set) const;
    corelib::IZqRecordset& Strang(TableSet set) const;
    corehub::CZqConnection& connection(TableSet set) const;

    /// Goes to a variant, and takes its plants and facades along. False if there is none of that name.
    bool setVariante(TableSet set, const QString& name);
    /// Goes to the variant's plant and its first strand; false if it has none. A project gets a missing plant row.
    bool ReadAnlage(PlantKind kind, TableSet set);
    /// Goes to a strand of the variant.
    bool setStrang(TableSet set, PlantKind kind, const QString& name);
    /// Goes to a strand of the project, and adds it and its variant where they are missing.
    void provideStrand(const QString& variant, PlantKind kind, const QString& name);
    /// False if the plant had none.
    bool deleteStrands(TableSet set, PlantKind kind);

    /// Replaces the plants of `sName` in the other table set by those of the variant in `from`. The strands are
    /// renumbered "Strang 1", "Strang 2" and share area and demand evenly.
    void CopyAnlage(TableSet from, const QString& sName);
    /// Gives the project's variant the plants, the kind of ventilation and the picture of a catalogue plant of the
    /// current maker. False if there is none of that name. `bQuit` is cleared if the variant had strands.
    bool getAnlageFromKatalog(const QString& sCatName, bool& bQuit);

    // Plain rows. These move no recordset, and write only what has changed.

    bool isResidential() const;
    energycalc::EvVariante_t_ variant() const { return variants_.current(); }
    void storeVariant(const energycalc::EvVariante_t_& row) { variants_.change(row); }
    std::vector<StrandRow> strands(TableSet set, PlantKind kind) const;
    void storeStrand(TableSet set, const StrandRow& row);

    energycalc::EvCatVariante_t_ catalogueVariant() const { return catalogueVariants_.current(); }
    /// The catalogue plants of the current maker, or of the standard's while no maker is current.
    std::vector<energycalc::EvCatVariante_t_> cataloguePlants() const;
    /// Among those filed under the standard's maker, as the user's own are.
    std::optional<energycalc::EvCatVariante_t_> findCataloguePlant(const QString& name) const;
    void storeCataloguePlant(const energycalc::EvCatVariante_t_& row);

    /// Empty if there is no such product.
    QString productXML(const QString& group, const ProductKey& key) const;

private:
    corelib::IZqRecordset& Anlage(TableSet set) const;
    QString currentMaker() const;
    corelib::Values plantKeys(TableSet set, PlantKind kind) const;
    void replacePlant(TableSet set, const QString& variantName, PlantKind kind, const std::vector<StrandRow>& source);

    energycalc::ZqCalc& calc_;
    corehub::RowTable<energycalc::EvProjekt_t_> projects_;
    corehub::RowTable<energycalc::EvVariante_t_> variants_;
    corehub::RowTable<energycalc::EvStrang_t_> strands_;
    corehub::RowTable<energycalc::EvCatHersteller_t_> makers_;
    corehub::RowTable<energycalc::EvCatVariante_t_> catalogueVariants_;
    corehub::RowTable<energycalc::EvCatStrang_t_> catalogueStrands_;
    corelib::RecordsetPtr products_;
};

}  // namespace plant
