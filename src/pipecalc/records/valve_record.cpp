/*
 * Holds the valve record's rules: defaults for limits left at zero, conversion between kv and
 * pressure drop, the authority check, the sizing of thermostatic valves and the choice of a
 * catalogue article. Product-specific sizing is delegated to one installed RcValveSizing, with
 * simple fallbacks when there is none. A catalogue choice sets the valve type, which
 * calcThermValve and getHkShare then check. Drops go through setPressDrop, which updates the
 * authority once availablePressure is known.
 */
#include "pipecalc/records/valve_record.h"

#include "corelib/errors/exception.h"
#include "pipecalc/records/binary_io.h"
#include "pipecalc/records/element_types.h"
#include "pipecalc/records/xml_leaves.h"
#include "pipecalc/vdi/calc_errors.h"
#include "pipecalc/vdi/tga_key.h"

#include <algorithm>
#include <cmath>

namespace pipecalc {
namespace {

// Shared by all valve records and not owned here; null means that the fallbacks apply.
RcValveSizing* installedSizing = nullptr;

bool near(float a, float b) {
    return std::fabs(static_cast<double>(a) - b) <= realEps;
}

}  // namespace

// Replaces the previous sizing without deleting it. The object must outlive its use, or null must
// be installed before it goes.
void installValveSizing(RcValveSizing* sizing) {
    installedSizing = sizing;
}

RcValveSizing* valveSizing() {
    return installedSizing;
}

void RcElementVentil_t_::report(std::int32_t number) const {
    if (pNet)
        pNet->message(number, corelib::ZqErrKindError, {core::Variant(lElemNr)});
}

// AuOk starts as set, since no authority has been judged yet. With availablePressure at 0,
// setPressDrop skips that check until a pressure is entered again. The catalogue choice in typ and
// TgaNr is kept.
void RcElementVentil_t_::resetResults() {
    clearFlag(OpenDropKnown | IsOpen | IsFound | IsDim);
    setFlag(AuOk);
    kv = pDrop = pOpen = DNca = Au = xp = pCa = 0;
    availablePressure = largestDrop = 0;
    EinCa.fill(u' ');
    authorityReference = DontKnow;
}

int RcElementVentil_t_::hasSameData(const RcElementVentil_t_& o) const {
    const bool same = Herst == o.Herst && I100 == o.I100 && I110 == o.I110 && spare == o.spare && TgaNr == o.TgaNr &&
                      AnZub == o.AnZub && GeZub == o.GeZub && DnZub == o.DnZub && MaZubI == o.MaZubI &&
                      MaZub == o.MaZub && near(DN, o.DN) && nFlags == o.nFlags && Einst == o.Einst &&
                      near(pMax, o.pMax) && near(xpMin, o.xpMin) && near(xpMax, o.xpMax) && near(AuMin, o.AuMin) &&
                      near(AuMax, o.AuMax) && near(HkDu, o.HkDu) && MaxP == o.MaxP && near(p, o.p);
    return same ? 2 : 1;
}

// A maximum left at zero means no limit, hence the largest float instead of 0.
float RcElementVentil_t_::getPressDropMax() const {
    return pMax >= realEps ? pMax : floatMax;
}

float RcElementVentil_t_::getAutorMin() const {
    return AuMin >= realEps ? AuMin : 0.0F;
}

float RcElementVentil_t_::getAutorMax() const {
    return AuMax >= realEps ? AuMax : 1.0F;
}

float RcElementVentil_t_::getXpMin() const {
    return xpMin > 0.1F ? xpMin : 0.1F;
}

// Unlike getXpMin this writes the value back into the record: 0 becomes 2.0, 0.3 becomes 0.5, and
// 1.5 stays.
float RcElementVentil_t_::getXpMax() {
    if (xpMax < realEps)
        xpMax = 2.0F;
    else if (xpMax < 0.5F)
        xpMax = 0.5F;
    return xpMax;
}

void RcElementVentil_t_::setXpMinDefault(float value) {
    if (xpMin < realEps)
        xpMin = value;
}

// Acts on an unset value, so it must come before getXpMax, which fills an unset xpMax with 2.0 and
// leaves this default without effect.
void RcElementVentil_t_::setXpMaxDefault(float value) {
    if (xpMax < realEps)
        xpMax = value;
}

// Valid for the type RcVdiVentType_Einrohr; another type fails the check. A share left at zero
// counts as 100.
float RcElementVentil_t_::getHkShare() const {
    if (typ != RcVdiVentType_Einrohr)
        corelib::failCheck("ZQ_CHECK: nTyp == RcVdiVentType_Einrohr");
    return HkDu >= realEps ? HkDu : 100.0F;
}

// A max of zero means unlimited, so the value passes through. The unnamed flag has no influence.
float RcElementVentil_t_::limitByMax(float value, float max, bool) {
    return max <= realEps ? value : std::min(value, max);
}

// The authority is the valve's share of the available pressure: 3000 Pa of 10000 Pa gives 0.3.
// availablePressure must therefore be set first, otherwise Au and AuOk keep their earlier state.
float RcElementVentil_t_::setPressDrop(float value) {
    pDrop = value;
    if (availablePressure > 0)
        checkAuthority(value / availablePressure);
    return pDrop;
}

void RcElementVentil_t_::checkAuthority(float a) {
    Au = a;
    // Both limits are widened by realEps, so an authority sized exactly to a limit does not fail
    // through float rounding.
    if (getAutorMin() <= a + realEps && getAutorMax() >= a - realEps)
        setFlag(AuOk);
    else
        clearFlag(AuOk);
}

bool RcElementVentil_t_::isLockshield() const {
    if (typ == RcVdiVentType_Verschr || typ == RcVdiVentType_Einrohr)
        return true;
    // For the remaining types the product number decides: a non-zero entry at this key level makes
    // it a lockshield.
    return vdiGetKeyLevel(160, TgaNr.text()) != 0;
}

// The factor 100 fits kv in m³/h with m in kg/h: m 1000, kv 1 and density 1000 give 100000 Pa,
// which is 1 bar. A kv near zero yields a drop of 0 instead of a division by zero.
float RcElementVentil_t_::calcDropFromKv(float kv, float m, float fDichte) {
    ZQ_CHECK(fDichte > 0.0F);
    if (kv < realEps)
        return 0;
    const double ratio = static_cast<double>(m) / kv;
    return static_cast<float>(100.0 * ratio * ratio / fDichte);
}

// The inverse of calcDropFromKv: 100000 Pa, m 1000 and density 1000 give 10 · 1000 · sqrt(1/10^8)
// = 1. Drop and density must be positive, as both stand under the root as divisors.
float RcElementVentil_t_::calcKvFromDrop(float fPress, float m, float fDichte) {
    ZQ_CHECK(fPress > 0.0F);
    ZQ_CHECK(fDichte > 0.0F);
    return static_cast<float>(10.0 * m * std::sqrt(1.0 / (static_cast<double>(fPress) * fDichte)));
}

float RcElementVentil_t_::getPressDrop(const RcValveElement& element) {
    if (RcValveSizing* sizing = valveSizing())
        return sizing->getPressDrop(*this, element);
    return pOpen;
}

// Without an installed sizing the error is reported and the whole excess is handed back unchanged.
float RcElementVentil_t_::calcVdiSetting(const RcValveElement& element, float excess) {
    if (RcValveSizing* sizing = valveSizing())
        return sizing->calcVdiSetting(*this, element, excess);
    report(RCALC_RE_VENTIL_EINSTELL);
    return excess;
}

void RcElementVentil_t_::calcThermValve(const RcValveElement& element, float target, std::int32_t reference,
                                        bool final) {
    const std::int16_t nTyp = typ;
    ZQ_CHECK(nTyp == RcVdiVentType_Therm);
    // Before the final pass the valve counts with its drop pOpen; the authority rules below apply
    // in the final pass.
    double d = pOpen;
    if (final) {
        d = 0;
        if (reference == PumpSection) {
            // An authority of 1 would divide by zero below and a larger one would turn the sign,
            // so the minimum is replaced by 0.7, and that stays in the record.
            if (getAutorMin() >= 1.0F)
                AuMin = 0.7F;
            const double a = getAutorMin();
            // Solves a = d / (d + rest) for d, the rest being target less pOpen and throttle. With
            // a 0.3, target 10000, pOpen 1000 and throttle 2000 the rest is 7000 and d = 0.3 ·
            // 7000 / 0.7 = 3000 Pa.
            d = a * (static_cast<double>(target) - pOpen - element.throttle) / (1 - a);
        } else if (reference == DifferentialValve) {
            // Here the target is the whole pressure the authority refers to, so the share is taken
            // directly: 0.3 of 10000 Pa is 3000 Pa.
            d = static_cast<double>(getAutorMin()) * target;
        }
        // The drop asked for may not fall below pOpen. With other references d is still 0 and is
        // left to the installed sizing.
        if (reference == PumpSection || reference == DifferentialValve)
            d = std::max(d, static_cast<double>(pOpen));
        if (RcValveSizing* sizing = valveSizing())
            d = sizing->selectVdiThermValve(*this, element, target, static_cast<float>(d));
    }
    setPressDrop(static_cast<float>(d));
    largestDrop = static_cast<float>(d);
}

// Picks the article whose size equals dn, else the largest below it, else the first match. With
// 0.010, 0.015 and 0.025 on offer, 0.020 gets 0.015; with 0.025 and 0.032 it gets whichever is
// listed first. An empty result comes with a reported error and, if refusal is given, its number.
std::optional<RcValveBasicData> RcElementVentil_t_::readCatalogValve(RcValveCatalogue& catalogue, float dn,
                                                                     std::int32_t* refusal) {
    const std::vector<RcValveArticle> articles = catalogue.articles(Herst, I100, I110);
    if (!articles.empty()) {
        // A blank product number becomes a pattern built from the two indices, which the
        // comparison below then uses as its filter. It stays in the record even when no article is
        // accepted.
        if (TgaNr.isEmpty())
            TgaNr.assign(vdiProductPattern(I100, I110));
        struct Choice {
            RcValveBasicData valve;
            // Points into articles, which must stay unchanged while a choice is held.
            const RcValveArticle* article;
        };
        std::optional<Choice> first;
        std::optional<Choice> best;
        for (const RcValveArticle& article : articles) {
            // Negative means a malformed number and aborts; zero means the article does not fit
            // the pattern.
            const int match = vdiCompareProductKeys(article.TgaNr.text(), TgaNr.text());
            if (match < 0)
                ZQ_UNREACH("incorrect TgaNr");
            if (match == 0)
                continue;
            const auto i700 = static_cast<std::int16_t>(vdiGetKeyLevel(700, article.TgaNr.text()));
            const std::optional<RcValveBasicData> valve = catalogue.basicData(Herst, I100, I110, i700);
            if (!valve)
                ZQ_UNREACH("Fehler im Katalog: Satz700 fehlt");
            if (!first)
                first = Choice{*valve, &article};
            // The first exact size ends the search, even if acceptCatalogValve then refuses its
            // kind.
            if (std::fabs(static_cast<double>(valve->dn) - dn) <= realEps)
                return acceptCatalogValve(catalogue, *valve, article, refusal);
            if (valve->dn < dn && (!best || valve->dn > best->valve.dn))
                best = Choice{*valve, &article};
        }
        // The article number goes with the basic-data row chosen, not with the last row looked at.
        const std::optional<Choice>& chosen = best ? best : first;
        if (chosen) {
            const std::optional<RcValveBasicData> valve =
                catalogue.basicData(Herst, I100, I110, chosen->valve.index700);
            if (!valve)
                ZQ_UNREACH("findKatalogVDI Error");
            return acceptCatalogValve(catalogue, *valve, *chosen->article, refusal);
        }
    }
    report(RCALC_RE_VENTIL_KATALOG);
    if (refusal)
        *refusal = RCALC_RE_VENTIL_KATALOG;
    return std::nullopt;
}

// Checks that the valve's kind suits the element, then takes it into the record. A refusal happens
// before any field is written, so typ, TgaNr and IsFound stay as they were.
std::optional<RcValveBasicData> RcElementVentil_t_::acceptCatalogValve(RcValveCatalogue& catalogue,
                                                                       const RcValveBasicData& valve,
                                                                       const RcValveArticle& article,
                                                                       std::int32_t* refusal) {
    // With AnyKind set the element type is not looked up, so this path works without a net;
    // otherwise a net that knows lElemNr is required.
    bool accepted = getFlag(AnyKind) != 0;
    if (!accepted) {
        const std::optional<std::int32_t> type = pNet ? pNet->elementType(lElemNr) : std::nullopt;
        const bool pElem = type.has_value();
        ZQ_CHECK(pElem);
        switch (*type) {
        case RcElem_RMIV:
        case RcElem_RMIT: accepted = valve.kind == RcVdiVentType_Fest; break;
        case RcElem_RVEE: accepted = valve.kind == RcVdiVentType_Einrohr; break;
        case RcElem_RVE: accepted = valve.kind != RcVdiVentType_Einrohr; break;
        default: ZQ_UNREACH("unkonwn element");
        }
    }
    if (!accepted) {
        report(RCALC_RE_WRONG_VALVE_TYPE);
        if (refusal)
            *refusal = RCALC_RE_WRONG_VALVE_TYPE;
        return std::nullopt;
    }
    setFlag(IsFound);
    catalogue.readTypeData(valve);
    // Index 1 makes the valve an Einrohr type whatever kind the row states.
    typ = valve.index100 == 1 ? std::int16_t{RcVdiVentType_Einrohr} : static_cast<std::int16_t>(valve.kind);
    TgaNr = article.TgaNr;
    return valve;
}

std::uint32_t RcElementVentil_t_::io(std::istream* input, std::ostream* output, std::int16_t) {
    RecordIo io(input, output);
    io.all(Herst, I100, I110, spare, TgaNr, AnZub, GeZub, DnZub, MaZubI).pad(2);
    // In the stream typ comes last, while the XML form has it near the front; the two orders are
    // independent, and each must stay fixed for its own readers.
    io.all(MaZub, DN, nFlags, Einst, pMax, xpMin, xpMax, AuMin, AuMax, HkDu, MaxP, p, kv, pDrop, pOpen, DNca, EinCa, Au,
           xp, pCa, typ);
    return io.bytes();
}

void RcElementVentil_t_::io(corelib::CZqSaxRead* r, corelib::CZqSaxWrite* w) {
    io(r, w, true);
}

// The field spare and the flag bits beyond the four listed near the end are not part of the XML
// form.
bool RcElementVentil_t_::io(corelib::CZqSaxRead* r, corelib::CZqSaxWrite* w, bool resultsHeld) {
    Herst.io(r, w, "Herst");
    xmlReadShortLeaf(r, w, "I100", I100);
    xmlReadShortLeaf(r, w, "I110", I110);
    xmlReadShortLeaf(r, w, "typ", typ);
    TgaNr.io(r, w, "TgaNr");
    for (auto [name, value] : {std::pair{"AnZub", &AnZub}, {"GeZub", &GeZub}, {"DnZub", &DnZub}}) {
        // Goes through an unsigned copy because the leaf takes no signed value; the bits come back
        // unchanged.
        auto bits = static_cast<std::uint32_t>(*value);
        xmlReadULongLeaf(r, w, name, bits);
        *value = static_cast<std::int32_t>(bits);
    }
    xmlReadShortLeaf(r, w, "MaZubI", MaZubI);
    auto material = static_cast<std::uint32_t>(MaZub);
    xmlReadULongLeaf(r, w, "MaZub", material);
    MaZub = static_cast<std::int32_t>(material);
    xmlReadFloatLeaf(r, w, "DN", DN);
    Einst.io(r, w, "Einst");
    for (auto [name, value] : {std::pair{"pMax", &pMax},
                               {"xpMin", &xpMin},
                               {"xpMax", &xpMax},
                               {"AuMin", &AuMin},
                               {"AuMax", &AuMax},
                               {"HkDu", &HkDu}})
        xmlReadFloatLeaf(r, w, name, *value);
    xmlReadLongLeaf(r, w, "MaxP", MaxP);
    xmlReadFloatLeaf(r, w, "p", p);
    // Collects whether a numeric or text result came with a value. The four flags do not count
    // towards it.
    bool read = false;
    for (auto [name, value] : {std::pair{"kv", &kv}, {"pDrop", &pDrop}, {"pOpen", &pOpen}, {"DNca", &DNca}})
        read = xmlHeldFloatLeaf(r, w, name, *value, resultsHeld) || read;
    read = xmlHeldTextLeaf(r, w, QStringLiteral("EinCa"), EinCa, resultsHeld) || read;
    // What the four flags say a run found: open, in the catalogue, the authority within its limits, sized. Before a
    // run they stand as the reset leaves them, the authority within its limits.
    for (auto [name, bit] : {std::pair{"IsOpen", IsOpen}, {"IsFound", IsFound}, {"AuOk", AuOk}, {"IsDim", IsDim}})
        xmlHeldFlagLeaf(r, w, name, nFlags, bit, resultsHeld, bit == AuOk);
    for (auto [name, value] : {std::pair{"Au", &Au}, {"xp", &xp}, {"pCa", &pCa}})
        read = xmlHeldFloatLeaf(r, w, name, *value, resultsHeld) || read;
    return read;
}

}  // namespace pipecalc
