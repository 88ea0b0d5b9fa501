#include "corelib/records/recordset.h"

#include "platform/core/text.h"

namespace corelib {

QString IZqRecordset::ErrLogPath() const {
    const QString path = ConnectionPath();
    return path.isEmpty() ? path : path + ".err.asc";
}

int IZqRecordset::position(const QString& name) const {
    const int found = Column(name);
    if (found < 0)
        throw RecordsetError(RecordsetError::Code::Value, "no field '" + name + "' in table '" + TblName() + "'");
    return found;
}

QString IZqRecordset::text(const QString& name) const {
    return core::withoutTrailingBlanks(Value(name).toString());
}

Values IZqRecordset::keys() const {
    Values values = Template();
    values.resize(KeyCount());
    return values;
}

bool IZqRecordset::readBlockOf(const Values& leadingKeys) {
    setTemplate(leadingKeys);
    return readBlock(static_cast<int>(leadingKeys.size()));
}

bool IZqRecordset::seek(const Values& allKeys) {
    clearVars();
    setTemplate(allKeys);
    readBlock(KeyCount() - 1, false);
    return goTo();
}

ZqBaseObj_t_* IZqRecordset::ZqBaseObjPtr() {
    initZqBaseObj();
    return attached();
}

KeepPosition::KeepPosition(IZqRecordset& recordset) : recordset_(recordset), wasOk_(recordset.Ok()) {
    recordset_.saveIterPos(mark_);
}

KeepPosition::~KeepPosition() {
    if (!recordset_.isOpen())
        return;
    core::guarded([&] {
        ZqBookMark now;
        recordset_.saveIterPos(now);
        // Reading the same block again would drop a numeric table's unwritten lines.
        if (mark_.KeyCount >= 0 && (now.KeyCount != mark_.KeyCount || now.BlockKeys != mark_.BlockKeys))
            recordset_.readBlockOf(mark_.BlockKeys);
        const bool reached = recordset_.goToPos(std::min(mark_.ActualPos, recordset_.BlockSize() - 1));
        if (!reached || !wasOk_) {
            recordset_.goToPos(-1);
            recordset_.setTemplate(mark_.Template);
        }
    });
}

}  // namespace corelib
