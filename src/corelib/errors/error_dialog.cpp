/*
 * Fills one report through the `add` methods and hands it to the `Ui` in `show`. Those methods
 * overwrite their part of the report, except that further errors pile up in a list. `zqErrThrow`
 * chooses what to show, either the given object or the exception being handled, and then passes
 * the kind to the window.
 */
#include "corelib/errors/error_dialog.h"

#include <optional>

namespace corelib {
namespace {

QString withNumber(const QString& description, std::int32_t number) {
    return description + " (Number: " + core::errorNumberText(number) + ")";
}

// Rethrows the current exception to learn its type and returns a copy as a plain `core::Error`.
// The test for none comes first because a bare `throw` without one ends the program.
std::optional<core::Error> pendingError() {
    if (!std::current_exception())
        return std::nullopt;
    try {
        throw;
    } catch (const core::Error& error) {
        return error;
    } catch (const std::exception& error) {
        return core::Error(QString::fromUtf8(error.what()));
    } catch (...) {
        return core::Error("unknown Error");
    }
}

}  // namespace

void CZqErrObject::initZqBasicError(const core::Error& aErr) {
    lNumber = aErr.number();
    sDesc = aErr.description();
    sFile = aErr.source();
}

void CZqErrDialog::addZqError(const QString& strZqError, const QString& strZqFile, std::int32_t lLine,
                              const QString& strZqDate, const QString& strZqTime) {
    report_.description = strZqError;
    report_.file = strZqFile;
    report_.line = QString::number(lLine);
    report_.date = strZqDate + ", " + strZqTime;
}

void CZqErrDialog::addZqBasicError(const core::Error& aErr) {
    report_.description = withNumber(aErr.description(), aErr.number());
    report_.file = aErr.source();
}

void CZqErrDialog::addZqErrObject(const CZqErrObject& aErr) {
    addZqError(withNumber(aErr.sDesc, aErr.lNumber), aErr.sFile, aErr.lLine, aErr.sDate, aErr.sTime);
}

void CZqErrDialog::addZqErrorList(std::int32_t lNum, const QString& strErrorText) {
    report_.errorList << core::errorNumberText(lNum) + ":\t" + strErrorText;
}

void CZqErrDialog::addZqErrorInfo(const QString& strErrorInfo) {
    report_.systemInfo = strErrorInfo;
}

void CZqErrDialog::show(bool bBig) {
    // Emptied before the window opens, so a blank report is left even if `showError` throws.
    core::ErrorReport report = std::exchange(report_, {});
    report.big = bBig;
    core::ui().showError(report);
}

void CZqErrDialog::zqThrow(const ThrowTarget& window, ZqErrorKind_t_ eErrKind, bool bBig) {
    zqErrThrow(window, {}, eErrKind, bBig);
}

// An object without a description gives way to the pending exception. If that has no text either,
// nothing is shown, but `window` is still told.
void CZqErrDialog::zqErrThrow(const ThrowTarget& window, const CZqErrObject& aErr, ZqErrorKind_t_ eErrKind, bool bBig) {
    if (!aErr.sDesc.isEmpty()) {
        addZqErrObject(aErr);
        show(bBig);
    } else if (const auto pending = pendingError(); pending && !pending->description().isEmpty()) {
        addZqBasicError(*pending);
        show(bBig);
    }
    if (window)
        window(eErrKind);
}

}  // namespace corelib
