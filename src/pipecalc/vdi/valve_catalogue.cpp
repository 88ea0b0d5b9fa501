/*
 * Gives typed access to the valve tables and looks rows up by their leading key values. The
 * lookups form a chain: the product key selects the article numbers, level 700 of an article
 * number selects the size row, and the key of that row selects its type data. The tables are
 * opened on one connection, which is kept as a pointer and must outlive the catalogue.
 */
#include "pipecalc/vdi/valve_catalogue.h"

#include "corelib/errors/exception.h"
#include "pipecalc/vdi/tga_key.h"
#include "platform/store/database.h"

#include <map>

namespace pipecalc {
namespace {

constexpr float sameSize = 1e-6F;

}  // namespace

// Callers append `IndexPr` to address one size, so the order must stay maker, main group, product.
corelib::Values productKeys(const VdiProductKey& product) {
    return {product.HsKurz, product.IndexHI, product.IndexHII};
}

ValveCatalogue::ValveCatalogue(corehub::CZqConnection& connection)
    : makers(connection), mainGroups(connection), products(connection), productVectors(connection),
      variants(connection), variantKinds(connection), variantVectors(connection), valveBasics(connection),
      typeA(connection), typeB(connection), typeC(connection), typeD(connection), fittings(connection),
      valveVectors(connection), tgaNumbers(connection), tgaData(connection), accessories(connection),
      connection_(&connection) {}

std::optional<VdiValveBasics> ValveCatalogue::basics(const VdiProductKey& product, std::int32_t indexPr) const {
    corelib::Values keys = productKeys(product);
    keys.push_back(indexPr);
    return valveBasics.find(keys);
}

VdiValveData ValveCatalogue::readTypeData(const VdiValveBasics& row) const {
    corelib::Values keys = productKeys(row.key);
    keys.push_back(row.IndexPr);
    // Main group 1 makes a valve one-pipe; the reader applies the same test when it decides which
    // type data a size needs.
    VdiValveData valve{.basics = row, .onePipe = row.key.IndexHI == 1};
    valve.a = typeA.read(keys);
    valve.b = typeB.read(keys);
    valve.c = typeC.read(keys);
    valve.d = typeD.read(keys);
    return valve;
}

std::vector<VdiTgaNumber> ValveCatalogue::tgaBlock(const VdiProductKey& product) const {
    return tgaNumbers.read(productKeys(product));
}

void ValveCatalogue::visitTgaNumbers(const VdiProductKey& product,
                                     const std::function<void(const QString&)>& visit) const {
    store::Query query(
        connection().database(),
        "SELECT \"TgaNr\" FROM \"RCC_TGANr\" WHERE \"HsKurz\" = ? AND \"IndexHI\" = ? AND \"IndexHII\" = ? "
        "ORDER BY \"TgaNr\"",
        {product.HsKurz, product.IndexHI, product.IndexHII});
    while (query.step())
        visit(query.text(0));
}

std::optional<ValveCatalogue::CatalogValve> ValveCatalogue::readCatalogValve(const VdiProductKey& product,
                                                                             const QString& key, float dn) const {
    const std::vector<VdiTgaNumber> block = tgaBlock(product);
    const QString pattern = key.trimmed().isEmpty() ? vdiProductPattern(product.IndexHI, product.IndexHII) : key;
    const VdiTgaNumber* first = nullptr;
    const VdiTgaNumber* best = nullptr;
    std::optional<VdiValveBasics> firstBasics;
    std::optional<VdiValveBasics> bestBasics;
    // Many article numbers share a nominal size: each 700 row is read once, by its key.
    std::map<std::int32_t, std::optional<VdiValveBasics>> sizes;
    for (const VdiTgaNumber& row : block) {
        const int match = vdiCompareProductKeys(row.TgaNr, pattern);
        // A negative result means an unreadable level in either key, so a malformed `key` argument
        // can end here as well.
        if (match < 0)
            ZQ_UNREACH("incorrect TgaNr");
        if (match == 0)
            continue;
        const std::int32_t indexPr = vdiGetKeyLevel(700, row.TgaNr);
        auto size = sizes.find(indexPr);
        if (size == sizes.end())
            size = sizes.emplace(indexPr, basics(product, indexPr)).first;
        const std::optional<VdiValveBasics>& found = size->second;
        if (!found)
            ZQ_UNREACH("Fehler im Katalog: Satz700 fehlt");
        // The first row of the wanted size ends the search; later article numbers of that size are
        // not looked at.
        if (std::abs(found->DN - dn) < sameSize)
            return CatalogValve{row, readTypeData(*found)};
        if (!first) {
            first = &row;
            firstBasics = found;
        }
        // The strict comparison keeps the earliest row among equal sizes. With sizes of 0.010,
        // 0.015 and 0.025 m, a wanted 0.020 m gives 0.015 m; for 0.008 m nothing lies below, and
        // `first` is used.
        if (found->DN < dn && (!bestBasics || found->DN > bestBasics->DN)) {
            best = &row;
            bestBasics = found;
        }
    }
    if (best)
        return CatalogValve{*best, readTypeData(*bestBasics)};
    if (first)
        return CatalogValve{*first, readTypeData(*firstBasics)};
    return std::nullopt;
}

}  // namespace pipecalc
