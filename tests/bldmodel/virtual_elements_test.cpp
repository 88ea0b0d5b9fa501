/*
 * Checks the global flag, the universal pipe and the mouse cross of a net window: the text they
 * write, mask copying, the stream round trip, the choice of a text box and visibility. An element
 * writes its text into the window's inscription container, and linesOf reads it back from there.
 * The flag list decides whether a text is written at all, so the tests tick and untick its two
 * entries between calls. GoogleTest builds a fresh fixture for each test, so none of these changes
 * carries over.
 */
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
    // Built on the sandbox's folder, so sandbox has to be declared first: members are initialised
    // in the order of declaration.
    testing::NetWindow window{sandbox.folder.path()};
    // The flag list's own entries of the global flag and the universal pipe, both ticked.
    ZqElementInfo_t_ flagEntry{.bVisible = true, .eName = ZqFlagName_GlobalFlag};
    ZqElementInfo_t_ pipeEntry{.bVisible = true, .eName = ZqFlagName_UniversalPipe};
    // Holds pointers, not copies, so a test that changes flagEntry or pipeEntry is seen at the
    // next call without refilling the table.
    ZqElementInfo_t_* kernel[2] = {&flagEntry, &pipeEntry};

    std::vector<QString> linesOf(ZqElementsABC_t_& e) {
        Zq3dInscriptionContainer_t_& container = window.container.inscriptions();
        // linesOf runs several times on one window and must return only what this call writes.
        container.reset();
        e.getInscription(window.document, nullptr, kernel, nullptr, true);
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
    // CR LF and a bare LF both count as one break. A break at the end opens another line, so
    // "A\r\n" gives two lines, the second empty.
    for (const Case& c : {Case{"A\r\nB", {"A", "B"}}, Case{"A\nB", {"A", "B"}}, Case{"A\r\n", {"A", ""}}}) {
        flag.sInfo = c.text;
        EXPECT_EQ(linesOf(flag), c.lines) << c.text;
    }
    flag.sInfo.clear();
    EXPECT_FALSE(flag.getInscription(window.document, nullptr, kernel, nullptr, true));
}

TEST_F(Helpers, AHelpersTextIsShownOnlyWhileItsEntryOfTheFlagListIsTicked) {
    ZqGlobalFlag_t_ flag;
    flag.sInfo = "Hinweis";
    ZqUniversalPipe_t_ pipe;
    pipe.sInfo = "Verbindung";
    const auto writes = [&](ZqElementsABC_t_& e, ZqElementInfo_t_** table) {
        window.container.inscriptions().reset();
        return e.getInscription(window.document, nullptr, table, nullptr, true);
    };
    EXPECT_TRUE(writes(flag, kernel));
    EXPECT_TRUE(writes(pipe, kernel));
    flagEntry.bVisible = false;
    EXPECT_FALSE(writes(flag, kernel));
    EXPECT_TRUE(writes(pipe, kernel));  // each helper reads its own entry
    pipeEntry.bVisible = false;
    EXPECT_FALSE(writes(pipe, kernel));
    EXPECT_FALSE(writes(flag, nullptr));  // without a flag list nothing is shown
    EXPECT_FALSE(writes(pipe, nullptr));
}

TEST_F(Helpers, CopyingAMaskWithAContainerButNoDataIsAFault) {
    ZqGlobalFlag_t_ flag;
    ZqUniversalPipe_t_ pipe;
    EXPECT_EQ(flag.copyMaskData(nullptr, nullptr, true, 0, nullptr), ZqMask_GlobalFlag);  // no container: nothing
    EXPECT_EQ(pipe.copyMaskData(nullptr, nullptr, true, 0, nullptr), ZqMask_UniversalPipe);
    // The casts give the list one element type; two different pointer types would not deduce.
    for (ZqElementsABC_t_* e : {static_cast<ZqElementsABC_t_*>(&flag), static_cast<ZqElementsABC_t_*>(&pipe)})
        EXPECT_THAT(errorOf([&] { e->copyMaskData(&window.container, nullptr, true, 0, nullptr); }).description(),
                    HasText("ZQ_CHECK: ppData"));
}

TEST_F(Helpers, StoredHelpersReadBackWithTheirTextsAndNetKind) {
    ZqGlobalFlag_t_ flag;
    std::stringstream stream;
    // The second stream is the one written to, the first the one read from. Both directions return
    // the same byte count.
    const std::uint32_t written = flag.io(nullptr, &stream, 100);
    ZqGlobalFlag_t_ back;
    EXPECT_EQ(back.io(&stream, nullptr, 100), written);
    EXPECT_TRUE(back.sInfo.isEmpty());
    EXPECT_EQ(stream.tellg(), std::streampos(written));  // an empty text is its four length bytes

    ZqUniversalPipe_t_ pipe;
    // One call is enough for both ends: after reading back, open(0) and open(1) both show kind 3.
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
    // A pipe given a flag's record has to throw instead of taking those bytes for its own fields.
    EXPECT_THAT(errorOf([&] { pipeBack.io(&flagStream, nullptr, 100); }).description(),
                HasText("record of another kind"));
}

TEST_F(Helpers, APipesInscriptionBoxIsTheOneNearerThePoint) {
    ZqUniversalPipe_t_ pipe;
    *pipe.getInscriptionRect(0, 0) = ZqRect_t_(0, 0, 10, 10);
    pipe.aInfoRect[0] = ZqRect_t_(20, 0, 30, 10);
    // x = 15 lies 5 right of the box 0..10 and 5 left of the box 20..30, with y inside both. At x
    // = 24 the point is inside the second box.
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
    // The working point now equals the position of the cross. It hides for index 0 and stays
    // visible for index 1.
    window.document.setWorkPoint({0, 0, 400});
    EXPECT_FALSE(mouse.isVisible(window.document, 0));
    EXPECT_TRUE(mouse.isVisible(window.document, 1));
}

}  // namespace
}  // namespace bldmodel
