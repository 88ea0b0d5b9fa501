/*
 * Holds the fixed catalogues of plane shapes and solids and finds a shape by its stored kind. Each
 * entry joins a formula with the dimensions that occur in it as variables, and `Part::of` copies
 * both into a new part. Pictures are found through the entry's key, so an unknown kind gets the
 * picture of the user-defined shape.
 */
#include "uikit/calculator/shapes.h"

namespace uikit {
namespace {

using Dimension = Shape::Dimension;

// The name is the variable used in the formulas. Several of these constants share one, such as a
// for base and depth, so two of the same name must not meet in one shape.
constexpr Dimension base{"a", "[m] Grundseite"};
constexpr Dimension top{"b", "[m] Deckseite"};
constexpr Dimension depth{"a", "[m] Tiefe"};
constexpr Dimension width{"b", "[m] Breite"};
constexpr Dimension height{"h", "[m] Höhe"};
constexpr Dimension sideHeight{"h1", "[m] Seitenhöhe"};
constexpr Dimension fullHeight{"h2", "[m] Gesamthöhe"};
constexpr Dimension radius{"r", "[m] Radius"};
constexpr Dimension diameter{"d", "[m] Durchmesser"};
constexpr Dimension lowerDepth{"a", "[m] Tiefe unten"};
constexpr Dimension upperDepth{"c", "[m] Tiefe oben"};

// A wall with the whole of a gable has the same area as one with its stretched half.
constexpr const char* withTrapezium = "a * h1 + (a + b) / 2 * (h2 - h1)";
// With a = 4, h1 = 2 and h2 = 5 this gives 4 * (2 + 1.5) = 14.
constexpr const char* withTriangle = "a * (h1 + (h2 - h1) / 2)";
// A half ellipse over the width a and a quarter ellipse with a as its half-axis both cover PI * a
// * (h2 - h1) / 4.
constexpr const char* withArch = "a * (h1 + PI * (h2 - h1) / 4)";

// Must be defined before the two catalogues, which copy it when they are initialised.
const Shape userDefined{userDefinedKind, "Benutzerdefiniert", "user", "", {}};

const std::vector<Shape> areas = {
    {2, "Rechteck", "recht", "b * h", {{"b", "[m]  Breite"}, {"h", "[m]  Höhe"}}},
    {3, "Trapez", "trapez", "(a + b) / 2 * h", {base, top, height}},
    {4, "Dreieck", "dreieck", "(b * h) / 2", {{"b", "[m] Grundseite"}, height}},
    {5, "Parallelogramm", "parallelo", "a * h", {base, height}},
    {6, "Kreis", "kreis", "PI * r^2", {radius}},
    {7, "Kreisausschnitt", "kreisSeg", "(PI * r^2 * phi) / 360", {{"phi", "[°]  Öffnungswinkel"}, radius}},
    {8,
     "Kreisabschnitt",
     "kreisAb",
     "r^2 / 2 * (((PI * phi) / 180) - sin(phi))",
     {{"phi", "[°] Öffnungswinkel"}, radius}},
    {9, "Ellipse", "ellipse", "PI * a * b", {{"a", "[m] gr. Halbachse"}, {"b", "[m] kl. Halbachse"}}},
    {10, "Rechteck + Trapez", "trapezFr", withTrapezium, {base, top, sideHeight, fullHeight}},
    {11, "Rechteck + halbes Trapez", "trapezFrH", withTrapezium, {base, top, sideHeight, fullHeight}},
    {12, "Rechteck + Dreieck", "dreieckFr", withTriangle, {base, sideHeight, fullHeight}},
    {13, "Rechteck + rechtwinkliges Dreieck", "dreieckFrH", withTriangle, {base, sideHeight, fullHeight}},
    {14, "Rechteck + Halbellipse", "kreisFr", withArch, {base, sideHeight, fullHeight}},
    {15, "Rechteck + Viertelellipse", "kreisFrH", withArch, {base, sideHeight, fullHeight}},
    userDefined,
};

// The kinds are stored in documents, so they must stay as they are and differ from those of the
// areas; the order here is only for display. In the truncated pyramid g is the height up to the
// missing tip: a = b = 4, c = d = 2, h = 3 and g = 6 give (96 - 12) / 3 = 28. In the spherical cap
// d is the diameter of the cut face, not of the sphere.
const std::vector<Shape> solids = {
    {16, "Quader", "quader", "a * b * h", {depth, width, height}},
    {19, "Prisma", "prisma", "(a * b * h) / 2", {depth, width, height}},
    {20, "Walmdach", "obelisk", "b * h * (c / 2 + (a - c) / 3)", {lowerDepth, width, upperDepth, height}},
    {17, "Pyramide", "pyramide", "(a * b * h) / 3", {depth, width, height}},
    {18,
     "Pyramidenstumpf",
     "pyraSt",
     "(a * b * g - c * d * (g - h)) / 3",
     {lowerDepth, {"b", "[m] Breite unten"}, height, upperDepth, {"d", "[m] Breite oben"}, {"g", "[m] Gesamthöhe"}}},
    {21, "Zylinder", "zylinder", "(PI * d^2 * h) / 4", {diameter, height}},
    {24, "Kegel", "kegel", "(PI * d^2 * h) / 12", {diameter, height}},
    {25,
     "Kegelstumpf",
     "kegelSt",
     "(PI * h * (D^2 + D * d + d^2)) / 12",
     {{"D", "[m] Durchmesser unten"}, {"d", "[m] Durchmesser oben"}, height}},
    // In these two, h is the diameter of the whole cylinder, as their drawings show.
    {22, "Halbzylinder", "zylindH", "(PI * a * h^2) / 8", {depth, height}},
    {23, "Viertelzylinder", "zylindV", "(PI * a * h^2) / 16", {depth, height}},
    {26, "Halbkugel", "kugelH", "(PI * d^3) / 12", {diameter}},
    {27, "Kugelabschnitt", "kugelAb", "(PI * h * (3 * d^2 / 4 + h^2)) / 6", {diameter, height}},
    userDefined,
};

}  // namespace

const std::vector<Shape>& shapeCatalogue(Measure measure) {
    return measure == Measure::Area ? areas : solids;
}

// Searches both catalogues, so the caller need not know the measure. This works because a kind
// occurs in one of them only, apart from the user-defined shape, which is the same in both.
const Shape& shapeOfKind(int kind) {
    for (const std::vector<Shape>* catalogue : {&areas, &solids})
        if (const auto found = std::ranges::find(*catalogue, kind, &Shape::kind); found != catalogue->end())
            return *found;
    return userDefined;
}

// Kind 6 gives ":/uikit/shapes/kreis.svg". A new key needs a drawing here and an icon under the
// same name in the icons folder.
QString GetPicturePath(int kind) {
    return QString(":/uikit/shapes/%1.svg").arg(shapeOfKind(kind).pictureKey);
}

QString shapeIconPath(int kind) {
    return QString(":/uikit/shapes/icons/%1.svg").arg(shapeOfKind(kind).pictureKey);
}

}  // namespace uikit
