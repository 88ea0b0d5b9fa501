// A private X server for the tests that work a real window with the pointer that xdotool moves.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <csignal>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace journeys {

/// Started before the application object, so that Qt connects to it; `screen` is Xvfb's "WxHxD". A platform set from
/// outside (OMNIVAR_TEST_PLATFORM) is left as it is.
struct XServer {
    pid_t pid = 0;

    explicit XServer(const char* screen) {
        if (qEnvironmentVariableIsSet("OMNIVAR_TEST_PLATFORM"))
            return;
        int fds[2];
        if (pipe(fds) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            // The server goes with the test program, however that ends.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c = 0;
        while (pid > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty())
            return;
        qputenv("DISPLAY", QByteArray(":") + number.c_str());
        qputenv("OMNIVAR_TEST_PLATFORM", "xcb");
    }

    ~XServer() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }

    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool running() const { return qgetenv("OMNIVAR_TEST_PLATFORM") == "xcb"; }
};

}  // namespace journeys
