/// What every part of the valve module works on: the module file opened through the calculation server, and the
/// window's remembered state.
#pragma once

#include "applib/globals.h"
#include "corelib/errors/error_dialog.h"
#include "corelib/xml/document.h"
#include "pipecalc/quick/valve_calc.h"

#include <functional>

namespace applib {
class CZqModulProp;
}

namespace valvemod {

/// The state of the window, kept as XML in `sStartConfig` of the file's project record.
class CXMLStartConfig_t_ {
public:
    /// Refuses a state written by a newer program by the name of the module `file`.
    CXMLStartConfig_t_(corelib::RecordsetPtr project, const QString& file);
    void SaveXML();

    /// The basket row that was current when the window closed; 0 if none is stored.
    int GetWBLastRow();
    void SetWBLastRow(int lLastRow);

private:
    corelib::RecordsetPtr project_;
    corelib::CZqXml xml_;
};

class RvData_t_ {
public:
    /// Makes the calculation object; `init` opens the module file through it.
    explicit RvData_t_(applib::CZqModulProp& ZqModulProp);
    /// Saves the start configuration.
    ~RvData_t_();
    RvData_t_(const RvData_t_&) = delete;
    RvData_t_& operator=(const RvData_t_&) = delete;

    /// Opens the module file and makes sure it has its project record. When it cannot be opened, resets the
    /// splash window, shows the load error and returns false; the calculation object then stays unopened.
    bool init();

    applib::CZqModulProp& ZqModulProp() const { return *properties_; }
    pipecalc::CZqValveCalc& ZqRCCalc() const { return *calc_; }
    CXMLStartConfig_t_& XMLStartConfig() const { return *startConfig_; }
    const applib::CZqGlobals& ZqGlobals() const { return globals_; }
    /// The input proposals of the module file.
    const corelib::RecordsetPtr& ZqRsIntelliSense() const { return proposals_; }

    /// Shows the error; any kind but "resume" closes the window.
    void zqErrThrow(corelib::ZqErrorKind_t_ eKind, const corelib::CZqErrObject& aErr) const;

private:
    void open(const std::function<void(int, int)>& showProgress);

    applib::CZqGlobals globals_;
    applib::CZqModulProp* properties_;
    std::unique_ptr<pipecalc::CZqValveCalc> calc_;
    std::unique_ptr<CXMLStartConfig_t_> startConfig_;
    corelib::RecordsetPtr proposals_;
};

}  // namespace valvemod
