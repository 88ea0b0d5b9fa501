/// Where the editor keeps its room names: in the project's room tables when they have names, else in the net's
/// own room file beside it, which is made once and read again.
#include "corehub/database/schema.h"
#include "corehub/database/shared_tables.h"
#include "corelib/records/recordset.h"
#include "datalink/rooms/room_tables.h"
#include "neteditor/room_file.h"
#include "pipecalc/net/mask_data.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace neteditor;

TEST(RoomFile, TheProjectsRoomsServeWhenTheyHaveNamesElseTheNetKeepsItsOwn) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto at = [&](const QString& name) { return folder.filePath(name); };
    QDir().mkpath(at("Mit.zq3"));
    QDir().mkpath(at("Ohne.zq3"));
    createRoomFile(at("Mit.zq3/Mit_RB.zq3"));
    // The room tables of the other modules know no room names.
    corehub::createDatabase(at("Ohne.zq3/Ohne_RB.zq3"), corehub::moduleDatabase(datalink::roomTables()));
    struct Case {
        const char* what;
        QString base;
        QString used;
    } const cases[] = {
        {"a project with room names", at("Mit.zq3/netz"), at("Mit.zq3/Mit_RB.zq3")},
        {"a project without room names", at("Ohne.zq3/netz"), at("Ohne.zq3/netz") + netRoomFileSuffix},
        {"a project without room tables", at("Leer.zq3/netz"), at("Leer.zq3/netz") + netRoomFileSuffix},
        {"no project", at("netz"), at("netz") + netRoomFileSuffix},
    };
    for (const Case& c : cases) {
        RoomFile rooms;
        rooms.open(c.base);
        EXPECT_EQ(rooms.path(), c.used) << c.what;
        ASSERT_TRUE(rooms.tables().isOpen()) << c.what;
    }
    EXPECT_EQ(projectRoomFile(at("netz")), QString()) << "no project folder";

    // A name written into the net's own file is there when the net opens again.
    const corelib::ZqRaumNrTeile_t_ room("A", "EG", "W1", "R1");
    {
        RoomFile rooms;
        rooms.open(at("netz"));
        corelib::IZqRecordset* levels[4];
        for (int i = 0; i < 4; ++i)
            levels[i] = rooms.tables().apLevels[i];
        const QString keys[] = {"A", "EG", "W1", "R1"};
        for (int level = 0; level < 4; ++level) {
            levels[level]->clearVars();
            for (int k = 0; k <= level; ++k)
                levels[level]->setValue(QString::fromLatin1(datalink::roomLevelNames[std::size_t(k)]), keys[k]);
            if (level == 3)
                levels[level]->setValue(QStringLiteral("Name"), QStringLiteral("Flur"));
            levels[level]->update();
        }
    }
    RoomFile again;
    again.open(at("netz"));
    EXPECT_EQ(pipecalc::roomNameOf(again.tables(), room), "Flur");
}

TEST(DefaultNet, LiesInTheDocumentsFolderThatOmnivarHomeMoves) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray before = qgetenv("OMNIVAR_HOME");
    qputenv("OMNIVAR_HOME", QFile::encodeName(folder.filePath("elsewhere")));
    const QString base = defaultNetBase();
    qputenv("OMNIVAR_HOME", before);
    EXPECT_EQ(base, folder.filePath("elsewhere/documents/Netze/netz"));
    EXPECT_TRUE(QFileInfo(base).dir().exists()) << "the folder is made for the net";
}

}  // namespace
