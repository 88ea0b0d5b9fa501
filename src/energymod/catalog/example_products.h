/// The example products that every new manufacturer catalogue holds, so that each product a plant page can ask for
/// may be tried before a maker's archive is imported.
///
/// They stand under a maker of invented name, and their values are invented too: plausible for their kind, but no
/// maker's data (see docs/catalogues.md).
#pragma once

#include <QString>

#include <map>
#include <vector>

namespace corehub {
class CZqConnection;
}

namespace energymod {

/// The short key and the name of the examples' maker, in each product group.
inline constexpr const char* exampleMakerKey = "Bei";
inline constexpr const char* exampleMakerName = "Beispieldaten";

struct ExampleProduct {
    QString group;  ///< "Kessel", "Solaranlagen" or "Speicher"
    int mainGroup;
    QString mainGroupName;
    int index;
    QString name;
    /// By the columns of the group's product page, in the units the product document keeps.
    std::map<QString, float> values;
};

const std::vector<ExampleProduct>& exampleProducts();

/// Writes the product groups, the examples' maker in each of them and the example products. One transaction.
void seedExampleProducts(corehub::CZqConnection& catalogue);

/// What a new catalogue is given: the standard's example plants and the example products.
void seedNewCatalogue(corehub::CZqConnection& catalogue);

}  // namespace energymod
