/// The valve tables of a catalogue as plain rows, and the lookups that the sizing needs: a valve's basic data
/// by key, its type-specific rows, and the catalogue valve that fits a nominal size.
#pragma once

#include <functional>

#include "corehub/database/row_table.h"
#include "pipecalc/vdi/valve_sizing.h"

namespace pipecalc {

class ValveCatalogue {
public:
    /// Opens the 17 tables of the connection, parents first.
    explicit ValveCatalogue(corehub::CZqConnection& connection);

    corehub::CZqConnection& connection() const { return *connection_; }

    /// The 700 row of a nominal size, read by its key.
    std::optional<VdiValveBasics> basics(const VdiProductKey& product, std::int32_t indexPr) const;
    /// The rows A to D of the nominal size.
    VdiValveData readTypeData(const VdiValveBasics& basics) const;
    std::vector<VdiTgaNumber> tgaBlock(const VdiProductKey& product) const;
    /// The article numbers of a product in key order, one at a time and without their rows: a product may have
    /// tens of thousands of them.
    void visitTgaNumbers(const VdiProductKey& product, const std::function<void(const QString&)>& visit) const;

    struct CatalogValve {
        VdiTgaNumber tga;  ///< the article number chosen
        VdiValveData valve;
    };
    /// Among the article numbers of the product that match `key` on the product levels: the one of nominal size
    /// `dn` (m, within 1e-6), else the largest size below it, else the first. A blank key matches every number.
    /// None when the product has no article number; throws when the catalogue contradicts itself.
    std::optional<CatalogValve> readCatalogValve(const VdiProductKey& product, const QString& key, float dn) const;

    corehub::RowTable<VdiMaker> makers;
    corehub::RowTable<VdiMainGroup> mainGroups;
    corehub::RowTable<VdiProduct> products;
    corehub::RowTable<VdiProductVector> productVectors;
    corehub::RowTable<VdiVariant> variants;
    corehub::RowTable<VdiVariantKind> variantKinds;
    corehub::RowTable<VdiVariantVector> variantVectors;
    corehub::RowTable<VdiValveBasics> valveBasics;
    corehub::RowTable<VdiTypeDataA> typeA;
    corehub::RowTable<VdiTypeDataB> typeB;
    corehub::RowTable<VdiTypeDataC> typeC;
    corehub::RowTable<VdiTypeDataD> typeD;
    corehub::RowTable<VdiFitting> fittings;
    corehub::RowTable<VdiValveVector> valveVectors;
    corehub::RowTable<VdiTgaNumber> tgaNumbers;
    corehub::RowTable<VdiTgaData> tgaData;
    corehub::RowTable<VdiAccessory> accessories;

private:
    corehub::CZqConnection* connection_;
};

/// The leading key values of a product's rows.
corelib::Values productKeys(const VdiProductKey& product);

}  // namespace pipecalc
