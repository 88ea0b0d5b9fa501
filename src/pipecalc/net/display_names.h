/// The display names of the pipe net's items, as the window shows them: the hints of the editing modes, the names
/// of the element kinds, of the inscription lines and their enumerated values, and of the colourings.
#pragma once

#include <QString>

#include <cstdint>

namespace pipecalc {

/// The pair mode's hints for its first pipe and for the side of its second, where the first pipe drawn is the return.
enum RcPairHint_t_ : std::int32_t {
    RcUserInfo_K_DoubleReturnFirst = 5008,
    RcUserInfo_K_DoubleSupplySide = 5009,
};

/// The tip and status-bar text of a hint; both empty for a number without a hint.
void userHint(std::int32_t hint, QString& tip, QString& status);
/// The hint in place of one of the pair's hints, which name its first pipe as the supply and the second as the return,
/// for a pair whose first pipe is the return; any other hint as it is.
std::int32_t returnFirstPairHint(std::int32_t hint);
QString elementKindName(std::int32_t kind);
/// The display name of an inscription flag of the pipe net; empty outside its range.
QString flagName(std::int32_t name);
/// The texts of an enumerated inscription line: for `entry` -1 the number n of values as a decimal text, for
/// 0 … n-1 the name of each value; empty for a line that is no enumeration and for values outside.
QString enumName(std::int32_t flagPart, std::int32_t entry);
/// The name of a criterion by which the net is coloured; empty for an unknown one.
QString colorDescName(std::int32_t name);

}  // namespace pipecalc
