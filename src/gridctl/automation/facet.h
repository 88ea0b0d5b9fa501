/// What the three groups of the control's generic methods have in common.
#pragma once

#include "gridctl/engine/bound_grid.h"

namespace gridctl {

/// Something a method works on, with the place of that method, so that a failure is reported as the method's own
/// and not as that of the code that many share.
template <class Target>
struct Named {
    Named(Target target, std::source_location where = std::source_location::current()) : target(target), where(where) {}
    Target target;
    std::source_location where;
};

/// The answer of the methods that pass on the engine's code.
enum class Status { Done = 0, NotDone = 1 };

/// Columns and rows are the grid's own, also in tree mode; headings count outwards from -1. Nothing throws: a
/// failure is sent as `zqError`, and the method answers false, 0, `NotDone` or nothing.
class Facet {
public:
    explicit Facet(CGridctlCtrl& control) : control_(control) {}

protected:
    CZqUGCtrl& engine() const { return control_.engine(); }
    grid::Sheet& sheet() const { return engine().sheet(); }

    /// Runs a change of the sheet, which may answer whether it was made, and shows the result.
    template <std::invocable Change>
    bool changing(Change&& change, std::source_location where = std::source_location::current()) {
        const auto run = [&] {
            bool done = true;
            if constexpr (std::is_void_v<std::invoke_result_t<Change>>)
                change();
            else
                done = change();
            engine().redraw();
            return done;
        };
        return control_.framed(false, run, where);
    }

    static Status status(bool done) { return done ? Status::Done : Status::NotDone; }

    CGridctlCtrl& control_;
};

}  // namespace gridctl
