/// A maker entered by hand in the valve catalogue, "Hnd" ("Von Hand"), as the tests of the catalogue window, its
/// tabs and the random walk build it: one main group, its products, and their sizes with article numbers and texts.
#pragma once

#include "corehub/database/connection.h"
#include "pipecalc/quick/valve_calc.h"
#include "pipecalc/vdi/valve_catalogue.h"
#include "valvemod/rules/tga_number.h"

#include <functional>

namespace valvemod {

inline const QString handMaker = "Hnd";

/// The article number of size `indexPr` of the product (`kind`, `type`).
inline QString handArticleNumber(int kind, int type, int indexPr) {
    return setVdiOTgaPart(setVdiOTgaPart(setVdiOTgaPart(newTgaNumber(), 0, kind), 1, type), 15, indexPr);
}

/// Writes the size `basics` (its key and index included) with its article number and that number's text.
inline void addHandSize(pipecalc::ValveCatalogue& catalogue, const pipecalc::VdiValveBasics& basics,
                        const QString& text) {
    catalogue.valveBasics.write(basics);
    const QString number = handArticleNumber(basics.key.IndexHI, basics.key.IndexHII, basics.IndexPr);
    catalogue.tgaNumbers.write({basics.key, number});
    catalogue.tgaData.write({basics.key, number, text, ";;"});
}

/// Writes the maker with the main group `kind` named `group` in one transaction, and then what `products` adds.
inline void addHandMaker(pipecalc::CZqValveCalc& calc, int kind, const QString& group,
                         const std::function<void(pipecalc::ValveCatalogue&)>& products = {}) {
    pipecalc::ValveCatalogue catalogue(*calc.ZqConnection(corelib::ZqDbKind_Catalog));
    catalogue.connection().transact([&] {
        catalogue.makers.write({.HsKurz = handMaker, .Name = "Von Hand", .zqData = true});
        catalogue.mainGroups.write({handMaker, kind, group});
        if (products)
            products(catalogue);
    });
}

/// The main group of radiator valves, which most of the tests use.
inline constexpr int handKind = 2;

inline void addHandRadiatorValves(pipecalc::CZqValveCalc& calc,
                                  const std::function<void(pipecalc::ValveCatalogue&)>& products) {
    addHandMaker(calc, handKind, "Heizkörperarmaturen", products);
}

}  // namespace valvemod
