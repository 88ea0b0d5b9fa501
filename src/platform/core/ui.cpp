#include "platform/core/ui.h"

#include <iostream>
#include <utility>

namespace core {
namespace {

class ConsoleUi final : public Ui {
public:
    Answer message(const Message& message) override {
        std::cerr << message.text.toStdString() << '\n';
        return decliningAnswer(message.buttons);
    }
    void showError(const ErrorReport& report) override { std::cerr << report.description.toStdString() << '\n'; }
    QString chooseFile(const FileRequest&) override { return {}; }
    void showHelp(const QString&) override {}
    void beep() override {}
    void keepAlive() override {}
};

Ui* installed = nullptr;

}  // namespace

Ui& ui() {
    static ConsoleUi console;
    return installed ? *installed : console;
}

UiScope::UiScope(Ui& ui) : previous_(std::exchange(installed, &ui)) {}

UiScope::~UiScope() {
    installed = previous_;
}

Answer decliningAnswer(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo: return Answer::No;
    case Buttons::AbortRetryIgnore: return Answer::Abort;
    default: return Answer::Cancel;
    }
}

}  // namespace core
