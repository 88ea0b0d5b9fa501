/// What the random walks through the windows share: how many seeds and steps a run takes, and the record of the
/// steps of one seed that a fault is reported with.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

/// The seeds and steps per seed of a run: seed 1 and `steps` steps unless the environment asks for more.
/// OMNIVAR_RANDOM_EDIT_SEEDS gives the seeds ("1,2,3", or a count "20x" for 1 to 20), OMNIVAR_RANDOM_EDITS the steps.
struct WalkSize {
    std::vector<unsigned> seeds;
    int steps;
};

WalkSize walkSize(int steps);

/// The seeds the environment variable `variable` asks for ("1,2,3", or a count "20x" for 1 to 20), else `fallback`.
std::vector<unsigned> seedsAsked(const char* variable, std::vector<unsigned> fallback);

/// Walks each seed with `walk`, which answers whether the seed held; a seed that fails, or ends with an exception,
/// does not end the run. At the end a failure lists every seed that failed, so that one long run finds them all.
/// Answers whether all held.
bool walkEverySeed(const std::vector<unsigned>& seeds, const std::function<bool(unsigned seed)>& walk);

/// The steps made with one seed. With OMNIVAR_RANDOM_EDIT_TRACE set each is printed as it is made, since a crash
/// prints no list.
class WalkLog {
public:
    /// `noun` names a step in the printout: "step", or "edit" for the net editor.
    explicit WalkLog(unsigned seed, std::string noun = "step");

    void add(std::string step);
    bool traced() const { return traced_; }
    std::size_t size() const { return steps_.size(); }

    /// Fails the running test with the fault, the seed and the numbered steps that led to it; returns false.
    bool fail(const std::string& what) const;

private:
    unsigned seed_;
    std::string noun_;
    bool traced_;
    std::vector<std::string> steps_;
};

}  // namespace testing_support
