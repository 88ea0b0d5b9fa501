/// The net editor tells by name and cause which file of a net it cannot use, and leaves every file as it was.
#include "corelib/project/environment.h"
#include "neteditor/calc_catalog.h"
#include "neteditor/main_window.h"
#include "pipecalc/first_start.h"
#include "pipecalc/net/example_net.h"
#include "support/damaged_files.h"

#include <QAction>
#include <QDirIterator>

#include <map>

namespace neteditor {
namespace {

using testing_support::HasText;
using testing_support::ui;

// Sets up a sound net with its catalogue, puts damaged files in their place and checks which boxes
// a new window shows when it opens the net. The background and catalogue tests run through a
// shared loop that swaps in one damaged copy after another, while the net test cuts its file in
// half itself. Each compares file hashes taken after the damage with hashes taken after the window
// has worked, so a repair or a rewrite counts as a failure too.
class DamagedNetFiles : public testing::Test {
protected:
    void SetUp() override {
        corelib::createDefaultEnvironment();
        catalogue = pipeCataloguePath();
        pipecalc::createCatalogue(catalogue);
        pipecalc::createExampleNet(base + "_rcd.zq3");
        // The first opening writes the window's settings beside the net.
        ASSERT_TRUE(MainWindow().openNet(base));
        // A sound net opens without a box, so a box seen later comes from the damage.
        ASSERT_THAT(ui().messages, testing::IsEmpty()) << ui().shown().toStdString();
    }

    /// Every file beside the net, and the catalogue, by its hash.
    std::map<QString, QByteArray> hashes() const {
        // The catalogue is entered by its own path because the loop lists only the net's folder,
        // without subfolders. A file added or removed changes the map as much as altered bytes do.
        std::map<QString, QByteArray> all{{catalogue, testing_support::hashOf(catalogue)}};
        for (QDirIterator files(QFileInfo(base).path(), QDir::Files); files.hasNext();) {
            const QString file = files.next();
            all[file] = testing_support::hashOf(file);
        }
        return all;
    }

    /// The texts of the boxes shown with that sign.
    static QStringList shown(core::Icon icon) {
        QStringList texts;
        for (const core::Message& message : ui().messages)
            if (message.icon == icon)
                texts << message.text;
        return texts;
    }

    /// Puts each damaged copy in the place of the file at `path` and opens the net in a new window.
    template <class Check>
    void forEachDamage(const QString& path, const QString& table, Check check) {
        // Read before the first damaged copy overwrites the file, as these bytes are what is put
        // back after the loop.
        const QByteArray sound = core::readFile(path);
        for (const testing_support::DamagedCopy& each : testing_support::damagedDatabaseCopies(path, table)) {
            SCOPED_TRACE(QFileInfo(path).fileName().toStdString() + ": " + each.damage);
            core::writeFile(path, each.bytes);
            // Taken anew on each pass, after the damaged bytes are written, so the comparison
            // below is with the damaged state and not with the sound one.
            const auto before = hashes();
            ui().messages.clear();
            ui().errors.clear();
            MainWindow window;
            check(window, each.cause);
            EXPECT_THAT(ui().errors, testing::IsEmpty()) << "a fault of the file is no fault of the program";
            EXPECT_EQ(hashes(), before);
        }
        // Reached even when an ASSERT in `check` fails, since that returns only from the lambda.
        core::writeFile(path, sound);
    }

    // Path without an ending: "_rcd.zq3" added to it gives Haus_rcd.zq3, the name the boxes must
    // show.
    const QString base = testing_support::tempPath("Netz/Haus");
    QString catalogue;
};

TEST_F(DamagedNetFiles, ADamagedBackgroundFileIsNamedAndTheNetOpensWithoutIt) {
    forEachDamage(base + "_dxf.zq3", "dxfview", [&](MainWindow& window, const QString& cause) {
        ASSERT_TRUE(window.openNet(base));
        EXPECT_TRUE(window.view().isOpen());
        // ElementsAre with one matcher wants exactly one warning, and that box must hold all three
        // texts.
        EXPECT_THAT(shown(core::Icon::Warning), testing::ElementsAre(testing::AllOf(
                                                    HasText("Der DXF-Hintergrund kann nicht geladen werden"),
                                                    HasText("Die Datei 'Haus_dxf.zq3' im Ordner"), HasText(cause))));
    });
}

TEST_F(DamagedNetFiles, ADamagedCatalogueIsNamedAtOpeningAndRefusedByTheCalculation) {
    forEachDamage(catalogue, "rcc_rohrherst", [&](MainWindow& window, const QString& cause) {
        ASSERT_TRUE(window.openNet(base));
        const auto named = testing::AllOf(HasText("Die Datei 'Katalog_RC.zq3' im Ordner"), HasText(cause));
        EXPECT_THAT(shown(core::Icon::Warning),
                    testing::ElementsAre(testing::AllOf(named, HasText("nicht berechnet"))));
        // Drops the warning of the opening, so that what is shown next comes from the calculation
        // alone.
        ui().messages.clear();
        window.findChild<QAction*>("calculate")->trigger();
        EXPECT_THAT(shown(core::Icon::Critical), testing::ElementsAre(named));
    });
}

TEST_F(DamagedNetFiles, ADamagedNetIsNamedAndNotOpened) {
    const QString path = base + "_rcd.zq3";
    const QByteArray sound = core::readFile(path);
    // Whole-number division: of 1001 bytes the first 500 would stay.
    core::writeFile(path, sound.left(sound.size() / 2));
    const auto before = hashes();
    ui().messages.clear();
    MainWindow window;
    EXPECT_FALSE(window.openNet(base));
    EXPECT_FALSE(window.view().isOpen());
    EXPECT_THAT(
        shown(core::Icon::Critical),
        testing::ElementsAre(testing::AllOf(HasText("kann nicht geöffnet werden"),
                                            HasText("Die Datei 'Haus_rcd.zq3' im Ordner"), HasText("unvollständig"))));
    EXPECT_THAT(ui().errors, testing::IsEmpty());
    EXPECT_EQ(hashes(), before);
}

}  // namespace
}  // namespace neteditor
