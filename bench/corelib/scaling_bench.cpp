/*
 * Times two operations of corelib at 100,000 and 10,000 items: walking the branches of an XML
 * document and adding messages to a frame.
 */
#include "corelib/messages/frame.h"
#include "corelib/xml/document.h"
#include "support/ratio.h"

namespace {

using namespace corelib;

bench::Body walkBranches(int count) {
    return [count](benchmark::State& state) {
        // The document is built once, before the loop; a round only walks it and reads one leaf
        // per branch.
        CZqXml xml(100);
        for (int i = 0; i < count; ++i)
            xml.addBranch("Row", i, [&] { xml.addLeave("Value", i); });
        for (auto _ : state)
            for (bool more = xml.getFirstBranch("Row"); more; more = xml.getNextBranch("Row"))
                benchmark::DoNotOptimize(xml.getLeave("Value").toInt());
    };
}

bench::Body addMessages(int count) {
    return [count](benchmark::State& state) {
        ZqFrame_t_ frame;
        const QString strand = "Strang";
        for (auto _ : state) {
            // Starts the messages anew in each round, while the frame itself is kept.
            frame.startMessages();
            for (int i = 0; i < count; ++i)
                frame.ZqErrorMsg(ZqModulRC, 17, ZqErrKindWarning, {strand, i});
        }
    };
}

const bench::Ratio walking("XML: walk 100,000 : 10,000 branches", 13, walkBranches(100'000), walkBranches(10'000));
const bench::Ratio adding("Frame: add 100,000 : 10,000 messages", 13, addMessages(100'000), addMessages(10'000));

}  // namespace
