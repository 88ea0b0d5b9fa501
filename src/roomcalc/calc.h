/// Owns the room tables of one module file: buildings, storeys, flats, rooms, and the components of the rooms.
/// All but `init` throw "isn't initialized" before it.
#pragma once

#include "corelib/records/recordset.h"

#include <functional>
#include <memory>

namespace corehub {
class CZqDbContainer;
}

namespace roomcalc {

class ZqCalc {
public:
    ZqCalc();
    ~ZqCalc();

    /// Before table `nCur` of `nMax` is converted, and with ("", 0, 0) when all are.
    std::function<void(const QString& sTblName, int nCur, int nMax)> willConvert;

    /// A second call does nothing. The container must outlive this.
    void init(corehub::CZqDbContainer& ZqDbContainer, const QString& sProjectPath);

    corelib::RecordsetPtr Gebaeude() const;
    corelib::RecordsetPtr Stock() const;
    corelib::RecordsetPtr Wohnung() const;
    corelib::RecordsetPtr Raum() const;
    /// The components of the rooms; numeric.
    corelib::RecordsetPtr Didiraz() const;

    /// Replaces the content of the five tables by that of the old-format project with this base path.
    void convert(const QString& sOldProjectPath);

private:
    struct State;

    std::unique_ptr<State> state_;
};

/// An empty room file, as a template.
void createModuleFile(const QString& path);

}  // namespace roomcalc
