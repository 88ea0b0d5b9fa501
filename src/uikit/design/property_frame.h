/// The window that shows a control's property pages to a developer, and the base of those pages.
#pragma once

#include "platform/forms/form.h"

namespace uikit {

class PropertyPage : public forms::Form {
    Q_OBJECT
public:
    explicit PropertyPage(const QString& caption);

    /// Whether there is something to apply.
    bool Changed() const { return changed_; }
    void setChanged(bool changed);
    /// Writes the page into its control. Throws.
    virtual void ApplyChanges() {}

Q_SIGNALS:
    void changedState();

private:
    bool changed_ = false;
};

/// The grid's only page. Its properties are all set in code.
class CGridctlPropPage final : public PropertyPage {
public:
    CGridctlPropPage();
};

class PropertyFrame final : public forms::Dialog {
    Q_OBJECT
public:
    /// Takes over the pages, one tab for each.
    PropertyFrame(const QString& title, std::vector<PropertyPage*> pages, QWidget* parent = nullptr);

Q_SIGNALS:
    void applied();

private:
    bool apply() override;

    std::vector<PropertyPage*> pages_;
};

}  // namespace uikit
