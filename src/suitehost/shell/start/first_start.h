/// Setting up a user's folders, so that the program runs on an empty machine.
#pragma once

#include "suitehost/shell/product.h"

namespace suitehost {

/// Makes what is missing of environment file, catalogues and templates, and once the example project.
/// Nothing is overwritten, and each thing appears only when it is complete, so an interrupted start
/// goes on where it was. Throws if the environment file is there but unusable.
void prepareUserFolders(const Product& product);

}  // namespace suitehost
