/// The energy file of the example project.
#pragma once

#include <QString>

namespace energymod {

/// A detached house, calculated, with a gas condensing boiler, in the variants "Standard" and "Effizienz" (better
/// insulated, with solar hot water and heat recovery). `path` ends in "_EV.zq3"; the file of
/// `partscalc::createExampleFile` must lie beside it, and both catalogues must exist.
void createExampleFile(const QString& path);

}  // namespace energymod
