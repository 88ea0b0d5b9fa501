/*
 * Keeps the parts of a calculation, evaluates their formulas and converts them to and from XML.
 * Reading and writing mirror each other: a branch for each list, in it one for each part, and in
 * that one for each variable. `sum` goes through the lists and calls `evaluate`, which turns a
 * parser error into a fault with a text for the user instead of throwing. Changes to the lists
 * rest on `find`, which decides whether a position holds a part.
 */
#include "uikit/calculator/parts.h"

#include "corelib/math/formula.h"
#include "corelib/messages/message_list.h"
#include "corelib/xml/document.h"

namespace uikit {
namespace {

using namespace corelib;

constexpr int documentVersion = 100;

// These words are the branch names in stored documents, so changing one would leave the parts
// saved under it unread.
const char* SumKindToStr(sumKind_t_ kind) {
    return kind == sumKind_add ? "add" : "sub";
}

// Chooses the text by the parser's error number and quotes the first field of the message, or
// nothing if there is none.
QString wording(const CZqErrMsg& fault) {
    const QString found = fault.m_colDbFieldList.empty() ? QString() : fault.m_colDbFieldList.front().toString();
    switch (fault.m_lNum) {
    case ZqParserError_invalidVariableName:
        return "Varaible: '" + found +
               "' beginnt nicht mit einem Buchsaben oder '_' bzw. besteht nicht nur aus Buchsaben, '_' oder Ziffern.";
    case ZqParserError_variableUsed: return "Varaible: '" + found + "' schon belegt.";
    case ZqParserError_invalidNumber: return "Zahl hat falsches Format, gefunden: '" + found + "'.";
    case ZqParserError_unexpectedId: return "Variable oder Schlüsselwort erwartet, gefunden: '" + found + "'.";
    case ZqParserError_unexpectedNone: return "Folgendes Zeichen erwartet: '" + found + "'.";
    case ZqParserError_divisionBy0: return "Division durch 0.";
    case ZqParserError_invalidFunctionParam:
        return "Ungültiger Parameter an Funktion übergeben, errechnet: '" + found + "'.";
    case ZqParserError_unexpectedEnd: return "Weitere Eingaben erwartet.";
    default: return "Programmer error";
    }
}

// Reads the branch the document currently stands on, so it must be called from within
// `forEachBranch`. Missing entries are tolerated: the kind falls back to user-defined and a value
// to 0.
Part readPart(CZqXml& xml) {
    Part part{xml.getCurBranchID().toString(), xml.leaveInt("Kind", userDefinedKind), xml.leaveText("Formula")};
    xml.forEachBranch("Var", [&] {
        const double value = xml.findLeave("Val").value_or(0).toDouble();
        part.variables.push_back({xml.getCurBranchID().toString(), value, xml.leaveText("Desc")});
    });
    return part;
}

void writePart(CZqXml& xml, const Part& part) {
    xml.addLeave("Kind", part.kind);
    xml.addLeave("Formula", part.formula);
    for (const Part::Variable& variable : part.variables)
        xml.addBranch("Var", variable.name, [&] {
            xml.addLeave("Val", core::numberText(variable.value));
            xml.addLeave("Desc", variable.description);
        });
}

}  // namespace

Part Part::of(const Shape& shape) {
    Part part{shape.name, shape.kind, shape.formula};
    for (const auto& [name, description] : shape.dimensions)
        part.variables.push_back({name, 0, description});
    return part;
}

// Uses a new parser each time, so no variable carries over from one part to the next. Rows with a
// blank name are left out, which lets the user keep unfinished rows in the grid.
PartValue evaluate(const Part& part) {
    ZqParser parser;
    try {
        for (auto variable = part.variables.rbegin(); variable != part.variables.rend(); ++variable)
            if (!variable->name.trimmed().isEmpty())
                parser.addVar(variable->name, variable->value);
        const double value = parser.parse(part.formula);
        // The sum is kept as a float, so a larger value is a fault here. Infinity and NaN fail
        // this comparison as well.
        if (std::abs(value) <= std::numeric_limits<float>::max())
            return {value};
        return {0, CZqErrMsg(ZqModulPR, ZqParserError_internal, ZqErrKindError, "Das Ergebnis ist zu groß.")};
    } catch (const core::Error&) {
        CZqErrList messages;
        parser.getMessages(messages);
        // Without a parser message the error did not come from the formula, so it is passed on.
        if (messages.isEmpty())
            throw;
        CZqErrMsg& fault = messages.m_colErrMsg.front();
        fault.m_sMsg = wording(fault);
        return {0, fault};
    }
}

Parts Parts::fromXml(const QString& text) {
    CZqXml xml;
    // Starting afresh would let the next "apply" write over what may still be mended.
    if (!xml.initXML(text, documentVersion) && !text.trimmed().isEmpty())
        throw core::Error("Die gespeicherte Berechnung kann nicht gelesen werden.");
    Parts parts;
    for (const sumKind_t_ list : sumKinds)
        xml.inBranch("Parts", SumKindToStr(list),
                     [&] { xml.forEachBranch("Part", [&] { parts[list].push_back(readPart(xml)); }); });
    return parts;
}

QString Parts::toXml() const {
    CZqXml xml(documentVersion);
    for (const sumKind_t_ list : sumKinds)
        xml.addBranch("Parts", SumKindToStr(list), [&] {
            for (const Part& part : lists_[list])
                xml.addBranch("Part", part.name, [&] { writePart(xml, part); });
        });
    return xml.XML();
}

// The pointer leads into the vector and is no longer valid once parts are inserted into or removed
// from that list.
Part* Parts::find(PartPosition position) {
    std::vector<Part>& list = (*this)[position.list];
    return position.index >= 0 && position.index < std::ssize(list) ? &list[position.index] : nullptr;
}

// Any index without a part, such as -1 or the count, appends.
void Parts::insert(PartPosition position, Part part) {
    std::vector<Part>& list = (*this)[position.list];
    list.insert(find(position) ? list.begin() + position.index : list.end(), std::move(part));
}

void Parts::remove(PartPosition position) {
    if (find(position))
        lists_[position.list].erase(lists_[position.list].begin() + position.index);
}

void Parts::move(PartPosition from, PartPosition to) {
    if (!find(from))
        return;
    Part part = std::move(*find(from));
    remove(from);
    // Taking the part out moves later ones up by one. In A B C D, moving 0 to 2 leaves B C D, so
    // the target becomes 1 and gives B A C D. In A B C, moving 0 to 2 leaves nothing at 2; the
    // index stays and the part is appended: B C A.
    if (from.list == to.list && from.index < to.index && find(to))
        --to.index;
    insert(to, std::move(part));
}

// Additions come first, then deductions: 12 added and 2.5 deducted give 9.5. The first fault ends
// the loop and discards the total so far.
PartsSum Parts::sum() const {
    float total = 0;
    for (const sumKind_t_ list : sumKinds) {
        for (int index = 0; index < std::ssize(lists_[list]); ++index) {
            const PartValue part = evaluate(lists_[list][index]);
            if (part.fault)
                return {0, PartPosition{list, index}};
            total = static_cast<float>(list == sumKind_add ? total + part.value : total - part.value);
        }
    }
    return {total};
}

}  // namespace uikit
