/// The field above the project tree that names the current worker, and in which another is typed or chosen.
#pragma once

#include <QWidget>

class QLineEdit;

namespace projmod {

class Services;

class WorkerBox : public QWidget {
    Q_OBJECT
public:
    explicit WorkerBox(Services& services);

    /// Takes up the worker of the last run.
    void start();
    /// Nothing happens if that is the current worker.
    void ChangeBearbeiter(const QString& sKurzBez);

Q_SIGNALS:
    void aboutToChange();
    void OnChangeWorker();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeUp(const QString& shortName);
    void showCurrent();
    void takeTyped();
    void ChooseWorker();

    Services& services_;
    QLineEdit* zqtbBearbeiter;
};

}  // namespace projmod
