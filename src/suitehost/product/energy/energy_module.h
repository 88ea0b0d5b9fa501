/// What the program needs of the energy module, in a library of its own that is loaded when first needed.
#pragma once

#include "applib/modules/module_control.h"

extern "C" {
/// The caller owns the window.
applib::ModuleControl* omnivarEnergyWindow();
void omnivarEnergyCatalogue(const QString& path);
void omnivarEnergyTemplate(const QString& path);
/// The example project's components file must lie beside it, and both catalogues must exist.
void omnivarEnergyExample(const QString& path);
}
