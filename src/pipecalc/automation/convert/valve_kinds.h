/// The valve kinds and types met while old nets are converted, numbered as they are first met and kept in two side
/// files from one conversion to the next: the path followed by "_a" for the kinds and "_t" for the types.
#pragma once

#include "corelib/text/fixed_string.h"

#include <set>

namespace pipecalc {

struct RcArmaturenArt_t_ {
    corelib::ZqFixedString_t_<3> sHerst;
    corelib::ZqFixedString_t_<3> sArt;
    std::int32_t nNumber = 0;
    corelib::ZqFixedString_t_<30> sDesc;
    std::int32_t eVdiType = 0;  ///< `RcVdiVentType_t_` the conversion gives it

    /// By `sHerst`, then `sArt`, without regard to case.
    bool less(const RcArmaturenArt_t_& other) const;
    bool greater(const RcArmaturenArt_t_& other) const { return other.less(*this); }
};

struct RcArmaturenTyp_t_ : RcArmaturenArt_t_ {
    corelib::ZqFixedString_t_<3> sTyp;

    bool less(const RcArmaturenTyp_t_& other) const;
    bool greater(const RcArmaturenTyp_t_& other) const { return other.less(*this); }
};

template <class Record>
struct RcByCodes {
    bool operator()(const Record& a, const Record& b) const { return a.less(b); }
};

/// A record that equals one already in the list by its codes is not inserted again.
template <class Record>
class RcSortedCodes {
public:
    bool insert(const Record& record) { return records_.insert(record).second; }
    /// The record with these codes, or null.
    const Record* find(const Record& key) const {
        const auto found = records_.find(key);
        return found == records_.end() ? nullptr : &*found;
    }
    std::size_t size() const { return records_.size(); }
    auto begin() const { return records_.begin(); }
    auto end() const { return records_.end(); }

protected:
    std::set<Record, RcByCodes<Record>> records_;
};

class RcArmaturenArtList_t_ : public RcSortedCodes<RcArmaturenArt_t_> {
public:
    /// Three lines per kind: `sHerst`, `sArt`, `nNumber`. Nothing is written when the file cannot be opened.
    void writeFile(const QString& path) const;
    /// A missing file leaves the list as it is.
    void readFile(const QString& path);
};

class RcArmaturenTypList_t_ : public RcSortedCodes<RcArmaturenTyp_t_> {
public:
    /// Four lines per type: `sHerst`, `sArt`, `sTyp`, `nNumber`.
    void writeFile(const QString& path) const;
    void readFile(const QString& path);
};

}  // namespace pipecalc
