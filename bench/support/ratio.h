/// Speed targets are ratios of two timings from one run, so that they hold on any machine.
///
///     const bench::Ratio walking("XML: walk 100,000 : 10,000 branches", 13, walk(100'000), walk(10'000));
///
/// Each side is an ordinary Google Benchmark function, run in an offscreen application with a private home. The
/// two sides take turns in short rounds, and each keeps its fastest round, so that a burst of other work on the
/// machine falls on both sides rather than on one, and a later round can outrun it.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace bench {

using Body = std::function<void(benchmark::State&)>;

/// Registers both sides. The program prints `measured` : `baseline` beside `target`, and fails above it.
struct Ratio {
    Ratio(const std::string& name, double target, Body measured, Body baseline);
};

}  // namespace bench
