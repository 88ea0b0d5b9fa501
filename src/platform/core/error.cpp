/*
 * Builds, extends and shows the errors of the suite, and works out the routine names put in front
 * of them. A trap calls rethrowFrom or showCaught from its catch block, usually with a name from
 * placeOf; each level passed adds its own prefix.
 */
#include "platform/core/error.h"

#include "platform/core/ui.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtGlobal>

namespace core {

Error::Error(QString description) : Error(errc::application, std::move(description)) {}

Error::Error(std::int32_t number, QString description, QString source) : number_(number), source_(std::move(source)) {
    setDescription(std::move(description));
}

void Error::prepend(const QString& context) {
    setDescription(context + description_);
}

void Error::show() const {
    ui().showError({.description = description_ + " (Number: " + errorNumberText(number_) + ")", .file = source_});
}

// Sole writer of description_, so that the UTF-8 copy behind what() stays in step. A pointer taken
// from what() earlier does not outlast a change.
void Error::setDescription(QString description) {
    description_ = std::move(description);
    utf8_ = description_.toUtf8();
}

// The base is initialized first and copies the text before it is moved. prepend() later changes
// only the description, never text_.
Refusal::Refusal(QString text, std::int32_t number) : Error(number, text), text_(std::move(text)) {}

void Refusal::show() const {
    ui().fail(text_);
}

Refusal refusedFile(const QString& path, const QString& cause) {
    const QFileInfo file(path);
    return Refusal(QString("Die Datei '%1' im Ordner '%2' kann nicht verwendet werden. %3")
                       .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath()), cause));
}

QString placeOf(const std::source_location& where) {
    // "void ns::Class::routine(int)", "ns::Class::routine()::<lambda()>", "auto ns::(anonymous namespace)::f()".
    QString name = QString::fromUtf8(where.function_name());
    // This has to go before the cut at the first bracket, which would otherwise end the name here.
    for (const char* anonymous : {"(anonymous namespace)::", "{anonymous}::"})
        name.remove(QString::fromLatin1(anonymous));
    name.remove(QRegularExpression("^decltype\\(auto\\) "));
    // Template arguments, which may hold blanks, colons and brackets of their own, and so do lambdas.
    static const QRegularExpression arguments("<[^<>]*>");
    // Each pass removes the innermost pairs: "f<a<b>>" becomes "f<a>", then "f".
    while (name.contains(arguments))
        name.remove(arguments);
    // Without a bracket indexOf gives -1, which empties the name, and the file name is returned
    // below.
    name.truncate(name.indexOf('('));
    name = name.section(' ', -1);
    // "void core::Error::show() const" has become "core::Error::show" by now and yields
    // "Error->show".
    const QStringList parts = name.split("::", Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return QString::fromUtf8(where.file_name());
    return parts.size() == 1 ? parts.back() : parts[parts.size() - 2] + "->" + parts.back();
}

QString placeOf(const char* object, const std::source_location& where) {
    const QString place = placeOf(where);
    const qsizetype routine = place.indexOf("->");
    return QString::fromUtf8(object) + "->" + (routine < 0 ? place : place.mid(routine + 2));
}

QString errorNumberText(std::int32_t number) {
    // Subtracted in 64 bits, as the base is negative and a large number would overflow 32: 5 gives
    // "5/2147221509".
    return QString("%1/%2").arg(number).arg(std::int64_t{number} - errc::objectBase);
}

void rethrowFrom(const QString& routine) {
    const QString context = routine + ": ";
    try {
        throw;
    } catch (Error& error) {
        // Changes the exception in flight, and the bare throw keeps its type, so a Refusal remains
        // one.
        error.prepend(context);
        throw;
    } catch (const std::exception& error) {
        throw Error(context + QString::fromUtf8(error.what()));
    }
}

void showCaught(const QString& routine) noexcept {
    try {
        try {
            rethrowFrom(routine);
        } catch (const Error& error) {
            error.show();
        }
    } catch (...) {
        // Reached when showing fails or the exception does not derive from std::exception.
        qCritical("%s failed, and the failure could not be shown", qUtf8Printable(routine));
    }
}

}  // namespace core
