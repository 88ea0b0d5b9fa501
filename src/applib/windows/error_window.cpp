#include "applib/windows/error_window.h"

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
}

}  // namespace

ErrDialog::ErrDialog(const core::ErrorReport& report) : Dialog("Talvero") {
    setMinimumWidth(560);
    body().label("In diesem Berechnungsmodul ist folgendes undefinierte Ereignis aufgetreten:");
    addText(body(), "ZqError", report.description, 6);
    body().label("Wiederholen Sie den Vorgang. Wenn diese Meldung bei gleicher Vorgehensweise wieder erscheint, so "
                 "wenden Sie sich bitte an den Support von Talvero. ");

    details_ = body().section();
    details_.edit("Programmteil:", report.file)->setReadOnly(true);
    details_.edit("Zeile:", report.line)->setReadOnly(true);
    details_.edit("Stand vom:", report.date)->setReadOnly(true);
    details_.label("Fehlerliste:");
    details_.list()->addItems(report.errorList);
    details_.label("Nähere SystemInformation:");
    addText(details_, "ZqSysInfo", report.systemInfo, 3);
    details_.setVisible(false);

    moreInfo_ = addButton("weitere Informationen", [this] { showOpened(); });
    ok_ = addOk("Ok");
    ok_->setFocus();
    if (report.big)
        showOpened();
}

void ErrDialog::showOpened() {
    details_.setVisible(true);
    ok_->setFocus();
    moreInfo_->setEnabled(false);
    adjustSize();
}

}  // namespace applib
