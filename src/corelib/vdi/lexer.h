/// The line format of product-data files: one record a line, fields separated by ";", the record type first
/// ("kind" or "kind.sub"). Texts are Windows-1252; the byte 0xB6 stands for a line break inside a text. Numbers
/// are written in the C locale and nothing else: no blank, no comma, no exponent.
#pragma once

#include "corelib/errors/exception.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

class QIODevice;

namespace corelib {

/// The faults of the line format, with the place where they were found.
enum VdiErrorType : std::int32_t {
    ErrHerstEmpty = 0,
    ErrTerminated = 1,
    ErrLineTooLong = 2,
    ErrUnknownRecordType = 3,
    ErrNumberFormat = 4,
    ErrStringFormat = 5,
    ErrWrongCharacter = 6,
    ErrWrongRecordSet = 7,
};

/// The text of a fault type; a type without a text fails the check "Unknown Error_t_::ErrorType".
QString vdiErrorText(std::int32_t type);
/// Whether the message of a type names the line and position.
bool vdiErrorHasPlace(std::int32_t type);

/// "<prefix>: <text>" and, where the type has a place, " in line: n" and " at position: p" unless p is 0.
class VdiError : public ClassError<std::int32_t> {
public:
    VdiError(const QString& prefix, std::int32_t type, std::uint32_t line, std::uint32_t position,
             Position where = Position::current());
    /// A fault of a reader's own whose text is given; it always names its place.
    VdiError(const QString& prefix, std::int32_t type, const QString& text, std::uint32_t line, std::uint32_t position,
             Position where = Position::current());

    std::uint32_t getLine() const { return line_; }
    std::uint32_t getPos() const { return position_; }

private:
    std::uint32_t line_;
    std::uint32_t position_;
};

/// Cuts a file into lines and the lines into fields, and converts the fields.
class VdiLexer {
public:
    static constexpr int maxLineLength = 9998;

    /// `prefix` begins the messages of the faults found, "VdiReadError" for instance.
    VdiLexer(QByteArray content, QString prefix);

    /// Reads the next line and its record type. False at the end of the file; an empty file still has one
    /// (empty) line.
    bool nextLine();
    /// From now on a line holding a character that no text of the format can hold (a control character other
    /// than the tab, or a byte that Windows-1252 leaves undefined) is a fault at the field that holds it, where
    /// otherwise a NUL or a lone carriage return would end the line there and drop the rest unseen.
    void refuseControlCharacters() { strict_ = true; }

    std::int32_t kind() const { return kind_; }
    std::int32_t subNumber() const { return sub_; }
    /// Non-blank lines counted from 1.
    std::uint32_t line() const { return line_; }
    /// The fields taken from the line, the record type included.
    std::uint32_t position() const { return position_; }
    /// Whether fields are left on the line.
    bool hasField() const { return next_ < fields_.size(); }
    bool nextFieldEmpty() const { return !hasField() || fields_[next_].isEmpty(); }
    /// The fields left on the line.
    std::size_t fieldsLeft() const { return fields_.size() - next_; }
    /// The fields after the record type.
    std::size_t fieldCount() const { return fields_.size() - 1; }

    /// A number; an empty or missing field is 0. A field longer than `maxLen` (when not 0) or with any character
    /// but digits, ".", "+" and "-" is a number fault.
    double readN(int maxLen = 0);
    /// A whole number, the number truncated toward zero. One that a long cannot hold is a number fault.
    std::int32_t readLong(int maxLen = 0);
    /// A text as it stands; longer than `maxLen` (when not 0) is a text fault.
    QString readA(int maxLen = 0);
    /// Passes over a field.
    void skip();

    /// Throws the fault at the current place.
    [[noreturn]] void fail(std::int32_t type) const;
    /// A fault with a text of the reader's own, at the current place.
    [[noreturn]] void fail(std::int32_t type, const QString& text) const;

    const QString& prefix() const { return prefix_; }

private:
    void readRecordType();
    /// Throws at the first character of `bytes` that no text can hold.
    void checkCharacters(const QByteArray& bytes) const;

    QByteArray content_;
    QString prefix_;
    qsizetype offset_ = 0;
    bool started_ = false;
    bool strict_ = false;
    std::vector<QString> fields_;
    std::size_t next_ = 0;
    std::int32_t kind_ = 0;
    std::int32_t sub_ = 0;
    std::uint32_t line_ = 0;
    std::uint32_t position_ = 0;
};

}  // namespace corelib
