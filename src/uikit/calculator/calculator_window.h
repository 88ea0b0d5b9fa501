/// The calculator in a window of its own.
#pragma once

#include "uikit/calculator/shapes.h"

namespace uikit {

/// See `CZqForms::ShowAreaCalc`.
bool ShowCalculator(Measure measure, QString& strXML, float& sSum);

}  // namespace uikit
