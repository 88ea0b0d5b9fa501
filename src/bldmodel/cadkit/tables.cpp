#include "bldmodel/cadkit/tables.h"

#include <algorithm>

namespace cadkit {

bool Ltype::isSimple() const {
    if (dash_count <= 0)
        return false;
    const auto n = std::min<std::size_t>(static_cast<std::size_t>(dash_count), dashes.size());
    return std::all_of(dashes.begin(), dashes.begin() + static_cast<std::ptrdiff_t>(n),
                       [](const LtypeDash& d) { return d.element_type == 0; });
}

Ltype Ltype::reported() const {
    if (isSimple())
        return *this;
    return Ltype{};
}

}  // namespace cadkit
