/// The processing status of the module files: of one project, and of all projects in a folder.
#pragma once

#include "datalink/source/source_types.h"
#include "uikit/form/form.h"

namespace gridctl {
class CGridctlCtrl;
}

namespace projmod {

/// What both overviews show. A file that cannot be read is left out and named in a message.
class StatusTable : public uikit::Form {
    Q_OBJECT
public:
    void FreeCM();

protected:
    StatusTable(const QString& name, QWidget* parent);
    void showRows(std::vector<datalink::RowValues> rows);

private:
    /// The name column is never narrower than its widest name.
    void keepNamesWhole(const std::vector<datalink::RowValues>& rows);
    void fitColumns();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void decorate(int col, int row);

    gridctl::CGridctlCtrl* grid_;
    datalink::DatasourcePtr rows_;
    std::shared_ptr<const QFont> bold_;
    int namesWidth_ = 0;  ///< px
};

class Projektuebersicht final : public StatusTable {
    Q_OBJECT
public:
    explicit Projektuebersicht(QWidget* parent = nullptr);

    /// Whether the page waits to be filled.
    bool ZqDsNotUpdate() const { return stale_; }
    void setZqDsNotUpdate(bool stale) { stale_ = stale; }
    /// Shows its failures itself.
    void CreateCM(const QString& sProjPath);

private:
    bool stale_ = false;
};

class ProjUSichtUAlleProj final : public StatusTable {
    Q_OBJECT
public:
    explicit ProjUSichtUAlleProj(QWidget* parent = nullptr);

    const QString& Folder() const { return folder_; }
    /// False, after a message, if there is nothing to show. It leaves no database open.
    bool CreateCM(const QString& sFolder);

private:
    QString folder_;
};

}  // namespace projmod
