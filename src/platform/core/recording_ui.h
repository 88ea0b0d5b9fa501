/// A `Ui` for tests: notes what would have been shown and gives prepared answers.
#pragma once

#include "platform/core/ui.h"

#include <deque>
#include <vector>

namespace core {

class RecordingUi final : public Ui {
public:
    std::vector<Message> messages;
    std::vector<ErrorReport> errors;
    QStringList helpTopics;
    int beeps = 0;

    std::deque<Answer> answers;  ///< for the next questions; when there are none, questions are declined
    std::deque<QString> files;   ///< for the next file requests; when there are none, they are cancelled
    std::vector<FileRequest> fileRequests;

    Answer message(const Message& message) override {
        messages.push_back(message);
        return message.buttons == Buttons::Ok || answers.empty() ? decliningAnswer(message.buttons) : take(answers);
    }
    void showError(const ErrorReport& report) override { errors.push_back(report); }
    QString chooseFile(const FileRequest& request) override {
        fileRequests.push_back(request);
        return files.empty() ? QString() : take(files);
    }
    void showHelp(const QString& topic) override { helpTopics.push_back(topic); }
    void beep() override { ++beeps; }
    void keepAlive() override {}

    /// The texts of all messages and errors, one per line.
    QString shown() const {
        QStringList texts;
        for (const Message& message : messages)
            texts << message.text;
        for (const ErrorReport& error : errors)
            texts << error.description;
        return texts.join('\n');
    }

private:
    template <class T>
    static T take(std::deque<T>& queue) {
        T first = queue.front();
        queue.pop_front();
        return first;
    }
};

}  // namespace core
