/// The page set-up on a desktop that frames its windows: a private X server and a window manager on it, started
/// before the application object, so that Qt connects to them.
#include "page_setup_checks.h"
#include "sample_report.h"

#include "printout/dialogs/print_dialog.h"
#include "support/windows.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace printout {
namespace {

using namespace testing_support;

/// Starts a program that goes with the test program, however that ends; a quiet one says nothing.
pid_t start(const std::vector<std::string>& command, bool quiet) {
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        std::vector<char*> args;
        for (const std::string& arg : command)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        if (quiet) {
            close(STDOUT_FILENO);
            close(STDERR_FILENO);
        }
        execvp(args[0], args.data());
        _exit(127);
    }
    return pid;
}

void stop(pid_t pid) {
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

struct Desktop {
    pid_t server = 0;
    pid_t manager = 0;
    QString missing = "the xcb platform";

    Desktop() {
        // A display of one's own, with its window manager, can be given by OMNIVAR_TEST_PLATFORM=xcb.
        if (qEnvironmentVariableIsSet("OMNIVAR_TEST_PLATFORM"))
            return;
        for (const char* program : {"Xvfb", "openbox"})
            if (QStandardPaths::findExecutable(program).isEmpty()) {
                missing = program;
                return;
            }
        int fds[2];
        if (pipe(fds) != 0) {
            missing = "a pipe to Xvfb";
            return;
        }
        server = start(
            {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x800x24", "-nolisten", "tcp"}, false);
        close(fds[1]);
        std::string number;
        char c = 0;
        while (server > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty()) {
            missing = "a display from Xvfb";
            return;
        }
        qputenv("DISPLAY", QByteArray(":") + number.c_str());
        qputenv("OMNIVAR_TEST_PLATFORM", "xcb");
        manager = start({"openbox", "--sm-disable"}, true);
    }

    ~Desktop() {
        stop(manager);
        stop(server);
    }

    bool running() const { return QGuiApplication::platformName() == "xcb"; }
} desktop;

class FramedPageSetup : public testing::Test, protected sample::Project {
protected:
    void SetUp() override {
        if (!desktop.running())
            GTEST_SKIP() << "the page set-up under a window manager needs " << desktop.missing.toStdString();
        // The window manager frames the windows shown once it has come up: a window framed tells that it has.
        const auto framed = [] {
            QWidget probe;
            probe.show();
            return QTest::qWaitFor([&] { return probe.frameGeometry().height() > probe.height(); }, 1000);
        };
        bool up = false;
        for (int attempt = 0; attempt < 10 && !up; ++attempt)
            up = framed();
        ASSERT_TRUE(up) << "no window manager framed a window";
    }
};

// "Einrichten ..." of the print dialog: the page set-up stands as high as the screen's work area, its frame
// included, so that its buttons are seen whole.
TEST_F(FramedPageSetup, StandsWholeOnTheScreenWithItsFrame) {
    struct Dialog : PrintDialog {
        explicit Dialog(TestDatabase& file) : PrintDialog("frmTest", PrintErrorPrefixes::of("frmTest")) {
            ZqPrint().Init(file.table("Optionen"), file.path, "Test");
            bind({ZqPrint().ZqRsOptionen()});
        }
        void addParts(ReportFrame&) override {}
    };
    Dialog dialog(moduleFile);
    show(dialog);
    const NextDialog setup([](QDialog& pageSetup) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return pageSetup.frameGeometry().height() > pageSetup.height(); }, 10000));
        // The frame's arrival moves the window, after which it fits itself again; on a busy desktop that takes a
        // while.
        const QRect area = pageSetup.screen()->availableGeometry();
        (void)QTest::qWaitFor(
            [&] {
                settle();
                return area.contains(pageSetup.frameGeometry());
            },
            5000);
        const QRect frame = pageSetup.frameGeometry();
        EXPECT_TRUE(area.contains(frame)) << "the frame stands at " << frame.left() << "," << frame.top() << " to "
                                          << frame.right() << "," << frame.bottom() << " in " << area.left() << ","
                                          << area.top() << " to " << area.right() << "," << area.bottom();
        printout_tests::expectButtonsOnScreen(pageSetup, area);
    });
    click(dialog, "Einrichten ...");
    EXPECT_TRUE(setup.opened());
    EXPECT_EQ(ui().shown(), "");
}

}  // namespace
}  // namespace printout
