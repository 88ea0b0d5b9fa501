/// The small types in the interface of the data source.
#pragma once

#include "platform/core/variant.h"

#include <memory>
#include <optional>
#include <vector>

namespace corelib {
class IZqRecordset;
}

namespace datalink {

class CZQCMDatasource;
using DatasourcePtr = std::shared_ptr<CZQCMDatasource>;
using RecordsetPtr = std::shared_ptr<corelib::IZqRecordset>;

/// What feeds a column.
enum class eDataSourceType {
    dstUnknown,
    dstZQRecordset,  ///< a field of a recordset
    dstConst,
    dstUnbound,      ///< the owner, through the signals
    dstVar,          ///< one value held in the data source
    dstVariantArray  ///< a column of the table held in the data source
};
using enum eDataSourceType;

enum class SearchSpecRow_t_ { ssrMax, ssrMin };
using enum SearchSpecRow_t_;

/// One value per column.
using RowValues = std::vector<core::Variant>;

/// As a row number: the record on which the recordset stands now.
inline constexpr int currentRow = -1;
/// As a result: there is no such row.
inline constexpr int noRow = -1;
inline constexpr int allRows = -1;
inline constexpr int allColumns = -1;

/// A column given by its number or by its name.
struct ColumnRef {
    std::optional<int> number;
    QString name;

    ColumnRef(int index) : number(index) {}
    ColumnRef(QString columnName) : name(std::move(columnName)) {}
    ColumnRef(const char* columnName) : name(columnName) {}
    QString text() const { return number ? QString::number(*number) : name; }
};

}  // namespace datalink
