/// The window that writes a maker to an exchange archive, reads one into the manufacturer catalogue, or takes up
/// the archives that wait in the folder of defaults, and tells what it is doing.
#pragma once

#include "platform/forms/form.h"

class QPlainTextEdit;

namespace energymod {

class CData_t_;

class frmImExport final : public forms::Dialog {
    Q_OBJECT
public:
    enum class Mode { Import, Export, Automatic };

    frmImExport(CData_t_& data, Mode mode);

    /// Asks for the archive and runs. `group` and `maker` name the maker to export. Gives the product group of
    /// the archive read or written, empty if there was none.
    static QString Init(CData_t_& data, Mode mode, const QString& group = {}, const QString& maker = {});

    void ShowAction(const QString& text);
    QString status() const;

    /// Refused: the window closes only by "Schließen", or by itself when it is done.
    void reject() override;

private:
    /// Closes the window, the one way that is not refused.
    void unload();
    QString runImport(const QString& archive);
    QString runExport(const QString& archive, const QString& group, const QString& maker);
    void runAutomatic();

    CData_t_& data_;
    Mode mode_;
    QPlainTextEdit* action_ = nullptr;
    QPushButton* close_ = nullptr;
    bool unloading_ = false;
};

/// Reads the archives that wait in the folder of defaults. One that was read, or skipped as older than the
/// catalogue's maker, is deleted; one that failed is set aside and the user told.
void ImportNeueHersteller(CData_t_& data);

}  // namespace energymod
