/*
 * Shows a maximized main window with one menu and ends the process once it has been painted.
 */
#include "end_when_painted.h"

#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const EndWhenPainted end("QMainWindow");
    QMainWindow window;
    window.menuBar()->addMenu("Projekt");
    window.showMaximized();
    return QApplication::exec();
}
