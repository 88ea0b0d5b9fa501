#include "energymod/pages/plant/results/sheet_view.h"
#include "support/support.h"

#include <QTextDocument>

#include <gmock/gmock.h>

namespace energymod {
namespace {

using testing::Not;
using testing_support::HasText;

TEST(ResultSheetOnScreen, ReadsItsNumbersAsEveryFieldShowsThem) {
    // The head of a heating strand's sheet: an annual demand in whole kWh beside one per m² with three places.
    const ResultSheet sheet{.blocks = {{.rows = {{"Q_{h}", {}, "kWh/a", {Figure{"Qabs", 0, {}, {}, 8117.4f}}},
                                                 {"q_{h}", {}, "kWh/m²a", {Figure{"qa", 3, {}, {}, 42.351f}}}}}}};
    QTextDocument page;
    page.setHtml(sheetHtml(sheet));
    const QString text = page.toPlainText();
    EXPECT_THAT(text, HasText("8117"));
    EXPECT_THAT(text, HasText("42,351"));
    EXPECT_THAT(text, Not(HasText("8.117")));
}

}  // namespace
}  // namespace energymod
