/// The second half of the analysis: every line of pipes and two-way joints becomes one calculation pipe, and the
/// virtual roots leave the trees, their neighbours linked to each other.
#pragma once

#include "pipecalc/calc/calc_net.h"

#include <vector>

namespace pipecalc {

/// The line that starts at `e`: `e` and the elements below it while they are pipes or two-way joints with one way
/// on; the element where the walk stops is not part of it. Empty when `e` is neither.
std::vector<RcElementsABC_t_*> pipeLine(RcElementsABC_t_* e);

/// Merges the line at `e` into its lowest-numbered pipe and links that pipe in the line's place; answers the
/// element that stands for the line (`e` itself when the line has no pipe). The others are marked outside the net.
RcElementsABC_t_* mergeLine(RcNet_t_& net, RcElementsABC_t_* e, const RcElementRohr_t_* model);

/// Merges every line of both trees, from the start elements down, and takes the virtual roots out of the trees.
/// Message 3 when the supply start has no pipe record, 9 when a start's record is marked as not to be merged, and
/// then 2.
void joinPipeLines(RcNet_t_& net);

/// Whether the paths of the lists end at `e`: a consumer, a valve of a special radiator between the two sides,
/// or a stopper fed from both sides.
bool isPathEnd(RcNet_t_& net, const RcElementsABC_t_& e);

/// Fills the supply and the return path list of the net.
void buildPathLists(RcNet_t_& net);

}  // namespace pipecalc
