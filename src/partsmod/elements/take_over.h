/// Bringing an element of the global catalogue into the project.
#pragma once

#include "partsmod/data_context.h"

namespace partsmod {

/// Copies the element with its details, all or nothing. If the project has one of that short name, the user
/// decides which of the two it keeps. No shared recordset moves.
void copyIntoProject(const CBTData_t_& data, BtElemGroup_t_ group, const QString& shortName);

}  // namespace partsmod
