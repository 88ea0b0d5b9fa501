/// The name of a net's file: the project's base path followed by this suffix.
#pragma once

namespace pipecalc {

inline constexpr const char* rcNetFileSuffix = "_rcd.zq3";

}  // namespace pipecalc
