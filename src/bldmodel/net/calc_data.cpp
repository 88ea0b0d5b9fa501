/*
 * Derives the net's name and the paths of its background files from the stem `sModulPath`.
 */
#include "bldmodel/net/calc_data.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace bldmodel {

ZqCalcData_t_::ZqCalcData_t_(QString modulPath, QString modulExt, QString modulShort, std::int16_t version,
                             ZqCalcElementList_t_* list, QString symbolDescExt, QString symbolBinExt)
    : sModulPath(std::move(modulPath)), sModulExt(std::move(modulExt)), sModulShort(std::move(modulShort)),
      sSymbolDescExt(std::move(symbolDescExt)), sSymbolBinExt(std::move(symbolBinExt)), nVersion(version),
      pCalcElementList(list) {
    // Either separator counts: "nets\house" and "nets/house" both give "house", and a bare "house"
    // stays whole.
    const qsizetype cut = std::max(sModulPath.lastIndexOf('\\'), sModulPath.lastIndexOf('/'));
    sModulName = cut < 0 ? sModulPath : sModulPath.mid(cut + 1);
}

QString ZqCalcData_t_::dxfFilePath(const QString& stored) const {
    // Returned unchanged when empty, absolute or without a stem; otherwise "/p/house" and
    // "plans/a.dxf" give "/p/plans/a.dxf".
    if (stored.isEmpty() || !QFileInfo(stored).isRelative() || sModulPath.isEmpty())
        return stored;
    return QFileInfo(sModulPath).absoluteDir().filePath(stored);
}

}  // namespace bldmodel
