// What a save that was stopped from outside leaves beside the net, and what the next opening makes of it.
#include "netview/net_view.h"
#include "pipecalc/net/example_net.h"
#include "support/pipe_net.h"
#include "support/support.h"

#include "bldmodel/net/undo.h"
#include "platform/core/files.h"

#include <QDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace netview {
namespace {

/// The folders in which saves of this machine build their files.
QStringList stagingsIn(const QString& folder) {
    return QDir(folder).entryList({".omnivar-*"}, QDir::Dirs | QDir::Hidden);
}

/// A child that begins to replace `path`, writes half of it and stops: with `stay`, it waits there until it is
/// killed, after it told through `ready` that it is there.
pid_t stoppedWriter(const QString& path, bool stay, int ready = -1) {
    const pid_t child = fork();
    if (child == 0) {
        // Neither kind of stop runs the staging's destructor, which would take the half-written file away.
        try {
            const auto* staging = new core::Staging(path);
            core::writeFile(staging->path(), "half");
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
            _exit(4);
        }
        if (stay) {
            if (write(ready, "!", 1) != 1)
                _exit(3);
            pause();
        }
        _exit(0);
    }
    return child;
}

/// Killed at the latest when the test ends, also when it fails half way.
struct StayingChild {
    pid_t pid;
    void stop() const {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    ~StayingChild() {
        if (kill(pid, 0) == 0)
            stop();
    }
};

class StoppedSave : public ::testing::Test {
protected:
    void SetUp() override {
        pipecalc::createExampleNet(net);
        NetView view;
        view.open(base, nullptr);
        ASSERT_TRUE(view.save());
    }

    const QString base = testing_support::tempPath("Netz/Haus");
    const QString folder = QFileInfo(base).absolutePath();
    const QString net = base + "_rcd.zq3";
    const QString settings = base + "_rcf.zq3";
};

TEST_F(StoppedSave, WhatItLeftGoesAtTheNextOpeningUnlessItsProcessStillRuns) {
    const QByteArray sound = core::readFile(net);
    const QByteArray soundSettings = core::readFile(settings);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // The running one first: every staging takes away what stopped processes left in its folder.
    const StayingChild running{stoppedWriter(settings, true, ready[1])};
    // Only the child holds the writing end now: should it fail, the read ends.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    const pid_t gone = stoppedWriter(net, false);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    const QStringList left = stagingsIn(folder);
    ASSERT_EQ(left.size(), 2);
    const QString ofRunning = left.filter(QString("-%1-").arg(running.pid)).value(0);
    ASSERT_FALSE(ofRunning.isEmpty());

    {
        NetView view;
        view.open(base, nullptr);
        EXPECT_TRUE(view.isOpen());
        EXPECT_EQ(stagingsIn(folder), QStringList{ofRunning}) << "a save that may still go on keeps its folder";
    }
    running.stop();
    NetView view;
    view.open(base, nullptr);
    EXPECT_EQ(stagingsIn(folder), QStringList());
    EXPECT_EQ(core::readFile(net), sound);
    EXPECT_EQ(core::readFile(settings), soundSettings);
}

TEST_F(StoppedSave, BetweenTheNetAndItsSettingsLeavesANetThatOpensWholeWithTheSettingsBefore) {
    // A save replaces the net file, then the settings; a stop between the two leaves the new net beside the old
    // settings, which name no element of it.
    const QByteArray oldSettings = core::readFile(settings);
    std::int32_t count = 0;
    {
        NetView view;
        view.open(base, nullptr);
        pipecalc_tests::PipeNet shapes;
        bldmodel::ZqElementsABC_t_* pipe = shapes.pipe({0, 40, 0}, {3, 40, 0});
        shapes.list.remove(pipe, false);
        pipe->setId(view.document().getNewId());
        auto undo = std::make_unique<bldmodel::Zq3dReverse_t_>(1);
        bool final = true;
        ASSERT_TRUE(view.document().netEditing().add(pipe, nullptr, undo.get(), final, nullptr, nullptr, true));
        view.container().saveUndo(std::move(undo), true);
        view.zoomBy(2);
        count = view.container().elements().getCount();
        ASSERT_TRUE(view.container().link().saveNet(1));
    }
    ASSERT_EQ(core::readFile(settings), oldSettings);
    NetView view;
    view.open(base, nullptr);
    ASSERT_TRUE(view.isOpen());
    EXPECT_EQ(view.container().elements().getCount(), count);
    EXPECT_TRUE(view.container().elements().test(nullptr, 0));
    // The net opens at the zoom of the settings it found; another one shows whether they are written again.
    view.zoomBy(2);
    EXPECT_TRUE(view.save());
    EXPECT_NE(core::readFile(settings), oldSettings) << "the next save writes both again";
}

}  // namespace
}  // namespace netview
