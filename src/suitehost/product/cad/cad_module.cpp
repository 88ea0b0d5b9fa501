/*
 * Passes the path on to cadkit, which writes the message file.
 */
#include "suitehost/product/cad/cad_module.h"

#include "bldmodel/cadkit/messages.h"

void omnivarCadMessages(const QString& path) {
    cadkit::writeMessageFile(path);
}
