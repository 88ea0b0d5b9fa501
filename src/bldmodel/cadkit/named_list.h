/// A list of records in file order with an index by exact name.
#pragma once

#include <QHash>
#include <QString>

#include <unordered_map>
#include <vector>

namespace cadkit {

/// `R` has a `QString name`. Names compare exactly: case and whole text. With two records of one
/// name the index finds the earlier.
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

    R* find(const QString& name) {
        const auto at = index_.find(name);
        return at == index_.end() ? nullptr : &items_[at->second];
    }
    const R* find(const QString& name) const { return const_cast<NamedList*>(this)->find(name); }
    bool contains(const QString& name) const { return index_.find(name) != index_.end(); }

    R& append(R record) {
        items_.push_back(std::move(record));
        index_.try_emplace(items_.back().name, items_.size() - 1);
        return items_.back();
    }
    R& prepend(R record) {
        items_.insert(items_.begin(), std::move(record));
        reindex();
        return items_.front();
    }
    /// Removes the first record of that name; false when there is none.
    bool remove(const QString& name) {
        const auto at = index_.find(name);
        if (at == index_.end())
            return false;
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at->second));
        reindex();
        return true;
    }
    template <class Pred>
    bool removeFirstIf(Pred pred) {
        for (auto it = items_.begin(); it != items_.end(); ++it)
            if (pred(*it)) {
                items_.erase(it);
                reindex();
                return true;
            }
        return false;
    }
    /// After names were changed in place.
    void reindex() {
        index_.clear();
        for (std::size_t i = 0; i < items_.size(); ++i)
            index_.try_emplace(items_[i].name, i);
    }
    void clear() {
        items_.clear();
        index_.clear();
    }

private:
    std::vector<R> items_;
    std::unordered_map<QString, std::size_t> index_;
};

}  // namespace cadkit
