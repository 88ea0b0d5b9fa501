#include "projmod/pages/picture.h"

#include "corelib/project/naming.h"
#include "platform/core/paths.h"
#include "projmod/common/names.h"

#include <QImageReader>

namespace projmod {

UCPicture_t_::UCPicture_t_(QWidget* parent) : Form(parent, forms::Frame::Bare) {
    picture_ = body().fill(new forms::Picture);
    missing_ = body().fill(new forms::Label("Die Bilddatei wurde leider nicht gefunden"));
    missing_->setAlignment(Qt::AlignCenter);
    picture_->hide();
}

void UCPicture_t_::MakeUpdate(const QString& sModulPath) {
    QImageReader file(
        core::resolvePath(modulePath(parentFolder(sModulPath), corelib::CPRFunc_t_::FileNameToModulName(sModulPath),
                                     moduleCodeOf(sModulPath) + "_pic")));
    file.setDecideFormatFromContent(true);
    const QImage image = file.read();
    picture_->setImage(image);
    picture_->setVisible(!image.isNull());
    missing_->setVisible(image.isNull());
    stale_ = false;
}

}  // namespace projmod
