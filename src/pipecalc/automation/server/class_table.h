/// The classes other programs create by name: the calculation class, the 3D window, the eighteen element objects
/// and the element list object. "pipecalc.ZqCalc" and "pipecalc.ZqCalc.1" name the same class.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <variant>
#include <vector>

namespace pipecalc {

class CZqCalc;
class CRc3dElem_t_;
class CRc3dElemList_t_;

/// What the table makes; the 3D window is a widget and comes from the library that installs it.
using ZqServerObject = std::variant<std::unique_ptr<CZqCalc>, std::unique_ptr<CRc3dElem_t_>,
                                    std::unique_ptr<CRc3dElemList_t_>, std::unique_ptr<QObject>>;

struct ZqClassEntry {
    QString name;  ///< "ZqCalc", "Rc3dElem_RT_t_", …
    std::function<ZqServerObject()> create;
};

/// All 21 classes in the order of their registration.
const std::vector<ZqClassEntry>& classTable();
/// Throws "unknown class" for a name not in the table, and for the 3D window while none is installed
/// (`installWindowFactory`).
ZqServerObject createObject(QStringView progId);

}  // namespace pipecalc
