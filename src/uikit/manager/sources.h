/// How the settings of a control, a grid or a report table find their data.
#pragma once

#include "datalink/settings/control_properties.h"
#include "datalink/source/source_types.h"

namespace corelib {
struct Field;
}

namespace uikit {

/// What a source number stands for: a recordset, or a data source that the form has prepared.
struct Source {
    datalink::RecordsetPtr recordset;
    datalink::DatasourcePtr datasource;

    Source(datalink::RecordsetPtr table) : recordset(std::move(table)) {}
    Source(datalink::DatasourcePtr prepared) : datasource(std::move(prepared)) {}
};

/// Source number n is element n - 1.
using Sources = std::vector<Source>;

/// Where a control's value lies.
struct Resolution {
    datalink::DatasourcePtr datasource;  ///< null if the control has none
    int column = 0;
};

/// For a control of one column. Throws if the settings lead nowhere. The field's type is not yet checked.
Resolution CheckDatasource(const datalink::CZQCMProperties& control, const Sources& sources);

/// Gives every column of `datasource` the source that its settings name. If the columns name a prepared
/// data source, that one is returned and is to be used instead; else null. Throws.
datalink::DatasourcePtr CheckZqDatasourceOverCols(const Sources& sources, datalink::CZQCMDatasource& datasource,
                                                  bool bTreeModus);

/// Throws unless the field can hold values of the type.
void CheckDatatyp(const corelib::Field& field, datalink::eTyp type);
/// The same for a column; only one that a recordset feeds can fail.
void CheckDatatyp(const datalink::CZQCMDatasource& datasource, int column);

/// The recordset that feeds the column; null if something else does, or if there is no data source.
datalink::RecordsetPtr recordsetOf(const datalink::CZQCMDatasource* datasource, int column = 0);

/// Forbids * and ' in a text column that is a key of its table.
void DisableKeyCharsInKeyField(datalink::CZQCMDatasource& datasource, int column);

/// The numbers are those of the grid's `SetColAlignment`.
enum class ColAlignment { Left = 1, Right = 2 };
ColAlignment GetColAlignment(const datalink::ColumnSettings& column);

}  // namespace uikit
