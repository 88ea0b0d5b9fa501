/// What the shell is to host: the modules, and the files that they cannot start without.
#pragma once

#include "applib/modules/module_control.h"

#include <functional>
#include <map>
#include <memory>

namespace suitehost {

struct StartFile {
    QString name;
    /// Makes the file at that path. The files listed before it exist by then; in the example project
    /// they lie in the same folder.
    std::function<void(const QString& path)> make;
};

struct Product {
    using Factory = std::function<std::unique_ptr<applib::ModuleControl>()>;

    std::map<QString, Factory> modules;  ///< by module code, in capitals
    /// By module code, the library that a module lies in; a module without one is part of the program itself.
    std::map<QString, QString> libraries;
    std::vector<StartFile> catalogues;
    std::vector<StartFile> templates;  ///< the files of the template project "Vorgabe"
    /// The worker the program starts with: its template project's folder is made empty, to be filled from "Vorgabe".
    QString defaultWorker;
    std::vector<StartFile> example;  ///< the files of the example project "Beispiel"
    /// Files of the program's data folder, named by their path below it.
    std::vector<StartFile> dataFiles;
    /// Environment variables that the program sets to its data folder where the user has not set them.
    std::vector<QByteArray> dataFolderVariables;
};

}  // namespace suitehost
