/// The resizer's property page: chooses for each control of the parent how it follows the parent's size.
#pragma once

#include "uikit/design/property_frame.h"
#include "uikit/layout/resizer.h"

namespace uikit {

/// Nothing reaches the resizer before the page is applied.
class papzqResizer final : public PropertyPage {
public:
    papzqResizer();

    /// Edits the first resizer among them, or else the one edited so far.
    void SelectionChanged(const QObjectList& selected);
    void ApplyChanges() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addRuleFields();
    void showRow(int row);
    void storeRow();
    void followBehaviour();

    QPointer<ZQResizer> resizer_;
    ResizeRules rules_;
    int row_ = -1;
    QString appliedName_;  ///< of the control shown at the last apply

    QTreeWidget* list_;
    forms::Panel fields_;
    forms::Panel moveOnly_;
    forms::Panel shares_;
    forms::Options* behaviour_;
    forms::Options* direction_;
    std::array<forms::LineEdit*, 4> percentages_{};
};

}  // namespace uikit
