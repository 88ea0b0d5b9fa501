/*
 * Edits one tooltip of a column in a text box and writes the text and the window's size back into
 * the column's settings. The constructor keeps pointers into those settings and done() writes
 * through them, whatever the result, so the settings must outlive the dialog. Sizes are stored in
 * twips and turned into pixels for the window.
 */
#include "uikit/dialogs/tooltip_editor.h"

#include "platform/core/twips.h"
#include "platform/forms/panel.h"
#include "uikit/manager/tooltip.h"

#include <QTextBlock>
#include <QTextEdit>

namespace uikit {
namespace {

constexpr QSize firstSize(400, 160);

// Looks at character formats, not at block formats such as alignment.
bool hasFormatting(const QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (const auto& range : block.textFormats())
            if (range.format.propertyCount() > 0)
                return true;
    return false;
}

}  // namespace

frmRTF::frmRTF(datalink::CZQCMProperties& ZQCMProperties, int nIndex, int ToolTipNumber, QWidget* parent)
    : QDialog(parent), editor_(forms::Panel::on(this).fill(new QTextEdit)) {
    setWindowTitle("RichText eingeben; Fenster dimensionieren");
    resize(firstSize);
    // With a number out of range text_ stays null, and done() then stores nothing.
    if (ToolTipNumber < 1 || ToolTipNumber > datalink::toolTipLevels)
        return;

    datalink::ColumnSettings& column = ZQCMProperties.column(nIndex);
    text_ = std::array{&column.toolTip, &column.toolTip2, &column.toolTip3}[ToolTipNumber - 1];
    size_ = &column.toolTipSizes[ToolTipNumber - 1];
    if (isFormattedText(*text_))
        editor_->setHtml(*text_);
    else
        editor_->setPlainText(*text_);
    if (size_->width > 0 && size_->height > 0)
        resize(core::toPixels(size_->width), core::toPixels(size_->height));
}

void frmRTF::done(int result) {
    if (text_) {
        *text_ = hasFormatting(*editor_->document()) ? editor_->toHtml() : editor_->toPlainText();
        *size_ = {core::toTwips(width()), core::toTwips(height())};
    }
    QDialog::done(result);
}

}  // namespace uikit
