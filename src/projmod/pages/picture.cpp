/*
 * Puts a module's picture on the page, or a text in its place when there is none to show.
 */
#include "projmod/pages/picture.h"

#include "corelib/project/naming.h"
#include "platform/core/paths.h"
#include "platform/forms/picture_file.h"
#include "projmod/common/names.h"

namespace projmod {

UCPicture_t_::UCPicture_t_(QWidget* parent) : Form(parent, forms::Frame::Bare) {
    picture_ = body().fill(new forms::Picture);
    missing_ = body().fill(new forms::Label("Die Bilddatei wurde leider nicht gefunden"));
    missing_->setAlignment(Qt::AlignCenter);
    picture_->hide();
}

void UCPicture_t_::MakeUpdate(const QString& sModulPath) {
    using State = forms::PictureFile::State;
    // The picture lies in the module file's own folder and has its module name; its code is the
    // module's code with "_pic" added.
    const forms::PictureFile picture =
        forms::readPicture(modulePath(parentFolder(sModulPath), corelib::CPRFunc_t_::FileNameToModulName(sModulPath),
                                      moduleCodeOf(sModulPath) + "_pic"));
    const bool shown = picture_->show(picture);
    picture_->setVisible(shown);
    // The text tells a missing file from one that exists but cannot be shown, and is set even
    // while the label stays hidden.
    missing_->setText(picture.state == State::Missing ? "Die Bilddatei wurde leider nicht gefunden"
                                                      : "Die Bilddatei kann nicht angezeigt werden.");
    missing_->setVisible(!shown);
    // Cleared without a picture too, so a failed attempt does not leave the page waiting.
    stale_ = false;
}

}  // namespace projmod
