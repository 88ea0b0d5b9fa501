/*
 * Keeps the sizes and the scroll position along one direction of a sheet. Data indexes count up
 * from 0 and headings down from -1, and size() answers for both. bands() turns sizes into
 * positions on screen, while lastFirst() and firstShowing() walk back from an index to find where
 * scrolling must start. Whatever changes the count or the lock also adjusts first_, which is never
 * below locked_.
 */
#include "platform/grid/model/axis.h"

#include <algorithm>
#include <numeric>

namespace grid {

Axis::Axis(int defaultSize, int headingSize, bool uniform)
    : defaultSize_(defaultSize), uniform_(uniform), headings_{headingSize} {}

void Axis::setCount(int count) {
    count_ = std::max(count, 0);
    if (!uniform_)
        sizes_.resize(count_, defaultSize_);
    // Before setFirst(), which uses locked_ as its lower bound.
    locked_ = std::min(locked_, count_);
    setFirst(first_);
}

// Unless uniform, `index` must lie in 0 to count_. The vector has its new length before setCount()
// runs, so the resize there changes nothing.
void Axis::insert(int index) {
    if (!uniform_)
        sizes_.insert(sizes_.begin() + index, defaultSize_);
    setCount(count_ + 1);
}

void Axis::remove(int index) {
    if (!uniform_)
        sizes_.erase(sizes_.begin() + index);
    setCount(count_ - 1);
}

bool Axis::setDefaultSize(int size) {
    if (size < 1)
        return false;
    defaultSize_ = size;
    return true;
}

void Axis::setUniform(bool uniform) {
    uniform_ = uniform;
    // Turning it on forgets the individual sizes; turning it off again starts from the default
    // size.
    sizes_.resize(uniform ? 0 : count_, defaultSize_);
}

int Axis::size(int index) const {
    if (!contains(index))
        return 0;
    // Index -1 is headings_[0], -3 is headings_[2].
    if (index < 0)
        return headings_[-index - 1];
    return uniform_ ? defaultSize_ : sizes_[index];
}

bool Axis::setSize(int index, int size) {
    if (!contains(index) || size < 0 || (uniform_ && index >= 0))
        return false;
    (index < 0 ? headings_[-index - 1] : sizes_[index]) = size;
    return true;
}

void Axis::resetSizes() {
    std::ranges::fill(sizes_, defaultSize_);
}

bool Axis::setHeadingCount(int count) {
    if (count < 0)
        return false;
    // New headings are added on the outside and copy the outermost size.
    headings_.resize(count, headings_.empty() ? defaultSize_ : headings_.back());
    return true;
}

int Axis::headingExtent() const {
    return std::accumulate(headings_.begin(), headings_.end(), 0);
}

bool Axis::setHeadingExtent(int extent) {
    if (extent < 0 || headings_.empty())
        return false;
    // Hidden headings have no proportions to keep, so they share equally.
    if (headingExtent() == 0)
        std::ranges::fill(headings_, 1);
    // Each takes its share of what is left, so that rounding cannot change the sum.
    int oldRest = headingExtent();
    // Three headings of 10 brought to 20 become 7, 7 and 6.
    for (int& size : headings_) {
        const int share = oldRest > 0 ? (size * extent + oldRest / 2) / oldRest : 0;
        oldRest -= size;
        extent -= share;
        size = share;
    }
    return true;
}

bool Axis::setLocked(int count) {
    if (count < 0 || count > count_)
        return false;
    locked_ = count;
    first_ = count;
    return true;
}

void Axis::setFirst(int index) {
    // The lower bound is applied last: if everything is locked, first_ equals count_ and no index
    // scrolls.
    first_ = std::max(locked_, std::min(index, count_ - 1));
}

std::vector<Band> Axis::bands(int area) const {
    std::vector<Band> result;
    const int limit = headingExtent() + area;
    int start = 0;
    const auto add = [&](int from, int to) {
        // A band counts if it starts before the limit, so the last may reach beyond it with its
        // full size. Stopping there also spares the walk through the remaining indexes.
        for (int index = from; index < to && start < limit; ++index) {
            if (const int extent = size(index); extent > 0) {
                result.push_back({index, start, extent});
                start += extent;
            }
        }
    };
    add(-headingCount(), locked_);
    add(first_, count_);
    return result;
}

bool Axis::fits(int area) const {
    for (int index = 0; index < count_ && area >= 0; ++index)
        area -= size(index);
    return area >= 0;
}

int Axis::firstEndingAt(int last, int area) const {
    for (int index = 0; index < locked_; ++index)
        area -= size(index);
    int first = last;
    // `last` is taken even if it is larger than the room. With 100 px, sizes of 30 and nothing
    // locked, last = 9 gives 7.
    area -= size(last);
    while (first > locked_ && size(first - 1) <= area)
        area -= size(--first);
    return std::max(first, locked_);
}

int Axis::lastFirst(int area) const {
    int last = count_ - 1;
    // Hidden indexes at the end are skipped. Otherwise, if the last visible one were larger than
    // the area, the walk would stop behind it and show nothing.
    while (last > locked_ && size(last) == 0)
        --last;
    return last < locked_ ? locked_ : firstEndingAt(last, area);
}

int Axis::firstShowing(int index, int area) const {
    if (index < locked_ || index >= count_)
        return first_;
    // The maximum keeps the view still when `index` is already fully shown.
    return index <= first_ ? index : std::max(first_, firstEndingAt(index, area));
}

int Axis::scrollStepOf(int index) const {
    if (uniform_ || index <= locked_)
        return std::max(index - locked_, 0);
    return static_cast<int>(std::count_if(sizes_.begin() + locked_, sizes_.begin() + std::min(index, count_),
                                          [](int size) { return size > 0; }));
}

// Reverses scrollStepOf(): with sizes 20, 0, 20, 20 and no lock, index 3 is step 2 and step 2 is
// index 3. Unless uniform, a step past the end gives count_.
int Axis::indexAtScrollStep(int step) const {
    if (uniform_ || step <= 0)
        return locked_ + std::max(step, 0);
    int index = locked_;
    for (; index < count_; ++index)
        if (sizes_[index] > 0 && step-- == 0)
            break;
    return index;
}

}  // namespace grid
