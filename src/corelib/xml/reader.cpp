#include "corelib/xml/reader.h"

#include "corelib/xml/dialect.h"
#include "platform/core/files.h"
#include "platform/core/locale.h"

#include <QXmlStreamReader>

namespace corelib {

CZqSaxRead::CZqSaxRead() = default;
CZqSaxRead::~CZqSaxRead() = default;

void CZqSaxRead::startParse(const QString& sPath, int nVer) {
    checkIdle();
    start(std::make_unique<QXmlStreamReader>(core::readFile(sPath)), nVer);
}

void CZqSaxRead::startParseXML(const QString& sXML, int nVer) {
    checkIdle();
    start(std::make_unique<QXmlStreamReader>(sXML), nVer);
}

void CZqSaxRead::start(std::unique_ptr<QXmlStreamReader> reader, int highestVersion) {
    reader_ = std::move(reader);
    const bool hasRoot = findElement() && name_ == xml::rootName;
    const std::optional<double> version = core::parseNumber(text_);
    if (!hasRoot || !version || *version < 0)
        abort("ZqSaxRead: not an ZqXml");
    if (*version > highestVersion)
        abort("ZqSaxRead: ZqXml has future version");
    version_ = core::roundToInt(*version);
    nextParse();
}

int CZqSaxRead::version() const {
    checkParsing();
    return version_;
}

void CZqSaxRead::clear() {
    reader_.reset();
}

void CZqSaxRead::nextParse() {
    if (isParsing() && !findElement())
        clear();
}

void CZqSaxRead::skipBranch() {
    if (isParsing())
        reader_->skipCurrentElement();
    nextParse();
}

bool CZqSaxRead::findElement() {
    while (!reader_->atEnd()) {
        xml::readToken(*reader_);
        if (reader_->isStartElement()) {
            const QXmlStreamAttributes attributes = reader_->attributes();
            name_ = reader_->name().toString();
            isLeaf_ = !attributes.isEmpty() && attributes.first().name() == xml::valueAttribute;
            text_ = attributes.isEmpty() ? QString() : attributes.first().value().toString();
            return true;
        }
    }
    if (reader_->hasError())
        abort(QString("ZqSaxRead: error in XML, line %1, column %2: %3")
                  .arg(reader_->lineNumber())
                  .arg(reader_->columnNumber())
                  .arg(reader_->errorString()));
    return false;
}

QString CZqSaxRead::takeBranch(const QString& sName) const {
    checkElement(false, sName);
    return text_;
}

QString CZqSaxRead::getCurBranchName() const {
    checkElement(false, {});
    return name_;
}

QString CZqSaxRead::takeLeave(const QString& sName) const {
    checkElement(true, sName);
    return text_;
}

QString CZqSaxRead::getCurLeaveName() const {
    checkElement(true, {});
    return name_;
}

QString CZqSaxRead::readBranch(const QString& sName) {
    QString id = takeBranch(sName);
    nextParse();
    return id;
}

QString CZqSaxRead::readLeave(const QString& sName) {
    QString value = takeLeave(sName);
    nextParse();
    return value;
}

void CZqSaxRead::checkIdle() const {
    if (isParsing())
        xml::fail("ZqSaxRead is parsing");
}

void CZqSaxRead::checkParsing() const {
    if (!isParsing())
        xml::fail("ZqSaxRead isn't parsing");
}

void CZqSaxRead::checkElement(bool leaf, const QString& name) const {
    checkParsing();
    if (isLeaf_ != leaf)
        xml::fail(leaf ? "ZqSaxRead: isn't a leave" : "ZqSaxRead: isn't a branch");
    if (!name.isEmpty() && name != name_)
        xml::fail("ZqSaxRead: name is: '" + name_ + "' not: '" + name + "'");
}

void CZqSaxRead::abort(const QString& description) {
    clear();
    xml::fail(description);
}

}  // namespace corelib
