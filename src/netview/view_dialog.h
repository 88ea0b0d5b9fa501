/// The view dialog of a net window: projection and rotation, the visible height range and the DXF background
/// under the net (file, unit, place, switches and layers). It edits the current record of the window's view
/// settings and writes it only when the user confirms.
#pragma once

#include "bldmodel/records/canvas.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTabWidget;

namespace netview {

class ViewDialog : public QDialog {
    Q_OBJECT
public:
    enum Page { ViewPage = 0, BackgroundPage = 1 };

    ViewDialog(const bldmodel::ZqViewValues_t_& values, corelib::IZqRecordset* viewSettings, QWidget* parent);

    void showPage(Page page);
    /// The folder the plan's file dialog starts in while no file is entered, and against which a relative one is
    /// taken: the folder of the net the dialog belongs to.
    void setPlanFolder(const QString& folder) { sPlanFolder = folder; }
    /// Writes the record and the layer switches, and gives back what the user chose.
    void take(bldmodel::ZqViewValues_t_& values);

private:
    void chooseFile();
    /// The layers of the plan loaded, or a note when there is none or another file is chosen.
    void fillLayers();

    corelib::IZqRecordset* pSettings;
    bool bOnRecord;
    double dUnitBefore = 0;
    QString sPathBefore;
    QString sPlanFolder;
    const bldmodel::ZqLayerContainer_t_* pLoadedLayers;
    QTabWidget* pTabs;
    QComboBox* pProjection;
    QDoubleSpinBox* pAlpha;
    QDoubleSpinBox* pBeta;
    QCheckBox* pViewAll;
    QDoubleSpinBox* pLower;
    QDoubleSpinBox* pUpper;
    QLineEdit* pPath;
    QComboBox* pUnit;
    QDoubleSpinBox* pPos[3];
    QCheckBox* pShown;
    QCheckBox* pColored;
    QCheckBox* pReload;
    QListWidget* pLayers;
};

/// The re-placement of the flags: whose flags (`ZqFlagMoveScope_t_`) and how (`ZqFlagMove_t_`).
class FlagMoveDialog : public QDialog {
    Q_OBJECT
public:
    FlagMoveDialog(std::int32_t scope, std::int32_t kind, QWidget* parent);
    std::int32_t scope() const;
    std::int32_t kind() const;

private:
    QRadioButton* pVisible;
    QRadioButton* pSelected;
    QComboBox* pKind;
};

}  // namespace netview
