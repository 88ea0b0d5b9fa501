/// The staff: who is at work, and the template project that each of them has.
#pragma once

#include <QString>

namespace projmod {

class Services;

bool ExistsWorker(Services& services, const QString& sKurzBez);
/// An empty staff table gets the default worker first.
QString GetFirstWorker(Services& services);
/// With the short name for a full name. False if the template project cannot be made.
bool addWorker(Services& services, const QString& sKurzBez);

/// Makes this the worker that all modules see. Throws if there is none such.
void SetPropBearbeiter(Services& services, const QString& sKurzBez);
void WriteIniWorker(const QString& sKurzBez);
/// The worker of the last run or, failing that, the first.
QString ReadIniWorker(Services& services);

/// Makes the current worker's template project, or adds what the general one has gained. False if there is none.
bool PrepareWorkerTemplate(const Services& services);
/// The current worker's template for that kind of module file.
QString workerTemplateOf(const Services& services, const QString& sModul);

}  // namespace projmod
