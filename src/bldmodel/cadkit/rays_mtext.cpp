/*
 * Reads, writes and measures four entity kinds, each tied to its functions by a registration
 * object at the end. Constant member tables map group codes to struct fields and serve both
 * directions, so a code changed in a table changes reading and writing together. RAY and XLINE
 * need nothing beyond their tables, TOLERANCE adds a cut of its text after reading, and MTEXT has
 * its own read and write loops because its text repeats group codes. `readEntity` picks a kind by
 * name and calls its reader; `readEntities` then lets the kind's grow function widen the reading
 * extents.
 */
#include "bldmodel/cadkit/rays_mtext.h"

#include "bldmodel/cadkit/display.h"
#include "bldmodel/cadkit/table_kind.h"

namespace cadkit {
namespace {

constexpr Member<Ray> kRayMembers[] = {CADKIT_POINT(Ray, 10, base), CADKIT_POINT(Ray, 11, direction)};
constexpr Member<Xline> kXlineMembers[] = {CADKIT_POINT(Xline, 10, base), CADKIT_POINT(Xline, 11, direction)};

// Groups 1 and 3 are missing here on purpose: they may repeat and build a list, which a
// single-field entry can't hold. `readMtext` and `writeMtext` handle them beside the table.
constexpr Member<Mtext> kMtextMembers[] = {
    text(7, &Mtext::style_name),        CADKIT_POINT(Mtext, 10, insertion_point),
    real(40, &Mtext::height),           real(41, &Mtext::width),
    integer(71, &Mtext::attachment, 3), integer(72, &Mtext::drawing_direction, 3),
    CADKIT_POINT(Mtext, 11, direction),
};

constexpr Member<Tolerance> kToleranceMembers[] = {
    text(3, &Tolerance::style_name),
    CADKIT_POINT(Tolerance, 10, insertion_point),
    text(1, &Tolerance::text),
    CADKIT_POINT(Tolerance, 11, direction),
};

constexpr int kEmbeddedObject = 101;

/// The frame's text keeps 49 characters; a longer one is cut.
constexpr qsizetype kToleranceTextLength = 49;

// The cut comes after the whole entity is read, so a text of 60 characters is stored, and later
// written, as its first 49; a shorter one stays as it is.
bool readTolerance(GroupReader& in, Entity& entity) {
    if (!readByTable<Tolerance, EntityType::Tolerance, kToleranceMembers>(in, entity))
        return false;
    if (Tolerance* t = entity.as<Tolerance>())
        t->text.truncate(kToleranceTextLength);
    return true;
}

bool readMtext(GroupReader& in, Entity& entity) {
    entity.type = EntityType::Mtext;
    Mtext mtext;
    // Group 101 begins an embedded object (the columns of newer files), whose points and sizes reuse
    // the entity's codes; nothing from there on belongs to the text itself.
    bool embedded = false;
    const bool complete = readGroups(in, entity, [&](const GroupReader& g) {
        // The flag stays set until the entity ends. Returning here keeps later groups from the
        // table, where a second group 10 would overwrite the insertion point already read.
        if (embedded || g.code() == kEmbeddedObject) {
            embedded = true;
            return true;
        }
        if (g.code() == 1 || g.code() == 3) {
            // Pieces keep the file's order, whichever of the two codes each came with.
            if (!g.value().empty())
                mtext.text_pieces.append(g.text());
            return true;
        }
        return readMember<Mtext>(kMtextMembers, mtext, g);
    });
    // A partly read text is dropped with the local `mtext`. The entity keeps its type, by which
    // `readEntities` recognises an object cut off by the end of the file.
    if (!complete)
        return false;
    entity.data = std::move(mtext);
    return true;
}

void writeMtext(GroupWriter& out, const Entity& entity) {
    const Mtext* mtext = entity.as<Mtext>();
    if (!mtext || entity.type != EntityType::Mtext)
        return;
    out.entityStart("MTEXT");
    writeCommonGroups(out, entity);
    // The default style name goes into a copy, so writing leaves the entity in the drawing
    // unchanged.
    Mtext shown = *mtext;
    if (shown.style_name.isEmpty())
        shown.style_name = QStringLiteral("STANDARD");
    writeMembers<Mtext>(out, kMtextMembers, shown);
    // Group 1 marks the last piece and group 3 those before it: three pieces go out as 3, 3, 1, a
    // single one as 1. Without pieces no text group is written.
    for (qsizetype i = 0; i < mtext->text_pieces.size(); ++i)
        out.text(i + 1 < mtext->text_pieces.size() ? 3 : 1, mtext->text_pieces[i]);
}

void writeRay(GroupWriter& out, const Entity& entity) {
    writeByTable<Ray, EntityType::Ray, kRayMembers>(out, entity, "RAY");
}
void writeXline(GroupWriter& out, const Entity& entity) {
    writeByTable<Xline, EntityType::Xline, kXlineMembers>(out, entity, "XLINE");
}
void writeTolerance(GroupWriter& out, const Entity& entity) {
    writeByTable<Tolerance, EntityType::Tolerance, kToleranceMembers>(out, entity, "TOLERANCE");
}

// An unbounded line adds only its base point: any box that holds it serves the first view.
void growRay(const Entity& entity, Box3& box) {
    if (const Ray* r = entity.as<Ray>())
        box.grow(r->base);
}
void growXline(const Entity& entity, Box3& box) {
    if (const Xline* r = entity.as<Xline>())
        box.grow(r->base);
}
// Only the insertion point counts; the frame's own size doesn't enter the box.
void growTolerance(const Entity& entity, Box3& box) {
    if (const Tolerance* t = entity.as<Tolerance>())
        box.grow(t->insertion_point);
}

void growMtext(const Entity& entity, Box3& box) {
    const Mtext* m = entity.as<Mtext>();
    // Row and column below hold only for 1 to 9. Other values, including the default 0, leave the
    // box as it was.
    if (!m || m->attachment < 1 || m->attachment > 9)
        return;
    // Attachment 1-9 runs top, middle, bottom by rows and left, centre, right by columns.
    const int row = (m->attachment - 1) / 3;
    // With attachment 5, width 10, height 2 and the point at (0, 0), row and column are both 1, so
    // the box runs from (-5, -1) to (5, 1). The text's direction and its number of pieces play no
    // part.
    const int column = (m->attachment - 1) % 3;
    const double w = m->width;
    const double h = m->height;
    const Vec3& p = m->insertion_point;
    const double left = p.x - column * w / 2;
    const double bottom = p.y - (2 - row) * h / 2;
    box.grow({left, bottom, p.z});
    box.grow({left + w, bottom + h, p.z});
}

const KindRegistration rayKind{{.name = "RAY",
                                .type = EntityType::Ray,
                                .read = readByTable<Ray, EntityType::Ray, kRayMembers>,
                                .write = writeRay,
                                .grow = growRay,
                                .marker = "AcDbRay",
                                .display = wq_display_ray}};
const KindRegistration xlineKind{{.name = "XLINE",
                                  .type = EntityType::Xline,
                                  .read = readByTable<Xline, EntityType::Xline, kXlineMembers>,
                                  .write = writeXline,
                                  .grow = growXline,
                                  .marker = "AcDbXline",
                                  .display = wq_display_xline,
                                  .shownIn = shownAtTop | shownInBlock}};
const KindRegistration mtextKind{{.name = "MTEXT",
                                  .type = EntityType::Mtext,
                                  .read = readMtext,
                                  .write = writeMtext,
                                  .grow = growMtext,
                                  .marker = "AcDbMText"}};
const KindRegistration toleranceKind{{.name = "TOLERANCE",
                                      .type = EntityType::Tolerance,
                                      .read = readTolerance,
                                      .write = writeTolerance,
                                      .grow = growTolerance,
                                      .marker = "AcDbFcf"}};

}  // namespace

Vec3 unitDirection(const Vec3& from, const Vec3& to) {
    const Vec3 v = to - from;
    // The squared length is compared, so the limit on the distance itself is the square root of
    // `kTolerance`. This also keeps the division below away from zero.
    if (dot(v, v) <= kTolerance)
        return {};
    // From (1, 1, 0) to (4, 5, 0) the difference is (3, 4, 0) with length 5, which gives (0.6,
    // 0.8, 0).
    return v * (1.0 / length(v));
}

}  // namespace cadkit
