/*
 * Brings tables of the old format into new recordsets in two stages: the external converter writes
 * a text file, which is then imported inside a transaction. Ordinary tables go through `readAsc`,
 * while the module description and the project addresses are picked field by field from one line.
 * `PrCon_t_` wraps the latter for a project file and needs `init` before `convert`.
 */
#include "corehub/exchange/old_format.h"

#include "corelib/text/ascii_fields.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/core/process.h"

#include <QFileInfo>

namespace corehub {
namespace zq_convert {
namespace {

using corelib::IZqRecordset;
using corelib::throwError;
using corelib::zq_convert::Error_t_;
using corelib::zq_convert::ErrorType;
using corelib::zq_convert::getZqString;

/// The old table that holds a module's description.
constexpr int descriptionTable = 3001;

// Export and import each call this with the same empty path, so `getTempFile` has to give the same
// name both times.
QString orTempFile(const QString& path) {
    return path.isEmpty() ? corelib::zq_convert::getTempFile() : path;
}

// With no leading key fixed the block is the whole table, which is why `delBlock` then empties it.
void readAll(IZqRecordset& recordset, bool clear) {
    recordset.readBlock(0, false);
    if (clear)
        recordset.delBlock();
}

// Consumes the line up to the end of the description: two skipped fields, one text of 45 and four
// of 60 characters. `writeAddresses` continues at that point, so the reads here must match the
// line's layout exactly. Empty parts still add their line break.
void writeDescription(IZqRecordset& description, std::istream& line) {
    corelib::zq_convert::skipAsc(line, 2);
    QString text = getZqString(line, 45);
    for (int i = 0; i < 4; ++i)
        text += '\n' + getZqString(line, 60);
    description.seek({1});
    description.setValue("Beschreibung", text);
    description.update();
}

/// The old files hold it as a number, which has lost a German postcode's leading zero.
QString readPostcode(std::istream& line, const QString& country, const QString& file) {
    int number = 0;
    if (!(line >> number))
        throwError(Error_t_(ErrorType::CannotReadFile, file));
    // Zero or less stands for no postcode and gives an empty text.
    if (number <= 0)
        return {};
    // An empty country counts as German: 1067 becomes "01067" there, while 1010 with the country
    // "A" stays "1010".
    const bool german = country.isEmpty() || country.compare("D", Qt::CaseInsensitive) == 0 ||
                        country.compare("DE", Qt::CaseInsensitive) == 0;
    return QString::number(number).rightJustified(german ? 5 : 0, '0');
}

void writeAddresses(IZqRecordset& addresses, std::istream& line, const QString& file) {
    // Each call moves the stream on by one field, so the calls below must keep the order of the
    // line, not that of the table's columns.
    const auto read = [&](const char* column, int width) { addresses.setValue(column, getZqString(line, width)); };
    // The three addresses follow one another in the same line; the role is the key of the record
    // each one goes to.
    for (const char* role : {"Projekt", "Bauherr", "Planer"}) {
        addresses.seek({role});
        read("Name", 60);
        read("Name2", 60);
        read("Strasse", 60);
        read("Land", 3);
        // `Land` must have been set just before, since it decides how the number is padded.
        addresses.setValue("Plz", readPostcode(line, addresses.text("Land").trimmed(), file));
        read("Ort", 45);
        read("AP", 60);
        read("Telefon", 30);
        read("Telefax", 30);
        addresses.update();
    }
}

}  // namespace

QString converterPath(const QString& programPath) {
    return core::resolvePath(core::joinPath(programPath, "conv/convert.exe"));
}

void convertOldDbToAsc(const corelib::ZqFrame_t_& frame, const OldDatabase& old, int table, const QString& asciiFile) {
    const auto inProgramPath = [&](const QString& name) {
        return core::resolvePath(core::joinPath(frame.paths().ProgPath, name));
    };
    const QString converter = converterPath(frame.paths().ProgPath);
    const QString output = orTempFile(asciiFile);
    // A converter that writes nothing must not pass the previous table off as this one.
    if (core::fileExists(output))
        core::removePath(output);

    core::ProcessResult result;
    try {
        result = core::runProgram({converter,
                                   {inProgramPath(old.folder + '/' + old.folder + old.description + ".ddf"),
                                    QString::number(table), old.source, output},
                                   inProgramPath("conv")});
    } catch (const core::Error& cause) {
        // A failure to start is reported as the converter's own error type, with the original
        // cause attached.
        Error_t_ error(ErrorType::ConverterNotStarted, converter);
        error.addErrorInfo(cause.description());
        throwError(error);
    }
    // Only the exit code is judged here; whether a file was written shows when it is read.
    if (result.exitCode != 0)
        throwError(Error_t_(ErrorType::ConverterFailed, QString::number(result.exitCode)));
}

void convertAscToNewDb(IZqRecordset& recordset, const QString& asciiFile, bool cleared) {
    recordset.readAsc(orTempFile(asciiFile), cleared);
}

void convertOldDbToNewDb(IZqRecordset& recordset, const corelib::ZqFrame_t_& frame, const OldDatabase& old, int table,
                         const Options& options) {
    // Runs ahead of the transaction, so a failing converter leaves the table untouched.
    convertOldDbToAsc(frame, old, table, options.asciiFile);
    // Clearing and import belong to one transaction, so a failed import brings the deleted records
    // back.
    recordset.transact([&] {
        readAll(recordset, options.clear);
        convertAscToNewDb(recordset, options.asciiFile, options.clear);
    });
}

void convertOldProjectDbToNewDb(IZqRecordset& recordset, const corelib::ZqFrame_t_& frame, OldDatabase old, int table,
                                const Options& options) {
    // For a source "Haus/x.dat" the old database is "Haus/Haus". `completeBaseName` drops a last
    // suffix, so a folder "Haus.alt" gives "Haus.alt/Haus". `old` is a copy, and the caller's
    // source stays as it was.
    const QString folder = QFileInfo(core::resolvePath(old.source)).absolutePath();
    old.source = core::joinPath(folder, QFileInfo(folder).completeBaseName());
    convertOldDbToNewDb(recordset, frame, old, table, options);
}

void convertOldModulDescToNewDb(CZqConnection& connection, const corelib::ZqFrame_t_& frame, const OldDatabase& old,
                                const Options& options) {
    // Settled once, because the converter, the reading and the error messages must all mean the
    // same file.
    const QString path = orTempFile(options.asciiFile);
    convertOldDbToAsc(frame, old, descriptionTable, path);
    if (!core::fileExists(path))
        throwError(Error_t_(ErrorType::CannotOpenFile, path));
    std::istringstream file(core::readFile(path).toStdString());

    connection.transact([&] {
        const corelib::RecordsetPtr description = connection.getTable("Beschreibung", false);
        readAll(*description, options.clear);
        corelib::zq_convert::ZqStrStream_t_ line;
        // Only one line is taken from the file, as it holds the description and the addresses
        // together.
        if (std::int32_t number = 0; !corelib::zq_convert::convertCurLine(line, file, number, path))
            return;
        writeDescription(*description, line);

        // Must follow `writeDescription`, which leaves the stream at the first address.
        if (old.folder.compare("pr", Qt::CaseInsensitive) == 0) {
            const corelib::RecordsetPtr addresses = connection.getTable("AdressKartei", false);
            readAll(*addresses, options.clear);
            writeAddresses(*addresses, line, path);
        }
    });
}

}  // namespace zq_convert

void PrCon_t_::init(CZqDbContainer& container, const QString& sProjectPath) {
    // The lease is assigned only once the connection is there, so after a failed attempt a later
    // call can try again.
    if (!connection_)
        corelib::entryPoint(0, [&] { connection_ = ConnectionLease(container, sProjectPath); });
}

void PrCon_t_::convert(const QString& sPath) {
    if (!connection_)
        corelib::ZqExceptionError_t_::sendErrorInfo(0, "isn't initialized");
    corelib::entryPoint(0, [&] {
        // With `clear` set, a repeated conversion replaces the earlier description and addresses.
        zq_convert::convertOldModulDescToNewDb(*connection_, frame_, {"pr", "100", sPath}, {.clear = true});
    });
}

}  // namespace corehub
