/*
 * Breaks a text into lines of positioned runs, in twips, and gives painters the fonts, glyphs and
 * baselines that go with them. setText sends the text through glyphsOf, which resolves the markup,
 * and measure, which fills in the widths, then takes lines off it with lineLength and lineOf.
 * Fonts come from the cache in faceOf, so measuring and painting share one Face per size, weight,
 * slant and family and agree on the advances. Lines can only be broken once measure has run, as
 * glyphs start with a width of 0.
 */
#include "platform/report/layout/text_layout.h"

#include "platform/core/twips.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>

#include <cmath>

namespace report {
namespace {

// As shares of the font size.
constexpr double lineSpacing = 1.18;
constexpr double ascent = 0.92;
constexpr double scriptSize = 0.75;
constexpr double loweredBy = 0.2;
constexpr double raisedBy = 0.33;
constexpr double smallestShrink = 0.7;

double twipsOf(const Font& font) {
    return font.size * core::twipsPerPoint;
}

/// A font with the widths of the characters met so far. Without kerning a text is as wide as its characters.
class Face {
public:
    explicit Face(const QFont& font) : font_(font), metrics_(font) {}

    const QFont& font() const { return font_; }
    // Looked up once per UTF-16 unit. Half a surrogate pair has no width of its own, so each half
    // counts as an 'n' and the pair as two.
    double widthOf(QChar character) {
        const auto [known, isNew] = widths_.try_emplace(character.unicode());
        if (isNew)
            known->second = metrics_.horizontalAdvance(character.isSurrogate() ? QChar('n') : character);
        return known->second;
    }

    /// Each character once: its glyph in the font's first family and its advance, or none.
    std::optional<QGlyphRun> glyphRunOf(const QString& text) {
        // Made on the first request, as measuring needs no raw font. It must come before
        // plainGlyphOf, which reads it.
        if (!raw_.isValid())
            raw_ = QRawFont::fromFont(font_);
        QList<quint32> indexes(text.size());
        QList<QPointF> positions(text.size());
        double x = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const auto [known, isNew] = glyphs_.try_emplace(text[i].unicode());
            if (isNew)
                known->second = plainGlyphOf(text[i]);
            // One character without a plain glyph gives up the whole run, so the caller never gets
            // part of a text.
            if (!known->second)
                return std::nullopt;
            indexes[i] = known->second->index;
            positions[i] = {x, 0};
            x += known->second->advance;
        }
        QGlyphRun run;
        run.setRawFont(raw_);
        run.setGlyphIndexes(indexes);
        run.setPositions(positions);
        return run;
    }

private:
    struct Glyph {
        quint32 index;
        double advance;
    };

    /// Characters that a painter sets one by one, each with its own glyph.
    static bool isPlain(QChar character) {
        const char16_t code = character.unicode();
        const bool common = (code >= 0x20 && code < 0x7F) || (code > 0xA0 && code < 0x0590 && code != 0xAD) ||
                            (code >= 0x2010 && code < 0x2028) || (code >= 0x2030 && code < 0x205F) ||
                            (code >= 0x2070 && code < 0x20D0);
        return common && !character.isMark() && character.category() != QChar::Other_Format;
    }

    std::optional<Glyph> plainGlyphOf(QChar character) const {
        if (!isPlain(character) || !raw_.supportsCharacter(character))
            return std::nullopt;
        const QList<quint32> index = raw_.glyphIndexesForString(QString(character));
        // Index 0 is the glyph a font shows for a missing character.
        if (index.size() != 1 || index[0] == 0)
            return std::nullopt;
        // The advance is from the same metrics as in widthOf, so a run ends where the measured
        // text does.
        return Glyph{index[0], metrics_.horizontalAdvance(character)};
    }

    QFont font_;
    QFontMetricsF metrics_;
    std::unordered_map<char16_t, double> widths_;
    QRawFont raw_;
    // An empty value records that the character was tried and has no plain glyph.
    std::unordered_map<char16_t, std::optional<Glyph>> glyphs_;
};

// In order of preference. Symbol gets an ordinary text font because glyphsOf turns its letters
// into Greek ones.
QStringList familiesOf(const QString& family) {
    if (family.compare(u"Arial Narrow", Qt::CaseInsensitive) == 0)
        return {"Liberation Sans Narrow", family, "Liberation Sans"};
    if (family.compare(u"Arial", Qt::CaseInsensitive) == 0 || family.compare(u"Symbol", Qt::CaseInsensitive) == 0)
        return {"Liberation Sans", "Arial"};
    return {family, "Liberation Sans"};
}

// A std::map does not move its entries, so references stay valid while faces are added; measure
// holds one across such calls.
Face& faceOf(const Font& font, Script script) {
    using Key = std::tuple<int, bool, bool, QString>;
    // Never destroyed: fonts must not be released after the application object.
    static auto& faces = *new std::map<Key, Face>;
    // One pixel stands for one twip: 10 points make 200, and 150 in a script. Lowered and raised
    // text share a face.
    const int size = std::max(1, qRound(twipsOf(font) * (script == Script::Normal ? 1 : scriptSize)));
    const Key key{size, font.bold, font.italic, font.family};
    if (const auto known = faces.find(key); known != faces.end())
        return known->second;

    QFont made;
    made.setFamilies(familiesOf(font.family));
    made.setPixelSize(size);
    made.setBold(font.bold);
    made.setItalic(font.italic);
    made.setKerning(false);
    made.setHintingPreference(QFont::PreferNoHinting);
    made.setStyleStrategy(QFont::StyleStrategy(QFont::PreferNoShaping | QFont::NoSubpixelAntialias));
    return faces.emplace(key, Face(made)).first->second;
}

// The place in the alphabet is the index: 'D' is 3 and gives Δ. Both strings must keep 26
// characters in this order.
QChar greekOf(QChar letter) {
    static constexpr QStringView capitals = u"ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ";
    static constexpr QStringView minuscules = u"αβχδεφγηιϕκλμνοπθρστυϖωξψζ";
    const char16_t code = letter.unicode();
    return code >= 'A' && code <= 'Z'   ? capitals[code - 'A']
           : code >= 'a' && code <= 'z' ? minuscules[code - 'a']
                                        : letter;
}

struct Glyph {
    QChar character;
    Script script;
    double width = 0;
};
using Glyphs = std::span<const Glyph>;

// With markup, "H_{2}O" becomes H, a lowered 2 and O. Scripts do not nest: the first '}' returns
// to normal, and one outside a script is kept as text.
std::vector<Glyph> glyphsOf(const QString& text, const TextStyle& style) {
    const bool greek = style.font.family.compare(u"Symbol", Qt::CaseInsensitive) == 0;
    std::vector<Glyph> glyphs;
    glyphs.reserve(text.size());
    Script script = Script::Normal;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar character = text[i];
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        if (style.markup && next == '{' && (character == '_' || character == '^')) {
            script = character == '_' ? Script::Lowered : Script::Raised;
            ++i;
        } else if (script != Script::Normal && character == '}') {
            script = Script::Normal;
        } else if (character == '\r' || character == '\n') {
            glyphs.push_back({'\n', script});
            i += character == '\r' && next == '\n';
        } else {
            glyphs.push_back({character < ' ' ? ' ' : greek ? greekOf(character) : character, script});
        }
    }
    // A text of nothing but blanks ends up without glyphs, and so without lines or height.
    while (!glyphs.empty() && glyphs.back().character.isSpace())
        glyphs.pop_back();
    return glyphs;
}

/// Gives the glyphs their widths; the result is that of the widest word.
double measure(std::vector<Glyph>& glyphs, const Font& font) {
    Face& normal = faceOf(font, Script::Normal);
    double word = 0;
    double widest = 0;
    for (Glyph& glyph : glyphs) {
        glyph.width = (glyph.script == Script::Normal ? normal : faceOf(font, glyph.script)).widthOf(glyph.character);
        // A hyphen does not end a word here, although lineLength may break after it.
        word = glyph.character == ' ' || glyph.character == '\n' ? 0 : word + glyph.width;
        widest = std::max(widest, word);
    }
    return widest;
}

/// How many glyphs go on the first line.
std::size_t lineLength(Glyphs glyphs, double room) {
    std::size_t lastBreak = 0;
    double width = 0;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const QChar character = glyphs[i].character;
        if (character == '\n')
            return i + 1;
        width += glyphs[i].width;
        // A space may hang over the edge, since lineOf drops it. A low surrogate stays with its
        // other half, and i > 0 puts at least one glyph on a line, without which the loop in
        // setText would not end.
        if (width > room && character != ' ' && !character.isLowSurrogate() && i > 0)
            return lastBreak > 0 ? lastBreak : i;
        // Only a hyphen after a letter allows a break, so "-5" stays whole.
        if (character == ' ' || (character == '-' && i > 0 && glyphs[i - 1].character.isLetter()))
            lastBreak = i + 1;
    }
    return glyphs.size();
}

TextLine lineOf(Glyphs glyphs, Align align, double room) {
    // Trailing blanks go first, or they would push right-aligned and centred text to the left.
    while (!glyphs.empty() && glyphs.back().character.isSpace())
        glyphs = glyphs.first(glyphs.size() - 1);
    double spare = room;
    for (const Glyph& glyph : glyphs)
        spare -= glyph.width;
    // A line of 700 in a room of 1000 starts at 50, at 200 when centred and at 350 when
    // right-aligned.
    double x = horizontalPadding + (align == Align::Right ? spare : align == Align::Center ? spare / 2 : 0);

    TextLine line;
    for (const Glyph& glyph : glyphs) {
        if (line.runs.empty() || line.runs.back().script != glyph.script)
            line.runs.push_back({{}, glyph.script, qRound(x)});
        x += glyph.width;
        TextRun& run = line.runs.back();
        run.text += glyph.character;
        // The edges are rounded rather than the width, so the next run starts exactly where this
        // one ends.
        run.width = qRound(x) - run.left;
    }
    return line;
}

}  // namespace

const QFont& paintFontOf(const Font& font, Script script) {
    return faceOf(font, script).font();
}

std::optional<QGlyphRun> glyphRunOf(const Font& font, Script script, const QString& text) {
    return faceOf(font, script).glyphRunOf(text);
}

// The shift is a share of the full font size, not of the script's. At 10 points the baseline is at
// 184, lowered at 224 and raised at 118.
int baselineOf(const Font& font, Script script) {
    const double shift = script == Script::Lowered ? loweredBy : script == Script::Raised ? -raisedBy : 0;
    return qRound(twipsOf(font) * (ascent + shift));
}

int lineHeightOf(const Font& font) {
    return qRound(twipsOf(font) * lineSpacing);
}

// Takes the text as it stands, without markup, Greek letters, line breaks or padding.
int widthOf(QStringView text, const Font& font) {
    Face& face = faceOf(font, Script::Normal);
    double width = 0;
    for (const QChar character : text)
        width += face.widthOf(character);
    return qRound(width);
}

TextItem setText(const QString& text, const TextStyle& style, int width) {
    TextItem item{.font = style.font, .color = style.color, .align = style.align};
    std::vector<Glyph> glyphs = glyphsOf(text, style);
    const double room = std::max(width - 2 * horizontalPadding - style.rightIndent, 1);
    // If the widest word is 1000 and the room 800, the ratio of 0.8 shrinks a font of 200 twips to
    // 159. Below 0.7 the size stays and lineLength cuts the word.
    if (const double widest = measure(glyphs, item.font); widest > room && room / widest >= smallestShrink) {
        item.font.size = std::floor(twipsOf(item.font) * room / widest - 1) / core::twipsPerPoint;
        // The widths are still those of the larger font and would break the lines too early.
        measure(glyphs, item.font);
    }
    for (Glyphs rest = glyphs; !rest.empty();) {
        const std::size_t length = lineLength(rest, room);
        item.lines.push_back(lineOf(rest.first(length), style.align, room));
        // The height so far is the top of this line, so it is read before the line adds its own.
        item.lines.back().top = item.box.height;
        item.box.height += lineHeightOf(item.font);
        rest = rest.subspan(length);
    }
    item.box.width = width;
    return item;
}

}  // namespace report
