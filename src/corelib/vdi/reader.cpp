/*
 * Turns the lines of a product-data file into table rows. readLines takes a line from the lexer,
 * lets actualizeNumTables finish what earlier lines left pending, and has dispatch call the method
 * for the line's kind. A typical method resets its table's one record object, reads the fields in
 * the order they stand in the line and writes the row; with its table closed it returns at once.
 * Rows get the keys of their parents from members that earlier lines set, so the order of the
 * lines carries meaning.
 */
#include "corelib/vdi/reader.h"

#include "corelib/records/record_errors.h"

#include "platform/core/files.h"

#include <QIODevice>

namespace corelib {
namespace {

const QString errorPrefix = "VdiReadError";
constexpr int documentVersion = 100;

/// The kind of line whose row a row of `kind` belongs under.
std::int32_t parentKindOf(std::int32_t kind) {
    switch (kind) {
    case 100:
    case 900:
    case 920:
    case 960:
    case 970: return 10;
    case 110: return 100;
    default: return 110;
    }
}

constexpr int accessoryFlagLength = 1;

// Null stands for a closed table, whether its holder was never made or holds no recordset. The
// reading methods test for it before they take any field, which is how lines of closed tables are
// skipped.
template <class Record>
Record* openRecord(const std::unique_ptr<RecordsetPtr>& holder, Record* pointer) {
    return holder && *holder ? pointer : nullptr;
}

/// The record object with the defaults of its data class, still bound to its recordset.
template <class Record>
Record& fresh(Record& record) {
    // Only the data part is assigned, so the binding to the recordset survives. Each table reuses
    // one object for all its rows; without this reset, fields that a line does not set would carry
    // over from the row before.
    static_cast<typename Record::DataClass&>(record) = typename Record::DataClass{};
    return record;
}

template <int N>
void assign(ZqFixedString_t_<N>& field, const QString& text) {
    field.assign(text);
}

}  // namespace

// The argument is pasted as spelled, so 010 becomes part of m_pDA010 and is never evaluated as an
// octal number.
#define ZQ_VDI_TABLE(rec) openRecord(m_pDb->m_pRs##rec, m_pDb->m_pDA##rec)

// A file that cannot be read does not make construction fail: the error only leaves opened_ false,
// and startRead then ends without touching the tables.
Zq_VDI_3805_Read_t_::Zq_VDI_3805_Read_t_(const QString& path, const ZqFixedString_t_<3>& herst, ZqVdiDb_t_* db)
    : m_sHerst(herst), m_pDb(db), m_pXml(std::make_unique<CZqXml>(documentVersion)) {
    try {
        content_ = core::readFile(path);
        opened_ = true;
    } catch (const core::Error&) {
        opened_ = false;
    }
}

// The stream is read to its end here, so it need not outlive the constructor.
Zq_VDI_3805_Read_t_::Zq_VDI_3805_Read_t_(QIODevice& stream, const ZqFixedString_t_<3>& herst, ZqVdiDb_t_* db)
    : m_sHerst(herst), m_pDb(db), m_pXml(std::make_unique<CZqXml>(documentVersion)) {
    opened_ = stream.isReadable();
    if (opened_)
        content_ = stream.readAll();
}

Zq_VDI_3805_Read_t_::~Zq_VDI_3805_Read_t_() = default;

// The lexer exists only once readLines has begun; a read method called before that fails the
// check, whereas getPos answers 0.
VdiLexer& Zq_VDI_3805_Read_t_::lexer() {
    ZQ_CHECK(lexer_ != nullptr);
    return *lexer_;
}

std::uint32_t Zq_VDI_3805_Read_t_::getPos() const {
    return lexer_ ? lexer_->position() : 0;
}

double Zq_VDI_3805_Read_t_::readN(int maxLen) {
    return lexer().readN(maxLen);
}

QString Zq_VDI_3805_Read_t_::readA(int maxLen) {
    return lexer().readA(maxLen);
}

void Zq_VDI_3805_Read_t_::endProgress() {
    m_lLine = 0;
    setProgress(0);
}

void Zq_VDI_3805_Read_t_::startRead(bool bReadArtikelNo) {
    if (m_sHerst.isEmpty())
        throwError(VdiError(errorPrefix, ErrHerstEmpty, 0, 0));
    // Assigning rather than adding the flag also drops row states left from an earlier read.
    m_lFlags = bReadArtikelNo ? ZqFlag_Read810 : 0;
    if (!isOk()) {
        endProgress();
        return;
    }
    ZQ_CHECK(openRecord(m_pDb->m_pRs010, m_pDb->m_pDA010) != nullptr);
    // The 010 line deletes the manufacturer's old rows, so a fault later on must take the new ones back with
    // it: the whole file is read in one transaction.
    (*m_pDb->m_pRs010)->transact([this] { readLines(); });
}

// Pending rows are finished before the new line is dispatched, because its method may reset the
// very record object that still holds them.
void Zq_VDI_3805_Read_t_::readLines() {
    lexer_ = std::make_unique<VdiLexer>(content_, errorPrefix);
    while (lexer_->nextLine()) {
        m_lLine = lexer_->line();
        // Cleared for every line, so readDA_110 sees only a request made while its own line is
        // handled, for instance from within setProgress.
        stopRequested_ = false;
        const std::int32_t kind = lexer_->kind();
        try {
            actualizeNumTables(kind);
            dispatch(kind, lexer_->subNumber());
        } catch (const ZqDbTemp_t_::Error_t_& error) {
            // A row whose parent row the tables lack, found where the checks of `readVdiKey` do not reach.
            if (error.type() != BufferFault::NoParentRecord)
                throw;
            failWithoutParent(parentKindOf(kind));
        }
        // Without both the 600 and the 800 table, reading ends right after the 010 line.
        if (kind == 10) {
            auto* functions = ZQ_VDI_TABLE(600);
            auto* articles = ZQ_VDI_TABLE(800);
            if (!functions || !articles)
                return;
        }
    }
    // Kind 0 matches none of the exceptions in actualizeNumTables, so a function or article row
    // still pending at the end of the file is written too.
    actualizeNumTables(0);
    auto& makers = *m_pDb->m_pDA010;
    makers.recordset().readBlock(0);
    makers.m_sHerst = m_sHerst;
    makers.goTo();
    endProgress();
}

// Picks the method by kind and, for the variant and 970 families, by sub number. Combinations
// without a method leave the switch and reach the failure at the end, for example 200 with sub
// number 2 or 970 with 5.
void Zq_VDI_3805_Read_t_::dispatch(std::int32_t kind, std::int32_t sub) {
    const auto kind16 = static_cast<std::int16_t>(kind);
    switch (kind) {
    case 10: return readDA_010();
    case 100: return readDA_100();
    case 110: return readDA_110();
    case 600: return readDA_600();
    case 610: return readDA_610();
    case 700: return readDA_700();
    case 710: return readDA_710(sub);
    case 800: return readDA_800();
    case 810: return readDA_810();
    case 850: return readDA_850();
    case 860: return readDA_860();
    case 900: return readDA_900();
    case 920: return readDA_920();
    case 960: return readDA_960();
    case 160:
    case 200:
    case 300:
    case 400:
    case 500:
    case 250:
    case 260:
    case 350:
    case 450:
    case 550:
    case 360:
    case 460:
    case 560: {
        // Sorts the kinds into three families. 160 counts as a variant although it ends in 60, and
        // 260 goes with 250 and 350 to the 550 table; of the others, 360, 460 and 560 go to the
        // 560 table. So 300 is a variant, 350 a first kind and 360 a second kind.
        const bool variant = kind % 100 == 0 || kind == 160;
        const bool secondKind = kind % 100 == 60 && kind != 160 && kind != 260;
        if (sub == 0)
            return variant      ? readDA_2_3_4_500(kind16)
                   : secondKind ? readDA_2_3_4_560(kind16)
                                : readDA_2_3_4_550(kind16);
        if (sub == 1)
            return variant      ? readDA_2_3_4_500_01(kind16)
                   : secondKind ? readDA_2_3_4_560_01(kind16)
                                : readDA_2_3_4_550_01(kind16);
        break;
    }
    case 970:
        switch (sub) {
        case 0: return readDA_970();
        case 1: return readDA_970_01();
        case 2:
        // Both sub numbers share one table, where the number is stored as the record type to tell
        // the rows apart.
        case 3: return readDA_970_02_03(static_cast<std::int16_t>(sub));
        case 4: return readDA_970_04();
        default: break;
        }
        break;
    default: break;
    }
    lexer().fail(ErrUnknownRecordType);
}

void Zq_VDI_3805_Read_t_::actualizeNumTables(std::int32_t kind) {
    // A function's continuation lines end with any other line, a further function line too: the row is written
    // with its own texts before the next function begins afresh.
    if (getFlag(ZqFlag_600) && kind != 610) {
        m_lFlags &= ~ZqFlag_600;
        m_pDb->m_pDA600->update();
    }
    if (getFlag(ZqFlag_810) && kind != 810) {
        m_lFlags &= ~ZqFlag_810;
        // The collected article numbers must go into the 800 record before its update, or the row
        // would be written without them.
        m_pDb->m_pDA800->saveArtikelNo(*m_pXml);
        m_pDb->m_pDA800->update();
    }
    // An 810 line is accepted only directly below its 800 line or a further 810 line; any other
    // kind in between ends the group.
    if (getFlag(ZqFlag_800) && kind != 800 && kind != 810)
        m_lFlags &= ~ZqFlag_800;
}

// The parent kind is padded to three digits, so 10 appears in the message as 010.
void Zq_VDI_3805_Read_t_::failWithoutParent(std::int32_t parentKind) const {
    throwError(VdiError(errorPrefix, ErrWrongRecordSet,
                        QString("Wrong RecordSet, no line %1 above it").arg(parentKind, 3, 10, QChar('0')), m_lLine,
                        0));
}

void Zq_VDI_3805_Read_t_::readVdiKey(ZqVdiKey_t_& key) const {
    // Once the file's 010 line has taken the maker's old rows away, every row below a main group needs the line
    // of that group above it in the file, or the tables would refuse it without a word of where.
    if (makerRead_) {
        const std::int32_t kind = lexer_->kind();
        // The product is looked up together with its group. After product 5 of group 1, a 100 line
        // for group 2 leaves m_lIndexHauptII at 5; a 600 line straight below it looks for the pair
        // 2 and 5, finds none and is refused for want of a 110 line.
        if (kind == 110 ? !groupsRead_.contains(m_lIndexHauptI)
                        : !productsRead_.contains({m_lIndexHauptI, m_lIndexHauptII}))
            failWithoutParent(parentKindOf(kind));
    }
    key.m_sHerst = m_sHerst;
    key.m_lIndexHauptI = m_lIndexHauptI;
    key.m_lIndexHauptII = m_lIndexHauptII;
}

// Fills the accessory fields shared by all accessory tables. The flag is set only by a lower-case
// f; an empty field or any other letter gives false.
void Zq_VDI_3805_Read_t_::readVdiZub(ZqVdiZub_t_& zub) {
    zub.m_lZubNum1 = readLong(3);
    zub.m_lZubNum2 = readLong();
    zub.m_fZubNum3 = static_cast<float>(readN());
    zub.m_bZubFlagF = readA(accessoryFlagLength) == "f";
    assign(zub.m_sZubCode, readA(1));
}

// Common tail of the 100 and 110 lines. The caller must have read the line's own index first,
// since each read moves on to the next field.
void Zq_VDI_3805_Read_t_::readData1X0(ZqVdiData_t_& data) {
    data.m_lNum = readLong(3);
    assign(data.m_sText60, readA(60));
    assign(data.m_sText20A, readA(20));
    assign(data.m_sText20B, readA(20));
    assign(data.m_sText8, readA(8));
    assign(data.m_sText160, readA(160));
}

void Zq_VDI_3805_Read_t_::readDA_010() {
    auto* record = ZQ_VDI_TABLE(010);
    if (!record)
        return;
    // The manufacturer is set first because it selects the block of old rows to delete. The record
    // is reset only afterwards and then filled from the line.
    record->m_sHerst = m_sHerst;
    if (record->readBlock(1))
        record->delBlock();
    fresh(*record).m_sHerst = m_sHerst;
    record->m_lNum = readLong();
    assign(record->m_sText6, readA(6));
    assign(record->m_sText30, readA(30));
    assign(record->m_sText8, readA(8));
    record->m_sLongText = readA();
    assign(record->m_sText160, readA(160));
    record->append();
    // From here on readVdiKey demands parents from this file. The sets are emptied because groups
    // and products read before this line belong to the rows just deleted.
    makerRead_ = true;
    groupsRead_.clear();
    productsRead_.clear();
}

void Zq_VDI_3805_Read_t_::readDA_100() {
    auto* record = ZQ_VDI_TABLE(100);
    if (!record)
        return;
    fresh(*record).m_sHerst = m_sHerst;
    record->m_lIndexHauptI = readLong(3);
    readData1X0(*record);
    // Kept for the rows below, which do not repeat the group in their own lines.
    m_lIndexHauptI = record->m_lIndexHauptI;
    m_sTextHauptI = record->m_sText60;
    record->append();
    groupsRead_.insert(m_lIndexHauptI);
}

void Zq_VDI_3805_Read_t_::readDA_110() {
    auto* record = ZQ_VDI_TABLE(110);
    if (!record)
        return;
    fresh(*record);
    // This also copies the index of the previous product into the key; the next statement replaces
    // it with the one from the line, so the two must stay in this order.
    readVdiKey(*record);
    record->m_lIndexHauptII = readLong(3);
    readData1X0(*record);
    m_lIndexHauptII = record->m_lIndexHauptII;
    m_sTextHauptII = record->m_sText60;
    productsRead_.insert({m_lIndexHauptI, m_lIndexHauptII});
    // Progress is reported before the row is written. A stop requested in that call is thrown as
    // ErrTerminated, which leaves the transaction and so undoes the whole read, not just this
    // line.
    setProgress(m_lLine);
    if (stopRequested_)
        throwError(VdiError(errorPrefix, ErrTerminated, m_lLine, 0));
    record->append();
}

void Zq_VDI_3805_Read_t_::readDA_2_3_4_500(std::int16_t kind) {
    auto* record = ZQ_VDI_TABLE(2_3_4_500);
    if (!record)
        return;
    readVdiKey(fresh(*record));
    record->m_nRecordType = kind;
    record->m_lIndex = readLong(2);
    assign(record->m_sText60, readA(60));
    m_lCurIndex = record->m_lIndex;
    record->append();
}

void Zq_VDI_3805_Read_t_::readDA_2_3_4_500_01(std::int16_t kind) {
    auto* record = ZQ_VDI_TABLE(2_3_4_500Zub);
    if (!record)
        return;
    readVdiKey(fresh(*record));
    record->m_nRecordType = kind;
    record->m_lIndex500 = m_lCurIndex;
    readVdiZub(*record);
    record->append();
}

// Fills the part common to the 550 and 560 tables; the caller resets the record before and appends
// it after. Below a variant with index 3, a line with index 12 gets m_lIndex500 = 3 and leaves 12
// in m_lCurSubIndex, and an accessory line after it then stores 3 and 12.
void Zq_VDI_3805_Read_t_::readData2_3_4_5X0(ZqVdiDA_2_3_4_5X0_t_& record, std::int16_t kind) {
    readVdiKey(record);
    record.m_nRecordType = kind;
    record.m_lIndex500 = m_lCurIndex;
    record.m_lIndex = readLong(3);
    assign(record.m_sText60, readA(60));
    m_lCurSubIndex = record.m_lIndex;
}

void Zq_VDI_3805_Read_t_::readData2_3_4_5X0Zub(ZqVdiDA_2_3_4_5X0Zub_t_& record, std::int16_t kind) {
    readVdiKey(record);
    record.m_nRecordType = kind;
    record.m_lIndex500 = m_lCurIndex;
    record.m_lIndex5X0 = m_lCurSubIndex;
    readVdiZub(record);
}

void Zq_VDI_3805_Read_t_::readDA_2_3_4_550(std::int16_t kind) {
    if (auto* record = ZQ_VDI_TABLE(2_3_4_550)) {
        readData2_3_4_5X0(fresh(*record), kind);
        record->append();
    }
}

void Zq_VDI_3805_Read_t_::readDA_2_3_4_560(std::int16_t kind) {
    if (auto* record = ZQ_VDI_TABLE(2_3_4_560)) {
        readData2_3_4_5X0(fresh(*record), kind);
        record->append();
    }
}

void Zq_VDI_3805_Read_t_::readDA_2_3_4_550_01(std::int16_t kind) {
    if (auto* record = ZQ_VDI_TABLE(2_3_4_550Zub)) {
        readData2_3_4_5X0Zub(fresh(*record), kind);
        record->append();
    }
}

void Zq_VDI_3805_Read_t_::readDA_2_3_4_560_01(std::int16_t kind) {
    if (auto* record = ZQ_VDI_TABLE(2_3_4_560Zub)) {
        readData2_3_4_5X0Zub(fresh(*record), kind);
        record->append();
    }
}

void Zq_VDI_3805_Read_t_::readDA_600() {
    auto* record = ZQ_VDI_TABLE(600);
    if (!record)
        return;
    readVdiKey(fresh(*record));
    record->m_lIndex = readLong();
    record->m_sLongText = readA();
    assign(record->m_sText160, readA(160));
    // The row is written now with its own texts and updated once more when its 610 lines have
    // ended. Until then the record object must keep its contents.
    record->update();
    m_lFlags |= ZqFlag_600;
}

void Zq_VDI_3805_Read_t_::readDA_610() {
    ZQ_CHECK(getFlag(ZqFlag_600));
    auto* record = m_pDb->m_pDA600;
    // The number is not stored, but it has to be read to reach the text behind it.
    readN();
    const QString text = readA();
    // Texts are joined by line breaks, with none before the first: A, an empty text and B give A,
    // a blank line and B, while empty texts at the start leave no trace.
    if (!record->m_sLongText610.isEmpty())
        record->m_sLongText610 += u'\n';
    record->m_sLongText610 += text;
}

void Zq_VDI_3805_Read_t_::readDA_720() {
    auto* record = ZQ_VDI_TABLE(720);
    if (!record)
        return;
    readVdiKey(fresh(*record));
    record->m_lIndex500 = m_lCurIndex;
    record->m_lIndex = readLong();
    // The number of fields read is fixed by the size of the array, not by the line.
    for (std::int32_t& number : record->m_alNum)
        number = readLong();
    record->append();
}

void Zq_VDI_3805_Read_t_::readDA_760() {
    auto* record = ZQ_VDI_TABLE(760);
    if (!record)
        return;
    readVdiKey(fresh(*record));
    record->m_lIndex500 = m_lCurIndex;
    record->m_lIndex = readLong(3);
    assign(record->m_sText60, readA(60));
    // Kept for readDA_760_01. The member is shared with the 550 and 560 kinds and with 970.02 and
    // 970.03, so accessories must follow their own 760 line directly enough that none of those
    // intervenes.
    m_lCurSubIndex = record->m_lIndex;
    record->append();
}

void Zq_VDI_3805_Read_t_::readDA_760_01() {
    auto* record = ZQ_VDI_TABLE(760Zub);
    if (!record)
        return;
    readVdiKey(fresh(*record));
    record->m_lIndex500 = m_lCurIndex;
    record->m_lIndex760 = m_lCurSubIndex;
    readVdiZub(*record);
    record->append();
}

void Zq_VDI_3805_Read_t_::readDA_800() {
    auto* record = ZQ_VDI_TABLE(800);
    if (!record)
        return;
    readVdiKey(fresh(*record));
    record->m_lIndex = readLong();
    record->m_TgaNr.assign(readA(100));
    assign(record->m_sText160, readA(160));
    record->append();
    m_lFlags |= ZqFlag_800;
    // Each article row collects into an empty document. The numbers of the row before were already
    // saved by actualizeNumTables, before this line was dispatched.
    m_pXml = std::make_unique<CZqXml>(documentVersion);
}

void Zq_VDI_3805_Read_t_::readDA_810() {
    // Unwanted lines are dropped before the check below, so an 810 line out of place matters only
    // when article numbers are read.
    if (!getFlag(ZqFlag_Read810) || !ZQ_VDI_TABLE(800))
        return;
    ZQ_CHECK(getFlag(ZqFlag_800));
    ZqVdiDA_800_t_::ArtikelNo_t_ artNo;
    artNo.m_lArtNr = readLong();
    assign(artNo.m_sHerstNr, readA(35));
    assign(artNo.m_sDataNr, readA(15));
    assign(artNo.m_sStLbNr, readA(30));
    assign(artNo.m_sEanNr, readA(30));
    assign(artNo.m_sGrafik, readA(15));
    assign(artNo.m_sRem, readA(160));
    ZqVdiDA_800_t_::addArtikelNo(*m_pXml, artNo);
    // Marks the 800 row for a second write; a row without article numbers keeps the one write from
    // readDA_800.
    m_lFlags |= ZqFlag_810;
}

void Zq_VDI_3805_Read_t_::readDA_850() {
    auto* record = ZQ_VDI_TABLE(850);
    if (!record)
        return;
    readVdiKey(fresh(*record));
    record->m_lIndex = readLong();
    // Texts and numbers alternate in the line, so both arrays are filled in one loop; m_asText6
    // needs at least as many entries as m_alNum.
    for (std::size_t i = 0; i < record->m_alNum.size(); ++i) {
        assign(record->m_asText6[i], readA(6));
        record->m_alNum[i] = readLong();
    }
    for (auto& text : record->m_asText1)
        assign(text, readA(1));
    assign(record->m_sText160, readA(160));
    // The 860 rows below store this as m_lIndex850.
    m_lCurIndex = record->m_lIndex;
    record->append();
}

void Zq_VDI_3805_Read_t_::readDA_860() {
    auto* record = ZQ_VDI_TABLE(860);
    if (!record)
        return;
    readVdiKey(fresh(*record));
    record->m_lIndex850 = m_lCurIndex;
    record->m_lIndex = readLong();
    // Here a text is followed by two numbers, so one pass takes three fields.
    for (std::size_t i = 0; i < record->m_alNumA.size(); ++i) {
        assign(record->m_asText6[i], readA(6));
        record->m_alNumA[i] = readLong();
        record->m_alNumB[i] = readLong();
    }
    assign(record->m_sText160, readA(160));
    record->append();
}

void Zq_VDI_3805_Read_t_::readDA_900() {
    auto* record = ZQ_VDI_TABLE(900);
    if (!record)
        return;
    // Only the manufacturer is set, without readVdiKey: these rows belong to no main group, so no
    // 100 or 110 line is needed above them.
    fresh(*record).m_sHerst = m_sHerst;
    record->m_lIndex = readLong();
    record->m_lNum = readLong();
    assign(record->m_sText30A, readA(30));
    assign(record->m_sText8, readA(8));
    record->m_TgaNr.assign(readA(100));
    assign(record->m_sText35, readA(35));
    assign(record->m_sText15A, readA(15));
    assign(record->m_sText30B, readA(30));
    assign(record->m_sText30C, readA(30));
    assign(record->m_sText160, readA(160));
    assign(record->m_sText20A, readA(20));
    record->m_fNum = static_cast<float>(readN());
    assign(record->m_sText20B, readA(20));
    assign(record->m_sText15B, readA(15));
    // Becomes m_lIndex900 in the 920 rows that follow.
    m_lCurIndex = record->m_lIndex;
    record->append();
}

void Zq_VDI_3805_Read_t_::readDA_920() {
    auto* record = ZQ_VDI_TABLE(920);
    if (!record)
        return;
    fresh(*record).m_sHerst = m_sHerst;
    record->m_lIndex900 = m_lCurIndex;
    record->m_lIndex = readLong();
    record->m_lNumA = readLong();
    record->m_lNumB = readLong();
    // The first array is filled completely before the second begins; the entries are not
    // interleaved.
    readTexts(record->m_asLongText1, record->m_asLongText2, record->m_asLongText3);
    record->append();
}

void Zq_VDI_3805_Read_t_::readDA_960() {
    auto* record = ZQ_VDI_TABLE(960);
    if (!record)
        return;
    fresh(*record).m_sHerst = m_sHerst;
    record->m_lIndex = readLong();
    assign(record->m_sText15, readA(15));
    assign(record->m_sText2, readA(2));
    record->m_sLongTextA = readA();
    record->m_sLongTextB = readA();
    record->m_sLongTextC = readA();
    record->append();
}

void Zq_VDI_3805_Read_t_::readDA_970() {
    auto* record = ZQ_VDI_TABLE(970);
    if (!record)
        return;
    fresh(*record).m_sHerst = m_sHerst;
    record->m_lIndex = readLong();
    assign(record->m_sText60, readA(60));
    assign(record->m_sText100, readA(100));
    assign(record->m_sText4, readA(4));
    readTexts(record->m_asLongText1, record->m_asLongText2, record->m_asLongText3, record->m_asLongText4);
    m_lCurIndex = record->m_lIndex;
    record->append();
}

void Zq_VDI_3805_Read_t_::readDA_970_01() {
    auto* record = ZQ_VDI_TABLE(97001);
    if (!record)
        return;
    fresh(*record).m_sHerst = m_sHerst;
    record->m_lIndex970 = m_lCurIndex;
    record->m_lIndex = readLong();
    record->m_lNum = readLong();
    assign(record->m_sText1, readA(1));
    assign(record->m_sText20, readA(20));
    assign(record->m_sText4, readA(4));
    assign(record->m_sText10, readA(10));
    assign(record->m_sText2, readA(2));
    record->m_sLongTextA = readA();
    record->m_sLongTextB = readA();
    record->m_sLongTextC = readA();
    readTexts(record->m_asLongText1, record->m_asLongText2, record->m_asLongText3, record->m_asLongText4);
    record->append();
}

void Zq_VDI_3805_Read_t_::readDA_970_02_03(std::int16_t subNumber) {
    auto* record = ZQ_VDI_TABLE(97002_03);
    if (!record)
        return;
    fresh(*record).m_sHerst = m_sHerst;
    record->m_lIndex970 = m_lCurIndex;
    record->m_nRecordType = subNumber;
    record->m_lIndex = readLong();
    assign(record->m_sText1, readA(1));
    assign(record->m_sText4, readA(4));
    readTexts(record->m_asLongText1, record->m_asLongText2, record->m_asLongText3, record->m_asLongText4);
    record->m_lNum = readLong();
    m_lCurSubIndex = record->m_lIndex;
    // The row is written before its list, whose entries refer to it by the index kept in
    // m_lCurSubIndex.
    record->append();
    auto* list = ZQ_VDI_TABLE(97002_03Beg);
    if (!list)
        return;
    // The list has no stored length and ends at the first empty field. The fields 7, 8, empty, 9
    // give the positions 1 and 2 with the numbers 7 and 8; the 9 is not read.
    for (std::int32_t position = 1; !lexer().nextFieldEmpty(); ++position) {
        fresh(*list).m_sHerst = m_sHerst;
        list->m_lIndex970 = m_lCurIndex;
        list->m_nRecordType = subNumber;
        list->m_lIndex97002 = m_lCurSubIndex;
        list->m_lPos = position;
        list->m_lNum = readLong();
        list->append();
    }
}

void Zq_VDI_3805_Read_t_::readDA_970_04() {
    auto* record = ZQ_VDI_TABLE(97004);
    if (!record)
        return;
    fresh(*record).m_sHerst = m_sHerst;
    record->m_lIndex970 = m_lCurIndex;
    record->m_lIndex = readLong();
    readTexts(record->m_asLongText1, record->m_asLongText2, record->m_asLongText3);
    record->m_sLongText = readA();
    // The fourth array stands behind the single long text in the line, so it cannot join the
    // readTexts call above.
    readTexts(record->m_asLongText4);
    assign(record->m_sText80, readA(80));
    record->append();
}

#undef ZQ_VDI_TABLE

}  // namespace corelib
