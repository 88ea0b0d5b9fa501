/// Reading intermediate ASCII files: one record a line, fields apart by white space, texts in double
/// quotes, all in Windows-1252. Numbers are read with `>>`, which expects a decimal point in any language.
#pragma once

#include "corelib/errors/exception.h"

#include <sstream>

namespace corelib::zq_convert {

enum class ErrorType {
    NoOpeningQuote = 0,
    NoClosingQuote = 1,
    InvalidWidth = 2,
    ConverterNotStarted = 3,  ///< detail: the converter's path
    NoTempFolder = 4,
    CannotReadFile = 5,   ///< detail: the file's path
    ConverterFailed = 6,  ///< detail: the exit code
    LineTooLong = 7,
    CannotOpenFile = 8,  ///< detail: the file's path
};

class Error_t_ : public ClassError<ErrorType> {
public:
    explicit Error_t_(ErrorType type, const QString& detail = {}, Position where = Position::current());
};

/// Holds one line of a file.
class ZqStrStream_t_ : public std::stringstream {
public:
    static constexpr std::int16_t nBufferSize = 4000;
};

/// The default path of an intermediate file.
QString getTempFile();

/// Reads a quoted text. Its first `width` characters are taken as they are, quotes included; then it
/// runs to the next quote. With `trim`, leading blanks move to the end.
QString getZqString(std::istream& input, std::int32_t width, bool trim = false);

void skipAsc(std::istream& input, std::uint16_t count);

/// Loads the next line that is not blank, counting all lines in `lineNumber`. At the end of the input
/// the answer is false and `line` is at its end too. `path` is for the error message.
bool convertCurLine(std::stringstream& line, std::istream& input, std::int32_t& lineNumber, const QString& path);

}  // namespace corelib::zq_convert
