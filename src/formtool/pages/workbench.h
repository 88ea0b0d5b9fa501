/// The window of `formtool`: the sample forms, and buttons that open the property pages on them.
#pragma once

#include "datalink/source/source_types.h"
#include "platform/forms/form.h"

namespace uikit {
class PropertyPage;
}

namespace formtool {

class LayerSample;
class SampleForm;

class Workbench final : public forms::Form {
public:
    /// The settings editor offers the databases in `databaseFolder`.
    Workbench(const datalink::RecordsetPtr& buildings, const datalink::RecordsetPtr& proposals, QString databaseFolder);

private:
    void editSettings();
    void editResizer();
    void edit(uikit::PropertyPage* page);

    QString databaseFolder_;
    SampleForm* sample_;
    LayerSample* layers_;
    forms::Panel layersTab_;
};

}  // namespace formtool
