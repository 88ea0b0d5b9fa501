/// The dialog in which the user makes, renames and deletes tool bars of his own and finds the commands, by
/// category, that he drags onto any tool bar. It stays open beside the window whose bars it customises.
#pragma once

#include <QDialog>

#include <optional>

class QLabel;
class QListWidget;
class QPushButton;
class QToolBar;

namespace forms {

class BarView;
class CommandList;

/// What a command dragged from the dialog carries: the tool's name.
inline constexpr const char* commandFormat = "application/x-omnivar-bar-command";

struct CommandCategory {
    QString caption;
    QList<QAction*> tools;
};

class CustomiseDialog final : public QDialog {
public:
    CustomiseDialog(BarView& view, QWidget* parent);

private:
    QWidget* makeToolBarsPage();
    QWidget* makeCommandsPage();
    void listToolBars(const QToolBar* current);
    QToolBar* currentToolBar() const;
    void enableButtons();
    /// Null when the user cancels.
    std::optional<QString> askName(const QString& title, const QToolBar* renamed);
    void addToolBar();
    void renameToolBar();
    void deleteToolBar();
    void resetToolBar();
    void listCommands(int category);
    void describe();

    BarView& view_;
    std::vector<CommandCategory> categories_;
    QListWidget* toolBars_ = nullptr;
    QPushButton* rename_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* reset_ = nullptr;
    QListWidget* categoryList_ = nullptr;
    CommandList* commands_ = nullptr;
    QLabel* description_ = nullptr;
};

}  // namespace forms
