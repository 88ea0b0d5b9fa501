/// Converts the tables of the previous program generation. A separate program, conv/convert.exe below the
/// program path, writes each as a text file, which the new table imports. A failure leaves the table as it was.
#pragma once

#include "corehub/database/container.h"
#include "corelib/messages/frame.h"

namespace corehub {

namespace zq_convert {

/// Where an old database lies, and which description file tells the converter its layout.
struct OldDatabase {
    QString folder;       ///< the module's, below the program path: "rb"
    QString description;  ///< "100" for rb/rb100.ddf
    QString source;
};

struct Options {
    bool clear = false;      ///< empty the new table first
    QString asciiFile = {};  ///< empty: a file in the process's private folder
};

QString converterPath(const QString& programPath);

/// Runs the converter for one table. Throws `corelib::zq_convert::Error_t_` if it is missing or fails.
void convertOldDbToAsc(const corelib::ZqFrame_t_& frame, const OldDatabase& old, int table,
                       const QString& asciiFile = {});
/// The recordset needs a record object.
void convertAscToNewDb(corelib::IZqRecordset& recordset, const QString& asciiFile, bool cleared);

void convertOldDbToNewDb(corelib::IZqRecordset& recordset, const corelib::ZqFrame_t_& frame, const OldDatabase& old,
                         int table, const Options& options = {});
/// The same, where `old.source` is any file of a project folder, and the old database is named after that folder.
void convertOldProjectDbToNewDb(corelib::IZqRecordset& recordset, const corelib::ZqFrame_t_& frame, OldDatabase old,
                                int table, const Options& options = {});
/// The module's description, and for the folder "pr" the project's addresses too.
void convertOldModulDescToNewDb(CZqConnection& connection, const corelib::ZqFrame_t_& frame, const OldDatabase& old,
                                const Options& options = {});

}  // namespace zq_convert

/// Converts the description and the addresses of an old project into a new project's own file.
class PrCon_t_ {
public:
    /// Only the first call counts. The container must outlive this object.
    void init(CZqDbContainer& container, const QString& sProjectPath);
    void convert(const QString& sPath);

private:
    corelib::ZqFrame_t_ frame_;
    ConnectionLease connection_;
};

}  // namespace corehub
