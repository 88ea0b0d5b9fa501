/// How importing valve data and sizing a catalogue valve grow with the size of the data.
#include "corehub/database/container.h"
#include "pipecalc/first_start.h"
#include "pipecalc/vdi/valve_catalogue.h"
#include "pipecalc/vdi/valve_reader.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "support/ratio.h"

namespace {

using namespace pipecalc;

constexpr int sizesPerProduct = 4;
const QByteArray vector = QByteArray("0;").repeated(59) + "0\n";

QByteArray tgaKey(int indexHI, int indexHII, int index700, int index760) {
    const auto digits = [](int value, int width) { return QByteArray::number(value).rightJustified(width, '0'); };
    // Levels 160 and 200 are 1, the other product levels 0.
    return digits(indexHI, 2) + digits(indexHII, 2) + "0101" + QByteArray(22, '0') + digits(index700, 4) +
           digits(index760, 2);
}

/// About `lines` lines of products of 23 lines each: 110, 160, 200, four sizes of a thermostatic valve with
/// three presettings, the first with steps between them, and an article number per size.
QByteArray products(int lines) {
    QByteArray file = "010;1;Bench;01012024;\n";
    int written = 1;
    for (int group = 1; written < lines && group <= 99; ++group) {
        file += "100;" + QByteArray::number(group) + ";Gruppe\n";
        ++written;
        for (int product = 1; written < lines && product <= 99; ++product) {
            file += "110;" + QByteArray::number(product) + ";Ventil\n160;1;Thermostatkopf;" + vector +
                    "200;1;Durchgangsform\n";
            for (int size = 1; size <= sizesPerProduct; ++size) {
                file += "700;" + QByteArray::number(size) + ";" + QByteArray::number(10 + 5 * size) + ";1;1000;1\n";
                for (int setting = 1; setting <= 3; ++setting)
                    // The first size has steps, so that the completion adds presettings to it.
                    file += "710.01;" + QByteArray::number(setting) + ";2;;" + QByteArray::number(setting) +
                            (size == 1 ? ";0.5" : ";0") + ";0;0." + QByteArray::number(setting) + ";200\n";
            }
            for (int size = 1; size <= sizesPerProduct; ++size)
                file += "800;" + tgaKey(group, product, size, 0) + ";DN;\n";
            written += 3 + sizesPerProduct * 5;
        }
    }
    return file;
}

/// One product with `articles` article numbers: 100 per nominal size.
QByteArray oneProduct(int articles) {
    QByteArray file = "010;1;Bench;01012024;\n100;2;Gruppe\n110;1;Ventil\n";
    const int sizes = articles / 100;
    for (int size = 1; size <= sizes; ++size) {
        file += "700;" + QByteArray::number(size) + ";" + QByteArray::number(10 + size) + ";1;1000;1\n";
        file += "710.01;1;2;;1;0;0;0.3;200\n710.01;2;2;;2;0;0;0.6;200\n";
    }
    for (int size = 1; size <= sizes; ++size)
        for (int accessory = 0; accessory < 100; ++accessory)
            file += "800;" + tgaKey(2, 1, size, accessory) + ";DN;\n";
    return file;
}

struct Catalogue {
    explicit Catalogue(const QByteArray& content) {
        core::removePath(path);
        createCatalogue(path, {{valveCatalogueTables()}});
        core::writeFile(file, content);
        connection = corehub::CZqDbContainer::openConnection(path);
    }
    QString path = core::joinPath(core::scratchFolder(), "Katalog_RC.zq3");
    QString file = core::joinPath(core::scratchFolder(), "bench.tga");
    corehub::ConnectionPtr connection;
};

bench::Body import(int lines) {
    return [lines](benchmark::State& state) {
        const QByteArray content = products(lines);
        for (auto _ : state) {
            state.PauseTiming();
            std::optional<Catalogue> catalogue(content);
            state.ResumeTiming();
            readVDI(*catalogue->connection, catalogue->file, "Ben", {});
            state.PauseTiming();
            catalogue.reset();
            state.ResumeTiming();
        }
    };
}

bench::Body size(int articles) {
    return [articles](benchmark::State& state) {
        const Catalogue catalogue(oneProduct(articles));
        readVDI(*catalogue.connection, catalogue.file, "Ben", {});
        const VdiSizingInput input{.massFlow = 0.036, .density = 988, .pressure = 10000};
        for (auto _ : state) {
            // As a new window of the quick sizing does: open the catalogue and size one valve, of a size between
            // two of the catalogue, so that every article number is looked at.
            const corehub::ConnectionPtr connection = corehub::CZqDbContainer::openConnection(catalogue.path);
            const ValveCatalogue valves(*connection);
            const auto found = valves.readCatalogValve({"Ben", 2, 1}, {}, 0.0105F + articles / 100 * 0.001F);
            benchmark::DoNotOptimize(calcVdiPressDrop(found->valve, input).drop);
        }
    };
}

const bench::Ratio importing("Valve import: 200,000 : 20,000 lines", 12, import(200'000), import(20'000));
const bench::Ratio sizing("Valve sizing: 20,000 : 2,000 article numbers of the product", 12, size(20'000), size(2'000));

}  // namespace
