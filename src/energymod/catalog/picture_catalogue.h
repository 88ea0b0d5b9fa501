/// The plant pictures of the energy module's folder, from which a variant's picture is chosen.
#pragma once

#include "uikit/form/form.h"

class QLabel;

namespace gridctl {
class CGridctlCtrl;
}

namespace energymod {

class CData_t_;

inline constexpr const char* noPlantPicture = "kein Anlagenbild";

/// The folder "EV" of the program folder.
QString plantPictureFolder();
/// The names of its wmf, jpg and bmp files, sorted without regard to case.
QStringList plantPictures(const QString& folder);

/// A picture grows or shrinks by the share of the frame that it leaves free, along the tighter side: one as
/// large as the frame keeps its size, one half as wide and high is shown at three quarters.
QSize shownPictureSize(QSize picture, QSize frame);

class frmBilderKatalog final : public uikit::Dialog {
    Q_OBJECT
public:
    frmBilderKatalog(const QString& current);
    ~frmBilderKatalog() override;

    /// The chosen name, or `current` if none was taken.
    static QString InitForm(const QString& current);
    QString chosen() const { return name_; }

protected:
    bool apply() override;
    void showEvent(QShowEvent* event) override;

private:
    void fillPictureList();
    void refreshForm();

    QString folder_;
    QString name_;
    QStringList names_;
    gridctl::CGridctlCtrl* list_ = nullptr;
    QLabel* picture_ = nullptr;
    datalink::DatasourcePtr rows_;
};

/// Lets the user choose the picture of the current variant, of the project or of the plant catalogue, and
/// stores it if it differs from the old one.
void addPicToAnlage(CData_t_& data, bool catalogue);

}  // namespace energymod
