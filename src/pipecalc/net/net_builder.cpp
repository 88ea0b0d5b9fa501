#include "pipecalc/net/net_builder.h"

#include "corelib/project/module_kind.h"
#include "pipecalc/calc/calc_net.h"
#include "pipecalc/elements/shapes.h"

#include <stdexcept>

namespace pipecalc {

NetBuilder::NetBuilder() {
    installPipeNetFactory(list);
}

NetBuilder::~NetBuilder() {
    list.clearAndDestroy();
}

RcElementsABC_t_* NetBuilder::makeElement(std::uint32_t type, std::uint32_t mutant) {
    RcElementsABC_t_* e = createRcElement(type, mutant);
    if (!e)
        throw std::runtime_error("unknown type");
    e->setId(++nextId);
    list.add(e);
    return e;
}

RcROOT_t_* NetBuilder::root(NetAt supply, NetAt ret) {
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

RcRR_t_* NetBuilder::pipe(NetAt from, NetAt to, float dn) {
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

RcElementsABC_t_* NetBuilder::consumer(NetAt in, NetAt out, float watts, std::uint32_t type) {
    auto* c = make<RcElementsABC_t_>(type);
    c->open(0).aPos = in.units();
    c->open(1).aPos = out.units();
    // A consumer is only ever placed with its frame set.
    c->setXbase();
    c->setYbase();
    c->setZbase();
    // The body stands at its connections, as placing it puts it. Left at the origin of the building, it would
    // stretch the element's picture from there to its connections, across all the net between.
    if (auto* body = dynamic_cast<ZqCubeLikeABC_t_*>(c))
        body->CubePos = in.units();
    RcElementHk_t_* hk = c->getRadiatorData();
    hk->CaMod = RcRadcorMode_power;
    hk->Qbed = watts;
    return c;
}

RcElementVentil_t_* NetBuilder::valveOn(RcRR_t_* pipe, std::int16_t i100, std::int16_t i110, float dn,
                                        RcVdiVentType_t_ kind) {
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

void NetBuilder::link(RcElementsABC_t_* a, std::uint16_t na, RcElementsABC_t_* b, std::uint16_t nb) {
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

void NetBuilder::ring(RcElementsABC_t_* root, std::initializer_list<RcElementsABC_t_*> run) {
    RcElementsABC_t_* last = root;
    std::uint16_t outlet = 1;
    for (RcElementsABC_t_* e : run) {
        link(last, outlet, e, 1);
        last = e;
        outlet = 2;
    }
    link(last, outlet, root, 2);
}

bool NetBuilder::init() {
    list.init(&frame, corelib::ZqModulRC);
    if (frame.hasMessages())
        return false;
    frame.startMessages();
    return true;
}

}  // namespace pipecalc
