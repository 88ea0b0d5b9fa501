/// A list of records in file order with an index by name, in any case.
#pragma once

#include <QHash>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace cadkit {

/// A hash of the name's characters folded to one case, as `QString::compare` without case folds them: names that
/// differ only in case hash alike. Plain letters and digits, the common ones, are folded without a call.
inline std::uint32_t nameHash(const QString& name) {
    // Four folded characters make a word, and each word one multiplication: a name of a dozen characters is hashed
    // in three steps.
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(name.size());
    std::uint64_t word = 0;
    int inWord = 0;
    const QChar* c = name.constData();
    const QChar* const end = c + name.size();
    while (c != end) {
        char32_t u = c->unicode();
        ++c;
        if (u < 0x80) {
            if (u - U'A' < 26u)
                u += U'a' - U'A';
        } else {
            if (QChar::isHighSurrogate(u) && c != end && c->isLowSurrogate()) {
                u = QChar::surrogateToUcs4(static_cast<char16_t>(u), c->unicode());
                ++c;
            }
            u = QChar::toCaseFolded(u);
        }
        word = (word << 16) ^ u;
        if (++inWord == 4) {
            h = (h ^ word) * 0xFF51AFD7ED558CCDull;
            h ^= h >> 29;
            word = 0;
            inWord = 0;
        }
    }
    h = (h ^ word) * 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 32;
    return static_cast<std::uint32_t>(h);
}

/// Two names of a drawing's tables or blocks are one name in any case.
inline bool sameName(const QString& a, const QString& b) {
    // Folding keeps a name's length; the same spelling, the common case, needs no folding.
    return a.size() == b.size() && (a == b || a.compare(b, Qt::CaseInsensitive) == 0);
}

/// A name as a key of a hash, equal to the same name in any case.
struct NameKey {
    QString name;
    bool operator==(const NameKey& other) const { return sameName(name, other.name); }
};
inline std::size_t qHash(const NameKey& key, std::size_t seed = 0) {
    return nameHash(key.name) ^ seed;
}

/// `R` has a `QString name`. Names compare whole but in any case, as the names of a drawing's tables and blocks
/// do: "Standard" and "STANDARD" are one name. With two records of one name the index finds the earlier.
///
/// The index is an open table of (hash, position) pairs: growing it moves numbers, not strings,
/// and a lookup reads neighbouring slots, so that drawings with tens of thousands of blocks or
/// layers stay fast. A slot holds the low half of the hash and a 32-bit position, and the table
/// fills to three quarters, so that the index stays small beside the records it points to.
template <class R>
class NamedList {
public:
    const std::vector<R>& items() const { return items_; }
    std::vector<R>& items() { return items_; }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    R& operator[](std::size_t i) { return items_[i]; }
    const R& operator[](std::size_t i) const { return items_[i]; }

    /// Position of the first record of that name.
    std::optional<std::size_t> indexOf(const QString& name) const { return indexOf(name, hashOf(name)); }
    R* find(const QString& name) {
        const auto at = indexOf(name);
        return at ? &items_[*at] : nullptr;
    }
    const R* find(const QString& name) const { return const_cast<NamedList*>(this)->find(name); }
    bool contains(const QString& name) const { return indexOf(name).has_value(); }

    /// Room for `count` records in all, so that reading a known number of records neither moves
    /// the records nor rebuilds the index on the way.
    void reserve(std::size_t count) {
        items_.reserve(count);
        std::size_t want = std::max<std::size_t>(16, slots_.size());
        while (!roomy(count + 1, want))
            want *= 2;
        if (want > slots_.size())
            growTo(want);
    }

    /// Fetches the part of the index that a record of this name will use into the cache. A
    /// reader calls it as soon as it knows the name of a record it is about to append: the index
    /// of a long list seldom stays in the cache while the records are read.
    void prefetch(const QString& name) const {
        if (!slots_.empty())
            __builtin_prefetch(&slots_[hashOf(name) & (slots_.size() - 1)]);
    }

    R& append(R record) {
        const std::uint32_t hash = hashOf(record.name);
        items_.push_back(std::move(record));
        const std::size_t position = items_.size() - 1;
        if (!indexOf(items_.back().name, hash))
            insert(hash, position);
        return items_.back();
    }
    R& prepend(R record) {
        items_.insert(items_.begin(), std::move(record));
        reindex();
        return items_.front();
    }
    /// Removes the first record of that name; false when there is none.
    bool remove(const QString& name) {
        const auto at = indexOf(name);
        if (!at)
            return false;
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(*at));
        reindex();
        return true;
    }
    /// Removes the first record, in list order, for which `pred` holds; false when there is none.
    template <class Pred>
    bool removeFirstIf(Pred pred) {
        const auto at = std::find_if(items_.begin(), items_.end(), pred);
        if (at == items_.end())
            return false;
        items_.erase(at);
        reindex();
        return true;
    }
    /// After names were changed in place.
    void reindex() {
        slots_.clear();
        used_ = 0;
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (!contains(items_[i].name))
                insert(hashOf(items_[i].name), i);
    }
    void clear() {
        items_.clear();
        slots_.clear();
        used_ = 0;
    }

private:
    static constexpr std::uint32_t kEmpty = static_cast<std::uint32_t>(-1);
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t position = kEmpty;
    };

    static std::uint32_t hashOf(const QString& name) { return nameHash(name); }
    std::optional<std::size_t> indexOf(const QString& name, std::uint32_t hash) const {
        if (slots_.empty())
            return std::nullopt;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask; slots_[i].position != kEmpty; i = (i + 1) & mask)
            if (slots_[i].hash == hash && sameName(items_[slots_[i].position].name, name))
                return slots_[i].position;
        return std::nullopt;
    }
    /// Whether a table of `slots` keeps `used` entries at most three quarters full.
    static bool roomy(std::size_t used, std::size_t slots) { return 4 * used <= 3 * slots; }

    void insert(std::uint32_t hash, std::size_t position) {
        if (!roomy(used_ + 1, slots_.size()))
            grow();
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = hash & mask;
        while (slots_[i].position != kEmpty)
            i = (i + 1) & mask;
        slots_[i] = {hash, static_cast<std::uint32_t>(position)};
        ++used_;
    }
    void grow() { growTo(std::max<std::size_t>(16, slots_.size() * 2)); }
    void growTo(std::size_t size) {
        std::vector<Slot> old(size);
        old.swap(slots_);
        const std::size_t mask = slots_.size() - 1;
        for (const Slot& s : old)
            if (s.position != kEmpty) {
                std::size_t i = s.hash & mask;
                while (slots_[i].position != kEmpty)
                    i = (i + 1) & mask;
                slots_[i] = s;
            }
    }

    std::vector<R> items_;
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

}  // namespace cadkit
