/*
 * Shows two sample forms on tabs and opens property pages on them. Each button creates a page,
 * hands it the objects to be edited where it needs them, and leaves the rest to edit(), which runs
 * the page in a frame and rebinds the visible sample.
 */
#include "formtool/pages/workbench.h"

#include "formtool/pages/layer_sample.h"
#include "formtool/pages/sample_form.h"
#include "platform/forms/style.h"
#include "uikit/design/resizer_page.h"
#include "uikit/design/settings_editor.h"

namespace formtool {

Workbench::Workbench(const datalink::RecordsetPtr& buildings, const datalink::RecordsetPtr& proposals,
                     QString databaseFolder)
    : Form(nullptr, forms::Frame::Bare), databaseFolder_(std::move(databaseFolder)) {
    constexpr int margin = forms::metrics::margin;
    setWindowTitle("Musterformular");
    setContentsMargins(margin, margin, margin, margin);
    sample_ = body().tab("Felder").fill(new SampleForm(buildings, proposals));
    layersTab_ = body().tab("Tabelle und Resizer");
    layers_ = layersTab_.fill(new LayerSample);

    const forms::Panel buttons = body().row();
    buttons.label("Eigenschaften:");
    buttons.button("Controls...", [this] { editSettings(); });
    buttons.button("Resizer...", [this] { editResizer(); });
    buttons.button("Grid...", [this] { edit(new uikit::CGridctlPropPage); });
    buttons.stretch();
}

void Workbench::editSettings() {
    auto* page = new uikit::PPzqCC(databaseFolder_);
    // The cast gives both branches one type, since the two samples are different classes.
    page->SelectionChanged(layers_->isVisible() ? static_cast<QWidget*>(layers_) : sample_);
    edit(page);
}

void Workbench::editResizer() {
    // Must come before edit(), which chooses the sample to rebind by visibility. With the other
    // tab in front, changed rules would not be taken up.
    layersTab_.raise();
    auto* page = new uikit::papzqResizer;
    page->SelectionChanged({&layers_->rules()});
    edit(page);
}

void Workbench::edit(uikit::PropertyPage* page) {
    // Visibility is asked at each call, not when the handler is made.
    const auto rebind = core::handler([this] { layers_->isVisible() ? layers_->rebind() : sample_->rebind(); });
    uikit::PropertyFrame frame("Eigenschaftenseiten", {page}, this);
    connect(&frame, &uikit::PropertyFrame::applied, this, rebind);
    // The settings editor also stores when another control is chosen, whatever becomes of its window.
    if (!frame.run())
        rebind();
}

}  // namespace formtool
