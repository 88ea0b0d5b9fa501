/// The print preview. Its pages appear while the report runs; closing it meanwhile cancels the run.
#pragma once

#include "printout/preview/page_view.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPrinter;
class QSpinBox;
class QSplitter;
class QToolBar;
class QTreeWidget;

namespace report {
class Report;
}

namespace printout {

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    PreviewWindow(report::Report& report, QPrinter& printer);

    /// Runs the report and waits until the window is closed. A failure of the report is passed on.
    void ShowForm();
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addTool(const QString& icon, const QString& caption, const QString& tip, std::function<void()> action);
    void addDocumentTools();
    void addZoomTools();
    void addPagingTools();

    void runReport();
    void showNewPages();
    void addToContents(const report::ContentsEntry& entry);
    void updateTools();
    /// Where the window is too narrow for every caption, "Zurück", "Vorwärts" and then "Drucken..." show their
    /// icons alone, so that no tool is hidden behind the bar's extension button.
    void fitTools();
    /// Widens the contents as far as two fifths of the window, so that its entries show whole.
    void fitContents();
    /// The width of the widest entry shown, or of the heading.
    int contentsNeed() const;
    /// The heading spans the pane; an entry wider than the pane is still shown whole, and the pane scrolls.
    void spanContents();

    /// Goes there, and lets "Zurück" return.
    void jumpTo(const Place& place);
    void retrace(std::vector<Place>& from, std::vector<Place>& to);
    void takeZoomText();
    void findNext();
    void copyPage();
    void print();

    report::Report& report_;
    QPrinter& printer_;
    QToolBar* tools_;
    QTreeWidget* contents_;
    PageView* view_;
    QSplitter* panes_;
    QLineEdit* search_ = nullptr;
    QComboBox* zoom_ = nullptr;
    QSpinBox* pageNumber_ = nullptr;
    QAction* print_ = nullptr;
    QAction* previous_ = nullptr;
    QAction* next_ = nullptr;
    QAction* back_ = nullptr;
    QAction* forward_ = nullptr;

    bool running_ = false;
    std::exception_ptr failure_;
    std::size_t listedEntries_ = 0;
    std::vector<Place> behind_;
    std::vector<Place> ahead_;
    std::pair<int, int> lastFound_{-1, -1};  ///< page and item
};

}  // namespace printout
