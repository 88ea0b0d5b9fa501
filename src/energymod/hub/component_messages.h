/// Choosing a facade component's element in the building-components module. `onDataRow` tells whether the grid
/// stands on a component, which is then the current record of `Didiraz`, or on its empty last line.
#pragma once

#include "corelib/project/module_kind.h"
#include "corelib/records/field.h"

#include <QStringList>

#include <functional>

namespace corelib {
class CZqXml;
}

namespace energymod {

class CData_t_;

/// Asks that module to let the user pick an element, beginning at the component's own.
void SendBauteilMsg(const CData_t_& data, bool onDataRow);

using InsertRow = std::function<void(const QStringList& fields, const corelib::Values& values)>;

/// Takes the answer into the current component, or hands it to `insertRow`. False for any other message.
bool ReceiveBauteilMsg(corelib::ZqModul_t_ ZqModul, const CData_t_& data, const QString& sSenderDBPath,
                       corelib::CZqXml& ZqMsgXML, bool onDataRow, const InsertRow& insertRow);

}  // namespace energymod
