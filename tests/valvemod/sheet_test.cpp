#include "valve_window.h"

#include <gmock/gmock.h>

using namespace valvemod;
using testing::ElementsAre;

namespace {

TEST_F(ValveWindow, ANewFileShowsAnEmptySheetAndAnEmptyBasket) {
    EXPECT_EQ(sheet().basket().sheets().GetNumberRows(), 1);
    EXPECT_EQ(sheet().input("EinHsKurz").toString().trimmed(), "");
}

}  // namespace
