/*
 * Gives the module its calculation server and the recordsets read through it. One constructor
 * opens a file with a server of its own, the other borrows one already initialised; calc_ points
 * to either, so table access is the same for both. Both end by loading the proposals, which needs
 * the server's project connection.
 */
#include "partsmod/data_context.h"

#include "applib/modules/module_properties.h"
#include "applib/windows/splash_window.h"
#include "corehub/database/connection.h"

#include <QFileInfo>
#include <QScopeGuard>

namespace partsmod {

CBTData_t_::CBTData_t_(applib::CZqModulProp& ZqModulProp)
    : properties_(&ZqModulProp), path_(ZqModulProp.FullModulPath()), ownCalc_(std::make_unique<partscalc::ZqCalc>()),
      calc_(ownCalc_.get()) {
    if (!QFileInfo::exists(path_))
        throw core::Error("Die Datei '" + path_ + "' wurde nicht gefunden.");
    const auto showProgress = [this](int nCur, int nMax) { applib::ShowSplash(*properties_, 1, 1, nCur, nMax); };
    // Runs only if init throws, and then ends the progress display with a last call of 0 of 0;
    // after a successful init it is dismissed.
    auto closeSplash = qScopeGuard([&] { showProgress(0, 0); });
    calc_->willOpen = showProgress;
    calc_->init(globals_.ZqDbContainer(), path_);
    closeSplash.dismiss();
    openProposals();
}

CBTData_t_::CBTData_t_(partscalc::ZqCalc& ZqBtCalc) : calc_(&ZqBtCalc) {
    openProposals();
}

void CBTData_t_::openProposals() {
    proposals_ = calc_->ZqConnection(corelib::ZqDbKind_Project)->getTable("ZqIntelliSense", false);
    proposals_->readBlock(0);
}

RecordsetPtr CBTData_t_::BtElemGroupToZqRs(BtElemGroup_t_ BtElemGroup, ZqDbKind_t_ ZqDbKind) const {
    if (partscalc::hasLayers(BtElemGroup))
        return calc_->Wand(ZqDbKind);
    switch (BtElemGroup) {
    case partscalc::ZQ_GR_FensterTueren: return calc_->FensterTueren(ZqDbKind);
    case partscalc::ZQ_GR_MehrflaechenElement: return calc_->Mehrflaechen(ZqDbKind);
    case partscalc::ZQ_GR_ElementGruppe: return calc_->Gruppe(ZqDbKind);
    default: throw core::Error("BtElemGroup_t_");
    }
}

void CBTData_t_::zqErrThrow(corelib::ZqErrorKind_t_ eKind, const corelib::CZqErrObject& aErr) const {
    // Around a lent server properties_ is null, so the dialog gets a target that does nothing.
    const corelib::CZqErrDialog::ThrowTarget nobody = [](corelib::ZqErrorKind_t_) {};
    corelib::CZqErrDialog().zqErrThrow(properties_ ? properties_->frmMDIChild() : nobody, aErr, eKind);
}

}  // namespace partsmod
