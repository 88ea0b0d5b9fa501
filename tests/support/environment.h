/// For the tests of a program whose calculations build message frames of their own: each test finds the
/// environment file of a first start in its fresh home, as a frame built without a parent reads it.
#pragma once

#include "corelib/project/environment.h"
#include "support/support.h"

namespace testing_support {

inline const bool environmentInEveryHome = (addTestSetup([] { corelib::createDefaultEnvironment(); }), true);

}  // namespace testing_support
