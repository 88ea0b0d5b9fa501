/// What a pipe-net window gives the elements the user adds: the catalogue choices of new pipes and valves (start
/// values), the connection layouts of new consumers (consumer conditions), and the radiator data that another
/// module drops onto a consumer. The first two are kept in the window's settings file.
#pragma once

#include "corelib/math/vectors.h"
#include "corelib/text/keys.h"
#include "corelib/text/room_number.h"
#include "pipecalc/records/pipe_record.h"
#include "pipecalc/records/radiator_record.h"
#include "pipecalc/records/valve_record.h"

#include <array>
#include <vector>

namespace corelib {
class CZqXml;
}

namespace pipecalc {

using corelib::ZqVectorFloat_t_;

struct RcStartValues_t_ {
    corelib::ZqSub1Key_t_ aPipe;                       ///< maker and material of the pipe series
    corelib::ZqMainKey_t_ aStrategy;                   ///< the sizing strategy
    std::int32_t IsoKind = RcDaemmungType_Unisoliert;  ///< how the insulation thickness is found
    corelib::ZqSub1Key_t_ aIso;                        ///< maker and product of the insulation
    float IsoThick = 0;                                ///< given insulation thickness, m
    float EnviroTemp = 20;                             ///< ambient temperature around the pipe, °C
    bool Qloss = true;                                 ///< new pipes calculate their heat loss

    bool operator==(const RcStartValues_t_&) const = default;
};

struct RcValveStartValues_t_ {
    corelib::ZqFixedString_t_<3> ValveMain;  ///< manufacturer code
    std::int16_t ValveKind = 0;              ///< the valve record's `I100`
    std::int16_t ValveType = 0;              ///< the valve record's `I110`
    RcTgaNr_t_ ValveTGA;                     ///< article number
    float ValveDN = 0;                       ///< given nominal size, m

    bool operator==(const RcValveStartValues_t_&) const = default;
};

/// Which valve start record a new valve takes.
enum RcValveStart_t_ : int {
    RcValveStart_Therm = 0,
    RcValveStart_Verschr = 1,
    RcValveStart_SpecialRadiator = 2,
    RcValveStart_Mixer = 3,
    RcValveStart_Other = 4,
    RcValveStart_Count = 5,
};

/// Where on a consumer's body a connection sits.
enum RcHkRelPos_t_ : std::int32_t {
    left_down = 0,
    left_mid = 1,
    left_up = 2,
    right_down = 3,
    right_mid = 4,
    right_up = 5,
    down_left = 6,
    down_mid = 7,
    down_right = 8,
    up_left = 9,
    up_mid = 10,
    up_right = 11,
};

/// One connection layout of a consumer. Lengths m.
struct RcConsumerCondition_t_ {
    QString Desc;
    bool isFix = true;
    bool isFlat = false;
    bool fixLength = false;  ///< the body is `Size.x` long, not as long as drawn
    ZqVectorFloat_t_ Size;   ///< length, depth, height of the body, m
    bool useHeight = true;
    ZqVectorFloat_t_ Rel;                ///< where the body sits from the point placed, m
    std::int32_t iRel = left_down;       ///< corner or edge of the supply connection, `RcHkRelPos_t_`
    ZqVectorFloat_t_ iPos;               ///< supply connection from that corner, m
    ZqVectorFloat_t_ iDir;               ///< direction of the supply connection, without unit
    std::int32_t oRel = left_down;       ///< corner or edge of the return connection, `RcHkRelPos_t_`
    ZqVectorFloat_t_ oPos;               ///< return connection from that corner, m
    ZqVectorFloat_t_ oDir;               ///< direction of the return connection, without unit
    bool hasPipes = true;                ///< the connecting pipes are drawn
    bool hasValves = true;               ///< valves are put on the connecting pipes
    float ValvePipeLength = 0.1F;        ///< length of the pipe piece that carries the valve, m
    std::int32_t HkArt = RcHkArt_Undef;  ///< radiator kind, `RcHkArt_t_`
    std::int32_t HkKennung = 0;          ///< radiator identifier, a catalogue number

    bool operator==(const RcConsumerCondition_t_& other) const;
};

enum RcConsumerType_t_ : int { ConsumerType_Hk = 0, ConsumerType_HkE = 1, ConsumerType_Vb = 2, ConsumerType_LAST = 3 };

struct RcConsumerConditions_t_ {
    std::int32_t lUseConsumer = 0;  ///< the layout a new consumer takes, index into `aList`
    std::vector<RcConsumerCondition_t_> aList;

    bool operator==(const RcConsumerConditions_t_&) const = default;
};

/// The start values and consumer conditions of one pipe-net window.
class RcNetStartData {
public:
    RcStartValues_t_ startValues;
    std::array<RcValveStartValues_t_, RcValveStart_Count> valveStartValues{};
    std::array<RcConsumerConditions_t_, ConsumerType_LAST> consumerConditions{};

    /// The layouts a new window starts with.
    void setDefaultConsumerConditions();

    /// At the cursor, replacing an earlier branch; "StartValues" stays open for the caller.
    void writeStartValues(corelib::CZqXml& xml) const;
    /// A missing pipe or valve branch or leaf leaves its value as it was; a missing "StartValues" throws, and so does
    /// a number leaf whose text is no number of its type.
    void readStartValues(corelib::CZqXml& xml);
    void writeConsumerConditions(corelib::CZqXml& xml) const;
    /// A consumer type without its branch keeps its list. Throws as `readStartValues` does, and for a "useConsumer"
    /// that names none of the type's layouts.
    void readConsumerConditions(corelib::CZqXml& xml);

    void applyPipeStartValues(RcElementRohr_t_& pipe) const;
    /// The record by the element's type and the valve's kind.
    void applyValveStartValues(std::int32_t elementType, RcElementVentil_t_& valve) const;
    static RcValveStart_t_ valveStartFor(std::int32_t elementType, std::int32_t valveKind);
};

/// Checks the drag text of a radiator list (without `room`) or applies it to a consumer. Never throws: a text
/// that is no document of the dialect, or lacks "DragHkListData", answers false.
bool parseDragHkListData(const QString& text, corelib::ZqRaumNrTeile_t_* room = nullptr,
                         corelib::ZqFixedString_t_<3>* hkNr = nullptr, RcElementHk_t_* hk = nullptr);

}  // namespace pipecalc
