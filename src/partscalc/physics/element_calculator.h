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
    std::vector<BtBauteil_t_> members;  ///< of an element group
    DiffusionResults diffusion;
    Findings findings;
    bool valid = false;  ///< the U-value can be relied on

    /// Something that the element's U-value is made of, a named material or the element of a partial area, is
    /// missing or unusable, so that the values would be wrong; such a result is not stored. An element that is only
    /// incomplete (no details yet, no U-value typed, shares short of 100 %, a row not yet named) is stored with its
    /// findings. A member of an element group stands on its own and fails nothing.
    bool failed() const;
};

/// Changes nothing in its source. It remembers the elements it has looked up, so it serves one calculation only.
class ElementCalculator {
public:
    /// An element that another one refers to needs only its U-value; the element being calculated gets all: the
    /// vapour check of its layers, or the rows of its group.
    enum class Scope { UValue, Complete };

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
    void calculateMembers(CalculatedElement& result);

    ElementSource& source_;
    std::map<std::pair<BtElemGroup_t_, QString>, std::optional<CalculatedElement>> known_;
    int depth_ = 0;
};

/// Whether the finding makes the calculation of an element of that group fail; see `CalculatedElement::failed`.
bool failsElement(BtElemGroup_t_ group, const Finding& finding);

/// A name as keys compare: without padding, and with A to Z in lower case.
QString foldedName(QString name);

}  // namespace partscalc
