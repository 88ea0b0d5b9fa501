// Random steps through the components window: the group tree, the element grid, "Aufbau" and "Editieren", the pages
// of the editors, and valid values typed into the element grid, the editors' fields and their tables, each left by
// Tab, Enter or Escape. After each step an element has changed only where the step typed into it, or as its
// calculation gives; a second window opened on the file shows what the window shows; and nothing was shown to the
// user. A failing seed prints the steps that lead to it, and the run goes on with the next seed; the seeds that
// failed are listed at its end. OMNIVAR_RANDOM_EDIT_SEEDS ("1,2,3" or a count "20x") and OMNIVAR_RANDOM_EDITS (per
// seed) make long runs; OMNIVAR_RANDOM_EDIT_TRACE prints each step as it is made.
#include "random_walk.h"

namespace partsmod_tests {
namespace {

TEST_F(RandomWalk, OnTheExampleProject) {
    const WalkSize size = walkSize(250);
    walkEverySeed(size.seeds, [&](unsigned seed) {
        freshProject();
        return run(seed, size.steps);
    });
}

}  // namespace
}  // namespace partsmod_tests
