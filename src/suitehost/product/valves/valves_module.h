/// What the program needs of the quick valve-sizing module, in a library of its own that is loaded when first
/// needed.
#pragma once

#include "applib/modules/module_control.h"

extern "C" {
/// The caller owns the window.
applib::ModuleControl* omnivarValvesWindow();
/// The catalogue of the pipe networks and their valves, with the example maker.
void omnivarValvesCatalogue(const QString& path);
void omnivarValvesTemplate(const QString& path);
}
