/*
 * Shows the built-in HTML help pages in a window of their own, after checking that the requested
 * page exists.
 */
#include "applib/windows/help_window.h"

#include "platform/core/paths.h"
#include "platform/core/ui.h"
#include "platform/forms/style.h"

#include <QFile>
#include <QKeyEvent>

namespace applib {

HelpWindow::HelpWindow(QWidget* owner) : QTextBrowser(owner) {
    setWindowFlag(Qt::Window);
    // Closing deletes the object, so it must be created with new and not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // An open help window does not keep the application running.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle("Talvero Omnivar - Hilfe");
    resize(680, 640);
    document()->setDocumentMargin(20);
    document()->setDefaultStyleSheet(
        QString("h1, h2, a { color: %1 } td { padding: 2px 16px 2px 0 }").arg(forms::colors::accent.name()));
}

QString HelpWindow::pageFile(const QString& page) {
    return ":/applib/help/" + page.toLower() + ".html";
}

bool HelpWindow::hasPage(const QString& page) {
    return core::isPlainName(page) && QFile::exists(pageFile(page));
}

void HelpWindow::showPage(const QString& page, const QString& place) {
    const QString file = pageFile(page);
    if (!hasPage(page)) {
        core::ui().fail("Finde die Hilfedatei\r\n" + file + "\r\nnicht.");
        return;
    }
    // QFile reads ":/applib/help/product.html", but a URL needs the scheme in front:
    // "qrc:/applib/help/product.html".
    setSource(QUrl("qrc" + file));
    show();
    // The anchor is searched in the loaded page, so this must follow setSource.
    scrollToAnchor(place);
    raise();
    activateWindow();
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QTextBrowser::keyPressEvent(event);
}

}  // namespace applib
