/*
 * Compares the wall time of two whole processes, from launch to exit. Both programs end themselves
 * once their window has been painted, and any exit code but 0 fails the target.
 */
#include "platform/core/process.h"
#include "support/ratio.h"

namespace {

bench::Body start(const char* name) {
    return [name](benchmark::State& state) {
        const core::Command program{core::findProgram(name)};
        core::runProgram(program);  // sets up the home
        for (auto _ : state)
            if (core::runProgram(program).exitCode != 0)
                state.SkipWithError("The program did not start.");
    };
}

const bench::Ratio warmStart("Host: warm start to the project manager : a bare main window", 3, start("warm_start"),
                             start("bare_window"));

}  // namespace
