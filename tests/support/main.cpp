/*
 * Runs the registered tests within the lifetime of one QApplication.
 */
#include "support/sandbox.h"
#include "support/support.h"

#include <QApplication>

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    // Must precede the QApplication, whose constructor loads the platform plugin.
    testing_support::chooseOffscreenPlatform();
    QApplication application(argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(testing_support::makeSandboxListener());
    return RUN_ALL_TESTS();
}
