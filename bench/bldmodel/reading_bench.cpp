/*
 * Times wq_dxf_read on two kinds of drawing, one with many entities on many layers and one with
 * many blocks. The texts are generated when the constants at the end are initialised and then
 * moved into the bodies, so the loops do nothing but parse memory. Each kind is read at two sizes,
 * ten to one.
 */
#include "bldmodel/cadkit/reader.h"
#include "support/ratio.h"

#include "dxf_groups.h"

#include <malloc.h>

#include <string>

namespace {

using namespace cadkit;

using dxfgroups::beginSection;
using dxfgroups::endSection;
using dxfgroups::group;

// The version in $ACADVER tells a reader how to take the rest of the drawing, so this section is
// written first.
void versionHeader(std::string& out) {
    beginSection(out, "HEADER");
    group(out, 9, "$ACADVER");
    group(out, 1, "AC1015");
    endSection(out);
}

/// A drawing of `entities` lines and points spread over `layers` layers.
std::string drawingOf(int entities, int layers) {
    std::string out;
    versionHeader(out);
    beginSection(out, "TABLES");
    group(out, 0, "TABLE");
    group(out, 2, "LAYER");
    for (int i = 0; i < layers; ++i) {
        group(out, 0, "LAYER");
        // Entities refer to their layer by this name in group 8, so both places must spell it
        // alike.
        group(out, 2, "Ebene " + std::to_string(i));
        // The colours run from 1 to 255 and then repeat: layer 254 gets 255 and layer 255 gets 1.
        // The values 0 and 256 are left out because DXF reserves them for "by block" and "by
        // layer".
        group(out, 62, std::to_string(i % 255 + 1));
    }
    group(out, 0, "ENDTAB");
    endSection(out);
    beginSection(out, "ENTITIES");
    for (int i = 0; i < entities; ++i) {
        // The remainder needs at least one layer; zero would be a division by zero.
        const std::string layer = "Ebene " + std::to_string(i % layers);
        const std::string x = std::to_string(i * 0.25);
        if (i % 4 == 3) {
            group(out, 0, "POINT");
            group(out, 8, layer);
            group(out, 10, x);
            group(out, 20, "1.5");
        } else {
            group(out, 0, "LINE");
            // DXF takes handles as hexadecimal. Decimal digits are valid there too, and different
            // numbers stay different.
            group(out, 5, std::to_string(i + 100));
            group(out, 8, layer);
            // Colour 256 means that the line takes the colour of its layer.
            group(out, 62, "256");
            group(out, 10, x);
            group(out, 20, "0.0");
            group(out, 30, "0.0");
            group(out, 11, x);
            group(out, 21, "10.0");
            group(out, 31, "0.0");
        }
    }
    endSection(out);
    group(out, 0, "EOF");
    return out;
}

/// `blocks` blocks of two lines each, every one inserted once.
std::string blocksOf(int blocks) {
    std::string out;
    versionHeader(out);
    beginSection(out, "BLOCKS");
    for (int i = 0; i < blocks; ++i) {
        group(out, 0, "BLOCK");
        group(out, 8, "0");
        group(out, 2, "Block " + std::to_string(i));
        group(out, 70, "0");
        group(out, 10, "0.0");
        group(out, 20, "0.0");
        group(out, 30, "0.0");
        for (int k = 0; k < 2; ++k) {
            group(out, 0, "LINE");
            group(out, 8, "0");
            group(out, 10, "0.0");
            // The two lines are horizontal, at y = 0 and y = 1.
            group(out, 20, std::to_string(k));
            group(out, 11, "1.0");
            group(out, 21, std::to_string(k));
        }
        group(out, 0, "ENDBLK");
    }
    endSection(out);
    beginSection(out, "ENTITIES");
    for (int i = 0; i < blocks; ++i) {
        group(out, 0, "INSERT");
        group(out, 8, "0");
        group(out, 2, "Block " + std::to_string(i));
        group(out, 10, std::to_string(i));
        group(out, 20, "0.0");
    }
    endSection(out);
    group(out, 0, "EOF");
    return out;
}

// The body owns the text. QByteArrayView only points into it, so the text has to outlive the read,
// and no copy of it is timed.
bench::Body reading(std::string text) {
    return [text = std::move(text)](benchmark::State& state) {
        for (auto _ : state) {
            // Each read starts from a heap that holds no freed drawing: the allocator would hand the
            // smaller drawing the pages of the last round again, but not the larger one, and an
            // import reads a file once.
            state.PauseTiming();
            malloc_trim(0);
            state.ResumeTiming();
            Drawing drawing;
            const ReadResult result =
                wq_dxf_read(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())), drawing);
            benchmark::DoNotOptimize(result.status);
        }
    };
}

// Layers grow along with the entities, so both drawings have 250 entities on each layer.
const bench::Ratio entities("DXF: read 500,000 : 50,000 entities", 12, reading(drawingOf(500'000, 2'000)),
                            reading(drawingOf(50'000, 200)));
const bench::Ratio blocks("DXF: read 5,000 : 500 blocks inserted once", 12, reading(blocksOf(5'000)),
                          reading(blocksOf(500)));

}  // namespace
