/// The values that an enumerated field can take, in the order in which lists show them.
#pragma once

#include <QString>

#include <initializer_list>
#include <vector>

namespace datalink {

/// A description may be a short name and a long text joined by "=". Every look-up answers: what is not in
/// the list counts as the first entry, and an empty list gives 0 or "".
class CEnumsCollection {
public:
    struct Entry {
        int value;
        QString description;
    };

    CEnumsCollection() = default;
    CEnumsCollection(std::initializer_list<Entry> entries);

    /// Throws if the value is there already.
    void AddEnum(int lEnum, const QString& sDescription);
    void Clear() { entries_.clear(); }
    const std::vector<Entry>& GetDicEnums() const { return entries_; }
    bool contains(int lEnum) const;

    int GetEnum(const QString& sDescription) const;
    QString GetDescription(int lEnum) const;
    int GetListIndex(int lEnum) const;
    /// The short name.
    QString GetKurzbez(int lEnum) const;
    QString GetLongDesc(int lEnum) const;
    /// The drop-down list of a grid cell: one line "value;description" per entry.
    QString GetStrDLItems() const;

private:
    std::vector<Entry> entries_;
};

}  // namespace datalink
