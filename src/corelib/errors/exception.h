/// The error of the calculation and data libraries, which knows where it was raised, and the checks
/// that raise it. The checks stay on in release builds.
#pragma once

#include "platform/core/error.h"

#include <QString>

#include <concepts>
#include <cstdint>
#include <source_location>
#include <vector>

namespace corelib {

struct ZqErrorInfo_t_ {
    std::int32_t number = 0;
    QString text;
};

/// Numbered details, shown under an error in the error window.
class ZqErrorList_t_ {
public:
    void addError(std::int32_t number, QString text) { entries_.push_back({number, std::move(text)}); }
    void addError(ZqErrorInfo_t_ entry) { entries_.push_back(std::move(entry)); }
    int getCount() const { return static_cast<int>(entries_.size()); }
    bool isErrorIn(std::int32_t number) const;
    void clear() { entries_.clear(); }

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<ZqErrorInfo_t_> entries_;
};

/// Where an error was raised: the place in the source and when that source was compiled.
struct RaisePlace {
    std::source_location where{};
    const char* date = "";
    const char* time = "";

    /// Used as a default argument, this records the caller. The compile stamp expands in every file that
    /// includes this header, so it is the stamp of the file that raises.
    static constexpr RaisePlace current(std::source_location where = std::source_location::current(),
                                        const char* date = __DATE__, const char* time = __TIME__) {
        return {where, date, time};
    }
};

class ZqExceptionError_t_ : public core::Error {
public:
    using Position = RaisePlace;

    explicit ZqExceptionError_t_(QString message = {}, Position where = Position::current());

    const QString& message() const { return description(); }
    void addErrMsg(const QString& text) { setDescription(description() + text); }
    void addErrMsg(std::integral auto value) { addErrMsg(QString::number(value)); }

    /// What the failing service itself had to say; shown as system information.
    const QString& errorInfo() const { return errorInfo_; }
    void addErrorInfo(const QString& text) { errorInfo_ += text; }

    const ZqErrorList_t_& errorList() const { return errorList_; }
    ZqErrorList_t_& errorList() { return errorList_; }

    /// Empty, with line 0, when the place is unknown.
    const QString& file() const { return source(); }
    int line() const { return line_; }
    /// When the raising source was compiled, as the compiler writes it ("Dec 31 2026", "21:45:51");
    /// empty when the place is unknown.
    const QString& date() const { return date_; }
    const QString& time() const { return time_; }

    /// Debug hook of a failed check: obeys the switch "check".
    void check() const;
    /// Debug hook of a class error: obeys the switch "throw".
    void willThrow() const;

    void show() const override;
    /// Shows the error, then calls `check`.
    void showErrMsg() const;

    /// Hands an error out of a library: throws a `core::Error` numbered `errc::objectBase + code`
    /// that tells where the error was thrown and where it was caught.
    [[noreturn]] static void sendErrorInfo(std::int32_t code, const ZqExceptionError_t_& error, bool show = false,
                                           Position caught = Position::current());
    /// The same for a failure that the caller has found itself.
    [[noreturn]] static void sendErrorInfo(std::int32_t code, const QString& message, bool show = false,
                                           Position thrown = Position::current());
    /// The same for whatever was caught. Only inside a catch block.
    [[noreturn]] static void sendCaught(std::int32_t code, bool show = false, Position caught = Position::current());

protected:
    /// For a failure from elsewhere, of which at most the source is known.
    ZqExceptionError_t_(std::int32_t number, QString message, QString source);

private:
    ZqErrorList_t_ errorList_;
    QString errorInfo_;
    int line_ = 0;
    QString date_;
    QString time_;
};

/// Wraps the error of another component.
class ZqComException : public ZqExceptionError_t_ {
public:
    explicit ZqComException(const core::Error& cause);
};

/// Wraps an exception of the standard library.
class ZqSystemException : public ZqExceptionError_t_ {
public:
    explicit ZqSystemException(const std::exception& cause);
};

/// No factory knows the class that was asked for.
class ZqExceptionCreateInstance_t_ : public ZqExceptionError_t_ {
public:
    explicit ZqExceptionCreateInstance_t_(const QString& className, Position where = Position::current());
};

/// The base of each class's nested `Error_t_`, whose message is a prefix, the type's text and a detail.
template <class Type>
class ClassError : public ZqExceptionError_t_ {
public:
    using ErrorType = Type;

    ClassError(Type type, QString message, Position where = Position::current())
        : ZqExceptionError_t_(std::move(message), where), type_(type) {}

    Type type() const { return type_; }

private:
    Type type_;
};

/// Throws a class error, after its debug hook.
template <std::derived_from<ZqExceptionError_t_> Error>
[[noreturn]] void throwError(const Error& error) {
    error.willThrow();
    throw error;
}

/// Runs `work` as an entry point of a library: any failure leaves through `sendErrorInfo` with `code`.
template <class Work>
decltype(auto) entryPoint(std::int32_t code, Work&& work, RaisePlace where = RaisePlace::current()) {
    try {
        return std::forward<Work>(work)();
    } catch (...) {
        ZqExceptionError_t_::sendCaught(code, false, where);
    }
}

/// What the check macros call.
[[noreturn]] void failCheck(const QString& message, RaisePlace where = RaisePlace::current());

}  // namespace corelib

/// A condition that holds unless the program is wrong.
#define ZQ_CHECK(...) ((__VA_ARGS__) ? void() : ::corelib::failCheck("ZQ_CHECK: " #__VA_ARGS__))
/// The same for an expression that does work of its own.
#define ZQ_PARANOIA_CHECK(...) ((__VA_ARGS__) ? void() : ::corelib::failCheck("ZQ_PARANOIA_CHECK: " #__VA_ARGS__))
/// A branch that is never taken unless the program is wrong.
#define ZQ_UNREACH(text) ::corelib::failCheck(QString("ZQ_UNREACH: ") + (text))
