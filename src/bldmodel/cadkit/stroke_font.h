/// A stroke font: every character a set of strokes in units of the capital height, drawn as lines.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <array>

#include <unordered_map>
#include <vector>

namespace cadkit {

struct Glyph {
    /// Strokes of points (x, y); x from the character's left edge, y from the base line.
    std::vector<std::vector<std::array<double, 2>>> strokes;
    /// Distance to the next character.
    double advance = 0;
};

struct StrokeFont {
    std::unordered_map<char32_t, Glyph> glyphs;
    /// What a character without a glyph advances by.
    double default_advance = 0.6;

    const Glyph* find(char32_t c) const {
        const auto it = glyphs.find(c);
        return it == glyphs.end() ? nullptr : &it->second;
    }
    /// The text's width at capital height 1.
    double width(const QString& text) const;
};

/// Reads a font file (layout in docs/file-formats.md): 0 when read, -1 when malformed, with the
/// reason in `error`. A malformed file leaves `font` empty.
int wq_load_fonts(QByteArrayView bytes, StrokeFont& font, QString& error);
/// The bytes of the font that comes with the program.
QByteArrayView builtinStrokeFontFile();
/// That font, read once.
const StrokeFont& builtinStrokeFont();

}  // namespace cadkit
