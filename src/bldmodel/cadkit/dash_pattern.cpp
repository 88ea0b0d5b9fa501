#include "bldmodel/cadkit/dash_pattern.h"

#include "bldmodel/cadkit/display.h"

#include <algorithm>
#include <cmath>

namespace cadkit {

namespace {

void loadSolid(DisplayView& view, int slot) {
    view.dash = DashPattern{};
    view.dash_slot = slot;
}

}  // namespace

int wq_pattern_is_simple(const Ltype& ltype) {
    // All the elements count: the linetype keeps every one it has, so a shape after the twelfth is as much a part
    // of the pattern as one before it.
    const std::size_t n = std::min(std::size_t(std::max(ltype.dash_count, 0)), ltype.dashes.size());
    for (std::size_t i = 0; i < n; ++i)
        if (ltype.dashes[i].element_type != 0)
            return 0;
    return 1;
}

void wq_load_dash_pattern(DisplayView& view, int slot) {
    const Ltype* lt = slot >= 0 && std::size_t(slot) < view.ltypes.size() ? view.ltypes[std::size_t(slot)] : nullptr;
    // The whole pattern is laid out, however many elements it has: cut at twelve, a longer linetype would be drawn
    // without its last dashes, unlike the plan and unlike the file the drawing is saved to.
    const int elements = lt ? std::min(lt->dash_count, int(lt->dashes.size())) : 0;
    if (elements <= 0)
        return loadSolid(view, slot);
    view.dash_slot = slot;
    if (!wq_pattern_is_simple(*lt)) {
        view.dash.length = 0;
        return;
    }
    DashPattern& p = view.dash;
    p.length = lt->pattern_length;
    p.count = elements + 1;
    p.lengths.assign(std::size_t(p.count), 0);
    p.dash.assign(std::size_t(p.count), 0);
    const auto put = [&](int at, double length) {
        p.lengths[std::size_t(at)] = std::fabs(length);
        p.dash[std::size_t(at)] = length >= 0 ? 1 : 0;
    };
    const double first = lt->dashes[0].length;
    put(0, first / 2);
    for (int i = 1; i < elements; ++i)
        put(i, lt->dashes[std::size_t(i)].length);
    put(elements, first / 2);
}

void wq_set_linetype_by_name(DisplayView& view, const QString& name) {
    view.current_linetype = view.ltypeSlotOf.value(NameKey{name}, 0);
    if (view.dash_slot != view.current_linetype)
        wq_load_dash_pattern(view, view.current_linetype);
}

void wq_layer_linetype_name(const DisplayView& view, QString& name) {
    const Layer* l = nullptr;
    if (!view.layers.empty()) {
        l = view.layers[std::size_t(view.current_layer)];
        if (!l)
            l = view.layers.front();
    }
    name = l ? l->linetype : QStringLiteral("CONTINUOUS");
}

void wq_byblock_linetype(DisplayView& view, QString& name) {
    view.current_linetype = 0;
    // Every child of a block takes the linetype of the insert that draws it, as it takes the insert's colour: a
    // block's own children as much as those of a nested one.
    if (view.inside_block || view.placement.insert_nested) {
        if (view.byblock_linetype_known) {
            view.current_linetype = view.byblock_linetype;
        } else {
            name = QStringLiteral("CONTINUOUS");
            view.current_linetype = view.ltypeSlotOf.value(NameKey{name}, 0);
        }
    }
    if (view.dash_slot != view.current_linetype)
        wq_load_dash_pattern(view, view.current_linetype);
}

DashRun::DashRun(DisplayView& view) : view_(view), outer_(view.dash_run) {
    view.dash_run = ++view.dash_runs;
}

DashRun::~DashRun() {
    view_.dash_run = outer_;
}

const DashPattern* wq_run_pattern(DisplayView& view) {
    if (view.dash_run == 0 || view.current_linetype == 0)
        return nullptr;
    if (view.dash_slot != view.current_linetype)
        wq_load_dash_pattern(view, view.current_linetype);
    return view.dash.length > kTolerance ? &view.dash : nullptr;
}

double wq_run_dash_scale(const DisplayView& view) {
    double scale = std::fabs(view.drawing->header.ltscale);
    if (view.current_entity)
        scale *= std::fabs(view.current_entity->linetype_scale);
    if (view.inside_block) {
        const Matrix4& m = view.placement.insert_matrix;
        scale *= std::sqrt(std::fabs(m(0, 0) * m(1, 1) - m(0, 1) * m(1, 0)));
    }
    return scale;
}

DashCycle dashCycle(const DashPattern& pattern) {
    DashCycle out;
    if (pattern.length <= kTolerance)
        return out;
    std::vector<std::pair<double, bool>> runs;
    const int entries = std::min({pattern.count, int(pattern.lengths.size()), int(pattern.dash.size())});
    for (int i = 0; i < entries; ++i) {
        const double len = pattern.lengths[std::size_t(i)];
        const bool dash = pattern.dash[std::size_t(i)] != 0;
        if (!dash && len <= kTolerance)
            continue;  // a gap of no length joins its neighbours
        if (!runs.empty() && runs.back().second == dash)
            runs.back().first += len;
        else
            runs.emplace_back(len, dash);
    }
    if (runs.size() < 2) {
        out.lengths.assign(runs.size(), runs.empty() ? 0 : runs.front().first);
        out.period = runs.empty() ? 0 : runs.front().first;
        return out;
    }
    double start = 0;
    // The pattern repeats: an end of the same kind as the beginning joins it, and the curve begins that far
    // into the joined element.
    if (runs.front().second == runs.back().second) {
        start = runs.back().first;
        runs.front().first += runs.back().first;
        runs.pop_back();
    }
    double period = 0;
    for (const auto& r : runs)
        period += r.first;
    // A painter's pattern begins with a dash: a leading gap goes to the end.
    if (!runs.front().second) {
        start += period - runs.front().first;
        std::rotate(runs.begin(), runs.begin() + 1, runs.end());
    }
    if (period > kTolerance)
        start = std::fmod(start, period);
    for (const auto& r : runs)
        out.lengths.push_back(r.first);
    out.start = start;
    out.period = period;
    return out;
}

DashFit fitDashes(double curveLength, double period) {
    DashFit fit;
    if (!(period > kTolerance) || !std::isfinite(curveLength) || curveLength + tol(curveLength) < period)
        return fit;
    fit.patterns = int(std::min(std::floor(curveLength / period), 1e9));
    const double rest = curveLength - fit.patterns * period;
    if (rest > period / 2)
        ++fit.patterns;
    fit.solid = false;
    fit.stretch = curveLength / (fit.patterns * period);
    return fit;
}

bool layDashes(const std::vector<double>& pixels, double offset, double length, double shortest,
               std::vector<std::pair<double, double>>& dashes) {
    dashes.clear();
    const std::size_t n = pixels.size();
    if (n < 2 || n % 2 != 0 || !std::isfinite(length) || !std::isfinite(offset))
        return false;
    double period = 0;
    for (std::size_t i = 0; i < n; i += 2) {
        if (!(pixels[i] >= 0) || !(pixels[i + 1] >= 1) || !std::isfinite(pixels[i] + pixels[i + 1]))
            return false;
        period += pixels[i] + pixels[i + 1];
    }
    // Where each dash begins and ends within the pattern. A short dash grows about its middle, each of the gaps
    // beside it giving up to 40 % of itself, so that a gap between two dots keeps a fifth.
    std::vector<std::pair<double, double>> spans;
    double at = 0;
    for (std::size_t i = 0; i < n; i += 2) {
        const double dash = pixels[i];
        const double before = pixels[(i + n - 1) % n], after = pixels[i + 1];
        const double want = std::max(0.0, shortest - dash) / 2;
        spans.emplace_back(at - std::min(want, 0.4 * before), at + dash + std::min(want, 0.4 * after));
        at += dash + after;
    }
    // A window is a few thousand pixels wide: more patterns than that along one line are beyond what can be shown.
    constexpr double kMostPatterns = 1e6;
    if (!(length > 0))
        return true;
    if (length / period > kMostPatterns)
        return false;
    // The first pattern that reaches into the line, the line beginning `offset` into the pattern.
    double origin = -std::fmod(offset, period);
    if (origin > 0)
        origin -= period;
    origin -= period;  // a dot at the end of the pattern before may reach into the line
    for (; origin < length; origin += period)
        for (const auto& [from, to] : spans) {
            const double a = std::max(origin + from, 0.0), b = std::min(origin + to, length);
            if (b > a)
                dashes.emplace_back(a, b);
        }
    return true;
}

}  // namespace cadkit
