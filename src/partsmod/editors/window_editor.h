/// The editor of windows and doors.
#pragma once

#include "partsmod/editors/editor.h"
#include "uikit/components/value_help.h"

namespace partsmod {

class UCFensterTueren_t_ final : public Editor {
public:
    UCFensterTueren_t_(const CBTData_t_& BTData, ElementHost& host);

    /// The only thing that can be missing is the U-value.
    void showError(const corelib::CZqErrMsg& errMsg) override;

private:
    void addGeneral(const uikit::Panel& column);
    void addHeatDemand(const uikit::Panel& column);
    void addCoolingLoad(const uikit::Panel& column);
    /// A field that is not below 0; with a table it offers that as its value help.
    uikit::Placed<forms::LineEdit> add(const uikit::Panel& group, const QString& name, const QString& caption,
                                       uikit::Settings settings, std::optional<uikit::ValueTable> help = {});
    void chooseGlazing();
    void resetConvection();
    void ReadBlockZqRs() override;
    void setEnabledInput(bool enabled) override;
};

}  // namespace partsmod
