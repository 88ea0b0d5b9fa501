#include "support/ratio.h"

#include "support/sandbox.h"

#include <QApplication>

#include <iomanip>
#include <iostream>
#include <map>

namespace bench {
namespace {

std::vector<std::pair<std::string, double>>& targets() {
    static std::vector<std::pair<std::string, double>> all;
    return all;
}

void add(const std::string& name, Body body) {
    const auto sandboxed = [body = std::move(body)](benchmark::State& state) {
        const testing_support::Sandbox sandbox;
        body(state);
    };
    benchmark::RegisterBenchmark(name.c_str(), sandboxed)->UseRealTime()->MinTime(0.2)->Repetitions(3);
}

/// Keeps the fastest repetition of each side: other work on the machine only ever adds time.
class RatioReporter final : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                std::cout << run.run_name.function_name << ": " << run.error_message << '\n';
                allMet_ = false;
            } else if (run.run_type == Run::RT_Iteration) {
                const double time = run.real_accumulated_time / static_cast<double>(run.iterations) * 1000;
                double& best = milliseconds_.try_emplace(run.run_name.function_name, time).first->second;
                best = std::min(best, time);
            }
        }
    }

    void Finalize() override {
        for (const auto& [name, target] : targets()) {
            if (!milliseconds_.contains(name + "/measured") || !milliseconds_.contains(name + "/baseline"))
                continue;
            const double measured = milliseconds_[name + "/measured"];
            const double baseline = milliseconds_[name + "/baseline"];
            const bool met = measured <= target * baseline;
            allMet_ = allMet_ && met;
            std::cout << std::fixed << std::setprecision(2) << (met ? "ok    " : "MISSED") << std::setw(7)
                      << measured / baseline << " (at most " << std::setw(5) << target << ")  " << name << "  ["
                      << measured << " : " << baseline << " ms]\n";
        }
    }

    bool allMet() const { return allMet_; }

private:
    std::map<std::string, double> milliseconds_;
    bool allMet_ = true;
};

}  // namespace

Ratio::Ratio(const std::string& name, double target, Body measured, Body baseline) {
    targets().emplace_back(name, target);
    add(name + "/measured", std::move(measured));
    add(name + "/baseline", std::move(baseline));
}

}  // namespace bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    testing_support::chooseOffscreenPlatform();
    QApplication application(argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return reporter.allMet() ? 0 : 1;
}
