#include "bldmodel/net/inscriptions.h"
#include "bldmodel/net/virtual_elements.h"
#include "net_fixture.h"
#include "support/support.h"

#include <sstream>

namespace bldmodel {
namespace {

using testing_support::errorOf;
using testing_support::HasText;

class Helpers : public ::testing::Test {
protected:
    testing_support::Sandbox sandbox;
    testing::NetWindow window{sandbox.folder.path()};

    std::vector<QString> linesOf(ZqElementsABC_t_& e) {
        Zq3dInscriptionContainer_t_& container = window.container.inscriptions();
        container.reset();
        e.getInscription(window.document, nullptr, nullptr, nullptr, true);
        std::vector<QString> lines;
        for (const Zq3dInscription_t_* line = container.first(); line; line = container.next())
            lines.push_back(line->aCell[0].sText);
        return lines;
    }
};

TEST_F(Helpers, AFlagWritesOneLinePerLineOfItsText) {
    ZqGlobalFlag_t_ flag;
    struct Case {
        const char* text;
        std::vector<QString> lines;
    };
    for (const Case& c : {Case{"A\r\nB", {"A", "B"}}, Case{"A\nB", {"A", "B"}}, Case{"A\r\n", {"A", ""}}}) {
        flag.sInfo = c.text;
        EXPECT_EQ(linesOf(flag), c.lines) << c.text;
    }
    flag.sInfo.clear();
    EXPECT_FALSE(flag.getInscription(window.document, nullptr, nullptr, nullptr, true));
}

TEST_F(Helpers, StoredHelpersReadBackWithTheirTextsAndNetKind) {
    ZqGlobalFlag_t_ flag;
    std::stringstream stream;
    const std::uint32_t written = flag.io(nullptr, &stream, 100);
    ZqGlobalFlag_t_ back;
    EXPECT_EQ(back.io(&stream, nullptr, 100), written);
    EXPECT_TRUE(back.sInfo.isEmpty());
    EXPECT_EQ(stream.tellg(), std::streampos(written));  // an empty text is its four length bytes

    ZqUniversalPipe_t_ pipe;
    pipe.setMutant(3);
    pipe.sInfo = "Verbindung";
    pipe.aInfoRect[1] = ZqRect_t_(1, 2, 3, 4);
    std::stringstream pipeStream;
    pipe.io(nullptr, &pipeStream, 100);
    ZqUniversalPipe_t_ pipeBack;
    pipeBack.io(&pipeStream, nullptr, 100);
    EXPECT_EQ(pipeBack.open(0).nNetKind, 3);
    EXPECT_EQ(pipeBack.open(1).nNetKind, 3);
    EXPECT_EQ(pipeBack.sInfo, "Verbindung");
    EXPECT_EQ(pipeBack.aInfoRect[1], ZqRect_t_(1, 2, 3, 4));
    std::stringstream flagStream;
    flag.io(nullptr, &flagStream, 100);
    EXPECT_THAT(errorOf([&] { pipeBack.io(&flagStream, nullptr, 100); }).description(),
                HasText("record of another kind"));
}

TEST_F(Helpers, APipesInscriptionBoxIsTheOneNearerThePoint) {
    ZqUniversalPipe_t_ pipe;
    *pipe.getInscriptionRect(0, 0) = ZqRect_t_(0, 0, 10, 10);
    pipe.aInfoRect[0] = ZqRect_t_(20, 0, 30, 10);
    EXPECT_EQ(&pipe.getInscriptionRect(ZqPoint_t_(15, 5), 0), pipe.getInscriptionRect(0, 0));  // a tie
    EXPECT_EQ(&pipe.getInscriptionRect(ZqPoint_t_(24, 5), 0), &pipe.aInfoRect[0]);
    pipe.resetInscriptionRect(0);
    EXPECT_EQ(pipe.getInscriptionRect(1, 0), nullptr);
}

TEST_F(Helpers, TheMouseCrossHidesInThePlanOfTheWorkingPoint) {
    Zq3dMouse_t_ mouse;
    mouse.bVisible = true;
    window.document.setFlag(Zq3dData_t_::DxfVisible);
    mouse.open(0).aPos = ZqVectorLong_t_(0, 0, 400);
    EXPECT_TRUE(mouse.isVisible(window.document, 0));
    window.document.setWorkPoint({0, 0, 400});
    EXPECT_FALSE(mouse.isVisible(window.document, 0));
    EXPECT_TRUE(mouse.isVisible(window.document, 1));
}

}  // namespace
}  // namespace bldmodel
