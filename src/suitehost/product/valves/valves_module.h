/// What the program needs of the quick valve-sizing module, in a library of its own that is loaded when first
/// needed.
#pragma once

#include "applib/modules/module_control.h"
#include "projmod/storage/servers.h"

extern "C" {
/// The caller owns the window.
applib::ModuleControl* omnivarValvesWindow();
/// The catalogue of the pipe networks and their valves, with the example maker.
void omnivarValvesCatalogue(const QString& path);
void omnivarValvesTemplate(const QString& path);
/// An empty pipe-network module file, the template that new nets and converted old ones start from.
void omnivarNetTemplate(const QString& path);
/// The example project's quick-sizing file, with a small basket; needs the catalogue.
void omnivarValvesExample(const QString& path);
/// The example project's pipe net over its floor plan, with the plan and the background file beside it.
void omnivarNetExample(const QString& path);
/// The calculation server of a quick-sizing module file, for the project manager. The caller owns it.
projmod::CalcServer* omnivarValvesServer();
/// The calculation server of a pipe-network module file, which shares the valve module's catalogue. The caller
/// owns it.
projmod::CalcServer* omnivarNetsServer();
}
