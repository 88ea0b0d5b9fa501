/// The shared dialogs' fields of fixed length: the building's key in the quick building definition and the resizer
/// page's four shares. A text they have no room for is refused whole with the bell by every road it may come, never
/// cut to its beginning without a sign; each field's own rule for what it takes still holds.
#include "datalink/rooms/room_tables.h"
#include "support/database.h"
#include "support/text_roads.h"
#include "support/windows.h"
#include "uikit/design/resizer_page.h"
#include "uikit/dialogs/shared_dialogs.h"
#include "uikit/layout/resizer.h"

#include <QLineEdit>

namespace uikit {
namespace {

using namespace testing_support;
using support::Outcome;
using testing::ElementsAre;

struct Case {
    const char* text;
    Outcome typed;
    Outcome whole;
};

void bringEach(QLineEdit& field, std::initializer_list<Case> cases) {
    for (const Case& c : cases)
        support::bringByEveryRoad(field, QString::fromUtf8(c.text), c.typed, c.whole, ui().beeps);
}

TEST(LimitedDialogs, TheBuildingsKeyOfThreeCharactersRefusesWholeWhatItHasNoRoomForOrMayNotHold) {
    TestDatabase db{datalink::roomTables()};
    const RoomRecordsets tables{db.table("Gebaeude"), db.table("Stock"), db.table("Wohnung"), db.table("Raum")};
    const NextDialog define([](QDialog& dialog) {
        auto& name = control<QLineEdit>(dialog, "Gebäude");
        bringEach(name, {
                            {"Haus", {"Hau", 1}, {"", 1}},
                            {"H1", {"H1", 0}, {"H1", 0}},
                            {"A'", {"A", 1}, {"", 1}},
                        });
        name.setText("S1");
        click(dialog, "OK");
    });
    CZqForms::ShowGebSchnellDef(tables.ZqRsGeb, tables.ZqRsStock);
    ASSERT_TRUE(define.opened());
    EXPECT_THAT(db.stored("Gebaeude"), ElementsAre("S1|1"));
}

TEST(LimitedDialogs, AShareOfThreeCharactersRefusesWholeWhatItHasNoRoomForAndShowsAHandWrittenOneAsItIs) {
    QWidget window;
    for (const char* name : {"a", "b"})
        (new QWidget(&window))->setObjectName(name);
    ZQResizer resizer(&window, "a\t2\t1000\t5\t0\t0\rb\t2\t10\t20\t30\t40\r");
    papzqResizer page;
    show(page);
    ui().beeps = 0;
    page.SelectionChanged({&resizer});
    auto& longer = control<QLineEdit>(page, "tbResizeWidth");
    EXPECT_EQ(longer.text(), "1000");
    EXPECT_EQ(ui().beeps, 0) << "what the program shows is no input";
    // Its four digits are all the box takes until the user has shortened them.
    longer.setFocus();
    longer.end(false);
    type("0");
    EXPECT_EQ(longer.text(), "1000");
    EXPECT_EQ(ui().beeps, 1);
    // Letters come in: the share is then invalid and keeps the focus, as any text that reads as no share.
    for (const char* name : {"tbResizeHeight", "tbMoveWidth", "tbMoveHeight"}) {
        SCOPED_TRACE(name);
        bringEach(control<QLineEdit>(page, name), {
                                                      {"1000", {"100", 1}, {"", 1}},
                                                      {"100", {"100", 0}, {"100", 0}},
                                                      {"abc", {"abc", 0}, {"abc", 0}},
                                                  });
    }
}

}  // namespace
}  // namespace uikit
