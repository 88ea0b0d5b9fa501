/*
 * Keeps one process-wide table from type number to factory; making an object looks up the
 * element's kind there, clones the element and moves the clone into the factory found.
 */
#include "pipecalc/elements/element_object.h"

#include "pipecalc/elements/element_base.h"

#include <map>

namespace pipecalc {
namespace {

std::map<std::uint32_t, RcElementObjectFactory>& factories() {
    // Built on first use, so a registration made while another unit's statics are initialised
    // already finds the table.
    static std::map<std::uint32_t, RcElementObjectFactory> table;
    return table;
}

}  // namespace

void registerElementObject(std::uint32_t type, RcElementObjectFactory factory) {
    if (factory)
        factories()[type] = std::move(factory);
    else
        factories().erase(type);
}

std::unique_ptr<RcElementObject> makeElementObject(const RcElementsABC_t_& element) {
    const auto found = factories().find(element.getKind());
    if (found == factories().end())
        return nullptr;
    std::unique_ptr<RcElementsABC_t_> copy(dynamic_cast<RcElementsABC_t_*>(element.clone()));
    return copy ? found->second(std::move(copy)) : nullptr;
}

}  // namespace pipecalc
