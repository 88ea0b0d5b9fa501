#include "uikit/input/proposals.h"

#include "corelib/records/recordset.h"
#include "platform/core/text.h"

#include <cmath>
#include <limits>

namespace uikit {
namespace {

using namespace datalink;

constexpr int mostProposals = 10;
constexpr char formatNumber[] = "100";
constexpr char valuesField[] = "IntelliValues";
constexpr QChar separator = u'\r';

bool isNumberType(eTyp type) {
    return type == TypI || type == TypF;
}

/// As the list compares them: in single precision, with anything that is no number before all numbers.
std::optional<float> worthOf(const QString& text) {
    const std::optional<double> number = core::parseNumber(text);
    if (!number)
        return std::nullopt;
    return static_cast<float>(*number);
}

/// As an integer field counts: rounded, halves to even; none beyond the range.
std::optional<std::int32_t> wholeOf(double number) {
    const double rounded = std::nearbyint(number);
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

}  // namespace

bool IsIntelliSenseCol(const ColumnSettings& column, const RecordsetPtr& table) {
    return table && column.type >= TypI && column.type <= TypT && !column.noProposals && !column.locked;
}

QStringList ReadIntelliValues(const ProposalPlace& place) {
    if (!place.table->seek({place.ParentName, place.CtrlName, place.FieldColName}))
        return {};
    QString stored = place.table->Value(valuesField).toString();
    if (place.type == TypF)
        stored.replace(u'.', core::decimalSeparator());
    return stored.split(separator).mid(1);
}

void WriteIntelliValue(const ProposalPlace& place, const QString& value) {
    if (!place.table)
        return;
    core::guarded("mZQControlManager->WriteIntelliValue", [&] {
        QStringList values = ReadIntelliValues(place);
        values.removeIf([&](const QString& known) {
            return core::withoutTrailingBlanks(known).compare(core::withoutTrailingBlanks(value),
                                                              Qt::CaseInsensitive) == 0;
        });
        values.prepend(value);
        QString stored = formatNumber + QString(separator) + values.mid(0, mostProposals).join(separator);
        if (place.type == TypF)
            stored.replace(core::decimalSeparator(), u'.');
        place.table->setValue(valuesField, stored);
        place.table->update();
    });
}

std::optional<EditState> GetProposalIntelligence(eTyp type, const EditState& state, const QStringList& values,
                                                 QChar key) {
    if (key < u' ' || state.selStart + state.selLength != state.text.size())
        return std::nullopt;
    const QString typed = state.text.left(state.text.size() - state.selLength) + key;
    // Only a value that begins with what is typed is proposed: the typed part stays as it is on screen, and the
    // next key meets the text it would meet without a proposal. A value of equal worth written otherwise ("5"
    // for a typed "5,0", "1,5" for "1,50") would take typed characters away, and the keys after it would make a
    // number nobody typed: "5,05" would come in as 55.
    const auto extends = [&](const QString& value) { return value.startsWith(typed); };
    const QString* hit = nullptr;
    // Of those, a remembered number of the same worth is preferred to one that merely begins with the digits
    // typed, so that typing 2 offers a remembered 2,0 before a remembered 25.
    if (const std::optional<double> wanted = isNumberType(type) ? core::parseNumber(typed) : std::nullopt) {
        const auto sameWorth = [&](const QString& value) {
            const std::optional<double> number = extends(value) ? core::parseNumber(value) : std::nullopt;
            if (!number)
                return false;
            return type == TypF ? static_cast<float>(*number) == static_cast<float>(*wanted)
                                : wholeOf(*number) && wholeOf(*number) == wholeOf(*wanted);
        };
        if (const auto found = std::ranges::find_if(values, sameWorth); found != values.end())
            hit = &*found;
    }
    if (!hit)
        if (const auto found = std::ranges::find_if(values, extends); found != values.end())
            hit = &*found;
    if (!hit)
        return std::nullopt;
    const int length = static_cast<int>(hit->size());
    return EditState{*hit, static_cast<int>(typed.size()), length - static_cast<int>(typed.size())};
}

QStringList sortedProposals(eTyp type, QStringList values) {
    if (isNumberType(type)) {
        // Each row is exchanged with every later one of less worth; values of equal worth may thus change places,
        // as the list has always shown them.
        for (qsizetype i = 0; i < values.size(); ++i)
            for (qsizetype j = i + 1; j < values.size(); ++j)
                if (worthOf(values[j]) < worthOf(values[i]))
                    values.swapItemsAt(i, j);
    } else if (type == TypA || type == TypD || type == TypT)
        values.sort();
    else
        throw core::Error(QString("Typ %1 kann nicht sortiert werden.").arg(static_cast<int>(type)));
    return values;
}

}  // namespace uikit
