/// Measures and breaks text by the fonts' design widths, so that no device has a say in the layout.
#pragma once

#include "platform/report/document.h"

class QFont;
class QGlyphRun;

namespace report {

inline constexpr int horizontalPadding = 50;
inline constexpr int verticalPadding = 40;

/// For a painter whose unit is the twip.
const QFont& paintFontOf(const Font& font, Script script = Script::Normal);
/// From the top of a line.
int baselineOf(const Font& font, Script script = Script::Normal);
int lineHeightOf(const Font& font);
/// The glyphs of `text` in the paint font, from 0 on its baseline, as a painter would place them; none where a
/// character needs more than one font or the shaping of a script.
std::optional<QGlyphRun> glyphRunOf(const Font& font, Script script, const QString& text);
int widthOf(QStringView text, const Font& font);

/// The lines of `text` in a box of `width`, stacked from 0. A word that is a little too wide makes the
/// font smaller; one that is much too wide is broken.
TextItem setText(const QString& text, const TextStyle& style, int width);

}  // namespace report
