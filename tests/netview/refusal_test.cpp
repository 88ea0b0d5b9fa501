/// A net file that is damaged or not one at all is refused by its name and cause, and nothing beside it changes.
#include "bldmodel/document/document.h"
#include "netview/net_view.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/net/example_net.h"
#include "platform/core/paths.h"
#include "support/damaged_files.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>

namespace netview {
namespace {

using testing_support::HasText;

/// Every file of the folder by its hash.
std::map<QString, QByteArray> hashesIn(const QString& folder) {
    std::map<QString, QByteArray> hashes;
    for (QDirIterator files(folder, QDir::Files); files.hasNext();) {
        const QFileInfo file = files.nextFileInfo();
        hashes[file.fileName()] = testing_support::hashOf(file.filePath());
    }
    return hashes;
}

/// What the user is told when the net at `base` is opened: a refusal's text, or what went wrong otherwise.
QString openingOf(const QString& base) {
    NetView view;
    try {
        view.open(base, nullptr);
    } catch (const core::Refusal& refusal) {
        EXPECT_FALSE(view.isOpen()) << "a net that did not open can be neither edited nor saved";
        return refusal.text();
    } catch (const core::Error& error) {
        return "a fault of the program: " + error.description();
    }
    return "opened";
}

/// Opens the example net once, so that the first opening writes the window's settings beside it, and answers its
/// bytes.
QByteArray soundExample(const QString& base) {
    pipecalc::createExampleNet(base + "_rcd.zq3");
    NetView view;
    view.open(base, nullptr);
    EXPECT_GT(view.container().elements().getCount(), 10);
    return core::readFile(base + "_rcd.zq3");
}

/// Puts each copy in the place of the net file at `base`: its opening is refused by the file's name and the cause, and
/// no file beside it changes.
void expectEachRefused(const QString& base, const std::vector<testing_support::DamagedCopy>& copies) {
    const QString path = base + "_rcd.zq3";
    for (const testing_support::DamagedCopy& each : copies) {
        SCOPED_TRACE(each.damage);
        core::writeFile(path, each.bytes);
        const auto before = hashesIn(QFileInfo(path).path());
        EXPECT_THAT(openingOf(base),
                    testing::AllOf(HasText("Die Datei 'Haus_rcd.zq3' im Ordner"), HasText(each.cause)));
        EXPECT_EQ(hashesIn(QFileInfo(path).path()), before);
    }
}

TEST(DamagedNetFile, IsRefusedByItsNameAndCauseAndNothingBesideItChanges) {
    const QString base = testing_support::tempPath("Netz/Haus");
    const QString path = base + "_rcd.zq3";
    const QByteArray sound = soundExample(base);
    std::vector<testing_support::DamagedCopy> copies = testing_support::damagedCopies(sound);
    const QString foreign = testing_support::tempPath("fremd.db");
    store::Database(foreign, store::Database::Mode::Create).execute("CREATE TABLE Adressen (Name TEXT)");
    copies.push_back({"a database under the net's name", core::readFile(foreign), "Datenbank und kein Rohrnetz"});
    QByteArray newer = sound;
    newer[0] = char(999 & 0xff);
    newer[1] = char(999 >> 8);
    copies.push_back({"file version 999", newer, "Version 999; dieses Programm kennt Version 100"});

    expectEachRefused(base, copies);
    core::writeFile(path, sound);
    NetView view;
    view.open(base, nullptr);
    EXPECT_GT(view.container().elements().getCount(), 10);
}

TEST(DamagedNetFile, ValuesThatNoNetCanHoldAndElementsThatDoNotJoinAreDamage) {
    const QString base = testing_support::tempPath("Netz/Haus");
    const QString path = base + "_rcd.zq3";
    const QByteArray sound = soundExample(base);
    // The first element's record: its X, Y and Z axes from byte 30, its first opening's neighbour at byte 144.
    constexpr qsizetype axes = 30, firstNeighbour = 144;
    const auto withFloat = [&](qsizetype at, float value) {
        QByteArray bytes = sound;
        bytes.replace(at, 4, QByteArray(reinterpret_cast<const char*>(&value), 4));
        return bytes;
    };
    const auto floatAt = [&](qsizetype at) {
        float value = 0;
        std::memcpy(&value, sound.constData() + at, 4);
        return value;
    };
    qsizetype zeroPart = axes;
    while (floatAt(zeroPart) != 0)
        zeroPart += 4;
    ASSERT_LT(zeroPart, axes + 36) << "the first element has an axis with a part 0";
    QByteArray stranger = sound;
    stranger.replace(firstNeighbour, 4, QByteArray("\x7f\x7f\x7f\x7f", 4));
    // A pipe's length that no flipped bit of the file, but a net held in memory, puts there.
    const auto withPipeLength = [&](float length) {
        core::writeFile(path, sound);
        NetView view;
        view.open(base, nullptr);
        bldmodel::ZqCalcElementList_t_& list = view.container().elements();
        const auto pipe =
            std::find_if(list.begin(), list.end(), [](auto* e) { return e->getKind() == pipecalc::RcElem_RR; });
        dynamic_cast<pipecalc::RcRR_t_&>(**pipe).getPipeData()->LengthIn = length;
        list.save(path, 100);
        return core::readFile(path);
    };
    const std::vector<testing_support::DamagedCopy> copies = {
        {"a part 1.2e-38 of an axis that is 0 there", withFloat(zeroPart, 1.17549435e-38F), "Werte, die kein Netz"},
        {"an X axis of length 2", withFloat(axes, floatAt(axes) == 0 ? 2.0F : 2 * floatAt(axes)), "Richtung"},
        {"an axis that is no number", withFloat(axes, std::numeric_limits<float>::quiet_NaN()), "ungültige Zahl"},
        {"a pipe 3e38 m long", withPipeLength(3e38F), "Werte, die kein Netz"},
        {"a pipe of a length that is no number", withPipeLength(std::numeric_limits<float>::quiet_NaN()), "Werte"},
        {"a neighbour that is not in the file", stranger, "fügen sich nicht zu einem Netz"},
        {"a Y axis along the X axis", QByteArray(sound).replace(axes + 12, 12, sound.mid(axes, 12)), "Achsen"},
    };
    expectEachRefused(base, copies);
}

/// The window's settings document as text, and back.
QString settingsText(const QString& path) {
    const QByteArray bytes = core::readFile(path);
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
}

QByteArray settingsBytes(const QString& text) {
    QByteArray bytes("\xff\xfe", 2);
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return bytes;
}

TEST(DamagedSettings, AreKeptAsACopyBesideAndTheNetOpensWithTheDefaultsAndAWordWithThePath) {
    const QString base = testing_support::tempPath("Netz/Haus");
    const QString path = base + "_rcf.zq3";
    const QByteArray net = soundExample(base);
    // Left in the plan, moving freely: a window that starts with the defaults shows it isometric again.
    const QRegularExpression projection("<projection V=\"0\"/>"), moveMode("<moveMode V=\"0\"/>");
    const QString sound =
        settingsText(path).replace(projection, "<projection V=\"3\"/>").replace(moveMode, "<moveMode V=\"4\"/>");
    const QRegularExpression zoom("<zoom V=\"[^\"]*\"/>"), version("version=\"100\"");
    ASSERT_TRUE(sound.contains(zoom) && sound.contains(version) && sound.contains("<projection V=\"3\"/>") &&
                sound.contains("<moveMode V=\"4\"/>"));
    const auto with = [&](const QRegularExpression& what, const QString& by) {
        EXPECT_TRUE(sound.contains(what)) << what.pattern().toStdString();
        return settingsBytes(QString(sound).replace(what, by));
    };
    // Every leaf of the name: the damage of one of them spoils the document.
    const auto leaf = [](const char* name) {
        return QRegularExpression(QStringLiteral("<%1 V=\"[^\"]*\"/>").arg(name));
    };
    const std::vector<std::pair<std::string, QByteArray>> copies = {
        {"a zoom of 1e39", with(zoom, "<zoom V=\"1e39\"/>")},
        {"a zoom that is no number", with(zoom, "<zoom V=\"nan\"/>")},
        {"a zoom of letters", with(zoom, "<zoom V=\"abc\"/>")},
        {"an inscription's decimals of letters", with(QRegularExpression("<prec V=\"[^\"]*\"/>"), "<prec V=\"abc\"/>")},
        {"a colour of letters", with(QRegularExpression("<color V=\"[^\"]*\"/>"), "<color V=\"abc\"/>")},
        {"a name number of letters", with(QRegularExpression("<name V=\"[^\"]*\"/>"), "<name V=\"abc\"/>")},
        {"version 999", with(version, "version=\"999\"")},
        {"an empty file", {}},
        {"a file that is no XML", "<not xml"},
        // The net's own part: what new pipes, valves and consumers get.
        {"an insulation thickness of letters", with(leaf("IsoThick"), "<IsoThick V=\"dick\"/>")},
        {"an insulation thickness of nothing", with(leaf("IsoThick"), "<IsoThick V=\"\"/>")},
        {"an ambient temperature of 1e39", with(leaf("EnviroTemp"), "<EnviroTemp V=\"1e39\"/>")},
        {"an insulation kind of letters", with(leaf("IsoKind"), "<IsoKind V=\"Mineralwolle\"/>")},
        {"a heat loss switch of letters", with(leaf("Qloss"), "<Qloss V=\"ja\"/>")},
        {"a valve kind beyond 16 bits", with(leaf("ValveKind"), "<ValveKind V=\"70000\"/>")},
        {"a valve size that is no number", with(leaf("ValveDN"), "<ValveDN V=\"nan\"/>")},
        {"a connection corner of letters", with(leaf("iRel"), "<iRel V=\"links\"/>")},
        {"a body size of letters", with(leaf("X"), "<X V=\"lang\"/>")},
        {"a layout in use that the list does not hold", with(leaf("useConsumer"), "<useConsumer V=\"99\"/>")},
        {"a projection of letters", with(leaf("projection"), "<projection V=\"Draufsicht\"/>")},
        // Cut into its last tag: the document's end is missing.
        {"a file cut by five bytes", settingsBytes(sound).chopped(5)},
        {"a file cut in the middle", settingsBytes(sound).left(settingsBytes(sound).size() / 2)},
    };
    for (const auto& [damage, bytes] : copies) {
        SCOPED_TRACE(damage);
        core::removePath(path + ".damaged");
        core::writeFile(path, bytes);
        testing_support::ui().messages.clear();
        NetView view;
        view.open(base, nullptr);
        ASSERT_TRUE(view.isOpen());
        EXPECT_GT(view.container().elements().getCount(), 10);
        EXPECT_THAT(testing_support::ui().shown(),
                    testing::AllOf(HasText("als Kopie neben der Datei aufbewahrt; es gelten die Vorgaben"),
                                   HasText(QFileInfo(path).absoluteFilePath())));
        EXPECT_EQ(testing_support::ui().messages.size(), 1u);
        if (!core::fileExists(path + ".damaged")) {
            ADD_FAILURE() << "no copy of the damaged document";
            continue;
        }
        EXPECT_EQ(core::readFile(path + ".damaged"), bytes);
        EXPECT_TRUE(settingsText(path).contains("<windowCommon>")) << "the defaults are written at once";
        EXPECT_EQ(core::readFile(base + "_rcd.zq3"), net);
        EXPECT_EQ(view.document().getProjection(), bldmodel::ZqProjection_Isometrie);
        EXPECT_EQ(view.document().getMoveMode(), bldmodel::ZqMove_XYZ);
        EXPECT_FALSE(view.opensAtItsSavedView());
        EXPECT_TRUE(settingsText(path).contains("<projection V=\"0\"/>")) << "nothing of the damaged view is kept";
    }
}

}  // namespace
}  // namespace netview
