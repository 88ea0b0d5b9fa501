/*
 * Builds the table layouts of the record classes, compares and copies their keys, and handles the
 * article numbers that a ZqVdiDA_800_t_ row keeps as XML text. The layouts come from running a
 * record's own column list through a visitor, so they follow the classes. Article numbers are
 * written as branches of a document whose text is then stored in the row. Reading goes through a
 * document built on first use, whose position carries the iteration from firstArtikelNo to
 * nextArtikelNo.
 */
#include "corelib/vdi/records.h"

namespace corelib {
namespace {

const QString artNrBranch = "ArtNr";
const QString leafHerstNr = "HerstNr";
const QString leafDataNr = "DataNr";
const QString leafStLbNr = "StLbNr";
const QString leafEanNr = "EanNr";
const QString leafGrafik = "Grafik";
const QString leafRem = "REM";
constexpr int documentVersion = 100;

template <class Record>
VdiTableLayout layoutOf(const QString& prefix, const char* parent = nullptr) {
    Record record;
    std::vector<Field> fields;
    VdiColumns visitor(fields);
    record.columns(visitor);
    // The split is by count alone, so columns() must name the key fields first, in the order of
    // key(). For ZqBaseVdiDA_110_t_ the count is 3: sHerst, lIndexHauptI and lIndexHauptII become
    // keys, and lNum opens the data.
    const auto firstData = fields.begin() + Record::keyCount();
    return {prefix + Record::baseName,
            {fields.begin(), firstData},
            {firstData, fields.end()},
            parent ? prefix + parent : QString()};
}

}  // namespace

ZqVdiKey_t_ ZqVdiKey_t_::setKey(const ZqVdiKey_t_& other) {
    m_sHerst = other.m_sHerst;
    m_lIndexHauptI = other.m_lIndexHauptI;
    m_lIndexHauptII = other.m_lIndexHauptII;
    // The copy is filled after the assignments above, so the caller gets the new key, not the one
    // that was replaced.
    ZqVdiKey_t_ copy;
    copy.m_sHerst = m_sHerst;
    copy.m_lIndexHauptI = m_lIndexHauptI;
    copy.m_lIndexHauptII = m_lIndexHauptII;
    return copy;
}

bool ZqVdiKey_t_::isEqualKey(const ZqVdiKey_t_& other) const {
    return m_sHerst == other.m_sHerst && m_lIndexHauptI == other.m_lIndexHauptI &&
           m_lIndexHauptII == other.m_lIndexHauptII;
}

ZqVdiDA_800_t_::ZqVdiDA_800_t_(const ZqVdiDA_800_t_& other)
    : ZqVdiKey_t_(other), m_lIndex(other.m_lIndex), m_TgaNr(other.m_TgaNr), m_sText160(other.m_sText160),
      m_sArtikelNoXml(other.m_sArtikelNoXml) {}

ZqVdiDA_800_t_& ZqVdiDA_800_t_::operator=(const ZqVdiDA_800_t_& other) {
    // Without this check, assigning a row to itself would drop its document and the position of a
    // running iteration.
    if (this == &other)
        return *this;
    ZqVdiKey_t_::operator=(other);
    m_lIndex = other.m_lIndex;
    m_TgaNr = other.m_TgaNr;
    m_sText160 = other.m_sText160;
    m_sArtikelNoXml = other.m_sArtikelNoXml;
    // A document built from the old text must not outlive it; initXml builds one from the new text
    // when it is next needed.
    m_pXml.reset();
    return *this;
}

void ZqVdiDA_800_t_::addArtikelNo(CZqXml& xml, const ArtikelNo_t_& artNo) {
    xml.pushBranch(artNrBranch, artNo.m_lArtNr);
    xml.addLeave(leafHerstNr, artNo.m_sHerstNr.text());
    xml.addLeave(leafDataNr, artNo.m_sDataNr.text());
    xml.addLeave(leafStLbNr, artNo.m_sStLbNr.text());
    xml.addLeave(leafEanNr, artNo.m_sEanNr.text());
    xml.addLeave(leafGrafik, artNo.m_sGrafik.text());
    xml.addLeave(leafRem, artNo.m_sRem.text());
    // Closing the branch makes the next article number a sibling of this one instead of its child.
    xml.popBranch();
}

void ZqVdiDA_800_t_::saveArtikelNo(const CZqXml& xml) {
    m_sArtikelNoXml = xml.XML();
}

void ZqVdiDA_800_t_::initXml() {
    // An existing document is kept, because nextArtikelNo continues from the position reached in
    // it.
    if (m_pXml)
        return;
    if (m_sArtikelNoXml.isEmpty()) {
        m_pXml = std::make_unique<CZqXml>(documentVersion);
        return;
    }
    m_pXml = std::make_unique<CZqXml>();
    m_pXml->initXML(m_sArtikelNoXml, documentVersion);
}

bool ZqVdiDA_800_t_::firstArtikelNo(ArtikelNo_t_& artNo) {
    initXml();
    // An earlier pass may have left the document inside a branch, so the search has to start
    // afresh.
    m_pXml->reset();
    if (!m_pXml->getFirstBranch(artNrBranch))
        return false;
    getArtikelNo(artNo);
    return true;
}

bool ZqVdiDA_800_t_::nextArtikelNo(ArtikelNo_t_& artNo) {
    // An assignment between two calls drops the document, so the pointer cannot be taken as set
    // here.
    initXml();
    if (!m_pXml->getNextBranch(artNrBranch))
        return false;
    getArtikelNo(artNo);
    return true;
}

void ZqVdiDA_800_t_::getArtikelNo(ArtikelNo_t_& artNo) const {
    // The number travels as the ID of the branch, not as a leaf; an ID that is no number reads as
    // 0.
    artNo.m_lArtNr = m_pXml->getCurBranchID().toInt();
    artNo.m_sHerstNr.assign(m_pXml->leaveText(leafHerstNr));
    artNo.m_sDataNr.assign(m_pXml->leaveText(leafDataNr));
    artNo.m_sStLbNr.assign(m_pXml->leaveText(leafStLbNr));
    artNo.m_sEanNr.assign(m_pXml->leaveText(leafEanNr));
    artNo.m_sGrafik.assign(m_pXml->leaveText(leafGrafik));
    artNo.m_sRem.assign(m_pXml->leaveText(leafRem));
}

std::vector<VdiTableLayout> vdiRecordTables(const QString& prefix) {
    // The key of an owning table is the beginning of the key of the tables it owns: sHerst for the
    // maker, all three fields of ZqVdiKey_t_ for the product.
    const char* maker = ZqBaseVdiDA_010_t_::baseName;
    const char* product = ZqBaseVdiDA_110_t_::baseName;
    return {layoutOf<ZqBaseVdiDA_010_t_>(prefix),
            layoutOf<ZqBaseVdiDA_100_t_>(prefix, maker),
            layoutOf<ZqBaseVdiDA_110_t_>(prefix, ZqBaseVdiDA_100_t_::baseName),
            layoutOf<ZqBaseVdiDA_2_3_4_500_t_>(prefix, product),
            layoutOf<ZqBaseVdiDA_2_3_4_500Zub_t_>(prefix, product),
            layoutOf<ZqBaseVdiDA_2_3_4_550_t_>(prefix, product),
            layoutOf<ZqBaseVdiDA_2_3_4_550Zub_t_>(prefix, product),
            layoutOf<ZqBaseVdiDA_2_3_4_560_t_>(prefix, product),
            layoutOf<ZqBaseVdiDA_2_3_4_560Zub_t_>(prefix, product),
            layoutOf<ZqBaseVdiDA_600_t_>(prefix, product),
            layoutOf<ZqBaseVdiDA_720_t_>(prefix, product),
            layoutOf<ZqBaseVdiDA_760_t_>(prefix, product),
            layoutOf<ZqBaseVdiDA_760Zub_t_>(prefix, product),
            layoutOf<ZqBaseVdiDA_800_t_>(prefix, product),
            layoutOf<ZqBaseVdiDA_850_t_>(prefix, product),
            layoutOf<ZqBaseVdiDA_860_t_>(prefix, product),
            layoutOf<ZqBaseVdiDA_900_t_>(prefix, maker),
            layoutOf<ZqBaseVdiDA_920_t_>(prefix, maker),
            layoutOf<ZqBaseVdiDA_960_t_>(prefix, maker),
            layoutOf<ZqBaseVdiDA_970_t_>(prefix, maker),
            layoutOf<ZqBaseVdiDA_97001_t_>(prefix, maker),
            layoutOf<ZqBaseVdiDA_97002_03_t_>(prefix, maker),
            layoutOf<ZqBaseVdiDA_97002_03Beg_t_>(prefix, maker),
            layoutOf<ZqBaseVdiDA_97004_t_>(prefix, maker)};
}

}  // namespace corelib
