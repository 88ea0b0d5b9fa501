/*
 * Orders valve kinds and types by their codes and carries both lists from one run to the next as
 * plain text. The files hold bare values without keywords, so reading relies on the same field
 * order as writing. less() sorts the sets and also decides what counts as a duplicate, so changing
 * it changes both the line order and which records are dropped. sDesc and eVdiType are not written
 * and have their defaults after reading.
 */
#include "pipecalc/automation/convert/valve_kinds.h"

#include "pipecalc/records/xml_leaves.h"
#include "platform/core/encoding.h"

#include <QFile>

namespace pipecalc {
namespace {

/// Side files are read with a line buffer of ten characters: a longer line is cut to nine.
constexpr int longestLine = 9;

QByteArray line(const corelib::ZqVirtualString_t_& text) {
    return core::toWindows1252(text.view()) + '\n';
}

QByteArray line(std::int32_t number) {
    return QByteArray::number(number) + '\n';
}

/// The next line without its end, at most nine characters; none at the end of the file.
std::optional<QString> readLine(QFile& file) {
    if (file.atEnd())
        return std::nullopt;
    QByteArray bytes = file.readLine();
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    // Tested after the line feed is gone, so that a line ending in CR LF loses both characters.
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    return core::fromWindows1252(bytes.left(longestLine));
}

template <class Write>
void writeLines(const QString& path, Write write) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    write(file);
}

}  // namespace

bool RcArmaturenArt_t_::less(const RcArmaturenArt_t_& other) const {
    if (const auto byMaker = sHerst.compare(other.sHerst); byMaker != 0)
        return byMaker < 0;
    return sArt.compare(other.sArt) < 0;
}

// Compares the kind part both ways round, and sTyp decides only when neither side is smaller. The
// base class is named in the calls because a plain less() would call this method again without
// end.
bool RcArmaturenTyp_t_::less(const RcArmaturenTyp_t_& other) const {
    if (RcArmaturenArt_t_::less(other))
        return true;
    if (other.RcArmaturenArt_t_::less(*this))
        return false;
    return sTyp.compare(other.sTyp) < 0;
}

void RcArmaturenArtList_t_::writeFile(const QString& path) const {
    writeLines(path + "_a", [this](QFile& file) {
        for (const RcArmaturenArt_t_& kind : records_)
            file.write(line(kind.sHerst) + line(kind.sArt) + line(kind.nNumber));
    });
}

void RcArmaturenArtList_t_::readFile(const QString& path) {
    QFile file(path + "_a");
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    while (true) {
        const std::optional<QString> maker = readLine(file);
        const std::optional<QString> kind = readLine(file);
        const std::optional<QString> number = readLine(file);
        // Once the file has ended, the later reads give none as well, so a number at hand means
        // that maker and kind are there too. With four lines in the file, the first three make a
        // record and the fourth is dropped.
        if (!number)
            break;
        RcArmaturenArt_t_ record;
        record.sHerst.assign(*maker);
        record.sArt.assign(*kind);
        record.nNumber = textToInt(*number);
        // Codes already in the list keep the number they have there, and the one from the file is
        // ignored.
        insert(record);
    }
}

void RcArmaturenTypList_t_::writeFile(const QString& path) const {
    writeLines(path + "_t", [this](QFile& file) {
        for (const RcArmaturenTyp_t_& type : records_)
            file.write(line(type.sHerst) + line(type.sArt) + line(type.sTyp) + line(type.nNumber));
    });
}

void RcArmaturenTypList_t_::readFile(const QString& path) {
    QFile file(path + "_t");
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    while (true) {
        const std::optional<QString> maker = readLine(file);
        const std::optional<QString> kind = readLine(file);
        const std::optional<QString> type = readLine(file);
        const std::optional<QString> number = readLine(file);
        if (!number)
            break;
        RcArmaturenTyp_t_ record;
        record.sHerst.assign(*maker);
        record.sArt.assign(*kind);
        record.sTyp.assign(*type);
        record.nNumber = textToInt(*number);
        insert(record);
    }
}

}  // namespace pipecalc
