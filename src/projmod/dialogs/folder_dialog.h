/// Lets the user pick a folder or a drive from a tree that also shows the projects.
#pragma once

#include "platform/forms/form.h"

namespace projmod {

class FileTree;

class frmSelFolder : public forms::Dialog {
public:
    explicit frmSelFolder(QWidget* parent = nullptr);

    /// The chosen path; empty if the user cancels.
    QString showForm(const QString& sDefaultFolder, const QString& sCaption = {});

protected:
    bool apply() override;

private:
    FileTree* explorer_;
};

}  // namespace projmod
