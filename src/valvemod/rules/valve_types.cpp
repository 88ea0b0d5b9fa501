/*
 * Gives the numeric valve types their texts and list order, and decides whether a valve may be
 * taken for a given use. The name and caption tables are indexed by code minus 1, so a new type
 * means extending both of them, the count and the order list together. The check reads the product
 * recordsets where they stand and moves to the matching product data itself. The last function
 * changes a presetting for display and leaves the stored text as it is.
 */
#include "valvemod/rules/valve_types.h"

#include "pipecalc/quick/valve_calc.h"
#include "platform/core/error.h"
#include "valvemod/rules/tga_number.h"

#include "platform/core/locale.h"
#include "platform/core/ui.h"

#include <QRegularExpression>

namespace valvemod {

namespace {
// Size of both text tables: a longer initialiser list does not compile, while a shorter one
// compiles and leaves null entries at its end.
constexpr int typeCount = 11;
}

QString valveTypeName(int code) {
    static const char* const names[typeCount] = {"TV = Thermostatventil",
                                                 "VS = Verschraubung",
                                                 "EVS = Einrohr-Verschraubung",
                                                 "S = Strangregulierventil",
                                                 "D = Differenzdruckregler",
                                                 "Ü = Überströmventil",
                                                 "DR = Durchflussregler",
                                                 "DDR = Differenzdruckregler mit Durchflussregler",
                                                 "DDB = Differenzdruckregler mit Durchflussbegrenzer",
                                                 "DB = Differenzdruckregler und Durchflussbegrenzer",
                                                 "F = Festwiderstand"};
    // Code 1 reads entry 0 and code 11 entry 10; 0, 12 and the unknown type -1 give an empty
    // string.
    return code >= 1 && code <= typeCount ? QString(names[code - 1]) : QString();
}

QString valveTypeCaption(int code) {
    static const char* const captions[typeCount] = {
        "Ventilgehäuse für Thermostatventil / Verteilergehäuse für Ventilgarnitur",
        "Voreinstellbare und nicht voreinstellbare Verschraubungen",
        "Einrohr-Anschlußverschraubung für Ventil-Fertigheizkörper",
        "Manuelles Strangregulierventil (einstellbarer Festwiderstand)",
        "Differenzdruckregler",
        "Überströmregler",
        "Durchflußregler",
        "Differenzdruckregler mit Durchflußregler",
        "Differenzdruckregler mit Durchflußbegrenzung (Hubbegrenzung)",
        "Differenzdruckregler und Durchflußbegrenzer",
        "Festwiderstand"};
    return code >= 1 && code <= typeCount ? QString(captions[code - 1]) : QString();
}

const std::vector<int>& valveTypeOrder() {
    // Holds the codes 1 to 11 once each; a code left out here would be missing from the lists
    // filled below.
    static const std::vector<int> order{1, 3, 2, 4, 5, 6, 7, 8, 9, 10, 11};
    return order;
}

QString withParentheses(const QString& name) {
    // Works on a copy and keeps the blank before the equals sign: "DR = Durchflussregler" becomes
    // "DR (Durchflussregler)".
    return QString(name).replace("= ", "(") + ")";
}

void FillArmaTypEnums(datalink::CEnumsCollection& enums, bool parentheses) {
    for (const int code : valveTypeOrder())
        enums.AddEnum(code, parentheses ? withParentheses(valveTypeName(code)) : valveTypeName(code));
}

bool IsValveKindAllowed(pipecalc::CZqValveCalc& calc, int eKind, QWidget* parent) {
    corelib::IZqRecordset& product = *calc.VentProd2();
    corelib::IZqRecordset& data = *calc.VentProdDat();
    if (!product.Ok() || !data.readBlockOf({product.Value(0), product.Value(1), product.Value(2)}))
        return true;
    // Reached with product data at hand; a valve without it has been allowed above, since there is
    // no type to judge.
    const int type = data.integer("ArmaTyp");
    const bool onePipeKind = product.integer("IndexHI") == 1;
    QString refusal;
    switch (eKind) {
    case valveKind_ETV:
        // A valve of kind 1 passes as a single-pipe fitting whatever type its data state.
        if (type != 3 && !onePipeKind)
            refusal = "Es können nur Einrohr-Verschraubungen";
        break;
    case valveKind_Mixer:
        if (type != 11)
            refusal = "Es können nur Festwiderstände";
        break;
    case valveKind_else:
        if (type == 3)
            refusal = "Es können keine Einrohr-Verschraubungen";
        break;
    case valveKind_free: break;
    // An unlisted kind throws, so that a new kind cannot pass unchecked.
    default: throw core::Error(core::errc::objectBase, "unknown valveKind_t_", "setData()");
    }
    if (refusal.isEmpty())
        return true;
    (void)parent;
    core::ui().warn(refusal + "\r\nübenommen werden!");
    return false;
}

QString shownPresetting(const QString& stored) {
    // The settings of a combined valve stand side by side, pressure first: "1.75/2".
    static const QRegularExpression decimal(R"(^-?\d+\.\d+$)");
    // The parts are tested one by one. With a comma as separator "1.75/2" becomes "1,75/2": the
    // "2" has no point and stays, as does a name with a point in it.
    QStringList parts = stored.trimmed().split(u'/');
    for (QString& part : parts)
        if (decimal.match(part.trimmed()).hasMatch())
            part = part.trimmed().replace(u'.', core::decimalSeparator());
    return parts.join(u'/');
}

}  // namespace valvemod
