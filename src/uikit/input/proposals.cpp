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

/// As the list compares them: in single precision, with anything that is no number before all numbers.
std::optional<float> worthOf(const QString& text) {
    const std::optional<double> number = core::parseNumber(text);
    if (!number)
        return std::nullopt;
    return static_cast<float>(*number);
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
    // A number, date or time taken from a remembered one by the key that ends the input would be stored although
    // nobody typed it; those fields offer their values in the list alone.
    if (type != TypA || key < u' ' || state.selStart + state.selLength != state.text.size())
        return std::nullopt;
    const QString typed = state.text.left(state.selStart) + key;
    const auto hit = std::ranges::find_if(values, [&](const QString& value) { return value.startsWith(typed); });
    if (hit == values.end())
        return std::nullopt;
    return EditState{*hit, static_cast<int>(typed.size()), static_cast<int>(hit->size() - typed.size())};
}

QStringList sortedProposals(eTyp type, QStringList values) {
    if (isNumberType(type))
        std::ranges::stable_sort(values, {}, [](const QString& value) { return worthOf(value); });
    else if (type == TypA || type == TypD || type == TypT)
        values.sort();
    else
        throw core::Error(QString("Typ %1 kann nicht sortiert werden.").arg(static_cast<int>(type)));
    return values;
}

}  // namespace uikit
