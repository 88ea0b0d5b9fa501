/// The `Ui` of the running program: message boxes, the error window, file dialogs and the help window.
#pragma once

#include "platform/core/ui.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace applib {

class HelpWindow;

/// Qt's own file dialog over `parent`, as `WindowUi::chooseFile` shows it: the chosen path, empty when the user
/// cancels. For a window that asks for its files itself rather than through the `Ui`.
QString askFile(QWidget* parent, const core::FileRequest& request);

class WindowUi final : public QObject, public core::Ui {
public:
    WindowUi();
    ~WindowUi() override;

    core::Answer message(const core::Message& message) override;
    /// An error raised while a widget paints is shown once the painting is over, and only once.
    void showError(const core::ErrorReport& report) override;
    QString chooseFile(const core::FileRequest& request) override;
    /// "EV" is a page, "EV#60015" a place in it, and a number alone a place in the active module's page.
    void showHelp(const QString& topic) override;
    void beep() override;
    void keepAlive() override;

private:
    QStringList paintErrors_;
    QPointer<HelpWindow> help_;
};

}  // namespace applib
