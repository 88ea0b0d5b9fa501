/// The values with which new variants and facades start. The recordsets keep their positions; failures throw.
#pragma once

#include <QString>

namespace corelib {
class IZqRecordset;
}

namespace energymod {

class CData_t_;

/// Does nothing if there is no such variant.
void WriteDefValuesVariante(const CData_t_& data, const QString& sVariante);

/// Gives a facade its defaults. Without a name it makes the variant's first facade, "Bauteile".
void CreateDefFassaden(corelib::IZqRecordset& facades, const QString& sVariante, const QString& sFassade = {});

/// A proof by the ordinance demands the reference climate: sets it then, and answers true.
bool CheckNachweisZone(const CData_t_& data);

}  // namespace energymod
