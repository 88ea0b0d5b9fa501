/*
 * Builds error entries whose first four fields are the same for each message, so a message's own
 * fields start at the fifth.
 */
#include "energymod/plant/messages.h"

#include "corelib/messages/message_list.h"
#include "energymod/plant/standard/texts.h"

namespace plant {

void AddErrMsg(corelib::CZqErrList* errList, Message number, const StrandAddress& about,
               const core::Variant::Array& further) {
    if (!errList)
        return;
    // The kind goes in twice, as name and as code.
    core::Variant::Array fields{about.variant, AnlageTypEnumToStr(about.kind), about.strand, code(about.kind)};
    fields.insert(fields.end(), further.begin(), further.end());
    errList->addError({corelib::ZqModulEV, code(number), corelib::ZqErrKindError, {}, std::move(fields)});
}

}  // namespace plant
