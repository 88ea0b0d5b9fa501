/// Input proposals: each field remembers its last ten values in the module's file and offers them again.
#pragma once

#include "datalink/source/source_types.h"
#include "uikit/input/key_filter.h"

#include <QRect>
#include <QStringList>

class QWidget;

namespace uikit {

/// Where the proposals of one field or grid column are kept.
struct ProposalPlace {
    datalink::RecordsetPtr table;
    QString ParentName;
    QString CtrlName;
    QString FieldColName;
    datalink::eTyp type;
};

/// Whether the column takes part, given the form's proposal table.
bool IsIntelliSenseCol(const datalink::ColumnSettings& column, const datalink::RecordsetPtr& table);

/// As the user sees them, the newest first. Throws.
QStringList ReadIntelliValues(const ProposalPlace& place);
/// Puts the value at the front of those stored. Shows a failure.
void WriteIntelliValue(const ProposalPlace& place, const QString& value);

/// The proposal for the text as it would be after `key`, with its untyped rest selected. None unless the key is
/// typed at the end of the text. Only a value that begins with the text after the key is proposed; of numbers, one
/// of equal worth comes before the others.
std::optional<EditState> GetProposalIntelligence(datalink::eTyp type, const EditState& state, const QStringList& values,
                                                 QChar key);

/// Ascending: numbers by value, with anything else before them; texts by their characters.
QStringList sortedProposals(datalink::eTyp type, QStringList values);

/// Lets the user pick from a list that opens below `field`, a rectangle within `owner`. Without values
/// the list has one empty row.
std::optional<QString> GetIntelliValue(const datalink::ColumnSettings& column, const QStringList& values, bool bSort,
                                       QWidget* owner, const QRect& field);

}  // namespace uikit
