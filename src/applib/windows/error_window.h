/// The window in which every unexpected error is shown; its details unfold on request.
#pragma once

#include "platform/core/ui.h"
#include "platform/forms/form.h"

namespace applib {

class ErrDialog : public forms::Dialog {
public:
    explicit ErrDialog(const core::ErrorReport& report);

    void showOpened();
    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    forms::Panel details_;
    QPushButton* moreInfo_;
    QPushButton* ok_;
};

}  // namespace applib
