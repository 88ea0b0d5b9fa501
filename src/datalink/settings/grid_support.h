/// What the tree grid and the code that binds it agree on.
#pragma once

#include "platform/core/variant.h"

namespace datalink {

/// The pointer over a cell tells which clicks do something there: Left2 is a double click.
enum class ZqMouseCursor_t_ {
    ZqMouseCursor_Default,
    ZqMouseCursor_Left1,
    ZqMouseCursor_Left2,
    ZqMouseCursor_Left2_Right1,
    ZqMouseCursor_Right1,
    ZqMouseCursor_Hourglass
};
using enum ZqMouseCursor_t_;

class CZqTreGrdExt {
public:
    /// Parts an abbreviation from its long text in a list cell.
    static constexpr QChar SepCharAbbrev = u'=';
    static void ShowValueAlreadyExists(const core::Variant& value);
};

}  // namespace datalink
