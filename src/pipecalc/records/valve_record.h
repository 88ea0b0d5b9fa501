/// The calculation record of a valve (a valve, the valve of a special radiator, a mixer): the product it names,
/// the design limits the user sets and what the valve sizing finds. Pressures Pa, nominal sizes m, mass flows kg/s,
/// kv m³/s (catalogue values per hour are divided by 3600 on reading), proportional band K, authority 0..1.
#pragma once

#include "corelib/text/fixed_string.h"
#include "pipecalc/records/net_access.h"
#include "pipecalc/vdi/valve_types.h"

#include <iosfwd>
#include <optional>
#include <vector>

namespace corelib {
class CZqSaxRead;
class CZqSaxWrite;
}  // namespace corelib

namespace pipecalc {

/// The article number of a valve product, one decimal field per product-data record kind.
using RcTgaNr_t_ = corelib::ZqFixedString_t_<36>;

/// The element a valve record belongs to, as far as the sizing reads it.
struct RcValveElement {
    std::int32_t id = 0;    ///< element number
    std::int32_t type = 0;  ///< element type number
    float mass = 0;         ///< mass flow of the pass, kg/s
    float dn = 0;           ///< nominal size of the element, m
    float throttle = 0;     ///< excess differential pressure at the element, Pa
};

/// A product row that names an article (record kind 800).
struct RcValveArticle {
    RcTgaNr_t_ TgaNr;
};

/// The basic data of a valve product (record kind 700).
struct RcValveBasicData {
    std::int16_t index700 = 0;  ///< index of the product's record of kind 700
    std::int16_t index100 = 0;  ///< index of the product's record of kind 100
    std::int32_t kind = 0;      ///< `RcVdiVentType_t_`
    float dn = 0;               ///< m
};

/// The valve product rows of the catalogue, as the record-700 lookup reads them.
class RcValveCatalogue {
public:
    virtual ~RcValveCatalogue() = default;
    /// The article rows of a maker's product (its indices of the record kinds 100 and 110), in catalogue order.
    virtual std::vector<RcValveArticle> articles(const corelib::ZqFixedString_t_<3>& maker, std::int16_t i100,
                                                 std::int16_t i110) = 0;
    virtual std::optional<RcValveBasicData> basicData(const corelib::ZqFixedString_t_<3>& maker, std::int16_t i100,
                                                      std::int16_t i110, std::int16_t i700) = 0;
    /// Makes the type-specific rows of this basic-data row the current ones.
    virtual void readTypeData(const RcValveBasicData& valve) = 0;
};

class RcElementVentil_t_;

/// The valve sizing by product data, which lives with the product catalogues and is installed from there.
class RcValveSizing {
public:
    virtual ~RcValveSizing() = default;
    /// The drop of the valve at its presetting for the element's flow, Pa.
    virtual float getPressDrop(RcElementVentil_t_& valve, const RcValveElement& element) = 0;
    /// Presets the valve to take as much of `excess` as it can; answers what remains.
    virtual float calcVdiSetting(RcElementVentil_t_& valve, const RcValveElement& element, float excess) = 0;
    /// Chooses the presetting of a thermostatic valve; answers the drop at it.
    virtual float selectVdiThermValve(RcElementVentil_t_& valve, const RcValveElement& element, float available,
                                      float smallest) = 0;
    /// For a valve that no presetting set: the drop it is counted with (as `getPressDrop`), and besides the drop
    /// the kv and nominal size of that state, so that the valve's results fit together.
    virtual float keepCountedDrop(RcElementVentil_t_& valve, const RcValveElement& element) {
        return getPressDrop(valve, element);
    }
};

/// Null uninstalls. The installer keeps the object alive.
void installValveSizing(RcValveSizing* sizing);
RcValveSizing* valveSizing();

class RcElementVentil_t_ {
public:
    enum : std::uint16_t {
        OpenDropKnown = 0x400,
        IsOpen = 0x800,
        IsFound = 0x1000,
        AuOk = 0x2000,
        IsDim = 0x4000,
        AnyKind = 0x8000,
    };
    /// What the authority of a valve refers to.
    enum AuthorityReference : std::int32_t { DontKnow = 0, PumpSection = 1, DifferentialValve = 2 };
    static constexpr std::uint32_t streamSize = 175;

    RcElementVentil_t_() = default;
    RcElementVentil_t_(const RcElementVentil_t_&) = default;
    RcElementVentil_t_& operator=(const RcElementVentil_t_&) = default;
    virtual ~RcElementVentil_t_() = default;

    // The members are ordered by use, not by their stream form (`io` names its fields one by one): the flags and
    // what the calculation finds and resets at every run come first, next to the element's values that a pass
    // reads with them; what is entered and looked up in the catalogue follows.
    std::uint16_t nFlags = 0;
    std::int16_t typ = RcVdiVentType_UNDEF;  ///< valve kind, `RcVdiVentType_t_`
    float kv = 0;                            ///< kv value found, m³/s (the catalogue's m³/h divided by 3600)
    float pDrop = 0;                         ///< pressure drop of the valve, Pa
    float pOpen = 0;                         ///< pressure drop of the fully open valve, Pa
    float DNca = 0;                          ///< nominal size used, m
    float Au = 0;                            ///< authority found, ratio 0..1
    float xp = 0;                            ///< proportional band found, K
    float pCa = 0;  ///< target pressure found (set point of the differential-pressure kinds), Pa

    /// Not stored.
    RcNetAccess* pNet = nullptr;
    std::int32_t lElemNr = 0;  ///< the owning element's number, for the messages
    std::int32_t authorityReference = DontKnow;
    float availablePressure = 0;  ///< differential pressure available to the section the valve controls, Pa
    float largestDrop = 0;        ///< the largest admissible drop, Pa

    corelib::ZqFixedString_t_<20> EinCa;  ///< presetting found, as text
    corelib::ZqFixedString_t_<3> Herst;   ///< manufacturer code
    std::int16_t I100 = 0;                ///< index of the product's record of kind 100 (main product group I)
    std::int16_t I110 = 0;                ///< index of the product's record of kind 110 (main product group II)
    std::int32_t spare = 0;               ///< kept with the catalogue keys; new records write 0
    RcTgaNr_t_ TgaNr;
    // The accessories chosen with the product, as the catalogue numbers them.
    std::int32_t AnZub = 0;               ///< actuator accessory, catalogue number
    std::int32_t GeZub = 0;               ///< body accessory, catalogue number
    std::int32_t DnZub = 0;               ///< nominal-size accessory, catalogue number
    std::int16_t MaZubI = 0;              ///< material accessory, index
    std::int32_t MaZub = 0;               ///< material accessory, catalogue number
    float DN = 0;                         ///< nominal size as entered, m; 0: the element's nominal size
    corelib::ZqFixedString_t_<20> Einst;  ///< presetting as entered, as text; blank: to be chosen
    float pMax = 0;                       ///< largest admissible pressure drop, Pa; below 1e-6 no limit
    float xpMin = 0;  ///< smallest proportional band, K (the span of room temperature over which a thermostat goes from
                      ///< open to shut)
    float xpMax = 0;  ///< largest proportional band, K
    float AuMin =
        0;  ///< smallest valve authority, a ratio 0..1 (the valve's share of the drop of the section it controls)
    float AuMax = 0;        ///< largest valve authority, ratio 0..1
    float HkDu = 0;         ///< flow share of the radiator of a one-pipe valve, %
    std::int32_t MaxP = 0;  ///< not 0: the valve may take the whole excess pressure of its strand
    float p = 0;            ///< target pressure as entered, Pa

    void resetResults();
    int hasSameData(const RcElementVentil_t_& other) const;
    std::uint16_t getFlag(std::uint16_t bits) const { return nFlags & bits; }
    void setFlag(std::uint16_t bits) { nFlags |= bits; }
    void clearFlag(std::uint16_t bits) { nFlags &= static_cast<std::uint16_t>(~bits); }

    float getPressDropMax() const;
    float getAutorMin() const;
    float getAutorMax() const;
    float getXpMin() const;
    /// The band to size with: 2 K when none is given, never below 0.5 K. The band taken is stored, so that the
    /// record holds what was sized with.
    float getXpMax();
    void setXpMinDefault(float value);
    void setXpMaxDefault(float value);
    /// Only for a one-pipe valve.
    float getHkShare() const;
    /// `value` held to `max`; a `max` of 1e-6 or less is no limit. An excess is not reported, whatever `report`
    /// asks: no message for it exists.
    static float limitByMax(float value, float max, bool report = false);
    float setPressDrop(float value);
    void checkAuthority(float authority);
    bool isLockshield() const;

    /// Pa for kv in m³/s, m in kg/s, ρ in kg/m³.
    static float calcDropFromKv(float kv, float m, float rho);
    static float calcKvFromDrop(float drop, float m, float rho);

    /// The drop at the presetting; the fully open drop `pOpen` while no product sizing is installed.
    float getPressDrop(const RcValveElement& element);
    /// Presets the valve; without a product sizing refuses with message 25 and answers the excess unchanged.
    float calcVdiSetting(const RcValveElement& element, float excess);
    /// The drop of a thermostatic valve for the section presetting.
    void calcThermValve(const RcValveElement& element, float target, std::int32_t reference, bool final);

    /// The catalogue valve for a nominal size: the exact size, else the largest below it, else the first matching
    /// article; message 26 when none, 54 when the valve found is of a kind the owning element cannot take. The
    /// number of that message goes to `refusal` as well, when given.
    std::optional<RcValveBasicData> readCatalogValve(RcValveCatalogue& catalogue, float dn,
                                                     std::int32_t* refusal = nullptr);

    std::uint32_t io(std::istream* input, std::ostream* output, std::int16_t version = 0);
    virtual void io(corelib::CZqSaxRead* reader, corelib::CZqSaxWrite* writer);
    /// The same, with what the sizing found (kv, the drops, the size, the presetting, the four result flags,
    /// authority, xp, the set point) written empty where the element holding the record holds no results; true when
    /// one of them was read with a value.
    bool io(corelib::CZqSaxRead* reader, corelib::CZqSaxWrite* writer, bool resultsHeld);

private:
    std::optional<RcValveBasicData> acceptCatalogValve(RcValveCatalogue& catalogue, const RcValveBasicData& valve,
                                                       const RcValveArticle& article, std::int32_t* refusal);
    void report(std::int32_t number) const;
};

}  // namespace pipecalc
