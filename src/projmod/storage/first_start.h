/// The project manager's own databases, as the program makes them at its first start.
#pragma once

#include <QString>

namespace projmod {

/// The staff table `Bearbeiter` and the address cards `AdressKartei`, both empty.
void createCatalogue(const QString& path);
/// An empty project file, as a template.
void createProjectFile(const QString& path);
/// The example project's file, with addresses and a description.
void createExampleFile(const QString& path);

/// The worker an empty staff table receives. The program comes with a template project for it, which the project
/// manager completes from the general one when it starts.
inline constexpr const char* defaultWorker = "zq";

}  // namespace projmod
