/*
 * Reads and writes the DIMENSION entity as coded groups, and turns lengths into text. Reading
 * fills a local record, partly through special cases and otherwise through the member table, and
 * moves it into the entity once the groups are complete. Writing puts out the groups shared by the
 * kinds first, then a subclass marker with the groups of the kind at hand. A registration object
 * ties both directions and the display function to the entity type. The length formatter stands
 * apart and works from its arguments alone.
 */
#include "bldmodel/cadkit/dimension.h"

#include "bldmodel/cadkit/display.h"
#include "bldmodel/cadkit/kinds.h"
#include "bldmodel/cadkit/members.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace cadkit {
namespace {

// Maps group codes to fields for reading. The switch in `readDimension` sees each group first, so
// a code with a case of its own there does not reach this table.
constexpr Member<Dimension> kDimensionMembers[] = {
    text(2, &Dimension::block_name),          text(3, &Dimension::style_name),
    CADKIT_POINT(Dimension, 10, def_point),   CADKIT_POINT(Dimension, 11, text_point),
    CADKIT_POINT(Dimension, 12, clone_point), CADKIT_POINT(Dimension, 13, def_point2),
    CADKIT_POINT(Dimension, 14, def_point3),  CADKIT_POINT(Dimension, 15, def_point4),
    CADKIT_POINT(Dimension, 16, arc_point),   real(40, &Dimension::leader_length),
    real(50, &Dimension::rotation),           real(51, &Dimension::horiz_direction),
    real(52, &Dimension::oblique_angle),      real(53, &Dimension::text_rotation),
    integer(70, &Dimension::dim_type),
};

bool readDimension(GroupReader& in, Entity& entity) {
    entity.type = EntityType::Dimension;
    Dimension dim;
    const bool complete = readGroups(in, entity, [&](const GroupReader& g) {
        switch (g.code()) {
        case 1:
            // An empty group 1 leaves the text as it was instead of overwriting it.
            if (!g.value().empty())
                dim.text = g.text();
            return true;
        // A blank name is how a dimension without a block of its own is written; it names no block.
        case 2:
            dim.block_name = g.text();
            // Trimming serves only the test: a name with visible characters keeps any blanks
            // around it.
            if (dim.block_name.trimmed().isEmpty())
                dim.block_name.clear();
            return true;
        // A dimension keeps the linetype scale and visibility it was made with.
        case 48:
        case 60: return true;
        default: return readMember<Dimension>(kDimensionMembers, dim, g);
        }
    });
    // An incomplete read drops the local record, so the entity's data is not replaced by a
    // half-filled dimension.
    if (!complete)
        return false;
    entity.data = std::move(dim);
    return true;
}

// The three coordinates lie ten codes apart: a point at 13 is written as groups 13, 23 and 33.
void point(GroupWriter& out, int code, const Vec3& p) {
    out.real(code, p.x);
    out.real(code + 10, p.y);
    out.real(code + 20, p.z);
}

void writeDimension(GroupWriter& out, const Entity& entity) {
    const Dimension* d = entity.as<Dimension>();
    if (!d || entity.type != EntityType::Dimension)
        return;
    out.entityStart("DIMENSION");
    writeCommonGroups(out, entity);
    // `readDimension` turns this single blank back into an empty name, so a dimension without a
    // block survives a round trip.
    if (d->block_name.isEmpty())
        out.text(2, std::string_view(" "));
    else
        out.text(2, d->block_name);
    point(out, 10, d->def_point);
    point(out, 11, d->text_point);
    out.integer(70, d->dim_type, 0);
    // Without a text of its own the dimension shows its measured value; a blank would hide it.
    if (!d->text.isEmpty())
        out.text(1, d->text);
    // An angle left out here reads back as 0, the field's default, so omitting values near zero
    // loses no more than the tolerance.
    if (std::fabs(d->text_rotation) > kTolerance)
        out.real(53, d->text_rotation);
    if (std::fabs(d->horiz_direction) > kTolerance)
        out.real(51, d->horiz_direction);
    out.text(3, d->style_name.isEmpty() ? QStringLiteral("STANDARD") : d->style_name);

    // The subclass groups follow the type; the markers are written bare, as the file form has them.
    const auto marker = [&](std::string_view name) {
        // The current code form is saved and put back around the marker; otherwise the groups
        // after it would be written bare as well.
        const auto codes = out.codes();
        out.setCodes(GroupWriter::Codes::Bare);
        out.text(100, name);
        out.setCodes(codes);
    };
    // Masking off the flags lets a flagged type find its case: 33 is 32 + 1 and counts as aligned,
    // 70 is 64 + 6 and counts as ordinate.
    switch (dim_types::kindOf(d->dim_type)) {
    case dim_types::kRotated:
        marker("AcDbAlignedDimension");
        point(out, 12, d->clone_point);
        point(out, 13, d->def_point2);
        point(out, 14, d->def_point3);
        // Rotated and aligned dimensions share a marker and three points; the rotation and the
        // oblique angle are written only for the rotated kind.
        out.real(50, d->rotation);
        if (std::fabs(d->oblique_angle) > kTolerance)
            out.real(52, d->oblique_angle);
        break;
    case dim_types::kAligned:
        marker("AcDbAlignedDimension");
        point(out, 12, d->clone_point);
        point(out, 13, d->def_point2);
        point(out, 14, d->def_point3);
        break;
    case dim_types::kAngular:
        marker("AcDb3PointAngularDimension");
        point(out, 13, d->def_point2);
        point(out, 14, d->def_point3);
        point(out, 15, d->def_point4);
        point(out, 16, d->arc_point);
        break;
    case dim_types::kDiameter:
        marker("AcDbDiametericDimension");
        point(out, 15, d->def_point4);
        out.real(40, d->leader_length);
        break;
    case dim_types::kRadius:
        marker("AcDbRadialDimension");
        point(out, 15, d->def_point4);
        out.real(40, d->leader_length);
        break;
    case dim_types::kAngular3Point:
        marker("AcDb3PointAngularDimension");
        point(out, 13, d->def_point2);
        point(out, 14, d->def_point3);
        point(out, 15, d->def_point4);
        break;
    case dim_types::kOrdinate:
        marker("AcDbOrdinateDimension");
        point(out, 13, d->def_point2);
        point(out, 14, d->def_point3);
        break;
    // The low three bits can also give 7, which is no known kind; such a dimension ends after the
    // shared groups.
    default: break;
    }
}

const KindRegistration dimensionKind{{.name = "DIMENSION",
                                      .type = EntityType::Dimension,
                                      .read = readDimension,
                                      .write = writeDimension,
                                      .marker = "AcDbDimension",
                                      .display = wq_display_dimension,
                                      .shownIn = shownAtTop | shownInBlock | shownByPointPick | shownByRectPick}};

/// Decimals that a file may ask for; more would only show the noise of a double.
constexpr int kMaxDecimals = 16;

QString fixed(double value, int decimals) {
    // Room for the longest result: a sign, 309 digits of the largest double, the point and 16
    // decimals make 327 characters, so the conversion cannot run out of space.
    char buffer[400];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                 std::clamp(decimals, 0, kMaxDecimals));
    return QString::fromLatin1(buffer, r.ptr - buffer);
}

// Upper case turns the exponent mark into E: 1500 with two decimals gives 1.50E+03.
QString scientific(double value, int decimals) {
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                                 std::clamp(decimals, 0, kMaxDecimals));
    return QString::fromLatin1(buffer, r.ptr - buffer).toUpper();
}

/// A number right-aligned in a field of two columns from 10 on, of one below.
QString field(int value, bool wide) {
    return QString::number(value).rightJustified(wide ? 2 : 1);
}

/// Halves numerator and denominator as long as the numerator is even.
void reduce(int& numerator, int& denominator) {
    // The test for zero ends the loop, as zero would stay even for ever. The denominator divides
    // evenly because callers pass a power of two larger than the numerator: 12/16 becomes 6/8,
    // then 3/4.
    while (numerator != 0 && numerator % 2 == 0) {
        numerator /= 2;
        denominator /= 2;
    }
}

bool isDenominator(int p) {
    return p == 1 || p == 2 || p == 4 || p == 8 || p == 16 || p == 32 || p == 64;
}

}  // namespace

QString formatUnits(int units, int precision, double value) {
    static const QString kInch = QStringLiteral("\"");
    static const QString kZeroFeet = QStringLiteral("0'-0.0\"");
    // A precision that is no usable denominator is taken as a number of decimals in the
    // engineering form: 5.5 in units 4 with precision 3 gives 5'-6.000".
    if ((units == 4 || units == 5) && !isDenominator(precision))
        units = 3;
    // The sign is split off because the feet and inches below are cut from the magnitude; flooring
    // a negative value would move it to the next lower foot.
    const bool negative = value < -kTolerance;
    const QString sign = negative ? QStringLiteral("-") : QString();
    const double magnitude = std::fabs(value);

    switch (units) {
    case 1: return scientific(value, precision);
    case 3: {
        if (isZero(value))
            return kZeroFeet;
        const double feet = std::floor(magnitude);
        // The fraction of a foot becomes inches: 5.75 with two decimals gives 5'-9.00".
        const double inches = 12 * (magnitude - feet);
        if (isZero(feet))
            return sign + QStringLiteral("0'-") + fixed(inches, precision) + kInch;
        if (isZero(inches))
            return sign + fixed(feet, 0) + QStringLiteral("'-0.0\"");
        return sign + fixed(feet, 0) + QStringLiteral("'-") + fixed(inches, precision) + kInch;
    }
    case 4: {
        if (isZero(value))
            return kZeroFeet;
        const double feet = std::floor(magnitude);
        const double fraction = magnitude - feet;
        double wholeInches = 0;
        int numerator = 0;
        int denominator = 0;
        if (!isZero(fraction)) {
            const double inches = 12 * fraction;
            wholeInches = std::floor(inches);
            // The fraction is cut down to a whole number of steps, not rounded. With precision 16,
            // 2.53125 feet leaves 6.375 inches, so n is 6, and 6/16 reduces to 3/8: the text is
            // 2'-6 3/8".
            const int n = static_cast<int>(std::floor(precision * (inches - wholeInches)));
            if (n != 0) {
                numerator = n;
                denominator = precision;
                reduce(numerator, denominator);
            }
        }
        // A length shorter than one step has nothing left to show and gives the zero text without
        // a sign: 0.001 feet is 0.012 inches, less than 1/16.
        if (isZero(feet) && isZero(wholeInches) && numerator == 0)
            return kZeroFeet;
        // Below one foot the feet part is dropped and the sign stands directly before the inches,
        // as in -6 3/8".
        QString text = !isZero(feet) ? sign + fixed(feet, 0) + QStringLiteral("'-") : sign;
        if (!isZero(wholeInches))
            text += fixed(wholeInches, 0) + QLatin1Char(' ');
        if (numerator != 0)
            text += field(numerator, numerator >= 10) + QLatin1Char('/') + field(denominator, denominator >= 10);
        return text + kInch;
    }
    case 5: {
        if (isZero(value))
            return kZeroFeet;
        const double fraction = magnitude - std::floor(magnitude);
        if (isZero(fraction))
            return fixed(value, 0);
        const int n = static_cast<int>(std::floor(precision * fraction));
        // No whole step fits, so the value is rounded to an integer. Only precision 1 can round up
        // here, 2.7 to 3; with a larger denominator the fraction is below a half.
        if (n == 0)
            return fixed(value, 0);
        int numerator = n;
        int denominator = precision;
        reduce(numerator, denominator);
        // The numerator's width follows the count before reduction: 2.5 at precision 64 has n =
        // 32, so the reduced 1 is padded to two columns. The separate sign also keeps values
        // between -1 and 0 negative, as in -0 1/2.
        return sign + fixed(std::floor(magnitude), 0) + QLatin1Char(' ') + field(numerator, n >= 10) +
               QLatin1Char('/') + field(denominator, denominator >= 10);
    }
    // Decimal units end here, and so does any unit number without a case of its own.
    default: return fixed(value, precision);
    }
}

}  // namespace cadkit
