#include "valvemod/sheet/set_pressures.h"

#include <cmath>

namespace valvemod {

namespace {

/// To seven significant digits, so that the steps go on from the value as it is listed.
float rounded(float value) {
    if (value == 0.0F)
        return value;
    const double magnitude = std::pow(10.0, 6 - static_cast<int>(std::floor(std::log10(std::fabs(value)))));
    return static_cast<float>(std::round(value * magnitude) / magnitude);
}

class Collector {
public:
    explicit Collector(std::vector<float>& list) : list_(list) {}

    bool full() const { return std::ssize(list_) >= maxSetPressures; }

    /// A step's own value.
    void addStep(float p) {
        if (p != last_ && !full())
            list_.push_back(p);
        last_ = p;
    }

    /// A value between two steps; answers the rounded value, from which the next one is counted.
    float addBetween(float p) {
        if (p != last_ && !full()) {
            list_.push_back(p);
            p = rounded(p);
            last_ = p;
        }
        return p;
    }

private:
    std::vector<float>& list_;
    float last_ = 0;
};

}  // namespace

std::vector<float> setPressureList(const std::vector<SetPressureStep>& steps) {
    std::vector<float> list;
    Collector collect(list);
    for (std::size_t i = 0; i < steps.size() && !collect.full(); ++i) {
        float p = steps[i].PSoll;
        const float f = steps[i].FEinstB;
        if (p == 0.0F)
            continue;
        const float s = steps[i].SchrittB;
        const bool last = i + 1 == steps.size();
        const float pn = last ? 0 : std::fabs(steps[i + 1].PSoll);
        const float fn = last ? 0 : steps[i + 1].FEinstB;
        // Equal settings on two steps give no step between them.
        if (s == 0.0F || last || fn == f) {
            collect.addStep(p);
            continue;
        }
        const float increment = s / std::fabs(fn - f) * std::fabs(pn - p);
        const bool rising = pn > p;
        // Stops when a step no longer moves the value, which happens when the increment is lost in rounding.
        while (!collect.full()) {
            const float before = p;
            p = collect.addBetween(p);
            p = rising ? p + increment : p - increment;
            if (rising ? !(pn > p) : !(pn < p))
                break;
            if (rising ? !(p > before) : !(p < before))
                break;
        }
    }
    return list;
}

}  // namespace valvemod
