/// The life of the process, from the test for a running instance to the end of the event loop.
#pragma once

#include "applib/language.h"
#include "suitehost/shell/product.h"

namespace suitehost {

/// Needs a `QApplication`. Answers the exit code. "-modul <file>" names the module to open.
int runProgram(const Product& product, QStringList arguments);

/// Ends the program as a click on the window's close box would, at the request of the system. A dialog that is
/// open runs its own event loop inside a module's handler, and the module must outlive that handler: the dialogs
/// are cancelled first, and the window closes once their loops have ended. `idleLoopLevel` is the number of event
/// loops that run outside every handler: 1, the program's own.
void endAsRequested(QWidget& window, int idleLoopLevel = 1);

using applib::FindZqLanguage;

/// False if the program must end because another version was last used here and a client setup can
/// install the current one.
bool CheckVersion(const QString& programFile);

}  // namespace suitehost
