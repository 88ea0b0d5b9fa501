/// Writes a report to a file in one of five formats.
#pragma once

#include "platform/forms/form.h"

namespace report {
class Report;
}

namespace printout {

class frmExport : public forms::Dialog {
    Q_OBJECT
public:
    /// The user knows the export's routines under the library's name.
    static constexpr char placeName[] = "printout";

    /// The file is proposed beside the module file, under its name.
    frmExport(report::Report& Report, const QString& sModulPath, QWidget* parent = nullptr);

    /// Not while a file is being written.
    void reject() override;

private:
    void proposeFileName();
    void chooseFile();
    bool folderExists(const QString& path) const;
    bool mayOverwrite(const QString& path) const;
    /// Writes the file; a failure is shown.
    void cmdOK_Click();
    void layOutOnce();
    void setStatus(const QString& text, const QColor& color);

    report::Report& report_;
    QString modulePath_;
    forms::Options* fileType_;
    forms::LineEdit* fileName_;
    forms::Label* status_;
    bool laidOut_ = false;
    bool busy_ = false;
};

}  // namespace printout
