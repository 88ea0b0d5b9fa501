/// The example project's net over its floor plan: it loads, calculates without a message, and its plan reads
/// with its layers, window blocks and umlauts.
#include "bldmodel/cadkit/drawing.h"
#include "bldmodel/cadkit/reader.h"
#include "bldmodel/cadkit/text.h"
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/document/dxf_view.h"
#include "bldmodel/document/recording_canvas.h"
#include "bldmodel/net/xml_names.h"
#include "bldmodel/net_fixture.h"
#include "corehub/database/connection.h"
#include "corehub/database/container.h"
#include "corelib/messages/message_list.h"
#include "corelib/project/environment.h"
#include "corelib/records/recordset.h"
#include "corelib/xml/document.h"
#include "pipecalc/automation/server/calc.h"
#include "pipecalc/calc/driver.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/first_start.h"
#include "pipecalc/net/example_net.h"
#include "pipecalc/net/link_container.h"
#include "pipecalc/net/module_file.h"
#include "pipecalc/vdi/valve_catalogue.h"
#include "support/support.h"

#include <QFile>
#include <QFileInfo>

#include <gmock/gmock.h>

namespace {

using namespace pipecalc;

class ExampleNet : public testing::Test {
protected:
    ExampleNet() {
        corelib::createDefaultEnvironment();
        createCatalogue(corelib::ZqPaths().CatalogPath() + "/Katalog_RC.zq3");
        createExampleNet(base + rcNetFileSuffix);
    }

    const QString base = testing_support::tempPath("Beispiel.zq3/Beispiel");
    corehub::CZqDbContainer container;
};

TEST_F(ExampleNet, CalculatesWithoutAMessageInTheShippedCatalogue) {
    createRcModuleFile(base + rcModuleSuffix);
    CZqCalc calc;
    calc.init(container, base);
    calc.startMessages();
    EXPECT_TRUE(calc.calc());
    corelib::CZqErrList messages;
    calc.getMessages(messages);
    EXPECT_THAT(messages.m_colErrMsg, testing::IsEmpty());
    EXPECT_TRUE(calc.isCalced());
}

TEST_F(ExampleNet, ItsArrowsFollowTheWaterOnBothSides) {
    bldmodel::ZqCalcElementList_t_ list;
    installPipeNetFactory(list);
    list.load(base + rcNetFileSuffix, rcVersion);
    corelib::ZqFrame_t_ frame;
    list.init(&frame, corelib::ZqModulRC);
    const QString catalogue = corelib::ZqPaths().CatalogPath() + "/Katalog_RC.zq3";
    RcCalc calc(list, frame, readCatalogue(catalogue));
    const corehub::ConnectionPtr connection = corehub::CZqDbContainer::openConnection(catalogue);
    const ValveCatalogue valves(*connection);
    calc.setValveCatalogue(&valves);
    ASSERT_TRUE(calc.calc());
    std::size_t pipes = 0;
    for (bldmodel::ZqElementsABC_t_* e : list) {
        auto* pipe = dynamic_cast<RcRR_t_*>(e);
        if (!pipe || (pipe->getInputRef() != 1 && pipe->getInputRef() != 2))
            continue;
        // The supply enters a pipe where the walk from the root reached it; the return leaves it there.
        const bool supply = pipe->getCalcFlag(VORLAUF) != 0;
        const bool fromFirst = supply == (pipe->getInputRef() == 1);
        EXPECT_EQ((pipe->nSide & RcRR_t_::Side_ArrowA) != 0, fromFirst) << "pipe " << pipe->getId();
        EXPECT_EQ((pipe->nSide & RcRR_t_::Side_ArrowB) != 0, !fromFirst) << "pipe " << pipe->getId();
        ++pipes;
    }
    EXPECT_GT(pipes, 8u);
    // The list only points at what it loaded; the test owns the elements.
    list.clearAndDestroy();
}

TEST_F(ExampleNet, ItsPlanLiesBesideItAndReadsWithLayersBlocksAndUmlauts) {
    const auto view = corehub::CZqDbContainer::openConnection(base + bldmodel::dxfViewSuffix);
    const corelib::RecordsetPtr table = view->getTable(bldmodel::dxfViewTable);
    ASSERT_TRUE(table->readBlock(0));
    ASSERT_TRUE(table->goToPos(0));
    const QString stored = table->text("DxfPath");
    EXPECT_TRUE(QFileInfo(stored).isRelative()) << "the project can move";
    EXPECT_DOUBLE_EQ(table->real("DxfUnit"), 0.001);

    cadkit::Drawing plan;
    cadkit::readDxfFile(QFileInfo(base).absoluteDir().filePath(stored), plan);
    QStringList layers;
    for (const cadkit::Layer& layer : plan.layers)
        layers << layer.name;
    EXPECT_THAT(layers, testing::IsSupersetOf({"Wände", "Türen", "Fenster", "Räume"}));
    EXPECT_TRUE(plan.blocks.find(QStringLiteral("FENSTER")));
    QStringList texts;
    for (const cadkit::Entity& entity : plan.entities())
        if (const auto* text = entity.as<cadkit::Text>())
            texts << text->text;
    EXPECT_THAT(texts, testing::Contains("Küche"));
    EXPECT_THAT(texts, testing::Contains("Gäste-WC"));
}

/// The example net's window opened and closed again: its settings document as the window left it.
corelib::CZqXml openSettings(const QString& base) {
    bldmodel::testing::RecordingHost host;
    bldmodel::testing::TraceCanvas screen;
    RcLinkContainer_t_ link;
    bldmodel::Zq3dData_t_ document;
    bldmodel::RecordingCanvas canvas(document, &screen);
    bldmodel::ZqDataContainer_t_ window(link);
    installPipeNetFactory(window.elements());
    link.setWinData(&host, nullptr, nullptr);
    document.init(&canvas);
    window.init(std::make_unique<bldmodel::ZqCalcData_t_>(base, rcNetFileSuffix, "rc", 100), document, &host);
    return link.settings();
}

QString netXmlName(std::int32_t n) {
    return RcLinkContainer_t_::getXmlName(n);
}

/// The colour of the net's own pipes where no colouring applies.
int inNetColour(corelib::CZqXml& xml) {
    xml.reset();
    EXPECT_TRUE(xml.getFirstBranch(netXmlName(bldmodel::ZqXmlName_colorElements)));
    EXPECT_TRUE(xml.getFirstBranch(netXmlName(bldmodel::ZqXmlName_inNet)));
    const int colour = xml.getLeave(netXmlName(bldmodel::ZqXmlName_color)).toInt();
    xml.reset();
    return colour;
}

/// Moves to the first kind entry of the first inscription list.
bool toFirstEntry(corelib::CZqXml& xml) {
    xml.reset();
    for (const std::int32_t n :
         {bldmodel::ZqXmlName_inscriptionInfo, bldmodel::ZqXmlName_allInscription, bldmodel::ZqXmlName_inscriptionList,
          bldmodel::ZqXmlName_inscriptionElemList, bldmodel::ZqXmlName_inscriptionInfo})
        if (!xml.getFirstBranch(netXmlName(n)))
            return false;
    return true;
}

// A stored settings document that lacks its inscription lists or its colour list gets what it lacks; the colours
// and lists the user chose stay as they are.
TEST_F(ExampleNet, AStoredSettingsFileGetsWhatItLacksAndKeepsWhatItHolds) {
    const QString path = openSettings(base).Path();
    ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    for (const std::int32_t missing : {bldmodel::ZqXmlName_inscriptionInfo, bldmodel::ZqXmlName_inscriptionElemList}) {
        SCOPED_TRACE(netXmlName(missing).toStdString());
        corelib::CZqXml stored;
        ASSERT_TRUE(stored.init(path, 100));
        stored.reset();
        ASSERT_TRUE(stored.getFirstBranch(netXmlName(bldmodel::ZqXmlName_colorElements)));
        ASSERT_TRUE(stored.getFirstBranch(netXmlName(bldmodel::ZqXmlName_inNet)));
        ASSERT_TRUE(stored.setLeave(netXmlName(bldmodel::ZqXmlName_color), core::Variant(std::int32_t(123))));
        ASSERT_TRUE(toFirstEntry(stored));
        ASSERT_TRUE(stored.setLeave(netXmlName(bldmodel::ZqXmlName_visible), bldmodel::xmlSwitch(true)));
        stored.reset();
        if (missing == bldmodel::ZqXmlName_inscriptionElemList) {
            ASSERT_TRUE(stored.getFirstBranch(netXmlName(bldmodel::ZqXmlName_colorElements)));
        }
        while (stored.getFirstBranch(netXmlName(missing)))
            stored.delCurBranch();
        stored.reset();
        stored.save(path);

        corelib::CZqXml opened = openSettings(base);
        EXPECT_EQ(inNetColour(opened), 123);
        ASSERT_TRUE(toFirstEntry(opened));
        // Lists written anew show no kind's flag; kept ones show what the user switched on.
        EXPECT_EQ(bldmodel::readXmlSwitch(opened, bldmodel::ZqXmlName_visible),
                  missing != bldmodel::ZqXmlName_inscriptionInfo);
        opened.reset();
        ASSERT_TRUE(opened.getFirstBranch(netXmlName(bldmodel::ZqXmlName_colorElements)));
        EXPECT_EQ(opened.getBranchCount(netXmlName(bldmodel::ZqXmlName_inscriptionElemList)), 27);
        EXPECT_EQ(opened.getBranchCount(netXmlName(bldmodel::ZqXmlName_colorDesc)), 12);
    }
}

// The drawing of the example net as its window writes it, where every text has the extent the trace canvas gives
// it, byte for byte as the file kept beside this test: the lines, points and texts of every element on their
// layers, with colours, thicknesses and line types as the elements choose them.
TEST_F(ExampleNet, WritesTheDrawingOfItsWindowByteForByte) {
    bldmodel::testing::RecordingHost host;
    bldmodel::testing::TraceCanvas screen;
    RcLinkContainer_t_ link;
    bldmodel::Zq3dData_t_ document;
    bldmodel::RecordingCanvas canvas(document, &screen);
    bldmodel::ZqDataContainer_t_ window(link);
    installPipeNetFactory(window.elements());
    link.setWinData(&host, nullptr, nullptr);
    document.init(&canvas);
    document.setProjection(bldmodel::ZqProjection_Isometrie, 0, 0);
    window.init(std::make_unique<bldmodel::ZqCalcData_t_>(base, rcNetFileSuffix, "rc", 100), document, &host);
    // Calculated, so that the pipes go onto the layers of their sides with their arrows, and with the
    // inscriptions shown.
    corelib::ZqFrame_t_ frame;
    window.elements().init(&frame, corelib::ZqModulRC);
    const QString catalogue = corelib::ZqPaths().CatalogPath() + "/Katalog_RC.zq3";
    RcCalc calc(window.elements(), frame, readCatalogue(catalogue));
    const corehub::ConnectionPtr connection = corehub::CZqDbContainer::openConnection(catalogue);
    const ValveCatalogue valves(*connection);
    calc.setValveCatalogue(&valves);
    ASSERT_TRUE(calc.calc());
    // A new window shows no element kind's flag: every kind of the shown list is switched on, as in the flag dialog.
    corelib::CZqXml& xml = link.settings();
    const auto getXmlName = [](std::int32_t n) { return RcLinkContainer_t_::getXmlName(n); };
    xml.reset();
    ASSERT_TRUE(xml.getFirstBranch(getXmlName(bldmodel::ZqXmlName_inscriptionInfo)));
    ASSERT_TRUE(xml.getFirstBranch(getXmlName(bldmodel::ZqXmlName_allInscription)));
    ASSERT_TRUE(xml.getFirstBranch(getXmlName(bldmodel::ZqXmlName_inscriptionList)));
    ASSERT_TRUE(xml.getFirstBranch(getXmlName(bldmodel::ZqXmlName_inscriptionElemList)));
    ASSERT_TRUE(xml.getFirstBranch(getXmlName(bldmodel::ZqXmlName_inscriptionInfo)));
    do {
        if (bldmodel::readXmlSwitch(xml, bldmodel::ZqXmlName_elem))
            xml.setLeave(getXmlName(bldmodel::ZqXmlName_visible), bldmodel::xmlSwitch(true));
    } while (xml.getNextBranch(getXmlName(bldmodel::ZqXmlName_inscriptionInfo)));
    xml.reset();
    link.reloadFlags();
    if (!window.installationInfo().bVisible)
        link.invertFlags();
    document.redraw(true);
    ASSERT_TRUE(link.exportDxf());

    QFile written(base + "_rc.dxf");
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    QFile kept(":/pipecalc_tests/example_net.dxf");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QByteArray expected = kept.readAll();
    if (bytes == expected)
        return;
    const QList<QByteArray> a = bytes.split('\n'), b = expected.split('\n');
    qsizetype line = 0;
    while (line < a.size() && line < b.size() && a[line] == b[line])
        ++line;
    ADD_FAILURE() << "the drawing differs from line " << line + 1 << ": \"" << a.value(line).toStdString()
                  << "\" where \"" << b.value(line).toStdString() << "\" was kept (" << bytes.size() << " against "
                  << expected.size() << " bytes)";
}

}  // namespace
