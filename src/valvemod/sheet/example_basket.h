/// The quick valve sizing of the example project.
#pragma once

#include <QString>

namespace valvemod {

/// A new module file at `path` whose basket holds three thermostatic radiator valves of the example maker, sized
/// as the sheet sizes them. The catalogue with the example maker must exist.
void createExampleFile(const QString& path);

}  // namespace valvemod
