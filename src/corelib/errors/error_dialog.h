/// Collects one error report and shows it through the `Ui`.
#pragma once

#include "platform/core/error.h"
#include "platform/core/ui.h"

#include <cstdint>
#include <functional>

namespace corelib {

/// What becomes of a module window after an error: it goes on, or it is closed.
enum ZqErrorKind_t_ : std::int32_t { ZqErrorKind_resume = 0, ZqErrorKind_cancel = 1, ZqErrorKind_abort = 2 };

struct CZqErrObject {
    std::int32_t lNumber = 0;
    QString sDesc;
    QString sFile;
    std::int32_t lLine = 0;
    QString sDate;  ///< of the build
    QString sTime;

    /// Takes number, description and source.
    void initZqBasicError(const core::Error& aErr);
};

class CZqErrDialog {
public:
    /// How a module window learns of an error once it has been shown.
    using ThrowTarget = std::function<void(ZqErrorKind_t_)>;

    void addZqError(const QString& strZqError, const QString& strZqFile, std::int32_t lLine, const QString& strZqDate,
                    const QString& strZqTime);
    void addZqBasicError(const core::Error& aErr);
    void addZqErrObject(const CZqErrObject& aErr);
    /// One more line in the list of further errors.
    void addZqErrorList(std::int32_t lNum, const QString& strErrorText);
    void addZqErrorInfo(const QString& strErrorInfo);

    /// Returns when the user has closed the window. What is added afterwards begins a new report.
    void show(bool bBig = false);

    /// Called inside a catch block, shows the error that was caught; in any case hands the kind to `window`.
    void zqThrow(const ThrowTarget& window, ZqErrorKind_t_ eErrKind, bool bBig = false);
    /// The same, but shows `aErr` if that has a description.
    void zqErrThrow(const ThrowTarget& window, const CZqErrObject& aErr, ZqErrorKind_t_ eErrKind, bool bBig = false);

private:
    core::ErrorReport report_;
};

}  // namespace corelib
