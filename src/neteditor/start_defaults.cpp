/*
 * Fills the gaps in a net's start values from the catalogue and leaves complete entries alone. The
 * overload with a path loads both catalogues and hands them to the other overload, which does the
 * work. There the pipe and the insulation go through fillSeries, the strategy takes the first
 * entry, and each incomplete valve group asks firstProduct for a product of the type
 * startValveType gives. What the catalogue cannot supply stays as it was.
 */
#include "neteditor/start_defaults.h"

#include "corehub/database/connection.h"
#include "corehub/database/container.h"
#include "neteditor/calc_catalog.h"
#include "pipecalc/vdi/valve_catalogue.h"

namespace neteditor {

using namespace pipecalc;

namespace {

/// The first row whose key agrees with the parts of `key` that are set.
template <class Row>
const Row* firstSeries(const std::vector<Row>& rows, const corelib::ZqSub1Key_t_& key) {
    // An unset part matches every row: a key with only Main "A" takes the first row of "A", a
    // wholly blank key the first row of all.
    for (const Row& row : rows)
        if ((key.Main.isEmpty() || row.aKey.Main == key.Main) && (key.Sub1.isEmpty() || row.aKey.Sub1 == key.Sub1))
            return &row;
    return nullptr;
}

bool fillSeries(corelib::ZqSub1Key_t_& key, const auto& rows) {
    if (!key.isEmpty())
        return false;
    const auto* row = firstSeries(rows, key);
    if (!row)
        return false;
    key = row->aKey;
    return true;
}

/// Whether a nominal size of the product is of the type; one-pipe valves form a main group of their own.
bool ofType(const VdiValveBasics& row, RcVdiVentType_t_ type) {
    // A row of main group 1 typed RcVdiVentType_Therm fits neither Therm, which excludes that
    // group, nor Einrohr, which goes by ArmaTyp alone.
    const bool onePipe = row.key.IndexHI == 1;
    if (type == RcVdiVentType_Einrohr)
        return row.ArmaTyp == RcVdiVentType_Einrohr;
    return !onePipe && row.ArmaTyp == type;
}

std::optional<VdiProductKey> firstProduct(const ValveCatalogue& valves, const QString& maker, RcVdiVentType_t_ type) {
    const corelib::Values keys = maker.isEmpty() ? corelib::Values{} : corelib::Values{maker};
    for (const VdiProduct& product : valves.products.read(keys)) {
        const corelib::Values productKey = productKeys(product.key);
        if (!valves.tgaNumbers.find(productKey))
            continue;
        // One nominal size of the type is enough to choose the product.
        for (const VdiValveBasics& row : valves.valveBasics.read(productKey))
            if (ofType(row, type))
                return product.key;
    }
    return std::nullopt;
}

}  // namespace

RcVdiVentType_t_ startValveType(RcValveStart_t_ group) {
    switch (group) {
    case RcValveStart_Therm: return RcVdiVentType_Therm;
    case RcValveStart_Verschr: return RcVdiVentType_Verschr;
    // A special radiator's valve is a one-pipe valve, a mixer a fixed one.
    case RcValveStart_SpecialRadiator: return RcVdiVentType_Einrohr;
    case RcValveStart_Mixer: return RcVdiVentType_Fest;
    // What the valve mode places: a balancing valve.
    default: return RcVdiVentType_Strangreg;
    }
}

bool fillBlankStartValues(RcNetStartData& data, const RcCalcCatalog& rows, const ValveCatalogue& valves) {
    RcStartValues_t_& start = data.startValues;
    bool changed = fillSeries(start.aPipe, rows.pipes);
    // `|=` always evaluates its right side; with `||` a filled pipe would keep the insulation from
    // being filled.
    changed |= fillSeries(start.aIso, rows.insulations);
    if (start.aStrategy.isEmpty() && !rows.catalogStrategies.empty()) {
        start.aStrategy = rows.catalogStrategies.front().aKey;
        changed = true;
    }
    for (int group = 0; group < RcValveStart_Count; ++group) {
        RcValveStartValues_t_& valve = data.valveStartValues[static_cast<std::size_t>(group)];
        // Only all three parts together count as filled. Maker "A" with kind 0 is looked up among
        // A's products, and the kind and type found replace both numbers.
        if (!valve.ValveMain.isEmpty() && valve.ValveKind != 0 && valve.ValveType != 0)
            continue;
        const std::optional<VdiProductKey> product =
            firstProduct(valves, valve.ValveMain.trimmed(), startValveType(static_cast<RcValveStart_t_>(group)));
        if (!product)
            continue;
        valve.ValveMain.assign(product->HsKurz);
        valve.ValveKind = static_cast<std::int16_t>(product->IndexHI);
        valve.ValveType = static_cast<std::int16_t>(product->IndexHII);
        changed = true;
    }
    return changed;
}

bool fillBlankStartValues(RcNetStartData& data, const QString& path) {
    const RcCalcCatalog rows = loadCalcCatalog(path);
    corehub::ConnectionPtr connection = corehub::CZqDbContainer::openConnection(path);
    const ValveCatalogue valves(*connection);
    return fillBlankStartValues(data, rows, valves);
}

}  // namespace neteditor
