#include "suitehost/product/servers.h"

#include "corehub/exchange/old_format.h"
#include "partscalc/calc.h"
#include "pipecalc/vdi/catalogue_melt.h"
#include "roomcalc/calc.h"

namespace suitehost {
namespace {

/// Not every server reports its progress, and not every one has a catalogue.
template <class Calc>
class Server final : public projmod::CalcServer {
public:
    void init(corehub::CZqDbContainer& ZqDbContainer, const QString& sModulPath) override {
        calc_.init(ZqDbContainer, sModulPath);
    }

    void convert(const QString& sPath, corelib::ZqDbKind_t_ eKind) override {
        if constexpr (requires { calc_.willConvert; })
            calc_.willConvert = willConvert;
        if constexpr (requires { calc_.convert(sPath, eKind); })
            calc_.convert(sPath, eKind);
        else if constexpr (requires { calc_.convert(sPath); })
            calc_.convert(sPath);
        else
            throw core::Error("Für diese Dateien gibt es keine Daten alter Fassungen zu übernehmen.");
    }

    void meltCatalog(corelib::CZqUsedKeys_t_& aUsedKeys, bool bMelt) override {
        if constexpr (requires { calc_.meltCatalog(aUsedKeys, bMelt); })
            calc_.meltCatalog(aUsedKeys, bMelt);
    }

private:
    Calc calc_;
};

template <class Calc>
std::unique_ptr<projmod::CalcServer> make() {
    return std::make_unique<Server<Calc>>();
}

}  // namespace

projmod::ServerTable calculationServers() {
    return {
        {"PR", make<corehub::PrCon_t_>},
        {"RB", make<roomcalc::ZqCalc>},
        {"BT", make<partscalc::ZqCalc>},
        {"RV", make<pipecalc::RvCatalogueServer>},
    };
}

}  // namespace suitehost
