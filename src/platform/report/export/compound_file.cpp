/*
 * Wraps one stream in a compound file that is built wholly in memory. The sizes of all parts are
 * settled first, because the header already names the sectors where they begin. Then the parts are
 * appended strictly in the order of their sector numbers. The header fills 512 bytes itself, so
 * sector n starts at byte (n + 1) * 512.
 */
#include "platform/report/export/compound_file.h"

#include "platform/core/encoding.h"
#include "platform/report/export/bytes.h"

namespace report {
namespace {

constexpr std::uint32_t sectorSize = 512;
constexpr std::uint32_t linksPerSector = sectorSize / 4;
/// Shorter streams would have to be kept in a second, finer file system.
constexpr std::uint32_t leastStreamSize = 4096;
/// The header lists this many sectors of the allocation table; index sectors list the rest.
constexpr std::uint32_t tableSectorsInHeader = 109;

constexpr std::uint32_t none = 0xFFFFFFFF;
constexpr std::uint32_t endOfChain = 0xFFFFFFFE;
constexpr std::uint32_t tableSector = 0xFFFFFFFD;
constexpr std::uint32_t indexSector = 0xFFFFFFFC;

enum EntryType { Unused = 0, Stream = 2, Root = 5 };

std::uint32_t sectorsFor(std::uint32_t count, std::uint32_t perSector) {
    return (count + perSector - 1) / perSector;
}

// An entry has 128 bytes, so four fill a sector. The name may have at most 31 characters, as its
// field has 64 bytes including the closing zero and longer names are not cut here. Its length
// counts bytes with that zero: 18 for "Workbook".
QByteArray directoryEntry(const QString& name, EntryType type, std::uint32_t child, std::uint32_t start,
                          std::uint32_t size) {
    constexpr int black = 1;
    Bytes entry;
    entry.raw(core::toUtf16LE(name).leftJustified(64, '\0')).u16(name.isEmpty() ? 0 : 2 * (name.size() + 1));
    entry.u8(type).u8(black).u32(none).u32(none).u32(child);
    return entry.zeros(36).u32(start).u32(size).u32(0).data;  // class, state and times stay empty
}

}  // namespace

QByteArray compoundFile(const QString& streamName, QByteArray stream) {
    // In the order of the file: the stream, the directory, the allocation table and its index.
    const std::uint32_t directory = sectorsFor(std::max<std::uint32_t>(stream.size(), leastStreamSize), sectorSize);
    stream = stream.leftJustified(qsizetype{directory} * sectorSize, '\0');
    std::uint32_t tables = 1;
    std::uint32_t indexes = 0;
    // The table has links for its own sectors and the index too, so adding one can call for more.
    // With directory = 126 one table sector just suffices (128 links); with 127 a second is
    // needed.
    while (tables * linksPerSector < directory + 1 + tables + indexes) {
        ++tables;
        // The last link of an index sector leads to the next one, which leaves 127 for table
        // sectors.
        indexes = sectorsFor(tables - std::min(tables, tableSectorsInHeader), linksPerSector - 1);
    }
    const std::uint32_t firstTable = directory + 1;
    const std::uint32_t firstIndex = firstTable + tables;

    Bytes file;
    std::uint32_t listed = 0;
    // The count in listed runs on from the header into the index sectors; places beyond the last
    // table sector are filled with none.
    const auto listTables = [&](std::uint32_t count) {
        for (std::uint32_t i = 0; i < count; ++i, ++listed)
            file.u32(listed < tables ? firstTable + listed : none);
    };
    file.raw(QByteArray::fromHex("D0CF11E0A1B11AE1")).zeros(16);
    file.u16(0x3E).u16(3).u16(0xFFFE).u16(9).u16(6).zeros(10);  // version, byte order, sector sizes as powers of two
    file.u32(tables).u32(directory).u32(0).u32(leastStreamSize).u32(endOfChain).u32(0);
    file.u32(indexes > 0 ? firstIndex : endOfChain).u32(indexes);
    listTables(tableSectorsInHeader);

    file.raw(stream);
    file.raw(directoryEntry("Root Entry", Root, 1, endOfChain, 0));
    file.raw(directoryEntry(streamName, Stream, none, 0, stream.size()));
    // Two unused entries fill up the directory's sector, so that the table starts on a sector
    // boundary.
    file.raw(directoryEntry({}, Unused, none, 0, 0).repeated(2));

    // With directory = 8, sectors 0 to 6 link to their successors, while 7 ends the stream and 8
    // ends the directory.
    for (std::uint32_t sector = 0; sector < tables * linksPerSector; ++sector)
        file.u32(sector + 1 < directory          ? sector + 1
                 : sector < firstTable           ? endOfChain
                 : sector < firstIndex           ? tableSector
                 : sector < firstIndex + indexes ? indexSector
                                                 : none);
    for (std::uint32_t index = 1; index <= indexes; ++index) {
        listTables(linksPerSector - 1);
        file.u32(index < indexes ? firstIndex + index : endOfChain);
    }
    return file.data;
}

}  // namespace report
