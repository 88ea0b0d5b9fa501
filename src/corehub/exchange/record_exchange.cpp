#include "corehub/exchange/record_exchange.h"

#include "corehub/database/connection.h"
#include "platform/core/error.h"
#include "platform/core/text.h"

namespace corehub {
namespace {

using corelib::FieldType;
using corelib::IZqRecordset;
using Node = CZqRecordsetTree::Node;

constexpr const char* descriptionLeaf = "Export-Data";

QString columnLeaf(int position) {
    return "Col_" + QString::number(position);
}

[[noreturn]] void fail(ZqExportError number, const char* member, const char* text) {
    throw core::Error(number, QString("CZqExport ") + text, QString("CZqExport.") + member);
}

[[noreturn]] void fail(ZqImportError number, const char* member, const char* text) {
    throw core::Error(number, QString("CZqImport ") + text, QString("CZqImport.") + member);
}

[[noreturn]] void wrongFormat(const char* member) {
    fail(ZqImportErrorHasWrongFormat, member, "XML has wrong format");
}

// A table's name is spelt differently with and without a record object, so leaf and element names compare
// without case.
QString readLeaf(corelib::CZqSaxRead& reader, const QString& name, const char* member) {
    if (!reader.testLeave() || !core::sameName(reader.getCurLeaveName(), name))
        wrongFormat(member);
    return reader.readLeave();
}

const Node* findTable(const Node& node, const QString& elementName) {
    if (core::sameName(node.elementName(), elementName))
        return &node;
    for (const Node& child : node.children)
        if (const Node* found = findTable(child, elementName))
            return found;
    return nullptr;
}

}  // namespace

void CZqExport::init(const QString& sDescription, int lVer) {
    if (writer_)
        fail(ZqExportErrorAlreadyInitialized, "init", "already initialized");
    // Taken before the document starts: a version the writer refuses leaves the exporter initialised with a
    // document that never began, so a second `init` is refused as well.
    writer_ = std::make_unique<corelib::CZqSaxWrite>();
    ended_ = false;
    writer_->startDocument(lVer);
    writer_->addLeave(descriptionLeaf, sDescription);
}

void CZqExport::requireInitialized(const char* member) const {
    if (!writer_)
        fail(ZqExportErrorIsNotInitialized, member, "is not initialized");
}

const Node& CZqExport::root(const char* member) const {
    requireInitialized(member);
    if (!tree_.root())
        fail(ZqExportErrorHasNoRecordsets, member, "has no recordsets");
    return *tree_.root();
}

void CZqExport::pushLeave(CZqConnection& connection, corelib::RecordsetPtr recordset) {
    requireInitialized("pushLeave");
    const Node& node = tree_.pushChild(std::move(recordset));
    writer_->addLeave(node.elementName(), connection.getTableVersion(node.recordset->TblName()));
}

void CZqExport::popLeave() {
    root("popLeave");
    tree_.popChild();
}

void CZqExport::add() {
    writeRecords(root("add"));
}

void CZqExport::writeRecords(const Node& node) {
    IZqRecordset& records = *node.recordset;
    for (; records.Ok(); records.Next()) {
        writer_->pushBranch(node.elementName());
        for (int i = 0; i < records.fieldCount(); ++i) {
            const bool binary = records.fields()[i].type == FieldType::Binary;
            writer_->addLeave(columnLeaf(i),
                              binary ? QString::fromLatin1(records.Value(i).toBytes().toBase64()) : records.Value(i));
        }
        // A child table that cannot be read is told at once, and the record goes on with the next one.
        for (const Node& child : node.children)
            if (core::guarded([&] { child.recordset->readBlockOf(records.keys()); }))
                writeRecords(child);
        writer_->popBranch();
    }
}

void CZqExport::exportFile(const QString& sPath) {
    root("export");
    // After a path that could not be written, the caller may try another.
    if (!ended_)
        writer_->endDocument();
    ended_ = true;
    writer_->save(sPath);
    writer_.reset();
    tree_.Free();
}

int CZqImport::init(const QString& sPath, const QString& sDescription, int lVer) {
    if (reader_)
        fail(ZqImportErrorAlreadyInitialized, "init", "already initialized");
    auto reader = std::make_unique<corelib::CZqSaxRead>();
    reader->startParse(sPath, lVer);
    if (!reader->testLeave())
        wrongFormat("init");
    const int version = reader->version();
    if (readLeaf(*reader, descriptionLeaf, "init") != sDescription)
        fail(ZqImportErrorHasWrongDescription, "init", "XML has wrong description");
    reader_ = std::move(reader);
    return version;
}

void CZqImport::requireInitialized(const char* member) const {
    if (!reader_)
        fail(ZqImportErrorIsNotInitialized, member, "is not initialized");
}

void CZqImport::pushLeave(CZqConnection& connection, corelib::RecordsetPtr recordset) {
    requireInitialized("pushLeave");
    const Node& node = tree_.pushChild(std::move(recordset));
    bool isNumber = false;
    const int version = readLeaf(*reader_, node.elementName(), "pushLeave").toInt(&isNumber);
    if (!isNumber)
        wrongFormat("pushLeave");
    if (version > std::max(connection.getTableVersion(node.recordset->TblName()), firstVersion))
        fail(ZqImportErrorHasNewerTable, "pushLeave", "XML has newer table");
}

void CZqImport::popLeave() {
    requireInitialized("popLeave");
    if (!tree_.root())
        fail(ZqImportErrorHasNoRecordsets, "popLeave", "has no recordsets");
    tree_.popChild();
}

void CZqImport::importFile() {
    requireInitialized("import");
    if (!reader_->isParsing())
        return;
    if (!tree_.root() && reader_->testBranch())
        fail(ZqImportErrorHasNoRecordsets, "import", "has no recordsets");
    if (!tree_.root())
        wrongFormat("import");
    tree_.root()->recordset->transact([&] { readRecords(); });
}

void CZqImport::readRecords() {
    // A numeric table's lines are written when a record of another table follows them.
    IZqRecordset* unwritten = nullptr;
    while (reader_->isParsing()) {
        const Node* node = reader_->testBranch() ? findTable(*tree_.root(), reader_->getCurBranchName()) : nullptr;
        if (!node)
            wrongFormat("import");
        IZqRecordset& records = *node->recordset;
        if (unwritten && unwritten != &records)
            std::exchange(unwritten, nullptr)->updateBlock();

        readValues(records);
        if (records.Numeric()) {
            unwritten = &records;
        } else {
            records.readBlock(records.KeyCount(), false);
            if (node == tree_.root())
                records.del();
        }
        records.update();
    }
    if (unwritten)
        unwritten->updateBlock();
}

void CZqImport::readValues(IZqRecordset& recordset) {
    reader_->nextParse();
    for (int i = 0; i < recordset.fieldCount(); ++i) {
        const corelib::Field& field = recordset.fields()[i];
        const QString text = readLeaf(*reader_, columnLeaf(i), "import");
        const bool isReal = field.type == FieldType::Single || field.type == FieldType::Double;
        if (isReal && !text.trimmed().isEmpty() && !core::parseNumber(text))
            wrongFormat("import");
        try {
            recordset.setValue(i, field.type == FieldType::Binary ? QByteArray::fromBase64(text.toLatin1())
                                                                  : corelib::fieldValue(field, text));
        } catch (const core::Error&) {
            wrongFormat("import");
        }
    }
}

}  // namespace corehub
