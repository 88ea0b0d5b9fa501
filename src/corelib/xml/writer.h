/// Writes a document of the XML dialect from front to back, without building a tree.
#pragma once

#include "platform/core/variant.h"

#include <QStringList>

#include <memory>
#include <optional>

class QXmlStreamWriter;

namespace corelib {

/// `startDocument`, branches and leaves in document order, `endDocument`, and perhaps `save`.
class CZqSaxWrite {
public:
    CZqSaxWrite();
    ~CZqSaxWrite();
    CZqSaxWrite(const CZqSaxWrite&) = delete;
    CZqSaxWrite& operator=(const CZqSaxWrite&) = delete;

    /// Versions begin at 100. A finished document is dropped.
    void startDocument(int nVer);
    int version() const;

    void pushBranch(const QString& sName);
    void pushBranch(const QString& sName, const core::Variant& vId);
    void popBranch();
    void addLeave(const QString& sName, const core::Variant& vValue);

    /// The whole text.
    QString endDocument();
    void save(const QString& sPath) const;
    void clear();

private:
    void checkOpen() const;
    void startElement(const QString& name, QLatin1String attribute, const std::optional<QString>& text);

    QString text_;
    std::unique_ptr<QXmlStreamWriter> writer_;  ///< while a document is open
    QStringList openBranches_;
    int version_ = 0;
    bool finished_ = false;
};

}  // namespace corelib
