/// How the project manager reaches the calculation servers, none of which it links.
#pragma once

#include "corelib/records/recordset.h"

#include <map>

namespace corehub {
class CZqDbContainer;
}
namespace corelib {
class CZqUsedKeys_t_;
}

namespace projmod {

/// One server on one module file, which it holds open until it ends.
class CalcServer {
public:
    virtual ~CalcServer() = default;

    /// Before table `nCur` of `nMax` is converted, and with ("", 0, 0) when all are.
    std::function<void(const QString& sTblName, int nCur, int nMax)> willConvert;
    /// While valve data is read; `lLine` is negative when a new group begins.
    std::function<void(const QString& sHerst, int nIndexHauptI, const QString& sHauptI, int nIndexHauptII,
                       const QString& sHauptII, int lLine)>
        willReadVDI;

    /// Opens the module file, given by its full path, and the catalogue that it uses.
    virtual void init(corehub::CZqDbContainer& ZqDbContainer, const QString& sModulPath) = 0;
    /// Fills the module file or its catalogue from old-format data. Records that cannot be taken over are
    /// listed in that database's error log.
    virtual void convert(const QString& sPath, corelib::ZqDbKind_t_ eKind) = 0;
    /// Adds the catalogue entries that the module file uses to `aUsedKeys`; with `bMelt` it deletes all others
    /// from the catalogue instead. A server whose catalogue is never reduced leaves it whole.
    virtual void meltCatalog(corelib::CZqUsedKeys_t_& /*aUsedKeys*/, bool /*bMelt*/) {}
};

/// By module code, in capitals.
using ServerTable = std::map<QString, std::function<std::unique_ptr<CalcServer>()>>;

/// Throws if the table has no entry for the kind.
void requireServer(const ServerTable& servers, const QString& sModul);
std::unique_ptr<CalcServer> makeServer(const ServerTable& servers, const QString& sModul);

}  // namespace projmod
