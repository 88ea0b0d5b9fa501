/// What the numbered messages of the calculation say, and which input each of them is about.
#pragma once

#include "corelib/messages/message.h"
#include "energymod/hub/page_kind.h"
#include "energymod/tree/key_path.h"

namespace energymod {

QString messageText(const corelib::CZqErrMsg& message);

struct MessagePlace {
    CVLIndizes_t_ node;  ///< the building, if what is missing are its components
    CShowUC_t_ pages;
};

/// Nothing for a message that leads nowhere.
std::optional<MessagePlace> placeOf(const corelib::CZqErrMsg& message);

}  // namespace energymod
