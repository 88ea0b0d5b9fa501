/// What several windows and the reports of the module share.
#pragma once

#include "partsmod/data_context.h"

#include <QColor>

namespace corelib {
class CZqErrMsg;
}

namespace partsmod::mBT {

/// The words for a message of the calculation server.
QString messageText(const corelib::CZqErrMsg& errMsg);

/// In colour, or a grey for reports. Invalid for an unknown group.
QColor GetBsGroupColor(partscalc::BtBsGroup_t_ group, bool bColor);

/// Tells the user why the local catalogue cannot be chosen.
void ShowMsgOnlyGlobalCatalog();

}  // namespace partsmod::mBT
