/*
 * Turns a class name into a new object by looking it up in a table of names and creator functions.
 * The table is built once, on the first call of classTable, and then shared; createObject strips
 * the name down to its bare form and runs the creator of the matching entry. Each run of a creator
 * makes a fresh object, or asks the installed window factory for one, and the caller owns it.
 */
#include "pipecalc/automation/server/class_table.h"

#include "corelib/errors/exception.h"
#include "pipecalc/automation/objects/elem_list_object.h"
#include "pipecalc/automation/objects/element_object.h"
#include "pipecalc/automation/server/calc.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/net/window_factory.h"

namespace pipecalc {

namespace {

constexpr QLatin1StringView prefix("pipecalc.");
constexpr QLatin1StringView versionSuffix(".1");
/// The element objects in the order of their registration.
constexpr std::uint32_t elementOrder[] = {RcElem_RGLA, RcElem_RT,   RcElem_RX,  RcElem_RR,   RcElem_RBO,  RcElem_RBL,
                                          RcElem_RUP,  RcElem_RKO,  RcElem_RP,  RcElem_RKES, RcElem_ROOT, RcElem_RVB,
                                          RcElem_RHK,  RcElem_RHKE, RcElem_RVE, RcElem_RMIV, RcElem_RMIT, RcElem_RVEE};

[[noreturn]] void unknownClass(QStringView name) {
    corelib::ZqExceptionError_t_::sendErrorInfo(0, QStringLiteral("unknown class: %1").arg(name));
}

}  // namespace

const std::vector<ZqClassEntry>& classTable() {
    static const std::vector<ZqClassEntry> table = [] {
        std::vector<ZqClassEntry> t;
        t.push_back({"ZqCalc", [] { return ZqServerObject(std::make_unique<CZqCalc>()); }});
        t.push_back({"Zq3dWin", [] {
                         // Tested when the object is requested, not when the table is built, so a
                         // factory installed later is still found.
                         if (!windowFactory())
                             unknownClass(u"Zq3dWin");
                         return ZqServerObject(windowFactory()());
                     }});
        for (const std::uint32_t kind : elementOrder)
            t.push_back({elemClassName(kind), [kind] { return ZqServerObject(std::make_unique<CRc3dElem_t_>(kind)); }});
        t.push_back({"Rc3dElemList_t_", [] { return ZqServerObject(std::make_unique<CRc3dElemList_t_>()); }});
        return t;
    }();
    return table;
}

// The prefix is required, the version suffix optional: "pipecalc.ZqCalc.1" becomes "ZqCalc.1",
// then "ZqCalc". Both comparisons and the table lookup respect case. Errors quote progId as it was
// passed.
ZqServerObject createObject(QStringView progId) {
    QStringView name = progId;
    if (name.startsWith(prefix))
        name = name.mid(prefix.size());
    else
        unknownClass(progId);
    if (name.endsWith(versionSuffix))
        name.chop(versionSuffix.size());
    for (const ZqClassEntry& entry : classTable())
        if (entry.name == name)
            return entry.create();
    unknownClass(progId);
}

}  // namespace pipecalc
