/// The display names of the pipe net's items, as the window shows them: the hints of the editing modes, the names
/// of the element kinds, of the inscription lines and their enumerated values, and of the colourings.
#pragma once

#include <QString>

#include <cstdint>

namespace pipecalc {

/// The tip and status-bar text of a hint; both empty for a number without a hint.
void userHint(std::int32_t hint, QString& tip, QString& status);
QString elementKindName(std::int32_t kind);
/// The display name of an inscription flag of the pipe net; empty outside its range.
QString flagName(std::int32_t name);
/// The texts of an enumerated inscription line: for `entry` -1 the number n of values as a decimal text, for
/// 0 … n-1 the name of each value; empty for a line that is no enumeration and for values outside.
QString enumName(std::int32_t flagPart, std::int32_t entry);
/// The name of a criterion by which the net is coloured; empty for an unknown one.
QString colorDescName(std::int32_t name);

}  // namespace pipecalc
