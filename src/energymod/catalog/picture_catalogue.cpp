#include "energymod/catalog/picture_catalogue.h"

#include "corelib/project/environment.h"
#include "energycalc/databases.h"
#include "energymod/catalog/button_row.h"
#include "energymod/hub/data_hub.h"
#include "platform/core/paths.h"
#include "platform/forms/picture_file.h"
#include "uikit/grid/grid.h"
#include "uikit/helpers/errors.h"

#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QShortcut>

namespace energymod {
namespace {

using Col = uikit::GridColumn;
constexpr char listName[] = "zqKatalog";
const QStringList pictureSuffixes{"wmf", "jpg", "bmp"};
const QString cannotShowPicture = "Die Bilddatei kann nicht angezeigt werden.";

}  // namespace

QString plantPictureFolder() {
    return core::joinPath(corelib::ZqPaths().ProgPath(), "EV");
}

QStringList plantPictures(const QString& folder) {
    QStringList names;
    for (const QFileInfo& file : QDir(core::resolvePath(folder)).entryInfoList(QDir::Files, QDir::Unsorted))
        if (pictureSuffixes.contains(file.suffix(), Qt::CaseInsensitive))
            names << file.fileName();
    std::ranges::stable_sort(names,
                             [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

QSize shownPictureSize(QSize picture, QSize frame) {
    if (frame.width() <= 0 || frame.height() <= 0 || picture.isEmpty())
        return picture;
    const double k = std::min(double(frame.width() - picture.width()) / frame.width(),
                              double(frame.height() - picture.height()) / frame.height());
    // A picture twice as large as the frame or more would vanish by that rule; it is fitted in instead.
    if (1 + k <= 0)
        return picture.scaled(frame, Qt::KeepAspectRatio);
    return {static_cast<int>(std::lround(picture.width() * (1 + k))),
            static_cast<int>(std::lround(picture.height() * (1 + k)))};
}

frmBilderKatalog::frmBilderKatalog(const QString& current)
    : Dialog("frmBilderKatalog", "Anlagenbilder"), folder_(plantPictureFolder()), name_(current) {
    setObjectName("frmBilderKatalog");
    list_ = body().grid(listName, {Col::text("Bezeichnung", {.field = "Name", .maxChars = 60, .width = 666})},
                        {.AllowAddNew = false, .AllowUpdate = false, .AllowDelete = false});
    list_->setMinimumHeight(160);
    picture_ = body().fill(new QLabel(body().widget()), 2);
    picture_->setObjectName("picSchema");
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setMinimumHeight(220);
    QPushButton* close = addButton("Schliessen", [this] { reject(); });
    QPushButton* take = addOk("Übernehmen");
    placeButtons({close, take, nullptr, addHelp()});
    rows_ = uikit::tableFor(*list_);
    bind({rows_});
    fillPictureList();
    connect(list_, &uikit::Grid::OnRowChange, this, core::handler([this] { refreshForm(); }));
    connect(list_, &uikit::Grid::OnDClicked, this, [this] { accept(); });
    connect(list_, &uikit::Grid::zqError, this,
            [this](corelib::ZqErrorKind_t_ kind, const corelib::CZqErrObject& error) {
                uikit::ShowErrObject(error);
                if (kind != corelib::ZqErrorKind_resume)
                    reject();
            });
    auto* reread = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(reread, &QShortcut::activated, this, [this] { fillPictureList(); });
    resize(640, 540);
}

frmBilderKatalog::~frmBilderKatalog() {
    list_->disconnect(this);
}

QString frmBilderKatalog::InitForm(const QString& current) {
    QString chosen = current;
    core::guarded([&] {
        frmBilderKatalog dialog(current);
        if (dialog.run())
            chosen = dialog.chosen();
        dialog.cm().Free();
    });
    return chosen;
}

void frmBilderKatalog::fillPictureList() {
    names_ = QStringList{noPlantPicture} + plantPictures(folder_);
    std::vector<datalink::RowValues> rows;
    for (const QString& name : names_)
        rows.push_back({name});
    rows_->SetVariantArray(rows);
    list_->ZqRedrawAll({.bEventRowChange = false, .otherRows = true});
    refreshForm();
}

void frmBilderKatalog::showEvent(QShowEvent* event) {
    Dialog::showEvent(event);
    if (name_.isEmpty())
        return;
    for (int row = 0; row < names_.size(); ++row) {
        if (names_[row].trimmed().compare(name_, Qt::CaseInsensitive) == 0) {
            list_->ZqRedrawAll({.CurrentRow = row});
            break;
        }
    }
    refreshForm();
}

void frmBilderKatalog::refreshForm() {
    const int row = list_->GetCurrentZqDsRow();
    if (row < 0 || row >= names_.size())
        return;
    const QString file = core::joinPath(folder_, names_[row]);
    if (row == 0 || !core::fileExists(file)) {
        picture_->setPixmap(QPixmap());
        return;
    }
    const forms::PictureFile picture = forms::readPicture(core::resolvePath(file));
    if (picture.state != forms::PictureFile::State::Shown) {
        picture_->setText(cannotShowPicture);
        return;
    }
    // A drawing is drawn anew at the size it is shown in, so that its lines stay sharp.
    const QSize size = shownPictureSize(picture.image.size(), picture_->size());
    const QImage image =
        picture.svg.isEmpty() ? picture.image : forms::readPicture(core::resolvePath(file), size).image;
    picture_->setPixmap(QPixmap::fromImage(image).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

bool frmBilderKatalog::apply() {
    const int row = list_->GetCurrentZqDsRow();
    if (row < 0 || row >= names_.size())
        return false;
    name_ = names_[row].trimmed();
    return true;
}

void addPicToAnlage(CData_t_& data, bool catalogue) {
    corelib::IZqRecordset& variant = *data.Variante(catalogue ? corelib::ZqDbKind_Catalog : corelib::ZqDbKind_Project);
    const QString column = catalogue ? "Bild" : "sFileName";
    if (!variant.Ok())
        return;
    const QString old = variant.text(column);
    const QString chosen = frmBilderKatalog::InitForm(old);
    if (!old.isEmpty() && chosen.compare(old, Qt::CaseInsensitive) == 0)
        return;
    variant.transact([&] {
        variant.setValue(column, chosen);
        variant.update();
    });
}

}  // namespace energymod
