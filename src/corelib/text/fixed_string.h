/// Texts of exactly N characters, padded with blanks, as records use them for names and keys.
#pragma once

#include <QString>

#include <array>
#include <compare>
#include <cstdint>
#include <iosfwd>

namespace corelib {

class CZqSaxRead;
class CZqSaxWrite;

/// A fixed string of any length.
class ZqVirtualString_t_ {
public:
    virtual ~ZqVirtualString_t_() = default;

    /// `getLength()` characters and a terminating zero.
    virtual const char16_t* getBuffer() const = 0;
    char16_t* getBuffer() { return const_cast<char16_t*>(std::as_const(*this).getBuffer()); }
    virtual std::int16_t getLength() const = 0;

    /// All characters, the padding included.
    QStringView view() const { return {getBuffer(), getLength()}; }
    QString text() const { return view().toString(); }
    /// Without the blanks at either end.
    QString trimmed() const { return view().trimmed().toString(); }

    /// Cuts a longer text and pads a shorter one. A zero character ends the text.
    void assign(QStringView text);
    void fill(char16_t character);
    /// Nothing but blanks.
    bool isEmpty() const;
    virtual void toRight();
    virtual void toLeft();

    /// Reads the leaf `name` if there is a reader, else writes it.
    void io(CZqSaxRead* reader, CZqSaxWrite* writer, const QString& name);
    /// Reads `getLength()` Windows-1252 bytes if there is an input, else writes them; returns their number.
    std::uint32_t io(std::istream* input, std::ostream* output);

    /// Only the letters A to Z are compared without their case.
    std::weak_ordering compare(const ZqVirtualString_t_& other) const;

protected:
    ZqVirtualString_t_() = default;
    ZqVirtualString_t_(const ZqVirtualString_t_&) = default;
    ZqVirtualString_t_& operator=(const ZqVirtualString_t_&) = default;
};

template <int N>
class ZqFixedString_t_ : public ZqVirtualString_t_ {
public:
    static constexpr int length = N;

    ZqFixedString_t_() {
        characters_.fill(u' ');
        characters_.back() = 0;
    }
    ZqFixedString_t_(const QString& text) { assign(text); }
    ZqFixedString_t_(const char* utf8) { assign(QString::fromUtf8(utf8)); }

    using ZqVirtualString_t_::getBuffer;
    const char16_t* getBuffer() const final { return characters_.data(); }
    std::int16_t getLength() const final { return N; }

    char16_t& operator[](int index) { return characters_[static_cast<std::size_t>(index)]; }
    char16_t operator[](int index) const { return characters_[static_cast<std::size_t>(index)]; }

    friend bool operator==(const ZqFixedString_t_& a, const ZqFixedString_t_& b) { return a.compare(b) == 0; }
    friend std::weak_ordering operator<=>(const ZqFixedString_t_& a, const ZqFixedString_t_& b) { return a.compare(b); }

private:
    std::array<char16_t, N + 1> characters_{};
};

}  // namespace corelib
