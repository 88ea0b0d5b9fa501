#include "suitehost/product/servers.h"

#include "corehub/exchange/old_format.h"
#include "partscalc/calc.h"
#include "platform/core/library.h"
#include "roomcalc/calc.h"
#include "suitehost/product/valves/valves_module.h"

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
        else
            calc_.convert(sPath);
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
        // In the library of the valve module, which is loaded only when a file of the kind needs it.
        {"RV",
         [] {
             return std::unique_ptr<projmod::CalcServer>(core::libraryFunction<decltype(omnivarValvesServer)>(
                 "omnivar_product_valves", "omnivarValvesServer")());
         }},
        {"RC",
         [] {
             return std::unique_ptr<projmod::CalcServer>(
                 core::libraryFunction<decltype(omnivarNetsServer)>("omnivar_product_valves", "omnivarNetsServer")());
         }},
    };
}

}  // namespace suitehost
