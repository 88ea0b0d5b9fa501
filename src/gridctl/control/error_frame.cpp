// No failure leaves the control as an exception: each becomes one `zqError`.
#include "corelib/errors/exception.h"
#include "gridctl/grid_control.h"

#include <QMetaMethod>

namespace gridctl {
namespace {

QString caughtMessage() {
    try {
        throw;
    } catch (const corelib::ZqExceptionError_t_& error) {
        return error.message();
    } catch (const core::Error& error) {
        return corelib::ZqComException(error).message();
    } catch (const std::exception& error) {
        return corelib::ZqSystemException(error).message();
    } catch (...) {
        return "unknown Error";
    }
}

}  // namespace

void CGridctlCtrl::framed(const std::function<void()>& work, std::source_location where) {
    try {
        work();
    } catch (...) {
        reportCaught(where);
    }
}

void CGridctlCtrl::reportCaught(std::source_location where) noexcept {
    const corelib::CZqErrObject error{.lNumber = 1,
                                      .sDesc = caughtMessage(),
                                      .sFile = where.file_name(),
                                      .lLine = static_cast<std::int32_t>(where.line()),
                                      .sDate = __DATE__,
                                      .sTime = __TIME__};
    core::guarded([&] {
        if (!running() || isSignalConnected(QMetaMethod::fromSignal(&CGridctlCtrl::zqError))) {
            Q_EMIT zqError(corelib::ZqErrorKind_cancel, error);
            return;
        }
        corelib::CZqErrDialog dialog;
        dialog.addZqErrObject(error);
        dialog.show();
    });
}

}  // namespace gridctl
