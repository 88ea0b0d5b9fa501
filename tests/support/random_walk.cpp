/*
 * Runs a randomised test once per seed and turns what goes wrong into test failures. Environment
 * variables choose the seeds and the number of steps, and defaults given in code stand in when
 * they are unset. A walk records each step in a log; on a fault the log reports the steps and
 * returns false, which the seed loop counts before it goes on.
 */
#include "support/random_walk.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <exception>
#include <iostream>

namespace testing_support {

std::vector<unsigned> seedsAsked(const char* variable, std::vector<unsigned> fallback) {
    const QString seeds = qEnvironmentVariable(variable).trimmed();
    if (seeds.isEmpty())
        return fallback;
    std::vector<unsigned> asked;
    if (seeds.endsWith('x')) {
        for (unsigned s = 1; s <= seeds.chopped(1).toUInt(); ++s)
            asked.push_back(s);
    } else {
        // Empty parts are dropped and blanks trimmed, so "3, 5," gives the seeds 3 and 5.
        for (const QString& s : seeds.split(',', Qt::SkipEmptyParts))
            asked.push_back(s.trimmed().toUInt());
    }
    return asked;
}

WalkSize walkSize(int steps) {
    WalkSize size{seedsAsked("OMNIVAR_RANDOM_EDIT_SEEDS", {1}), steps};
    // An unset or non-numeric variable reads as 0, which leaves `steps` as the caller gave it.
    if (const int asked = qEnvironmentVariableIntValue("OMNIVAR_RANDOM_EDITS"); asked > 0)
        size.steps = asked;
    return size;
}

bool walkEverySeed(const std::vector<unsigned>& seeds, const std::function<bool(unsigned)>& walk) {
    QStringList failed;
    for (const unsigned seed : seeds) {
        // Stays false when the walk throws, so that seed is also listed among the failed ones.
        bool held = false;
        try {
            held = walk(seed);
        } catch (const std::exception& error) {
            ADD_FAILURE() << "seed " << seed << " ended with: " << error.what();
        }
        if (!held)
            failed << QString::number(seed);
    }
    if (!failed.isEmpty())
        ADD_FAILURE() << failed.size() << " of " << seeds.size()
                      << " seeds failed: " << failed.join(", ").toStdString();
    return failed.isEmpty();
}

WalkLog::WalkLog(unsigned seed, std::string noun)
    : seed_(seed), noun_(std::move(noun)), traced_(qEnvironmentVariableIsSet("OMNIVAR_RANDOM_EDIT_TRACE")) {}

void WalkLog::add(std::string step) {
    steps_.push_back(std::move(step));
    if (traced_)
        std::cerr << "seed " << seed_ << ", " << noun_ << " " << steps_.size() << ": " << steps_.back() << std::endl;
}

bool WalkLog::fail(const std::string& what) const {
    std::string list;
    for (std::size_t i = 0; i < steps_.size(); ++i)
        list += "  " + std::to_string(i + 1) + ". " + steps_[i] + "\n";
    ADD_FAILURE() << "seed " << seed_ << ", after " << noun_ << " " << steps_.size() << ": " << what << "\n"
                  << noun_ << "s:\n"
                  << list;
    return false;
}

}  // namespace testing_support
