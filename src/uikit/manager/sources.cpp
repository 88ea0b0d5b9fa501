/*
 * Turns the source numbers and field names in column settings into data sources. A single control
 * either shares a data source prepared by the form or gets one of its own with one column; for
 * several columns, a given data source is filled, or one prepared source replaces it.
 * `recordsetOf` is the common test for a column fed by a recordset, on which the type check and
 * the key rule build. Errors are thrown, not shown, so callers need a guard.
 */
#include "uikit/manager/sources.h"

#include "corelib/records/recordset.h"
#include "datalink/source/datasource.h"

namespace uikit {
namespace {

using namespace datalink;
using corelib::FieldType;

// Only the upper limit is tested, so callers must rule out numbers below 1 first. With two
// sources, 2 gives element 1 and 3 throws.
const Source& sourceNumber(const Sources& sources, int number) {
    if (number > std::ssize(sources))
        throw core::Error(core::errc::outOfRange, QString("Es gibt keine Datenquelle %1.").arg(number));
    return sources[number - 1];
}

// The match is strict, without widening: `TypF` takes a Single field but not a Double, and
// `TypDouble` the reverse.
bool fits(FieldType field, eTyp type) {
    switch (type) {
    case TypI:
    case TypBF:
    case TypEnum: return field == FieldType::Int16 || field == FieldType::Int32;
    case TypF: return field == FieldType::Single;
    case TypA: return field == FieldType::Text || field == FieldType::LongText;
    case TypD:
    case TypT: return field == FieldType::Date;
    case TypB: return field == FieldType::Boolean;
    case TypDouble: return field == FieldType::Double;
    }
    // Reached only by a value that has no case above.
    throw core::Error(QString("mZQControlManager->CheckDatatyp: Unbekannter EnumTyp %1").arg(static_cast<int>(type)));
}

[[noreturn]] void failAtColumn(const char* reason, int column) {
    throw core::Error(QString("CheckZqDatasourceOverCols: %1\r\nBei Index/Spalte %2 ist der Fehler aufgetreten.")
                          .arg(reason)
                          .arg(column));
}

}  // namespace

Resolution CheckDatasource(const CZQCMProperties& control, const Sources& sources) {
    const ColumnSettings& settings = control.column(0);
    // The unbound flag takes precedence over the source number. Number 0 without the flag means no
    // data source, which is not an error.
    if (!settings.unbound && settings.source == 0)
        return {};
    if (!settings.unbound && settings.source < 0)
        throw core::Error("Kann keine ZqCMDatasource festlegen.");

    // A prepared data source may have several columns, so the field name has to say which one is
    // meant.
    if (const DatasourcePtr prepared = settings.unbound ? nullptr : sourceNumber(sources, settings.source).datasource) {
        if (settings.field.isEmpty())
            throw core::Error("Bei direkter Übergabe der ZqCMDatasource muss ein Feldnamen angegeben werden!");
        return {prepared, prepared->GetIndexCol(settings.field)};
    }

    auto own = std::make_shared<CZQCMDatasource>();
    own->ZqCMProperties() = control;
    own->SetCountCols(1);
    if (settings.unbound)
        own->SetDSUnbound(0, settings.field);
    else
        own->SetDSZqRecordset(0, sourceNumber(sources, settings.source).recordset, settings.field);
    // The new data source has a single column, hence index 0.
    return {own, 0};
}

DatasourcePtr CheckZqDatasourceOverCols(const Sources& sources, CZQCMDatasource& datasource, bool bTreeModus) {
    constexpr const char* mixed =
        "Es müssen entweder alle Spalten mit einer direkt übergebenen \r\nZqCMDatasource verbunden sein oder keine. ";
    constexpr const char* missing =
        "Keine ungebunden Datenquelle, ZqRecordset oder ZqCMDatasource als Datenquelle gefunden.\r\n"
        "Nur im Tree-Modus des ZqTreGrd ist DatasourceNumber = 0 (für Zweige) erlaubt.";

    // Stays null as long as the columns use recordsets or are unbound.
    DatasourcePtr prepared;
    bool found = false;
    for (int i = 0; i <= datasource.ZqCMProperties().GetDimension(); ++i) {
        const ColumnSettings column = datasource.ZqCMProperties().column(i);
        if (!column.unbound && column.source <= 0) {
            if (found && !bTreeModus)
                failAtColumn(missing, i);
            continue;
        }
        const Source* source = column.unbound ? nullptr : &sourceNumber(sources, column.source);
        const DatasourcePtr named = source ? source->datasource : nullptr;
        // Column 0 decides whether a prepared data source is used; in tree mode it is the first
        // column that has a source, as branches may come before it.
        if (named && (i == 0 || (!found && bTreeModus)))
            prepared = named;
        // Fails on any mixture: A followed by A passes, while A followed by a recordset, or a
        // recordset followed by A, throws at index 1.
        if (named != prepared)
            failAtColumn(mixed, i);

        // A column of a prepared data source is not bound here, since the caller goes on with the
        // returned one.
        if (!source)
            datasource.SetDSUnbound(i, column.field);
        else if (!named)
            datasource.SetDSZqRecordset(i, source->recordset, column.field);
        found = true;
    }
    if (!found)
        throw core::Error("CheckZqDatasourceOverCols: Sie müssen mindestens ein Datenquelle binden.");
    return prepared;
}

void CheckDatatyp(const corelib::Field& field, eTyp type) {
    if (!fits(field.type, type))
        throw core::Error("Der Datatyp für das ADO-Feld " + field.name + " ist unkorrekt!");
}

void CheckDatatyp(const CZQCMDatasource& datasource, int column) {
    if (const RecordsetPtr recordset = recordsetOf(&datasource, column))
        CheckDatatyp(recordset->fields().at(datasource.GetVarPos(column)), datasource.ZqCMProperties().EnumTyp(column));
}

RecordsetPtr recordsetOf(const CZQCMDatasource* datasource, int column) {
    // The order of the tests matters: the source type is asked only for an existing column of an
    // existing data source.
    const bool fed =
        datasource && column < datasource->GetCountCols() && datasource->GetDatasourceType(column) == dstZQRecordset;
    return fed ? datasource->GetZqRecordset(column) : nullptr;
}

void DisableKeyCharsInKeyField(CZQCMDatasource& datasource, int column) {
    const QString forbidden = "*'";
    ColumnSettings& settings = datasource.ZqCMProperties().column(column);
    const RecordsetPtr recordset = recordsetOf(&datasource, column);
    // A column counts as a key if its position is below the number of keys: with two keys,
    // position 1 qualifies and 2 does not. The test of the ending keeps a second call from adding
    // the characters again.
    if (recordset && recordset->Column(settings.field) < recordset->KeyCount() &&
        !settings.refusedKeys.endsWith(forbidden))
        settings.refusedKeys += forbidden;
}

// Enumerations, dates and times fall to the default and stand left, although enumerations are
// stored as integers.
ColAlignment GetColAlignment(const ColumnSettings& column) {
    switch (column.type) {
    case TypI:
    case TypF:
    case TypB:
    case TypBF:
    case TypDouble: return ColAlignment::Right;
    case TypA: return column.fillLeft ? ColAlignment::Right : ColAlignment::Left;
    default: return ColAlignment::Left;
    }
}

}  // namespace uikit
