/// What the program needs of the quick valve-sizing module, in a library of its own that is loaded when first
/// needed.
#pragma once

#include "applib/modules/module_control.h"

extern "C" {
/// The caller owns the window.
applib::ModuleControl* omnivarValvesWindow();
}
