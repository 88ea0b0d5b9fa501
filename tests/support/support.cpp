/*
 * Gives each test a fresh sandbox and lets googletest print Qt texts and variants readably. The
 * listener creates the sandbox when a test starts, runs the added setups, and destroys it when the
 * test ends. `ui()` and `tempPath()` reach into it, so outside a test they throw
 * `std::bad_optional_access`.
 */
#include "support/support.h"

#include "support/sandbox.h"

void PrintTo(const QString& text, std::ostream* stream) {
    *stream << '"' << text.toStdString() << '"';
}

void core::PrintTo(const Variant& value, std::ostream* stream) {
    // Indexed by the type's numeric value: the order must match the enumerators, and a new type
    // needs its name here.
    constexpr const char* names[] = {"Empty",  "Null", "Boolean", "Int16", "Int32", "Float",
                                     "Double", "Date", "Text",    "Bytes", "Array"};
    *stream << names[static_cast<int>(value.type())];
    if (value.isArray())
        *stream << testing::PrintToString(value.array());
    else if (value.hasValue())
        *stream << '(' << value.toString(Notation::File).toStdString() << ')';
}

namespace testing_support {
namespace {

std::optional<Sandbox> sandbox;

std::vector<std::function<void()>>& testSetups() {
    // Made on first use, so setups can be added even during static initialisation.
    static std::vector<std::function<void()>> setups;
    return setups;
}

class SandboxListener final : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        sandbox.emplace();
        for (const auto& setup : testSetups())
            setup();
    }

    void OnTestEnd(const testing::TestInfo& test) override {
        // Objects given to `deleteLater()` die here, while the sandbox their destructors may use
        // still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (const QString shown = sandbox->ui.shown(); test.result()->Failed() && !shown.isEmpty())
            std::cout << "Shown to the user:\n" << shown.toStdString() << '\n';
        sandbox.reset();
    }
};

}  // namespace

core::RecordingUi& ui() {
    return sandbox.value().ui;
}

QString tempPath(const QString& name) {
    return name.isEmpty() ? sandbox.value().folder.path() : sandbox.value().folder.filePath(name);
}

core::Error errorOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const core::Error& error) {
        return error;
    }
    // Other exception types pass through to the caller.
    ADD_FAILURE() << "No error was thrown";
    return {0, {}};
}

void addTestSetup(std::function<void()> work) {
    testSetups().push_back(std::move(work));
}

testing::TestEventListener* makeSandboxListener() {
    return new SandboxListener;
}

}  // namespace testing_support
