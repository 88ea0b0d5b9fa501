/// Damaged and foreign copies of a sound file, as they come from a broken copy, a full disk or a mix-up of files,
/// each with a word of the cause that the user must be told.
#pragma once

#include "platform/core/files.h"
#include "platform/store/database.h"
#include "support.h"

#include <QCryptographicHash>

#include <vector>

namespace testing_support {

/// What the user is told when `open` does not open its window, or "opened" when it does.
template <class Open>
QString refusalOf(Open&& open) {
    ui().messages.clear();
    ui().errors.clear();
    try {
        open();
    } catch (const core::Error& error) {
        return error.description();
    }
    return "opened";
}

struct DamagedCopy {
    std::string damage;
    QByteArray bytes;
    QString cause;
};

inline QByteArray hashOf(const QString& path) {
    return QCryptographicHash::hash(core::readFile(path), QCryptographicHash::Sha256);
}

/// Flipped right behind the head of the file, where a database lists its tables and a net file its first elements.
inline QByteArray flipped(QByteArray bytes, qsizetype from = 100, qsizetype count = 200) {
    for (qsizetype at = from; at < std::min(bytes.size(), from + count); ++at)
        bytes[at] = static_cast<char>(~bytes[at]);
    return bytes;
}

/// What every file of ours must be refused for, whatever its layout.
inline std::vector<DamagedCopy> damagedCopies(const QByteArray& sound) {
    return {
        {"cut to half", sound.left(sound.size() / 2), "unvollständig"},
        {"cut to 100 bytes", sound.left(100), "unvollständig"},
        {"200 bytes flipped", flipped(sound), "beschädigt"},
        {"empty", {}, "leer"},
        {"a text under the right name", "Variante 1;Bauteile\r\n", "kein"},
    };
}

/// The same for a database of ours at `path`, and a foreign database, a newer file and a newer `table` besides. The
/// file is left as it was.
inline std::vector<DamagedCopy> damagedDatabaseCopies(const QString& path, const QString& table) {
    const QByteArray sound = core::readFile(path);
    const auto changedBy = [&](const QString& sql) {
        store::Database(path).execute(sql);
        QByteArray changed = core::readFile(path);
        core::writeFile(path, sound);
        return changed;
    };
    std::vector<DamagedCopy> copies = damagedCopies(sound);
    const QString foreignPath = tempPath("fremd.db");
    store::Database(foreignPath, store::Database::Mode::Create).execute("CREATE TABLE Adressen (Name TEXT)");
    copies.push_back({"a database of another program", core::readFile(foreignPath), "keine dieses Programms"});
    copies.push_back({"file version 999", changedBy("UPDATE zqversions SET Version = 999"), "Version 999"});
    copies.push_back({"table version 999",
                      changedBy(QString("UPDATE zqversions SET Version = 999 WHERE Name = '%1_t'").arg(table)),
                      QString("Tabelle '%1'").arg(table)});
    return copies;
}

}  // namespace testing_support
