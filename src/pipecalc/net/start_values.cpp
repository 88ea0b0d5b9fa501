/*
 * Carries a net window's start values and consumer layouts between their structs and the settings
 * document, copies the start values onto new pipes and valves, and takes in dropped radiator data.
 * Writers and readers share the cursor of one document: the small helpers work on the branch that
 * is open and leave the cursor where they found it. The four methods that read or write the
 * settings leave their outermost branch open, so what the caller does next happens inside it.
 * Values go into the structs as they are read, so a reader that throws has already changed the
 * fields before the damaged one.
 */
#include "pipecalc/net/start_values.h"

#include "bldmodel/records/settings_leaf.h"
#include "corelib/errors/exception.h"
#include "corelib/xml/document.h"
#include "pipecalc/records/element_types.h"
#include "pipecalc/records/xml_keys.h"
#include "pipecalc/records/xml_leaves.h"
#include "platform/core/error.h"

namespace pipecalc {
namespace {

using corelib::CZqXml;

// The name must be one that `pipeNetXmlName` knows, as its pointer is dereferenced straight away.
const QString& key(RcXmlName_t_ name) {
    return *pipeNetXmlName(name);
}

// Reals go out as the text `floatText` makes and come back through `readFloat`, so the two must
// agree on the notation.
void writeFloat(CZqXml& xml, RcXmlName_t_ name, float value) {
    xml.addLeave(key(name), floatText(value));
}

// The numbers of the settings document. A leaf that is missing keeps the value as it was; one whose text is no
// number of its type (letters, nothing, a number a float or an int16 cannot hold) throws, which makes the whole
// document count as damaged: the window keeps it aside and starts with the defaults. Read as the number it begins
// with, "dick" would give every new pipe an insulation of 0 m without a word.

/// Reals are read with a point whatever the user's language.
float readFloat(const CZqXml& xml, RcXmlName_t_ name, float fallback) {
    const auto leaf = bldmodel::ZqSettingsLeaf_t_::find(xml, key(name));
    return leaf ? leaf->toFloat() : fallback;
}

std::int32_t readInt(const CZqXml& xml, RcXmlName_t_ name, std::int32_t fallback) {
    const auto leaf = bldmodel::ZqSettingsLeaf_t_::find(xml, key(name));
    return leaf ? leaf->toInt() : fallback;
}

// For fields of 16 bits: the range is checked on the leaf instead of narrowing an int32, so 70000
// throws and does not turn into 4464.
std::int16_t readInt16(const CZqXml& xml, RcXmlName_t_ name, std::int16_t fallback) {
    const auto leaf = bldmodel::ZqSettingsLeaf_t_::find(xml, key(name));
    return leaf ? leaf->toInt16() : fallback;
}

/// Written as -1 and 0; any other number, and the words true and false, read as well.
bool readSwitch(const CZqXml& xml, RcXmlName_t_ name, bool fallback) {
    const auto leaf = bldmodel::ZqSettingsLeaf_t_::find(xml, key(name));
    return leaf ? leaf->toBool() : fallback;
}

// Changes the field in place, so no fallback is needed: without the leaf the text is not touched.
void readText(const CZqXml& xml, RcXmlName_t_ name, corelib::ZqVirtualString_t_& text) {
    if (const std::optional<core::Variant> leaf = xml.findLeave(key(name)))
        text.assign(leaf->toString(core::Notation::File));
}

// A vector gets a branch of its own, which lets the six vectors of a layout use the same leaf
// names X, Y and Z without clashing.
void writeVector(CZqXml& xml, RcXmlName_t_ name, const ZqVectorFloat_t_& vector) {
    xml.pushBranch(key(name));
    writeFloat(xml, RcXmlName_X, vector.x);
    writeFloat(xml, RcXmlName_Y, vector.y);
    writeFloat(xml, RcXmlName_Z, vector.z);
    xml.popBranch();
}

// Stricter than the number readers: the branch itself must exist or the check throws. Inside it a
// missing component becomes 0, not the value the vector had before.
void readVector(CZqXml& xml, RcXmlName_t_ lName, ZqVectorFloat_t_& vector) {
    ZQ_CHECK(xml.getFirstBranch(key(lName)));
    vector = {readFloat(xml, RcXmlName_X, 0), readFloat(xml, RcXmlName_Y, 0), readFloat(xml, RcXmlName_Z, 0)};
    xml.popBranch();
}

// Writes into the branch of one layout, which the caller has opened. A new field has to be added
// here, in `readCondition` and in `operator==`, or it is lost on saving or its change goes
// unnoticed.
void writeCondition(CZqXml& xml, const RcConsumerCondition_t_& c) {
    xml.addLeave(key(RcXmlName_Desc), c.Desc);
    xml.addLeave(key(RcXmlName_isFix), c.isFix);
    xml.addLeave(key(RcXmlName_isFlat), c.isFlat);
    xml.addLeave(key(RcXmlName_fixLength), c.fixLength);
    writeVector(xml, RcXmlName_Size, c.Size);
    xml.addLeave(key(RcXmlName_useHeight), c.useHeight);
    writeVector(xml, RcXmlName_Rel, c.Rel);
    xml.addLeave(key(RcXmlName_iRel), c.iRel);
    writeVector(xml, RcXmlName_iPos, c.iPos);
    writeVector(xml, RcXmlName_iDir, c.iDir);
    xml.addLeave(key(RcXmlName_oRel), c.oRel);
    writeVector(xml, RcXmlName_oPos, c.oPos);
    writeVector(xml, RcXmlName_oDir, c.oDir);
    xml.addLeave(key(RcXmlName_hasPipes), c.hasPipes);
    xml.addLeave(key(RcXmlName_hasValves), c.hasValves);
    writeFloat(xml, RcXmlName_ValvePipeLength, c.ValvePipeLength);
    xml.addLeave(key(RcXmlName_HkArt), c.HkArt);
    xml.addLeave(key(RcXmlName_HkKennung), c.HkKennung);
}

// Starts from a fresh layout, so a missing leaf takes the struct's default (a `ValvePipeLength` of
// 0.1 m, for instance) and nothing from the layout read before it.
RcConsumerCondition_t_ readCondition(CZqXml& xml) {
    RcConsumerCondition_t_ c;
    c.Desc = xml.leaveText(key(RcXmlName_Desc));
    c.isFix = readSwitch(xml, RcXmlName_isFix, c.isFix);
    c.isFlat = readSwitch(xml, RcXmlName_isFlat, c.isFlat);
    c.fixLength = readSwitch(xml, RcXmlName_fixLength, c.fixLength);
    readVector(xml, RcXmlName_Size, c.Size);
    c.useHeight = readSwitch(xml, RcXmlName_useHeight, c.useHeight);
    readVector(xml, RcXmlName_Rel, c.Rel);
    c.iRel = readInt(xml, RcXmlName_iRel, c.iRel);
    readVector(xml, RcXmlName_iPos, c.iPos);
    readVector(xml, RcXmlName_iDir, c.iDir);
    c.oRel = readInt(xml, RcXmlName_oRel, c.oRel);
    readVector(xml, RcXmlName_oPos, c.oPos);
    readVector(xml, RcXmlName_oDir, c.oDir);
    c.hasPipes = readSwitch(xml, RcXmlName_hasPipes, c.hasPipes);
    c.hasValves = readSwitch(xml, RcXmlName_hasValves, c.hasValves);
    c.ValvePipeLength = readFloat(xml, RcXmlName_ValvePipeLength, c.ValvePipeLength);
    c.HkArt = readInt(xml, RcXmlName_HkArt, c.HkArt);
    c.HkKennung = readInt(xml, RcXmlName_HkKennung, c.HkKennung);
    return c;
}

// Sets the geometry alone. The switches, the valve pipe length and the radiator kind keep the
// struct's defaults, so these layouts have pipes and valves.
RcConsumerCondition_t_ layout(RcHkRelPos_t_ iRel, ZqVectorFloat_t_ iPos, ZqVectorFloat_t_ iDir, RcHkRelPos_t_ oRel,
                              ZqVectorFloat_t_ oPos, ZqVectorFloat_t_ oDir, ZqVectorFloat_t_ size,
                              ZqVectorFloat_t_ rel) {
    RcConsumerCondition_t_ c;
    c.Size = size;
    c.Rel = rel;
    c.iRel = iRel;
    c.iPos = iPos;
    c.iDir = iDir;
    c.oRel = oRel;
    c.oPos = oPos;
    c.oDir = oDir;
    return c;
}

}  // namespace

// Compares field by field and floats exactly, without a tolerance. The defaulted comparison of
// `RcConsumerConditions_t_` relies on it for its list, so a field left out here would make two
// different lists count as equal.
bool RcConsumerCondition_t_::operator==(const RcConsumerCondition_t_& o) const {
    const auto same = [](const ZqVectorFloat_t_& a, const ZqVectorFloat_t_& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    };
    return Desc == o.Desc && isFix == o.isFix && isFlat == o.isFlat && fixLength == o.fixLength && same(Size, o.Size) &&
           useHeight == o.useHeight && same(Rel, o.Rel) && iRel == o.iRel && same(iPos, o.iPos) && same(iDir, o.iDir) &&
           oRel == o.oRel && same(oPos, o.oPos) && same(oDir, o.oDir) && hasPipes == o.hasPipes &&
           hasValves == o.hasValves && ValvePipeLength == o.ValvePipeLength && HkArt == o.HkArt &&
           HkKennung == o.HkKennung;
}

// Replaces the lists of all three consumer types and selects layout 0 in each. Positions count
// from the named corner of the body, and directions point into it: along x at the left side,
// against x at the right side, upwards at the bottom.
void RcNetStartData::setDefaultConsumerConditions() {
    const ZqVectorFloat_t_ hkSize{2, 0.1F, 0.5F};
    const ZqVectorFloat_t_ hkRel{0, 0, 0.3F};
    const ZqVectorFloat_t_ alongX{1, 0, 0};
    const ZqVectorFloat_t_ againstX{-1, 0, 0};
    const ZqVectorFloat_t_ up{0, 0, 1};
    // The order matters, because a layout is chosen by its index and the loop below picks from
    // this list by position. In entry 1 the supply sits 0.1 m below the upper left corner, which
    // is 0.4 m above the bottom of a body 0.5 m high; the return sits 0.1 m above the lower right
    // corner.
    std::vector<RcConsumerCondition_t_> hk{
        layout(left_down, {0, 0, 0.2F}, alongX, left_down, {0, 0, 0.1F}, alongX, hkSize, hkRel),
        layout(left_up, {0, 0, -0.1F}, alongX, right_down, {0, 0, 0.1F}, againstX, hkSize, hkRel),
        layout(left_up, {0, 0, -0.1F}, alongX, left_down, {0, 0, 0.1F}, alongX, hkSize, hkRel),
        layout(left_down, {0, 0, 0.1F}, alongX, right_down, {0, 0, 0.1F}, againstX, hkSize, hkRel),
        layout(down_left, {0.1F, 0, 0}, up, down_left, {0.2F, 0, 0}, up, hkSize, hkRel),
        layout(down_mid, {-0.1F, 0, 0}, up, down_mid, {0.1F, 0, 0}, up, hkSize, hkRel),
        layout(down_left, {0.1F, 0, 0}, up, down_right, {-0.1F, 0, 0}, up, hkSize, hkRel),
        layout(down_left, {0.2F, 0, 0}, up, down_left, {0.1F, 0, 0}, up, hkSize, hkRel),
    };
    std::vector<RcConsumerCondition_t_> special;
    // Leaves out entries 1 and 3, whose supply is at the left side and whose return is at the
    // right side. The positions close up, so entry 2 of `hk` becomes index 1 here. The copies
    // differ from their models just in `Rel`, which is shifted by 0.1 m in x.
    for (std::size_t entry : {0, 2, 4, 5, 6, 7}) {
        RcConsumerCondition_t_ c = hk[entry];
        c.Rel = {0.1F, 0, 0.3F};
        special.push_back(c);
    }
    // Both layouts connect from below: the first 0.05 m to either side of the middle, so 0.1 m
    // apart, the second 0.1 m in from each end, so 1.8 m apart on a body of 2 m.
    const ZqVectorFloat_t_ vbSize{2, 0.4F, 0.4F};
    std::vector<RcConsumerCondition_t_> vb{
        layout(down_mid, {-0.05F, 0, 0}, up, down_mid, {0.05F, 0, 0}, up, vbSize, hkRel),
        layout(down_left, {0.1F, 0, 0}, up, down_right, {-0.1F, 0, 0}, up, vbSize, hkRel),
    };
    // The lists are moved away here, so whatever is copied from `hk` must be finished before this
    // line.
    consumerConditions[ConsumerType_Hk] = {0, std::move(hk)};
    consumerConditions[ConsumerType_HkE] = {0, std::move(special)};
    consumerConditions[ConsumerType_Vb] = {0, std::move(vb)};
}

void RcNetStartData::writeStartValues(CZqXml& xml) const {
    // Finding the branch also enters it, so the deletion takes the old branch with all its leaves
    // and none of them can survive beside the new ones.
    if (xml.getFirstBranch(key(RcXmlName_StartValues)))
        xml.delCurBranch();
    xml.pushBranch(key(RcXmlName_StartValues));
    // The number 0 is part of the branch's address; `readStartValues` looks for the same name and
    // number.
    xml.pushBranch(key(RcXmlName_RR), 0);
    const RcStartValues_t_& s = startValues;
    xml.addLeave(key(RcXmlName_PipeMain), s.aPipe.Main.text());
    xml.addLeave(key(RcXmlName_PipeSub), s.aPipe.Sub1.text());
    xml.addLeave(key(RcXmlName_Strategie), s.aStrategy.Main.text());
    xml.addLeave(key(RcXmlName_IsoKind), s.IsoKind);
    xml.addLeave(key(RcXmlName_IsoMain), s.aIso.Main.text());
    xml.addLeave(key(RcXmlName_IsoSub), s.aIso.Sub1.text());
    writeFloat(xml, RcXmlName_IsoThick, s.IsoThick);
    writeFloat(xml, RcXmlName_EnviroTemp, s.EnviroTemp);
    xml.addLeave(key(RcXmlName_Qloss), s.Qloss);
    xml.popBranch();
    // The branch number is the `RcValveStart_t_` value, from 0 for Therm to 4 for Other.
    // Renumbering the enum would hand saved records to other kinds of valve.
    for (int i = 0; i < RcValveStart_Count; ++i) {
        const RcValveStartValues_t_& v = valveStartValues[static_cast<std::size_t>(i)];
        xml.pushBranch(key(RcXmlName_RVE), i);
        xml.addLeave(key(RcXmlName_ValveMain), v.ValveMain.text());
        xml.addLeave(key(RcXmlName_ValveKind), v.ValveKind);
        xml.addLeave(key(RcXmlName_ValveType), v.ValveType);
        xml.addLeave(key(RcXmlName_ValveTGA), v.ValveTGA.text());
        writeFloat(xml, RcXmlName_ValveDN, v.ValveDN);
        xml.popBranch();
    }
}

// Present values serve as the fallbacks, so defaults have to be in place before the call. The pipe
// branch and the valve branches are popped again, "StartValues" is not.
void RcNetStartData::readStartValues(CZqXml& xml) {
    ZQ_CHECK(xml.getFirstBranch(key(RcXmlName_StartValues)));
    if (xml.getFirstBranch(key(RcXmlName_RR), 0)) {
        RcStartValues_t_& s = startValues;
        readText(xml, RcXmlName_PipeMain, s.aPipe.Main);
        readText(xml, RcXmlName_PipeSub, s.aPipe.Sub1);
        readText(xml, RcXmlName_Strategie, s.aStrategy.Main);
        s.IsoKind = readInt(xml, RcXmlName_IsoKind, s.IsoKind);
        readText(xml, RcXmlName_IsoMain, s.aIso.Main);
        readText(xml, RcXmlName_IsoSub, s.aIso.Sub1);
        s.IsoThick = readFloat(xml, RcXmlName_IsoThick, s.IsoThick);
        s.EnviroTemp = readFloat(xml, RcXmlName_EnviroTemp, s.EnviroTemp);
        s.Qloss = readSwitch(xml, RcXmlName_Qloss, s.Qloss);
        xml.popBranch();
    }
    for (int i = 0; i < RcValveStart_Count; ++i) {
        // A branch that is not found is not entered, so this path must skip the pop as well.
        if (!xml.getFirstBranch(key(RcXmlName_RVE), i))
            continue;
        RcValveStartValues_t_& v = valveStartValues[static_cast<std::size_t>(i)];
        readText(xml, RcXmlName_ValveMain, v.ValveMain);
        v.ValveKind = readInt16(xml, RcXmlName_ValveKind, v.ValveKind);
        v.ValveType = readInt16(xml, RcXmlName_ValveType, v.ValveType);
        readText(xml, RcXmlName_ValveTGA, v.ValveTGA);
        v.ValveDN = readFloat(xml, RcXmlName_ValveDN, v.ValveDN);
        xml.popBranch();
    }
}

// Nests the layouts under their consumer type and numbers both levels from 0. The outer branch is
// left open, as in `writeStartValues`.
void RcNetStartData::writeConsumerConditions(CZqXml& xml) const {
    if (xml.getFirstBranch(key(RcXmlName_AllConsumerConditions)))
        xml.delCurBranch();
    xml.pushBranch(key(RcXmlName_AllConsumerConditions));
    for (int type = 0; type < ConsumerType_LAST; ++type) {
        const RcConsumerConditions_t_& conditions = consumerConditions[static_cast<std::size_t>(type)];
        xml.pushBranch(key(RcXmlName_ConsumerConditions), type);
        xml.addLeave(key(RcXmlName_useConsumer), conditions.lUseConsumer);
        for (std::size_t j = 0; j < conditions.aList.size(); ++j) {
            xml.pushBranch(key(RcXmlName_Consumer), static_cast<std::int32_t>(j));
            writeCondition(xml, conditions.aList[j]);
            xml.popBranch();
        }
        xml.popBranch();
    }
}

// Consumer types are looked up by number, while the layouts inside a type are appended in the
// order in which they are visited.
void RcNetStartData::readConsumerConditions(CZqXml& xml) {
    ZQ_CHECK(xml.getFirstBranch(key(RcXmlName_AllConsumerConditions)));
    for (int type = 0; type < ConsumerType_LAST; ++type) {
        if (!xml.getFirstBranch(key(RcXmlName_ConsumerConditions), type))
            continue;
        RcConsumerConditions_t_& conditions = consumerConditions[static_cast<std::size_t>(type)];
        // Layouts are appended below, so without clearing they would pile up behind the defaults.
        // A branch with no layout at all throws in the index check, since 0 is not less than a
        // size of 0.
        conditions.aList.clear();
        // Falls back to 0 and not to the present index, which belonged to the list just cleared.
        conditions.lUseConsumer = readInt(xml, RcXmlName_useConsumer, 0);
        xml.forEachBranch(key(RcXmlName_Consumer), [&] { conditions.aList.push_back(readCondition(xml)); });
        // A save writes the number of one of its layouts; one that names none would stop every placing of the kind.
        if (conditions.lUseConsumer < 0 || std::size_t(conditions.lUseConsumer) >= conditions.aList.size())
            throw core::Error(core::errc::overflow,
                              QStringLiteral("%1 %2").arg(key(RcXmlName_useConsumer)).arg(conditions.lUseConsumer));
        xml.popBranch();
    }
}

// Overwrites the pipe's catalogue choices, whatever they were, with the start values.
void RcNetStartData::applyPipeStartValues(RcElementRohr_t_& pipe) const {
    pipe.RohrKey = startValues.aPipe;
    pipe.Strategie = startValues.aStrategy;
    pipe.IsoType = startValues.IsoKind;
    pipe.IsoKey = startValues.aIso;
    pipe.IsoDin = startValues.IsoThick;
    pipe.TempEnv = startValues.EnviroTemp;
    // Both cases are handled so that a flag the pipe already carries does not outlast a start
    // value that says no.
    if (startValues.Qloss)
        pipe.setFlag(RcElementRohr_t_::CalcQverlust);
    else
        pipe.clearFlag(RcElementRohr_t_::CalcQverlust);
    // Set on each pipe that comes through here; no start value governs it.
    pipe.setFlag(RcElementRohr_t_::GraphLength);
}

// The element type is tested before the valve kind and wins: an `RcElem_RVEE` with a valve of kind
// Therm takes record 2, not record 0. The kind decides for the remaining types.
RcValveStart_t_ RcNetStartData::valveStartFor(std::int32_t elementType, std::int32_t valveKind) {
    if (elementType == RcElem_RMIV || elementType == RcElem_RMIT)
        return RcValveStart_Mixer;
    if (elementType == RcElem_RVEE)
        return RcValveStart_SpecialRadiator;
    if (valveKind == RcVdiVentType_Therm)
        return RcValveStart_Therm;
    if (valveKind == RcVdiVentType_Verschr)
        return RcValveStart_Verschr;
    return RcValveStart_Other;
}

// The valve's `typ` must be set before the call, because it helps to select the record; it is not
// changed here. With kind Verschr and an ordinary element type, record 1 is copied.
void RcNetStartData::applyValveStartValues(std::int32_t elementType, RcElementVentil_t_& valve) const {
    const RcValveStartValues_t_& v = valveStartValues[valveStartFor(elementType, valve.typ)];
    valve.Herst = v.ValveMain;
    valve.I100 = v.ValveKind;
    valve.I110 = v.ValveType;
    valve.TgaNr = v.ValveTGA;
    valve.DN = v.ValveDN;
}

// Parses first, then stops with true if there is no `room`, so the check and the drop accept the
// same documents. An exception on the way ends in false, but fields taken before it keep their new
// values.
bool parseDragHkListData(const QString& text, corelib::ZqRaumNrTeile_t_* room, corelib::ZqFixedString_t_<3>* pHkNr,
                         RcElementHk_t_* pHk) {
    try {
        CZqXml xml;
        if (!xml.initXML(text, 100) || !xml.getFirstBranch("DragHkListData"))
            return false;
        if (!room)
            return true;
        // With a room the other two pointers are required. A null one fails here, before any field
        // is written, and the catch turns that into false.
        ZQ_CHECK(pHkNr);
        ZQ_CHECK(pHk);
        const auto takeText = [&](const char* name, corelib::ZqVirtualString_t_& field) {
            if (const std::optional<core::Variant> leaf = xml.findLeave(name))
                field.assign(leaf->toString(core::Notation::File));
        };
        const auto real = [&](const char* name, float& field) {
            if (const std::optional<core::Variant> leaf = xml.findLeave(name))
                field = variantToFloat(leaf->toString(core::Notation::File));
        };
        takeText("Geb", room->Buil);
        takeText("Stock", room->Flor);
        takeText("Wohn", room->Unit);
        takeText("Raum", room->Room);
        takeText("Hk", *pHkNr);
        // The mode is assigned on each drop, one way or the other, whereas the kind and the count
        // below fall back to what the radiator has.
        pHk->CaMod = xml.leaveBool("DIN") ? RcRadcorMode_power_Radcor_DIN : RcRadcorMode_power_Radcor;
        pHk->Art = xml.leaveInt("HkArt", pHk->Art);
        pHk->nGl = static_cast<std::int16_t>(xml.leaveInt("Count", pHk->nGl));
        takeText("Herst", pHk->Herst);
        takeText("Prod", pHk->Prod);
        takeText("Typ", pHk->typ);
        // The axes run length, height, thickness here, unlike `Size` of a consumer layout, which
        // runs length, depth, height.
        real("Length", pHk->dim.x);
        real("Height", pHk->dim.y);
        real("Thick", pHk->dim.z);
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace pipecalc
