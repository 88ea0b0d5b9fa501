/*
 * Times wq_dxf_read on a drawing made of many small blocks. The text is built once before the loop
 * and read from memory, so neither generation nor file access is measured.
 */
#include "bldmodel/cadkit/reader.h"
#include "support/ratio.h"

#include <memory>
#include <string>

namespace {

using namespace cadkit;

/// A drawing of `count` blocks of a few entities each, every block inserted once.
std::string blocksDrawing(int count) {
    std::string blocks = "0\nSECTION\n2\nBLOCKS\n";
    std::string entities = "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < count; ++i) {
        const std::string name = "B" + std::to_string(i);
        blocks += "0\nBLOCK\n8\n0\n2\n" + name + "\n70\n0\n10\n0\n20\n0\n30\n0\n";
        blocks += "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n";
        blocks += "0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n0.5\n";
        blocks += "0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n0.25\n1\n" + name + "\n";
        blocks += "0\nENDBLK\n8\n0\n";
        entities += "0\nINSERT\n8\n0\n2\n" + name + "\n10\n" + std::to_string(i) + "\n20\n0\n";
    }
    // ENTITIES goes before BLOCKS although the loop fills both together. Each INSERT therefore
    // names a block that the reader has not met yet and has to resolve later.
    return entities + "0\nENDSEC\n" + blocks + "0\nENDSEC\n0\nEOF\n";
}

bench::Body readBlocks(int count) {
    return [count](benchmark::State& state) {
        const std::string text = blocksDrawing(count);
        for (auto _ : state) {
            // The drawing is on the heap so that reset can release it while the clock stands
            // still; a local would be destroyed within the measured time.
            auto drawing = std::make_unique<Drawing>();
            benchmark::DoNotOptimize(
                wq_dxf_read(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())), *drawing));
            // Releasing the drawing is not reading it.
            state.PauseTiming();
            drawing.reset();
            state.ResumeTiming();
        }
    };
}

const bench::Ratio blocks("DXF: read 5,000 : 500 blocks, each inserted once", 12, readBlocks(5'000), readBlocks(500));

}  // namespace
