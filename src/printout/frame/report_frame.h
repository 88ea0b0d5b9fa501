/// The main report of every module: the common page header and footer around a sequence of parts.
///
///     frame.addDescription();
///     frame.addStep([&] { return std::make_unique<MaterialsReport>(materials()); });
#pragma once

#include "platform/report/sequence.h"

namespace printout {

class CZqPrint;

class ReportFrame : public report::Sequence {
public:
    /// Is ready to run. `ZqPrint` must outlive it.
    explicit ReportFrame(CZqPrint& ZqPrint);

    /// The step for the description page, which prints if the options ask for it.
    void addDescription();

private:
    CZqPrint& service_;
};

}  // namespace printout
