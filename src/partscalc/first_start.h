/// The component databases that the program makes at its first start. Each appears at `path` only when complete.
#pragma once

#include "corehub/database/schema.h"

#include <QString>

namespace partscalc {

/// The tables of a module file.
corehub::DatabaseDef moduleDatabase();

/// An empty module file, as a template.
void createModuleFile(const QString& path);

/// The tables of the catalogue.
corehub::DatabaseDef catalogueDatabase();

/// The catalogue: common materials and a few sample components.
void createCatalogue(const QString& path);

/// A module file with the components of a detached house and the materials they are made of: outer walls "AW1" and
/// "AW2" (better insulated), inner wall "IW1", floor "FB1", top ceiling "DE1", roofs "DA1" and "DA2", windows "AF1",
/// "AF2" (French window), "AF3" (triple glazing, without a size), roof window "DF1" and front door "AT1".
void createExampleFile(const QString& path);

}  // namespace partscalc
