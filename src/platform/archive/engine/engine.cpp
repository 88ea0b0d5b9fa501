/*
 * Packs, lists and unpacks zip archives with libzip, behind three exported functions. Packing adds
 * every item to a new archive at a staging path; libzip does the real writing when the archive is
 * closed, and the staging is committed after that. Listing and unpacking both pass the archive's
 * directory through the same checks first, so a listing fails on the same bad entries as unpacking
 * does. Unpacking then tests the beginnings of files and the free room before it extracts into a
 * staging folder. Failures leave as exceptions, and the open archive is closed by its owner on the
 * way out.
 */
#include "platform/archive/engine/engine.h"

#include "platform/core/error.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QStorageInfo>

#include <cerrno>

#include <sys/stat.h>
#include <zip.h>

namespace archive {
namespace {

// Counts the parts of a path with the file name among them, so 32 allows 31 folders above a file.
constexpr qsizetype deepestFolder = 32;
constexpr qsizetype chunkSize = 1 << 16;

// An entry that passed the checks. `index` is its position in the archive, by which libzip opens
// it; `name` uses '/' as separator; `size` is the declared size, which `extract` holds the data
// to.
struct Entry {
    zip_uint64_t index;
    QString name;
    qint64 size;
};

/// An open archive. Changes are dropped unless it is written.
class Zip {
public:
    /// `shownPath` is the one that errors name.
    Zip(const QString& path, int flags, QString shownPath)
        : shownPath_(std::move(shownPath)), writing_(flags & ZIP_CREATE) {
        int code = 0;
        handle_ = zip_open(QFile::encodeName(path).constData(), flags, &code);
        if (handle_)
            return;
        // Without a handle there is no archive to ask for the error, so it is built from the code
        // alone. It must be released before `fail`, which does not return.
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QString reason = reasonOf(&error);
        zip_error_fini(&error);
        fail(reason);
    }
    // Runs with a handle when the archive was only read or when writing failed. After a successful
    // `write` the handle is null, as `zip_close` has freed it already.
    ~Zip() {
        if (handle_)
            zip_discard(handle_);
    }
    Zip(const Zip&) = delete;
    Zip& operator=(const Zip&) = delete;

    operator zip_t*() const { return handle_; }

    /// An archive that cannot be read is the fault of the archive, and is refused as such.
    [[noreturn]] void fail(const QString& reason) const {
        const QString text = QString("Das Archiv '%1' kann nicht %2 werden: %3")
                                 .arg(shownPath_, writing_ ? "geschrieben" : "gelesen", reason);
        if (!writing_)
            throw core::Refusal(text, core::errc::fileAccess);
        throw core::Error(core::errc::fileAccess, text);
    }
    // The order of the cases matters: a full medium first, then data that does not decode after a
    // password was set, and last the general reasons. Without a password the same data error is
    // reported as damage only.
    [[noreturn]] void fail(zip_error_t* error) const {
        // A full medium is no fault of the program: the user makes room or chooses another.
        if (const int cause = zip_error_code_system(error);
            writing_ && zip_error_system_type(error) == ZIP_ET_SYS && (cause == ENOSPC || cause == EDQUOT))
            throw core::Refusal(
                QString("Das Archiv '%1' kann nicht geschrieben werden: Auf dem Datenträger mit dem Ordner '%2' ist "
                        "nicht genug Platz frei.")
                    .arg(shownPath_, QDir::toNativeSeparators(QFileInfo(shownPath_).absolutePath())),
                core::errc::fileAccess);
        // The traditional encryption checks a password against one byte only, so one wrong password in 256 passes
        // that check and shows only as data that does not inflate.
        if (decrypting_ && isDataError(error))
            fail(QString("Das Kennwort stimmt nicht, oder das Archiv ist beschädigt (%1).")
                     .arg(QString::fromUtf8(zip_error_strerror(error))));
        fail(reasonOf(error));
    }
    // Only for calls that leave their error in the archive handle. A failed `zip_fread` leaves it
    // in the opened entry instead, which `extract` asks itself.
    void check(bool succeeded) const {
        if (!succeeded)
            fail(zip_get_error(handle_));
    }
    /// Reads the encrypted entries with this password.
    void usePassword(const QString& password) {
        check(zip_set_default_password(handle_, password.toUtf8().constData()) == 0);
        decrypting_ = true;
    }

    // The added files are read only here, so they must still exist. If closing fails, the handle
    // stays set and the destructor discards it.
    void write(const Progress& progress) {
        // No exception may pass through the library.
        struct Watch {
            const Progress& progress;
            std::exception_ptr failure;
        } watch{progress, {}};
        const auto report = [](zip_t*, double done, void* state) {
            auto& watching = *static_cast<Watch*>(state);
            try {
                if (watching.progress && !watching.failure)
                    watching.progress(static_cast<int>(done * 100));
            } catch (...) {
                // Kept until `zip_close` has returned. Compression runs on to its end, but
                // `progress` is not called again, and the rethrow keeps the caller from committing
                // the archive.
                watching.failure = std::current_exception();
            }
        };
        zip_register_progress_callback_with_state(handle_, 0.01, report, nullptr, &watch);
        check(zip_close(handle_) == 0);
        handle_ = nullptr;
        if (watch.failure)
            std::rethrow_exception(watch.failure);
    }

private:
    static bool isDataError(zip_error_t* error) {
        const int code = zip_error_code_zip(error);
        return code == ZIP_ER_CRC || code == ZIP_ER_ZLIB || code == ZIP_ER_COMPRESSED_DATA;
    }
    // Static, because the constructor needs it before there is a handle. A missing password and a
    // wrong one give the same text.
    static QString reasonOf(zip_error_t* error) {
        const QString detail = QString::fromUtf8(zip_error_strerror(error));
        switch (zip_error_code_zip(error)) {
        case ZIP_ER_NOPASSWD:
        case ZIP_ER_WRONGPASSWD: return "Das Kennwort stimmt nicht.";
        case ZIP_ER_NOZIP:
        case ZIP_ER_INCONS:
        case ZIP_ER_CRC:
        case ZIP_ER_EOF:
        case ZIP_ER_ZLIB:
        case ZIP_ER_COMPRESSED_DATA: return QString("Es ist beschädigt (%1).").arg(detail);
        default: return detail;
        }
    }

    zip_t* handle_;
    QString shownPath_;
    bool writing_;
    bool decrypting_ = false;
};

// Tests a name already split by '/'. With `plain` no folder is allowed: 'a.txt' has one part and
// may pass, 'b/a.txt' has two and is refused. The drive test catches names such as 'C:x', which
// have no separator.
bool staysInside(const QString& name, bool plain) {
    const QStringList parts = name.split('/');
    const bool onDrive = name.size() > 1 && name[1] == ':';
    return !onDrive && parts.size() <= (plain ? 1 : deepestFolder) && std::ranges::all_of(parts, core::isPlainName);
}

bool isLinkOrDevice(const Zip& zip, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    zip.check(zip_file_get_external_attributes(zip, index, 0, &system, &attributes) == 0);
    // Unix archivers keep the file mode in the upper 16 bits. Attributes of 0xA1FF0000 give mode
    // 0120777, a symbolic link, and are refused. A kind of 0 means that no file type was recorded,
    // and passes.
    const mode_t kind = (attributes >> 16U) & S_IFMT;
    return system == ZIP_OPSYS_UNIX && kind != 0 && kind != S_IFREG && kind != S_IFDIR;
}

/// Sizes as the archive declares them; unpacking stops where an entry exceeds its declared size.
bool growsTooMuch(zip_uint64_t unpacked, zip_uint64_t packed, const Growth& growth) {
    // Dividing avoids the overflow that multiplying `packed` could bring. With a ratio of 100 and
    // 10 packed bytes, 1099 bytes pass (10 > 10 is false) and 1100 do not (11 > 10). A ratio of 0
    // turns the test off, and sizes up to the floor pass.
    return growth.maxRatio > 0 && std::cmp_greater(unpacked, growth.ratioFloor) &&
           unpacked / static_cast<zip_uint64_t>(growth.maxRatio) > packed;
}

QString sizeText(zip_uint64_t bytes) {
    constexpr zip_uint64_t kilobyte = 1 << 10;
    constexpr zip_uint64_t megabyte = 1 << 20;
    const QLocale german(QLocale::German);
    // Anything below one kilobyte shows as 1 KB, so that a refusal does not speak of 0 KB.
    return bytes >= megabyte ? german.toString(double(bytes) / megabyte, 'f', 0) + " MB"
                             : german.toString(double(std::max(bytes, kilobyte)) / kilobyte, 'f', 0) + " KB";
}

[[noreturn]] void refuseGrowth(const Zip& zip, const QString& what, zip_uint64_t unpacked, zip_uint64_t packed) {
    zip.fail(QString("%1 wäre entpackt %2 groß, aus %3 gepackten Daten. So sehr wachsen die Dateien eines Projekts "
                     "nicht; das Archiv würde nur das Laufwerk füllen.")
                 .arg(what, sizeText(unpacked), sizeText(packed)));
}

// The entries returned have permitted names that differ by more than case, and declared sizes that
// together stay within `maxBytes`. Folder entries are checked by name and kind but not returned,
// so an empty folder in the archive is not created.
std::vector<Entry> checkedFiles(const Zip& zip, const UnpackOptions& options) {
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    if (count > options.maxEntries)
        zip.fail("Es enthält zu viele Dateien.");

    std::vector<Entry> files;
    QSet<QString> seen;
    // Counts down what may still be unpacked. Comparing each size with the remainder keeps both
    // this and `unpacked` from wrapping around, whatever size an entry declares.
    auto room = static_cast<zip_uint64_t>(options.maxBytes);
    zip_uint64_t unpacked = 0, packed = 0;
    for (zip_uint64_t index = 0; std::cmp_less(index, count); ++index) {
        zip_stat_t status;
        zip.check(zip_stat_index(zip, index, ZIP_FL_ENC_GUESS, &status) == 0);
        // Backslashes are turned before the name is checked, so '..\x' is judged in the parts '..'
        // and 'x' and not as one odd file name.
        QString name = QString::fromUtf8(status.name).replace('\\', '/');
        const bool isFolder = name.endsWith('/');
        // A folder's closing slash would otherwise give an empty last part when the name is split.
        name.chop(isFolder ? 1 : 0);
        if (!staysInside(name, options.plainNames) || isLinkOrDevice(zip, index))
            zip.fail(QString("Der Eintrag '%1' ist nicht zulässig.").arg(name));
        if (isFolder)
            continue;
        // Refused here, as an entry that cannot be opened would fail only halfway through unpacking.
        if (!zip_compression_method_supported(status.comp_method, 0) ||
            !zip_encryption_method_supported(status.encryption_method, 0))
            zip.fail(QString("Der Eintrag '%1' ist in einer Form gepackt, die nicht gelesen werden kann.").arg(name));
        // 'Plan.txt' and 'plan.TXT' would be one file on a drive that ignores case.
        if (seen.contains(name.toCaseFolded()))
            zip.fail(QString("Der Eintrag '%1' kommt mehrfach vor.").arg(name));
        if (growsTooMuch(status.size, status.comp_size, options.growth))
            refuseGrowth(zip, QString("Der Eintrag '%1'").arg(name), status.size, status.comp_size);
        if (status.size > room)
            zip.fail(QString("Sein Inhalt ist zu groß: entpackt wäre er größer als %1 MB.")
                         .arg(QLocale(QLocale::German).toString(options.maxBytes >> 20)));
        room -= status.size;
        unpacked += status.size;
        // A declared size may be made to overflow the sum.
        packed =
            packed + status.comp_size < packed ? std::numeric_limits<zip_uint64_t>::max() : packed + status.comp_size;
        seen.insert(name.toCaseFolded());
        files.push_back({index, name, static_cast<qint64>(status.size)});
    }
    // Small entries pass singly below the floor, so the sum is tested too. With a floor of 1000
    // and a ratio of 10, twenty entries of 900 bytes from 9 packed ones pass alone, but 18000 / 10
    // = 1800 exceeds 180.
    if (growsTooMuch(unpacked, packed, options.growth))
        refuseGrowth(zip, "Sein Inhalt", unpacked, packed);
    return files;
}

void extract(const Zip& zip, const Entry& entry, const QString& path, const std::function<void(qint64)>& advanced) {
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> source(zip_fopen_index(zip, entry.index, 0), zip_fclose);
    zip.check(source != nullptr);
    core::makeFolder(QFileInfo(path).path());
    QFile target(core::resolvePath(path));
    // `NewOnly` refuses to overwrite a file that is already there. Unbuffered, a full drive shows
    // at the write and not unnoticed at closing.
    if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        zip.fail(entry.name + ": " + target.errorString());

    QByteArray chunk(chunkSize, Qt::Uninitialized);
    qint64 left = entry.size;
    // Reads until libzip reports the end, not until `left` is 0, as the checksum is compared on
    // reaching the end. A negative result is an error and also enters the loop.
    while (const zip_int64_t read = zip_fread(source.get(), chunk.data(), chunkSize)) {
        if (read < 0)
            zip.fail(zip_file_get_error(source.get()));
        // The limit was checked against the declared size, which may be a lie.
        if ((left -= read) < 0)
            break;
        if (target.write(chunk.constData(), read) != read)
            zip.fail(entry.name + ": " + target.errorString());
        advanced(read);
    }
    // Catches both directions. For a declared 100 bytes, chunks of 40 and 70 leave -10 and the
    // second is not written; data that ends after 90 leaves 10.
    if (left != 0)
        zip.fail(QString("Der Eintrag '%1' ist beschädigt.").arg(entry.name));
}

/// Refuses an entry that must begin in a certain way and does not, reading no more of it than that beginning.
void checkStart(const Zip& zip, const Entry& entry, const std::vector<StartRule>& rules) {
    for (const StartRule& rule : rules) {
        if (!entry.name.endsWith(rule.suffix, Qt::CaseInsensitive))
            continue;
        const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> source(zip_fopen_index(zip, entry.index, 0),
                                                                        zip_fclose);
        zip.check(source != nullptr);
        QByteArray start(rule.start.size(), '\0');
        const zip_int64_t read = zip_fread(source.get(), start.data(), static_cast<zip_uint64_t>(start.size()));
        // An entry shorter than the expected beginning fails on the count.
        if (read != start.size() || start != rule.start)
            zip.fail(QString("Der Eintrag '%1' ist keine %2: er beginnt nicht wie eine.").arg(entry.name, rule.kind));
    }
}

/// The room on the drive that `folder` will be on. The folder itself need not exist yet.
qint64 roomFor(const QString& folder) {
    QFileInfo place(core::resolvePath(folder));
    // Climbs to the nearest folder that exists, since a drive can be asked for only through an
    // existing path. The caller takes -1 as unknown and skips its test.
    while (!place.exists() && !place.isRoot() && place.absolutePath() != place.absoluteFilePath())
        place.setFile(place.absolutePath());
    const QStorageInfo drive(place.absoluteFilePath());
    return drive.isValid() ? drive.bytesAvailable() : -1;
}

void add(const Zip& zip, const Item& item, const QString& password) {
    // Reading turns a backslash into '/', so a name holding one would come back as a different
    // path.
    if (item.name.contains('\\') || !staysInside(item.name, false))
        zip.fail(QString("Der Name '%1' ist nicht zulässig.").arg(item.name));
    if (!core::fileExists(item.file))
        zip.fail(QString("Die Datei '%1' fehlt.").arg(item.file));
    zip_source_t* source = zip_source_file(zip, QFile::encodeName(core::resolvePath(item.file)).constData(), 0, -1);
    zip.check(source != nullptr);
    const zip_int64_t added = zip_file_add(zip, item.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    // libzip owns the source once it is added; after a failure it is still ours, and must be freed
    // before `check` throws.
    if (added < 0)
        zip_source_free(source);
    zip.check(added >= 0);
    if (!password.isEmpty())
        zip.check(zip_file_set_encryption(zip, static_cast<zip_uint64_t>(added), ZIP_EM_TRAD_PKWARE,
                                          password.toUtf8().constData()) == 0);
}

}  // namespace
}  // namespace archive

using namespace archive;

void omnivarPackArchive(const QString& archive, const std::vector<Item>& items, const PackOptions& options) {
    core::Staging staging(archive);
    // Errors name `archive`, not the staging path. Declared after the staging, the archive is
    // closed before the staging is destroyed.
    Zip zip(staging.path(), ZIP_CREATE | ZIP_EXCL, archive);
    // libzip writes no file for an archive without entries, so there would be nothing to commit.
    if (items.empty())
        zip.fail("Es gibt nichts zu komprimieren.");
    for (const Item& item : items)
        add(zip, item, options.password);
    zip.write(options.progress);
    staging.commit();
}

void omnivarListArchive(const QString& archive, const UnpackOptions& options, QStringList& names) {
    const Zip zip(core::resolvePath(archive), ZIP_RDONLY, options.shownAs.isEmpty() ? archive : options.shownAs);
    for (const Entry& entry : checkedFiles(zip, options))
        names << entry.name;
}

void omnivarUnpackArchive(const QString& archive, const QString& folder, const UnpackOptions& options) {
    Zip zip(core::resolvePath(archive), ZIP_RDONLY, options.shownAs.isEmpty() ? archive : options.shownAs);
    const std::vector<Entry> entries = checkedFiles(zip, options);
    const QDir existing(core::resolvePath(folder));
    // Hidden and system files count as content too. A folder that does not exist counts as empty.
    if (!existing.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        zip.fail(QString("Das Verzeichnis '%1' ist nicht leer.").arg(folder));
    // Must come before `checkStart`, which already decrypts the beginnings of the entries it
    // tests.
    if (!options.password.isEmpty())
        zip.usePassword(options.password);

    qint64 total = 0;
    for (const Entry& entry : entries)
        total += entry.size;
    // Refused before anything is written: an archive that holds a file which is not what its name says, or that
    // would fill the drive.
    for (const Entry& entry : entries)
        checkStart(zip, entry, options.starts);
    constexpr qint64 megabyte = 1 << 20;
    // The need is rounded up and the free room down, so the message cannot show two equal numbers.
    if (const qint64 room = roomFor(folder); room >= 0 && total > room)
        zip.fail(QString("Sein Inhalt braucht entpackt %1 MB, auf dem Laufwerk sind aber nur %2 MB frei.")
                     .arg((total + megabyte - 1) / megabyte)
                     .arg(room / megabyte));
    qint64 done = 0;
    int reported = -1;
    const auto advanced = [&](qint64 bytes) {
        // `total` is not 0 here: `extract` calls this only for bytes read within an entry's
        // declared size. For a single entry of 300000 bytes the chunks report 21, 43, 65, 87 and
        // 100; a percentage that has not changed is not reported again.
        const auto percent = static_cast<int>((done += bytes) * 100 / total);
        if (options.progress && std::exchange(reported, percent) != percent)
            options.progress(percent);
    };

    core::Staging staging(folder);
    core::makeFolder(staging.path());
    for (const Entry& entry : entries) {
        if (options.entry)
            options.entry(entry.name);
        extract(zip, entry, core::joinPath(staging.path(), entry.name), advanced);
    }
    staging.commit();
}
