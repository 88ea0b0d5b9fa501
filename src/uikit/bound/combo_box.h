/// A bound drop-down list: for an enumeration or a yes/no pair or, if it is editable, for a typed value.
#pragma once

#include "uikit/bound/text_box.h"

namespace uikit {

class CzqComboBox final : public BoundField {
public:
    CzqComboBox(forms::ComboBox* combo, CzqControlManager& manager);

    void RefreshCtl() override;
    /// Fetches the entries of an enumeration anew, then the value.
    void RefreshCombobox();
    void WriteValue() override { write(); }
    void WriteValueFocus() override;

private:
    void bind() override;
    void lostFocus() override { CommitText(); }
    bool keyPressed(QKeyEvent& key) override;
    bool otherEvent(QEvent& event) override;
    void showToolTip(const QHelpEvent& event) override;

    void prepareList();
    void FillEnumList();
    /// False if the value could not be stored.
    bool write();
    void chosen();
    void CommitText();
    /// Unless the settings give one, the tooltip is the full entry when the box shows less of it.
    void updateToolTip();

    forms::ComboBox& combo_;
    std::unique_ptr<TextInput> input_;  ///< null unless it is editable
    bool committing_ = false;
};

/// The part of "short = long" that a closed list shows. "<=" and ">=" part nothing.
QString shortDescription(const QString& description);

}  // namespace uikit
