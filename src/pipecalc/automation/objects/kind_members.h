/// The members an element object has beyond the common ones, by kind: for each kind a table of named members that
/// read or write one stored field of the held element at the moment of the call. Numbers pass unchanged; 16-bit
/// fields are widened with their sign and stored as their low 16 bits; flags read true or false and are set by any
/// value whose low 16 bits are not 0; texts come back blank-padded to their width and are cut to it.
#pragma once

#include "platform/core/variant.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace pipecalc {

class RcElementsABC_t_;

struct RcKindMember {
    QString name;
    /// The held element is of the member's kind when these are called.
    std::function<core::Variant(RcElementsABC_t_&)> get;
    std::function<void(RcElementsABC_t_&, const core::Variant&)> put;
};

/// The kind's members in interface order; empty for a kind that has none.
const std::vector<RcKindMember>& kindMembers(std::uint32_t kind);

}  // namespace pipecalc
