/// Where the calculations of elements and component rows look things up, and what they report.
#pragma once

#include "partscalc/data/component.h"

#include <optional>
#include <vector>

namespace partscalc {

/// The content of one components database. Names compare without regard to the case of A to Z.
class ElementSource {
public:
    virtual ~ElementSource() = default;

    /// The material of that group and name or, failing that, of that name.
    virtual std::optional<BtBaustoff_t_> material(BtBsGroup_t_ group, const QString& name) = 0;
    virtual std::optional<BtElement_t_> element(const ElementKey& key) = 0;
    virtual std::vector<BtWandschicht_t_> layers(const ElementKey& key) = 0;
    virtual std::optional<BtFensterTueren_t_> window(const ElementKey& key) = 0;
    virtual std::vector<BtMehrflaechen_t_> parts(const ElementKey& key) = 0;
    virtual std::vector<BtGroupBauteil_t_> members(const ElementKey& key) = 0;
};

/// Something wrong with an element or a list of component rows.
struct Finding {
    ZqCalcError_t_ number{};
    int row = 0;             ///< from 1; 0 for the element as a whole
    std::int32_t group = 0;  ///< of the material or element that the row refers to
    QString name;            ///< the same
    float shareSum = 0;      ///< %

    bool operator==(const Finding&) const = default;
};

using Findings = std::vector<Finding>;

}  // namespace partscalc
