/// The drawing header: the drawing-wide "$" variables of a file's HEADER section, and the toolkit's
/// own drawing state that no file holds (handle counter, generated-name counters, read extents, undo).
#pragma once

#include "bldmodel/cadkit/dimstyle.h"
#include "bldmodel/cadkit/geometry.h"

#include <QString>

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace cadkit {

/// Characters a name field of the header keeps; a longer name is cut.
inline constexpr qsizetype kHeaderNameLength = 31;

/// A point of two coordinates; z stays 0.
using Vec2 = Vec3;

/// Counters of generated record names, in this order.
enum class NameCounter { AppId, DimStyle, Layer, Ltype, Material, MlStyle, Style, Ucs, View, Vport, Fill, Count };

struct Header {
    QString acadver;
    double angbase = 0;
    int angdir = 0;
    int attdia = 0;
    int attmode = 1;
    int attreq = 1;
    int aunits = 0;
    int auprec = 0;
    int axismode = 0;
    Vec2 axisunit;
    int blipmode = 1;
    int cecolor = 256;  ///< internal colour number
    QString celtype = QStringLiteral("BYLAYER");
    double chamfera = 0;
    double chamferb = 0;
    QString clayer = QStringLiteral("0");
    int coords = 1;
    int dimaso = 1;
    int dimsho = 1;
    int dragmode = 2;
    /// Read from the file to choose the code page; as the file said.
    QString dwgcodepage;
    double elevation = 0;
    Vec3 extmax{-1e20, -1e20, -1e20};
    Vec3 extmin{1e20, 1e20, 1e20};
    int fastzoom = 0;
    double filletrad = 0;
    int fillmode = 1;
    int gridmode = 0;
    Vec2 gridunit;
    int handling = 1;
    /// The drawing's handle counter: the next handle handed out.
    std::uint32_t handseed = 0;
    Vec3 insbase;
    int limcheck = 0;
    Vec2 limmax{12, 9, 0};
    Vec2 limmin;
    double ltscale = 1;
    int lunits = 2;
    int luprec = 4;
    int maxactvp = 16;
    QString menu = QStringLiteral("acad");
    int mirrtext = 1;
    int orthomode = 0;
    int osmode = 0;
    int pdmode = 0;
    double pdsize = 0;
    double pelevation = 0;
    Vec3 pextmax{-1e20, -1e20, -1e20};
    Vec3 pextmin{1e20, 1e20, 1e20};
    int plimcheck = 0;
    Vec2 plimmax{12, 9, 0};
    Vec2 plimmin;
    int plinegen = 0;
    double plinewid = 0;
    int psltscale = 1;
    QString pucsname;
    Vec3 pucsorg;
    Vec3 pucsxdir{1, 0, 0};
    Vec3 pucsydir{0, 1, 0};
    int qtextmode = 0;
    int regenmode = 1;
    int shadedge = 1;
    int shadedif = 70;
    double sketchinc = 0.1;
    int skpoly = 0;
    double snapang = 0;
    Vec2 snapbase;
    int snapisopair = 0;
    int snapmode = 0;
    int snapstyle = 0;
    Vec2 snapunit;
    int splframe = 0;
    int splinesegs = 8;
    int splinetype = 6;
    int surftab1 = 6;
    int surftab2 = 6;
    int surftype = 6;
    int surfu = 6;
    int surfv = 6;
    double tdcreate = 0;
    double tdindwg = 0;
    double tdupdate = 0;
    double tdusrtimer = 0;
    double textsize = 0.2;
    QString textstyle = QStringLiteral("STANDARD");
    double thickness = 0;
    int tilemode = 1;
    double tracewid = 0.05;
    QString ucsname;
    Vec3 ucsorg;
    Vec3 ucsxdir{1, 0, 0};
    Vec3 ucsydir{0, 1, 0};
    int unitmode = 0;
    int useri1 = 0, useri2 = 0, useri3 = 0, useri4 = 0, useri5 = 0;
    double userr1 = 0, userr2 = 0, userr3 = 0, userr4 = 0, userr5 = 0;
    int usrtimer = 1;
    Vec2 viewctr;
    Vec3 viewdir;
    double viewsize = 0;
    int visretain = 0;
    int worldview = 1;

    /// Grown by the geometry of every entity read; the view centres on it.
    Box3 reading_extents;
    std::array<int, static_cast<int>(NameCounter::Count)> name_counters{};
    /// Its name is `$DIMSTYLE`, its fields the other dimension variables.
    DimStyle current_dimstyle;
    QString dimtxsty = QStringLiteral("STANDARD");
    /// When 1, the next drawing pass draws only the last entity and clears this.
    int draw_last_only = 0;
    /// Largest number of undo records kept.
    int undo_limit = 10;
    /// 1 while additions and removals of entities are recorded for undo.
    int undo_switch = 0;

    /// The header variables that files carry, in the order they are written.
    struct Variable;
    static std::span<const Variable> variables();

    /// A negative limit is kept as 0. Gives the limit before.
    int setUndoLimit(int limit) {
        const int previous = undo_limit;
        undo_limit = limit < 0 ? 0 : limit;
        return previous;
    }
    /// These switches take only 0 and 1; another value leaves the switch. Each gives the value
    /// the switch had.
    int setQtextmode(int on) { return setSwitch(qtextmode, on); }
    int setLimcheck(int on) { return setSwitch(limcheck, on); }
    int setUndoSwitch(int on) { return setSwitch(undo_switch, on); }

private:
    static int setSwitch(int& field, int on) {
        const int previous = field;
        if (on == 0 || on == 1)
            field = on;
        return previous;
    }
};

/// Kinds of header values. `Colour` is an integer held internal (7 as 0, 0 as 9008); `Handle` is
/// written in hexadecimal and never read.
enum class HeaderValue { Text, Integer, Colour, Real, Point2, Point3, Handle };

/// One "$" variable: its name, the kind of its value, the group code it is written under and the
/// member that holds it (in the header, or in the header's current dimension style). Reader and
/// writer share this table.
struct Header::Variable {
    std::string_view name;
    HeaderValue kind = HeaderValue::Integer;
    int code = 70;
    QString Header::*text = nullptr;
    int Header::*integer = nullptr;
    double Header::*real = nullptr;
    Vec3 Header::*point = nullptr;
    std::uint32_t Header::*handle = nullptr;
    QString DimStyle::*dimText = nullptr;
    int DimStyle::*dimInteger = nullptr;
    double DimStyle::*dimReal = nullptr;
};

class GroupReader;

/// Reads the HEADER section from the group after its name up to its end. Gives the number of
/// variables taken. `$HANDSEED` is not taken: handles are counted afresh.
int readHeaderSection(GroupReader& in, Header& header);

}  // namespace cadkit
