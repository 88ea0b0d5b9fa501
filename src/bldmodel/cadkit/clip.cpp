#include "bldmodel/cadkit/clip.h"

#include <cmath>

namespace cadkit {

int wq_clip_region(const Rect2& r, Pnt2 p) {
    const int column = p.x < r.x1 - tol(r.x1) ? 0 : p.x > r.x2 + tol(r.x2) ? 2 : 1;
    const int row = p.y > r.y2 + tol(r.y2) ? 0 : p.y < r.y1 - tol(r.y1) ? 2 : 1;
    static constexpr int regions[3][3] = {{1, 2, 3}, {4, 0, 5}, {6, 7, 8}};
    return regions[row][column];
}

void wq_clip_line_rect(const Rect2& r, const Seg2& s, int mode, Seg2& first, Seg2& second) {
    first = {};
    second = {};
    const bool startIn = wq_clip_region(r, s.start) == 0;
    const bool endIn = wq_clip_region(r, s.end) == 0;
    if (startIn && endIn) {
        if (mode == 0)
            first = s;
        return;
    }
    // The parameters where the segment enters and leaves the rectangle (Liang-Barsky).
    const double dx = s.end.x - s.start.x;
    const double dy = s.end.y - s.start.y;
    double t0 = 0;
    double t1 = 1;
    const auto side = [&](double p, double q) {
        if (std::fabs(p) <= kTolerance)
            return q >= -kTolerance;
        const double t = q / p;
        if (p < 0) {
            if (t > t1)
                return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0)
                return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    const bool hit = side(-dx, s.start.x - r.x1) && side(dx, r.x2 - s.start.x) && side(-dy, s.start.y - r.y1) &&
                     side(dy, r.y2 - s.start.y) && t1 - t0 > -kTolerance;
    if (startIn)
        t0 = 0;
    if (endIn)
        t1 = 1;
    const auto at = [&](double t) { return Pnt2{snapZero(s.start.x + t * dx), snapZero(s.start.y + t * dy)}; };
    if (!hit) {
        if (mode == 1)
            first = s;
        return;
    }
    if (mode == 0) {
        first = {startIn ? s.start : at(t0), endIn ? s.end : at(t1)};
        return;
    }
    if (!startIn)
        first = {s.start, at(t0)};
    if (!endIn)
        second = {at(t1), s.end};
}

namespace {

double crossOf(Pnt2 d, Pnt2 v) {
    return d.x * v.y - d.y * v.x;
}

double straddle(const Seg2& s, const Seg2& u) {
    const Pnt2 d{s.end.x - s.start.x, s.end.y - s.start.y};
    return crossOf(d, {u.start.x - s.start.x, u.start.y - s.start.y}) *
           crossOf(d, {u.end.x - s.end.x, u.end.y - s.end.y});
}

}  // namespace

bool wq_segments_cross_2d(const Seg2& s, const Seg2& u) {
    return straddle(s, u) <= kTolerance && straddle(u, s) <= kTolerance;
}

int wq_sign_tol(double v) {
    return v > kTolerance ? 1 : v < -kTolerance ? -1 : 0;
}

std::vector<Pnt2> wq_clip_polygon(std::span<const Pnt2> subject, std::span<const Pnt2> clip) {
    std::vector<Pnt2> current(subject.begin(), subject.end());
    if (clip.empty())
        return current;
    Pnt2 s = clip.back();
    for (const Pnt2& e : clip) {
        const auto side = [&](Pnt2 p) { return (e.x - s.x) * (p.y - s.y) - (e.y - s.y) * (p.x - s.x); };
        std::vector<Pnt2> next;
        if (current.empty())
            return {};
        Pnt2 prev = current.back();
        for (const Pnt2& cur : current) {
            const double lp = side(prev);
            const double lc = side(cur);
            if (wq_sign_tol(lp) >= 0)
                next.push_back(prev);
            if (wq_sign_tol(lp) != 0 && wq_sign_tol(lc) != 0 && wq_sign_tol(lp) != wq_sign_tol(lc)) {
                const double w = std::fabs(lp) + std::fabs(lc);
                next.push_back({(std::fabs(lc) * prev.x + std::fabs(lp) * cur.x) / w,
                                (std::fabs(lc) * prev.y + std::fabs(lp) * cur.y) / w});
            }
            prev = cur;
        }
        if (next.size() < 3)
            return {};
        current = std::move(next);
        s = e;
    }
    return current;
}

}  // namespace cadkit
