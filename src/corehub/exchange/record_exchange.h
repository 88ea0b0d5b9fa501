/// Moves records, with all that hang on them, from one database to another through an XML file.
///
/// Both sides call `init`, then `pushLeave` for each table, which makes it a child of the table before, with
/// `popLeave` to go up again; the importer in exactly the order of the exporter. The file names no columns, so
/// the tables must have the same ones.
#pragma once

#include "corehub/exchange/recordset_tree.h"
#include "corelib/xml/reader.h"
#include "corelib/xml/writer.h"

namespace corehub {

class CZqConnection;

enum ZqExportError : std::int32_t {
    ZqExportErrorAlreadyInitialized = core::errc::application,
    ZqExportErrorIsNotInitialized,
    ZqExportErrorHasNoRecordsets,
};

enum ZqImportError : std::int32_t {
    ZqImportErrorAlreadyInitialized = core::errc::application,
    ZqImportErrorIsNotInitialized,
    ZqImportErrorHasNoRecordsets,
    ZqImportErrorHasWrongFormat,
    ZqImportErrorHasWrongDescription,
    ZqImportErrorHasNewerTable,
};

class CZqExport {
public:
    /// The importer must give the same description. Format versions begin at 100.
    void init(const QString& sDescription, int lVer);
    void pushLeave(CZqConnection& connection, corelib::RecordsetPtr recordset);
    void popLeave();
    /// Adds the root table's records from the current one to the end of its block.
    void add();
    /// Writes the file. After that the exporter can be used anew.
    void exportFile(const QString& sPath);

private:
    void requireInitialized(const char* member) const;
    const CZqRecordsetTree::Node& root(const char* member) const;
    void writeRecords(const CZqRecordsetTree::Node& node);

    std::unique_ptr<corelib::CZqSaxWrite> writer_;
    bool ended_ = false;
    CZqRecordsetTree tree_;
};

class CZqImport {
public:
    /// `lVer` is the highest format version accepted. Answers the file's.
    int init(const QString& sPath, const QString& sDescription, int lVer);
    /// Refuses a file whose table is newer than the connection's.
    void pushLeave(CZqConnection& connection, corelib::RecordsetPtr recordset);
    void popLeave();
    /// All or nothing. A record of the root table replaces the one with its keys, and all below that.
    void importFile();

private:
    void requireInitialized(const char* member) const;
    void readRecords();
    void readValues(corelib::IZqRecordset& recordset);

    std::unique_ptr<corelib::CZqSaxRead> reader_;
    CZqRecordsetTree tree_;
};

}  // namespace corehub
