/// Reading and writing a component's branch of the strand XML as a table of leaves.
#pragma once

#include "corelib/xml/document.h"
#include "energymod/plant/choices.h"

#include <initializer_list>
#include <type_traits>

namespace plant {

inline constexpr int xmlVersion = 100;

/// A leaf to write.
struct LeafValue {
    LeafValue(const char* name, core::Variant value, bool wanted = true)
        : name(name), value(std::move(value)), wanted(wanted) {}
    template <class Choice>
    requires std::is_enum_v<Choice> LeafValue(const char* name, Choice value, bool wanted = true)
        : LeafValue(name, code(value), wanted) {}

    const char* name;
    core::Variant value;
    bool wanted;
};

/// Appends those that are wanted to the current branch.
void addLeaves(corelib::CZqXml& xml, std::initializer_list<LeafValue> leaves);
/// Appends a branch that holds nothing but these leaves.
void addBranch(corelib::CZqXml& xml, const QString& name, std::initializer_list<LeafValue> leaves);

/// A leaf to read, and where its value goes. Numbers are taken from the start of the text.
struct LeafTarget {
    /// Accepted, but without effect.
    LeafTarget(const char* name);
    LeafTarget(const char* name, std::function<void(double)> take);
    LeafTarget(const char* name, QString& field);
    LeafTarget(const char* name, float& field);
    LeafTarget(const char* name, bool& field);
    template <class Whole>
    requires std::is_enum_v<Whole> || std::is_same_v<Whole, std::int32_t> LeafTarget(const char* name, Whole& field)
        : LeafTarget(name, [&field](double number) { field = static_cast<Whole>(core::roundToInt(number)); }) {}

    const char* name;
    std::function<void(const QString&)> assign;
};

/// The leaf "CalcValue". Files from before the flags had leaves of their own tell them by the basis
/// alone: `implied` sets those, and flag leaves that follow override it.
LeafTarget basisLeaf(Basis& field, std::function<void()> implied);

/// Assigns the leaves of the current branch in document order. One that is not listed throws
/// `unknownLeafError`, with its name in place of %1.
void readLeaves(const corelib::CZqXml& xml, const QString& unknownLeafError, std::initializer_list<LeafTarget> targets);

/// The usual texts of a reader, such as for "C4701Pumpe" and "der Pumpe". The last two have a %1 for the name.
QString importError(const QString& className, const QString& ofWhat);
QString unknownLeaf(const QString& className, const QString& ofWhat);
QString unknownBranch(const QString& className, const QString& ofWhat);

bool hasBranches(corelib::CZqXml& xml);
/// Runs `read` in each branch of the current one, with the branch's name.
void readBranches(corelib::CZqXml& xml, const std::function<void(const QString&)>& read);
/// The same for the first branch only. False if there is none.
bool readFirstBranch(corelib::CZqXml& xml, const std::function<void(const QString&)>& read);

}  // namespace plant
