/// An area or a volume as the sum of its parts, and the document in which the modules keep them.
#pragma once

#include "corelib/messages/message.h"
#include "uikit/calculator/shapes.h"

#include <array>
#include <optional>

namespace uikit {

/// The two lists of parts.
enum sumKind_t_ { sumKind_add, sumKind_sub };
inline constexpr std::array sumKinds = {sumKind_add, sumKind_sub};

struct Part {
    struct Variable {
        QString name;
        double value = 0;
        QString description{};
    };

    /// A new one, with every dimension 0.
    static Part of(const Shape& shape);

    QString name;
    int kind = userDefinedKind;
    QString formula{};  ///< its own: a later change of the catalogue leaves stored results as they are
    std::vector<Variable> variables{};
};

struct PartPosition {
    sumKind_t_ list = sumKind_add;
    int index = -1;  ///< -1 for none

    bool operator==(const PartPosition&) const = default;
};

struct PartValue {
    double value = 0;
    std::optional<corelib::CZqErrMsg> fault{};  ///< numbered as the parser does, and worded for the user
};
PartValue evaluate(const Part& part);

struct PartsSum {
    float value = 0;
    std::optional<PartPosition> faulty{};  ///< the first part that cannot be evaluated; the value is 0 then
};

class Parts {
public:
    /// An empty text has no parts. Throws for a document that is damaged or too new.
    static Parts fromXml(const QString& text);
    QString toXml() const;

    std::vector<Part>& operator[](sumKind_t_ list) { return lists_.at(list); }
    /// Null if there is none.
    Part* find(PartPosition position);
    /// Before the part at `position`, or at the end.
    void insert(PartPosition position, Part part);
    void remove(PartPosition position);
    /// Before the part that is at `to` now. Moved onto the last of its own list, it becomes the last.
    void move(PartPosition from, PartPosition to);

    /// Rounded to single precision after every part.
    PartsSum sum() const;

private:
    std::array<std::vector<Part>, sumKinds.size()> lists_;
};

}  // namespace uikit
