/// Pipe nets built in code for the calculation's tests and benchmarks: elements made by their type number, placed
/// in internal units (2000 per metre), linked opening to opening by id, with records, start values and the root's
/// parameters, and set up by the element list's own initialisation, so that a broken net fails there.
#pragma once

#include "bldmodel/net/element_list.h"
#include "corelib/messages/frame.h"
#include "corelib/project/module_kind.h"
#include "pipecalc/calc/calc_net.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"

#include <QFile>
#include <QStringList>
#include <functional>

#include <memory>
#include <stdexcept>

namespace pipecalc_tests {

using namespace pipecalc;

inline constexpr long unitsPerMetre = 2000;

/// A point in metres.
struct At {
    double x = 0;
    double y = 0;
    double z = 0;
    ZqVectorLong_t_ units() const {
        return ZqVectorLong_t_(static_cast<std::int32_t>(x * unitsPerMetre),
                               static_cast<std::int32_t>(y * unitsPerMetre),
                               static_cast<std::int32_t>(z * unitsPerMetre));
    }
};

/// The catalogue rows of a text in the form of the test catalogue file: one row a line, `#` starts a comment.
inline RcCalcCatalog parseCatalog(const QString& text) {
    RcCalcCatalog catalog;
    for (const QString& raw : text.split('\n')) {
        const QStringList f = raw.section('#', 0, 0).split(' ', Qt::SkipEmptyParts);
        if (f.isEmpty())
            continue;
        const auto num = [&](int i) { return f.value(i).toFloat(); };
        if (f[0] == "fluid" && f.size() == 6) {
            RcWaermZust_t_ s;
            s.aKey.Main = f[1];
            s.fTemp = num(2);
            s.fRho = num(3);
            s.fEta = num(4);
            s.fCp = num(5);
            catalog.fluidStates.push_back(s);
        } else if (f[0] == "pipe" && f.size() == 7) {
            RcRohrReihe_t_ r;
            r.aKey = {f[1], f[2]};
            r.fDN = num(3);
            r.fDi = num(4);
            r.fK = num(5);
            r.fGewicht = num(6);
            catalog.pipes.push_back(r);
        } else if (f[0] == "strategy" && f.size() == 7) {
            RcStratReihe_t_ s;
            s.aKey.Main = f[1];
            s.fDN = num(2);
            s.fR = num(3);
            s.fW = num(4);
            s.fWMin = num(5);
            s.fWMax = num(6);
            catalog.catalogStrategies.push_back(s);
        } else {
            throw std::runtime_error("bad catalogue line: " + raw.toStdString());
        }
    }
    return catalog;
}

inline RcCalcCatalog loadCatalog(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("no catalogue at " + path.toStdString());
    return parseCatalog(QString::fromUtf8(file.readAll()));
}

/// A net under construction. The elements belong to its list.
class PipeNet {
public:
    bldmodel::ZqCalcElementList_t_ list;
    corelib::ZqFrame_t_ frame;

    PipeNet() { installPipeNetFactory(list); }
    ~PipeNet() { list.clearAndDestroy(); }
    PipeNet(const PipeNet&) = delete;
    PipeNet& operator=(const PipeNet&) = delete;

    template <class T = RcElementsABC_t_>
    T* make(std::uint32_t type, std::uint32_t mutant = 0) {
        RcElementsABC_t_* e = createRcElement(type, mutant);
        if (!e)
            throw std::runtime_error("unknown type");
        e->setId(++nextId);
        list.add(e);
        T* typed = dynamic_cast<T*>(e);
        if (!typed)
            throw std::runtime_error("wrong kind");
        return typed;
    }

    /// A real root with its supply point and its return point; 70/50 °C, water, Ideal mode, no heat loss,
    /// reduction or presetting.
    RcROOT_t_* root(At supply, At ret) {
        auto* r = make<RcROOT_t_>(RcElem_ROOT, RcROOT_t_::Mutant_real);
        for (std::uint16_t n : {0, 2})
            r->open(n).aPos = supply.units();
        for (std::uint16_t n : {1, 3})
            r->open(n).aPos = ret.units();
        // The root's X runs from its supply point to its return point; its connections leave across it.
        const ZqVectorFloat_t_ across(static_cast<float>(ret.x - supply.x), static_cast<float>(ret.y - supply.y),
                                      static_cast<float>(ret.z - supply.z));
        if (!across.isZero())
            r->setBaseAxis(0, across.norm());
        r->net.nFlags = std::uint32_t{RcNet_Ideal} | RcRun_Iterate;
        r->net.tVor = 70;
        r->net.tRue = 50;
        r->net.keyMedium.Main = "H2O";
        return r;
    }

    /// A steel pipe between two points, sized by strategy R10, or fixed to `dn` m when it is given.
    RcRR_t_* pipe(At from, At to, float dn = 0) {
        auto* p = make<RcRR_t_>(RcElem_RR);
        p->open(0).aPos = from.units();
        p->open(1).aPos = to.units();
        const ZqVectorFloat_t_ along(static_cast<float>(to.x - from.x), static_cast<float>(to.y - from.y),
                                     static_cast<float>(to.z - from.z));
        // As drawn: the frame along the pipe, each end pointing into it.
        p->open(0).aOpenX = along.norm();
        p->open(1).aOpenX = (-along).norm();
        p->setXbase();
        p->setYbase();
        p->setZbase();
        p->record.RohrKey = {"STD", "ST"};
        p->record.Strategie.Main = "R10";
        p->record.nFlags = RcElementRohr_t_::GraphLength;
        p->record.DNin = dn;
        return p;
    }

    /// A point-like element (joint, tee, pump, valve) with every opening at one place.
    template <class T = RcElementsABC_t_>
    T* point(std::uint32_t type, At at) {
        T* e = make<T>(type);
        for (std::uint16_t n = 0; n < e->getOpenCount(); ++n)
            e->open(n).aPos = at.units();
        return e;
    }

    /// A consumer of `watts` in power mode, with its supply opening at `in` and its return opening at `out`.
    RcElementsABC_t_* consumer(At in, At out, float watts, std::uint32_t type = RcElem_RHK) {
        auto* c = make<RcElementsABC_t_>(type);
        c->open(0).aPos = in.units();
        c->open(1).aPos = out.units();
        // A consumer is only ever placed with its frame set.
        c->setXbase();
        c->setYbase();
        c->setZbase();
        RcElementHk_t_* hk = c->getRadiatorData();
        hk->CaMod = RcRadcorMode_power;
        hk->Qbed = watts;
        return c;
    }

    /// A valve of catalogue maker "Bei" on a pipe, at the pipe's start: product `i100`/`i110`, nominal size `dn` m
    /// and valve kind `kind`.
    RcElementVentil_t_* valveOn(RcRR_t_* pipe, std::int16_t i100, std::int16_t i110, float dn, RcVdiVentType_t_ kind) {
        auto* valve = make<RcRVE_t_>(RcElem_RVE);
        valve->open(0).aPos = pipe->open(0).aPos;
        valve->open(0).lNeighbourID = pipe->getId();
        pipe->setDbFlag(bldmodel::ZqElementsABC_t_::ZqGetExtra);
        RcElementVentil_t_* record = valve->getValveData(0);
        record->Herst = "Bei";
        record->I100 = i100;
        record->I110 = i110;
        record->DN = dn;
        record->typ = kind;
        return record;
    }

    /// Links opening `na` of a with opening `nb` of b (both from 1); b's opening moves to a's.
    void link(RcElementsABC_t_* a, std::uint16_t na, RcElementsABC_t_* b, std::uint16_t nb) {
        a->open(na - 1).lNeighbourID = b->getId();
        b->open(nb - 1).lNeighbourID = a->getId();
        bldmodel::ZqOpenPoint_t_& oa = a->open(na - 1);
        bldmodel::ZqOpenPoint_t_& ob = b->open(nb - 1);
        ob.aPos = oa.aPos;
        // Pipes know their directions; every other element faces the pipe it is linked to.
        if (b->getKind() == RcElem_RR || (oa.aOpenX.isZero() && !ob.aOpenX.isZero()))
            oa.aOpenX = -ob.aOpenX;
        else
            ob.aOpenX = -oa.aOpenX;
        for (bldmodel::ZqOpenPoint_t_* o : {&oa, &ob}) {
            if (o->aOpenX.isZero() || (!o->aOpenY.isZero() && o->aOpenY.isPerpendicular(o->aOpenX)))
                continue;
            ZqVectorFloat_t_ across = o->aOpenX % ZqVectorFloat_t_(0, 0, 1);
            if (across.isZero())
                across = o->aOpenX % ZqVectorFloat_t_(0, 1, 0);
            o->aOpenY = across.norm();
        }
    }

    /// Runs the list's own set-up; false, with its messages left in the frame, when the net is broken.
    bool init() {
        list.init(&frame, corelib::ZqModulRC);
        if (frame.hasMessages())
            return false;
        frame.startMessages();
        return true;
    }

private:
    std::uint32_t nextId = 0;
};

/// A comb: a trunk of `count` branches, one tee per branch but the last, a branch pipe up to a radiator of
/// `watts` and back. Supply at z 0, return at z 1; trunk pipes of `trunkM` m, branch pipes of `branchM` m.
struct Comb {
    RcROOT_t_* root = nullptr;
    std::vector<RcElementsABC_t_*> radiators;
    std::vector<RcRR_t_*> supplyPipes;
    std::vector<RcRR_t_*> returnPipes;
};

/// With `withValves` every radiator gets the sample's thermostatic valve on its supply pipe and its lockshield
/// valve on its return pipe.
inline Comb buildComb(PipeNet& net, int count, const std::function<float(int)>& watts, double trunkM = 2,
                      double branchM = 3, bool withValves = false) {
    Comb comb;
    comb.root = net.root({0, 0, 0}, {0, 0, 1});
    RcElementsABC_t_* upstreamS = comb.root;
    RcElementsABC_t_* upstreamR = comb.root;
    std::uint16_t openS = 1;
    std::uint16_t openR = 2;
    for (int i = 0; i < count; ++i) {
        const double x = trunkM * (i + 1);
        RcRR_t_* ts = net.pipe({x - trunkM, 0, 0}, {x, 0, 0});
        RcRR_t_* tr = net.pipe({x, 0, 1}, {x - trunkM, 0, 1});
        net.link(upstreamS, openS, ts, 1);
        net.link(tr, 2, upstreamR, openR);
        comb.supplyPipes.push_back(ts);
        comb.returnPipes.push_back(tr);
        RcElementsABC_t_* feedS = ts;
        RcElementsABC_t_* feedR = tr;
        std::uint16_t feedOpenS = 2;
        std::uint16_t feedOpenR = 1;
        if (i + 1 < count) {
            auto* teeS = net.point(RcElem_RT, {x, 0, 0});
            auto* teeR = net.point(RcElem_RT, {x, 0, 1});
            net.link(ts, 2, teeS, 1);
            net.link(teeR, 1, tr, 1);
            feedS = teeS;
            feedR = teeR;
            feedOpenS = 3;
            feedOpenR = 3;
            upstreamS = teeS;
            upstreamR = teeR;
            openS = 2;
            openR = 2;
        } else {
            // The last branch turns off the trunk through a bend, as a drawn net would.
            auto* bendS = net.point(RcElem_RGLA, {x, 0, 0});
            auto* bendR = net.point(RcElem_RGLA, {x, 0, 1});
            net.link(ts, 2, bendS, 1);
            net.link(bendR, 1, tr, 1);
            feedS = bendS;
            feedR = bendR;
            feedOpenS = 2;
            feedOpenR = 2;
        }
        RcRR_t_* bs = net.pipe({x, 0, 0}, {x, branchM, 0});
        RcElementsABC_t_* radiator = net.consumer({x, branchM, 0}, {x, branchM, 1}, watts(i));
        RcRR_t_* br = net.pipe({x, branchM, 1}, {x, 0, 1});
        net.link(feedS, feedOpenS, bs, 1);
        net.link(bs, 2, radiator, 1);
        net.link(radiator, 2, br, 1);
        net.link(br, 2, feedR, feedOpenR);
        if (withValves) {
            net.valveOn(bs, 2, 1, 0.015F, RcVdiVentType_Therm);
            net.valveOn(br, 2, 2, 0.015F, RcVdiVentType_Verschr);
        }
        comb.radiators.push_back(radiator);
        comb.supplyPipes.push_back(bs);
        comb.returnPipes.push_back(br);
    }
    return comb;
}

}  // namespace pipecalc_tests
