/*
 * Ties each "$" name to the field that holds it and fills a `Header` from a group stream.
 * `readHeaderSection` gathers the groups after a name into a `Values`, sorted by group code alone;
 * `findVariable` then looks the name up in `kVariables`, and `store` writes the value if its shape
 * fits the kind the table gives. A value that does not fit leaves the field as it was. The table
 * is also handed out through `Header::variables`, so a change to an entry affects whoever walks
 * that list too.
 */
#include "bldmodel/cadkit/header.h"

#include "bldmodel/cadkit/groups.h"

#include <array>

namespace cadkit {
namespace {

using V = Header::Variable;
using K = HeaderValue;

// Each helper sets exactly one member pointer, in the header or in the dimension style. `store`
// tests the header pointer and otherwise uses the other one unchecked, so an entry with neither
// would dereference a null member pointer.
constexpr V txt(std::string_view name, int code, QString Header::*m) {
    return {.name = name, .kind = K::Text, .code = code, .text = m};
}
constexpr V num(std::string_view name, int Header::*m, int code = 70) {
    return {.name = name, .kind = K::Integer, .code = code, .integer = m};
}
// Code 40 is the default and angles pass 50. Reading accepts either, since `store` looks at the
// kind of the value and not at `code`.
constexpr V rl(std::string_view name, double Header::*m, int code = 40) {
    return {.name = name, .kind = K::Real, .code = code, .real = m};
}
// `Vec2` is the same type as `Vec3`, so the compiler cannot catch a wrong choice between this and
// `pt3`. The kind set here is what makes `store` ignore a third coordinate.
constexpr V pt2(std::string_view name, Vec3 Header::*m) {
    return {.name = name, .kind = K::Point2, .code = 10, .point = m};
}
constexpr V pt3(std::string_view name, Vec3 Header::*m) {
    return {.name = name, .kind = K::Point3, .code = 10, .point = m};
}
constexpr V dtxt(std::string_view name, int code, QString DimStyle::*m) {
    return {.name = name, .kind = K::Text, .code = code, .dimText = m};
}
// With `colour` set, the number goes through `readDimStyleColor` on reading instead of being
// stored as it stands.
constexpr V dnum(std::string_view name, int DimStyle::*m, bool colour = false) {
    return {.name = name, .kind = colour ? K::Colour : K::Integer, .code = 70, .dimInteger = m};
}
constexpr V drl(std::string_view name, double DimStyle::*m) {
    return {.name = name, .kind = K::Real, .code = 40, .dimReal = m};
}

using H = Header;
using D = DimStyle;

// The array deduces its size, so a new variable needs just its line here, but every element must
// be a `V`. Names have to be unique, because the search stops at the first match.
const std::array kVariables{
    txt("$ACADVER", 1, &H::acadver),
    rl("$ANGBASE", &H::angbase, 50),
    num("$ANGDIR", &H::angdir),
    num("$ATTDIA", &H::attdia),
    num("$ATTMODE", &H::attmode),
    num("$ATTREQ", &H::attreq),
    num("$AUNITS", &H::aunits),
    num("$AUPREC", &H::auprec),
    num("$AXISMODE", &H::axismode),
    pt2("$AXISUNIT", &H::axisunit),
    num("$BLIPMODE", &H::blipmode),
    V{.name = "$CECOLOR", .kind = K::Colour, .code = 62, .integer = &H::cecolor},
    txt("$CELTYPE", 6, &H::celtype),
    rl("$CHAMFERA", &H::chamfera),
    rl("$CHAMFERB", &H::chamferb),
    txt("$CLAYER", 8, &H::clayer),
    num("$COORDS", &H::coords),
    dnum("$DIMALT", &D::dimalt),
    dnum("$DIMALTD", &D::dimaltd),
    drl("$DIMALTF", &D::dimaltf),
    dtxt("$DIMAPOST", 1, &D::dimapost),
    num("$DIMASO", &H::dimaso),
    drl("$DIMASZ", &D::dimasz),
    dtxt("$DIMBLK", 1, &D::dimblk),
    dtxt("$DIMBLK1", 1, &D::dimblk1),
    dtxt("$DIMBLK2", 1, &D::dimblk2),
    drl("$DIMCEN", &D::dimcen),
    dnum("$DIMCLRD", &D::dimclrd, true),
    dnum("$DIMCLRE", &D::dimclre, true),
    dnum("$DIMCLRT", &D::dimclrt, true),
    drl("$DIMDLE", &D::dimdle),
    drl("$DIMDLI", &D::dimdli),
    drl("$DIMEXE", &D::dimexe),
    drl("$DIMEXO", &D::dimexo),
    drl("$DIMGAP", &D::dimgap),
    drl("$DIMLFAC", &D::dimlfac),
    dnum("$DIMLIM", &D::dimlim),
    dtxt("$DIMPOST", 1, &D::dimpost),
    drl("$DIMRND", &D::dimrnd),
    dnum("$DIMSAH", &D::dimsah),
    drl("$DIMSCALE", &D::dimscale),
    dnum("$DIMSE1", &D::dimse1),
    dnum("$DIMSE2", &D::dimse2),
    num("$DIMSHO", &H::dimsho),
    dnum("$DIMSOXD", &D::dimsoxd),
    dtxt("$DIMSTYLE", 2, &D::name),
    dnum("$DIMTAD", &D::dimtad),
    drl("$DIMTFAC", &D::dimtfac),
    dnum("$DIMTIH", &D::dimtih),
    dnum("$DIMTIX", &D::dimtix),
    drl("$DIMTM", &D::dimtm),
    dnum("$DIMTOFL", &D::dimtofl),
    dnum("$DIMTOH", &D::dimtoh),
    dnum("$DIMTOL", &D::dimtol),
    drl("$DIMTP", &D::dimtp),
    drl("$DIMTSZ", &D::dimtsz),
    drl("$DIMTVP", &D::dimtvp),
    drl("$DIMTXT", &D::dimtxt),
    dnum("$DIMZIN", &D::dimzin),
    dnum("$DIMUNIT", &D::dimunit),
    dnum("$DIMDEC", &D::dimdec),
    dnum("$DIMTDEC", &D::dimtdec),
    dnum("$DIMALTU", &D::dimaltu),
    dnum("$DIMALTTD", &D::dimalttd),
    dnum("$DIMAUNIT", &D::dimaunit),
    dnum("$DIMJUST", &D::dimjust),
    dnum("$DIMSD1", &D::dimsd1),
    dnum("$DIMSD2", &D::dimsd2),
    dnum("$DIMTOLJ", &D::dimtolj),
    dnum("$DIMTZIN", &D::dimtzin),
    dnum("$DIMALTZ", &D::dimaltz),
    dnum("$DIMALTTZ", &D::dimalttz),
    dnum("$DIMFIT", &D::dimfit),
    dnum("$DIMUPT", &D::dimupt),
    txt("$DIMTXSTY", 7, &H::dimtxsty),
    num("$DRAGMODE", &H::dragmode),
    txt("$DWGCODEPAGE", 3, &H::dwgcodepage),
    rl("$ELEVATION", &H::elevation),
    pt3("$EXTMAX", &H::extmax),
    pt3("$EXTMIN", &H::extmin),
    num("$FASTZOOM", &H::fastzoom),
    rl("$FILLETRAD", &H::filletrad),
    num("$FILLMODE", &H::fillmode),
    num("$GRIDMODE", &H::gridmode),
    pt2("$GRIDUNIT", &H::gridunit),
    num("$HANDLING", &H::handling),
    V{.name = "$HANDSEED", .kind = K::Handle, .code = 5, .handle = &H::handseed},
    pt3("$INSBASE", &H::insbase),
    num("$LIMCHECK", &H::limcheck),
    pt2("$LIMMAX", &H::limmax),
    pt2("$LIMMIN", &H::limmin),
    rl("$LTSCALE", &H::ltscale),
    num("$LUNITS", &H::lunits),
    num("$LUPREC", &H::luprec),
    num("$MAXACTVP", &H::maxactvp),
    txt("$MENU", 1, &H::menu),
    num("$MIRRTEXT", &H::mirrtext),
    num("$ORTHOMODE", &H::orthomode),
    num("$OSMODE", &H::osmode),
    num("$PDMODE", &H::pdmode),
    rl("$PDSIZE", &H::pdsize),
    rl("$PELEVATION", &H::pelevation),
    pt3("$PEXTMAX", &H::pextmax),
    pt3("$PEXTMIN", &H::pextmin),
    num("$PLIMCHECK", &H::plimcheck),
    pt2("$PLIMMAX", &H::plimmax),
    pt2("$PLIMMIN", &H::plimmin),
    num("$PLINEGEN", &H::plinegen),
    rl("$PLINEWID", &H::plinewid),
    num("$PSLTSCALE", &H::psltscale),
    txt("$PUCSNAME", 2, &H::pucsname),
    pt3("$PUCSORG", &H::pucsorg),
    pt3("$PUCSXDIR", &H::pucsxdir),
    pt3("$PUCSYDIR", &H::pucsydir),
    num("$QTEXTMODE", &H::qtextmode),
    num("$REGENMODE", &H::regenmode),
    num("$SHADEDGE", &H::shadedge),
    num("$SHADEDIF", &H::shadedif),
    rl("$SKETCHINC", &H::sketchinc),
    num("$SKPOLY", &H::skpoly),
    rl("$SNAPANG", &H::snapang, 50),
    pt2("$SNAPBASE", &H::snapbase),
    num("$SNAPISOPAIR", &H::snapisopair),
    num("$SNAPMODE", &H::snapmode),
    num("$SNAPSTYLE", &H::snapstyle),
    pt2("$SNAPUNIT", &H::snapunit),
    num("$SPLFRAME", &H::splframe),
    num("$SPLINESEGS", &H::splinesegs),
    num("$SPLINETYPE", &H::splinetype),
    num("$SURFTAB1", &H::surftab1),
    num("$SURFTAB2", &H::surftab2),
    num("$SURFTYPE", &H::surftype),
    num("$SURFU", &H::surfu),
    num("$SURFV", &H::surfv),
    rl("$TDCREATE", &H::tdcreate),
    rl("$TDINDWG", &H::tdindwg),
    rl("$TDUPDATE", &H::tdupdate),
    rl("$TDUSRTIMER", &H::tdusrtimer),
    rl("$TEXTSIZE", &H::textsize),
    txt("$TEXTSTYLE", 7, &H::textstyle),
    rl("$THICKNESS", &H::thickness),
    num("$TILEMODE", &H::tilemode),
    rl("$TRACEWID", &H::tracewid),
    txt("$UCSNAME", 2, &H::ucsname),
    pt3("$UCSORG", &H::ucsorg),
    pt3("$UCSXDIR", &H::ucsxdir),
    pt3("$UCSYDIR", &H::ucsydir),
    num("$UNITMODE", &H::unitmode),
    num("$USERI1", &H::useri1),
    num("$USERI2", &H::useri2),
    num("$USERI3", &H::useri3),
    num("$USERI4", &H::useri4),
    num("$USERI5", &H::useri5),
    rl("$USERR1", &H::userr1),
    rl("$USERR2", &H::userr2),
    rl("$USERR3", &H::userr3),
    rl("$USERR4", &H::userr4),
    rl("$USERR5", &H::userr5),
    num("$USRTIMER", &H::usrtimer),
    pt2("$VIEWCTR", &H::viewctr),
    pt3("$VIEWDIR", &H::viewdir),
    rl("$VIEWSIZE", &H::viewsize),
    num("$VISRETAIN", &H::visretain),
    num("$WORLDVIEW", &H::worldview),
};

// Linear search by exact, case-sensitive name. The pointer refers to the static table and stays
// valid; null means that the variable is unknown and its values are dropped.
const V* findVariable(std::string_view name) {
    // Older writers of this toolkit spelled the two point variables with a suffix.
    if (name == "$SNAPUNIT_X")
        name = "$SNAPUNIT";
    else if (name == "$INSBASE_X")
        name = "$INSBASE";
    for (const V& v : kVariables)
        if (v.name == name)
            return &v;
    return nullptr;
}

/// The values of one variable as they came: a text, an integer, or up to three coordinates.
struct Values {
    // Counts every group after the name, including those whose code belongs to no class below, so
    // a stray extra group makes a single-valued text or integer variable fail its check.
    int count = 0;
    // Class of the latest group that could be classed. It stays `None` when there was none, which
    // no case in `store` accepts.
    enum { None, Text, Integer, Real } last = None;
    QString text;
    int integer = 0;
    std::array<std::optional<double>, 3> coords;
    // Kept apart from `coords` because scalar codes are no axis: 40 gives 40 / 10 - 1 = 3 and 50
    // gives 4, both outside the three coordinates.
    std::optional<double> firstReal;
};

// Checks the shape before touching `header`, so a refused value changes nothing.
void store(const V& v, const Values& values, Header& header) {
    switch (v.kind) {
    case K::Text:
        // An empty text counts as not given: an empty `$CLAYER` leaves the default layer "0" in
        // place.
        if (values.count != 1 || values.last != Values::Text || values.text.isEmpty())
            return;
        if (v.text)
            header.*v.text = values.text;
        else
            header.current_dimstyle.*v.dimText = values.text;
        return;
    case K::Integer:
    case K::Colour: {
        if (values.count != 1 || values.last != Values::Integer)
            return;
        // Dimension colours leave here, so the `dimInteger` branch further down sees plain
        // integers alone.
        if (v.kind == K::Colour && v.dimInteger) {
            readDimStyleColor(header.current_dimstyle, v.dimInteger, values.integer);
            return;
        }
        // The file's colour number is turned into the internal one, so a 7 under `$CECOLOR` is
        // held as 0. Storing the raw number would mix the two numberings.
        const int value = v.kind == K::Colour ? internalColorFromFile(values.integer) : values.integer;
        if (v.integer)
            header.*v.integer = value;
        else
            header.current_dimstyle.*v.dimInteger = value;
        return;
    }
    case K::Real:
        // Up to three numbers are tolerated and the first one that could be read wins. `firstReal`
        // is empty when each was blank or refused by `real()`.
        if (values.count < 1 || values.count > 3 || values.last != Values::Real || !values.firstReal)
            return;
        if (v.real)
            header.*v.real = *values.firstReal;
        else
            header.current_dimstyle.*v.dimReal = *values.firstReal;
        return;
    case K::Handle: return;
    case K::Point2:
    case K::Point3: {
        if (values.count < 1 || values.count > 3 || values.last != Values::Real)
            return;
        // A coordinate that the file leaves out keeps its value.
        Vec3& p = header.*v.point;
        if (values.coords[0])
            p.x = *values.coords[0];
        if (values.coords[1])
            p.y = *values.coords[1];
        // A two-coordinate variable may come with a third number; it is passed over so that z
        // stays 0.
        if (v.kind == K::Point3 && values.coords[2])
            p.z = *values.coords[2];
        return;
    }
    }
}

}  // namespace

// The span views the static table, so callers may keep it.
std::span<const Header::Variable> Header::variables() {
    return kVariables;
}

// Expects the reader on the section's name and leaves it on the first group that is neither a
// variable name nor a value, normally the code 0 that ends the section.
int readHeaderSection(GroupReader& in, Header& header) {
    int taken = 0;
    if (!in.next())
        return 0;
    while (in.code() == 9) {
        const std::string name(in.value());
        Values values;
        // Stopping on code 9 leaves the reader on the next variable's name, which the outer loop
        // uses without another `next()`. Code 0 ends both loops.
        while (in.next() && in.code() != 9 && in.code() != 0) {
            ++values.count;
            const int code = in.code();
            // The code range decides the class before the name is looked up, so unknown variables
            // are read through in the same way and the stream stays in step.
            if (code < 10 || code == 999) {
                values.last = Values::Text;
                values.text = in.text();
            } else if ((code >= 10 && code < 60) || (code >= 210 && code < 240)) {
                values.last = Values::Real;
                // The axis comes from the code: 10, 20, 30 (and 11, 21 ...) are x, y, z.
                const int axis = code >= 210 ? (code - 210) / 10 : (code / 10) - 1;
                // A blank or non-finite number sets nothing, yet it has been counted. If an axis
                // comes twice, the later number replaces the earlier one; `firstReal` keeps the
                // first.
                if (const auto r = in.real()) {
                    if (!values.firstReal)
                        values.firstReal = *r;
                    if (axis >= 0 && axis < 3)
                        values.coords[static_cast<std::size_t>(axis)] = *r;
                }
            } else if (code >= 60 && code < 80) {
                values.last = Values::Integer;
                // A blank integer becomes 0 here, unlike a blank real, which leaves the field
                // alone.
                values.integer = in.integer().value_or(0);
            }
        }
        // $HANDSEED is never taken: handles of a read drawing are counted afresh.
        if (const V* v = findVariable(name); v && v->kind != K::Handle && values.count > 0) {
            // The return value counts known variables that had at least one group, also when
            // `store` then refused the value.
            store(*v, values, header);
            ++taken;
        }
        // At the end of the stream the last code is kept and may still be 9, while `next()` keeps
        // failing; without this the loop would never finish. The test follows `store`, so the last
        // variable of a truncated file still counts.
        if (in.atEnd())
            break;
    }
    // Overrides whatever `$HANDLING` the file gave, so it has to come after the loop.
    header.handling = 1;
    return taken;
}

}  // namespace cadkit
