/// The kinds of module in the product family. The numbers are stored in files.
#pragma once

#include <cstdint>

namespace corelib {

enum ZqModul_t_ : std::int32_t {
    ZqModulBT = 0,  ///< building components
    ZqModulRB = 1,  ///< room book
    ZqModulWB = 2,  ///< heat demand, DIN 4701
    ZqModulWO = 3,
    ZqModulKL = 4,  ///< cooling load
    ZqModulHK = 5,  ///< radiators
    ZqModulRC = 6,  ///< pipe networks
    ZqModulTR = 7,  ///< drinking and waste water
    ZqModulAb = 8,
    ZqModulAC = 9,   ///< quantity survey
    ZqModulKC = 10,  ///< duct networks
    ZqModulPR = 11,  ///< project manager
    ZqModulWI = 12,  ///< economic efficiency
    ZqModulHX = 13,  ///< psychrometric chart
    ZqModulWk = 14,  ///< simulation of air-handling plants
    ZqModulFb = 15,
    ZqModulEV = 16,  ///< energy certificate
    ZqModulRV = 17,  ///< quick valve sizing
    ZqModulHL = 18,  ///< heating load, EN 12831
};

}  // namespace corelib
