/// Driving recordsets by key values. The functions that answer whether they succeeded show a failure
/// themselves instead of throwing it.
#pragma once

#include "corelib/records/recordset.h"

namespace corelib {

/// Reads each recordset's block for the current record of the one before it. Below an empty level all are empty.
bool ReadZqRsMembers(const std::vector<IZqRecordset*>& parentFirst);

struct SetKeysOptions {
    bool bReadBlock = true;
    bool bTestEqualKeys = false;  ///< no read if the keys had these values already
    int iMaxCountKeys = -1;       ///< -1: as many as there are
};

/// Sets the leading keys and reads their block.
bool SetZqRsKeys(IZqRecordset& zqrs, const Values& arrKeyValues, SetKeysOptions options = {});

/// Reads the block of blank keys, which is empty if the table has more than one key.
bool MakeZqRsEmpty(IZqRecordset& zqrs, bool bClearVars = true, bool bSaveKeys = false);

/// Writes the source's current record, or with `bAll` its block, into a table of the same layout.
bool CopyZqRsValues(IZqRecordset& ZqRsDest, IZqRecordset& ZqRsSrc, bool bAll);

/// Compares the leading values, texts without regard to case and trailing blanks.
bool IsZqRsValuesEqual(const IZqRecordset& zqrs, const Values& arrValues, int lCountTest = -1);

void ClearVarsZqRs(IZqRecordset& zqrs, bool bKeepKeys);

}  // namespace corelib
