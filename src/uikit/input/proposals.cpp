#include "uikit/input/proposals.h"

#include "corelib/records/recordset.h"
#include "platform/core/text.h"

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

std::optional<float> worthOf(eTyp type, const QString& text) {
    const std::optional<double> number = core::parseNumber(text);
    if (!number)
        return std::nullopt;
    return static_cast<float>(type == TypI ? std::nearbyint(*number) : *number);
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
    const QString typed = state.text.left(state.selStart) + key;

    auto hit = values.end();
    if (const auto worth = isNumberType(type) ? worthOf(type, typed) : std::nullopt)
        hit = std::ranges::find_if(values, [&](const QString& value) {
            return worthOf(type, value) == worth && (*worth != 0 || value.front() == typed.front());
        });
    if (hit == values.end())
        hit = std::ranges::find_if(values, [&](const QString& value) { return value.startsWith(typed); });
    if (hit == values.end())
        return std::nullopt;

    const int caret = static_cast<int>(std::min(typed.size(), hit->size()));
    return EditState{*hit, caret, static_cast<int>(hit->size()) - caret};
}

QStringList sortedProposals(eTyp type, QStringList values) {
    if (isNumberType(type))
        std::ranges::stable_sort(values, {}, [](const QString& value) { return worthOf(TypF, value); });
    else if (type == TypA || type == TypD || type == TypT)
        values.sort();
    else
        throw core::Error(QString("Typ %1 kann nicht sortiert werden.").arg(static_cast<int>(type)));
    return values;
}

}  // namespace uikit
