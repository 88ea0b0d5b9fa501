/// The base of all exceptions of the suite, and the two traps that routines put around their work.
#pragma once

#include <QByteArray>
#include <QString>

#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <source_location>
#include <utility>

namespace core {

/// Error numbers that more than one library raises or tests for.
namespace errc {
inline constexpr std::int32_t invalidArgument = 5;
inline constexpr std::int32_t overflow = 6;
inline constexpr std::int32_t outOfRange = 9;
inline constexpr std::int32_t divisionByZero = 11;
inline constexpr std::int32_t typeMismatch = 13;
inline constexpr std::int32_t fileNotFound = 53;
inline constexpr std::int32_t fileAccess = 75;
inline constexpr std::int32_t objectNotSet = 91;
inline constexpr std::int32_t invalidUseOfNull = 94;
/// The libraries' own codes are counted from here.
inline constexpr std::int32_t objectBase = static_cast<std::int32_t>(0x80040000U);
/// What the user-interface code raises when nothing more particular applies.
inline constexpr std::int32_t application = objectBase + 1000;
/// A file or an input of the user's that cannot be taken.
inline constexpr std::int32_t refused = objectBase + 1001;
}  // namespace errc

class Error : public std::exception {
public:
    explicit Error(QString description);
    Error(std::int32_t number, QString description, QString source = {});

    std::int32_t number() const { return number_; }
    const QString& description() const { return description_; }
    const QString& source() const { return source_; }
    const char* what() const noexcept override { return utf8_.constData(); }

    /// Puts `context` in front, so that the description reads from the action down to its cause.
    void prepend(const QString& context);

    /// Shows the error through the `Ui`. Errors that know more about themselves show more.
    virtual void show() const;

protected:
    void setDescription(QString description);

private:
    std::int32_t number_;
    QString description_;
    QString source_;
    QByteArray utf8_;
};

/// A file or an input of the user's that cannot be taken, told in the user's words: which file, and what is wrong
/// with it. It is shown as a plain message and not as a fault of the program, however many routines it passes on its
/// way up; those still put their names in front of its `description`, for the log.
class Refusal : public Error {
public:
    explicit Refusal(QString text, std::int32_t number = errc::refused);

    /// What the user is told.
    const QString& text() const { return text_; }
    void show() const override;

private:
    QString text_;
};

/// "Die Datei 'Haus_EV.zq3' im Ordner '/home/p/Haus' kann nicht verwendet werden. <cause>"
Refusal refusedFile(const QString& path, const QString& cause);

/// The number, a slash, and the number counted from `errc::objectBase`: "-2147220504/1000".
QString errorNumberText(std::int32_t number);

/// "Object->Routine" of the function that `where` lies in, or of the one that defines the lambda it lies in.
QString placeOf(const std::source_location& where);
/// The same with `object` for the object: for a class that the user knows by another name than its own.
QString placeOf(const char* object, const std::source_location& where);

/// A class whose routines the user knows under an object name of its own declares it as `placeName`.
template <class Owner>
concept NamedPlace = requires {
    { Owner::placeName } -> std::convertible_to<const char*>;
};

/// Only inside a catch block: throws the exception on, as an `Error` that begins with "<routine>: ".
[[noreturn]] void rethrowFrom(const QString& routine);

/// Only inside a catch block: shows the exception, beginning with "<routine>: ".
void showCaught(const QString& routine) noexcept;

// The two traps. Each takes its place by itself; a routine whose place the user reads in a fixed wording names it.

/// Runs `work` and passes a failure up with the routine's place in front.
template <class Work>
decltype(auto) traced(Work&& work, std::source_location where = std::source_location::current()) {
    try {
        return std::forward<Work>(work)();
    } catch (...) {
        rethrowFrom(placeOf(where));
    }
}
template <class Work>
decltype(auto) traced(const char* routine, Work&& work) {
    try {
        return std::forward<Work>(work)();
    } catch (...) {
        rethrowFrom(QString::fromUtf8(routine));
    }
}

/// Runs `work` and shows a failure instead of passing it up; false then. Every Qt handler that can fail goes through
/// this, as no exception may cross the event loop.
template <class Work>
bool guarded(Work&& work, std::source_location where = std::source_location::current()) noexcept {
    try {
        std::forward<Work>(work)();
        return true;
    } catch (...) {
        showCaught(placeOf(where));
        return false;
    }
}
template <class Work>
bool guarded(const char* routine, Work&& work) noexcept {
    try {
        std::forward<Work>(work)();
        return true;
    } catch (...) {
        showCaught(QString::fromUtf8(routine));
        return false;
    }
}

/// `guarded` in a routine of a class that names its place: "<Owner::placeName>-><routine>".
template <NamedPlace Owner, class Work>
bool guarded(const Owner*, Work&& work, std::source_location where = std::source_location::current()) noexcept {
    try {
        std::forward<Work>(work)();
        return true;
    } catch (...) {
        showCaught(placeOf(Owner::placeName, where));
        return false;
    }
}

/// `work` as a guarded slot: `connect(button, &QPushButton::clicked, this, core::handler([this] {...}))`.
inline auto handler(std::function<void()> work, std::source_location where = std::source_location::current()) {
    return [where, work = std::move(work)] { guarded(work, where); };
}
inline auto handler(const char* routine, std::function<void()> work) {
    return [routine, work = std::move(work)] { guarded(routine, work); };
}

}  // namespace core
