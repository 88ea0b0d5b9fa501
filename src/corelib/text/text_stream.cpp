/*
 * Writes and reads fields through one `std::fstream` whose state flags are the only report of most
 * failures. Writing goes to a staging file that `close` commits once the stream has proved good,
 * so the target is not replaced by a half-written file. Reading leaves the stream at the start of
 * the next field, which the following read relies on.
 */
#include "corelib/text/text_stream.h"

#include "corelib/errors/exception.h"
#include "platform/core/encoding.h"
#include "platform/core/files.h"
#include "platform/core/locale.h"
#include "platform/core/paths.h"

#include <filesystem>
#include <iomanip>

namespace corelib {
namespace {

constexpr int longestText = 1999;

std::filesystem::path nativePath(const QString& path) {
    return core::resolvePath(path).toStdU16String();
}

}  // namespace

ZqStream::ZqStream() {
    aStream.imbue(std::locale::classic());
    // Replaces all flags, not just one. With `skipws` gone a number must begin at once, with no
    // base set `readL` takes "0x1F" as 31 and "017" as 15, and `fixed` makes the precision count
    // decimals.
    aStream.flags(std::ios::fixed);
}

ZqStream::~ZqStream() {
    core::guarded([this] { close(); });
}

void ZqStream::open(const QString& sPath, bool bRead) {
    ZQ_CHECK(!aStream.is_open());
    if (bRead) {
        aStream.open(nativePath(sPath), std::ios::in | std::ios::binary);
        return;
    }
    // Set in advance so that `Ok` is false on every early way out; a successful `open` of the
    // stream clears it.
    aStream.setstate(std::ios::failbit);
    if (core::folderExists(sPath))
        return;
    try {
        staging_ = std::make_unique<core::Staging>(sPath);
        aStream.open(nativePath(staging_->path()), std::ios::out | std::ios::binary);
    } catch (const core::Error&) {
        // `Ok` tells the caller.
    }
}

void ZqStream::close() {
    const std::unique_ptr<core::Staging> staging = std::move(staging_);
    if (!aStream.is_open())
        return;
    // Closing flushes the buffer, so a failed last write shows only afterwards. `Ok` must
    // therefore be asked after this and before the commit.
    aStream.close();
    if (!staging)
        return;
    // Every failure of the stream carries the one number of its class, so that callers need to know only that.
    if (!Ok())
        throw core::Error(core::errc::objectBase,
                          core::localized("Die Datei kann nicht geschrieben werden.", "The file cannot be written."),
                          "ZqStream");
    staging->commit();
}

void ZqStream::writeL(std::int32_t lVal, bool bWithTab) {
    aStream << lVal;
    endField(bWithTab);
}

void ZqStream::writeF(float fVal, int lPrecision, bool bWithTab) {
    aStream << std::setprecision(lPrecision) << fVal;
    endField(bWithTab);
}

void ZqStream::writeS(const QString& sVal, bool bWithTab) {
    aStream << '"' << core::toWindows1252(sVal).replace('\n', "\r\n").toStdString() << '"';
    endField(bWithTab);
}

void ZqStream::writeTab() {
    aStream << '\t';
}

void ZqStream::writeCrLf() {
    aStream << "\r\n";
}

std::int32_t ZqStream::readL() {
    std::int32_t value = 0;
    aStream >> value;
    skipSeparators();
    return value;
}

float ZqStream::readF() {
    float value = 0;
    aStream >> value;
    skipSeparators();
    return value;
}

QString ZqStream::readS() {
    ZQ_PARANOIA_CHECK(aStream.get() == '\"');
    // A longer text is cut: what is left of it stays unread, and the stream stays usable.
    QByteArray text;
    // The size is tested before `get`, so a cut consumes nothing beyond the 1999th byte.
    for (int c = 0; text.size() < longestText && (c = aStream.get()) != '"' && c != std::char_traits<char>::eof();)
        text += static_cast<char>(c);
    skipSeparators();
    return core::fromWindows1252(text.replace("\r\n", "\n"));
}

void ZqStream::skipLine() {
    aStream.ignore(longestText, '\n');
}

void ZqStream::readFromStart() {
    // Must come first, as `seekg` does nothing on a failed stream.
    aStream.clear();
    aStream.seekg(0);
}

void ZqStream::endField(bool withTab) {
    if (withTab)
        writeTab();
}

void ZqStream::skipSeparators() {
    // A number that ends the file sets only the end-of-file bit. Extracting again would set the
    // fail bit too, and `Ok` would deny a value that was read properly.
    if (aStream.good())
        aStream >> std::ws;
}

}  // namespace corelib
