/*
 * Runs a report and its sub-reports row by row and turns every band into blocks. run() compares
 * the group keys after each row, closes and opens groups, and prints the detail band; print()
 * makes the band grow, calls its handlers and cuts it into strips. Blocks leave through an Outlet,
 * which leads to the Paginator or, for an embedded sub-report, into the band around it. The
 * Paginator calls back for page headers and footers while a band is still being printed, so
 * pageBand() sets the shared state aside.
 */
#include "platform/report/layout/runner.h"

#include "platform/report/layout/drawing.h"
#include "platform/report/layout/paginator.h"
#include "platform/report/report.h"

namespace report {
namespace {

/// Where the blocks of a report go: on to the pages, or into the band that shows it.
struct Outlet {
    std::function<void(Block)> take;
    int left = 0;
    std::vector<std::shared_ptr<const Block>> repeatedHeads;
};

/// Puts the sizes of a band back after a pass.
class DesignedSizes {
public:
    explicit DesignedSizes(Section& section) : section_(section), height_(section.height) {
        for (const auto& control : section.controls())
            boxes_.push_back(control->box);
    }
    ~DesignedSizes() {
        section_.height = height_;
        // A handler may have changed the number of controls, so only positions present both before
        // and after are restored.
        for (std::size_t i = 0; i < std::min(boxes_.size(), section_.controls().size()); ++i)
            section_.controls()[i]->box = boxes_[i];
    }

private:
    Section& section_;
    int height_;
    std::vector<Box> boxes_;
};

/// Those of one band.
struct SubReports {
    std::vector<const SubReport*> flowing;                     ///< pages may break inside them; from top to bottom
    std::vector<std::pair<const SubReport*, Block>> embedded;  ///< laid out already, as part of the band
};

// Holds the box as it was before anything moved, because applyGrowth() changes the controls
// themselves.
struct Growth {
    Box designed;
    int height;
};

bool keepsItsHeight(const Control& control) {
    return control.kind == Control::Kind::Picture || control.kind == Control::Kind::Chart;
}

/// Makes room: everything at or below the lower edge of a control that grew moves down.
void applyGrowth(Section& section, std::vector<Growth> growths) {
    std::ranges::sort(growths, {}, [](const Growth& growth) { return growth.designed.bottom(); });
    std::vector<std::pair<int, int>> shifts;  // from which height on, by how much
    const auto moved = [&](int y) {
        int shift = 0;
        // The largest shift counts, not the sum, since a later shift already contains those above
        // it. Of two neighbours that both end at 300 and grow by 200 and 100, the 200 decides.
        for (const auto& [from, by] : shifts)
            shift = from <= y ? std::max(shift, by) : shift;
        return y + shift;
    };
    for (const auto& [designed, height] : growths)
        shifts.emplace_back(designed.bottom(), moved(designed.top) + height - designed.bottom());

    for (const auto& control : section.controls()) {
        Box& box = control->box;
        // The lower edge has to be worked out before `top` changes. The two edges move separately,
        // so a frame around a control that grew is stretched, while a picture only moves.
        const int bottom = moved(box.bottom());
        box.top = moved(box.top);
        if (!keepsItsHeight(*control))
            box.height = bottom - box.top;
    }
    section.height = moved(section.height);
}

/// Whether pages can break inside `sub`: nothing stands beside it or around it.
bool standsAlone(const Section& section, const Control& sub) {
    return std::ranges::none_of(section.controls(), [&](const auto& other) {
        return other.get() != &sub && other->visible && other->box.top < sub.box.bottom() &&
               other->box.bottom() > sub.box.top;
    });
}

class Runner {
public:
    explicit Runner(Report& main) : main_(main) {}

    void runMain(Document& document) {
        const auto footerHeight = [&] { return main_.pageFooter.visible ? main_.pageFooter.height : 0; };
        Paginator pages(document, {.header = [&] { return pageBand(main_.pageHeader); },
                                   .footer = [&] { return pageBand(main_.pageFooter); },
                                   .footerHeight = footerHeight,
                                   .pageEnded = [&] { raise(main_.onPageEnd); },
                                   .isCancelled = [&] { return main_.isCancelled(); }});
        run(main_, {.take = [&](Block block) { pages.add(std::move(block)); }});
        pages.finish();
    }

private:
    static void raise(const std::function<void()>& handler) {
        if (handler)
            handler();
    }

    /// A report's groups while its rows are printed.
    struct OpenGroup {
        QString key;
        std::size_t headsOutside;
    };

    void run(Report& report, Outlet outlet) {
        running_.push_back(&report);
        const auto isStopped = [&] { return main_.isCancelled() || report.isCancelled(); };
        raise(report.onStart);
        std::vector<OpenGroup> open;
        openGroups(report, open, outlet);
        // The first pass prints the detail band even if format() returns false, so a band without
        // rows appears once. Later, false ends the loop before anything is printed.
        for (bool first = true; !isStopped(); first = false) {
            const bool again = report.detail.format();
            if (!again && !first)
                break;
            // Finds the outermost group whose key changed; it and all groups inside it are closed.
            // From North/Bremen to North/Kiel only the inner one closes, but from North/Bremen to
            // South/Bremen both do.
            const auto changed = std::ranges::mismatch(open, report.groups(), {}, &OpenGroup::key, &Group::key).in1;
            closeGroups(report, open, changed - open.begin(), outlet);
            openGroups(report, open, outlet);
            print(report.detail, outlet);
            if (!again)
                break;
        }
        closeGroups(report, open, 0, outlet);
        running_.pop_back();
    }

    void openGroups(Report& report, std::vector<OpenGroup>& open, Outlet& outlet) {
        while (open.size() < report.groups().size() && !main_.isCancelled()) {
            Group& group = report.groups()[open.size()];
            group.header.format();
            // Remembers how many heads were repeated outside this group, so that closeGroups() can
            // cut the list back to that.
            open.push_back({group.key, outlet.repeatedHeads.size()});
            if (!group.header.repeatOnNewPage) {
                print(group.header, outlet);
                continue;
            }
            Block head = collect([&](const Outlet& inner) { print(group.header, inner); });
            // The copy leaves out the entries for the contents, which would otherwise appear again
            // on every page. It is moved by `left` here because the Paginator places heads without
            // going through deliver().
            auto repeated = std::make_shared<Block>(Block{.height = head.height});
            repeated->paste(head.items, outlet.left, 0);
            // Delivered before it joins the list; otherwise a head that opens a page would stand
            // there twice.
            deliver(std::move(head), outlet);
            outlet.repeatedHeads.push_back(std::move(repeated));
        }
    }

    void closeGroups(Report& report, std::vector<OpenGroup>& open, std::size_t level, Outlet& outlet) {
        // Goes from the innermost group outwards. The footer is printed while its own head is
        // still in the list, so a page that the footer opens repeats that head.
        for (; open.size() > level && !main_.isCancelled(); open.pop_back()) {
            Section& footer = report.groups()[open.size() - 1].footer;
            footer.format();
            print(footer, outlet);
            outlet.repeatedHeads.resize(open.back().headsOutside);
        }
    }

    /// All that `work` prints, as one block.
    static Block collect(const std::function<void(const Outlet&)>& work) {
        Block all;
        work({.take = [&](Block block) {
            // A page break counts only while nothing with a height has come before it, and the
            // last block decides whether the whole is kept with the next.
            all.newPageBefore |= all.height == 0 && block.newPageBefore;
            all.keepWithNext = block.keepWithNext;
            all.paste(std::move(block.items), 0, all.height);
            all.height += block.height;
            std::ranges::move(block.contents, std::back_inserter(all.contents));
        }});
        return all;
    }

    /// Pages break in the middle of other bands, whose entries in the contents must keep waiting.
    Block pageBand(Section& section) {
        // With running_ empty, a header or footer takes no entries from the reports at work, only
        // those of its own band.
        auto running = std::exchange(running_, {});
        auto entries = std::exchange(entries_, {});
        section.format();
        Block block = collect([&](const Outlet& inner) { print(section, inner); });
        running_ = std::move(running);
        entries_ = std::move(entries);
        return block;
    }

    void print(Section& section, const Outlet& outlet) {
        if (!section.visible || main_.isCancelled())
            return;
        {
            // The order matters: onBeforePrint sees the sizes after growth, and the inner scope
            // puts the designed ones back before onAfterPrint and the next row.
            const DesignedSizes designed(section);
            SubReports subReports = grow(section);
            raise(section.onBeforePrint);
            gatherEntries(section);
            printInStrips(section, std::move(subReports), outlet);
        }
        raise(section.onAfterPrint);
    }

    /// Gives the controls the height that they need. For that, the embedded sub-reports have to run.
    SubReports grow(Section& section) {
        SubReports subReports;
        std::vector<Growth> growths;
        for (const auto& control : section.controls()) {
            if (!control->visible)
                continue;
            const auto* text = dynamic_cast<const TextBox*>(control.get());
            const auto* sub = dynamic_cast<const SubReport*>(control.get());
            int needed = 0;
            if (text && text->style.grows) {
                needed = neededHeight(*text, linesOf(*text));
            } else if (sub && standsAlone(section, *sub)) {
                // Needs no height in advance, because its blocks go to the outlet one by one.
                subReports.flowing.push_back(sub);
            } else if (sub && sub->report()) {
                Block block = collect([&](const Outlet& inner) { run(*sub->report(), inner); });
                needed = block.height;
                subReports.embedded.emplace_back(sub, std::move(block));
            }
            // Controls grow but never shrink.
            if (needed > control->box.height)
                growths.push_back({control->box, needed});
        }
        applyGrowth(section, std::move(growths));
        // Sorted only after growth has moved the boxes, as printInStrips() walks down the band in
        // this order.
        std::ranges::stable_sort(subReports.flowing, {}, [](const SubReport* sub) { return sub->box.top; });
        return subReports;
    }

    /// The strips of the band between its flowing sub-reports, and those in turn.
    void printInStrips(const Section& section, SubReports subReports, const Outlet& outlet) {
        auto& [flowing, embedded] = subReports;
        int top = 0;
        // One strip more than there are flowing sub-reports. In a band of 900 with one from 300 to
        // 500, the strips are 0 to 300 and 500 to 900.
        for (std::size_t i = 0; i <= flowing.size(); ++i) {
            const SubReport* sub = i < flowing.size() ? flowing[i] : nullptr;
            // Keeps the height from going negative if a sub-report starts above the end of the one
            // before.
            const int bottom = std::max(top, sub ? sub->box.top : section.height);
            std::vector<Item> items;
            items.reserve(section.controls().size());
            for (const auto& control : section.controls())
                drawControl(*control, top, bottom, items);

            Block strip{.height = bottom - top,
                        .newPageBefore = i == 0 && section.newPageBefore,
                        .keepWithNext = (sub && sub->report()) || section.keepWithNext};
            strip.paste(std::move(items), 0, -top);
            for (auto& [control, block] : embedded) {
                // The range is half open, so where two strips meet, a sub-report belongs to the
                // lower one alone.
                if (control->box.top < top || control->box.top >= bottom)
                    continue;
                strip.paste(std::move(block.items), control->box.left, control->box.top - top);
                // Its entries wait in entries_ again, and deliver() hands them to the strip just
                // below.
                std::ranges::move(block.contents, std::back_inserter(entries_));
            }
            deliver(std::move(strip), outlet);
            if (!sub)
                break;

            if (sub->report()) {
                Outlet inner = outlet;
                inner.left += sub->box.left;
                // If the band is to stay with what follows, that holds for each block of the
                // sub-report as well.
                if (section.keepWithNext)
                    inner.take = [&](Block block) {
                        block.keepWithNext = true;
                        outlet.take(std::move(block));
                    };
                run(*sub->report(), std::move(inner));
            }
            // Skips the designed height of the sub-report, since its rows have taken the room they
            // needed.
            top = sub->box.bottom();
        }
    }

    // Entries come from the outermost report inwards, then from the band itself. Blank steps are
    // removed, so North, blank, Kiel becomes North, Kiel, and a path with nothing left is dropped.
    void gatherEntries(const Section& section) {
        const auto add = [&](ContentsPath path) {
            path.removeAll(QString());
            if (!path.isEmpty())
                entries_.push_back(std::move(path));
        };
        for (Report* report : running_)
            for (const ContentsPath& path : report->takeContentsEntries())
                add(path);
        add(section.contents);
    }

    void deliver(Block block, const Outlet& outlet) {
        // An empty block with a page break still has to pass, or the break would be lost.
        if (block.height == 0 && block.items.empty() && !block.newPageBefore)
            return;
        // Entries must point to something visible, so blank space leaves them for a later block.
        if (!block.items.empty())
            std::ranges::move(std::exchange(entries_, {}), std::back_inserter(block.contents));
        for (Item& item : block.items)
            boxOf(item).left += outlet.left;
        // Attached to every block, because only the Paginator knows which one opens a page.
        block.repeatedHeads = outlet.repeatedHeads;
        outlet.take(std::move(block));
    }

    Report& main_;
    std::vector<Report*> running_;       ///< the main report, and the sub-reports down to the one at work
    std::vector<ContentsPath> entries_;  ///< waiting for the next block that shows something
};

}  // namespace

void layOut(Report& report, Document& document) {
    Runner(report).runMain(document);
}

}  // namespace report
