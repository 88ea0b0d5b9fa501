#include "corelib/text/fixed_string.h"

#include "corelib/errors/exception.h"
#include "corelib/xml/reader.h"
#include "corelib/xml/writer.h"
#include "platform/core/encoding.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <span>

namespace corelib {
namespace {

std::span<char16_t> charactersOf(ZqVirtualString_t_& string) {
    return {string.getBuffer(), static_cast<std::size_t>(string.getLength())};
}

bool isBlank(char16_t character) {
    return character == u' ';
}

char16_t folded(char16_t character) {
    return character >= u'A' && character <= u'Z' ? static_cast<char16_t>(character - u'A' + u'a') : character;
}

}  // namespace

void ZqVirtualString_t_::assign(QStringView text) {
    const std::span<char16_t> characters = charactersOf(*this);
    const char16_t* begin = text.utf16();
    const char16_t* end = std::find(begin, begin + std::min<qsizetype>(text.size(), std::ssize(characters)), u'\0');
    std::ranges::fill(std::copy(begin, end, characters.begin()), characters.end(), u' ');
}

void ZqVirtualString_t_::fill(char16_t character) {
    std::ranges::fill(charactersOf(*this), character);
}

bool ZqVirtualString_t_::isEmpty() const {
    return std::all_of(getBuffer(), getBuffer() + getLength(), isBlank);
}

void ZqVirtualString_t_::toRight() {
    const std::span<char16_t> characters = charactersOf(*this);
    std::rotate(characters.rbegin(), std::find_if_not(characters.rbegin(), characters.rend(), isBlank),
                characters.rend());
}

void ZqVirtualString_t_::toLeft() {
    const std::span<char16_t> characters = charactersOf(*this);
    std::rotate(characters.begin(), std::find_if_not(characters.begin(), characters.end(), isBlank), characters.end());
}

void ZqVirtualString_t_::io(CZqSaxRead* reader, CZqSaxWrite* writer, const QString& name) {
    ZQ_CHECK(reader || writer);
    if (reader)
        assign(reader->readLeave(name));
    else
        writer->addLeave(name, text());
}

std::uint32_t ZqVirtualString_t_::io(std::istream* input, std::ostream* output) {
    ZQ_CHECK(input || output);
    if (input) {
        QByteArray bytes(getLength(), '\0');
        input->read(bytes.data(), bytes.size());
        assign(core::fromWindows1252(bytes));
    } else {
        output->write(core::toWindows1252(view()).leftJustified(getLength(), ' ').constData(), getLength());
    }
    return static_cast<std::uint32_t>(getLength());
}

std::weak_ordering ZqVirtualString_t_::compare(const ZqVirtualString_t_& other) const {
    return std::lexicographical_compare_three_way(getBuffer(), getBuffer() + getLength(), other.getBuffer(),
                                                  other.getBuffer() + other.getLength(),
                                                  [](char16_t a, char16_t b) { return folded(a) <=> folded(b); });
}

}  // namespace corelib
