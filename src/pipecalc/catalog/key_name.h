/// The catalogue records of pipe networks share one pattern: a plain data part and the record base bound to a
/// table. Codes are blank-padded texts of three characters that compare without regard to case.
#pragma once

#include "corelib/records/record.h"
#include "corelib/text/keys.h"

namespace pipecalc {

using corelib::ZqFixedString_t_;
using corelib::ZqMainKey_t_;
using corelib::ZqSub1Key_t_;
using corelib::ZqSub2Key_t_;

/// A code and the name shown for it: pipe makers, strategies, fluids, insulation makers.
struct RcKeyName_t_ {
    ZqMainKey_t_ aKey;
    ZqFixedString_t_<30> sName;
};

/// The record of a table of codes with names. Ordered by the code alone.
template <class Derived, class Data>
class RcKeyNameRecord : public Data, public corelib::Record<Derived> {
public:
    explicit RcKeyNameRecord(const char* table) : corelib::Record<Derived>(table) {}
    void copyStruct(corelib::ZqBaseObj_t_::CopyDirection direction) override {
        this->skipAsc(direction, 1);
        this->copyVar(this->aKey.Main, 0, direction);
        this->copyVar(this->sName, 1, direction);
    }
    auto key() const { return std::tie(this->aKey.Main); }
};

}  // namespace pipecalc
