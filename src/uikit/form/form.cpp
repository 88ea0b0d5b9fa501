/*
 * Gives pages and dialogs a control manager called "cm" plus the form's name, and binds it to the
 * data sources on request.
 */
#include "uikit/form/form.h"

namespace uikit {
namespace {

/// The derived form is gone by now, so its handlers must not run.
void freeQuietly(CzqControlManager& manager) {
    manager.blockSignals(true);
    manager.Free();
}

}  // namespace

Form::Form(const QString& name, QWidget* parent, forms::Frame frame)
    : forms::Form(parent, frame), manager_(this, "cm" + name) {
    setObjectName(name);
}

Form::~Form() {
    // This runs in the destructor's body because manager_, a member, is destroyed right after it.
    freeQuietly(manager_);
}

void Form::bind(const Sources& sources, const datalink::RecordsetPtr& proposals) {
    // The proposals go under objectName() as it is now, so renaming the object before this call
    // changes their place.
    manager_.Create(sources, {proposals, objectName()});
}

Dialog::Dialog(const QString& name, const QString& title, QWidget* parent)
    : forms::Dialog(title, parent), manager_(this, "cm" + name) {
    setObjectName(name);
}

Dialog::~Dialog() {
    freeQuietly(manager_);
}

void Dialog::bind(const Sources& sources, const datalink::RecordsetPtr& proposals) {
    manager_.Create(sources, {proposals, objectName()});
}

void Dialog::accept() {
    manager_.WriteValueFocus();
    forms::Dialog::accept();
}

}  // namespace uikit
