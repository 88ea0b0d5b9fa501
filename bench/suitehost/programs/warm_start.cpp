/*
 * Runs the host program and ends the process once its project manager has been painted.
 */
#include "end_when_painted.h"
#include "suitehost/product/product.h"
#include "suitehost/shell/start/program.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const EndWhenPainted end("applib::ProjectManagerControl");
    return suitehost::runProgram(suitehost::omnivar(), {});
}
