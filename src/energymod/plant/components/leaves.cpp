#include "energymod/plant/components/leaves.h"

#include "platform/core/error.h"

#include <algorithm>

namespace plant {

using corelib::CZqXml;

void addLeaves(CZqXml& xml, std::initializer_list<LeafValue> leaves) {
    for (const LeafValue& leaf : leaves) {
        if (leaf.wanted)
            xml.addLeave(leaf.name, leaf.value);
    }
}

void addBranch(CZqXml& xml, const QString& name, std::initializer_list<LeafValue> leaves) {
    xml.addBranch(name, [&] { addLeaves(xml, leaves); });
}

LeafTarget::LeafTarget(const char* name) : name(name), assign([](const QString&) {}) {}

LeafTarget::LeafTarget(const char* name, std::function<void(double)> take)
    : name(name), assign([take = std::move(take)](const QString& text) { take(core::leadingNumber(text)); }) {}

LeafTarget::LeafTarget(const char* name, QString& field)
    : name(name), assign([&field](const QString& text) { field = text; }) {}

LeafTarget::LeafTarget(const char* name, float& field)
    : LeafTarget(name, [&field](double number) { field = core::Variant(number).toFloat(); }) {}

LeafTarget::LeafTarget(const char* name, bool& field)
    : LeafTarget(name, [&field](double number) { field = number != 0; }) {}

LeafTarget basisLeaf(Basis& field, std::function<void()> implied) {
    return {"CalcValue", [&field, implied = std::move(implied)](double number) {
                field = static_cast<Basis>(core::roundToInt(number));
                implied();
            }};
}

void readLeaves(const CZqXml& xml, const QString& unknownLeafError, std::initializer_list<LeafTarget> targets) {
    xml.forEachLeave([&](const QString& name, const core::Variant& value) {
        const auto target = std::ranges::find_if(targets, [&](const LeafTarget& leaf) { return name == leaf.name; });
        if (target == targets.end())
            throw core::Error(unknownLeafError.arg(name));
        target->assign(value.toString());
    });
}

QString importError(const QString& className, const QString& ofWhat) {
    return className + "->importXML: Beim Einlesen " + ofWhat + " ist ein Fehler aufgetreten. ";
}

QString unknownLeaf(const QString& className, const QString& ofWhat) {
    return importError(className, ofWhat) + "LeaveName '%1' ist nicht bekannt.";
}

QString unknownBranch(const QString& className, const QString& ofWhat) {
    return importError(className, ofWhat) + "BranchName '%1' ist nicht bekannt.";
}

bool hasBranches(CZqXml& xml) {
    return readFirstBranch(xml, [](const QString&) {});
}

void readBranches(CZqXml& xml, const std::function<void(const QString&)>& read) {
    xml.forEachBranch({}, [&] { read(xml.getCurBranchName()); });
}

bool readFirstBranch(CZqXml& xml, const std::function<void(const QString&)>& read) {
    bool found = false;
    readBranches(xml, [&](const QString& name) {
        if (!std::exchange(found, true))
            read(name);
    });
    return found;
}

}  // namespace plant
