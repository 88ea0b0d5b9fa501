/// Manufacturer exchange archives (*.zzq): one maker of one product group with its main groups, products and
/// product pictures, in a password-protected zip archive that holds the data document "ProdHer.xml".
///
/// Nothing here shows a window. Reading is all or nothing: the archive is unpacked into a fresh folder, the
/// document is read in one transaction, and only then are the pictures copied into the picture folder.
#pragma once

#include "corelib/records/recordset.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace energymod {

class CData_t_;

inline constexpr const char* productDocumentName = "ProdHer.xml";
inline constexpr int productDocumentVersion = 100;
/// Of everything an archive may unpack to, pictures included.
inline constexpr qint64 archiveUnpackLimit = qint64{256} << 20;

/// The settings key of the archive password, and the password that installations share unless told otherwise.
inline constexpr const char* archivePasswordKey = "catalogue/archivePassword";
inline constexpr const char* defaultArchivePassword = "Wolkenhut";
QString archivePassword();

/// "Prod" in the energy module's folder of the program folder.
QString productPictureFolder();

/// The four chained tables of the manufacturer catalogue, each a recordset of its own.
struct ProductTables {
    corelib::RecordsetPtr groups, makers, mainGroups, products;

    /// Clones of the hub's, so that reading and writing move none of the shared ones.
    static ProductTables of(const CData_t_& data);
};

/// Told each line of progress, as the exchange window shows it.
using Status = std::function<void(const QString& text)>;

struct ExportResult {
    QString group;
    QStringList pictures;  ///< the names that were packed
};

/// Writes the maker `maker` of the group `group` to `archive`, beside any file of that name and then in its
/// place. Pictures whose file is missing, or whose name is not a plain file name, are left out. Throws.
ExportResult exportMaker(const ProductTables& tables, const QString& group, const QString& maker,
                         const QString& archive, const Status& status = {});

struct ImportResult {
    enum class Outcome { Imported, Skipped };

    Outcome outcome = Outcome::Imported;
    QString group;
    QString maker;
    int products = 0;
};

/// Reads an archive into the catalogue. With `keepNewer` a maker whose revision date in the catalogue is the same
/// day as the archive's or later is left as it is. Throws, and then the catalogue and the picture folder are as
/// they were.
ImportResult importArchive(const ProductTables& tables, const QString& archive, bool keepNewer,
                           const Status& status = {});

/// The whole import from an archive's data document, in one transaction. Throws at the first fault.
ImportResult readProductDocument(const ProductTables& tables, const QString& documentPath, bool keepNewer,
                                 QStringList& pictures, const Status& status = {});

}  // namespace energymod
