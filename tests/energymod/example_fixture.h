/// The hub, opened on the example project's house with its variants "Standard" and "Effizienz".
#pragma once

#include "energy_fixture.h"
#include "energymod/example/example_file.h"

#include <QFile>

namespace energymod {

class ExampleHub : public EnergyHub {
protected:
    ExampleHub() {
        data.reset();
        QFile::remove(file.path());
        createExampleFile(file.path());
        reopen();
        select(CVLIndizes_t_("Standard"));
    }
};

}  // namespace energymod
