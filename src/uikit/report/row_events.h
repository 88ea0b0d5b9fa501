/// How a report takes part in the printing of its bound rows.
#pragma once

#include "datalink/source/source_types.h"

#include <functional>

namespace uikit {

/// The detail line that is about to print.
struct CARBefDetSecParam_t_ {
    int RowZqDs = 0;   ///< row of the data source; after the last one it is their number, or more
    int RowTotal = 0;  ///< lines printed so far
    bool WasLastRowEmpty = false;

    // The report's wishes.
    bool Bold = false;
    bool EmptyRow = false;       ///< an empty line now; the row follows it
    bool IgnoreZqDsRow = false;  ///< the same row comes again
    bool AddRow = false;         ///< one more line after the last row

    void init(int lRowZqDs, int lRowTotal, bool bWasLastRowEmpty) { *this = {lRowZqDs, lRowTotal, bWasLastRowEmpty}; }
};

struct CZqAREvents {
    /// Before each line, and once more after the last. `vChangeRowValues` has an empty value for each
    /// column; what the handler puts there is printed in place of the row's own value.
    std::function<void(CARBefDetSecParam_t_& ARBefDetSecParam, datalink::RowValues& vChangeRowValues)> BefPrRowDetSec;

    void REBefPrRowDetSec(CARBefDetSecParam_t_& ARBefDetSecParam, datalink::RowValues& vChangeRowValues) const {
        if (BefPrRowDetSec)
            BefPrRowDetSec(ARBefDetSecParam, vChangeRowValues);
    }
};

}  // namespace uikit
