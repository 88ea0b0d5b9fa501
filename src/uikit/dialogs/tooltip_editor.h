/// The window in which one tooltip of a control's settings is written and given its size.
#pragma once

#include "datalink/settings/control_properties.h"

#include <QDialog>

class QTextEdit;

namespace uikit {

/// However it is closed, it stores its text and its size in the settings.
class frmRTF final : public QDialog {
public:
    /// For the tooltip `ToolTipNumber` (1 to 3) of the column `nIndex`.
    frmRTF(datalink::CZQCMProperties& ZQCMProperties, int nIndex, int ToolTipNumber, QWidget* parent = nullptr);

    void done(int result) override;

private:
    QTextEdit* editor_;
    QString* text_ = nullptr;
    datalink::ToolTipSize* size_ = nullptr;
};

}  // namespace uikit
