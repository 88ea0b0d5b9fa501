#include "bldmodel/cadkit/drawing.h"
#include "bldmodel/cadkit/line_point.h"
#include "bldmodel/cadkit/reader.h"
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "corehub/database/container.h"
#include "corelib/messages/message_list.h"
#include "journey_fixture.h"
#include "netview/net_view.h"
#include "netview/net_window.h"
#include "netview/scripted_dialogs.h"
#include "pipecalc/automation/objects/elem_list_object.h"
#include "pipecalc/automation/server/calc.h"
#include "pipecalc/calc/calc_messages.h"
#include "pipecalc/elements/element_base.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/net/link_container.h"
#include "pipecalc/net/module_file.h"

#include <map>

namespace journeys {
namespace {

using bldmodel::ZqElementsABC_t_;

/// What a calculation leaves on an element: its size, flow, pressures and temperatures.
struct Result {
    std::uint32_t kind = 0;
    float DNout = 0, Real = 0, Throttle = 0, DropLine = 0, ValveLine = 0, TempToOut = 0, TempBackOut = 0;
};

std::ostream& operator<<(std::ostream& out, const Result& r) {
    return out << "kind " << r.kind << ": DN " << r.DNout << ", m " << r.Real << ", throttle " << r.Throttle
               << ", drop " << r.DropLine << ", valve " << r.ValveLine << ", t " << r.TempToOut << "/" << r.TempBackOut;
}

/// The same within what the text file's numbers keep.
bool same(float a, float b) {
    return std::abs(a - b) <= 1e-4F * std::max({1.0F, std::abs(a), std::abs(b)});
}

bool operator==(const Result& a, const Result& b) {
    return a.kind == b.kind && same(a.DNout, b.DNout) && same(a.Real, b.Real) && same(a.Throttle, b.Throttle) &&
           same(a.DropLine, b.DropLine) && same(a.ValveLine, b.ValveLine) && same(a.TempToOut, b.TempToOut) &&
           same(a.TempBackOut, b.TempBackOut);
}

/// The results of every element of a calculated net, by element id.
std::map<std::uint32_t, Result> resultsOf(pipecalc::RcNetElemList_t_& net) {
    std::map<std::uint32_t, Result> results;
    for (ZqElementsABC_t_* element : net)
        if (const auto* e = dynamic_cast<const pipecalc::RcElementsABC_t_*>(element))
            results[e->getId()] = {e->getKind(), e->DNout,     e->Real,      e->Throttle,
                                   e->DropLine,  e->ValveLine, e->TempToOut, e->TempBackOut};
    return results;
}

/// The lines of a DXF file on each layer, as rounded end points in either order.
using Lines = std::map<QString, std::multiset<std::array<long, 6>>>;

Lines linesOf(const QString& file) {
    cadkit::Drawing drawing;
    const cadkit::ReadResult read = cadkit::readDxfFile(file, drawing);
    EXPECT_NE(read.status, cadkit::ReadResult::Status::Failed) << file.toStdString();
    Lines lines;
    for (const cadkit::Entity& entity : drawing.entities())
        if (const auto* line = entity.as<cadkit::Line>()) {
            std::array<long, 3> a{std::lround(line->start.x * 1000), std::lround(line->start.y * 1000),
                                  std::lround(line->start.z * 1000)};
            std::array<long, 3> b{std::lround(line->end.x * 1000), std::lround(line->end.y * 1000),
                                  std::lround(line->end.z * 1000)};
            if (b < a)
                std::swap(a, b);
            lines[entity.layer_name].insert({a[0], a[1], a[2], b[0], b[1], b[2]});
        }
    return lines;
}

/// A net in the net editor's window, exported as a drawing and as a text file, and read back from the text file into
/// a project of its own, where it calculates to the same results and draws the same.
class NetExchange : public Journey {
protected:
    void openEditor(const QString& base) {
        editor = std::make_unique<netview::NetWindow>();
        testing_support::show(*editor->widget(), {1100, 760});
        editor->init(base, &dialogs);
        view().setProjectionKind(bldmodel::ZqProjection_Top, 0, 0);
    }

    netview::NetView& view() const { return editor->Zq3d(); }
    pipecalc::RcLinkContainer_t_& link() const { return view().link(); }

    /// Calculates the net of `base` as the suite's calculation does, and gives the messages.
    QStringList calculate(pipecalc::CZqCalc& calc, const QString& base) {
        calc.init(container, base);
        calc.startMessages();
        calc.calc();
        corelib::CZqErrList messages;
        calc.getMessages(messages);
        QStringList texts;
        for (const corelib::CZqErrMsg& message : messages.m_colErrMsg)
            texts << QString("%1 %2 %3")
                         .arg(message.m_lNum)
                         .arg(message.m_sMsg.isEmpty() ? pipecalc::calcMessageText(message.m_lNum) : message.m_sMsg)
                         .arg(message.m_colDbFieldList.empty() ? QString() : message.m_colDbFieldList[0].toString());
        return texts;
    }

    netview_tests::ScriptedDialogs dialogs;
    std::unique_ptr<netview::NetWindow> editor;
    corehub::CZqDbContainer container;
};

TEST_F(NetExchange, TheExampleNetGoesOutAsDrawingAndTextAndComesBackToTheSameResults) {
    // The example's net, opened in the editor's window; the suite's calculation needs its module file beside it.
    const QString base = path("Beispiel.zq3/Beispiel");
    pipecalc::createRcModuleFile(base + pipecalc::rcModuleSuffix);
    openEditor(base);
    view().zoomAll();
    corelib::CZqErrList check;
    EXPECT_TRUE(view().checkNet(check)) << check.m_colErrMsg.size() << " messages";
    testing_support::expectTidy(*editor->widget(), "net_exchange_example");

    pipecalc::CZqCalc calculated;
    EXPECT_THAT(calculate(calculated, base), testing::IsEmpty());
    ASSERT_TRUE(calculated.isCalced());
    const auto results = resultsOf(calculated.net());
    ASSERT_FALSE(results.empty());
    EXPECT_TRUE(std::ranges::any_of(results, [](const auto& entry) { return entry.second.Real > 0; }))
        << "the consumers draw water";

    // The drawing of the calculated net: its pipes with their inscriptions, and its radiators on a layer of their
    // own.
    calculated.net().save(base + pipecalc::rcNetFileSuffix, pipecalc::rcVersion);
    openEditor(base);
    ASSERT_TRUE(link().exportDxf());
    const Lines drawn = linesOf(base + "_rc.dxf");
    EXPECT_TRUE(drawn.contains("ZQ-RADIATOR"));

    // The text file, read into a project of its own that has no net yet.
    const QString asc = path("Haus.asc");
    calculated.writeAsc(asc);
    newProject("Kopie");
    const QString copy = path("Kopie.zq3/Kopie");
    pipecalc::createRcModuleFile(copy + pipecalc::rcModuleSuffix);
    pipecalc::CZqCalc readBack;
    readBack.init(container, copy);
    readBack.readAsc(asc);
    readBack.startMessages();
    EXPECT_TRUE(readBack.calc());
    const auto again = resultsOf(readBack.net());
    EXPECT_EQ(again.size(), results.size());
    for (const auto& [id, result] : results) {
        ASSERT_TRUE(again.contains(id)) << id;
        EXPECT_EQ(again.at(id), result) << "element " << id;
    }

    // Kept as the project's net and opened in the editor, the net read back draws as the one it came from.
    readBack.net().save(copy + pipecalc::rcNetFileSuffix, pipecalc::rcVersion);
    openEditor(copy);
    ASSERT_TRUE(link().exportDxf());
    EXPECT_EQ(linesOf(copy + "_rc.dxf"), drawn);
    EXPECT_EQ(told(), "");
}

}  // namespace
}  // namespace journeys
