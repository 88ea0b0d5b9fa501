/*
 * Sends the window a request of the drawing program with an empty sender and checks that it
 * neither throws nor shows the user a message.
 */
#include "window_fixture.h"

#include "corelib/xml/document.h"

namespace energymod {
namespace {

using namespace testing_support;

class ModuleMessages : public EnergyWindow {};

TEST_F(ModuleMessages, ARequestOfTheDrawingProgramWithoutASenderShowsNoError) {
    corelib::CZqXml message(100);
    message.addBranch("ZQ_RB_MMM", 1, [&] { message.addLeave("sRaum", "1"); });
    EXPECT_NO_THROW(window().ReceiveZqModulMsg({}, message));
    settle();
    EXPECT_EQ(ui().shown(), "");
}

}  // namespace
}  // namespace energymod
