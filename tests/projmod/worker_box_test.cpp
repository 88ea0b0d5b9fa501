/// The worker box above the project tree holds a short name of three characters: a longer one is refused whole with
/// the bell by every road it may come, never cut to its beginning without a sign.
#include "window_fixture.h"

#include "support/text_roads.h"

#include <QLineEdit>

namespace projmod {
namespace {

using support::Outcome;

TEST_F(ProjectWindow, TheWorkerBoxRefusesWholeWithTheBellWhatItHasNoRoomForByEveryRoad) {
    regainFocus();
    auto& field = testing_support::control<QLineEdit>(*window, "zqtbBearbeiter");
    const struct {
        const char* text;
        Outcome typed;
        Outcome whole;
    } cases[] = {
        {"abcd", {"abc", 1}, {"", 1}},
        {"ab", {"ab", 0}, {"ab", 0}},
        // What no file name may hold is refused as before, and now with the bell as well.
        {"a*", {"a", 1}, {"", 1}},
    };
    for (const auto& c : cases)
        support::bringByEveryRoad(field, QString::fromUtf8(c.text), c.typed, c.whole, ui.beeps);
    // Left as it was, so that closing the window asks after no new worker.
    field.setText(applib::CZqGlobals().KurzBezBearbeiter());
    field.setModified(false);
}

}  // namespace
}  // namespace projmod
