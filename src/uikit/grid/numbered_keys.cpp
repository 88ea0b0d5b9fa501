/*
 * Keeps the running number that ends the key of the records in a block: finds the next one, opens
 * a gap, closes gaps again. The functions rely on the block standing in ascending order of that
 * number.
 */
#include "uikit/grid/numbered_keys.h"

namespace uikit {

using corelib::IZqRecordset;

int nextNumKey(IZqRecordset& records, int nVarPos) {
    return records.Last() ? records.Value(nVarPos).toInt() + 1 : 1;
}

int MakeRoomForNumKeys(IZqRecordset& records, int nVarPos, int lPos, int lCount) {
    const int first = std::clamp(lPos, 1, records.BlockSize() + 1);
    const int position = records.ActualPos();
    // Goes from the last record backwards, so that no key moves onto one still in use. With keys 1
    // to 4, lPos 2 and lCount 2, 4 becomes 6, then 3 becomes 5 and 2 becomes 4.
    for (bool more = records.Last(); more && records.Value(nVarPos).toInt() >= first; more = records.Prev()) {
        records.setValue(nVarPos, records.Value(nVarPos).toInt() + lCount);
        records.rename();
    }
    records.goToPos(position);
    return first;
}

void RenumberNumKeys(IZqRecordset& records, int nVarPos) {
    const int position = records.ActualPos();
    // Goes forwards, since keys shrink here and the lower number is free by then: 1, 4, 6 become
    // 1, 2, 3.
    for (int row = 0; records.goToPos(row); ++row) {
        if (records.Value(nVarPos).toInt() == row + 1)
            continue;
        records.setValue(nVarPos, row + 1);
        records.rename();
    }
    records.goToPos(std::min(position, records.BlockSize() - 1));
    records.updateBlock();
}

void setParentKeys(IZqRecordset& records, const corelib::Values& sibling) {
    records.setTemplate({sibling.begin(), sibling.begin() + records.KeyCount() - 1});
}

}  // namespace uikit
