// Nets whose openings the exchange text must bring back facing as they were drawn, so that the whole list links and
// passes its check again after a write and a read.
#include "bldmodel/net/virtual_elements.h"
#include "corelib/messages/message_list.h"
#include "pipecalc/automation/exchange/asc_text.h"
#include "pipecalc/automation/objects/asc_net.h"
#include "pipecalc/automation/objects/elem_list_object.h"
#include "pipecalc/automation/objects/element_object.h"
#include "pipecalc/elements/element_base.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/elements/shapes.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace pipecalc;

namespace {

using Vec = corelib::ZqVectorFloat_t_;

struct Opening {
    corelib::ZqVectorLong_t_ at;  ///< internal units
    Vec facing;
    long neighbour;
};

/// An element with its axes and its openings as drawn.
std::unique_ptr<CRc3dElem_t_> drawn(std::uint32_t kind, long id, Vec x, Vec y, const std::vector<Opening>& opens) {
    auto object = std::make_unique<CRc3dElem_t_>(kind);
    object->putId(id);
    RcElementsABC_t_& e = object->element();
    e.setBaseAxis(0, x);
    e.setBaseAxis(1, y);
    e.setZbase();
    for (std::uint16_t n = 0; n < opens.size(); ++n) {
        e.open(n).aPos = opens[n].at;
        e.initOpen(n, opens[n].facing);
        e.open(n).lNeighbourID = std::uint32_t(opens[n].neighbour);
    }
    return object;
}

std::string messagesOf(CRc3dElemList_t_& list) {
    corelib::CZqErrList messages;
    list.getMessages(&messages);
    std::string out;
    for (const corelib::CZqErrMsg& m : messages.m_colErrMsg)
        out += std::to_string(m.m_lNum) + " " + m.m_sMsg.toStdString() + "; ";
    return out;
}

}  // namespace

// A consumer set straight onto the branches of a tee and a cross of one main: neither the consumer's connections
// nor the fittings' branches lie along the axes the text carries, yet they come back facing one another.
TEST(AscLinks, AConsumerJoinedStraightToATeeAndACrossLinksAgain) {
    const Vec along(-1, 0, 0), up(0, 0, 1), down(0, 0, -1);
    const corelib::ZqVectorLong_t_ cross(0, 0, 0), tee(200, 0, 0);
    std::vector<std::unique_ptr<CRc3dElem_t_>> net;
    // The main runs along -x: pipe 11 to the tee, pipe 12 to the cross, pipe 13 on; pipe 14 drops from the cross.
    net.push_back(drawn(RcElem_RR, 11, along, {0, -1, 0}, {{{2000, 0, 0}, along, 0}, {tee, -along, 2}}));
    net.push_back(drawn(RcElem_RT, 2, along, up, {{tee, along, 11}, {tee, -along, 12}, {tee, down, 5}}));
    net.push_back(drawn(RcElem_RR, 12, along, {0, -1, 0}, {{tee, along, 2}, {cross, -along, 1}}));
    net.push_back(
        drawn(RcElem_RX, 1, along, up, {{cross, along, 12}, {cross, -along, 13}, {cross, down, 5}, {cross, up, 14}}));
    net.push_back(drawn(RcElem_RR, 13, along, {0, -1, 0}, {{cross, along, 1}, {{-2000, 0, 0}, -along, 0}}));
    net.push_back(drawn(RcElem_RR, 14, down, {0, 1, 0}, {{cross, down, 1}, {{0, 0, -600}, up, 0}}));
    // The consumer stands on the two branches, its connections on the underside of its body.
    net.push_back(drawn(RcElem_RVB, 5, {1, 0, 0}, {0, 1, 0}, {{cross, up, 1}, {tee, up, 2}}));
    auto& body = dynamic_cast<ZqCubeLikeABC_t_&>(net.back()->element());
    body.CubePos = corelib::ZqVectorLong_t_(-200, -100, 0);
    body.CubeSize = corelib::ZqVectorLong_t_(600, 200, 400);

    // What each opening faces as drawn; the list takes the elements over.
    std::map<std::pair<long, std::uint16_t>, Vec> facing;
    for (const auto& object : net)
        for (std::uint16_t n = 0; n < object->element().getOpenCount(); ++n)
            facing[{object->Id(), n}] = object->element().open(n).aOpenX;
    CRc3dElemList_t_ list;
    for (const auto& object : net)
        list.add(object.get());
    const QString path = testing_support::tempPath("verbraucher.asc");
    list.writeAsc(path);
    ASSERT_EQ(messagesOf(list), "");

    CRc3dElemList_t_ back;
    EXPECT_NO_THROW(back.readAsc(path)) << messagesOf(back);
    ASSERT_EQ(back.size(), long(net.size())) << messagesOf(back);
    for (const auto& [opening, was] : facing) {
        const bldmodel::ZqElementsABC_t_* is = back.elemList()->getElem(std::uint32_t(opening.first));
        ASSERT_NE(is, nullptr) << opening.first;
        EXPECT_EQ(is->open(opening.second).aOpenX.sameDirection(was), 1)
            << "element " << opening.first << " opening " << opening.second;
    }
}

// A bend whose second opening leads into a universal pipe: the text gives the bend its axes only, which point its
// openings along a straight run; it comes back facing along the pipe, as drawn, and the list links again.
TEST(AscLinks, ABendIntoAUniversalPipeFacesAlongThePipe) {
    const Vec along(-1, 0, 0), side(0, 1, 0);
    const corelib::ZqVectorLong_t_ bend(2000, 0, 0);
    auto pipe = drawn(RcElem_RR, 1, {1, 0, 0}, {0, -1, 0}, {{{0, 0, 0}, {1, 0, 0}, 0}, {bend, along, 2}});
    auto joint = drawn(RcElem_RGLA, 2, -along, side, {{bend, -along, 1}, {bend, -side, 3}});
    bldmodel::ZqUniversalPipe_t_ universal;
    universal.setId(3);
    universal.open(0).aPos = bend;
    universal.open(0).lNeighbourID = 2;
    universal.open(1).aPos = corelib::ZqVectorLong_t_(2004, 6000, 0);  // slanted by a few units, as drawn by hand
    universal.initOpen(0, Vec(4, 6000, 0));
    universal.initOpen(1, Vec(-4, -6000, 0));
    ZQ_writeAsc_t_ writer(ascHeaderText, ascVersion);
    writeAscNet(writer, {}, {&pipe->element(), &joint->element(), &universal});
    ZQ_readAsc_t_ reader(QByteArray::fromStdString(writer.text()));
    RcAscNet net;
    ASSERT_TRUE(reader.readHeader(ascHeaderText, ascVersion) && readAscNet(reader, net));
    ASSERT_EQ(net.elements.size(), 3u);
    const bldmodel::ZqElementsABC_t_& back = *net.elements[1];
    ASSERT_EQ(back.getId(), 2u);
    EXPECT_EQ(back.open(0).aOpenX.sameDirection(-along), 1);
    EXPECT_EQ(back.open(1).aOpenX.sameDirection(-side), 1)
        << back.open(1).aOpenX.x << " " << back.open(1).aOpenX.y << " " << back.open(1).aOpenX.z;

    // Through the list, which links the net and checks it.
    pipecalc::RcNetElemList_t_ copies;
    std::vector<bldmodel::ZqElementsABC_t_*> batch{pipe->element().clone(), joint->element().clone(),
                                                   universal.clone()};
    copies.addBatch(std::move(batch));
    CRc3dElemList_t_ list;
    list.putElemList(&copies);
    const QString path = testing_support::tempPath("bogen.asc");
    list.writeAsc(path);
    CRc3dElemList_t_ again;
    EXPECT_NO_THROW(again.readAsc(path)) << messagesOf(again);
    EXPECT_EQ(again.size(), 3);
}
