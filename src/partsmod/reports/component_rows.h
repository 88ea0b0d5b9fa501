/// The rows of the component reports, read from a component database before anything is laid out. Each reader
/// recalculates the elements it reads, so that no stale value is printed, and leaves the recordsets where it found
/// them.
#pragma once

#include "partsmod/data_context.h"

namespace partsmod::rows {

struct Material {
    int group = 0;
    QString name;
    double density = 0;  ///< kg/m³
    double lambda = 0;   ///< W/(m·K)
    double mu = 0;       ///< vapour diffusion resistance factor
};

/// The whole table, in its order.
std::vector<Material> materials(const CBTData_t_& BTData, ZqDbKind_t_ kind);

struct SummaryLine {
    QString name;
    QString shortName;
    double weight = 0;      ///< kg/m²
    double uValue = 0;      ///< W/(m²·K)
    double uCorrected = 0;  ///< with the surcharges of DIN 4701, W/(m²·K)
};

struct SummaryTable {
    BtElemGroup_t_ group{};
    std::vector<SummaryLine> lines;
};

/// One table for each element group that has elements, from the outer walls to the element groups.
std::vector<SummaryTable> summary(const CBTData_t_& BTData, ZqDbKind_t_ kind);

/// The elements of a group that have rows in `details`, in the order of those rows; with `onlyShortName` that one
/// if it has rows. A blank short name, as the row for a new element has, names no element.
QStringList elementsWithDetails(const RecordsetPtr& details, BtElemGroup_t_ group,
                                const std::optional<QString>& onlyShortName = std::nullopt);

struct ElementHead {
    QString shortName;
    QString name;
};

struct Climate {
    double temperature = 0;  ///< °C
    double humidity = 0;     ///< %
};

struct Layer {
    int line = 0;
    QString material;
    double thickness = 0;   ///< mm
    double lambda = 0;      ///< W/(m·K)
    double resistance = 0;  ///< m²·K/W; 0 where λ is 0
    double tInside = 0;     ///< at the inner face, °C
    double tOutside = 0;    ///< at the outer face, °C
    double pressure = 0;    ///< at the inner face, Pa
    double saturation = 0;  ///< at the inner face, Pa
    double sd = 0;          ///< the layer's equivalent air thickness, m
};

struct Wall {
    ElementHead head;
    double rInside = 0;  ///< m²·K/W
    double rOutside = 0;
    Climate insideWinter, outsideWinter, insideSummer, outsideSummer;
    double hoursWinter = 0;
    double hoursSummer = 0;
    std::vector<Layer> layers;
    double uValue = 0;       ///< W/(m²·K)
    double condensate = 0;   ///< kg/m²
    double evaporation = 0;  ///< kg/m²
    partscalc::DiffusionResults results;
};

Wall wall(const CBTData_t_& BTData, ZqDbKind_t_ kind, BtElemGroup_t_ group, const QString& shortName);

struct PartialArea {
    QString name;  ///< of the element it refers to; empty if there is none
    QString shortName;
    double length = 0;  ///< m
    double width = 0;   ///< m
    double area = 0;    ///< m²
    double share = 0;   ///< %
};

struct MultiSurface {
    ElementHead head;
    std::vector<PartialArea> areas;
    double uValue = 0;  ///< W/(m²·K)
};

MultiSurface multiSurface(const CBTData_t_& BTData, ZqDbKind_t_ kind, const QString& shortName);

struct Member {
    int line = 0;
    QString kind;       ///< the short part of the element type, "AW "
    QString shortName;  ///< of the element
    QString direction;  ///< "N", "HO "
    double tilt = 0;    ///< degrees
    int count = 0;
    double width = 0;    ///< m
    double height = 0;   ///< m
    double area = 0;     ///< of one, m²
    QString deducted;    ///< "- " if the area is taken off the next row
    double netArea = 0;  ///< m²
    double uValue = 0;   ///< W/(m²·K)
};

struct ElementGroup {
    ElementHead head;
    std::vector<Member> members;
};

ElementGroup elementGroup(const CBTData_t_& BTData, ZqDbKind_t_ kind, const QString& shortName);

struct Window {
    ElementHead head;
    double width = 0;       ///< m
    double height = 0;      ///< m
    double frameShare = 0;  ///< %
    double uValue = 0;      ///< W/(m²·K)
    double g = 0;
    int horizontalJoints = 0;
    int verticalJoints = 0;
    double jointLength = 0;          ///< m
    double sunCorrection = 0;        ///< W/(m²·K)
    double jointPermeability = 0;    ///< m³/(h·m·Pa^⅔)
    double shutterPermeability = 0;  ///< m³/(h·m·Pa^⅔)
    double strapPermeability = 0;    ///< m³/(h·Pa^⅔)
    double ventPermeability = 0;     ///< m³/(h·Pa^⅔)
    double glazingFactor = 0;
    double glazingConvection = 0;  ///< %
    double exponent = 0;
    double shadeFactor = 0;
    double shadeConvection = 0;  ///< %
    QString shadePosition;       ///< "Innen", "Aussen", "Kein" or nothing
};

Window window(const CBTData_t_& BTData, ZqDbKind_t_ kind, const QString& shortName);

}  // namespace partsmod::rows
