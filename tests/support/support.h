/// What every test can count on: a private home, the German language and a recording `Ui`.
#pragma once

#include "platform/core/error.h"
#include "platform/core/recording_ui.h"
#include "platform/core/variant.h"

#include <gmock/gmock.h>

#include <ostream>

void PrintTo(const QString& text, std::ostream* stream);

namespace core {
void PrintTo(const Variant& value, std::ostream* stream);
}

namespace testing_support {

/// What the running test has shown, and the answers it will get.
core::RecordingUi& ui();

/// A path in the running test's own temporary folder.
QString tempPath(const QString& name = {});

/// The `Error` that `work` throws. If it throws none the test fails.
core::Error errorOf(const std::function<void()>& work);

/// `EXPECT_THAT(ui().shown(), HasText("gelöscht"))`
MATCHER_P(HasText, part, "") {
    return QString(arg).contains(QString(part));
}

/// Gives each test its sandbox.
testing::TestEventListener* makeSandboxListener();

/// Work done at the start of every test, once its sandbox is there, in the order added.
void addTestSetup(std::function<void()> work);

}  // namespace testing_support
