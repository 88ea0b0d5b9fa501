// Random typing through the number fields and cells of the valve sheet, with input proposals present: the keys give
// what they give without the proposals.
#include "uikit/typing_walk.h"
#include "valve_window.h"

#include <chrono>
#include <iostream>

namespace valvemod {
namespace {

using namespace testing_support;

class TypingWalkTest : public ValveWindow {
protected:
    void SetUp() override {
        ValveWindow::SetUp();
        addTourValves();
    }

    /// Another valve of the maker, the operating data typed afresh, or a click on a row of the basket.
    std::string wander(TypingWalk& walk) {
        switch (walk.any(3)) {
        case 0: {
            const int kind = 2 + walk.any(2);
            const int type = 1 + walk.any(2);
            chooseValve(kind, type);
            return "choose the valve " + std::to_string(kind) + "/" + std::to_string(type);
        }
        case 1: operatingData(); return "type the operating data";
        default: {
            uikit::Grid& basket = sheet().basket();
            const int rows = basket.sheets().GetNumberRows() - 1;
            if (rows <= 0)
                return "no basket row";
            const int row = walk.any(rows);
            gridctl::CZqUGCtrl& engine = basket.engine();
            QTest::mouseClick(engine.viewport(), Qt::LeftButton, {}, engine.cellRect({1, row}).center());
            settle();
            return "click the basket row " + std::to_string(row + 1);
        }
        }
    }

    TestHost host;
};

TEST_F(TypingWalkTest, ThroughTheSheet) {
    const WalkSize size = typingWalkSize({1, 2}, 40);
    const auto started = std::chrono::steady_clock::now();
    for (const unsigned seed : size.seeds) {
        TypingWalk walk(sheet(), host, seed, [this](TypingWalk& walk) { return wander(walk); });
        if (!walk.run(size.steps))
            return;
    }
    std::cout << size.seeds.size() << " seeds, " << TypingWalk::typedInTotal << " typing steps ("
              << TypingWalk::completedInTotal << " left with a completion) in "
              << std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count()
              << " s\n";
}

}  // namespace
}  // namespace valvemod
