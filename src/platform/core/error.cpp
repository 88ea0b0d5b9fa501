#include "platform/core/error.h"

#include "platform/core/ui.h"

#include <QDir>
#include <QFileInfo>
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

void Error::setDescription(QString description) {
    description_ = std::move(description);
    utf8_ = description_.toUtf8();
}

Refusal::Refusal(QString text, std::int32_t number) : Error(number, text), text_(std::move(text)) {}

void Refusal::show() const {
    ui().fail(text_);
}

Refusal refusedFile(const QString& path, const QString& cause) {
    const QFileInfo file(path);
    return Refusal(QString("Die Datei '%1' im Ordner '%2' kann nicht verwendet werden. %3")
                       .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath()), cause));
}

QString errorNumberText(std::int32_t number) {
    return QString("%1/%2").arg(number).arg(std::int64_t{number} - errc::objectBase);
}

void rethrowFrom(const char* routine) {
    const QString context = QString::fromUtf8(routine) + ": ";
    try {
        throw;
    } catch (Error& error) {
        error.prepend(context);
        throw;
    } catch (const std::exception& error) {
        throw Error(context + QString::fromUtf8(error.what()));
    }
}

void showCaught(const char* routine) noexcept {
    try {
        try {
            rethrowFrom(routine);
        } catch (const Error& error) {
            error.show();
        }
    } catch (...) {
        qCritical("%s failed, and the failure could not be shown", routine);
    }
}

}  // namespace core
