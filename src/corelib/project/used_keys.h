/// The catalogue entries that a project uses, collected before catalogues are merged.
#pragma once

#include "corelib/project/module_kind.h"

#include <QString>

#include <set>
#include <tuple>

namespace corelib {

/// Key and data are compared without their case.
class CZqUsedKeys_t_ {
public:
    void add(ZqModul_t_ eModul, const QString& sKey, const QString& sData) {
        entries_.emplace(eModul, sKey.toLower(), sData.toLower());
    }
    bool isIn(ZqModul_t_ eModul, const QString& sKey, const QString& sData) const {
        return entries_.contains({eModul, sKey.toLower(), sData.toLower()});
    }

private:
    std::set<std::tuple<ZqModul_t_, QString, QString>> entries_;
};

}  // namespace corelib
