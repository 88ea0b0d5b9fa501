/// Shows the help pages, which are the HTML files of resources/help.
#pragma once

#include <QTextBrowser>

namespace applib {

class HelpWindow : public QTextBrowser {
public:
    explicit HelpWindow(QWidget* owner);

    /// The file that holds `page`, whether or not it exists.
    static QString pageFile(const QString& page);
    static bool hasPage(const QString& page);

    /// `place` is an anchor of the page; without one that exists, the page shows from its top.
    void showPage(const QString& page, const QString& place);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace applib
