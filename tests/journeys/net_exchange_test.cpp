#include "bldmodel/cadkit/drawing.h"
#include "bldmodel/cadkit/line_point.h"
#include "bldmodel/cadkit/reader.h"
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/modes/view_modes.h"
#include "corehub/database/container.h"
#include "corelib/messages/message_list.h"
#include "journey_fixture.h"
#include "netview/net_view.h"
#include "netview/net_window.h"
#include "netview/scripted_dialogs.h"
#include "pipecalc/calc/calc_messages.h"
#include "pipecalc/elements/element_base.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/modes/net_modes.h"
#include "pipecalc/net/link_container.h"
#include "pipecalc/objects/elem_list_object.h"
#include "pipecalc/server/calc.h"
#include "pipecalc/server/module_file.h"

#include <QCursor>

#include <map>

namespace journeys {
namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

/// 2000 units of the drawing make a metre.
constexpr std::int32_t metre = 2000;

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

/// A net drawn in the net editor's window with the mouse, exported as a drawing and as a text file, and read back
/// from the text file into a project of its own, where it calculates to the same results and draws the same.
class NetExchange : public Journey {
protected:
    void openEditor(const QString& base) {
        editor = std::make_unique<netview::NetWindow>();
        testing_support::show(*editor->widget(), {1100, 760});
        editor->init(base, &dialogs);
        view().setProjectionKind(bldmodel::ZqProjection_Top, 0, 0);
        view().container().setFlag(bldmodel::ZqDataContainer_t_::rasterOn);
        // The cursor goes where the pointer goes, not along the main axes only.
        view().setMoveModeOf(bldmodel::ZqMove_freeXY);
    }

    netview::NetView& view() const { return editor->Zq3d(); }
    pipecalc::RcLinkContainer_t_& link() const { return view().link(); }

    QPoint pixelOf(const ZqVectorLong_t_& p) const {
        return view().toPixel(view().document().projectionStandard(p)).toPoint();
    }
    /// The pointer follows the events, so that the view's pointer offset stays what the mode made it.
    void moveTo(const ZqVectorLong_t_& p) const {
        QCursor::setPos(view().mapToGlobal(pixelOf(p)));
        QMouseEvent move(QEvent::MouseMove, pixelOf(p), view().mapToGlobal(pixelOf(p)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&view(), &move);
    }
    void click(const ZqVectorLong_t_& p) const {
        moveTo(p);
        QTest::mouseClick(&view(), Qt::LeftButton, Qt::NoModifier, pixelOf(p));
    }
    void doubleClick(const ZqVectorLong_t_& p) const {
        QTest::mouseDClick(&view(), Qt::LeftButton, Qt::NoModifier, pixelOf(p));
        // A user's next click comes later than a double click's second one.
        QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 2);
    }
    /// The modes move the model cursor away from the pointer; this puts both on one place again.
    void level(const ZqVectorLong_t_& at) const {
        QCursor::setPos(view().mapToGlobal(pixelOf(at)));
        const bldmodel::ZqPoint_t_ pointer = view().toStandard(view().mapFromGlobal(QCursor::pos()));
        view().setMousPos(pointer.x, pointer.y);
    }

    std::vector<ZqElementsABC_t_*> all(std::uint32_t kind) const {
        if (bldmodel::ZqModeABC_t_* mode = view().container().currentMode())
            mode->undraw();
        std::vector<ZqElementsABC_t_*> out;
        for (ZqElementsABC_t_* e : view().container().elements())
            if (e->getKind() == kind)
                out.push_back(e);
        return out;
    }

    /// The root at the origin, and from it supply and return side by side, `length` to the east.
    void drawMain(std::int32_t length) const {
        view().startMode(pipecalc::RcMode_Root);
        level({0, 0, 0});
        click({0, 0, 0});
        doubleClick({0, 0, 0});
        // Its end lies on the side of the return.
        click({0, -metre / 5, 0});
        if (view().container().currentMode()->getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_Orientation))
            click({-metre, -metre / 10, 0});
        ASSERT_EQ(view().container().currentMode()->getName(), pipecalc::RcMode_Double);
        moveTo({length / 2, 0, 0});
        click({length, 0, 0});
        doubleClick({length, 0, 0});
        view().startMode(bldmodel::ZqMode_Free);
    }

    /// A radiator dragged out from `at` along `along`; the editor gives it its valves and connection pipes.
    void placeRadiator(const ZqVectorLong_t_& at, const ZqVectorLong_t_& along) const {
        view().startMode(pipecalc::RcMode_Radiator);
        level(at);
        click(at);
        doubleClick(at);
        moveTo(at + along);
        click(at + along);
        QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 2);
        moveTo(at + along);
        doubleClick(at + along);
        view().startMode(bldmodel::ZqMode_Free);
    }

    /// Selects every radiator and joins them to the main at `main`.
    void connectRadiators(const ZqVectorLong_t_& main) const {
        for (ZqElementsABC_t_* radiator : all(pipecalc::RcElem_RHK))
            view().container().selected().add(radiator->getId());
        view().startMode(pipecalc::RcMode_Connect);
        level(main);
        moveTo(main);
        click(main);
        view().startMode(bldmodel::ZqMode_Free);
    }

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

TEST_F(NetExchange, ADrawnNetGoesOutAsDrawingAndTextAndComesBackToTheSameResults) {
    newProject("Haus");
    const QString base = path("Haus.zq3/Haus");
    pipecalc::createRcModuleFile(base + pipecalc::rcModuleSuffix);

    openEditor(base);
    drawMain(8 * metre);
    for (const std::int32_t x : {1 * metre, 5 * metre})
        placeRadiator({x, 3 * metre, 0}, {2 * metre, 0, 0});
    view().zoomAll();
    connectRadiators({3 * metre, 0, 0});
    ASSERT_EQ(all(pipecalc::RcElem_RHK).size(), 2u);
    ASSERT_EQ(all(pipecalc::RcElem_ROOT).size(), 1u);
    corelib::CZqErrList check;
    EXPECT_TRUE(view().checkNet(check)) << check.m_colErrMsg.size() << " messages";
    testing_support::expectTidy(*editor->widget(), "net_exchange_drawn");
    ASSERT_TRUE(view().save());

    pipecalc::CZqCalc calculated;
    EXPECT_THAT(calculate(calculated, base), testing::IsEmpty());
    ASSERT_TRUE(calculated.isCalced());
    const auto results = resultsOf(calculated.net());
    ASSERT_FALSE(results.empty());

    // The drawing: supply and return on layers of their own.
    ASSERT_TRUE(link().exportDxf());
    const Lines drawn = linesOf(base + "_rc.dxf");
    EXPECT_FALSE(drawn.contains("ZQ-PIPE-HOT") ? drawn.at("ZQ-PIPE-HOT").empty() : true);
    EXPECT_FALSE(drawn.contains("ZQ-PIPE-COLD") ? drawn.at("ZQ-PIPE-COLD").empty() : true);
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

    // Shown in the editor, the net read back is drawn as the one drawn by hand.
    editor.reset();
    editor = std::make_unique<netview::NetWindow>();
    testing_support::show(*editor->widget(), {1100, 760});
    view().open(readBack.CalcData(), &dialogs);
    ASSERT_TRUE(link().exportDxf());
    const Lines redrawn = linesOf(copy + "_rc.dxf");
    for (const char* layer : {"ZQ-PIPE-HOT", "ZQ-PIPE-COLD", "ZQ-RADIATOR"})
        EXPECT_EQ(redrawn.contains(layer) ? redrawn.at(layer) : decltype(redrawn.begin()->second){},
                  drawn.contains(layer) ? drawn.at(layer) : decltype(drawn.begin()->second){})
            << layer;
    EXPECT_EQ(told(), "");
}

}  // namespace
}  // namespace journeys
