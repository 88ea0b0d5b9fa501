#include "applib/windows/error_window.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace applib {
namespace {

void addText(const forms::Panel& panel, const char* name, const QString& text, int lines) {
    QPlainTextEdit* area = panel.textArea({}, lines);
    area->setObjectName(name);
    area->setPlainText(text);
    area->setReadOnly(true);
    // As many lines as asked for and no more: a taller area would only leave the window an empty band below the
    // texts.
    area->setFixedHeight(area->minimumHeight());
}

}  // namespace

ErrDialog::ErrDialog(const core::ErrorReport& report) : Dialog("Talvero") {
    setMinimumWidth(560);
    body().label("In diesem Berechnungsmodul ist folgendes undefinierte Ereignis aufgetreten:");
    addText(body(), "ZqError", report.description, 6);
    body().label("Wiederholen Sie den Vorgang. Wenn diese Meldung bei gleicher Vorgehensweise wieder erscheint, so "
                 "wenden Sie sich bitte an den Support von Talvero. ");

    details_ = body().section();
    for (const auto& [name, caption, text] :
         {std::tuple("ZqFile", "Programmteil:", report.file), std::tuple("ZqLine", "Zeile:", report.line),
          std::tuple("ZqDate", "Stand vom:", report.date)}) {
        QLineEdit* field = details_.edit(caption, text);
        field->setObjectName(name);
        field->setReadOnly(true);
    }
    details_.label("Fehlerliste:");
    QListWidget* errors = details_.list();
    errors->setObjectName("ZqErrList");
    errors->addItems(report.errorList);
    details_.label("Nähere SystemInformation:");
    addText(details_, "ZqSysInfo", report.systemInfo, 3);
    details_.setVisible(false);

    // Neither button is pressed by Enter or Escape from elsewhere: an error is acknowledged by a deliberate click.
    moreInfo_ = addButton("weitere Informationen", [this] { showOpened(); });
    moreInfo_->setObjectName("MoreInfo");
    ok_ = addButton("Ok", [this] { accept(); });
    ok_->setObjectName("Ok");
    for (QPushButton* button : {moreInfo_, ok_})
        button->setAutoDefault(false);
    ok_->setFocus();
    if (report.big)
        showOpened();
}

void ErrDialog::setVisible(bool visible) {
    Dialog::setVisible(visible);
    if (!visible)
        return;
    // Ok first, so that it has the focus, then the details from the top.
    QWidget* previous = ok_;
    for (const char* name : {"MoreInfo", "ZqError", "ZqFile", "ZqLine", "ZqDate", "ZqErrList", "ZqSysInfo"}) {
        QWidget* next = findChild<QWidget*>(name);
        setTabOrder(previous, next);
        previous = next;
    }
}

void ErrDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        return event->accept();
    Dialog::keyPressEvent(event);
}

void ErrDialog::showOpened() {
    details_.setVisible(true);
    ok_->setFocus();
    moreInfo_->setEnabled(false);
    adjustSize();
}

}  // namespace applib
