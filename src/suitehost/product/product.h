/// The one place that knows all modules.
#pragma once

#include "suitehost/shell/product.h"

namespace suitehost {

Product omnivar();

}  // namespace suitehost
