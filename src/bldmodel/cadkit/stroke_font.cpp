/*
 * Turns the bytes of a stroke font file into glyphs scaled to a capital height of 1. The file is a
 * run of blocks, one per character slot, each a fixed header followed by as many fixed-size
 * elements as the header announces. wq_load_fonts checks a header before it touches the elements
 * and empties the font on the first fault, so a caller gets the whole font or no glyphs.
 * builtinStrokeFont runs the same loader once over the bundled bytes and shares the result.
 */
#include "bldmodel/cadkit/stroke_font.h"

#include <QtEndian>

namespace cadkit {

namespace {

constexpr qsizetype kHeaderBytes = 48;
constexpr qsizetype kElementBytes = 10;
constexpr int kSlotCount = 260;

// Element kinds; the others are read and passed over.
constexpr int kMove = 3;
constexpr int kDraw = 2;
constexpr int kAdvance = 4;
constexpr int kEnd = 12;

// Works at any alignment and on any host byte order, but does not check the range: the caller must
// know that two bytes exist at `at`.
std::int16_t word(QByteArrayView b, qsizetype at) {
    return qFromLittleEndian<std::int16_t>(b.data() + at);
}

/// The character of a slot: the Windows-1252 code, whose 0x80 is the euro sign; above the code page,
/// slot 256 is the diameter sign.
char32_t characterOf(int slot) {
    if (slot == 0x80)
        return char32_t(0x20AC);
    if (slot == 256)
        return char32_t(0x2300);
    return char32_t(slot);
}

}  // namespace

int wq_load_fonts(QByteArrayView bytes, StrokeFont& font, QString& error) {
    font.glyphs.clear();
    const auto malformed = [&](const QString& why) {
        font.glyphs.clear();
        error = QStringLiteral("Die Schriftdatei ist fehlerhaft: %1").arg(why);
        return -1;
    };
    if (bytes.size() < kHeaderBytes)
        return malformed(QStringLiteral("sie enthält kein Zeichen."));
    qsizetype at = 0;
    while (bytes.size() - at >= kHeaderBytes) {
        const int marker = word(bytes, at);
        const int slot = word(bytes, at + 2);
        const int height = word(bytes, at + 36);
        const int count = word(bytes, at + 46);
        // The next header's place follows from the previous element count, so a nonzero marker
        // also shows that the blocks have got out of step.
        if (marker != 0)
            return malformed(QStringLiteral("Kennung %1 an Byte %2.").arg(marker).arg(at));
        if (slot < 0 || slot >= kSlotCount)
            return malformed(QStringLiteral("Zeichen %1 liegt außerhalb 0 bis %2.").arg(slot).arg(kSlotCount - 1));
        // Keeps the element loop inside the buffer. With 73 bytes left, 25 follow the header and
        // hold 2 whole elements, so a count of 3 is refused.
        if (count < 0 || (bytes.size() - at - kHeaderBytes) / kElementBytes < count)
            return malformed(QStringLiteral("Zeichen %1 hat mehr Elemente als die Datei Bytes.").arg(slot));
        // The height is the divisor of every coordinate below, so zero must not get through.
        if (height <= 0)
            return malformed(QStringLiteral("Zeichen %1 hat keine Höhe.").arg(slot));
        at += kHeaderBytes;
        Glyph glyph;
        const double unit = 1.0 / height;
        for (int i = 0; i < count; ++i, at += kElementBytes) {
            const int kind = word(bytes, at);
            // Coordinates are signed bytes: at height 20 the byte 0xFE is -2 and gives -0.1, left
            // of the origin or below the base line.
            const auto x = [&] { return static_cast<signed char>(bytes[at + 2]) * unit; };
            const auto y = [&] { return static_cast<signed char>(bytes[at + 3]) * unit; };
            switch (kind) {
            case kMove: glyph.strokes.push_back({{x(), y()}}); break;
            case kDraw:
                // A line without a move before it starts at the origin; back() on an empty list
                // would be undefined.
                if (glyph.strokes.empty())
                    glyph.strokes.push_back({{0, 0}});
                glyph.strokes.back().push_back({x(), y()});
                break;
            // Unlike the coordinates the advance is unsigned, so a byte of 200 stays 200 instead
            // of becoming -56.
            case kAdvance: glyph.advance = static_cast<unsigned char>(bytes[at + 2]) * unit; break;
            // The end element does not leave the loop; the count alone does, which keeps `at` on
            // the next header.
            case kEnd:
            default: break;
            }
        }
        // A later block of the same slot takes its place.
        font.glyphs[characterOf(slot)] = std::move(glyph);
    }
    // Without a space glyph default_advance stays as the caller had it.
    if (const Glyph* space = font.find(U' '))
        font.default_advance = space->advance;
    return 0;
}

const StrokeFont& builtinStrokeFont() {
    // Loaded on the first call; C++ makes this initialisation happen once even when several
    // threads arrive together.
    static const StrokeFont font = [] {
        StrokeFont f;
        QString error;
        wq_load_fonts(builtinStrokeFontFile(), f, error);
        return f;
    }();
    return font;
}

}  // namespace cadkit
