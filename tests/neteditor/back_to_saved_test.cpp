/// Undo and redo over the state the net was opened or saved in: back there the net is unchanged and closing asks
/// nothing; one step away, undone or done again, it is changed and closing asks whether to save. What no step holds,
/// a calculation's results, keeps the net changed until it is saved.
#include "bldmodel/document/data_container.h"
#include "bldmodel/modes/view_modes.h"
#include "example_window.h"
#include "pipecalc/elements/element_types.h"
#include "support/support.h"

#include <QAction>
#include <QApplication>

#include <string>
#include <vector>

namespace neteditor {
namespace {

class BackToSaved : public ExampleWindow {
protected:
    bool changed() { return view().container().getFlag(bldmodel::ZqDataContainer_t_::Changed) != 0; }
    /// Deletes the first pipe that is left, as one step.
    void deleteAPipe() {
        std::uint32_t pipe = 0;
        for (bldmodel::ZqElementsABC_t_* e : view().container().elements())
            if (!pipe && e->getKind() == std::uint32_t(pipecalc::RcElem_RR))
                pipe = e->getId();
        ASSERT_NE(pipe, 0u);
        view().startMode(bldmodel::ZqMode_Select);
        view().selectOnly(pipe);
        testing_support::ui().answers.push_back(core::Answer::Yes);  // to the question whether to delete it
        view().deleteSelection();
        view().startMode(bldmodel::ZqMode_Free);
        ASSERT_EQ(view().container().elements().getElem(pipe), nullptr);
    }
    void save() { window.findChild<QAction*>(QStringLiteral("save"))->trigger(); }
    /// Whether closing the window asks to save; the question is answered "Abbrechen" and the window stays.
    bool closeAsks() {
        core::RecordingUi& ui = testing_support::ui();
        ui.messages.clear();
        ui.answers.push_back(core::Answer::Cancel);
        const bool closed = window.close();
        const bool asked = !ui.messages.empty();
        ui.answers.clear();
        ui.messages.clear();
        EXPECT_NE(closed, asked);
        if (closed)
            window.show();
        return asked;
    }
};

TEST_F(BackToSaved, EveryStepUndoneSinceTheOpenOrTheSaveLeavesTheNetUnchangedAndADoneOneChanged) {
    const struct {
        const char* what;
        std::vector<char> moves;  ///< d a deletion, s a save, u an undo, r a redo
        bool changed;
    } cases[] = {
        {"two deletions undone", {'d', 'd', 'u', 'u'}, false},
        {"one of them done again", {'d', 'd', 'u', 'u', 'r'}, true},
        {"done again and undone", {'d', 'd', 'u', 'u', 'r', 'u'}, false},
        {"saved after a deletion", {'d', 's'}, false},
        {"saved, then undone", {'d', 's', 'u'}, true},
        {"saved, undone and done again", {'d', 's', 'u', 'r'}, false},
        // The step the save followed is gone: nothing leads back to the saved net.
        {"saved, undone and another deletion undone", {'d', 's', 'u', 'd', 'u'}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The net of the case before is left as it is.
        testing_support::ui().answers.push_back(core::Answer::No);
        openExample();
        testing_support::ui().answers.clear();
        testing_support::ui().messages.clear();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_FALSE(changed());
        for (const char move : c.moves) {
            switch (move) {
            case 'd': deleteAPipe(); break;
            case 's': save(); break;
            case 'u': view().undo(); break;
            case 'r': view().redo(); break;
            }
            ASSERT_FALSE(HasFatalFailure());
        }
        EXPECT_EQ(changed(), c.changed);
        EXPECT_EQ(closeAsks(), c.changed);
    }
}

TEST_F(BackToSaved, ACalculationSinceKeepsTheNetChangedWhenTheStepsAreUndone) {
    window.findChild<QAction*>(QStringLiteral("calculate"))->trigger();
    ASSERT_TRUE(changed());
    deleteAPipe();
    view().undo();
    EXPECT_TRUE(changed()) << "the results the run gave are no step's";
    EXPECT_TRUE(closeAsks());
}

}  // namespace
}  // namespace neteditor
