#include "platform/core/library.h"

#include "platform/core/error.h"

#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QMutex>

#include <dlfcn.h>

namespace core {
namespace {

/// Where this library lies: in the build tree and once installed, the program's libraries lie side by side.
QString libraryFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&libraryFolder), &info) == 0 || !info.dli_fname)
        throw Error(errc::fileNotFound, "Der Ordner der Programmbibliotheken ist nicht zu finden.");
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

}  // namespace

QString libraryFile(const QString& name) {
    return libraryFolder() + "/lib" + name + ".so";
}

void* libraryFunction(const QString& name, const char* function) {
    static QMutex loading;
    // Kept for the life of the program, as their code is in use, and never destroyed: the libraries stay reachable
    // until the program ends, also for a leak check that runs after the statics are gone.
    static auto& loaded = *new QHash<QString, QLibrary*>;
    const QMutexLocker locked(&loading);
    QLibrary*& library = loaded[name];
    if (!library) {
        auto candidate = std::make_unique<QLibrary>(libraryFile(name));
        if (!candidate->load())
            throw Error(errc::fileNotFound,
                        "Die Programmbibliothek '" + name + "' kann nicht geladen werden: " + candidate->errorString());
        library = candidate.release();
    }
    if (void* address = reinterpret_cast<void*>(library->resolve(function)))
        return address;
    throw Error(errc::fileNotFound, "In der Programmbibliothek '" + name + "' fehlt '" + QString(function) + "'.");
}

}  // namespace core
