/*
 * Ties a report sequence to the print service, which fills the page header and footer whenever
 * their bands are formatted.
 */
#include "printout/frame/report_frame.h"

#include "printout/print_service.h"

namespace printout {

ReportFrame::ReportFrame(CZqPrint& ZqPrint) : service_(ZqPrint) {
    report::SubReport& header = pageHeader.subReport({});
    report::SubReport& footer = pageFooter.subReport({});
    pageHeader.onFormat = [this, &header] { service_.PrintPageHeader(header); };
    pageFooter.onFormat = [this, &footer] { service_.PrintPageFooter(*this, footer); };
    service_.BeforeStartPrint(*this, header, footer);
    // Read after BeforeStartPrint has received the header, so the parts take the left edge it has
    // then.
    part().box.left = header.box.left;
}

void ReportFrame::addDescription() {
    addStep([this] { return service_.PrintDesc(); });
}

}  // namespace printout
