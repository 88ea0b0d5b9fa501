// The journeys run on a screen of 1280×800, the smallest that the program is made for; the offscreen
// platform would otherwise give it 800×800. This must be settled before the application object is made.

#include <QTemporaryFile>

namespace {

QTemporaryFile screens;

const bool screenChosen = [] {
    // At a scale factor the sandbox makes a screen of that size itself.
    if (qEnvironmentVariableIsSet("OMNIVAR_TEST_PLATFORM") || qEnvironmentVariableIntValue("OMNIVAR_TEST_SCALE") > 1 ||
        !screens.open())
        return false;
    screens.write(R"({"screens": [{"name": "journey", "x": 0, "y": 0, "width": 1280, "height": 800,
                       "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    screens.flush();
    qputenv("OMNIVAR_TEST_PLATFORM", QFile::encodeName("offscreen:configfile=" + screens.fileName()));
    return true;
}();

}  // namespace
