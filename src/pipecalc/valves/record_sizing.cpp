/*
 * Connects the valve records of a net with the catalogue rows and the sizing functions. A sizing
 * method gets the rows through find, which remembers them by key, builds an input from record and
 * element, and hands it to a free function of the sizing. Without rows it falls back on a value
 * from the record or its arguments. The catalogue adapter keeps state between calls: basicData
 * sets the product that readTypeData relies on, and readTypeData sets the rows that find copies.
 */
#include "pipecalc/valves/record_sizing.h"

#include "corelib/errors/exception.h"

#include <algorithm>

namespace pipecalc {
namespace {

// Serves as the threshold for zero: a DN of the record up to this value counts as not given, and a
// smallest drop below it as none.
constexpr float sameSize = 1e-6F;

/// The kinds that a presetting throttles; fully open they take the least they can.
bool presettable(const RcElementVentil_t_& valve) {
    return valve.typ == RcVdiVentType_Therm || valve.typ == RcVdiVentType_Strangreg ||
           valve.typ == RcVdiVentType_Verschr;
}

/// Whether the net counts the valve fully open whatever its setting: while the pressures are found with open
/// valves, and in a net without presetting.
bool countedOpen(const RcElementVentil_t_& valve) {
    // Reads through pNet, so callers test it first.
    const std::uint32_t flags = valve.pNet->netFlags();
    return presettable(valve) && ((flags & RcNetFlag_OpenDrops) || !(flags & RcNetFlag_Presetting));
}

}  // namespace

std::vector<RcValveArticle> VdiRecordCatalogue::articles(const corelib::ZqFixedString_t_<3>& maker, std::int16_t i100,
                                                         std::int16_t i110) {
    std::vector<RcValveArticle> articles;
    for (const VdiTgaNumber& row : catalogue_->tgaBlock({maker.trimmed(), i100, i110})) {
        RcValveArticle article;
        article.TgaNr.assign(row.TgaNr);
        articles.push_back(article);
    }
    return articles;
}

std::optional<RcValveBasicData> VdiRecordCatalogue::basicData(const corelib::ZqFixedString_t_<3>& maker,
                                                              std::int16_t i100, std::int16_t i110, std::int16_t i700) {
    // Kept because readTypeData receives only the index of the size and takes the product from
    // here.
    product_ = {maker.trimmed(), i100, i110};
    const std::optional<VdiValveBasics> row = catalogue_->basics(product_, i700);
    if (!row)
        return std::nullopt;
    return RcValveBasicData{.index700 = static_cast<std::int16_t>(row->IndexPr),
                            .index100 = static_cast<std::int16_t>(row->key.IndexHI),
                            .kind = row->ArmaTyp,
                            .dn = row->DN};
}

// Must follow a basicData call for the same product, as index700 means something only within it.
// Nothing else changes current_.
void VdiRecordCatalogue::readTypeData(const RcValveBasicData& valve) {
    const std::optional<VdiValveBasics> row = catalogue_->basics(product_, valve.index700);
    ZQ_CHECK(row.has_value());
    current_ = catalogue_->readTypeData(*row);
}

// Answers from found_ when the key is known, else runs the record's own lookup and stores the
// outcome. The pointer stays valid as long as this object, because a std::map does not move its
// entries and none is erased.
const VdiValveData* VdiRecordSizing::find(RcElementVentil_t_& valve, const RcValveElement& element) {
    // A record with DN 0 on an element of dn 0.02 is looked up, and remembered, at 0.02.
    const float dn = valve.DN > sameSize ? valve.DN : element.dn;
    // Whether a catalogue valve is taken depends on the kind of element that holds the record, unless the record
    // takes any kind; the verdict is kept for that pair, not for the product alone.
    const bool anyKind = valve.getFlag(RcElementVentil_t_::AnyKind) != 0;
    std::int32_t holder = 0;
    if (!anyKind && valve.pNet)
        holder = valve.pNet->elementType(valve.lElemNr).value_or(0);
    // Built before the lookup, because the number the record ends with is stored apart in the
    // entry. A key made afterwards could differ from the one the next record arrives with.
    const FoundKey key{anyKind, holder, valve.Herst.text(), valve.I100, valve.I110, valve.TgaNr.text(), dn};
    if (const auto known = found_.find(key); known != found_.end()) {
        const Found& found = known->second;
        // The record ends as its own lookup would leave it: a refused one keeps the pattern it was looked up by.
        valve.TgaNr = found.tga;
        if (!found.data) {
            // Each valve of a refused product carries the message itself; the list drops a repeat.
            if (valve.pNet)
                valve.pNet->message(found.refusal, corelib::ZqErrKindError, {core::Variant(valve.lElemNr)});
            return nullptr;
        }
        // A hit bypasses readCatalogValve, so the kind and the found flag have to be set here.
        valve.typ = found.typ;
        valve.setFlag(RcElementVentil_t_::IsFound);
        return &*found.data;
    }
    Found entry;
    if (!valve.readCatalogValve(*catalogue_, dn, &entry.refusal) || !catalogue_->current()) {
        entry.tga = valve.TgaNr;
        // A failure without a message number is not remembered; the next call looks it up again.
        if (entry.refusal != 0)
            found_.emplace(key, std::move(entry));
        return nullptr;
    }
    // A copy, since the next readTypeData replaces the catalogue's current rows.
    entry.data = catalogue_->current();
    entry.typ = valve.typ;
    entry.tga = valve.TgaNr;
    return &*found_.emplace(key, std::move(entry)).first->second.data;
}

VdiSizingInput VdiRecordSizing::inputOf(RcElementVentil_t_& valve, const RcValveElement& element) {
    // The kinds from Diffdruck to DiffUndBegrenz, except Durchregler, take p as their pressure,
    // all others pDrop. The test compares numbers, so it depends on the order of the enum values.
    return {.massFlow = element.mass,
            .density = valve.pNet ? valve.pNet->density() : 0.0,
            .pressure = valve.typ >= RcVdiVentType_Diffdruck && valve.typ <= RcVdiVentType_DiffUndBegrenz &&
                                valve.typ != RcVdiVentType_Durchregler
                            ? valve.p
                            : valve.pDrop,
            .xpMax = valve.getXpMax(),
            .setting = valve.Einst.trimmed(),
            .element = valve.lElemNr};
}

float VdiRecordSizing::take(RcElementVentil_t_& valve, const VdiValveData& data, const VdiSizingResult& result) {
    valve.kv = static_cast<float>(result.kv);
    valve.xp = static_cast<float>(result.xp);
    valve.pCa = static_cast<float>(result.setPressure);
    valve.DNca = data.basics.DN;
    valve.EinCa.assign(result.setting);
    if (result.type == RcVdiVentType_Einrohr)
        valve.HkDu = static_cast<float>(result.share);
    // Without a net the findings are dropped, but the results above are still written.
    if (valve.pNet) {
        for (const VdiFinding& finding : result.findings) {
            // The element number leads the arguments: a finding with the values 3 and 5 is sent as
            // number, 3, 5.
            corelib::ZqFrame_t_::Arguments arguments{core::Variant(valve.lElemNr)};
            for (const double value : finding.values)
                arguments.push_back(core::Variant(value));
            valve.pNet->message(finding.number, finding.kind, std::move(arguments));
        }
    }
    // The flag is only raised here; a result with an error leaves it as it was.
    if (!result.hasError())
        valve.setFlag(RcElementVentil_t_::IsDim);
    return valve.setPressDrop(static_cast<float>(result.drop));
}

float VdiRecordSizing::calcVdiPressDrop(RcElementVentil_t_& valve, const RcValveElement& element) {
    // Has to come before inputOf, because it can set the kind by which inputOf picks the pressure.
    const VdiValveData* data = find(valve, element);
    if (!data)
        return valve.pDrop;
    return take(valve, *data, pipecalc::calcVdiPressDrop(*data, inputOf(valve, element)));
}

bool VdiRecordSizing::selectVdiValve(RcElementVentil_t_& valve, const RcValveElement& element, double pressure) {
    const VdiValveData* data = find(valve, element);
    if (!data)
        return false;
    VdiSizingInput input = inputOf(valve, element);
    // Replaces the pressure that inputOf took from the record.
    input.pressure = pressure;
    take(valve, *data, pipecalc::selectVdiValve(*data, input));
    // Also true when the sizing reported an error.
    return true;
}

float VdiRecordSizing::getPressDrop(RcElementVentil_t_& valve, const RcValveElement& element) {
    const VdiValveData* data = find(valve, element);
    if (!data)
        return valve.pOpen;
    if (valve.pNet) {
        const std::uint32_t flags = valve.pNet->netFlags();
        // Refreshed before the flags are tested, so the record holds the current open drop
        // whichever value is returned.
        valve.pOpen = openDrop(valve, *data, element);
        if (flags & RcNetFlag_MarkComputed)
            valve.setFlag(RcElementVentil_t_::OpenDropKnown);
        // Takes precedence over the open valve below: a largestDrop of 4000 and a pOpen of 1500
        // give 4000.
        if (flags & RcNetFlag_LargestDrop)
            return std::max(valve.largestDrop, valve.pOpen);
        if (countedOpen(valve))
            return valve.pOpen;
    }
    return static_cast<float>(pipecalc::getPressDrop(*data, countedInput(valve, element)));
}

VdiSizingInput VdiRecordSizing::countedInput(RcElementVentil_t_& valve, const RcValveElement& element) {
    // Starts with the entered setting, which stays when EinCa is empty. With Einst 5 and EinCa 3
    // the input gets 3.
    VdiSizingInput input = inputOf(valve, element);
    if (valve.pNet && countedOpen(valve)) {
        input.setting.clear();
    } else if (!valve.EinCa.isEmpty()) {
        // At the presetting found, else at the one entered, else fully open.
        input.setting = valve.EinCa.trimmed();
    }
    // An empty setting with pressure 0 is the pair that openDrop uses for fully open.
    if (input.setting.isEmpty())
        input.pressure = 0;
    return input;
}

// The drop comes from getPressDrop, and a second calculation in the counted state supplies kv.
// While the net asks for the largest drops, the two can therefore belong to different states.
float VdiRecordSizing::keepCountedDrop(RcElementVentil_t_& valve, const RcValveElement& element) {
    const float drop = getPressDrop(valve, element);
    const VdiValveData* data = find(valve, element);
    if (!data)
        return drop;
    const VdiSizingInput input = countedInput(valve, element);
    const VdiSizingResult result = pipecalc::calcVdiPressDrop(*data, input);
    valve.kv = static_cast<float>(result.kv);
    valve.DNca = data->basics.DN;
    // The setting is also empty when neither a found nor an entered presetting exists, so such a
    // valve is marked open even in a net with presetting.
    if (input.setting.isEmpty() && presettable(valve))
        valve.setFlag(RcElementVentil_t_::IsOpen);
    return drop;
}

float VdiRecordSizing::openDrop(RcElementVentil_t_& valve, const VdiValveData& data, const RcValveElement& element) {
    VdiSizingInput input = inputOf(valve, element);
    input.setting.clear();
    input.pressure = 0;
    return static_cast<float>(pipecalc::getPressDrop(data, input));
}

float VdiRecordSizing::calcVdiSetting(RcElementVentil_t_& valve, const RcValveElement& element, float excess) {
    const VdiValveData* data = find(valve, element);
    // With no valve to throttle it, the whole excess is handed back as the rest.
    if (!data)
        return excess;
    const VdiSettingResult result = pipecalc::calcVdiSetting(*data, inputOf(valve, element), excess);
    take(valve, *data, result.sizing);
    return static_cast<float>(result.rest);
}

float VdiRecordSizing::selectVdiThermValve(RcElementVentil_t_& valve, const RcValveElement& element,
                                           float /*available*/, float smallest) {
    // Checked before find could set the kind, so the record must already carry it.
    ZQ_CHECK(valve.typ == RcVdiVentType_Therm);
    // An entered presetting is kept: nothing is selected and the record stays unchanged.
    if (smallest < sameSize || !valve.Einst.isEmpty())
        return smallest;
    const VdiValveData* data = find(valve, element);
    if (!data)
        return smallest;
    const VdiSizingResult result = pipecalc::selectVdiThermValve(*data, inputOf(valve, element), smallest);
    // Written here rather than through take, so pCa, the IsDim flag and the net's messages are not
    // touched.
    valve.DNca = data->basics.DN;
    valve.EinCa.assign(result.setting);
    valve.kv = static_cast<float>(result.kv);
    valve.xp = static_cast<float>(result.xp);
    return static_cast<float>(result.drop);
}

}  // namespace pipecalc
