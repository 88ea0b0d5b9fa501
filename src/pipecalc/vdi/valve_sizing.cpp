/*
 * Sizes a catalogue valve for a given mass flow: it picks the setting and the kv, works out the
 * pressure drop and collects errors and warnings as findings. calcVdiPressDrop builds one Sizing
 * object, whose run method branches on the valve type. The steps write into one shared result, so
 * their order matters where two of them fill the same field. calcVdiSetting and getPressDrop go
 * through that same call, while selectVdiThermValve drives the steps itself because it rounds its
 * choice of row the other way.
 */
#include "pipecalc/vdi/valve_sizing.h"

#include "corelib/errors/exception.h"

#include <algorithm>
#include <cmath>

namespace pipecalc {
namespace {

constexpr double tiny = 1e-6;
constexpr double sameSetting = 1e-3;
// Kv values are held per second here, so an hourly kv of 3.6 is 0.001; multiplying by this gives
// the hourly figure back.
constexpr double perHour = 3600;
constexpr int shareWidth = 10;
/// Catalogue kv values are single floats; a drop worked out from a kv must still find that kv again.
constexpr double kvRounding = 1e-6;

using Warning = corelib::ZqErrKind;

/// The presetting as the user sees it: its name, or its number with at most two decimals.
QString settingText(const QString& name, double number) {
    if (!name.trimmed().isEmpty())
        return name.trimmed();
    // Two decimals are always written first, so the loop stops at the point at the latest and
    // zeros of the whole number survive: 10 becomes "10.00", "10.", then "10", and 3.5 becomes
    // "3.5". A tiny negative such as -0.001 ends as "-0", which the last line turns into "0".
    QString text = QString::number(number, 'f', 2);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text == "-0" ? "0" : text;
}

/// Whether a given presetting names this row: by name, case-blind, or by number with a point or a comma.
bool matches(const QString& given, const QString& name, double number) {
    const QString wanted = given.trimmed();
    // A blank presetting matches no row, not even one whose name is blank too.
    if (wanted.isEmpty())
        return false;
    if (!name.trimmed().isEmpty() && wanted.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    // The comma is replaced in a copy, as replace changes the string it is called on. "2,5" thus
    // finds the row numbered 2.5, and numbers up to 0.001 apart count as the same.
    const double value = QString(wanted).replace(u',', u'.').toDouble(&ok);
    return ok && std::abs(value - number) <= sameSetting;
}

bool given(const VdiSizingInput& input) {
    return !input.setting.trimmed().isEmpty();
}

// Holds one calculation. The valve and the input are kept by reference and must outlive the
// object; the result gathers values and findings from step to step, so use a fresh object for each
// calculation.
class Sizing {
public:
    Sizing(const VdiValveData& valve, const VdiSizingInput& input) : valve_(valve), input_(input) {
        result_.type = valve.type();
    }

    VdiSizingResult run() {
        switch (result_.type) {
        case RcVdiVentType_Therm:
        case RcVdiVentType_Verschr:
        case RcVdiVentType_Strangreg: gridA(curve()); break;
        case RcVdiVentType_Einrohr: onePipe(); break;
        case RcVdiVentType_Fest: fixed(); break;
        case RcVdiVentType_Durchregler: flowRegulator(true); break;
        case RcVdiVentType_Diffdruck:
        case RcVdiVentType_Ueberstroem:
        case RcVdiVentType_DiffMitBegrenz: differential(); break;
        case RcVdiVentType_DiffMitDurch:
        case RcVdiVentType_DiffUndBegrenz: {
            differential();
            // flowRegulator overwrites the setting, so the pressure setting is put aside first and
            // the two are joined afterwards: "2" and "4.5" give "2/4.5". The kv and the drop
            // reported are those of the differential-pressure part.
            const QString pressureSetting = result_.setting;
            const double kv = result_.kv;
            const double drop = result_.drop;
            flowRegulator(false);
            result_.setting = pressureSetting + "/" + result_.setting;
            result_.kv = kv;
            result_.drop = drop;
            break;
        }
        default: ZQ_UNREACH("unknown valve type");
        }
        return result_;
    }

    /// The rows of grid A that the valve works with: for a thermostatic valve the curve of the largest band up to
    /// the largest allowed, else the smallest curve.
    std::vector<VdiTypeDataA> curve() {
        if (result_.type != RcVdiVentType_Therm || valve_.a.empty())
            return valve_.a;
        // The limits of the valve record: 2 K when none is given, at least 0.5 K.
        const double xpMax = input_.xpMax < tiny ? 2.0 : std::max(input_.xpMax, 0.5);
        std::optional<float> chosen;
        float smallest = valve_.a.front().RegDiff;
        for (const VdiTypeDataA& row : valve_.a) {
            smallest = std::min(smallest, row.RegDiff);
            // With bands of 1 K, 2 K and 3 K and a limit of 2.5 K this ends at 2 K; with a limit
            // of 0.5 K nothing is chosen and the smallest band, 1 K, is taken.
            if (row.RegDiff <= xpMax + tiny && (!chosen || row.RegDiff > *chosen))
                chosen = row.RegDiff;
        }
        const float band = chosen ? *chosen : smallest;
        result_.xp = band;
        std::vector<VdiTypeDataA> rows;
        std::ranges::copy_if(valve_.a, std::back_inserter(rows),
                             [band](const VdiTypeDataA& row) { return row.RegDiff == band; });
        return rows;
    }

    /// The row of the given presetting, or the one for the wanted drop, or the most open one.
    const VdiTypeDataA* chooseA(const std::vector<VdiTypeDataA>& rows) {
        ZQ_CHECK(!rows.empty());
        // A given presetting wins over a wanted drop. If it names no row the choice ends in an
        // error and does not fall back to another row.
        if (given(input_)) {
            const auto found = std::ranges::find_if(
                rows, [&](const VdiTypeDataA& row) { return matches(input_.setting, row.EinstA, row.FEinstA); });
            if (found == rows.end()) {
                error(RCALC_RE_VENTIL_EINSTELL);
                return nullptr;
            }
            return &*found;
        }
        const auto largest = std::ranges::max_element(rows, {}, &VdiTypeDataA::kv);
        if (input_.pressure <= 0)
            return &*largest;
        const double need = kvFromPressDrop(input_.pressure, input_.massFlow, input_.density);
        const VdiTypeDataA* best = nullptr;
        for (const VdiTypeDataA& row : rows) {
            // The smallest kv that is still large enough gives the largest drop that does not
            // exceed the wanted one. If 0.0010 is needed and the rows have 0.0008, 0.0012 and
            // 0.0020, the row with 0.0012 is taken. The rounding slack keeps a row whose own drop
            // was asked for from being missed by a last digit.
            if (row.kv >= need * (1 - kvRounding) && (!best || row.kv < best->kv))
                best = &row;
        }
        return best ? best : &*largest;
    }

    void gridA(const std::vector<VdiTypeDataA>& rows) {
        if (rows.empty())
            return error(RCALC_RE_VENTIL_KATALOG);
        const VdiTypeDataA* row = chooseA(rows);
        if (!row)
            return;
        takeA(*row);
    }

    void takeA(const VdiTypeDataA& row) {
        result_.kv = row.kv;
        result_.drop = pressDropFromKv(row.kv, input_.massFlow, input_.density);
        result_.setting = settingText(row.EinstA, row.FEinstA);
        // The row's own pressure limit goes before that of the valve; where neither is above 0,
        // nothing is checked. Exceeding the limit only warns and leaves the drop as calculated.
        const double limit = row.PMax > 0 ? row.PMax : valve_.basics.Diff;
        if (limit > 0 && result_.drop > limit)
            warning(RCALC_RW_VENT_P_TOO_LARGE, {limit});
    }

    void onePipe() {
        if (valve_.a.empty())
            return error(RCALC_RE_VENTIL_KATALOG);
        // The part of the flow that goes through the valve path and not through the bypass: kv
        // 0.0003 beside a bypass of 0.0007 gives 0.3, reported as 30 percent. Without a given
        // presetting the row with the largest share is used; a wanted pressure plays no part.
        const auto share = [](const VdiTypeDataA& row) { return double(row.kv) / (double(row.kv) + row.kvBypass); };
        const VdiTypeDataA* row = &*std::ranges::max_element(valve_.a, {}, share);
        if (given(input_)) {
            const auto found = std::ranges::find_if(valve_.a, [&](const VdiTypeDataA& candidate) {
                return matches(input_.setting, candidate.EinstA, candidate.FEinstA);
            });
            if (found == valve_.a.end())
                return error(RCALC_RE_VENTIL_EINSTELL);
            row = &*found;
        }
        // Valve path and bypass lie in parallel, so their kv values add up and the drop is that of
        // the whole flow through both.
        result_.kv = double(row->kv) + row->kvBypass;
        result_.share = 100 * share(*row);
        result_.drop = pressDropFromKv(result_.kv, input_.massFlow, input_.density);
        // Unlike the other types, this always shows the number and never the name, with two
        // decimals and padded with blanks to ten characters.
        result_.setting = QString::number(row->FEinstA, 'f', 2).leftJustified(shareWidth, u' ');
    }

    void fixed() {
        result_.kv = valve_.basics.kvs;
        result_.drop = pressDropFromKv(result_.kv, input_.massFlow, input_.density);
        if (valve_.basics.Diff > 0 && result_.drop > valve_.basics.Diff)
            warning(RCALC_RW_VENT_P_TOO_LARGE, {valve_.basics.Diff});
    }

    /// The flow setting: the smallest that passes the flow, else the largest with a warning.
    void flowRegulator(bool takeDrop) {
        if (valve_.d.empty())
            return error(RCALC_RE_VENTIL_KATALOG);
        std::vector<VdiTypeDataD> rows = valve_.d;
        std::ranges::stable_sort(rows, {}, &VdiTypeDataD::Soll);
        const double flow = input_.massFlow / input_.density;
        // The rows are sorted by nominal flow, so the first that reaches the flow is the smallest.
        // 0.15 kg/s at a density of 1000 is 0.00015, which picks 0.0002 from 0.0001 and 0.0002.
        auto row = std::ranges::find_if(rows, [flow](const VdiTypeDataD& d) { return d.Soll >= flow; });
        if (row == rows.end()) {
            row = std::prev(rows.end());
            warning(RCALC_RW_V_DURCHREGLER, {flow, row->Soll});
        }
        result_.setting = settingText(row->EinstD, row->FEinstD);
        if (takeDrop) {
            result_.drop = row->PWirk;
            // The drop comes from the catalogue and the kv is worked back from it. The guard is
            // needed because kvFromPressDrop checks that its pressure is above 0.
            result_.kv = row->PWirk > 0 ? kvFromPressDrop(row->PWirk, input_.massFlow, input_.density) : 0;
        }
    }

    void differential() {
        if (valve_.b.empty() || valve_.c.empty())
            return error(RCALC_RE_VENTIL_KATALOG);
        std::vector<VdiTypeDataB> rows = valve_.b;
        std::ranges::stable_sort(rows, {}, &VdiTypeDataB::PSoll);
        const VdiTypeDataB& lowest = rows.front();
        const VdiTypeDataB& highest = rows.back();
        // The wanted pressure is brought into the range of the catalogue, with a warning when it
        // lies outside. Zero or less means that none was asked for and takes the lowest without a
        // warning.
        double p = input_.pressure;
        if (p > highest.PSoll + tiny) {
            warning(RCALC_RW_VENT_SOLLDRUCK_HIGH, {highest.PSoll, p});
            p = highest.PSoll;
        } else if (p <= 0) {
            p = lowest.PSoll;
        } else if (p < lowest.PSoll - tiny) {
            warning(RCALC_RW_VENT_SOLLDRUCK, {lowest.PSoll, p});
            p = lowest.PSoll;
        }
        result_.setPressure = p;
        const auto hit =
            std::ranges::find_if(rows, [p](const VdiTypeDataB& row) { return std::abs(row.PSoll - p) <= tiny; });
        if (hit != rows.end()) {
            result_.setting = settingText(hit->EinstB, hit->FEinstB);
        } else {
            // A pressure that hits no row lies strictly between the lowest and the highest, so a
            // row above and a row below both exist and their pressures differ. If 10000 has
            // setting 2 and 20000 has setting 4, then 15000 gives a share of 0.5 and the setting
            // 3.
            const auto upper = std::ranges::find_if(rows, [p](const VdiTypeDataB& row) { return row.PSoll > p; });
            const auto lower = std::prev(upper);
            const double share = (p - lower->PSoll) / (double(upper->PSoll) - lower->PSoll);
            result_.setting = settingText({}, lower->FEinstB + share * (double(upper->FEinstB) - lower->FEinstB));
        }

        std::vector<VdiTypeDataC> kvs = valve_.c;
        std::ranges::stable_sort(kvs, {}, &VdiTypeDataC::kv);
        const double flow = input_.massFlow / input_.density;
        // Takes the smallest kv whose flow limit allows the flow; a limit of 0 or less means
        // unlimited. When no row allows it, the one with the highest limit is used with a warning.
        auto row = std::ranges::find_if(kvs, [flow](const VdiTypeDataC& c) { return c.VMax <= 0 || c.VMax >= flow; });
        if (row == kvs.end()) {
            row = std::ranges::max_element(kvs, {}, &VdiTypeDataC::VMax);
            warning(RCALC_RW_V_DURCHREGLER, {flow, row->VMax});
        }
        result_.kv = row->kv;
        result_.drop = pressDropFromKv(row->kv, input_.massFlow, input_.density);
        if (p > 0 && input_.massFlow > 0) {
            const double need = kvFromPressDrop(p, input_.massFlow, input_.density);
            // Warns only when even the largest kv is below the one needed, that is, when every row
            // would drop more than the set pressure at this flow. The needed kv is reported per
            // hour.
            if (std::ranges::all_of(kvs, [need](const VdiTypeDataC& c) { return need > c.kv; }))
                warning(RCALC_RW_VENT_DIFFDR_FALSE, {need * perHour});
        }
    }

    // Recording a finding does not stop the calculation; a step that cannot go on has to return
    // itself.
    void error(RcCalcMessage_t_ number) { result_.findings.push_back({number, corelib::ZqErrKindError, {}}); }
    void warning(RcCalcMessage_t_ number, std::vector<double> values) {
        result_.findings.push_back({number, corelib::ZqErrKindWarning, std::move(values)});
    }

    VdiSizingResult& result() { return result_; }

private:
    const VdiValveData& valve_;
    const VdiSizingInput& input_;
    VdiSizingResult result_;
};

}  // namespace

RcVdiVentType_t_ VdiValveData::type() const {
    // The one-pipe flag goes before the type number of the record.
    if (onePipe)
        return RcVdiVentType_Einrohr;
    return static_cast<RcVdiVentType_t_>(basics.ArmaTyp);
}

// Warnings do not count: a result that has only those still carries usable values.
bool VdiSizingResult::hasError() const {
    return std::ranges::any_of(findings, [](const VdiFinding& f) { return f.kind == corelib::ZqErrKindError; });
}

// The checks keep the names of the valve record's fields, under which the messages are known.

double pressDropFromKv(double kv, double massFlow, double fDichte) {
    ZQ_CHECK(fDichte > 0.0F);
    // A kv of practically zero is answered with no drop, which also avoids the division by zero.
    // Otherwise 0.1 kg/s through a kv of 0.001 at a density of 1000 gives a ratio of 100 and a
    // drop of 1000 Pa.
    if (kv < tiny / perHour)
        return 0;
    const double ratio = massFlow / kv;
    return 100 * ratio * ratio / fDichte;
}

double kvFromPressDrop(double fPress, double massFlow, double fDichte) {
    ZQ_CHECK(fPress > 0.0F);
    ZQ_CHECK(fDichte > 0.0F);
    // The formula of pressDropFromKv solved for kv: 1000 Pa, 0.1 kg/s and a density of 1000 give
    // 0.001 again.
    return 10 * massFlow / std::sqrt(fPress * fDichte);
}

VdiSizingResult calcVdiPressDrop(const VdiValveData& valve, const VdiSizingInput& input) {
    return Sizing(valve, input).run();
}

// Gives the bare drop without the findings; a caller that must tell an error from a real drop
// needs calcVdiPressDrop.
double getPressDrop(const VdiValveData& valve, const VdiSizingInput& input) {
    return calcVdiPressDrop(valve, input).drop;
}

VdiSettingResult calcVdiSetting(const VdiValveData& valve, const VdiSizingInput& input, double excess) {
    const RcVdiVentType_t_ type = valve.type();
    const bool presettable =
        type == RcVdiVentType_Therm || type == RcVdiVentType_Verschr || type == RcVdiVentType_Strangreg;
    // A valve without presettings cannot take up any excess pressure, so all of it is handed back
    // as the rest.
    if (!presettable || valve.a.empty())
        return {calcVdiPressDrop(valve, input), excess};
    // The drop when fully open, on the curve that the valve works with.
    VdiSizingInput open = input;
    // Both must be cleared: a given presetting or a wanted drop would keep chooseA from taking the
    // most open row.
    open.setting.clear();
    open.pressure = 0;
    const double openDrop = calcVdiPressDrop(valve, open).drop;
    VdiSizingInput wanted = input;
    wanted.pressure = openDrop + std::max(excess, 0.0);
    VdiSettingResult result{calcVdiPressDrop(valve, wanted), 0};
    // An open drop of 1000 and an excess of 3000 ask for 4000; if the chosen presetting drops
    // 3600, a rest of 400 remains. A presetting given in the input stays in force here, and the
    // rest then tells what it leaves over.
    result.rest = std::max(0.0, openDrop + excess - result.sizing.drop);
    return result;
}

VdiSizingResult selectVdiThermValve(const VdiValveData& valve, const VdiSizingInput& input, double smallestDrop) {
    const RcVdiVentType_t_ nTyp = valve.type();
    ZQ_CHECK(nTyp == RcVdiVentType_Therm);
    // With no drop to take, or with a presetting already given, nothing is chosen: the drop and
    // the trimmed setting are passed through without looking at the catalogue.
    if (smallestDrop < tiny || given(input)) {
        VdiSizingResult unchanged{.type = RcVdiVentType_Therm, .drop = smallestDrop};
        unchanged.setting = input.setting.trimmed();
        return unchanged;
    }
    Sizing sizing(valve, input);
    const std::vector<VdiTypeDataA> rows = sizing.curve();
    if (rows.empty()) {
        sizing.error(RCALC_RE_VENTIL_KATALOG);
        return sizing.result();
    }
    // The most open presetting that still takes the drop; the most closed one when none does.
    const double need = kvFromPressDrop(smallestDrop, input.massFlow, input.density);
    const VdiTypeDataA* chosen = nullptr;
    for (const VdiTypeDataA& row : rows) {
        // The reverse of chooseA: the kv may be at most the needed one, so the drop is at least
        // the smallest allowed. If 0.0010 is needed, 0.0008 is taken and not 0.0012.
        if (row.kv <= need * (1 + kvRounding) && (!chosen || row.kv > chosen->kv))
            chosen = &row;
    }
    if (!chosen)
        chosen = &*std::ranges::min_element(rows, {}, &VdiTypeDataA::kv);
    sizing.takeA(*chosen);
    return sizing.result();
}

VdiSizingResult selectVdiValve(const VdiValveData& valve, const VdiSizingInput& input) {
    const RcVdiVentType_t_ type = valve.type();
    const bool differentialType = type == RcVdiVentType_Diffdruck || type == RcVdiVentType_Ueberstroem ||
                                  type == RcVdiVentType_DiffMitDurch || type == RcVdiVentType_DiffMitBegrenz ||
                                  type == RcVdiVentType_DiffUndBegrenz;
    // Only types that hold or limit a differential pressure may come here. Their setting follows
    // from the wanted pressure and the flow; a presetting in the input is not looked at.
    ZQ_CHECK(differentialType);
    return calcVdiPressDrop(valve, input);
}

}  // namespace pipecalc
