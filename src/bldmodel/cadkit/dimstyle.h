/// A dimension style: a name and the dimensioning variables. Inside the toolkit only the name, the
/// decimal places and the colours are interpreted; the rest is kept and written back as read.
#pragma once

#include <QString>

#include <cstdint>

namespace cadkit {

class GroupReader;
class GroupWriter;

struct DimStyle {
    std::uint32_t handle = 0;  ///< 105
    QString name = QStringLiteral("NONAME");
    int flags = 0;
    QString dimpost, dimapost, dimblk, dimblk1, dimblk2;
    double dimscale = 1.0;
    double dimasz = 0.18;
    double dimexo = 0.0625;
    double dimdli = 0.38;
    double dimexe = 0.18;
    double dimrnd = 0;
    double dimdle = 0;
    double dimtp = 0;
    double dimtm = 0;
    double dimtxt = 0.18;
    double dimcen = 0.09;
    double dimtsz = 0;
    double dimaltf = 25.4;
    double dimlfac = 1.0;
    double dimtvp = 0;
    double dimtfac = 1.0;
    double dimgap = 0.09;
    int dimtol = 0;
    int dimlim = 0;
    int dimtih = 1;
    int dimtoh = 1;
    int dimse1 = 0;
    int dimse2 = 0;
    int dimtad = 0;
    int dimzin = 0;
    int dimalt = 0;
    int dimaltd = 2;
    int dimtofl = 0;
    int dimsah = 0;
    int dimtix = 0;
    int dimsoxd = 0;
    int dimclrd = 0;  ///< internal colour numbers
    int dimclre = 0;
    int dimclrt = 0;
    /// Which of the three colours (1 line, 2 extension lines, 4 text) a file gave as white. White is held as 0,
    /// as a new style's "by block" default is; the mark lets a white colour read be written back as white.
    std::uint8_t white_read = 0;
    int dimunit = 2;
    int dimdec = 4;
    int dimtdec = 4;
    int dimaltu = 2;
    int dimaltz = 0;
    int dimalttd = 2;
    std::uint32_t dimtxsty = 0;  ///< handle of the text style; the header keeps its name
    int dimaunit = 0;
    int dimjust = 0;
    int dimsd1 = 0;
    int dimsd2 = 0;
    int dimtolj = 1;
    int dimtzin = 0;
    int dimalttz = 0;
    int dimfit = 3;
    int dimupt = 0;
};

/// A colour as a file holds it, turned internal: 7 becomes 0 and 0 (by block) becomes 9008.
int internalColorFromFile(int number);
/// A dimension style's colour as written: the display colours 9000-9007 as their index colours and "by block"
/// (9008) as 0; every other number as it is, 0 too, which is the default of a new style and stands for "by block"
/// in the file.
int wq_dxf_dimstyle_color(int internal);
/// Stores a colour of the style (`dimclrd`, `dimclre` or `dimclrt`) as read from a file, and notes whether it was
/// white.
void readDimStyleColor(DimStyle& style, int DimStyle::*member, int fileValue);
/// A colour of the style as written: through `wq_dxf_dimstyle_color`, except that a white colour read (held as 0
/// and still 0) is written as white again rather than as "by block".
int writtenDimStyleColor(const DimStyle& style, int DimStyle::*member);

/// Applies one group of a DIMSTYLE record; false for a code it does not know.
bool readDimStyleGroup(DimStyle& style, const GroupReader& in);
/// One DIMSTYLE record, its codes bare.
void writeDimStyle(GroupWriter& out, const DimStyle& style);

}  // namespace cadkit
