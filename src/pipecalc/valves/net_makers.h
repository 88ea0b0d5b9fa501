/// The makers whose valves a pipe net uses, for the reduction of the valve catalogue.
#pragma once

#include <QStringList>

namespace bldmodel {
class ZqElementList_t_;
}

namespace pipecalc {

/// The makers of the valves of a pipe net, in list order: of every element that is neither virtual nor a pipe and
/// has a valve record (valves, mixers, special radiators through their valve).
QStringList netMakers(bldmodel::ZqElementList_t_& net);

}  // namespace pipecalc
