/// The last key of a block of records, where it is a running number. `nVarPos` is that key's field.
#pragma once

#include "corelib/records/recordset.h"

namespace uikit {

/// The key for a record behind the last. Moves the recordset.
int nextNumKey(corelib::IZqRecordset& records, int nVarPos);

/// Moves the keys from `lPos` on up by `lCount`, and answers the first one freed. The position stays.
int MakeRoomForNumKeys(corelib::IZqRecordset& records, int nVarPos, int lPos, int lCount);

/// Numbers the block from 1 and writes it. The position stays, as far as the block reaches.
void RenumberNumKeys(corelib::IZqRecordset& records, int nVarPos);

/// Gives the value array all keys of `sibling` but the last.
void setParentKeys(corelib::IZqRecordset& records, const corelib::Values& sibling);

}  // namespace uikit
