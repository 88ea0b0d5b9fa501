/*
 * Checks how failures become reports. Raised errors are caught at an outer boundary such as
 * guarded or entryPoint, turned into a numbered core::Error or an ErrorReport, and handed to the
 * current user interface. The tests read the outcome back through ui(), which keeps what was
 * shown, or through errorOf, which hands over the error a callable raised. One test puts in a
 * window whose own error display fails. Some expectations depend on this source's name, line
 * numbers and compile stamp.
 */
#include "corelib/errors/error_dialog.h"
#include "corelib/errors/switches.h"
#include "corelib/math/vectors.h"
#include "platform/core/settings.h"
#include "support/support.h"

namespace corelib {
namespace {

using namespace testing_support;
using testing::ElementsAre;

TEST(Checks, AFailedCheckIsShownWithItsPlaceAndDetails) {
    // The offset must lead from here to the ZQ_CHECK line; adding or removing a line between them
    // makes the comparison with report.line fail.
    const int line = __LINE__ + 3;
    core::guarded("Raum->Lesen", [] {
        try {
            ZQ_CHECK(1 + 1 == 3);
        } catch (ZqExceptionError_t_& error) {
            error.errorList().addError(core::errc::application, "Detail");
            error.addErrorInfo("Info");
            throw;
        }
    });
    const core::ErrorReport& report = ui().errors.at(0);
    EXPECT_EQ(report.description, "Raum->Lesen: ZQ_CHECK: 1 + 1 == 3");
    EXPECT_THAT(report.file, HasText("errors_test.cpp"));
    EXPECT_EQ(report.line.toInt(), line);
    // The stamp is that of the raising source as the compiler gives it, here this file.
    EXPECT_EQ(report.date, QString(__DATE__ ", " __TIME__));
    // The second number is the distance from objectBase: -2147220504 - (-2147221504) = 1000.
    EXPECT_THAT(report.errorList, ElementsAre("-2147220504/1000:\tDetail"));
    EXPECT_EQ(report.systemInfo, "Info");
}

TEST(Checks, AnEntryPointGivesEveryFailureItsCode) {
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[] { ZQ_UNREACH("hier"); }, "ZQ_UNREACH: hier\n\r\n\r(catched in file: "},
        {[] { throw core::Error("fremd"); }, "COM: fremd"},
        {[] { throw std::runtime_error("T"); }, "System exception: T"},
        {[] { throw 1; }, "unknown Error"}};
    for (const auto& c : cases) {
        const core::Error error = errorOf([&] { entryPoint(8, c.first); });
        EXPECT_EQ(error.number(), core::errc::objectBase + 8);
        EXPECT_THAT(error.description(), HasText(c.second));
    }
    // A class error carries the stamp of the file that raised it; a wrapped foreign failure has none.
    const ZqVectorLong_t_::Error_t_ raised = [] {
        try {
            ZqVectorLong_t_() / 0;
        } catch (const ZqVectorLong_t_::Error_t_& error) {
            return error;
        }
        // Reached only if the division did not throw; raising here keeps the lambda from ending
        // without a return value and fails the test.
        throw std::logic_error("no error");
    }();
    EXPECT_THAT(raised.file(), HasText("vectors.cpp"));
    // __DATE__ pads a day below 10 with a blank, so the first place of the day may be a blank or a
    // digit.
    EXPECT_THAT(raised.date().toStdString(), testing::MatchesRegex("[A-Z][a-z][a-z] [ 1-3][0-9] [0-9]{4}"));
    EXPECT_THAT(raised.time().toStdString(), testing::MatchesRegex("[0-9]{2}:[0-9]{2}:[0-9]{2}"));
    EXPECT_TRUE(ZqSystemException(std::runtime_error("T")).date().isEmpty());

    const core::Error own = errorOf([] { ZqExceptionError_t_::sendErrorInfo(0, "A"); });
    EXPECT_EQ(own.description(), "A\n\r\n\r(catched in file: unknown)");
    EXPECT_THAT(own.source(), HasText("errors_test.cpp, line: "));
}

/// A window system whose error window fails as it is told.
struct FailingErrorWindow final : core::Ui {
    // Must be set before the window is used: calling an empty std::function throws
    // std::bad_function_call, which would look like one more failing window.
    std::function<void()> failure;
    core::RecordingUi recorded;

    core::Answer message(const core::Message& message) override { return recorded.message(message); }
    void showError(const core::ErrorReport&) override { failure(); }
    QString chooseFile(const core::FileRequest&) override { return {}; }
    void showHelp(const QString&) override {}
    void beep() override {}
    void keepAlive() override {}
};

TEST(ErrorDialog, AWindowThatFailsIsReportedWithItsReason) {
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[] { throw core::Error("kaputt"); }, "Grund: kaputt\n\nStarten Sie"},
        {[] { throw core::Error(""); }, "Grund: Unbekannter COM-Fehler\n\n"},
        {[] { throw std::runtime_error("T"); }, "Grund: Unbekannt\n\n"},
        {[] { throw ZqExceptionError_t_("intern"); }, "Grund: Unbekannt\n\n"},
        {[] { throw 1; }, "Grund: Unbekannt\n\n"},
    };
    for (const auto& [failure, reason] : cases) {
        FailingErrorWindow window;
        window.failure = failure;
        // Declared after the window and so destroyed before it, which keeps the window alive for
        // as long as it is installed.
        const core::UiScope scope(window);
        EXPECT_NO_THROW(ZqExceptionError_t_("Fehler").showErrMsg());
        // Fatal on purpose, because the next line would index an empty list if no message had
        // arrived.
        ASSERT_EQ(window.recorded.messages.size(), 1U) << reason;
        EXPECT_THAT(window.recorded.messages[0].text, HasText(reason));
    }
}

TEST(Switches, AppearWithTheirDefaultAndActInAnyCase) {
    const auto provoke = [] { errorOf([] { ZqVectorLong_t_() / 0; }); };
    provoke();
    EXPECT_EQ(core::setting("debug/throw"), "off");
    EXPECT_EQ(ui().shown(), "");
    core::setSetting("debug/throw", "Screen");
    provoke();
    EXPECT_THAT(ui().shown(), HasText(" -> zq-exception: corelib/math/vectors.cpp/"));
    EXPECT_TRUE(zq_ini::readStressIni("new", "ON", "on"));
}

TEST(ErrorDialog, ShowsWhatIsPendingAndAlwaysTellsTheWindow) {
    std::vector<ZqErrorKind_t_> kinds;
    const auto window = [&](ZqErrorKind_t_ kind) { kinds.push_back(kind); };
    CZqErrDialog dialog;
    // Nothing is pending yet, so no report appears, but the callback still runs: three kinds are
    // recorded against two reports.
    dialog.zqThrow(window, ZqErrorKind_resume);
    dialog.addZqErrorList(1, "nur im ersten Bericht");
    try {
        throw core::Error("gefangen");
    } catch (...) {
        // The error passed in is empty; the text "gefangen" comes from the exception being
        // handled, so this call has to stay inside the catch block.
        dialog.zqErrThrow(window, {}, ZqErrorKind_cancel, true);
    }
    dialog.zqErrThrow(window, {core::errc::objectBase, "Gitter", "grid", 7, "Tag", "Zeit"}, ZqErrorKind_abort);

    EXPECT_THAT(kinds, ElementsAre(ZqErrorKind_resume, ZqErrorKind_cancel, ZqErrorKind_abort));
    EXPECT_EQ(ui().shown(), "gefangen (Number: -2147220504/1000)\nGitter (Number: -2147221504/0)");
    EXPECT_TRUE(ui().errors.at(0).big);
    // The detail was added before the first report and must be gone by the second.
    EXPECT_TRUE(ui().errors.at(1).errorList.isEmpty());
    EXPECT_EQ(ui().errors.at(1).date, "Tag, Zeit");
}

}  // namespace
}  // namespace corelib
