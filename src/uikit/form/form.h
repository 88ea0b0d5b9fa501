/// The bases of pages and dialogs that show data. See docs/forms.md.
#pragma once

#include "datalink/source/datasource.h"
#include "platform/forms/form.h"
#include "uikit/form/panel.h"
#include "uikit/manager/control_manager.h"

namespace uikit {

/// A page with a control manager. When it ends it frees the manager; a value that is still being edited
/// is then stored, but no event follows.
class Form : public forms::Form {
    Q_OBJECT
public:
    /// Under `name` the page's input proposals are kept.
    explicit Form(const QString& name, QWidget* parent = nullptr, forms::Frame frame = forms::Frame::Page);
    ~Form() override;

    Panel body() const { return forms::Form::body(); }
    CzqControlManager& cm() { return manager_; }
    const CzqControlManager& cm() const { return manager_; }
    /// The manager's `Create`, with the page's name for the proposals.
    void bind(const Sources& sources = {}, const datalink::RecordsetPtr& proposals = {});

private:
    CzqControlManager manager_;
};

/// A dialog with a control manager. The value that is being edited is stored before it closes.
class Dialog : public forms::Dialog {
    Q_OBJECT
public:
    Dialog(const QString& name, const QString& title, QWidget* parent = nullptr);
    ~Dialog() override;

    Panel body() const { return forms::Dialog::body(); }
    CzqControlManager& cm() { return manager_; }
    const CzqControlManager& cm() const { return manager_; }
    void bind(const Sources& sources = {}, const datalink::RecordsetPtr& proposals = {});

    void accept() override;

private:
    CzqControlManager manager_;
};

}  // namespace uikit
