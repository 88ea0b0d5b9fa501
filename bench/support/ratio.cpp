#include "support/ratio.h"

#include "corelib/project/environment.h"
#include "support/sandbox.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <map>
#include <set>
#include <vector>

namespace bench {
namespace {

/// Each round of a side runs its body at least this long.
constexpr double roundSeconds = 0.2;
/// A ratio gets about this much wall time for its rounds, set-up included, and at least the fewest rounds; so a
/// side with a long set-up does not stretch its program beyond a couple of minutes.
constexpr double ratioSeconds = 6.0;
constexpr int fewestRounds = 3;
constexpr int mostRounds = 15;

struct Target {
    std::string name;
    double limit;
    Body measured;
    Body baseline;
};

std::vector<Target>& targets() {
    static std::vector<Target> all;
    return all;
}

/// What the last call of each side took on the wall clock, its set-up included.
std::map<std::string, double>& wallSeconds() {
    static std::map<std::string, double> all;
    return all;
}

benchmark::internal::Benchmark* add(const std::string& name, const Body& body) {
    const auto sandboxed = [name, body](benchmark::State& state) {
        const auto start = std::chrono::steady_clock::now();
        {
            const testing_support::Sandbox sandbox;
            // Calculations build message frames of their own, and a frame reads the environment file of a first
            // start when it is built.
            corelib::createDefaultEnvironment();
            body(state);
        }
        wallSeconds()[name] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    return benchmark::RegisterBenchmark(name.c_str(), sandboxed)->UseRealTime();
}

/// Gathers the rounds of every side: the iterations of the last run and the fastest time per iteration. Other
/// work on the machine only ever adds time, so the fastest round is the one it disturbed least.
class RoundReporter final : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string& name = run.run_name.function_name;
            if (run.error_occurred) {
                if (failed_.insert(name).second)
                    std::cout << name << ": " << run.error_message << '\n';
            } else if (run.run_type == Run::RT_Iteration) {
                const double time = run.real_accumulated_time / static_cast<double>(run.iterations) * 1000;
                double& best = milliseconds_.try_emplace(name, time).first->second;
                best = std::min(best, time);
                iterations_[name] = run.iterations;
            }
        }
    }

    bool calibrated(const std::string& name) const { return iterations_.contains(name) && !failed_.contains(name); }
    bool measured(const std::string& name) const { return milliseconds_.contains(name) && !failed_.contains(name); }
    bool anyFailed() const { return !failed_.empty(); }
    double milliseconds(const std::string& name) const { return milliseconds_.at(name); }
    benchmark::IterationCount iterations(const std::string& name) const { return iterations_.at(name); }
    void forgetTimes() { milliseconds_.clear(); }

private:
    std::map<std::string, double> milliseconds_;
    std::map<std::string, benchmark::IterationCount> iterations_;
    std::set<std::string> failed_;
};

int roundsFor(const std::string& measured, const std::string& baseline) {
    const double pair = wallSeconds()[measured] + wallSeconds()[baseline];
    const double rounds = pair > 0 ? std::round(ratioSeconds / pair) : mostRounds;
    return static_cast<int>(std::clamp(rounds, double{fewestRounds}, double{mostRounds}));
}

/// First every side runs once for as many iterations as fill a round; that run warms it up and is not counted.
/// Then the two sides of each ratio take turns, round by round, in the order measured, baseline, baseline,
/// measured, …, so that a burst of load or a change of clock speed falls on both alike; each side keeps its
/// fastest round.
bool runAll() {
    RoundReporter reporter;
    for (const Target& target : targets()) {
        add(target.name + "/measured", target.measured)->MinTime(roundSeconds);
        add(target.name + "/baseline", target.baseline)->MinTime(roundSeconds);
    }
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::ClearRegisteredBenchmarks();
    reporter.forgetTimes();

    std::vector<const Target*> taken;
    for (const Target& target : targets()) {
        const std::string measured = target.name + "/measured";
        const std::string baseline = target.name + "/baseline";
        if (!reporter.calibrated(measured) || !reporter.calibrated(baseline))
            continue;
        taken.push_back(&target);
        const int rounds = roundsFor(measured, baseline);
        for (int round = 0; round < rounds; ++round) {
            const bool measuredFirst = round % 2 == 0;
            for (const bool isMeasured : {measuredFirst, !measuredFirst}) {
                const std::string& name = isMeasured ? measured : baseline;
                add(name, isMeasured ? target.measured : target.baseline)
                    ->Iterations(reporter.iterations(name))
                    ->Repetitions(1);
            }
        }
    }
    if (!taken.empty())
        benchmark::RunSpecifiedBenchmarks(&reporter);

    bool allMet = !reporter.anyFailed();
    for (const Target* target : taken) {
        const std::string measured = target->name + "/measured";
        const std::string baseline = target->name + "/baseline";
        if (!reporter.measured(measured) || !reporter.measured(baseline))
            continue;
        const double a = reporter.milliseconds(measured);
        const double b = reporter.milliseconds(baseline);
        const bool met = a <= target->limit * b;
        allMet = allMet && met;
        std::cout << std::fixed << std::setprecision(2) << (met ? "ok    " : "MISSED") << std::setw(7) << a / b
                  << " (at most " << std::setw(5) << target->limit << ")  " << target->name << "  [" << a << " : " << b
                  << " ms]\n";
    }
    return allMet;
}

}  // namespace

Ratio::Ratio(const std::string& name, double target, Body measured, Body baseline) {
    targets().push_back({name, target, std::move(measured), std::move(baseline)});
}

}  // namespace bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    testing_support::chooseOffscreenPlatform();
    QApplication application(argc, argv);
    return bench::runAll() ? 0 : 1;
}
