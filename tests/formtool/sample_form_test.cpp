/*
 * Shows the sample form first too small and then large enough, opens the value help of the volume
 * field with F2, and checks the volume and the net value that result from three sides.
 */
#include "formtool/pages/sample_form.h"
#include "support/database.h"
#include "support/windows.h"

namespace formtool {
namespace {

using namespace testing_support;

TEST(SampleForm, IsTidyAndTakesAVolumeFromItsValueHelp) {
    TestDatabase db({sampleTable()});
    writeSampleRecord(*db.table("Muster"));
    SampleForm form(db.table("Muster"), db.table("ZqIntelliSense"));
    // Too small a window scrolls, and that is all.
    show(form, {480, 320});
    settle();
    EXPECT_THAT(forms::layoutFaults(form), testing::ElementsAre(HasText("scrolls sideways")));
    show(form, {1000, 520});
    expectTidy(form, "sample_large");

    NextDialog user([](QDialog& dialog) {
        expectTidy(dialog, "sample_dialog");
        // 10 times 8.5 times 6 gives the 510,00 expected below. The focus widget is asked for anew
        // each time, so the dialog must move on after each side.
        for (const char* side : {"10", "8.5", "6"})
            enter(*dialog.focusWidget(), side);
    });
    control(form, "zqtbVolumen").setFocus();
    press(Qt::Key_F2);

    EXPECT_EQ(control<QLineEdit>(form, "zqtbVolumen").text(), "510,00");
    EXPECT_EQ(control<QLineEdit>(form, "zqtbNetto").text(), "387,60");
    EXPECT_EQ(ui().shown(), "");
}

}  // namespace
}  // namespace formtool
