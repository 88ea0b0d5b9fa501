#include "corelib/text/ascii_fields.h"

#include "platform/core/encoding.h"
#include "platform/core/paths.h"

#include <limits>

namespace corelib::zq_convert {
namespace {

constexpr int endOfInput = std::istream::traits_type::eof();
constexpr char quote = '"';
constexpr std::size_t longestLine = ZqStrStream_t_::nBufferSize - 2;

QString textOf(ErrorType type) {
    switch (type) {
    case ErrorType::NoOpeningQuote: return "Zq-Strings have to start with: \"!";
    case ErrorType::NoClosingQuote: return "Zq-Strings have to end with: \"!";
    case ErrorType::InvalidWidth: return "Zq-Strings have to have a length bigger than 0";
    case ErrorType::ConverterNotStarted: return "Couldn't start zq-conv.exe, path: ";
    case ErrorType::NoTempFolder: return "Error while creating intermediate path";
    case ErrorType::CannotReadFile: return "Error while reading intermediate file: ";
    case ErrorType::ConverterFailed: return "zq-conv.exe terminate with: ";
    case ErrorType::LineTooLong: return "In path: ";
    case ErrorType::CannotOpenFile: return "Couldn't open path: ";
    }
    ZQ_UNREACH("Unknown Error_t_::ErrorType");
}

bool isSpace(int character) {
    return character == ' ' || (character >= '\t' && character <= '\r');
}

/// Without its line end. Stops early in a line that is too long, however much of it follows.
std::string readLine(std::istream& input) {
    std::string text;
    for (int character = input.get(); character != endOfInput && character != '\n'; character = input.get()) {
        text += static_cast<char>(character);
        if (text.size() > ZqStrStream_t_::nBufferSize)
            break;
    }
    if (text.ends_with('\r'))
        text.pop_back();
    return text;
}

}  // namespace

Error_t_::Error_t_(ErrorType type, const QString& detail, Position where)
    : ClassError(type, "ConversionError: " + textOf(type) + detail, where) {}

QString getTempFile() {
    const QString folder = core::scratchFolder();
    if (!core::folderExists(folder))
        throwError(Error_t_(ErrorType::NoTempFolder));
    return core::joinPath(folder, "zq_convert_data.asc");
}

QString getZqString(std::istream& input, std::int32_t width, bool trim) {
    if (width < 1)
        throwError(Error_t_(ErrorType::InvalidWidth));
    if ((input >> std::ws).get() != quote)
        throwError(Error_t_(ErrorType::NoOpeningQuote));

    int character = input.get();
    if (character == quote && input.peek() == '\t') {
        input.get();
        return QString(width, u' ');
    }

    QByteArray text;
    qsizetype leadingBlanks = 0;
    for (; text.size() + leadingBlanks < width || character != quote; character = input.get()) {
        if (character == endOfInput)
            throwError(Error_t_(ErrorType::NoClosingQuote));
        if (trim && text.isEmpty() && character == ' ')
            ++leadingBlanks;
        else
            text += static_cast<char>(character);
    }
    return core::fromWindows1252(text.append(leadingBlanks, ' '));
}

void skipAsc(std::istream& input, std::uint16_t count) {
    for (; count > 0; --count) {
        int character = (input >> std::ws).get();
        if (character == quote)
            input.ignore(std::numeric_limits<std::streamsize>::max(), quote);
        else
            while (character != endOfInput && !isSpace(character))
                character = input.get();
    }
}

bool convertCurLine(std::stringstream& line, std::istream& input, std::int32_t& lineNumber, const QString& path) {
    while (input.peek() != endOfInput) {
        ++lineNumber;
        std::string text = readLine(input);
        if (text.size() > longestLine)
            throwError(Error_t_(ErrorType::LineTooLong, path + " line: " + QString::number(lineNumber) + " to long"));
        // The padding keeps a line's last field from ending the stream.
        text.resize(ZqStrStream_t_::nBufferSize, ' ');
        line.clear();
        line.str(std::move(text));
        if (!(line >> std::ws).eof())
            return true;
    }
    line.str({});
    line.clear(std::ios::eofbit);
    return false;
}

}  // namespace corelib::zq_convert
