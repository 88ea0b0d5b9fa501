#include "bldmodel/cadkit/drawing.h"
#include "bldmodel/cadkit/reader.h"
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/dxf_view.h"
#include "corehub/database/connection.h"
#include "corehub/database/container.h"
#include "corelib/records/recordset.h"
#include "journey_fixture.h"
#include "netview/net_view.h"
#include "netview/scripted_dialogs.h"
#include "partsmod/main_control.h"
#include "pipecalc/net/module_file.h"
#include "valvemod/main/main_control.h"
#include "valvemod/sheet/sheet.h"

#include <sstream>

namespace journeys {
namespace {

using namespace testing_support;

/// What the user checks in each of the project's files.
struct Seen {
    QString wall, uValue;    // components: the first wall of the local catalogue
    QString HT, QP, eP;      // energy: the result box
    int basketRows = 0;      // valves: the basket's rows
    QString kv;              // valves: kv of the first valve in the basket
    QByteArray net;          // the net as its window holds it
    QStringList planLayers;  // the floor plan under the net
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& seen) {
    return out << seen.wall.toStdString() << " " << seen.uValue.toStdString() << " | " << seen.HT.toStdString() << " "
               << seen.QP.toStdString() << " " << seen.eP.toStdString() << " | " << seen.basketRows << " "
               << seen.kv.toStdString() << " | net of " << seen.net.size() << " bytes | "
               << seen.planLayers.join(',').toStdString();
}

/// The project manager packs the example, which holds a file of every module kind and a heating net over a plan,
/// and unpacks it under another name; each file then opens in its module as it did before.
class ProjectTrip : public Journey {
protected:
    /// The file of the folder whose name ends so, found as the project manager finds it: without regard to case.
    static QString fileEnding(const QString& project, const QString& tail) {
        for (const QString& file : QDir(path(project)).entryList(QDir::Files))
            if (file.endsWith(tail, Qt::CaseInsensitive))
                return project + '/' + file;
        return {};
    }

    /// Opens each file of the project in its module and notes what it shows.
    Seen look(const QString& project) {
        Seen seen;
        openModule(fileEnding(project, "_BT.zq3"));
        active<partsmod::CBTUCMain>();
        clickTab("Lokaler Katalog");
        auto& walls = control<uikit::Grid>(*window, "zqtgrBTElement");
        seen.wall = cell(walls, 0, 0);
        seen.uValue = cell(walls, 3, 0);

        openModule(fileEnding(project, "_EV.zq3"));
        seen.HT = shown("zqtbSPBereWert");
        seen.QP = shown("zqtbJPBereWert");
        seen.eP = shown("zqeP");

        openModule(fileEnding(project, "_RV.zq3"));
        valvemod::UCMain& sheet = *active<valvemod::CRVUCMain>().sheet();
        seen.basketRows = sheet.basket().sheets().GetNumberRows();
        sheet.basket().sheets().SetCurrentRow(0);
        settle();
        seen.kv = control<QLineEdit>(sheet, "zqtbErgKVWert").text();
        expectTidy(*window, "trip_valves");
        closeModules();

        // The net opens in the net editor's view, which finds its plan beside it.
        const QString net = fileEnding(project, pipecalc::rcNetFileSuffix);
        EXPECT_FALSE(net.isEmpty()) << project.toStdString();
        if (net.isEmpty())
            return seen;
        const QString base = path(net.chopped(int(std::strlen(pipecalc::rcNetFileSuffix))));
        {
            netview::NetView view;
            show(view, {900, 700});
            view.open(base, &dialogs);
            std::ostringstream bytes(std::ios::binary);
            view.container().elements().saveStream(bytes, 100);
            seen.net = QByteArray::fromStdString(bytes.str());
        }
        const auto settings = corehub::CZqDbContainer::openConnection(base + bldmodel::dxfViewSuffix);
        const corelib::RecordsetPtr table = settings->getTable(bldmodel::dxfViewTable);
        if (table->readBlock(0) && table->goToPos(0)) {
            cadkit::Drawing plan;
            cadkit::readDxfFile(QFileInfo(base).absoluteDir().filePath(table->text("DxfPath")), plan);
            for (const cadkit::Layer& layer : plan.layers)
                seen.planLayers << layer.name;
        }
        return seen;
    }

    /// The net's questions; opening and looking ask none.
    netview_tests::ScriptedDialogs dialogs;
};

TEST_F(ProjectTrip, TheExampleIsPackedAndUnpackedAndEachOfItsFilesOpensAgainInItsModule) {
    const Seen before = look("Beispiel.zq3");
    EXPECT_FALSE(before.wall.isEmpty());
    EXPECT_FALSE(before.eP.isEmpty());
    EXPECT_GT(before.basketRows, 1);
    EXPECT_FALSE(before.kv.isEmpty());
    EXPECT_FALSE(before.net.isEmpty());
    EXPECT_THAT(before.planLayers, testing::Contains("Wände"));
    EXPECT_EQ(told(), "");

    zip("Beispiel.zq3", "trip");
    EXPECT_EQ(told(), "");
    unzip("Beispiel.zqz", "Kopie", "trip");
    EXPECT_EQ(told(), "");

    EXPECT_EQ(look("Kopie.zq3"), before);
    // The original is left as it was.
    EXPECT_EQ(look("Beispiel.zq3"), before);
    EXPECT_EQ(told(), "");
    EXPECT_THAT(dialogs.asked, testing::IsEmpty());
}

}  // namespace
}  // namespace journeys
