/// What every window, editor and report of the building-components module works on.
#pragma once

#include "applib/globals.h"
#include "corelib/errors/error_dialog.h"
#include "partscalc/calc.h"
#include "partscalc/enums.h"

namespace partsmod {

using corelib::RecordsetPtr;
using corelib::ZqDbKind_t_;
using partscalc::BtElemGroup_t_;

class CBTData_t_ {
public:
    /// For a module window: opens its file with a calculation server of its own. Throws.
    explicit CBTData_t_(applib::CZqModulProp& ZqModulProp);
    /// Around an initialised server that another module lends.
    explicit CBTData_t_(partscalc::ZqCalc& ZqBtCalc);

    /// These two are empty around a lent server.
    const QString& BTDBPath() const { return path_; }
    applib::CZqModulProp* ZqModulProp() const { return properties_; }

    const applib::CZqGlobals& ZqGlobals() const { return globals_; }
    partscalc::ZqCalc& ZqBtCalc() const { return *calc_; }
    /// The project's input proposals.
    const RecordsetPtr& ZqRsIntelligence() const { return proposals_; }

    /// The table that holds the details of a group's elements. Throws for a group that has none.
    RecordsetPtr BtElemGroupToZqRs(BtElemGroup_t_ BtElemGroup, ZqDbKind_t_ ZqDbKind) const;

    /// Shows a grid's error. Any kind but "resume" closes the module window, if there is one.
    void zqErrThrow(corelib::ZqErrorKind_t_ eKind, const corelib::CZqErrObject& aErr) const;

private:
    void openProposals();

    applib::CZqGlobals globals_;
    applib::CZqModulProp* properties_ = nullptr;
    QString path_;
    std::unique_ptr<partscalc::ZqCalc> ownCalc_;
    partscalc::ZqCalc* calc_;
    RecordsetPtr proposals_;
};

}  // namespace partsmod
