/// A report that prints other reports one after the other. Each is made when its turn comes and
/// dropped before the next is made, so a part may rely on whatever its step has just set up.
#pragma once

#include "platform/report/report.h"

namespace report {

class Sequence : public Report {
public:
    /// Makes a part; gives none if there is nothing to print.
    using Step = std::function<std::unique_ptr<Report>()>;

    Sequence();

    void addStep(Step step) { steps_.push_back(std::move(step)); }

protected:
    /// The place of the current part.
    SubReport& part() { return part_; }

private:
    void showNextPart();

    SubReport& part_;
    std::deque<Step> steps_;
    std::size_t nextStep_ = 0;
};

}  // namespace report
