/// Reading a drawn net into the calculation and analysing it: calculation neighbours, the part reachable from the
/// real root, the supply and return trees with their checks, and the pairing of supply and return elements.
/// Every fault is a message of the net's frame.
#pragma once

#include "pipecalc/calc/calc_net.h"

#include <array>

namespace pipecalc {

// Tree navigation over the calculation neighbours; openings count from 1.

RcElementsABC_t_* calcNeighbour(const RcElementsABC_t_& e, std::uint16_t ref);
/// A well-mixed word of a number. Sets of ids are kept as the sum of their ids' words: equal sets give equal
/// sums, whatever the order their members were met in.
inline std::uint64_t mixedWord(std::uint64_t n) {
    std::uint64_t z = n + 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}
/// The opening it leaves by: the first linked one other than the input, the input itself at an end.
inline std::uint16_t outputOf(const RcElementsABC_t_& e) {
    for (std::uint16_t ref = 1; ref <= e.getOpenCount(); ++ref)
        if (ref != e.inputOpening() && calcNeighbour(e, ref))
            return ref;
    return e.inputOpening();
}
RcElementsABC_t_* treeParent(const RcElementsABC_t_& e);
/// The elements below one element, in opening order; an element has at most as many as it has openings.
class RcChildren {
public:
    static constexpr std::size_t capacity = 8;
    void push_back(RcElementsABC_t_* e);
    RcElementsABC_t_* const* begin() const { return aItems.data(); }
    RcElementsABC_t_* const* end() const { return aItems.data() + nCount; }
    std::size_t size() const { return nCount; }
    bool empty() const { return nCount == 0; }
    RcElementsABC_t_* front() const { return aItems[0]; }
    RcElementsABC_t_* operator[](std::size_t i) const { return aItems[i]; }

private:
    std::array<RcElementsABC_t_*, capacity> aItems{};
    std::size_t nCount = 0;
};

/// The elements below in opening order; none for an end element.
RcChildren treeChildren(const RcElementsABC_t_& e);
/// The number of openings that have a calculation neighbour.
std::uint16_t calcLinkCount(const RcElementsABC_t_& e);

/// Every element of the list loses the results and links of the last run and learns the net; message 11 when no
/// element takes part.
void readNet(RcNet_t_& net);
/// Resolves the stored neighbour numbers into calculation neighbours, passing through virtual elements.
void connectNeighbours(RcNet_t_& net);
/// The analysis proper, on a net whose neighbours `connectNeighbours` has just connected: the reachable part, the
/// fluid, the consumers, the start elements, both trees and their checks, and the corresponding elements.
void analyze(RcNet_t_& net);
/// After a tree that could not be built: the elements that still carry the loop mark once the ways from both start
/// elements are followed are reported (message 31). A build that closes a ring marks the pipes where the ring
/// passes from one side's pipes to the other's without a consumer between them. The way of `markLoop` that reaches a
/// fork of marked elements is not part of a loop: its elements lose the mark.
void checkLockedElems(RcNet_t_& net);
/// From `e`, entered from `from`, on into the one neighbour with the loop mark; at a fork of two or more marked
/// neighbours the elements from `from` up to the real root lose the mark, and the walk ends.
void markLoop(RcNet_t_& net, RcElementsABC_t_* e, RcElementsABC_t_* from);
/// The mixers' side marks and bypass lines; false and message 22 on a fault.
bool checkMixers(RcNet_t_& net);

}  // namespace pipecalc
