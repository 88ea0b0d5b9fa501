#include "bldmodel/cadkit/drawing_writer.h"

#include "bldmodel/cadkit/block_io.h"
#include "bldmodel/cadkit/dimstyle.h"
#include "bldmodel/cadkit/drawing.h"
#include "bldmodel/cadkit/kinds.h"
#include "bldmodel/cadkit/table_io.h"

#include <array>

namespace cadkit {
namespace {

/// The header variables in the order of the Release 12 reference.
constexpr std::array<std::string_view, 134> kWrittenVariables{
    "$ACADVER",     "$INSBASE",    "$EXTMIN",    "$EXTMAX",    "$LIMMIN",     "$LIMMAX",    "$ORTHOMODE",
    "$REGENMODE",   "$FILLMODE",   "$QTEXTMODE", "$MIRRTEXT",  "$DRAGMODE",   "$LTSCALE",   "$OSMODE",
    "$ATTMODE",     "$TEXTSIZE",   "$TRACEWID",  "$TEXTSTYLE", "$CLAYER",     "$CELTYPE",   "$CECOLOR",
    "$DIMSCALE",    "$DIMASZ",     "$DIMEXO",    "$DIMDLI",    "$DIMRND",     "$DIMDLE",    "$DIMEXE",
    "$DIMTP",       "$DIMTM",      "$DIMTXT",    "$DIMCEN",    "$DIMTSZ",     "$DIMTOL",    "$DIMLIM",
    "$DIMTIH",      "$DIMTOH",     "$DIMSE1",    "$DIMSE2",    "$DIMTAD",     "$DIMZIN",    "$DIMBLK",
    "$DIMASO",      "$DIMSHO",     "$DIMPOST",   "$DIMAPOST",  "$DIMALT",     "$DIMALTD",   "$DIMALTF",
    "$DIMLFAC",     "$DIMTOFL",    "$DIMTVP",    "$DIMTIX",    "$DIMSOXD",    "$DIMSAH",    "$DIMBLK1",
    "$DIMBLK2",     "$DIMSTYLE",   "$DIMCLRD",   "$DIMCLRE",   "$DIMCLRT",    "$DIMTFAC",   "$DIMGAP",
    "$LUNITS",      "$LUPREC",     "$SKETCHINC", "$FILLETRAD", "$AUNITS",     "$AUPREC",    "$MENU",
    "$ELEVATION",   "$PELEVATION", "$THICKNESS", "$LIMCHECK",  "$BLIPMODE",   "$CHAMFERA",  "$CHAMFERB",
    "$SKPOLY",      "$TDCREATE",   "$TDUPDATE",  "$TDINDWG",   "$TDUSRTIMER", "$USRTIMER",  "$ANGBASE",
    "$ANGDIR",      "$PDMODE",     "$PDSIZE",    "$PLINEWID",  "$COORDS",     "$SPLFRAME",  "$SPLINETYPE",
    "$SPLINESEGS",  "$ATTDIA",     "$ATTREQ",    "$HANDLING",  "$HANDSEED",   "$SURFTAB1",  "$SURFTAB2",
    "$SURFTYPE",    "$SURFU",      "$SURFV",     "$UCSNAME",   "$UCSORG",     "$UCSXDIR",   "$UCSYDIR",
    "$PUCSNAME",    "$PUCSORG",    "$PUCSXDIR",  "$PUCSYDIR",  "$USERI1",     "$USERI2",    "$USERI3",
    "$USERI4",      "$USERI5",     "$USERR1",    "$USERR2",    "$USERR3",     "$USERR4",    "$USERR5",
    "$WORLDVIEW",   "$SHADEDGE",   "$SHADEDIF",  "$TILEMODE",  "$MAXACTVP",   "$PLIMCHECK", "$PEXTMIN",
    "$PEXTMAX",     "$PLIMMIN",    "$PLIMMAX",   "$UNITMODE",  "$VISRETAIN",  "$PLINEGEN",  "$PSLTSCALE",
    "$DWGCODEPAGE",
};

/// Variables whose value is written with nine decimals.
bool nineDecimals(std::string_view name) {
    return name == "$TDCREATE" || name == "$TDUPDATE" || name == "$TDINDWG" || name == "$TDUSRTIMER" ||
           name == "$ANGBASE" || name == "$PDSIZE" || name == "$PLINEWID";
}

/// Text variables left out when they hold nothing; the others are written as an empty line.
bool omittedWhenEmpty(std::string_view name) {
    return name == "$TEXTSTYLE" || name == "$CLAYER" || name == "$CELTYPE" || name == "$DIMSTYLE" ||
           name == "$UCSNAME" || name == "$PUCSNAME" || name == "$MENU" || name == "$DWGCODEPAGE";
}

const Header::Variable* variable(std::string_view name) {
    for (const Header::Variable& v : Header::variables())
        if (v.name == name)
            return &v;
    return nullptr;
}

/// The handle seed written: room for the handles that writing the blocks and tables draws.
constexpr std::uint32_t kSeedReserve = 20;
constexpr std::uint32_t kHandlesPerBlock = 3;

void writeVariable(GroupWriter& out, const Drawing& drawing, const Header::Variable& v, bool forceVersion) {
    const Header& h = drawing.header;
    const DimStyle& dim = h.current_dimstyle;
    const auto name = QString::fromLatin1(v.name.data(), static_cast<qsizetype>(v.name.size()));
    switch (v.kind) {
    case HeaderValue::Text: {
        QString value = v.text ? h.*v.text : v.dimText ? dim.*v.dimText : QString();
        if (v.name == "$ACADVER" && (value.isEmpty() || forceVersion))
            value = QString::fromLatin1(kWrittenVersion.data(), static_cast<qsizetype>(kWrittenVersion.size()));
        // A code page named is that of the bytes written, whatever the drawing was read from: texts read from a file
        // of another code page were taken as Windows-1252 and are written so, and a reader that took the file's code
        // page at its word would turn "Señor" into "Seńor". A UTF-8 file goes by its version.
        if (v.name == "$DWGCODEPAGE" && !value.isEmpty() && out.encoding() == Encoding::Windows1252)
            value = QStringLiteral("ANSI_1252");
        if (value.isEmpty() && omittedWhenEmpty(v.name))
            return;
        out.text(9, name);
        out.text(v.code, value);
        return;
    }
    case HeaderValue::Integer:
    case HeaderValue::Colour: {
        int value = v.integer ? h.*v.integer : v.dimInteger ? dim.*v.dimInteger : 0;
        // The dimension style's colours are written as the style's records write them.
        if (v.kind == HeaderValue::Colour)
            value = v.dimInteger ? writtenDimStyleColor(dim, v.dimInteger) : dxfColorNumber(Color{value});
        out.text(9, name);
        out.integer(v.code, value, 6);
        return;
    }
    case HeaderValue::Real: {
        const double value = v.real ? h.*v.real : v.dimReal ? dim.*v.dimReal : 0.0;
        out.text(9, name);
        out.real(v.code, value, nineDecimals(v.name) ? 9 : 6);
        return;
    }
    case HeaderValue::Point2:
    case HeaderValue::Point3: {
        const Vec3 p = v.point ? h.*v.point : Vec3{};
        out.text(9, name);
        out.real(10, p.x);
        out.real(20, p.y);
        if (v.kind == HeaderValue::Point3)
            out.real(30, p.z);
        return;
    }
    case HeaderValue::Handle: {
        const auto blocks = static_cast<std::uint32_t>(drawing.blocks.size());
        out.text(9, name);
        out.handle(v.code, kHandlesPerBlock * blocks + kSeedReserve + h.handseed);
        return;
    }
    }
}

template <class R, class Keep, class Write>
void writeTable(GroupWriter& out, Drawing& drawing, TableKind kind, const NamedList<R>& list, Keep keep, Write write) {
    writeTableStart(out, kind, drawing.nextHandle());
    // The count is that of the records the table holds; the form takes it as the most a reader will meet, and
    // fewer may follow: a viewport that is not active, or a record without a name of its own, is not written.
    out.integer(70, static_cast<long long>(list.size()), 6);
    const auto codes = out.codes();
    out.setCodes(GroupWriter::Codes::Bare);
    for (const R& r : list)
        if (r.name != kNoName && keep(r))
            write(out, r);
    out.setCodes(codes);
    out.text(0, std::string_view("ENDTAB"));
}

void sectionStart(GroupWriter& out, std::string_view name) {
    out.text(0, std::string_view("SECTION"));
    out.text(2, name);
}

void sectionEnd(GroupWriter& out) {
    out.text(0, std::string_view("ENDSEC"));
}

/// The block of the UCS icon belongs to the display and is never written.
const QString kUcsIconBlock = QStringLiteral("WQUCSICON");

}  // namespace

void writeHeaderSection(GroupWriter& out, const Drawing& drawing, bool forceVersion) {
    sectionStart(out, "HEADER");
    for (const std::string_view name : kWrittenVariables)
        if (const Header::Variable* v = variable(name))
            writeVariable(out, drawing, *v, forceVersion);
    sectionEnd(out);
}

void writeTablesSection(GroupWriter& out, Drawing& drawing) {
    const auto all = [](const auto&) { return true; };
    sectionStart(out, "TABLES");
    writeTable(
        out, drawing, TableKind::Vport, drawing.vports, [](const Vport& v) { return v.active == 1 && !v.on_paper; },
        [](GroupWriter& o, const Vport& v) { writeVport(o, v); });
    // Every linetype is written, those the record writer does not take (CONTINUOUS among them) without elements, so
    // that each layer's linetype is in the file.
    writeTable(out, drawing, TableKind::Ltype, drawing.ltypes, all, [](GroupWriter& o, const Ltype& l) {
        if (!writeLtype(o, l))
            writeSolidLtype(o, l);
    });
    // White is held as 0 after reading and written as 7; an off layer keeps its negative colour.
    writeTable(out, drawing, TableKind::Layer, drawing.layers, all,
               [](GroupWriter& o, const Layer& l) { writeLayer(o, l); });
    writeTable(out, drawing, TableKind::Style, drawing.styles, all,
               [](GroupWriter& o, const Style& s) { writeStyle(o, s); });
    writeTable(out, drawing, TableKind::View, drawing.views, all,
               [](GroupWriter& o, const View& v) { writeView(o, v); });
    writeTable(out, drawing, TableKind::Ucs, drawing.ucss, all, [](GroupWriter& o, const Ucs& u) { writeUcs(o, u); });
    writeTable(out, drawing, TableKind::AppId, drawing.appids, all,
               [](GroupWriter& o, const AppId& a) { writeAppId(o, a); });
    writeTable(out, drawing, TableKind::DimStyle, drawing.dimstyles, all,
               [](GroupWriter& o, const DimStyle& d) { writeDimStyle(o, d); });
    sectionEnd(out);
}

void writeBlocksSection(GroupWriter& out, Drawing& drawing) {
    sectionStart(out, "BLOCKS");
    for (const Block& block : drawing.blocks) {
        if (block.name == kUcsIconBlock)
            continue;
        writeBlock(out, block);
        writeBlockEnd(out, drawing, block);
    }
    sectionEnd(out);
}

void writeEntitiesSection(GroupWriter& out, const Drawing& drawing) {
    sectionStart(out, "ENTITIES");
    for (const Entity& entity : drawing.entities())
        writeEntity(out, entity);
    sectionEnd(out);
}

void writeDrawing(GroupWriter& out, Drawing& drawing) {
    // What is written is the Release 12 form, whatever version the drawing was read from: without
    // subclass markers.
    const bool markers = out.subclassMarkers();
    out.setSubclassMarkers(false);
    writeHeaderSection(out, drawing, true);
    writeTablesSection(out, drawing);
    writeBlocksSection(out, drawing);
    writeEntitiesSection(out, drawing);
    out.text(0, std::string_view("EOF"));
    out.setSubclassMarkers(markers);
}

bool saveDrawing(Drawing& drawing, const QString& path, QString* error, std::map<QString, int>* leftOut) {
    GroupWriter out(Encoding::Windows1252);
    writeDrawing(out, drawing);
    if (leftOut)
        *leftOut = out.leftOut();
    return saveGroups(out, path, error);
}

}  // namespace cadkit
