// Random typing through the number fields and cells of the valve sheet, with input proposals present: the keys give
// what they give without the proposals.
#include "uikit/typing_walk.h"
#include "valve_window.h"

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
    walkEachTypingSeed([this]() -> QWidget& { return sheet(); }, host,
                       [this](TypingWalk& walk) { return wander(walk); });
}

}  // namespace
}  // namespace valvemod
