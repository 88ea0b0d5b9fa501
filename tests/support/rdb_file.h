/// Writes a net of elements in the binary form of the earlier program generation (version 103), field by field at
/// the offsets its layout gives, so that the reader can be checked against a file it did not write itself.
#pragma once

#include "bldmodel/net/element_list.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"

#include <QByteArray>
#include <QStringList>

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace pipecalc_tests {

// Appends fields to a growing byte buffer with no padding between them, so a field's offset is the
// sum of the widths written before it. Adding, dropping or resizing one write therefore shifts
// everything after it. The widths are fixed by the method chosen, not by the type of the value
// passed in.
class RdbWriter {
public:
    void i16(std::int16_t v) { put(static_cast<std::uint16_t>(v), 2); }
    void u16(std::uint16_t v) { put(v, 2); }
    void i32(std::int32_t v) { put(static_cast<std::uint32_t>(v), 4); }
    void u32(std::uint32_t v) { put(v, 4); }
    void f32(float v) { put(std::bit_cast<std::uint32_t>(v), 4); }
    void zeros(int n) { bytes.append(n, '\0'); }
    /// A fixed-width text field, cut to leave room for its closing zero.
    void text(const QString& s, int width) {
        // Exactly `width` bytes come out: with a width of 4, "ABCDE" becomes "ABC" and a zero, and
        // "A" becomes "A" and three zeros.
        QByteArray t = s.toLatin1().left(width - 1);
        t.append(width - t.size(), '\0');
        bytes.append(t);
    }
    void vec(const corelib::ZqVectorLong_t_& v) {
        i32(v.x);
        i32(v.y);
        i32(v.z);
    }
    void vec(const corelib::ZqVectorFloat_t_& v) {
        f32(v.x);
        f32(v.y);
        f32(v.z);
    }

    QByteArray bytes;

private:
    // Writes the low `n` bytes, lowest first, whatever the byte order of the machine. The 16-bit
    // value -2 arrives as 0xFFFE and is stored as FE FF.
    void put(std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            bytes.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
};

/// The old kind code and mutant of an element.
inline std::pair<std::uint16_t, std::uint16_t> rdbKindCode(const pipecalc::RcElementsABC_t_& e) {
    using namespace pipecalc;
    const auto m = static_cast<std::uint16_t>(e.getMutant());
    // RcElem_RVE and RcElem_RKO have no case here because they are written as cube records, which
    // carry a kind code of their own.
    switch (e.getKind()) {
    case RcElem_RR: return {1, 0};
    case RcElem_RGLA: return {2, m};
    case RcElem_RUP: return {6, m};
    case RcElem_RBO: return {7, m};
    case RcElem_RT: return {8, m};
    case RcElem_RX: return {9, m};
    case RcElem_RMIV: return {12, m};
    case RcElem_RMIT: return {13, m};
    case RcElem_RBL: return {14, m};
    case RcElem_RHK: return {18, m};
    // Shares code 18 with RcElem_RHK, so the fixed mutant 8 is what tells the two apart in the
    // file.
    case RcElem_RHKE: return {18, 8};
    case RcElem_RVB: return {19, m};
    case RcElem_RVEE: return {22, 1};
    case RcElem_RP: return {23, m};
    case RcElem_RKES: return {24, m};
    case RcElem_ROOT: return {e.getMutant() == RcROOT_t_::Mutant_real ? 25 : 27, 0};
    default: return {0, 0};
    }
}

// The id of the element linked at opening `n`, or 0 when the opening doesn't exist or is free.
// Callers can thus ask for a fixed number of openings whatever the element has.
inline std::uint32_t rdbNeighbour(const bldmodel::ZqElementsABC_t_& e, std::uint16_t n) {
    return n < e.getOpenCount() && e.open(n).hasNeighbour() ? e.open(n).lNeighbourID : 0;
}

/// The whole file of a list: tree elements (valves and components as cube records), the net of every root, and
/// the records of pipes, radiators, valves, components and pumps, then `info` as the info table when not empty.
inline QByteArray writeRdbNet(const bldmodel::ZqElementList_t_& list, const QStringList& info = {}) {
    using namespace pipecalc;
    // The sections overlap: an element goes into either `tree` or `cubes`, and may also stand in
    // several of the other lists. Its data records repeat its id, which ties them to the tree or
    // cube record.
    std::vector<RcElementsABC_t_*> tree, cubes, roots, pipes, radiators, valves, components, pumps;
    for (long i = 0; i < list.getCount(); ++i) {
        auto* e = dynamic_cast<RcElementsABC_t_*>(list[i]);
        if (!e)
            continue;
        const bool cube = e->getKind() == RcElem_RVE || e->getKind() == RcElem_RKO;
        (cube ? cubes : tree).push_back(e);
        if (e->getKind() == RcElem_ROOT)
            roots.push_back(e);
        if (e->getKind() == RcElem_RR)
            pipes.push_back(e);
        if (dynamic_cast<RcCubeConsumer*>(e))
            radiators.push_back(e);
        // RcElem_RHKE is kept out of the valve section even when it has valve data; no other
        // record written here carries that data.
        if (e->getValveData(0) && e->getKind() != RcElem_RHKE)
            valves.push_back(e);
        if (e->getComponentData())
            components.push_back(e);
        if (e->getPumpData())
            pumps.push_back(e);
    }
    RdbWriter w;
    w.i16(103);
    // The counts must stand in the order in which the sections follow, since nothing else marks
    // where a section starts. One root and two pipes without further data give 3, 0, 1, 2, 0, 0,
    // 0, 0. The header takes 2 + 32 + 4 + 24 = 62 bytes.
    for (std::size_t n : {tree.size(), cubes.size(), roots.size(), pipes.size(), radiators.size(), valves.size(),
                          components.size(), pumps.size()})
        w.i32(static_cast<std::int32_t>(n));
    w.i32(info.isEmpty() ? 0 : 1);
    w.zeros(6 * 4);

    // Each tree record takes 490 bytes: 154 up to the neighbours, then 336 for part B. The zero
    // runs hold the place of fields that get no value here and must keep their length.
    for (RcElementsABC_t_* e : tree) {
        const auto [code, mutant] = rdbKindCode(*e);
        // The position of opening 1 comes before that of opening 0. An element with a single
        // opening writes the same position twice.
        const std::uint16_t second = e->getOpenCount() > 1 ? 1 : 0;
        w.vec(e->open(second).aPos);
        w.vec(e->open(0).aPos);
        w.vec(e->getBase(0));
        w.vec(e->getBase(1));
        w.zeros(4);
        w.f32(0);
        w.zeros(8);
        std::uint16_t flags = 0;
        // At most one of the two top bits is set, and a pipe with any other `nSide` sets neither.
        // With 0x15 and the database flag below, the field becomes 0x8008.
        if (auto* pipe = dynamic_cast<RcRR_t_*>(e))
            flags |= pipe->nSide == 0x15 ? 0x8000 : pipe->nSide == 0x2A ? 0x4000 : 0;
        if (e->getDbFlag(0x2))
            flags |= 0x0008;
        w.u16(flags);
        w.u16(mutant);
        w.zeros(2);
        w.i32(static_cast<std::int32_t>(e->getJoinedId()));
        w.zeros(8);
        // Elements that are not cube-like still write three zero sizes, to keep the record's
        // length.
        const auto* cube = dynamic_cast<const ZqCubeLikeABC_t_*>(e);
        for (std::int32_t v : {cube ? cube->CubeSize.x : 0, cube ? cube->CubeSize.y : 0, cube ? cube->CubeSize.z : 0})
            w.f32(static_cast<float>(v));
        w.zeros(12);
        w.i32(e->id());
        w.i32(static_cast<std::int32_t>(e->getStoredSerialNum()));
        // Always four slots of 10 bytes, with the neighbour's id in the middle. An element with
        // two openings leaves 0 in the last two.
        for (std::uint16_t n = 0; n < 4; ++n) {
            w.i32(0);
            w.i32(static_cast<std::int32_t>(rdbNeighbour(*e, n)));
            w.i16(0);
        }
        // Part B
        w.u16(static_cast<std::uint16_t>(e->calcKind));
        w.text(e->roomNumber.Buil.text(), 4);
        w.text(e->roomNumber.Flor.text(), 6);
        w.text(e->roomNumber.Unit.text(), 5);
        w.text(e->roomNumber.Room.text(), 5);
        w.text(e->HkNr.text(), 4);
        w.u16(code);
        w.zeros(4 * 18 + 10 * 14 + 4);
        w.i32(e->CorrElemNum);
        w.u32(e->calcFlags);
        for (float v : {e->Gleichzeitigkeit, e->TempToIn, e->TempBackIn, e->startValue})
            w.f32(v);
        w.u16(e->getInputRef());
        w.f32(e->DNout);
        for (float v : {e->Static, e->DropLine, e->ValveLine, e->Throttle, e->R, e->w})
            w.f32(v);
        w.u16(static_cast<std::uint16_t>(e->wStatus));
        for (float v : {e->Ideal, e->Real, e->TempMed})
            w.f32(v);
        w.zeros(24);
    }
    // A cube record takes 108 bytes and has its own field order: only opening 0 is stored, and its
    // neighbour comes before the element's id.
    for (RcElementsABC_t_* e : cubes) {
        w.vec(e->open(0).aPos);
        w.vec(e->getBase(0));
        w.vec(e->getBase(1));
        w.u16(0);
        w.u16(static_cast<std::uint16_t>(e->getMutant()));
        w.zeros(2);
        w.i32(static_cast<std::int32_t>(e->getJoinedId()));
        w.zeros(32);
        w.i32(static_cast<std::int32_t>(rdbNeighbour(*e, 0)));
        w.i32(e->id());
        w.u16(e->getKind() == RcElem_RVE ? 3 : 4);
        w.i32(static_cast<std::int32_t>(e->getStoredSerialNum()));
        w.zeros(16);
    }
    // The cast holds because `roots` takes only elements of kind RcElem_ROOT. A record takes 135
    // bytes; the medium's key keeps at most 3 characters and its name 30.
    for (RcElementsABC_t_* e : roots) {
        const RcNetParams_t_& p = static_cast<RcROOT_t_*>(e)->net;
        w.i32(e->id());
        w.u16(static_cast<std::uint16_t>(p.nFlags));
        w.f32(p.tVor);
        w.f32(p.tRue);
        w.text(p.keyMedium.Main.text(), 4);
        w.text(p.sMedium.text(), 31);
        w.i32(p.pRef);
        for (float v : {p.pLuft, p.xpMin, p.xpMax, p.tRca, p.Qbed, p.Qver, p.Vwas, p.gRohr, p.mReal, p.mIdeal})
            w.f32(v);
        w.zeros(6);
        w.f32(p.pDiff);
        w.zeros(32);
    }
    // 84 bytes a pipe. The five keys are cut to 3 characters each, so longer keys would not come
    // back whole from the file.
    for (RcElementsABC_t_* e : pipes) {
        const RcElementRohr_t_& r = *e->getPipeData();
        w.i32(e->id());
        for (const QString& t : {r.RohrKey.Main.text(), r.RohrKey.Sub1.text(), r.Strategie.Main.text(),
                                 r.IsoKey.Main.text(), r.IsoKey.Sub1.text()})
            w.text(t, 4);
        w.f32(r.IsoDin);
        w.u16(static_cast<std::uint16_t>(r.IsoType));
        w.i16(r.RGLAin);
        w.f32(r.TempEnv);
        w.i16(static_cast<std::int16_t>(r.nFlags));
        for (float v : {r.DNin, r.LengthIn, r.qLoss, r.Weight, r.Volume, r.IsoDout, r.SumZeta})
            w.f32(v);
        w.i16(r.RGLASum);
        w.f32(r.IsoDN);
        w.zeros(12);
    }
    // 147 bytes a radiator. Here the cube's position stands before the id, while the other data
    // records begin with the id.
    for (RcElementsABC_t_* e : radiators) {
        const RcElementHk_t_& h = *e->getRadiatorData();
        w.vec(dynamic_cast<const ZqCubeLikeABC_t_*>(e)->CubePos);
        w.i32(e->id());
        w.u16(static_cast<std::uint16_t>(h.CaMod));
        for (float v : {h.m, h.Qbed, h.Qnorm, h.tDel, h.tVor, h.tRue, h.HkEx, h.tRaum, h.zeta, h.pAdd})
            w.f32(v);
        w.u16(h.nFlags);
        for (float v : {h.tVca, h.tRca, h.mCa})
            w.f32(v);
        w.text(h.typ.text(), 21);
        for (float v : {h.QnorC, h.Qeff, h.Ant, h.dim.x, h.dim.y, h.dim.z, h.gHk, h.Fl, h.Vwas})
            w.f32(v);
        w.i16(h.nGl);
        w.text(h.Herst.text(), 4);
        w.text(h.Prod.text(), 4);
        w.zeros(8);
    }
    // Only the element's first valve, index 0, is written, in 328 bytes.
    for (RcElementsABC_t_* e : valves) {
        const RcElementVentil_t_& v = *e->getValveData(0);
        w.i32(e->id());
        w.text(v.Herst.text(), 4);
        w.text(QString(), 4);
        w.text(QString(), 4);
        w.f32(v.DN);
        // The top bit is set whatever the element holds: flags of 0x0003 are stored as 0x8003. A
        // comparison with the source net has to allow for that.
        w.u16(static_cast<std::uint16_t>(v.nFlags | 0x8000));
        w.text(v.Einst.text(), 11);
        for (float f : {v.pMax, v.xpMin, v.xpMax, v.AuMin, v.AuMax, v.HkDu})
            w.f32(f);
        w.i32(v.MaxP);
        for (float f : {v.p, v.kv, v.pDrop, v.pOpen, v.DNca})
            w.f32(f);
        w.text(v.EinCa.text(), 11);
        for (float f : {v.Au, v.xp, v.pCa})
            w.f32(f);
        w.zeros(12);
        w.u16(0);
        w.u16(static_cast<std::uint16_t>(v.I100));
        w.u16(static_cast<std::uint16_t>(v.I110));
        // 204 bytes that keep `MaZubI` at offset 326, the last two bytes of the record.
        w.zeros(2 + 60 + 6 + 60 + 8 + 68);
        w.i16(v.MaZubI);
    }
    // 58 bytes a component. The count `Anz` is narrowed to 16 bits, between the floats.
    for (RcElementsABC_t_* e : components) {
        const RcElementKomp_t_& k = *e->getComponentData();
        w.i32(e->id());
        for (const QString& t : {k.aKey.Main.text(), k.aKey.Sub1.text(), k.aKey.Sub2.text()})
            w.text(t, 4);
        for (float f : {k.DN, k.zeta, k.pDrop, k.kv, k.pDrCa})
            w.f32(f);
        w.i16(static_cast<std::int16_t>(k.Anz));
        w.f32(k.DNca);
        w.zeros(16);
    }
    // 66 bytes a pump, with the flags in 16 bits and the four step numbers in 32 bits each.
    for (RcElementsABC_t_* e : pumps) {
        const RcElementPumpe_t_& p = *e->getPumpData();
        w.i32(e->id());
        for (const QString& t : {p.aKey.Main.text(), p.aKey.Sub1.text(), p.aKey.Sub2.text()})
            w.text(t, 4);
        w.u16(p.nFlags);
        w.f32(p.p);
        w.f32(p.pNull);
        for (std::int32_t n : {p.StCa, p.EnCa, p.Start, p.End})
            w.i32(n);
        w.f32(p.mCa);
        w.f32(p.pCa);
        w.zeros(16);
    }
    // Unlike the fixed-width texts, these lines are stored whole, with a 16-bit length in front
    // and no closing zero. A single line "ab" gives 01 00 02 00 61 62. An empty list writes
    // nothing, not even a count, which matches the 0 in the header.
    if (!info.isEmpty()) {
        w.u16(static_cast<std::uint16_t>(info.size()));
        for (const QString& line : info) {
            const QByteArray t = line.toLatin1();
            w.u16(static_cast<std::uint16_t>(t.size()));
            w.bytes.append(t);
        }
    }
    return w.bytes;
}

}  // namespace pipecalc_tests
