/*
 * Runs a room conversion twice with a shell script as the converter, which copies one prepared
 * file for each table. The first run lacks the fifth file and must leave no building behind. The
 * second has all five and must fill the tables and report its steps in order.
 */
#include "corehub/database/container.h"
#include "corelib/project/environment.h"
#include "platform/core/files.h"
#include "roomcalc/calc.h"
#include "support/support.h"

#include <QFile>

namespace roomcalc {
namespace {

using namespace testing;
using namespace testing_support;

TEST(Rooms, AConversionReplacesAllFiveTablesOrNone) {
    corelib::createDefaultEnvironment();
    // A converter that copies the file named after the table.
    const QString folder = corelib::ZqPaths().ProgPath() + "/conv/";
    core::makeFolder(folder);
    // The script copies its second argument to its fourth and silences cp, so a missing source
    // shows only as a missing output and a failing exit status.
    core::writeFile(folder + "convert.exe", "#!/bin/sh\ncp \"$2\" \"$4\" 2>/dev/null\n");
    QFile::setPermissions(folder + "convert.exe", QFile::ReadOwner | QFile::ExeOwner);
    core::writeFile(folder + "1500", R"("A  " 1)");
    core::writeFile(folder + "1501", R"("A  " "EG   " 1)");
    core::writeFile(folder + "1502", R"("A  " "EG   " "1   " 1)");
    const QByteArray room = R"("A  " "EG   " "1   " "7   ")";
    core::writeFile(folder + "1503", room);

    const QString path = tempPath("Haus.zq3/Haus_RB.zq3");
    createModuleFile(path);
    corehub::CZqDbContainer container;
    ZqCalc rooms;
    EXPECT_THAT(errorOf([&] { rooms.convert("alt"); }).description(), HasText("isn't initialized"));
    rooms.init(container, path);

    // 1504 is not written yet, so the run fails at the fifth table, and even the first table must
    // then stay empty.
    errorOf([&] { rooms.convert("alt"); });
    EXPECT_FALSE(rooms.Gebaeude()->readBlock(0));

    const QByteArray noRoom = " \"" + QByteArray(19, ' ') + '"';
    core::writeFile(folder + "1504", room + R"( 1 1 "AW1" 1)" + noRoom + " 9 1 4 2.5 10 10 0.3" + noRoom + R"( "   ")" +
                                         QByteArray(" 0").repeated(38));
    QStringList steps;
    rooms.willConvert = [&](const QString& table, int step, int) { steps << table + QString::number(step); };
    rooms.convert("alt");
    // The closing "0" is a call with an empty table name and step 0.
    EXPECT_THAT(steps, ElementsAre("Gebaeude1", "Stock2", "Wohnung3", "Raum4", "Didiraz5", "0"));
    ASSERT_TRUE(rooms.Didiraz()->readBlockOf({"A", "EG", "1", "7"}));
    EXPECT_EQ(rooms.Didiraz()->single("k_Wert"), 0.3F);
}

}  // namespace
}  // namespace roomcalc
