/// The dialogs of the conversion of old-format projects. Each is shown once.
#pragma once

#include "platform/forms/form.h"

namespace projmod {

struct ConvertRequest {
    QString sConvertPath;      ///< the new project's folder
    QString sOldCatPath{};     ///< the folder above the old catalogues; empty if they are not to be converted
    bool bCatNewConv = false;  ///< convert them even if that has been done before
    bool bMelt = false;        ///< reduce the project catalogues to what is used
};

class frmConvertOldProject final : public forms::Dialog {
public:
    frmConvertOldProject();

    /// Nothing if the user cancels.
    std::optional<ConvertRequest> showForm(const QString& sOldProjectFolder, const QString& sOldCatPath);

protected:
    bool apply() override;

private:
    void UpdateControls();

    QLineEdit* zqtbProjektname;
    QLineEdit* zqtbConvertProjectPath;
    QCheckBox* zqcbConvCats;
    forms::Panel catalogueOptions_;
    QCheckBox* zqtbCatNewConv;
    QCheckBox* zqtbMeltCat;
    QLineEdit* zqtbOldCatPath;
    QPushButton* zqcbOk;
    ConvertRequest request_;
};

/// Shows the keys that a conversion has skipped as duplicates.
class frmConvertError_t_ final : public forms::Dialog {
public:
    frmConvertError_t_() : Dialog({}) {}

    /// True if the user wants the conversion to stop.
    bool showForm(const QString& sDesc, const QString& sErr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace projmod
