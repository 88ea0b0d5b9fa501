// Stroke-font files: read into a font, whose glyphs are then measured over every character the file can
// hold. A file that is refused leaves no glyph behind.
#include "bldmodel/cadkit/stroke_font.h"
#include "fuzz_support.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietUi();
    cadkit::StrokeFont font;
    QString error;
    const int result = cadkit::wq_load_fonts(QByteArrayView(data, static_cast<qsizetype>(size)), font, error);
    if (result != 0) {
        if (!font.glyphs.empty() || error.isEmpty())
            std::abort();
        return 0;
    }
    QString all;
    for (char16_t c = 0x20; c < 0x100; ++c)
        all += QChar(c);
    all += QChar(0x20AC);
    if (!std::isfinite(font.width(all)))
        std::abort();
    for (const auto& [character, glyph] : font.glyphs)
        for (const auto& stroke : glyph.strokes)
            if (stroke.empty())
                std::abort();
    return 0;
}
