/*
 * Creates the Qt application, then runs the product with the arguments after the program name.
 */
#include "suitehost/product/product.h"
#include "suitehost/shell/start/program.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    return suitehost::runProgram(suitehost::omnivar(), QApplication::arguments().mid(1));
}
