/// Nets of the earlier program generation, kept in binary ".rdb" files: a header with the version and the record
/// counts, then the tree elements, cubes, the net, and the pipe, radiator, valve, component and pump records, and
/// an optional block of info lines. Reading turns them into elements of the current model.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace pipecalc {

class RcNetElemList_t_;

/// The record kinds of a file, in the order their blocks follow the header.
enum RdbRecordKind_t_ : std::int32_t {
    RdbRecord_Tree = 0,
    RdbRecord_Cube = 1,
    RdbRecord_Net = 2,
    RdbRecord_Pipe = 3,
    RdbRecord_Radiator = 4,
    RdbRecord_Valve = 5,
    RdbRecord_Component = 6,
    RdbRecord_Pump = 7,
    RdbRecord_Info = 8,
    RdbRecord_Header = 9,
};

/// The name of a record kind as a fault names it.
QString rdbRecordName(RdbRecordKind_t_ kind);

/// The sizes the layout gives each record, by the file's version.
struct RdbLayout {
    static constexpr std::uint32_t headerSize = 62;
    static constexpr std::int16_t firstVersion = 100;
    static constexpr std::int16_t lastVersion = 103;
    static std::uint32_t treeSize(std::int16_t version) { return version == 100 ? 478 : 490; }
    static constexpr std::uint32_t cubeSize = 108;
    static constexpr std::uint32_t netSize = 135;
    static constexpr std::uint32_t pipeSize = 84;
    static std::uint32_t radiatorSize(std::int16_t version) { return version >= 102 ? 147 : 135; }
    static std::uint32_t valveSize(std::int16_t version) { return version >= 103 ? 328 : 116; }
    static constexpr std::uint32_t componentSize = 58;
    static constexpr std::uint32_t pumpSize = 66;
};

/// The catalogue indices of records 100 and 110 of a valve type, found by manufacturer, product and type text.
struct RdbValveIndices {
    std::int16_t i100 = 0;
    std::int16_t i110 = 0;
};
using RdbValveLookup =
    std::function<std::optional<RdbValveIndices>(const QString& maker, const QString& product, const QString& type)>;

/// Reads the old net in `data` into `list`, which must be empty. Every count and every field is checked against
/// the size of the data first: a short or inconsistent file fails (the base library's error naming the record
/// kind and its index), and the list then stays empty. Versions other than 100 to 103 are refused. `valves`
/// answers the catalogue indices of valves whose file does not carry them; without it they stay 0.
void readRdbNet(const QByteArray& data, RcNetElemList_t_& list, const RdbValveLookup& valves = {});
/// The same for a file.
void readRdbNetFile(const QString& path, RcNetElemList_t_& list, const RdbValveLookup& valves = {});

}  // namespace pipecalc
