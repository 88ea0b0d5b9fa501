// The data form of the building model's own marker elements: the free text of a global flag and of a universal
// pipe. Taking a text from the form marks the window changed and draws the element anew in its view.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/net/virtual_elements.h"
#include "datalink/source/datasource.h"

#include <QString>

namespace bldmodel {

namespace {

/// Copies mask field 0 in either direction; answers whether the text changed.
bool copyText(ZqElementsABC_t_& element, QString& text, ZqDataContainer_t_* container,
              datalink::CZQCMDatasource* source, bool toMask, const std::int16_t* fields) {
    if (!source)
        return false;
    if (toMask) {
        source->setVar(0, core::Variant(text));
        return false;
    }
    bool listed = fields == nullptr;
    for (const std::int16_t* f = fields; f && *f >= 0; ++f)
        listed = listed || *f == 0;
    if (!listed)
        return false;
    const QString read = source->Var(0).toString(core::Notation::File);
    if (read == text)
        return false;
    container->setChanged(true);
    ZqNetViewABC_t_* data = container->document();
    if (data) {
        data->textVisible(false);
        element.draw2d(*data);
    }
    text = read;
    if (data) {
        data->textVisible(true);
        element.draw2d(*data);
    }
    return true;
}

}  // namespace

std::int32_t ZqGlobalFlag_t_::copyMaskData(ZqDataContainer_t_* container, ZqMaskPair_t_* ppData, bool toMask,
                                           std::uint16_t, const std::int16_t* fields) {
    if (container) {
        ZQ_CHECK(ppData);
        copyText(*this, sInfo, container, ppData->specific, toMask, fields);
    }
    return ZqMask_GlobalFlag;
}

std::int32_t ZqUniversalPipe_t_::copyMaskData(ZqDataContainer_t_* container, ZqMaskPair_t_* ppData, bool toMask,
                                              std::uint16_t, const std::int16_t* fields) {
    if (container) {
        ZQ_CHECK(ppData);
        copyText(*this, sInfo, container, ppData->specific, toMask, fields);
    }
    return ZqMask_UniversalPipe;
}

}  // namespace bldmodel
