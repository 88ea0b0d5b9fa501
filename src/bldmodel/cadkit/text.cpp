/*
 * Reads, writes and registers the single-line text entity, and turns its stored string into the
 * characters to be shown. Reading fills a local record that moves into the entity once all its
 * groups are in; writing leaves out groups whose value is the record's default, so that reading
 * restores them. The stored string keeps its %% codes through both; `shownText` alone interprets
 * them, in one pass that carries the underline and overline state from character to character.
 */
#include "bldmodel/cadkit/text.h"

#include "bldmodel/cadkit/display.h"
#include "bldmodel/cadkit/kinds.h"
#include "bldmodel/cadkit/members.h"

#include "platform/core/encoding.h"

#include <cmath>

namespace cadkit {
namespace {

// Groups 1 and 7 are missing here because `readText` treats an empty value of theirs specially; a
// plain member entry would not.
constexpr Member<Text> kReadMembers[] = {
    CADKIT_POINT(Text, 10, insertion_point),
    CADKIT_POINT(Text, 11, alignment_point),
    real(40, &Text::height),
    real(41, &Text::x_scale),
    real(50, &Text::rotation),
    real(51, &Text::oblique_angle),
    integer(71, &Text::generation_flags),
    integer(72, &Text::horizontal_alignment),
    integer(73, &Text::vertical_alignment),
};

bool readText(GroupReader& in, Entity& entity) {
    // The type is set before reading, so after a failed read the entity already has the type Text
    // while its data is as it was before.
    entity.type = EntityType::Text;
    Text text;
    const bool complete = readGroups(in, entity, [&](const GroupReader& g) {
        switch (g.code()) {
        case 1:
            // An empty value keeps what an earlier group 1 gave.
            if (!g.value().empty())
                text.text = g.text();
            return true;
        // An empty group 7 resets the style to the default name, even if an earlier group 7 gave
        // another one; group 1 does the opposite.
        case 7: text.style_name = g.value().empty() ? QStringLiteral("STANDARD") : g.text(); return true;
        default: return readMember<Text>(kReadMembers, text, g);
        }
    });
    if (!complete)
        return false;
    entity.data = std::move(text);
    return true;
}

void writeText(GroupWriter& out, const Entity& entity) {
    const Text* text = entity.as<Text>();
    // Both tests count: a `Text` record held by an entity of another type is not written as TEXT.
    if (!text || entity.type != EntityType::Text)
        return;
    out.entityStart("TEXT");
    writeCommonGroups(out, entity);
    out.real(10, text->insertion_point.x);
    out.real(20, text->insertion_point.y);
    out.real(30, text->insertion_point.z);
    out.real(40, text->height);
    out.text(1, text->text);
    // The absolute value lets negative angles through: -15 is written, while 0 is left out and
    // comes back as the record's default.
    if (std::fabs(text->rotation) > kTolerance)
        out.real(50, text->rotation);
    // The default here is 1, not 0, so the test is on the distance from 1: a scale of 0.8 is
    // written, 1.0 is not.
    if (std::fabs(text->x_scale - 1.0) > tol(1.0))
        out.real(41, text->x_scale);
    if (std::fabs(text->oblique_angle) > kTolerance)
        out.real(51, text->oblique_angle);
    out.text(7, text->style_name);
    // A text aligned either way stands at its alignment point, so the point goes with both.
    if (text->horizontal_alignment != 0)
        out.integer(72, text->horizontal_alignment, 0);
    // With both alignments 0 the alignment point is not written, so a value it holds is lost when
    // the file is read again.
    if (text->horizontal_alignment != 0 || text->vertical_alignment != 0) {
        out.real(11, text->alignment_point.x);
        out.real(21, text->alignment_point.y);
        out.real(31, text->alignment_point.z);
    }
    if (text->generation_flags != 0)
        out.integer(71, text->generation_flags, 0);
    if (text->vertical_alignment != 0)
        out.integer(73, text->vertical_alignment, 0);
}

// Only the insertion point enters the box; height, length and rotation of the text do not widen
// it.
void growText(const Entity& entity, Box3& box) {
    if (const Text* text = entity.as<Text>())
        box.grow(text->insertion_point);
}

// The functions named here are local to this file, apart from the drawing one, so this record is
// how the rest of the program reaches them.
const KindRegistration textKind{{.name = "TEXT",
                                 .type = EntityType::Text,
                                 .read = readText,
                                 .write = writeText,
                                 .grow = growText,
                                 .marker = "AcDbText",
                                 .display = wq_draw_text,
                                 .shownIn = shownEverywhere}};

}  // namespace

std::vector<ShownCharacter> shownText(const QString& text) {
    // UTF-32 gives one element for each code point, so a character outside the basic plane is one
    // shown character and not two halves.
    const std::u32string chars = text.toStdU32String();
    std::vector<ShownCharacter> shown;
    // Each pass of the loop puts at most one character, so the reserved size is enough.
    shown.reserve(chars.size());
    bool under = false, over = false;
    const auto put = [&](char32_t c) { shown.push_back({c, under, over}); };
    for (std::size_t i = 0; i < chars.size(); ++i) {
        // A code needs a third character, so a %% at the very end of the text is shown as two
        // percent signs.
        if (chars[i] != U'%' || i + 2 >= chars.size() || chars[i + 1] != U'%') {
            put(chars[i]);
            continue;
        }
        const char32_t code = chars[i + 2];
        switch (code) {
        case U'd':
        case U'D': put(U'\u00B0'); break;
        case U'p':
        case U'P': put(U'\u00B1'); break;
        case U'c':
        case U'C': put(U'\u2300'); break;
        // The third sign is used up with the first two: "%%%d" shows "%d", not a degree sign.
        case U'%': put(U'%'); break;
        case U'u':
        // The switch puts no character of its own; it marks those that follow until the next
        // switch or the end. In "%%uAB%%uC" A and B are underlined and C is not.
        case U'U': under = !under; break;
        case U'o':
        case U'O': over = !over; break;
        default: {
            // %%nnn: three digits, the code of the character in the file's code page.
            int n = 0, digits = 0;
            while (digits < 3 && i + 2 + digits < chars.size() && chars[i + 2 + digits] >= U'0' &&
                   chars[i + 2 + digits] <= U'9')
                n = n * 10 + int(chars[i + 2 + digits++] - U'0');
            // Fewer than three digits, 000 and values above 255 are no character codes. "%%065"
            // gives A; "%%65" stays as it stands.
            if (digits == 3 && n > 0 && n < 256) {
                const char byte = static_cast<char>(n);
                put(char32_t(core::fromWindows1252(QByteArrayView(&byte, 1)).at(0).unicode()));
                // Four here and one from the loop step over the five characters of the code.
                i += 4;
            } else {
                // Only the first percent sign is put; the loop then looks at the second one
                // afresh, and the characters after it follow as ordinary text.
                put(chars[i]);
            }
            continue;
        }
        }
        // Two here and one from the loop step over the three characters of the code.
        i += 2;
    }
    return shown;
}

}  // namespace cadkit
