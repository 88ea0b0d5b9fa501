/// Works out an element from its details: the U-value, the weight and, for layers, the vapour check.
#pragma once

#include "partscalc/physics/diffusion_results.h"
#include "partscalc/physics/element_source.h"

#include <map>

namespace partscalc {

/// An element and its details with all derived values filled in.
struct CalculatedElement {
    BtElement_t_ element;
    std::vector<BtWandschicht_t_> layers;
    std::optional<BtFensterTueren_t_> window;
    std::vector<BtMehrflaechen_t_> parts;
    DiffusionResults diffusion;
    Findings findings;
    bool valid = false;  ///< the U-value can be relied on
};

/// Changes nothing in its source. It remembers the elements it has looked up, so it serves one calculation only.
class ElementCalculator {
public:
    enum class Scope { UValue, WithVapourCheck };

    explicit ElementCalculator(ElementSource& source) : source_(source) {}

    ElementSource& source() const { return source_; }

    CalculatedElement calculate(const BtElement_t_& element, Scope scope);

    /// The element that a row refers to, freshly calculated; null if there is none. One that contains itself is not
    /// valid.
    const CalculatedElement* find(const ElementKey& key);

private:
    void calculateLayers(CalculatedElement& result, Scope scope);
    void calculateWindow(CalculatedElement& result);
    void calculateParts(CalculatedElement& result);

    ElementSource& source_;
    std::map<std::pair<BtElemGroup_t_, QString>, std::optional<CalculatedElement>> known_;
    int depth_ = 0;
};

/// A name as keys compare: without padding, and with A to Z in lower case.
QString foldedName(QString name);

}  // namespace partscalc
