/// The choice of what goes into a project archive.
#pragma once

#include "platform/forms/form.h"
#include "projmod/archive/zipping.h"

#include <QTreeWidget>

namespace projmod {

class UCDBRepBer_t_;

/// One root with check boxes below it: a project's module files, or the standard catalogues.
class UCSelTreeZipModuls_t_ final : public QTreeWidget {
    Q_OBJECT
public:
    explicit UCSelTreeZipModuls_t_(const QString& name);

    /// Checks the whole project, or the one module file that `sSelNodePath` names.
    void ShowProjectFolder(const QString& sProjectPath, const QString& sSelNodePath);
    void ShowCatFolder();

    /// Whether the root or anything that exists is checked.
    bool Checked() const { return isRootChecked() || !checkedNames().isEmpty(); }
    bool isRootChecked() const;
    /// File names in a project, module codes among the catalogues.
    QStringList checkedNames() const;

Q_SIGNALS:
    void CheckChanged();

private:
    void setRoot(const QString& text, const QString& icon);
    /// Without a name it stands for something that does not exist.
    QTreeWidgetItem* addChild(const QString& code, const QString& text, const QString& name);
    void propagate(QTreeWidgetItem* item);
};

class UCSelZipModuls_t_ final : public forms::Form {
    Q_OBJECT
public:
    UCSelZipModuls_t_();

    void CreateCM(const QString& sProjectFolder, const QString& sDefaultZipFolder, const QString& sSelNodePath);
    /// With the folder as it was typed.
    ZipChoices choices() const;
    /// Whether there is a folder and something to pack.
    bool isComplete() const;

Q_SIGNALS:
    void CheckChanged();

private:
    forms::Label* lCloseAllModuls;
    QLineEdit* zqtbProject;
    QLineEdit* zqtbZipFolder;
    QCheckBox* cbDXF;
    UCSelTreeZipModuls_t_* UCSelTreeZipModuls;
    QCheckBox* zqcbMeltCat;
    UCSelTreeZipModuls_t_* UCSelTreeZipCat;
    QCheckBox* zqcbDBBereinigen;
    UCDBRepBer_t_* cleanUp_;
};

}  // namespace projmod
