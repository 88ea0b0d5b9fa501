/*
 * Walks a pipe net and lists the maker codes of its valves, one entry per valve, so a maker with
 * three valves appears three times.
 */
#include "pipecalc/valves/net_makers.h"

#include "bldmodel/net/element_list.h"
#include "pipecalc/elements/element_base.h"
#include "pipecalc/elements/element_types.h"

namespace pipecalc {

QStringList netMakers(bldmodel::ZqElementList_t_& net) {
    QStringList codes;
    for (bldmodel::ZqElementsABC_t_* element : net) {
        if (element->getWorkFlag(bldmodel::ZqElementsABC_t_::ZqWork_Virtual) || element->getKind() == RcElem_RR)
            continue;
        // The cast gives null for an element of another class, which is then skipped.
        auto* netElement = dynamic_cast<RcElementsABC_t_*>(element);
        if (const RcElementVentil_t_* valve = netElement ? netElement->getValveData(0) : nullptr)
            codes << valve->Herst.text().trimmed();
    }
    return codes;
}

}  // namespace pipecalc
