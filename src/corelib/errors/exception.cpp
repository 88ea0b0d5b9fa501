/*
 * Builds library errors, shows them, and turns them into the `core::Error` that leaves a library.
 * A failed check goes through `failCheck`, which runs a debug hook and throws; `sendCaught` later
 * wraps whatever arrives by its type and lets `sendErrorInfo` throw the outgoing error. The debug
 * hooks read named switches and may break, log or warn on the way.
 */
#include "corelib/errors/exception.h"

#include "corelib/errors/error_dialog.h"
#include "corelib/errors/switches.h"

#include <algorithm>
#include <csignal>

namespace corelib {
namespace {

/// Counted from the source root, as the folder of the build machine means nothing to the reader.
QString sourceName(const std::source_location& where) {
    // `/build/src/corelib/errors/exception.cpp` becomes `corelib/errors/exception.cpp`. The last
    // `/src/` counts, and a path without one stays whole.
    const QString path = QString::fromUtf8(where.file_name());
    const QString root = "/src/";
    const qsizetype at = path.lastIndexOf(root);
    return at < 0 ? path : path.mid(at + root.size());
}

QString posString(const char* kind, const QString& file, int line) {
    const QString place = file.isEmpty() ? "unknown" : file + ", line: " + QString::number(line);
    return QString("\n\r(%1 in file: %2)").arg(kind, place);
}

/// A switch that cannot be stored must not hide the error that is on its way.
bool switchIs(const char* name, const char* text) {
    try {
        return zq_ini::readDebugIni(name, text, "off");
    } catch (const core::Error&) {
        return false;
    }
}

// With no debugger attached, the default action of SIGTRAP ends the process.
void breakIntoDebugger() {
    std::raise(SIGTRAP);
}

// If the setting cannot be read, each test answers false and nothing happens; a value not listed
// here has the same effect.
void obeySwitch(const char* name, const QString& text) {
    if (switchIs(name, "off"))
        return;
    if (switchIs(name, "break"))
        breakIntoDebugger();
    else if (switchIs(name, "debugwin"))
        qDebug("%s", qUtf8Printable(text));
    else if (switchIs(name, "screen"))
        core::ui().warn(text);
}

void reportFailedDialog(const QString& reason) {
    core::ui().warn("Die Komponente für undefinierte Ereignisse konnte nicht\ngestartet werden.\n\nGrund: " + reason +
                    "\n\nStarten Sie bitte das Modul erneut. Wenn diese Meldung bei\ngleicher Vorgehensweise wieder "
                    "erscheint, so wenden Sie sich\nbitte an den Support von Talvero. Das Modul wird beendet.");
}

}  // namespace

bool ZqErrorList_t_::isErrorIn(std::int32_t number) const {
    return std::ranges::find(entries_, number, &ZqErrorInfo_t_::number) != entries_.end();
}

ZqExceptionError_t_::ZqExceptionError_t_(QString message, Position where)
    : Error(core::errc::objectBase, std::move(message), sourceName(where.where)),
      line_(static_cast<int>(where.where.line())), date_(QString::fromLatin1(where.date)),
      time_(QString::fromLatin1(where.time)) {}

ZqExceptionError_t_::ZqExceptionError_t_(std::int32_t number, QString message, QString source)
    : Error(number, std::move(message), std::move(source)) {}

void ZqExceptionError_t_::check() const {
    if (switchIs("check", "break"))
        breakIntoDebugger();
}

void ZqExceptionError_t_::willThrow() const {
    obeySwitch("throw", QString(" -> zq-exception: %1/%2: %3\n").arg(file(), QString::number(line_), message()));
}

// A failure while showing is answered with a plain warning. The library's own class has to be
// caught ahead of its base `core::Error`, which would otherwise take it.
void ZqExceptionError_t_::show() const {
    try {
        CZqErrDialog dialog;
        dialog.addZqError(message(), file(), line_, date_, time_);
        for (const ZqErrorInfo_t_& entry : errorList_)
            dialog.addZqErrorList(entry.number, entry.text);
        dialog.addZqErrorInfo(errorInfo_);
        dialog.show(switchIs("MessageBig", "on"));
    } catch (const ZqExceptionError_t_&) {
        // The library's own failure, not one of the component that shows the error.
        reportFailedDialog("Unbekannt");
    } catch (const core::Error& failure) {
        reportFailedDialog(failure.description().isEmpty() ? "Unbekannter COM-Fehler" : failure.description());
    } catch (...) {
        reportFailedDialog("Unbekannt");
    }
}

void ZqExceptionError_t_::showErrMsg() const {
    show();
    check();
}

// The place of the catch goes into the description, the place of the throw into the source. What
// leaves is a plain `core::Error` numbered `objectBase + code`; the original number and the error
// list are not carried over, so `show` is the chance to see the list.
void ZqExceptionError_t_::sendErrorInfo(std::int32_t code, const ZqExceptionError_t_& error, bool show,
                                        Position caught) {
    const QString description = error.message() + "\n\r" + error.errorInfo() +
                                posString("catched", sourceName(caught.where), static_cast<int>(caught.where.line()));
    const QString source = posString("thrown", error.file(), error.line());
    obeySwitch("send error", description + source);
    if (show)
        error.show();
    throw core::Error(core::errc::objectBase + code, description, source);
}

// The empty `Position` makes the place of the catch read "unknown", as nothing was caught here.
void ZqExceptionError_t_::sendErrorInfo(std::int32_t code, const QString& message, bool show, Position thrown) {
    sendErrorInfo(code, ZqExceptionError_t_(message, thrown), show, Position());
}

// Rethrows to sort by type, so an exception must be in flight. What `sendErrorInfo` throws inside
// one handler is not caught by the handlers beside it and so reaches the caller.
void ZqExceptionError_t_::sendCaught(std::int32_t code, bool show, Position caught) {
    try {
        throw;
    } catch (const ZqExceptionError_t_& error) {
        sendErrorInfo(code, error, show, caught);
    } catch (const core::Refusal&) {
        // The user's file is at fault, not the library: what the user is told stays as it is.
        throw;
    } catch (const core::Error& error) {
        sendErrorInfo(code, ZqComException(error), show, caught);
    } catch (const std::exception& error) {
        sendErrorInfo(code, ZqSystemException(error), show, caught);
    } catch (...) {
        sendErrorInfo(code, ZqExceptionError_t_("unknown Error", Position()), show, caught);
    }
}

// An error that already left an inner library through `sendErrorInfo` is a plain `core::Error`, so
// it is wrapped here too and gains the prefix.
ZqComException::ZqComException(const core::Error& cause)
    : ZqExceptionError_t_(cause.number(), "COM: " + cause.description(), cause.source()) {}

ZqSystemException::ZqSystemException(const std::exception& cause)
    : ZqExceptionError_t_("System exception: " + QString::fromUtf8(cause.what()), Position()) {}

ZqExceptionCreateInstance_t_::ZqExceptionCreateInstance_t_(const QString& className, Position where)
    : ZqExceptionError_t_("Couldn't create COM-Instance: " + className, where) {}

// The hook runs before the throw, while the frames of the failed check are still on the stack for
// a debugger.
void failCheck(const QString& message, RaisePlace where) {
    const ZqExceptionError_t_ error(message, where);
    error.check();
    throw error;
}

}  // namespace corelib
