/// The component catalogue: makers, groups, products and one row per product and nominal size.
#pragma once

#include "pipecalc/catalog/key_name.h"

namespace pipecalc {

struct RcKompHerst_t_ : RcKeyName_t_ {};

struct RcKompGrp_t_ {
    ZqSub1Key_t_ aKey;  ///< maker, group
    ZqFixedString_t_<30> sName;
};

struct RcKompProd_t_ {
    ZqSub2Key_t_ aKey;  ///< maker, group, product
    ZqFixedString_t_<30> sName;
};

struct RcKompNenn_t_ {
    ZqSub2Key_t_ aKey;  ///< maker, group, product
    float fDN = 0;      ///< nominal size, m; the fourth key
    float fZeta = 0;
    float fDrop = 0;  ///< Pa
    float fKv = 0;    ///< m³/s
};

class RcBaseKompHerst_t_ : public RcKeyNameRecord<RcBaseKompHerst_t_, RcKompHerst_t_> {
public:
    RcBaseKompHerst_t_() : RcKeyNameRecord("RCC_KompHerst") {}
};

class RcBaseKompGrp_t_ : public RcKompGrp_t_, public corelib::Record<RcBaseKompGrp_t_> {
public:
    RcBaseKompGrp_t_() : Record("RCC_KompGruppe") {}
    void copyStruct(CopyDirection direction) override;
    auto key() const { return std::tie(aKey.Main, aKey.Sub1); }
};

class RcBaseKompProd_t_ : public RcKompProd_t_, public corelib::Record<RcBaseKompProd_t_> {
public:
    RcBaseKompProd_t_() : Record("RCC_KompProdukt") {}
    void copyStruct(CopyDirection direction) override;
    auto key() const { return std::tie(aKey.Main, aKey.Sub1, aKey.Sub2); }
};

class RcBaseKompNenn_t_ : public RcKompNenn_t_, public corelib::Record<RcBaseKompNenn_t_> {
public:
    RcBaseKompNenn_t_() : Record("RCC_KompNennweite") {}
    void copyStruct(CopyDirection direction) override;
    auto key() const { return std::tie(aKey.Main, aKey.Sub1, aKey.Sub2, fDN); }
};

}  // namespace pipecalc
