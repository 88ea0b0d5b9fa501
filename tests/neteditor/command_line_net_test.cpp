/// The net named on the editor's command line: a bare name is a net of the nets' folder, wherever the editor was
/// started; a path counts from the folder it was started in.
#include "neteditor/main_window.h"
#include "neteditor/room_file.h"
#include "support/support.h"

#include <QDir>

#include <gtest/gtest.h>

namespace neteditor {
namespace {

TEST(CommandLineNet, ABareNameIsANetOfTheNetsFolderAndAPathCountsFromWhereTheEditorStarted) {
    const QString started = testing_support::tempPath("Arbeit");
    ASSERT_TRUE(QDir().mkpath(started));
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(started));
    const QString nets = QDir(testing_support::tempPath("home")).filePath("documents/Netze");
    const struct {
        const char* given;
        QString base;
    } cases[] = {
        {"haus9", nets + "/haus9"},
        {"haus9_rcd.zq3", nets + "/haus9"},
        {"haus9.zq3", nets + "/haus9"},
        {"./haus9", started + "/haus9"},
        {"Plan/haus9", started + "/Plan/haus9"},
        {"Plan\\haus9_rcd.zq3", started + "/Plan/haus9"},
        {"../Netz/haus9", testing_support::tempPath("Netz/haus9")},
        {"/srv/netze/haus9", "/srv/netze/haus9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(netBaseOf(startNetPath(QString::fromUtf8(c.given))), c.base) << c.given;
    QDir::setCurrent(before);
}

}  // namespace
}  // namespace neteditor
