/// What the program needs of the building-components module, in a library of its own that is loaded when
/// first needed. Its files are made by the calculation server, which the program has at hand anyway.
#pragma once

#include "applib/modules/module_control.h"

namespace partscalc {
class ZqCalc;
}

extern "C" {
/// The caller owns the window.
applib::ModuleControl* omnivarComponentsWindow();
/// The picker of a component that other modules open.
bool omnivarPickComponent(partscalc::ZqCalc& BTCalc, int& BtElemGroup, QString& sKurzbez);
}
