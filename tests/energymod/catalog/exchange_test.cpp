/*
 * Takes products and plants out of the catalogue into archives and files and back, and checks that
 * what cannot be read leaves the catalogue as it was. The fixture seeds one boiler maker;
 * catalogue() turns the three product tables into plain lines, so a test can compare the whole
 * state before and after a step. A round trip exports, deletes, imports and compares, while a
 * refusal is compared with a copy taken before the attempt. The window test adds the user's side,
 * with file names and answers laid out in ui() beforehand.
 */
#include "../energy_fixture.h"
#include "corehub/exchange/record_exchange.h"
#include "corelib/project/environment.h"
#include "corelib/records/recordset_functions.h"
#include "corelib/xml/document.h"
#include "energymod/catalog/calc_listing.h"
#include "energymod/catalog/exchange_window.h"
#include "energymod/catalog/product_archive.h"
#include "energymod/catalog/product_catalogue.h"
#include "energymod/catalog/product_pages.h"
#include "energymod/catalog/standard_plants.h"
#include "energymod/hub/plant_files.h"
#include "energymod/plant/variant/assessment.h"
#include "energymod/plant/variant/plant_tables.h"
#include "platform/core/encoding.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/core/settings.h"

#include <QProcess>

namespace energymod {
namespace {

using corelib::ZqDbKind_Catalog;
using testing_support::HasText;
using testing_support::put;

/// A maker "ABC" of boilers with one main group and one product that has a picture.
class Exchange : public EnergyHub {
protected:
    Exchange() {
        // Without a stored password the archives use defaultArchivePassword, which the unzip call
        // below relies on.
        core::removeSetting(archivePasswordKey);
        addProduct("ABC", 1, 2, "kessel.png");
        core::makeFolder(productPictureFolder());
        core::writeFile(core::joinPath(productPictureFolder(), "kessel.png"), "picture");
    }

    // Writes the chain from maker to product, whose keys grow by one part per level: {Kessel,
    // ABC}, then {Kessel, ABC, 1}, then {Kessel, ABC, 1, 2}. The texts are the same for whichever
    // maker is given.
    void addProduct(const QString& maker, int mainGroup, int product, const QString& picture) {
        put(data->ProdHerst(), {"Kessel", maker}, {{"Name", "Abc Heiztechnik"}, {"RevDat", "20240110"}});
        put(data->ProdHauptI(), {"Kessel", maker, mainGroup}, {{"Bez", "Brennwert"}});
        // The line break in the description lets a round trip show that it survives the XML.
        put(data->ProdHauptII(), {"Kessel", maker, mainGroup, product},
            {{"Bez", "BW 24"},
             {"XML", defaultProductXML("Kessel")},
             {"Bild", picture},
             {"Beschreibung", "Zeile 1\r\nZeile 2"}});
    }

    /// The rows of the manufacturer catalogue, keys and values.
    QStringList catalogue() const {
        QStringList rows;
        for (const auto& table : {data->ProdHerst(), data->ProdHauptI(), data->ProdHauptII()}) {
            // Walks a clone, so taking the copy does not move the recordset that windows and other
            // calls share.
            const auto rs = table->clone();
            // Zero key parts bind the block to nothing, so it spans the whole table; an empty
            // table gives false and adds no line.
            if (rs->readBlock(0))
                do {
                    QStringList values;
                    for (const core::Variant& value : rs->Template())
                        values << value.toString().trimmed();
                    rows << values.join('|');
                } while (rs->Next());
        }
        return rows;
    }

    void emptyCatalogue() {
        data->transact([&] {
            // From the products up to the makers, so no row is left without the one it belongs to,
            // and in one transaction. The pictures go as well, so an import has to bring them back
            // itself.
            for (const auto& table : {data->ProdHauptII(), data->ProdHauptI(), data->ProdHerst()})
                if (table->readBlock(0))
                    table->delBlock();
        });
        core::removePath(productPictureFolder());
    }

    QString archive = testing_support::tempPath("abc.zzq");
};

TEST_F(Exchange, AMakerTravelsWithItsPicturesAndComesBackWhole) {
    const QStringList before = catalogue();
    const ExportResult written = exportMaker(ProductTables::of(*data), "Kessel", "ABC", archive);
    EXPECT_THAT(written.pictures, testing::ElementsAre("kessel.png"));

    // Any zip tool opens it with the shared password.
    QProcess unzip;
    // -p sends the unpacked file to standard output, so the bytes can be compared without a second
    // file. A machine without unzip fails at the wait.
    unzip.start("unzip", {"-P", defaultArchivePassword, "-p", archive, "kessel.png"});
    ASSERT_TRUE(unzip.waitForFinished());
    EXPECT_EQ(unzip.readAllStandardOutput(), "picture");

    emptyCatalogue();
    QStringList told;
    const ImportResult read =
        importArchive(ProductTables::of(*data), archive, false, [&](const QString& text) { told << text; });
    // Each entry by its name as it is unpacked.
    EXPECT_THAT(told, testing::IsSupersetOf({"Extrahiere Datei : ProdHer.xml", "Extrahiere Datei : kessel.png"}));
    EXPECT_EQ(read.group, "Kessel");
    EXPECT_EQ(read.products, 1);
    EXPECT_EQ(catalogue(), before);
    EXPECT_EQ(core::readFile(core::joinPath(productPictureFolder(), "kessel.png")), "picture");

    // A boiler that names the product finds it, and the catalogue offers it to the boiler page.
    EXPECT_THAT(data->EVCalc4701().tables().productXML("Kessel", {"ABC", 1, 2}), HasText("<Kessel"));
    corelib::ReadZqRsMembers(
        {data->Prod().get(), data->ProdHerst().get(), data->ProdHauptI().get(), data->ProdHauptII().get()});
    frmHerstKat dialog(*data, ProductChoice{"Kessel", {"ABC", 1, 2}});
    testing_support::show(dialog);
    dialog.accept();
    dialog.cm().Free();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(data->ProdHauptII()->text("Bez"), "BW 24");
}

TEST_F(Exchange, AnArchiveThatCannotBeTrustedChangesNothing) {
    exportMaker(ProductTables::of(*data), "Kessel", "ABC", archive);
    // The catalogue now differs from the archive, so an import that got through would turn the
    // name back to BW 24 and show in the comparison.
    put(data->ProdHauptII(), {"Kessel", "ABC", 1, 2}, {{"Bez", "geändert"}});
    const QStringList before = catalogue();

    core::setSetting(archivePasswordKey, "anders");
    EXPECT_THROW(importArchive(ProductTables::of(*data), archive, false), core::Error);
    EXPECT_EQ(catalogue(), before);
    core::removeSetting(archivePasswordKey);

    // A picture name that leads out of the folder: refused as a whole, and nothing is written outside.
    put(data->ProdHauptII(), {"Kessel", "ABC", 1, 2}, {{"Bild", "../fremd.png"}});
    // A file really stands where the name leads, so the empty picture list comes from the refusal
    // and not from a missing file.
    core::writeFile(core::joinPath(QFileInfo(productPictureFolder()).path(), "fremd.png"), "foreign");
    const ExportResult written = exportMaker(ProductTables::of(*data), "Kessel", "ABC", archive);
    EXPECT_TRUE(written.pictures.isEmpty());

    QStringList pictures;
    const QString document = testing_support::tempPath("ProdHer.xml");
    corelib::CZqXml xml(100);
    xml.addLeave("Prod", "Kessel");
    xml.addLeave("HerKB", "ABC");
    xml.addBranch("ProdHer", [&] {
        xml.addLeave("Name", "Abc");
        xml.addBranch("ProdHauptI", [&] {
            // The branch names agree with their Idx, Item1 with 1 and Item5 with 5, which leaves
            // the picture name as the one fault.
            xml.addBranch("Item1", [&] {
                xml.addLeave("Idx", 1);
                xml.addBranch("ProdHauptII", [&] {
                    xml.addBranch("Item5", [&] {
                        xml.addLeave("Idx", 5);
                        xml.addLeave("Bild", "../../evil.png");
                    });
                });
            });
        });
    });
    xml.save(document);
    // Taken anew, because the picture name stored above has changed the catalogue since the first
    // copy.
    const QStringList unchanged = catalogue();
    EXPECT_THROW(readProductDocument(ProductTables::of(*data), document, false, pictures), core::Error);
    EXPECT_EQ(catalogue(), unchanged);
}

TEST_F(Exchange, ReadingFaultsAreNamedAndRolledBack) {
    const QString document = testing_support::tempPath("ProdHer.xml");
    const QStringList before = catalogue();
    struct Case {
        QString item;
        int idx;
        QString leaf;
        const char* message;
    };
    // The three faults are an Idx that differs from the number in the branch name, a branch that
    // is not called Item, and a leaf that is not known.
    for (const Case& fault :
         {Case{"Item4", 5, "Bez", "stimmt nicht mit der ID"}, Case{"Gruppe4", 4, "Bez", "Es wird ein Ast vom Typ"},
          Case{"Item4", 4, "Farbe", "LeaveName 'Farbe' ist nicht bekannt."}}) {
        corelib::CZqXml xml(100);
        xml.addLeave("Prod", "Kessel");
        xml.addLeave("HerKB", "ABC");
        xml.addBranch("ProdHer", [&] {
            // If the maker read before the fault were kept, this name would show in the comparison
            // after the catch.
            xml.addLeave("Name", "Neu");
            xml.addBranch("ProdHauptI", [&] {
                xml.addBranch(fault.item, [&] {
                    xml.addLeave("Idx", fault.idx);
                    xml.addLeave(fault.leaf, "x");
                });
            });
        });
        xml.save(document);
        QStringList pictures;
        try {
            readProductDocument(ProductTables::of(*data), document, false, pictures);
            ADD_FAILURE() << fault.message;
        } catch (const core::Error& error) {
            EXPECT_THAT(error.description(), HasText(fault.message));
        }
        EXPECT_EQ(catalogue(), before) << fault.message;
    }
}

TEST_F(Exchange, WaitingArchivesAreTakenUpAndAnOlderOneIsSkippedWithoutComplaint) {
    const QString waiting = waitingFolder();
    core::makeFolder(waiting);
    // Exported while the maker still has the revision date 20240110; the catalogue then moves on
    // to 20250101, which makes the archive the older one.
    exportMaker(ProductTables::of(*data), "Kessel", "ABC", core::joinPath(waiting, "neu.zzq"));
    core::writeFile(core::joinPath(waiting, "kaputt.zzq"), "kein Archiv");
    // The content is no archive either, so being taken up would show in a new name, as it does for
    // kaputt.zzq.
    core::writeFile(core::joinPath(waiting, "GROSS.ZZQ"), "bleibt");
    // The catalogue's maker is newer than the archive's.
    put(data->ProdHerst(), {"Kessel", "ABC"}, {{"RevDat", "20250101"}, {"Name", "Neuer"}});
    const QStringList before = catalogue();

    ImportNeueHersteller(*data);
    EXPECT_EQ(catalogue(), before);
    EXPECT_FALSE(core::fileExists(core::joinPath(waiting, "neu.zzq")));
    EXPECT_TRUE(core::fileExists(core::joinPath(waiting, "kaputt.zzq.failed")));
    EXPECT_TRUE(core::fileExists(core::joinPath(waiting, "GROSS.ZZQ")));
    EXPECT_THAT(testing_support::ui().shown(), HasText("kaputt.zzq"));

    core::writeFile(core::joinPath(waiting, "GROSS.ZQD"), "bleibt");
    ImportNeueAnlagen(*data);
    EXPECT_TRUE(core::fileExists(core::joinPath(waiting, "GROSS.ZQD")));
}

TEST_F(Exchange, APlantFileMakesTheRoundTrip) {
    seedStandardPlants(*data->EVCalc().ZqConnection(ZqDbKind_Catalog));
    const auto plants = data->EVCalc4701().tables().cataloguePlants();
    ASSERT_EQ(plants.size(), standardPlants().size());
    // setVariante changes the plant that the catalogue tables stand on, so the lambda sets it anew
    // for each read.
    const auto strandsOf = [&](const QString& name) {
        data->EVCalc4701().tables().setVariante(plant::TableSet::Catalogue, name);
        return data->EVCalc4701().tables().strands(plant::TableSet::Catalogue, plant::PlantKind::Ventilation);
    };
    const QString name = plants.at(3).Variante;
    const auto before = strandsOf(name);
    // There has to be a strand, or the comparison after the import would set two empty lists side
    // by side.
    ASSERT_EQ(before.size(), 1u);

    const QString file = testing_support::tempPath("EV_Anlage.zqd");
    corehub::CZqExport exporter;
    exporter.init(plantFileDescription, plantFileVersion);
    pushLeaves(*data, exporter);
    corelib::IZqRecordset& catalogue = *data->Variante(ZqDbKind_Catalog);
    // The exporter takes the rows from where the recordset stands, so the plant is sought and its
    // block read before add().
    ASSERT_TRUE(catalogue.seek({"DIN", name}));
    catalogue.readBlock(2);
    exporter.add();
    exporter.exportFile(file);

    data->transact([&] {
        // Just the block of the variant is deleted here; the next check shows that its strands go
        // with it.
        catalogue.readBlock(2);
        catalogue.delBlock();
    });
    EXPECT_TRUE(strandsOf(name).empty());
    ImportAnlagenKatalog(*data, file);
    EXPECT_EQ(strandsOf(name), before);
    EXPECT_TRUE(data->EVCalc4701().tables().findCataloguePlant(name)->bFix);
}

TEST_F(Exchange, TheListingsWorkOnAScratchCopy) {
    seedStandardPlants(*data->EVCalc().ZqConnection(ZqDbKind_Catalog));
    enterHouse(*data);
    data->calcEnEVAll();
    const auto variant = data->EVCalc4701().tables().variant();
    WriteCalcListing(*data, "evcalc.txt");
    EXPECT_TRUE(data->EVCalc4701().tables().variant() == variant);
    // The listing works with the plants of the catalogue; none of their strands may stay behind in
    // the project.
    EXPECT_TRUE(data->EVCalc4701().tables().strands(plant::TableSet::Project, plant::PlantKind::Heating).empty());

    const QStringList lines =
        core::fromWindows1252(core::readFile(core::joinPath(data->projectFolder(), "evcalc.txt"))).split("\r\n");
    // Nine lines of heading come before the plants, so lines[9] is plant 01.
    ASSERT_GE(lines.size(), 9 + 6);
    EXPECT_TRUE(lines[9].startsWith(" 01\t")) << lines[9].toStdString();
    EXPECT_EQ(lines[9].split('\t').size(), 13);
    EXPECT_EQ(deviations().rows().at(0).id, "01");
}

}  // namespace
}  // namespace energymod

namespace energymod {
namespace {

TEST_F(Exchange, TheWindowAsksBeforeReplacingAnArchiveAndReportsSuccessOnlyAfterIt) {
    using testing_support::NextDialog;
    core::writeFile(archive, "alt");
    testing_support::ui().files = {archive};
    // With No the file stays as it is and the window gives back an empty text instead of the
    // group.
    testing_support::ui().answers = {core::Answer::No};
    EXPECT_EQ(frmImExport::Init(*data, frmImExport::Mode::Export, "Kessel", "ABC"), "");
    EXPECT_EQ(core::readFile(archive), "alt");

    testing_support::ui().files = {archive};
    testing_support::ui().answers = {core::Answer::Yes};
    QString status;
    bool stayed = false;
    {
        const NextDialog done([&](QDialog& window) {
            status = static_cast<frmImExport&>(window).status();
            // Neither Escape nor the close box ends it, only its own button.
            QTest::keyClick(&window, Qt::Key_Escape);
            window.close();
            // Noted inside the handler, since the window is gone by the time the test can assert.
            stayed = window.isVisible();
            testing_support::click(window, "Schließen");
        });
        EXPECT_EQ(frmImExport::Init(*data, frmImExport::Mode::Export, "Kessel", "ABC"), "Kessel");
    }
    EXPECT_TRUE(stayed);
    EXPECT_THAT(status, HasText("erfolgreich abgeschlossen"));
    EXPECT_NE(core::readFile(archive), "alt");

    // The export above used the default password, so this one makes the import fail on a file that
    // is otherwise whole.
    core::setSetting(archivePasswordKey, "anders");
    testing_support::ui().files = {archive};
    {
        const NextDialog done([&](QDialog& window) {
            status = static_cast<frmImExport&>(window).status();
            testing_support::click(window, "Schließen");
        });
        EXPECT_EQ(frmImExport::Init(*data, frmImExport::Mode::Import), "");
    }
    EXPECT_THAT(status, HasText("kein gültiger Herstellerdatensatz"));
    EXPECT_THAT(status, testing::Not(HasText("erfolgreich")));
    core::removeSetting(archivePasswordKey);
}

}  // namespace
}  // namespace energymod
