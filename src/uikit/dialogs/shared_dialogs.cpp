/*
 * Forwards requests from the modules to the shared dialogs, and holds the two busy windows between
 * calls. There is at most one window of each kind. A calculation goes through initCalcDialog(),
 * its steps and openCalcDialog(), which emits `calc` and deletes the window afterwards. The wait
 * window lives from showFileCopy() to closeFileCopy(). The accessors calcDialog() and waitDialog()
 * guard this order by throwing if there is no window.
 */
#include "uikit/dialogs/shared_dialogs.h"

#include "applib/modules/module_properties.h"
#include "corelib/records/recordset.h"
#include "uikit/calculator/calculator_window.h"
#include "uikit/dialogs/progress.h"
#include "uikit/dialogs/rooms.h"

#include <QApplication>
#include <QScopeGuard>

namespace uikit {
namespace {

// Marked as not returning because the accessors dereference their pointer right after the test
// that calls it.
[[noreturn]] void outOfTurn(const char* description, const char* source = "uikit") {
    throw core::Error(core::errc::objectBase, description, source);
}

}  // namespace

CZqForms::CZqForms() = default;

// A window that was already destroyed has reset its QPointer to null, and deleting null does
// nothing, so neither can be deleted twice.
CZqForms::~CZqForms() {
    delete frmCalc_;
    delete frmWait_;
}

bool CZqForms::ShowAreaCalc(QString& strXML, float& sSumArea) {
    return ShowCalculator(Measure::Area, strXML, sSumArea);
}

bool CZqForms::ShowVolumeCalc(QString& strXML, float& sSumVolume) {
    return ShowCalculator(Measure::Volume, strXML, sSumVolume);
}

void CZqForms::initCalcDialog(const applib::CZqModulProp& ZqModulProp, int lInCalcType) {
    if (frmCalc_)
        outOfTurn("calc dialog is already initialized");
    frmCalc_ = new frmCalc_t_(ZqModulProp.Modul());
    calcType_ = lInCalcType;
}

frmCalc_t_& CZqForms::calcDialog() const {
    if (!frmCalc_)
        outOfTurn("calc dialog isn't initialized");
    return *frmCalc_;
}

void CZqForms::addCalcDialogStep(int lName, const QString& sName) {
    calcDialog().addCalcStep(lName, sName);
}

void CZqForms::openCalcDialog() {
    frmCalc_t_& dialog = calcDialog();
    // Also runs if the handler throws. It leaves frmCalc_ null, so that the next calculation can
    // be initialised.
    const auto release = qScopeGuard([this] { delete frmCalc_; });
    dialog.showDuring([this] { Q_EMIT calc(calcType_); });
}

void CZqForms::highlightCalcDialogStep(int lName, const QString& sAddMsg, bool bStepMsg) {
    QApplication::processEvents();
    calcDialog().highlightCalcStep(lName, sAddMsg, bStepMsg);
}

bool CZqForms::isCalcDialogCanceled() {
    // Delivers waiting clicks before the flag is read. A long step has to call this or its sibling
    // now and then, or the cancel button seems dead.
    QApplication::processEvents();
    return calcDialog().bCancel();
}

bool CZqForms::isCalcDialogStepCanceled() {
    QApplication::processEvents();
    return calcDialog().bCancelStep();
}

void CZqForms::showFileCopy(bool bShowProgress) {
    if (frmWait_)
        outOfTurn("form already showed", "showFileCopy");
    frmWait_ = new frmWait_t_(bShowProgress);
}

frmWait_t_& CZqForms::waitDialog(const char* caller) const {
    // The caller's name becomes the source of the error, so the message tells which call came too
    // early or too late.
    if (!frmWait_)
        outOfTurn("form not visible", caller);
    return *frmWait_;
}

void CZqForms::SetFileCopyProgressbar(int Value) {
    waitDialog("SetFileCopyProgressbar").SetProgressbar(Value);
}

void CZqForms::SetFileCopyCaption(const QString& sCaption) {
    waitDialog("SetFileCopyCaption").SetCaption(sCaption);
}

void CZqForms::closeFileCopy() {
    // The destructor of the window enables the main window again, and the QPointer turns null, so
    // showFileCopy() may be called anew.
    delete &waitDialog("closeFileCopy");
}

void CZqForms::ShowGebSchnellDef(const datalink::RecordsetPtr& ZqRsRBGebaeude,
                                 const datalink::RecordsetPtr& ZqRsRBStock) {
    // The block must be read first, as the test for an empty table looks at what was loaded.
    ZqRsRBGebaeude->readBlock(0);
    if (ZqRsRBGebaeude->isEmpty())
        defineBuilding(*ZqRsRBGebaeude, *ZqRsRBStock);
}

bool CZqForms::ShowSelRoomTree(const QString& sProjName, const RoomRecordsets& tables, RoomIndex& index) {
    return chooseInRoomTree(true, sProjName, tables, index);
}

bool CZqForms::ShowSelNodeInRoomTree(const QString& sProjName, const RoomRecordsets& tables, RoomIndex& index) {
    return chooseInRoomTree(false, sProjName, tables, index);
}

bool CZqForms::ShowFormRaumLuftTemp(float& sTemp) {
    const std::optional<float> chosen = chooseRoomTemperature();
    // On cancel the old value is written back to itself, so the caller's temperature stays as it
    // was.
    sTemp = chosen.value_or(sTemp);
    return chosen.has_value();
}

}  // namespace uikit
