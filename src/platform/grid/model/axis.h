/// The rows or the columns of a sheet: their sizes, their headings, and how far they are scrolled.
#pragma once

#include <vector>

namespace grid {

/// One row or column on screen.
struct Band {
    int index;
    int start;  ///< px from the outer edge of the headings
    int size;   ///< px

    int end() const { return start + size; }
};

/// Sizes are pixels, and size 0 hides. An `area` is the room for data cells, without the headings.
/// With a uniform size nothing here depends on the count.
class Axis {
public:
    Axis(int defaultSize, int headingSize, bool uniform);

    int count() const { return count_; }
    void setCount(int count);
    void insert(int index);
    void remove(int index);
    /// A heading or a data index.
    bool contains(int index) const { return index >= -headingCount() && index < count_; }

    /// The size of new indexes, and of all while they are uniform.
    int defaultSize() const { return defaultSize_; }
    bool setDefaultSize(int size);
    bool uniform() const { return uniform_; }
    void setUniform(bool uniform);
    /// Also of a heading; 0 for an index that does not exist.
    int size(int index) const;
    /// Refused for a data index while the size is uniform.
    bool setSize(int index, int size);
    /// Gives every data index the default size.
    void resetSizes();

    int headingCount() const { return static_cast<int>(headings_.size()); }
    bool setHeadingCount(int count);
    int headingExtent() const;
    /// Scales the headings in proportion.
    bool setHeadingExtent(int extent);

    /// The leading indexes that do not scroll.
    int locked() const { return locked_; }
    bool setLocked(int count);
    /// The first of the scrolling indexes on screen.
    int first() const { return first_; }
    void setFirst(int index);

    /// Headings, locked and scrolling indexes as far as they reach into `area`. Hidden ones are left out.
    std::vector<Band> bands(int area) const;
    bool fits(int area) const;
    /// The value of `first` that scrolls to the end.
    int lastFirst(int area) const;
    /// The value of `first` that shows all of `index` with the least scrolling.
    int firstShowing(int index, int area) const;

    /// How many scrolling indexes before `index` are not hidden: its place on a scroll bar.
    int scrollStepOf(int index) const;
    int indexAtScrollStep(int step) const;

private:
    /// The lowest `first` that still shows all of `last`.
    int firstEndingAt(int last, int area) const;

    int count_ = 0;
    int defaultSize_;
    bool uniform_;
    std::vector<int> sizes_;     ///< empty while uniform
    std::vector<int> headings_;  ///< from -1 outwards
    int locked_ = 0;
    int first_ = 0;
};

}  // namespace grid
