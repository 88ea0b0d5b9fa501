/// The dialogs of the commands that zip and unzip. Each is shown once.
#pragma once

#include "corehub/database/container.h"
#include "platform/forms/form.h"
#include "projmod/archive/zipping.h"

class QPushButton;

namespace projmod {

class UCSelZipModuls_t_;

class frmZip final : public forms::Dialog {
public:
    enum class Purpose { Archive, Mail };

    explicit frmZip(Purpose purpose);

    /// Proposes the folder that holds the project. Nothing if the user cancels.
    std::optional<ZipChoices> showForm(const QString& sProjectFolder, const QString& sSelNodePath);

protected:
    bool apply() override;

private:
    UCSelZipModuls_t_* UCSelZipModuls;
    ZipChoices choices_;
};

class frmUnZip final : public forms::Dialog {
public:
    frmUnZip();

    /// The project folder that is to be made; empty if the user cancels.
    QString showForm(const QString& sUnZipFile);

protected:
    bool apply() override;

private:
    void EnableOk();

    QLineEdit* zqtbProject;
    QLineEdit* zqtbUnZipFolder;
    QString folder_;
    QPushButton* ok_;
};

enum class UnzipMode { Cancel, Add, Replace };

/// Asks what is to happen to a project that exists already.
class frmUnzipPath_t_ final : public forms::Dialog {
public:
    frmUnzipPath_t_() : Dialog("Modus der Dekomprimierung") {}

    UnzipMode showForm(const QString& sProjectName);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

/// Asks which catalogue is to be packed when the module files of a kind use both.
class frmStandardProjKat_t_ final : public forms::Dialog {
public:
    frmStandardProjKat_t_() : Dialog("Standard- oder Projektkatalog wählen") {}

    std::optional<corehub::ZqDbCatalogType> showForm(const QString& sModul);
};

}  // namespace projmod
