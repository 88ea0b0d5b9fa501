/// A net that belongs to a project is sized by the project's own strategies: the first run takes the strategy it
/// uses from the catalogue into the project, and a later change of the catalogue leaves the net's sizes alone.
#include "corehub/database/connection.h"
#include "corehub/database/container.h"
#include "example_window.h"
#include "pipecalc/catalog/strategy.h"
#include "pipecalc/net/module_file.h"

#include <QAction>

namespace neteditor {
namespace {

using ProjectStrategies = ExampleWindow;

int storedRows(const QString& path) {
    const corehub::ConnectionPtr connection = corehub::CZqDbContainer::openConnection(path);
    auto& rows = connection->bind<pipecalc::RcBaseStratReihe_t_>(false);
    return rows.readBlock(0) ? rows.blockSize() : 0;
}

class ProjectStrategiesNamed : public ProjectStrategies, public testing::WithParamInterface<const char*> {};

// As the suffix is written here, and as the project manager names a new net's module file.
INSTANTIATE_TEST_SUITE_P(Spellings, ProjectStrategiesNamed, testing::Values("_rc.zq3", "_RC.zq3"));

TEST_P(ProjectStrategiesNamed, TheFirstRunCopiesTheStrategyIntoTheProjectBesideTheNet) {
    const QString module = base + GetParam();
    pipecalc::createRcModuleFile(module);
    ASSERT_EQ(storedRows(module), 0);
    window.findChild<QAction*>("calculate")->trigger();
    const int copied = storedRows(module);
    EXPECT_GT(copied, 0);
    // The copy is made once: the next run reads it from the project.
    window.findChild<QAction*>("calculate")->trigger();
    EXPECT_EQ(storedRows(module), copied);
}

}  // namespace
}  // namespace neteditor
