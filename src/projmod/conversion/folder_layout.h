/// Renames what the previous generation wrote ("Haus.zq/Haus.BT", "Katalog.BT") to the present layout. No file's
/// content changes. A file that already has a new name steps aside as "<name>.bak".
#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace projmod {

class frmWait_t_;

class modUmstellung {
public:
    modUmstellung();
    /// Closes the progress window.
    ~modUmstellung();

    /// Converts catalogues, templates and each worker's last project, unless that has been done. False after a
    /// failure, which is shown. The progress window, if one was needed, stays open.
    bool StartProg();
    /// Converts a project folder, and asks first if that replaces a project. False if the user declines or
    /// gives up, and after a failure, which is shown. A project that the user gives up on is renamed back.
    bool UmstProject(const QString& sPath);
    /// Converts what is in a project folder, which keeps its name. Throws.
    void convertContents(const QString& sPath);
    void UnloadProgressForm();

    /// "Haus.zq3" for "Haus.zq"
    static QString NewProjectPath(const QString& p);
    /// "Haus_BT.zq3" for "Haus.BT"
    static QString NewFilePath(const QString& p);
    /// "Haus.zq3/Haus_BT.zq3" for "Haus.zq/Haus.BT"
    static QString NewProjectFilePath(const QString& p);

private:
    struct Rename {
        QString from;
        QString to;
        QString aside;  ///< where what had the new name went; empty if nothing had it
    };

    void ShowProgressForm();
    void showStep(const QString& text);
    void convertFile(const QString& from, const QString& to);
    bool convertProject(const QString& sPath, bool ask);
    /// Throws.
    bool convertProjectFolder(const QString& sPath, bool ask);
    void convertTemplates(const QString& folder);
    void UmstKataloge(const QString& sFolder, bool bWithPR);
    /// Undoes the renames of a project that the user has given up on, and tells him where it stands.
    static void takeBack(const QString& sPath, const std::vector<Rename>& done);

    std::unique_ptr<frmWait_t_> window_;
    /// The renames of the project being converted, in their order; null outside a project.
    std::vector<Rename>* journal_ = nullptr;
};

}  // namespace projmod
