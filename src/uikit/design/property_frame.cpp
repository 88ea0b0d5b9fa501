#include "uikit/design/property_frame.h"

#include <QPushButton>

namespace uikit {

PropertyPage::PropertyPage(const QString& caption) : Form(nullptr, forms::Frame::Bare) {
    setWindowTitle(caption);
}

void PropertyPage::setChanged(bool changed) {
    changed_ = changed;
    Q_EMIT changedState();
}

CGridctlPropPage::CGridctlPropPage() : PropertyPage("General") {
    body().label("ZU ERLEDIGEN: Steuerelemente zum Bearbeiten der Eigenschaften von gridctl Control in dieses "
                 "Dialogfeld platzieren.");
}

PropertyFrame::PropertyFrame(const QString& title, std::vector<PropertyPage*> pages, QWidget* parent)
    : Dialog(title, parent), pages_(std::move(pages)) {
    addOkCancel();
    QPushButton* applyButton = addButton("Übernehmen", [this] { apply(); });
    const auto offerApply = [=, this] { applyButton->setEnabled(std::ranges::any_of(pages_, &PropertyPage::Changed)); };
    for (PropertyPage* page : pages_) {
        body().tab(page->windowTitle()).fill(page);
        connect(page, &PropertyPage::changedState, this, offerApply);
    }
    offerApply();
}

bool PropertyFrame::apply() {
    // Leaving a field may still change its page.
    if (QWidget* field = focusWidget())
        field->clearFocus();
    for (PropertyPage* page : pages_)
        if (page->Changed())
            page->ApplyChanges();
    Q_EMIT applied();
    return true;
}

}  // namespace uikit
