/// The dialog "Importieren von Datensätzen nach VDI 3805": lists the makers' product-data files of one folder with
/// their dates and those of the catalogue, proposes the newer ones, and reads the chosen ones into the catalogue.
#pragma once

#include "corelib/records/recordset.h"
#include "uikit/form/form.h"
#include "uikit/grid/grid.h"

namespace valvemod {

class RvData_t_;

/// The maker record of a product-data file: short name proposed, name, date as DDMMYYYY.
struct MakerRecord {
    QString shortName;
    QString name;
    QString date;
};
/// None for a file that cannot be read or has no maker record; `fault` then says why in a few words ("leer").
std::optional<MakerRecord> ReadHerstRecord(const QString& path, QString* fault = nullptr);
/// How much of one maker a catalogue or a product-data file holds.
struct MakerCounts {
    int valves = 0;    ///< sizes, the lines 700
    int articles = 0;  ///< article numbers, the lines 800
    auto operator<=>(const MakerCounts&) const = default;
};
/// What the product-data file at `path` holds; nothing for one that cannot be read.
MakerCounts countValvesInFile(const QString& path);
/// For comparing two dates given as DDMMYYYY: YYYYMMDD, or 0 for a text that is no such date.
int DatumToDays(const QString& date);

class frmImport3805_t_ final : public uikit::Dialog {
    Q_OBJECT

public:
    /// `sExt` is the extension of the files listed, without the dot.
    frmImport3805_t_(RvData_t_& data, const QString& sExt, QWidget* parent = nullptr);
    ~frmImport3805_t_() override;

    /// Modal; returns when the dialog is closed.
    void loadForm();

    // For the tests.

    /// Fills the list from the folder in the path box.
    void FillZqDsHerst();
    void setFolder(const QString& folder);
    const datalink::DatasourcePtr& rows() const { return list_; }
    void cmdEinlesen_Click();
    /// The lines of the message area, from the top.
    QStringList messages() const;
    /// Whether a line of the message area tells of a fault.
    bool isFault(int line) const;
    bool importEnabled() const;

protected:
    void reject() override;

private:
    void chooseFile();
    void InitMeldungen(bool finished);
    enum class Tone { Plain, Done, Fault };
    void addMessage(const QString& text, Tone tone = Tone::Plain);
    /// The three lines of the reading's progress, made at its first report and dropped when the file is read.
    void showProgress(const std::array<QString, 3>& texts);
    void dropProgress();
    /// What the catalogue holds of the maker.
    MakerCounts catalogueCounts(const QString& shortName) const;
    /// Asks before the maker that the catalogue holds under `shortName` is replaced by the file of `row`, and says
    /// what would be lost where the file holds less.
    bool mayOverwrite(int row, const QString& shortName) const;
    /// Reads one file; false when it was refused, which the message area then tells.
    bool importFile(int row, const QString& shortName);
    void onProgress(const QString& sHerst, int nIndexHauptI, const QString& sHauptI, int nIndexHauptII,
                    const QString& sHauptII, int lLine);

    RvData_t_& data_;
    QString extension_;
    corelib::ZqBookMark saved_;
    datalink::DatasourcePtr path_;
    datalink::DatasourcePtr list_;
    uikit::Grid* grid_ = nullptr;
    QListWidget* messages_ = nullptr;
    int progressLine_ = -1;  ///< of the first progress line, -1 while there are none
    /// Per row of the list, why its file cannot be read; empty for a file that can.
    std::vector<QString> unreadable_;
    QPushButton* cmdEinlesen_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    bool busy_ = false;
    int progressCookie_ = 0;  ///< of the receiver of the import's progress
    int column_[6] = {};
};

}  // namespace valvemod
