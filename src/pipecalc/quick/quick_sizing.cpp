// The quick sizing of one valve of the catalogue, without a net, and the lists that the sizing sheet offers.

#include "corehub/database/connection.h"
#include "corelib/errors/exception.h"
#include "corelib/project/module_kind.h"
#include "pipecalc/quick/sizing_rules.h"
#include "pipecalc/quick/valve_calc_state.h"
#include "pipecalc/vdi/tga_key.h"

#include <cmath>
#include <set>

namespace pipecalc {

using corelib::entryPoint;
using corelib::RecordsetPtr;

namespace {

/// Sizes that differ by less count as the same, m.
constexpr float sameSize = 1e-6F;
/// Proportional bands of a thermostatic valve, K: the largest if none is given, and the least of the largest.
constexpr float defaultXpMax = 2;
constexpr float leastXpMax = 0.5F;

/// Level 200 is the body form, 160 the actuator, 700 the nominal size.
constexpr int levelBodyForm = 200;
constexpr int levelActuator = 160;
constexpr int levelSize = 700;

/// The types whose given kv and pressure drop are made to agree before sizing.
bool convertsGivenValues(int type) {
    // For all other types `Rapidval` leaves both values as the caller gave them; the set-pressure
    // types below, for instance, go into the sizing with their pressure untouched.
    return type == RcVdiVentType_Therm || type == RcVdiVentType_Verschr || type == RcVdiVentType_Strangreg ||
           type == RcVdiVentType_Durchregler || type == RcVdiVentType_Fest;
}

// For these types `Rapidval` reports neither a proportional band nor a residual pressure.
bool hasSetPressure(int type) {
    return type == RcVdiVentType_Diffdruck || type == RcVdiVentType_Ueberstroem || type == RcVdiVentType_DiffMitDurch ||
           type == RcVdiVentType_DiffMitBegrenz || type == RcVdiVentType_DiffUndBegrenz;
}

// The variant key stays out, because the product is only maker and two indexes; callers pass the
// variant or its size separately.
VdiProductKey productOf(const ValveRef& valve) {
    return {valve.sHerst, valve.nIndex100, valve.nIndex110};
}

// Only blanks at the end go. A text of nothing but blanks becomes empty, which is how
// `RapidvalEinst` tells that a presetting is a number.
QString trimmedRight(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.left(end);
}

/// A list that keeps the order of first appearance.
template <class T>
void addDistinct(std::vector<T>& list, const T& value) {
    // The linear search suits short lists; `RapidvalDN` uses sets instead, because it may see
    // thousands of rows.
    if (std::ranges::find(list, value) == list.end())
        list.push_back(value);
}

/// Level indexes, where an open level stands for all.
struct IndexList {
    // Only meaningful while `all` is false; it is emptied when `all` is set.
    std::vector<int> indexes;
    bool all = false;

    /// False once the list means all.
    bool add(int index) {
        // A negative index is an open level, which fits every value, so the indexes gathered so
        // far add nothing and are dropped. Adding 3, 7 and then -1 leaves an empty list with `all`
        // set, and the false result lets the caller stop reading.
        if (index < 0) {
            indexes.clear();
            all = true;
            return false;
        }
        addDistinct(indexes, index);
        return true;
    }
};

/// The texts of the rows of `table` whose last key the list names, or of all its rows.
QStringList textsOf(corelib::IZqRecordset& table, const corelib::Values& keys, const IndexList& list) {
    QStringList texts;
    if (!table.readBlockOf(keys))
        return texts;
    const auto add = [&] {
        const QString text = trimmedRight(table.Value("Bez").toString());
        // Different indexes may carry the same text once the blanks at the end are gone; the list
        // offers it once.
        if (!texts.contains(text))
            texts << text;
    };
    // The whole block is wanted, in the order of the table. The loop ends when `goToPos` finds no
    // row at the position.
    if (list.all) {
        for (int i = 0; table.goToPos(i); ++i)
            add();
        return texts;
    }
    // Here the order is that of the index list, not of the table. Each index completes a copy of
    // the block's keys to the key of one row: three product keys and actuator 4 make a key of four
    // values. An index without a row adds no text.
    for (const int index : list.indexes) {
        corelib::Values row = keys;
        row.push_back(index);
        table.setTemplate(row);
        if (table.goTo())
            add();
    }
    return texts;
}

/// Reads the article numbers of the product into the shared recordset; false if it has none.
bool readTgaBlock(corelib::IZqRecordset& tga, const ValveRef& valve) {
    // Takes only maker and product from `valve`, so callers without a variant key may use it. It
    // moves the recordset that `VentTGANr` hands out, so a position held by other users of that
    // recordset is lost.
    return tga.readBlockOf({valve.sHerst, valve.nIndex100, valve.nIndex110});
}

/// Puts the shared recordset of the article numbers on the one with this number.
void standOn(corelib::IZqRecordset& tga, const QString& number) {
    // Searches the block that `readTgaBlock` read last and returns on the first match, which
    // leaves the recordset standing there.
    for (int i = 0; tga.goToPos(i); ++i)
        if (tga.text("TgaNr") == trimmedRight(number))
            return;
}

}  // namespace

// Finds the article number, makes pressure and kv agree, reads the valve in the wanted size and
// sizes it. True does not mean that a sizing took place: it is also returned when no size was
// asked for and when the catalogue lacks the valve in that size. In both cases the answers stay
// cleared.
bool CZqValveCalc::Rapidval(const ValveRef& valve, RapidvalInput& input, RapidvalResult& result) {
    State& s = state();
    return entryPoint(0, [&] {
        quick::refuseNegativeInputs(input);
        corelib::IZqRecordset& tga = *s.table(RvTable::TGANr);
        // Negative inputs are refused above, before any answer is touched. The presetting survives
        // the reset, so a call that ends before the sizing leaves the caller's earlier one in
        // place.
        result = {.sEinstCalc = result.sEinstCalc};
        if (!readTgaBlock(tga, valve)) {
            s.frame.ZqErrorMsg(corelib::ZqModulRC, RCALC_RE_VENTIL_KATALOG, corelib::ZqErrKindError,
                               {0, core::Variant()});
            return false;
        }

        // The row for the key: the whole valve, else the product, body form and actuator, else the first.
        QString key = valve.sTGA;
        // -1 stands for no row yet. Both searches test it before `goToPos`, so they stop on the
        // row they found instead of moving on.
        int chosen = -1;
        for (int i = 0; chosen < 0 && tga.goToPos(i); ++i)
            if (vdiCompareValveKeys(tga.text("TgaNr"), valve.sTGA) > 0)
                chosen = i;
        // The second search compares single levels, so a row may differ in the others, such as the
        // nominal size. From here on the key of the row found replaces the given one, because the
        // given one matches no article of the product.
        if (chosen < 0) {
            for (int i = 0; chosen < 0 && tga.goToPos(i); ++i) {
                const QString row = tga.text("TgaNr");
                if (std::ranges::all_of(std::array{100, 110, levelActuator, levelBodyForm},
                                        [&](int level) { return vdiCompareKeyLevel(level, row, valve.sTGA) > 0; }))
                    chosen = i;
            }
            // If the second search failed too, -1 becomes 0, the first row; it exists because
            // `readTgaBlock` found the block.
            chosen = std::max(chosen, 0);
            tga.goToPos(chosen);
            key = tga.text("TgaNr");
        }
        tga.goToPos(chosen);
        // Without a size the call only finds the valve: the recordset stands on its row.
        if (input.fNennWeite <= sameSize)
            return true;

        const VdiProductKey product = productOf(valve);
        // The type comes from the basic data of the size in the key, not from `fNennWeite`,
        // because the conversion must be done before the valve is read and sized. Without basic
        // data the type is undefined and nothing is converted.
        const std::optional<VdiValveBasics> basics = s.valves->basics(product, vdiGetKeyLevel(levelSize, key));
        const int type = basics ? basics->ArmaTyp : RcVdiVentType_UNDEF;
        if (convertsGivenValues(type)) {
            // A positive kv wins: if both are given, the pressure is overwritten. If neither is
            // positive, both stay as they are. The changes reach the caller, since `input` is a
            // reference.
            if (input.pfkv > 0)
                input.pfPressDrop = static_cast<float>(pressDropFromKv(input.pfkv, input.fMass, input.fDichte));
            else if (input.pfPressDrop > 0)
                input.pfkv = static_cast<float>(kvFromPressDrop(input.pfPressDrop, input.fMass, input.fDichte));
        }

        const std::optional<ValveCatalogue::CatalogValve> sized =
            s.valves->readCatalogValve(product, key, input.fNennWeite);
        // The article number was found, only not in this size, so the call reports it and still
        // returns true.
        if (!sized) {
            s.frame.ZqErrorMsg(corelib::ZqModulRC, RCALC_RE_VENTIL_KATALOG, corelib::ZqErrKindError,
                               {0, core::Variant()});
            return true;
        }
        // The article in the wanted size may be another than the row chosen above, so the shared
        // recordset moves on to it for the caller to read.
        standOn(tga, sized->tga.TgaNr);
        // A band of 0 becomes 2 K, 0.3 K is raised to 0.5 K, and 3 K stays.
        const float xpMax = input.fxp < sameSize ? defaultXpMax : std::max(input.fxp, leastXpMax);
        const VdiSizingResult sizing = calcVdiPressDrop(sized->valve, {.massFlow = input.fMass,
                                                                       .density = input.fDichte,
                                                                       .pressure = input.pfPressDrop,
                                                                       .xpMax = xpMax,
                                                                       .setting = input.sEinstGiven.trimmed()});
        // The values of a finding follow a leading 0, so 1.5 and 2 are passed as 0, 1.5, 2.
        for (const VdiFinding& finding : sizing.findings) {
            core::Variant::Array values{0};
            for (const double value : finding.values)
                values.emplace_back(value);
            s.frame.ZqErrorMsg(corelib::ZqModulRC, finding.number, finding.kind, std::move(values));
        }
        result.fkv = static_cast<float>(sizing.kv);
        result.fPressDropErg = static_cast<float>(sizing.drop);
        result.fxpErg = static_cast<float>(sizing.xp);
        result.fPressSollErg = static_cast<float>(sizing.setPressure);
        result.sEinstCalc = sizing.setting;
        // Other types report 0, whatever share the sizing holds.
        result.fHKDurchFluss = sized->valve.type() == RcVdiVentType_Einrohr ? static_cast<float>(sizing.share) : 0;

        // `fPressRest` keeps the 0 of the reset here, so no residual warning can follow for a
        // set-pressure type.
        if (hasSetPressure(sized->valve.type())) {
            result.fxpErg = 0;
        } else {
            result.fPressRest = quick::residualPressure(input.pfPressDrop, result.fPressDropErg);
        }
        // Must come after `fPressRest` is set, because the residual warning is decided by it.
        // These messages go out under the module `ZqModulRV`, the findings above under
        // `ZqModulRC`.
        for (const quick::SizingWarning& warning : quick::sizingWarnings(input.pfPressDrop, result))
            s.frame.ZqErrorMsg(corelib::ZqModulRV, warning.number, corelib::ZqErrKindWarning, warning.text,
                               corelib::ZqFrame_t_::Arguments{});
        return true;
    });
}

std::vector<float> CZqValveCalc::RapidvalDN(const ValveRef& valve) {
    State& s = state();
    return entryPoint(0, [&] {
        std::vector<float> sizes;
        const VdiProductKey product = productOf(valve);
        // Sets, since a product may have thousands of article numbers and sizes.
        std::set<int> seen;
        // `seen` holds size indexes and spares a second reading of the basic data; `listed` holds
        // diameters, as two indexes may share one.
        std::set<float> listed;
        s.valves->visitTgaNumbers(product, [&](const QString& row) {
            if (vdiCompareProductKeys(row, valve.sTGA) <= 0)
                return;
            const int size = vdiGetKeyLevel(levelSize, row);
            // An index is marked before its basic data are read, so one without data is not looked
            // up again either.
            if (!seen.insert(size).second)
                return;
            if (const std::optional<VdiValveBasics> basics = s.valves->basics(product, size);
                basics && listed.insert(basics->DN).second)
                sizes.push_back(basics->DN);
        });
        // The sets only filter; the sizes keep the order of the article rows and are not sorted by
        // diameter.
        return sizes;
    });
}

std::vector<core::Variant> CZqValveCalc::RapidvalEinst(const ValveRef& valve) {
    State& s = state();
    return entryPoint(0, [&] {
        std::vector<core::Variant> settings;
        corelib::IZqRecordset& a = *s.table(RvTable::SpezDatA);
        // The size level of the key is part of the block's key, so only presettings of that size
        // are read; without any the list is empty.
        if (!a.readBlockOf({valve.sHerst, valve.nIndex100, valve.nIndex110, vdiGetKeyLevel(levelSize, valve.sTGA)}))
            return settings;
        for (int i = 0; a.goToPos(i); ++i) {
            const QString text = trimmedRight(a.Value("EinstA").toString());
            addDistinct(settings, text.isEmpty() ? core::Variant(a.single("FEinstA")) : core::Variant(text));
        }
        return settings;
    });
}

// Gathers the actuator indexes from the article numbers with this body form, then looks up their
// texts. It moves the shared article-number recordset to this product.
QStringList CZqValveCalc::RapidvalAntrieb(const QString& sHerst, int nIndex100, int nIndex110, int nIndex200) {
    State& s = state();
    return entryPoint(0, [&] {
        corelib::IZqRecordset& tga = *s.table(RvTable::TGANr);
        if (!readTgaBlock(tga, {sHerst, nIndex100, nIndex110, {}}))
            return QStringList();
        // Only the body-form level of this key is compared below, so what its other levels hold
        // does not matter.
        QString bodyForm = vdiZeroKey();
        vdiSetKeyLevel(levelBodyForm, bodyForm, nIndex200);
        IndexList actuators;
        for (int i = 0; tga.goToPos(i); ++i) {
            const QString row = tga.text("TgaNr");
            // The body form is tested first, so rows of other forms add no actuator. A matching
            // row that leaves the actuator open ends the loop, as all actuators are then offered.
            if (vdiCompareKeyLevel(levelBodyForm, row, bodyForm) > 0 &&
                !actuators.add(vdiGetKeyLevel(levelActuator, row)))
                break;
        }
        return textsOf(*s.table(RvTable::HauptZubVec), {sHerst, nIndex100, nIndex110}, actuators);
    });
}

// Works like `RapidvalAntrieb`, but takes the body form of every row, without a filter, until one
// leaves it open.
QStringList CZqValveCalc::RapidvalBauform(const QString& sHerst, int nIndex100, int nIndex110) {
    State& s = state();
    return entryPoint(0, [&] {
        corelib::IZqRecordset& tga = *s.table(RvTable::TGANr);
        if (!readTgaBlock(tga, {sHerst, nIndex100, nIndex110, {}}))
            return QStringList();
        IndexList forms;
        for (int i = 0; tga.goToPos(i); ++i)
            if (!forms.add(vdiGetKeyLevel(levelBodyForm, tga.text("TgaNr"))))
                break;
        constexpr int designVariant = 2;
        // The fourth key limits the block to one kind of variant; the form index then completes
        // the row's key.
        return textsOf(*s.table(RvTable::ProdVar), {sHerst, nIndex100, nIndex110, designVariant}, forms);
    });
}

}  // namespace pipecalc
