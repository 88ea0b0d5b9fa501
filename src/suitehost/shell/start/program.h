/// The life of the process, from the test for a running instance to the end of the event loop.
#pragma once

#include "suitehost/shell/product.h"

namespace suitehost {

/// Needs a `QApplication`. Answers the exit code.
int runProgram(const Product& product, const QStringList& arguments);

/// Takes the language from the ini file, or else from the desktop.
void FindZqLanguage();

/// False if the program must end because another version was last used here and a client setup can
/// install the current one.
bool CheckVersion(const QString& programFile);

}  // namespace suitehost
