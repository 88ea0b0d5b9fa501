#include "journey_fixture.h"
#include "support/tab_tour.h"

namespace journeys {
namespace {

using testing::IsEmpty;

/// Each window of the suite worked by the keyboard alone: Tab and Shift+Tab from its first control round the
/// whole window.
class TabOrder : public Journey {
protected:
    /// The faults of both directions in the active module window, starting from `start` in it.
    QStringList tourActive(const QString& startName = {}) const {
        regainFocus();
        QWidget& area = *window->barOwner();
        QWidget* start = startName.isEmpty() ? nullptr : area.findChild<QWidget*>(startName);
        if (!start) {
            const QList<QWidget*> stops = testing_support::tabStops(area);
            if (stops.isEmpty())
                return {"no control takes the focus"};
            start = stops.first();
        }
        return testing_support::tabTour(area, *start, false) + testing_support::tabTour(area, *start, true);
    }
};

TEST_F(TabOrder, TheProjectManagerIsWalkedBothWaysOnEveryKindOfNode) {
    // The root without pages, a project with its address pages, a module file with its own.
    for (const char* node : {"", "Beispiel.zq3", "Beispiel.zq3/Beispiel_EV.zq3"}) {
        choose(node);
        EXPECT_THAT(tourActive("zqtvwProject"), IsEmpty()) << node;
    }
    clickTab("Vorgabe-Projekte");
    EXPECT_THAT(tourActive("zqtvwVorgabe"), IsEmpty());
}

TEST_F(TabOrder, TheModuleWindowsAreWalkedBothWays) {
    for (const char* file : {"Beispiel.zq3/Beispiel_EV.zq3", "Beispiel.zq3/Beispiel_RV.zq3"}) {
        openModule(file);
        EXPECT_THAT(tourActive(), IsEmpty()) << file;
    }
    // The components window opens on its first element. Tab through the list of elements ends on the row for a
    // new one, whose editor is locked: its fields are walked forward from the first of them as well.
    openModule("Beispiel.zq3/Beispiel_BT.zq3");
    EXPECT_THAT(tourActive(), IsEmpty());
    EXPECT_THAT(tourActive("zqtbR_Innen"), IsEmpty());
}

}  // namespace
}  // namespace journeys
