/// What the parts of a strand have in common.
///
/// A component's inputs are public fields, which the pages edit. Where the standard has a default for an
/// input, a flag `b…` beside it says that the value is the user's; otherwise `Refresh` or the getter puts the
/// default in. Getters that are not `const` store what they compute, and the XML carries the stored values.
#pragma once

#include "energymod/plant/choices.h"

#include <QString>

#include <functional>

namespace corelib {
class CZqXml;
}

namespace plant {

class C4701Strang;

/// The maker's name of a component with the standard's values.
inline constexpr const char* makerOfDefaults = "nach DIN4701-10";

class Component {
public:
    C4701Strang* Strang = nullptr;  ///< the owner; must outlive the component's use

protected:
    /// Throws if there is none.
    C4701Strang& strand() const;
    PlantKind plantKind() const;
    /// The strand's floor area, m².
    float area() const;
};

/// Finds a product in the manufacturer catalogue, within its product group.
struct ProductKey {
    QString KeyProdHerst;  ///< the maker's short name
    std::int32_t KeyProdHauptI = 0;
    std::int32_t KeyProdHauptII = 0;
};

/// A component that is bought as a product.
class Device : public Component, public ProductKey {
public:
    Basis CalcValue = Basis::Ignored;
    QString Hersteller;       ///< maker
    QString HerstellerHaupt;  ///< series
    QString HerstellerTyp;    ///< type designation

    bool hasProductKey() const;
    void setProductKey(const ProductKey& key) { static_cast<ProductKey&>(*this) = key; }
    /// The catalogue had no product for its key at the last refresh: the values it would have given read 0 then,
    /// and are none.
    bool productMissing() const { return CalcValue == Basis::Catalogue && productMissing_; }

protected:
    /// How the products of one kind of device are kept in the catalogue.
    struct ProductGroup {
        const char* name;
        const char* branch;
        const char* wrongBranchError;  ///< followed by the name found
    };

    /// Lets `read` read the branch of the product that the key names. If the catalogue has no such product,
    /// adds a message to the strand's list, empties the names and answers false.
    bool readProduct(const ProductGroup& group, const std::function<void(corelib::CZqXml&)>& read);
    void takeNames(const Device& other);
    void clearNames() { takeNames({}); }
    /// "(Fabrikat:maker,series,type)"
    QString makeText() const;

    void writeNames(corelib::CZqXml& xml) const;
    void writeProductKey(corelib::CZqXml& xml) const;
    /// Appends a product's branch: the names, the basis, and what `writeValues` adds.
    void writeProduct(corelib::CZqXml& xml, const QString& branch, const std::function<void()>& writeValues) const;

private:
    bool productMissing_ = false;
};

/// Puts the standard's value in, unless the user has given one.
inline void defaultUnless(bool given, float& value, double standard) {
    if (!given)
        value = standard;
}

}  // namespace plant
