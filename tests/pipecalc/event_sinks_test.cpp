/*
 * Checks that calling an EventSinks object passes its arguments to the connected receivers in slot
 * order, and that a receiver hears nothing more once it is disconnected or its EventConnection
 * goes out of scope.
 */
#include "pipecalc/quick/event_sinks.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace pipecalc {
namespace {

TEST(EventSinks, ReceiversHearEveryEventInTheOrderTheyConnectedEvenPastOneThatFails) {
    EventSinks<int, int> willOpen;
    willOpen(1, 2);  // nobody listens: nothing happens
    std::string heard;
    const auto note = [&](char who) {
        return [&heard, who](int nCur, int nMax) {
            heard += who + std::to_string(nCur) + "/" + std::to_string(nMax) + " ";
        };
    };
    const int first = willOpen.connect(note('a'));
    // Sits between the two noting receivers, so "b1/19" is heard only if the exception stops
    // neither the call nor the receivers after it.
    willOpen.connect([](int, int) { throw std::runtime_error("receiver gone"); });
    willOpen.connect(note('b'));
    willOpen(1, 19);
    EXPECT_EQ(heard, "a1/19 b1/19 ");

    // A freed slot is taken by the next receiver, which then comes first.
    heard.clear();
    willOpen.disconnect(first);
    willOpen.disconnect(99);
    EXPECT_EQ(willOpen.connect(note('c')), first);
    willOpen(0, 0);
    EXPECT_EQ(heard, "c0/0 b0/0 ");
}

TEST(EventSinks, AConnectionEndsWithItsScope) {
    EventSinks<int> willReadLine;
    int heard = 0;
    {
        // The connection needs a name: an unnamed temporary would end with this statement, before
        // 5 is sent.
        const EventConnection connection(willReadLine, [&](int line) { heard += line; });
        willReadLine(5);
    }
    // Were the receiver still connected, heard would be 5 + 7 = 12.
    willReadLine(7);
    EXPECT_EQ(heard, 5);
}

}  // namespace
}  // namespace pipecalc
