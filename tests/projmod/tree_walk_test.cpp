// Random steps through the project tree, each by the key a hurried user presses: cut, copy, paste and delete on a
// project, a module file, a plain folder, the folder for projects or the computer, with the name dialogs answered
// by a name, the same name again or Abbrechen, and each question by Yes or No. After each step no error was
// reported, every project still holds its project module file, and the tree shows every project on the disk.
// OMNIVAR_RANDOM_EDIT_SEEDS ("1,2,3" or a count "20x") and OMNIVAR_RANDOM_EDITS (per seed) make long runs.
#include "window_fixture.h"

#include "support/random_walk.h"

#include <QDir>
#include <QDirIterator>

#include <random>

namespace projmod {
namespace {

using namespace testing_support;
using core::Answer;

class TreeWalk : public ProjectWindow {
protected:
    /// The nodes a step may start on, relative to the folder for projects; "" is that folder itself. The project
    /// module file has no node of its own.
    QStringList places() const {
        QStringList found{"", "Ablage"};
        for (QDirIterator it(path(), {"*.zq3"}, QDir::AllEntries, QDirIterator::Subdirectories); it.hasNext();)
            if (const QString place = QDir(path()).relativeFilePath(it.next()); !place.endsWith("_PR.zq3"))
                found << place;
        return found;
    }

    QStringList projects() const {
        QStringList found;
        for (const QString& place : places())
            if (QFileInfo(path(place)).isDir() && place.endsWith(".zq3"))
                found << place;
        return found;
    }

    /// Empty while all holds.
    std::string fault() const {
        if (!ui.errors.empty())
            return "error: " + ui.shown().toStdString();
        for (const QString& project : projects()) {
            const QString name = QFileInfo(project).completeBaseName();
            if (!core::fileExists(path(project + '/' + name + "_PR.zq3")))
                return project.toStdString() + " has lost its project module file";
            if (!tree().view().FindPathNode(path(project)))
                return project.toStdString() + " is not in the tree";
        }
        return {};
    }

    bool run(unsigned seed, int steps) {
        std::mt19937 random(seed);
        const auto pick = [&](const QStringList& from) {
            return from[std::uniform_int_distribution<qsizetype>(0, from.size() - 1)(random)];
        };
        WalkLog log(seed);
        for (int step = 0; step < steps; ++step) {
            const QString place = pick(places());
            const QString key = pick({"Ctrl+C", "Ctrl+X", "Ctrl+V", "Ctrl+V", "Del"});
            const QString name = pick({"Eins", "Zwei", "Haus", ""});
            const Answer answer = random() % 2 ? Answer::Yes : Answer::No;
            log.add((key + " on '" + place + "', naming '" + name + "', answering " +
                     (answer == Answer::Yes ? "Yes" : "No"))
                        .toStdString());

            if (place.isEmpty() && random() % 4 == 0) {
                regainFocus();
                tree().setFocus();
                tree().view().setCurrentItem(tree().view().topLevelItem(0));
                settle();
            } else {
                choose(place);
            }
            ui.answers.assign(4, answer);
            const NextDialog dialog([&](QDialog& asking) {
                if (name.isEmpty())
                    return click(asking, "Abbrechen");
                control<QLineEdit>(asking, "zqtbName").setText(name);
                click(asking, "Ok");
            });
            if (key == "Del")
                press(Qt::Key_Delete);
            else
                press(key == "Ctrl+C" ? Qt::Key_C : key == "Ctrl+X" ? Qt::Key_X : Qt::Key_V, Qt::ControlModifier);
            regainFocus();
            if (const std::string what = fault(); !what.empty())
                return log.fail(what);
            ui.answers.clear();
            told();
        }
        return true;
    }
};

TEST_F(TreeWalk, CutCopyPasteAndDeleteInTheProjectTree) {
    const WalkSize size = walkSize(40);
    walkEverySeed(size.seeds, [&](unsigned seed) {
        for (const QString& project : projects())
            core::removePath(path(project));
        core::makeFolder(path("Ablage"));
        newProject("Haus");
        newModule("Haus.zq3/Haus_EV.zq3", "Plan");
        closeModules();
        told();
        return run(seed, size.steps);
    });
}

}  // namespace
}  // namespace projmod
