/// The example plants 01 to 06 that every new plant catalogue holds, read-only, under the standard's maker.
///
/// The standard publishes their results but not their components: the strands here are our reading of their
/// titles, each built from the standard's default components (see docs/catalogues.md).
#pragma once

#include <QString>

#include <vector>

namespace corehub {
class CZqConnection;
}

namespace energymod {

struct StandardPlant {
    QString name;
    QString sErzH, sErzTW, sSolar, sLueftung, sWUE, sAnord;
};

const std::vector<StandardPlant>& standardPlants();

/// Writes the plants with their strands into a catalogue that has the standard's maker. One transaction.
void seedStandardPlants(corehub::CZqConnection& catalogue);

}  // namespace energymod
