/*
 * Collects drawing commands and their operands in a vector that grows by 1000 words at a time,
 * plays them back through a cursor, and saves or loads them as a 10-byte header plus those
 * packages. A writer calls startWrite and then the add overloads; a reader sets the cursor with
 * startRead or getStartPos, then takes a command with getCommand and its operands with getEnum or
 * getVector. Both sides share eCommand, so the cursor has to be set anew after writing. Except
 * after a skipping load, aWords holds exactly lPackages whole packages.
 */
#include "bldmodel/journal/command_container.h"

#include "bldmodel/records/byte_stream.h"

#include <QtEndian>

#include <algorithm>
#include <istream>
#include <ostream>

namespace bldmodel {

namespace {

QString textOf(Zq3dCommandContainer_t_::ErrorType type) {
    using E = Zq3dCommandContainer_t_::ErrorType;
    switch (type) {
    case E::UnknownVersion: return "unknown version: ";
    case E::Reading: return "error while reading";
    case E::Writing: return "error while writing";
    }
    return "ZQ_UNREACH: Unknown Error_t_::ErrorType";
}

/// Header: version, package count, words used in the last package.
constexpr std::int64_t headerBytes = 10;
constexpr std::int64_t packageBytes = 4 * Zq3dCommandContainer_t_::packageSize;

}  // namespace

// Only the version text leads into a detail: version 99 reads "unknown version: 99" behind the
// prefix.
Zq3dCommandContainer_t_::Error_t_::Error_t_(ErrorType type, const QString& detail, Position where)
    : ClassError(type, "3dCommandContainerError: " + textOf(type) + detail, where) {}

void Zq3dCommandContainer_t_::startWrite() {
    aWords.clear();
    lWritePos = 0;
    lPackages = 0;
}

void Zq3dCommandContainer_t_::add(Zq3dCommand_t_ command) {
    eCommand = command;
    add(std::int32_t(command));
}

void Zq3dCommandContainer_t_::add(const ZqVectorLong_t_& v) {
    add(v.x);
    add(v.y);
    add(v.z);
}

void Zq3dCommandContainer_t_::add(std::int32_t w) {
    // Fresh words hold the end command, so a reader going past the last written word of a
    // part-filled package meets an end. A package filled to its last word has none behind it.
    if (std::size_t(lWritePos) >= aWords.size()) {
        ++lPackages;
        aWords.resize(aWords.size() + packageSize, Zq3dCommand_End);
    }
    aWords[std::size_t(lWritePos++)] = w;
}

void Zq3dCommandContainer_t_::add(std::span<const std::int32_t> words) {
    const std::size_t need = std::size_t(lWritePos) + words.size();
    if (need > aWords.size()) {
        // Rounds up to whole packages: a need of 2500 gives 3499 / 1000 = 3, so 3000 words.
        const std::size_t packages = (need + packageSize - 1) / packageSize;
        aWords.resize(packages * packageSize, Zq3dCommand_End);
        lPackages = std::int32_t(packages);
    }
    std::copy(words.begin(), words.end(), aWords.begin() + lWritePos);
    lWritePos = std::int32_t(need);
}

std::int32_t Zq3dCommandContainer_t_::word(std::int32_t pos) const {
    if (pos < 0 || std::size_t(pos) >= aWords.size())
        throw std::out_of_range("journal position out of range");
    return aWords[std::size_t(pos)];
}

void Zq3dCommandContainer_t_::startRead(std::int32_t pos) {
    lReadPos = pos;
    // Looks at the first word without stepping over it; getCommand reads it again. An empty
    // journal counts as ended, otherwise a position outside the words throws.
    eCommand = aWords.empty() ? Zq3dCommand_End : Zq3dCommand_t_(word(pos));
}

Zq3dCommandContainer_t_::Zq3dCommand_t_ Zq3dCommandContainer_t_::getCommand() {
    // The end is sticky: once seen, further calls return it and leave the cursor alone until
    // eCommand is set anew.
    if (eCommand == Zq3dCommand_End)
        return Zq3dCommand_End;
    eCommand = Zq3dCommand_t_(word(lReadPos));
    ++lReadPos;
    return eCommand;
}

std::int32_t Zq3dCommandContainer_t_::getEnum() {
    const std::int32_t w = word(lReadPos);
    ++lReadPos;
    return w;
}

ZqVectorLong_t_ Zq3dCommandContainer_t_::getVector() {
    const std::int32_t x = getEnum();
    const std::int32_t y = getEnum();
    const std::int32_t z = getEnum();
    return {x, y, z};
}

std::int32_t Zq3dCommandContainer_t_::getStartPos(bool restart) {
    if (restart)
        lReadPos = 0;
    const std::int32_t start = lReadPos;
    if (aWords.empty())
        return start;
    // Walks through one block so that the cursor stops behind its end command, where the next call
    // without restart begins. If the block's first word is already the end, the cursor stays on
    // it.
    startRead(start);
    while (std::size_t(lReadPos) < aWords.size()) {
        const std::int32_t c = getCommand();
        if (c < Zq3dCommand_Layer || c > Zq3dCommand_End)
            ZQ_UNREACH("unknown 3d command");
        if (c == Zq3dCommand_End)
            return start;
        // Steps over the operands: one vector for a point, two for a line, a single word for the
        // rest.
        lReadPos += c == Zq3dCommand_Point ? 3 : (c == Zq3dCommand_Line ? 6 : 1);
    }
    return start;
}

std::ostream& Zq3dCommandContainer_t_::save(std::ostream& out, bool skipBody) {
    if (!out)
        corelib::throwError(Error_t_(ErrorType::Writing));
    if (!skipBody) {
        writeField(out, nVer);
        writeField(out, lPackages);
        // Position 2500 in 3 packages gives 500, a full last package 1000. An empty journal also
        // gives 1000.
        writeField(out, std::int32_t(lWritePos - packageSize * lPackages + packageSize));
        // One block of little-endian words, converted in chunks rather than word by word.
        std::int32_t chunk[packageSize];
        for (std::size_t at = 0; at < aWords.size(); at += packageSize) {
            qToLittleEndian<std::int32_t>(aWords.data() + at, packageSize, chunk);
            out.write(reinterpret_cast<const char*>(chunk), sizeof chunk);
        }
    } else {
        if (lWritePos != skipMark)
            corelib::throwError(Error_t_(ErrorType::UnknownVersion, QString::number(lWritePos)));
        // Counted from the stream's beginning, so the journal has to stand first in it: 3 packages
        // end at 10 + 12000 = 12010.
        out.seekp(std::streamoff(headerBytes + packageBytes * lPackages), std::ios::beg);
    }
    if (!out)
        corelib::throwError(Error_t_(ErrorType::Writing));
    return out;
}

std::istream& Zq3dCommandContainer_t_::load(std::istream& in, bool skipBody) {
    if (!in)
        corelib::throwError(Error_t_(ErrorType::Reading));
    const std::streampos start = in.tellg();
    in.seekg(0, std::ios::end);
    // Includes the header, which is still unread here.
    const std::int64_t available = std::int64_t(in.tellg() - start);
    in.seekg(start);
    std::int16_t version = 0;
    std::int32_t packages = 0, used = 0;
    try {
        readField(in, version);
        if (version != nVer)
            corelib::throwError(Error_t_(ErrorType::UnknownVersion, QString::number(version)));
        readField(in, packages);
        readField(in, used);
    } catch (const ZqStreamEnd_t_&) {
        corelib::throwError(Error_t_(ErrorType::Reading));
    }
    // The counts come from a file: they must fit its bytes and the journal's limits.
    if (packages < 0 || packages > maxPackages || used < 0 || used > packageSize ||
        headerBytes + packageBytes * packages > available)
        corelib::throwError(Error_t_(ErrorType::Reading));
    lPackages = packages;
    if (skipBody) {
        // aWords keeps its former content, which does not belong to the header just read.
        lWritePos = skipMark;
        in.seekg(std::streamoff(packageBytes * packages), std::ios::cur);
    } else {
        // Reverses the sum in save: 500 used in 3 packages gives 2500. No packages needs its own
        // case, since used is 1000 then.
        lWritePos = packages == 0 ? 0 : used + packageSize * (packages - 1);
        aWords.assign(std::size_t(packageSize) * std::size_t(packages), 0);
        // Takes one word beyond the write position, the end command behind the last block: 2501 of
        // 3000. The words after it stay 0 rather than end, so a block appended after loading must
        // bring its own end command.
        const std::int32_t count = std::min<std::int32_t>(lWritePos + 1, packageSize * packages);
        if (!in.read(reinterpret_cast<char*>(aWords.data()), std::streamsize(4) * count))
            corelib::throwError(Error_t_(ErrorType::Reading));
        qFromLittleEndian<std::int32_t>(aWords.data(), count, aWords.data());
        // Passes over the unread tail, here 4 * 499 = 1996 bytes, to leave the stream behind the
        // last package.
        in.seekg(std::streamoff(4 * (std::int64_t(packageSize) * packages - count)), std::ios::cur);
    }
    if (!in)
        corelib::throwError(Error_t_(ErrorType::Reading));
    return in;
}

}  // namespace bldmodel
