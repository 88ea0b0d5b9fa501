// A development program: shows the sample forms, on a database that lasts as long as the program runs, and
// opens the property pages on them. An argument names a folder of databases whose fields the pages offer.
#include "applib/windows/window_ui.h"
#include "corehub/database/container.h"
#include "corehub/database/shared_tables.h"
#include "corelib/project/environment.h"
#include "formtool/pages/sample_form.h"
#include "formtool/pages/workbench.h"
#include "platform/forms/style.h"

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // The first frame moves the current directory to the program's folder.
    const QString given = argc > 1 ? corelib::absoluteStartPath(QApplication::arguments().at(1)) : QString();
    forms::applyStyle(application);
    applib::WindowUi windows;
    const core::UiScope scope(windows);

    const bool ran = core::guarded([&] {
        // Started alone, the tool may be the first of the suite's programs to run.
        corelib::createDefaultEnvironment();
        const QTemporaryDir folder;
        const QString path = folder.filePath("Muster.zq3");
        corehub::createDatabase(path, corehub::moduleDatabase({formtool::sampleTable()}));
        const corehub::ConnectionPtr database = corehub::CZqDbContainer::openConnection(path);
        const corelib::RecordsetPtr buildings = database->getTable(formtool::sampleTable().name);
        formtool::writeSampleRecord(*buildings);

        formtool::Workbench window(buildings, database->getTable("ZqIntelliSense"),
                                   given.isEmpty() ? folder.path() : given);
        window.resize(900, 580);
        window.show();
        QApplication::exec();
    });
    return ran ? EXIT_SUCCESS : EXIT_FAILURE;
}
