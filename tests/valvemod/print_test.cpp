#include "platform/report/export/export.h"
#include "printout/frame/report_frame.h"
#include "valve_window.h"
#include "valvemod/reports/print_dialog.h"

#include <gmock/gmock.h>

using namespace valvemod;
using testing::HasSubstr;

namespace {

class Printing : public ValveWindow {
protected:
    report::Document print() const {
        frmRVPrint_t_ dialog(opened->main->data());
        printout::ReportFrame frame(dialog.ZqPrint());
        dialog.addParts(frame);
        frame.run();
        if (const QString keep = qEnvironmentVariable("OMNIVAR_KEEP_PDF"); !keep.isEmpty())
            report::exportDocument(frame.document(), report::Format::Pdf, keep);
        return frame.document();
    }

    static std::string textOf(const report::Document& document) {
        QStringList pages;
        for (const report::Page& page : document.pages)
            pages << page.plainText();
        return pages.join("\n\f").toStdString();
    }
};

TEST_F(Printing, ANewFilePrintsBothReportsOfItsBasket) {
    {
        frmRVPrint_t_ dialog(opened->main->data());
        EXPECT_TRUE(dialog.PrintWarenkorb());
        EXPECT_TRUE(dialog.PrintVentilMatZus());
    }
    addTourValves();
    const std::string printed = textOf(print());
    EXPECT_THAT(printed, HasSubstr("Warenkorb"));
    EXPECT_THAT(printed, HasSubstr("Beispielarmaturen (erfunden)"));
    EXPECT_THAT(printed, HasSubstr("129,20"));
    EXPECT_THAT(printed, HasSubstr("83,42"));
    EXPECT_THAT(printed, HasSubstr("72,50"));
    EXPECT_THAT(printed, HasSubstr("Ventil-Zusammenstellung"));
    EXPECT_THAT(printed, HasSubstr("Total\t2"));
}

TEST_F(Printing, AnEmptyBasketPrintsNeitherReport) {
    const std::string printed = textOf(print());
    EXPECT_THAT(printed, testing::Not(HasSubstr("Ventil-Zusammenstellung")));
    EXPECT_TRUE(testing_support::ui().errors.empty());
}

}  // namespace
