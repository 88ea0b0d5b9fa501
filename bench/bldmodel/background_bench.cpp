/*
 * Generates DXF drawings as text, writes them to a temporary folder and times how a
 * ZqDxfContainer_t_ takes them in, either from the DXF itself or from a binary cache made of it.
 * The constants at the end drive everything: their initialisers build the texts, write the files
 * and hand the resulting paths to the benchmark bodies. The bodies run later and work from copies
 * of those paths, so generating the input stays outside the measured time.
 */
#include "bldmodel/document/dxf_container.h"
#include "support/ratio.h"

#include "dxf_groups.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <malloc.h>

#include <string>

namespace {

using bldmodel::ZqDxfContainer_t_;

using dxfgroups::beginSection;
using dxfgroups::endSection;
using dxfgroups::group;

/// Lines, arcs and texts spread over 50 layers.
std::string entitiesOf(int entities) {
    std::string out;
    beginSection(out, "ENTITIES");
    for (int i = 0; i < entities; ++i) {
        const std::string layer = "Ebene " + std::to_string(i % 50);
        // The entities fill rows of 1,000, 0.5 apart both ways. The second division is between
        // integers: entity 2345 gets x = 345 * 0.5 = 172.5 and y = 2 * 0.5 = 1.0.
        const std::string x = std::to_string((i % 1000) * 0.5), y = std::to_string((i / 1000) * 0.5);
        // Of ten entities in a row, eight are lines, one is a text and one an arc.
        if (i % 10 == 9) {
            group(out, 0, "ARC");
            group(out, 8, layer);
            group(out, 10, x);
            group(out, 20, y);
            group(out, 40, "0.2");
            group(out, 50, "0");
            group(out, 51, "90");
        } else if (i % 10 == 8) {
            group(out, 0, "TEXT");
            group(out, 8, layer);
            group(out, 10, x);
            group(out, 20, y);
            group(out, 40, "0.2");
            group(out, 1, "R1");
        } else {
            group(out, 0, "LINE");
            group(out, 8, layer);
            group(out, 10, x);
            group(out, 20, y);
            group(out, 11, x);
            // The line is vertical and 0.4 long, so it ends short of the next row at 0.5.
            group(out, 21, std::to_string((i / 1000) * 0.5 + 0.4));
        }
    }
    endSection(out);
    group(out, 0, "EOF");
    return out;
}

/// `blocks` blocks of four lines, each inserted twice, once mirrored.
std::string blocksOf(int blocks) {
    std::string out;
    // The definitions go before the INSERTs, so a reader has met a block by the time it is named.
    beginSection(out, "BLOCKS");
    for (int i = 0; i < blocks; ++i) {
        group(out, 0, "BLOCK");
        group(out, 8, "0");
        group(out, 2, "B" + std::to_string(i));
        group(out, 70, "0");
        group(out, 10, "0");
        group(out, 20, "0");
        group(out, 30, "0");
        for (int k = 0; k < 4; ++k) {
            group(out, 0, "LINE");
            group(out, 8, "0");
            group(out, 10, std::to_string(k));
            group(out, 20, "0");
            group(out, 11, std::to_string(k));
            group(out, 21, "1");
        }
        group(out, 0, "ENDBLK");
    }
    endSection(out);
    beginSection(out, "ENTITIES");
    for (int i = 0; i < blocks; ++i)
        for (int k = 0; k < 2; ++k) {
            group(out, 0, "INSERT");
            group(out, 8, "0");
            group(out, 2, "B" + std::to_string(i));
            group(out, 10, std::to_string(i * 5));
            group(out, 20, std::to_string(k * 5));
            // Group 41 is the x scale of an INSERT, and -1 mirrors the block. The plain copy lies
            // at y = 0, the mirrored one at y = 5.
            group(out, 41, k ? "-1" : "1");
        }
    endSection(out);
    group(out, 0, "EOF");
    return out;
}

/// The file in a folder that lives as long as the program.
QString fileOf(const std::string& text, const QString& name) {
    // A local static is built on the first call, so it is ready for the constants below, which
    // call this during static initialisation.
    static QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(text.data(), qsizetype(text.size()));
    return path;
}

bench::Body loading(QString path) {
    return [path](benchmark::State& state) {
        for (auto _ : state) {
            // Each load starts from a heap without a freed drawing, as a background is read once.
            state.PauseTiming();
            // Free heap pages go back to the system, so every load has to fetch its memory again.
            malloc_trim(0);
            state.ResumeTiming();
            ZqDxfContainer_t_ bg;
            const bool ok = bg.loadDxf(path, {0.001});
            benchmark::DoNotOptimize(ok);
            if (!ok)
                state.SkipWithError("not loaded");
        }
    };
}

// The cache is written once before the loop. Size and modification time of the DXF go into saving
// and loading alike, so both calls must be given the same pair.
bench::Body cached(QString path) {
    return [path](benchmark::State& state) {
        ZqDxfContainer_t_ first;
        first.loadDxf(path, {0.001});
        const QFileInfo info(path);
        const QString cache = ZqDxfContainer_t_::cachePath(path);
        const auto time = info.lastModified().toMSecsSinceEpoch();
        first.saveBinary(cache, info.size(), time);
        for (auto _ : state) {
            ZqDxfContainer_t_ bg;
            const bool ok = bg.loadBinary(cache, info.size(), time);
            benchmark::DoNotOptimize(ok);
            if (!ok)
                state.SkipWithError("cache not loaded");
        }
    };
}

// These must stay above the ratios: constants of one source file are initialised from top to
// bottom, and the bodies copy the path when they are made.
const QString large = fileOf(entitiesOf(500'000), "large.dxf");
const QString small = fileOf(entitiesOf(50'000), "small.dxf");

const bench::Ratio entities("DXF background: load and record 500,000 : 50,000 entities", 12, loading(large),
                            loading(small));
const bench::Ratio blocks("DXF background: 5,000 : 500 blocks inserted twice", 12,
                          loading(fileOf(blocksOf(5'000), "blocks_large.dxf")),
                          loading(fileOf(blocksOf(500), "blocks_small.dxf")));
// Both bodies use the same drawing here and differ only in the way it is loaded.
const bench::Ratio cache("DXF background: cache : DXF of 500,000 entities", 0.3, cached(large), loading(large));

}  // namespace
