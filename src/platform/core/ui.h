/// How code without widgets talks to the user. The host installs windows; tests record and answer.
#pragma once

#include <QString>
#include <QStringList>

namespace core {

enum class Icon { None, Information, Question, Warning, Critical };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Answer { Ok, Cancel, Abort, Retry, Ignore, Yes, No };

struct Message {
    QString text;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    int defaultButton = 0;  ///< counted in the order that the name of `buttons` gives
    QString title = "Talvero";
};

/// What the error window shows.
struct ErrorReport {
    QString description;
    QString file;  ///< source file, or the name of the error's source
    QString line;
    QString date;  ///< build date and time
    QStringList errorList;
    QString systemInfo;
    bool big = false;  ///< open with the details showing
};

struct FileRequest {
    enum class Kind { Open, Save, Folder };
    Kind kind = Kind::Open;
    QString title;
    QString start;   ///< folder, or proposed file
    QString filter;  ///< "Archive (*.zqz);;Alle Dateien (*)"
    QString defaultSuffix;
    /// Open: the name typed need not be a file that is there, as where a name means more than one file; the caller
    /// reads it and refuses what it cannot open.
    bool anyName = false;
};

class Ui {
public:
    virtual ~Ui() = default;

    virtual Answer message(const Message& message) = 0;
    virtual void showError(const ErrorReport& report) = 0;
    /// The chosen path; empty when the user cancels.
    virtual QString chooseFile(const FileRequest& request) = 0;
    /// Opens the help page of a module or topic, such as "EV".
    virtual void showHelp(const QString& topic) = 0;
    virtual void beep() = 0;
    /// Lets windows repaint during a long operation, without taking input.
    virtual void keepAlive() = 0;

    void inform(const QString& text) { message({text, Icon::Information}); }
    void warn(const QString& text) { message({text, Icon::Warning}); }
    void fail(const QString& text) { message({text, Icon::Critical}); }
    bool confirm(const QString& text) { return message({text, Icon::Question, Buttons::YesNo}) == Answer::Yes; }
};

/// The installed `Ui`. Until there is one, texts go to the standard error stream and questions are declined.
Ui& ui();

/// Installs a `Ui` for its own lifetime.
class UiScope {
public:
    explicit UiScope(Ui& ui);
    ~UiScope();
    UiScope(const UiScope&) = delete;
    UiScope& operator=(const UiScope&) = delete;

private:
    Ui* previous_;
};

/// The answer that changes nothing, as given by closing the box.
Answer decliningAnswer(Buttons buttons);

}  // namespace core
