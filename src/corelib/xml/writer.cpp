#include "corelib/xml/writer.h"

#include "corelib/xml/dialect.h"
#include "platform/core/error.h"

#include <QXmlStreamWriter>

namespace corelib {
namespace {

/// A fraction keeps a place for its sign.
QString leafText(const core::Variant& value) {
    using Type = core::Variant::Type;
    const QString text = value.toString(core::Notation::File);
    const bool isFraction = value.type() == Type::Float || value.type() == Type::Double;
    return isFraction && !text.startsWith('-') ? ' ' + text : text;
}

}  // namespace

CZqSaxWrite::CZqSaxWrite() = default;
CZqSaxWrite::~CZqSaxWrite() = default;

void CZqSaxWrite::startDocument(int nVer) {
    if (writer_)
        xml::fail("ZqSaxWrite already started");
    if (nVer < xml::lowestVersion)
        xml::fail(QString("ZqSaxWrite: version number to small (min.: %1)").arg(xml::lowestVersion));
    clear();
    version_ = nVer;
    text_ = R"(<?xml version="1.0" encoding="UTF-16" standalone="no"?>)";
    writer_ = std::make_unique<QXmlStreamWriter>(&text_);
    startElement(xml::rootName, xml::versionAttribute, QString::number(nVer));
}

int CZqSaxWrite::version() const {
    checkOpen();
    return version_;
}

void CZqSaxWrite::pushBranch(const QString& sName) {
    startElement(sName, xml::idAttribute, std::nullopt);
    openBranches_ << sName;
}

void CZqSaxWrite::pushBranch(const QString& sName, const core::Variant& vId) {
    startElement(sName, xml::idAttribute, vId.toString(core::Notation::File));
    openBranches_ << sName;
}

void CZqSaxWrite::popBranch() {
    checkOpen();
    if (openBranches_.isEmpty())
        xml::fail("ZqSaxWrite on root");
    writer_->writeEndElement();
    openBranches_.removeLast();
}

void CZqSaxWrite::addLeave(const QString& sName, const core::Variant& vValue) {
    startElement(sName, xml::valueAttribute, leafText(vValue));
    writer_->writeEndElement();
}

QString CZqSaxWrite::endDocument() {
    checkOpen();
    if (!openBranches_.isEmpty())
        xml::fail(QString("ZqSaxWrite: %1 branche(s) is(are) not closed. Last was: '%2'")
                      .arg(openBranches_.size())
                      .arg(openBranches_.last()));
    writer_->writeEndElement();
    writer_.reset();
    finished_ = true;
    return text_;
}

void CZqSaxWrite::save(const QString& sPath) const {
    if (!finished_)
        xml::fail("ZqSaxWrite not finished");
    try {
        xml::writeFile(sPath, text_);
    } catch (const core::Error&) {
        xml::failPath(sPath);
    }
}

void CZqSaxWrite::clear() {
    writer_.reset();
    text_.clear();
    openBranches_.clear();
    finished_ = false;
}

void CZqSaxWrite::checkOpen() const {
    if (!writer_)
        xml::fail(finished_ ? "ZqSaxWrite already finished" : "ZqSaxWrite not started");
}

void CZqSaxWrite::startElement(const QString& name, QLatin1String attribute, const std::optional<QString>& text) {
    checkOpen();
    xml::checkName(name);
    writer_->writeStartElement(name);
    if (text)
        writer_->writeAttribute(attribute, *text);
}

}  // namespace corelib
