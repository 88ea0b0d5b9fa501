#include "bldmodel/cadkit/insert.h"

#include "bldmodel/cadkit/display.h"
#include "bldmodel/cadkit/table_kind.h"

#include <cmath>

namespace cadkit {
namespace {

constexpr Member<Insert> kInsertMembers[] = {
    text(2, &Insert::block_name),         CADKIT_POINT(Insert, 10, insertion_point),
    real(41, &Insert::x_scale),           real(42, &Insert::y_scale),
    real(43, &Insert::z_scale),           real(44, &Insert::column_spacing),
    real(45, &Insert::row_spacing),       real(50, &Insert::rotation),
    integer(66, &Insert::attribs_follow), integer(70, &Insert::column_count),
    integer(71, &Insert::row_count),
};

// The text groups of ATTRIB and ATTDEF are handled by the readers themselves.
#define CADKIT_ATTRIBUTE_MEMBERS(R)                                                                                    \
    CADKIT_POINT(R, 10, insertion_point), CADKIT_POINT(R, 11, alignment_point), real(40, &R::height),                  \
        real(41, &R::x_scale), real(50, &R::rotation), real(51, &R::oblique_angle), integer(70, &R::flags),            \
        integer(71, &R::generation_flags), integer(72, &R::horizontal_alignment), integer(73, &R::field_length),       \
        integer(74, &R::vertical_alignment)

constexpr Member<Attrib> kAttribMembers[] = {CADKIT_ATTRIBUTE_MEMBERS(Attrib)};
constexpr Member<Attdef> kAttdefMembers[] = {CADKIT_ATTRIBUTE_MEMBERS(Attdef)};

#undef CADKIT_ATTRIBUTE_MEMBERS

bool isName(const GroupReader& in, std::string_view name) {
    return in.code() == 0 && in.value() == name;
}

/// The style of an attribute: a file's empty group 7 means the standard style.
QString styleOf(const GroupReader& in) {
    return in.value().empty() ? QStringLiteral("STANDARD") : in.text();
}

/// A value, default or prompt of an attribute. An empty one read stays an empty text, not a missing
/// one, so that it is written back empty; it does not replace a text read before.
void readAttributeText(const GroupReader& in, QString& field) {
    if (!in.value().empty())
        field = in.text();
    else if (field.isNull())
        field = QStringLiteral("");
}

/// Reads the groups of one attribute after its name, into `entity`. False when the stream ended.
bool readAttribBody(GroupReader& in, Entity& entity) {
    entity.type = EntityType::Attrib;
    Attrib attrib;
    const bool complete = readGroups(in, entity, [&](const GroupReader& g) {
        switch (g.code()) {
        case 1: readAttributeText(g, attrib.value); return true;
        case 2:
            if (!g.value().empty())
                attrib.tag = g.text();
            return true;
        case 7: attrib.style = styleOf(g); return true;
        default: return readMember<Attrib>(kAttribMembers, attrib, g);
        }
    });
    if (!complete)
        return false;
    entity.data = std::move(attrib);
    return true;
}

/// Passes over the groups of a SEQEND, which closes a sequence and carries nothing of its own.
bool skipSequenceEnd(GroupReader& in) {
    if (!isName(in, "SEQEND"))
        return true;
    while (in.next())
        if (in.code() == 0)
            return true;
    return false;
}

bool readInsert(GroupReader& in, Entity& entity) {
    entity.type = EntityType::Insert;
    Insert insert;
    if (!readGroups(in, entity, [&](const GroupReader& g) { return readMember<Insert>(kInsertMembers, insert, g); }))
        return false;
    if (isName(in, "ATTRIB") || isName(in, "SEQEND")) {
        // The sequence ends at SEQEND, or at the next entity of another kind when SEQEND is missing.
        // A SEQEND right after the insert closes an empty sequence.
        insert.attribs.emplace();
        while (isName(in, "ATTRIB")) {
            Entity attrib;
            if (!readAttribBody(in, attrib))
                return false;
            // Reading hands out handles anew, and only to the entities it lists; a handle kept
            // from the file could meet one of those in the file written next.
            attrib.handle = 0;
            insert.attribs->push_back(std::move(attrib));
        }
        if (!skipSequenceEnd(in))
            return false;
    }
    entity.data = std::move(insert);
    return true;
}

bool readAttdef(GroupReader& in, Entity& entity) {
    entity.type = EntityType::Attdef;
    Attdef attdef;
    const bool complete = readGroups(in, entity, [&](const GroupReader& g) {
        switch (g.code()) {
        case 1: readAttributeText(g, attdef.default_value); return true;
        case 2:
            if (!g.value().empty())
                attdef.tag = g.text();
            return true;
        case 3: readAttributeText(g, attdef.prompt); return true;
        case 7: attdef.style = styleOf(g); return true;
        default: return readMember<Attdef>(kAttdefMembers, attdef, g);
        }
    });
    if (!complete)
        return false;
    entity.data = std::move(attdef);
    return true;
}

/// One blank stands for a text that is not there at all; an empty text is written empty.
void textOrBlank(GroupWriter& out, int code, const QString& value) {
    if (value.isNull())
        out.text(code, std::string_view(" "));
    else
        out.text(code, value);
}

/// The tag names the attribute, and a file must not leave it empty.
void writeTag(GroupWriter& out, const QString& tag) {
    textOrBlank(out, 2, tag.isEmpty() ? QString() : tag);
}

template <class R>
void writeAttributeTail(GroupWriter& out, const R& a) {
    out.integer(70, a.flags, 3);
    out.integer(73, a.field_length, 3);
    out.real(50, a.rotation);
    out.real(41, a.x_scale);
    out.real(51, a.oblique_angle);
    // A file's empty style is the standard one; written empty, other readers find no style at all.
    out.text(7, a.style.isEmpty() ? QStringLiteral("STANDARD") : a.style);
    out.integer(71, a.generation_flags, 3);
    out.integer(72, a.horizontal_alignment, 3);
    out.integer(74, a.vertical_alignment, 3);
    out.real(11, a.alignment_point.x);
    out.real(21, a.alignment_point.y);
    out.real(31, a.alignment_point.z);
}

template <class R>
void writeAttributeHead(GroupWriter& out, const R& a) {
    out.real(10, a.insertion_point.x);
    out.real(20, a.insertion_point.y);
    out.real(30, a.insertion_point.z);
    out.real(40, a.height);
}

void writeAttrib(GroupWriter& out, const Entity& entity) {
    const Attrib* a = entity.as<Attrib>();
    if (!a || entity.type != EntityType::Attrib)
        return;
    out.entityStart("ATTRIB");
    writeCommonGroups(out, entity);
    writeAttributeHead(out, *a);
    textOrBlank(out, 1, a->value);
    writeTag(out, a->tag);
    writeAttributeTail(out, *a);
}

void writeAttdef(GroupWriter& out, const Entity& entity) {
    const Attdef* a = entity.as<Attdef>();
    if (!a || entity.type != EntityType::Attdef)
        return;
    out.entityStart("ATTDEF");
    writeCommonGroups(out, entity);
    writeAttributeHead(out, *a);
    textOrBlank(out, 1, a->default_value);
    textOrBlank(out, 3, a->prompt);
    writeTag(out, a->tag);
    writeAttributeTail(out, *a);
}

void writeInsert(GroupWriter& out, const Entity& entity) {
    const Insert* insert = entity.as<Insert>();
    if (!insert || entity.type != EntityType::Insert)
        return;
    out.entityStart("INSERT");
    writeCommonGroups(out, entity);
    // Group 66 says whether an attribute sequence follows, and other readers go by it: attributes after a 0 stand
    // on their own and lose their insert, and a 1 without a sequence makes them refuse the file. The flag is
    // written as the sequence is, and a sequence, empty if need be, where the flag announces one.
    const bool sequence = insert->attribs || insert->attribs_follow != 0;
    out.integer(66, insert->attribs_follow != 0 ? insert->attribs_follow : sequence ? 1 : 0, 0);
    out.text(2, insert->block_name);
    out.real(10, insert->insertion_point.x);
    out.real(20, insert->insertion_point.y);
    out.real(30, insert->insertion_point.z);
    out.real(41, insert->x_scale);
    out.real(42, insert->y_scale);
    out.real(43, insert->z_scale);
    if (std::fabs(insert->rotation) > kTolerance)
        out.real(50, insert->rotation);
    if (std::fabs(insert->column_spacing) > kTolerance)
        out.real(44, insert->column_spacing);
    if (std::fabs(insert->row_spacing) > kTolerance)
        out.real(45, insert->row_spacing);
    if (insert->row_count != 0)
        out.integer(71, insert->row_count, 0);
    if (insert->column_count != 0)
        out.integer(70, insert->column_count, 0);
    if (sequence) {
        if (insert->attribs)
            for (const Entity& attrib : *insert->attribs)
                writeAttrib(out, attrib);
        writeSequenceEnd(out, entity.layer_name);
    }
}

const KindRegistration insertKind{{.name = "INSERT",
                                   .type = EntityType::Insert,
                                   .read = readInsert,
                                   .write = writeInsert,
                                   .marker = "AcDbBlockReference",
                                   .display = wq_display_insert,
                                   .shownIn = shownAtTop | shownByPointPick | shownByRectPick}};
const KindRegistration attribKind{
    {.name = "ATTRIB", .type = EntityType::Attrib, .read = readAttribBody, .write = writeAttrib, .marker = "AcDbText"}};
const KindRegistration attdefKind{
    {.name = "ATTDEF", .type = EntityType::Attdef, .read = readAttdef, .write = writeAttdef, .marker = "AcDbText"}};

}  // namespace
}  // namespace cadkit
