/// The one door through which the modules open the dialogs that they share.
#pragma once

#include "datalink/source/source_types.h"

#include <QObject>
#include <QPointer>

namespace applib {
class CZqModulProp;
}

namespace uikit {

class frmCalc_t_;
class frmWait_t_;

struct RoomRecordsets {
    datalink::RecordsetPtr ZqRsGeb;
    datalink::RecordsetPtr ZqRsStock;
    datalink::RecordsetPtr ZqRsWohn;
    datalink::RecordsetPtr ZqRsRaum;
};

/// The keys of a building, storey, flat or room; those below its level are empty.
struct RoomIndex {
    QString strGeb{};
    QString strStock{};
    QString strWohn{};
    QString strRaum{};

    bool operator==(const RoomIndex&) const = default;
};

/// A call that is out of turn throws. Dialogs that are still open end with the object.
class CZqForms : public QObject {
    Q_OBJECT
public:
    CZqForms();
    ~CZqForms() override;

    // The calculator for areas (m²) and volumes (m³). `strXML` holds the parts, or is empty at first.
    // Both arguments are written however the window closes: keep them only if the answer is true.

    static bool ShowAreaCalc(QString& strXML, float& sSumArea);
    static bool ShowVolumeCalc(QString& strXML, float& sSumVolume);

    // A calculation in steps: initialise, add the steps, open. The work is done in the handler of `calc`.

    void initCalcDialog(const applib::CZqModulProp& ZqModulProp, int lInCalcType);
    void addCalcDialogStep(int lName, const QString& sName);
    /// Returns when the handler has.
    void openCalcDialog();
    /// With a message and `bStepMsg`, the first click cancels only this step.
    void highlightCalcDialogStep(int lName, const QString& sAddMsg = {}, bool bStepMsg = false);
    bool isCalcDialogCanceled();
    bool isCalcDialogStepCanceled();

    // The wait window. While it shows, the main window takes no input.

    void showFileCopy(bool bShowProgress);
    /// A percentage.
    void SetFileCopyProgressbar(int Value);
    void SetFileCopyCaption(const QString& sCaption);
    void closeFileCopy();

    // Rooms

    /// Lets the user define a building with its storeys, unless there is one.
    static void ShowGebSchnellDef(const datalink::RecordsetPtr& ZqRsRBGebaeude,
                                  const datalink::RecordsetPtr& ZqRsRBStock);
    /// `index` is selected first, and changes only if the answer is true.
    static bool ShowSelRoomTree(const QString& sProjName, const RoomRecordsets& tables, RoomIndex& index);
    /// The same, but a building, storey or flat may be chosen too.
    static bool ShowSelNodeInRoomTree(const QString& sProjName, const RoomRecordsets& tables, RoomIndex& index);
    /// Offers guide values for room air temperatures, in °C.
    static bool ShowFormRaumLuftTemp(float& sTemp);

Q_SIGNALS:
    /// Connect directly, with a `core::guarded` slot.
    void calc(int lCalcType);

private:
    frmCalc_t_& calcDialog() const;
    frmWait_t_& waitDialog(const char* caller) const;

    // Owned here, but a window also ends with the one that it belongs to.
    QPointer<frmCalc_t_> frmCalc_;
    int calcType_ = 0;
    QPointer<frmWait_t_> frmWait_;
};

}  // namespace uikit
