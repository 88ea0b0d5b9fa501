/// The calculation servers as the project manager sees them.
#pragma once

#include "projmod/storage/servers.h"

namespace suitehost {

/// The kinds whose old data can be converted, or whose catalogues can be reduced.
projmod::ServerTable calculationServers();

}  // namespace suitehost
