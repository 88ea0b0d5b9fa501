/// How the grids of the project manager show a module file.
#pragma once

#include "applib/modules/module_registry.h"
#include "platform/grid/model/cell.h"
#include "projmod/common/names.h"

namespace projmod {

inline void SetModulItem(grid::Cell& cell, const QString& sModulPath) {
    cell.setIcon(applib::GetModulIcon(moduleCodeOf(sModulPath)));
    cell.setText(moduleLabel(sModulPath));
}

}  // namespace projmod
