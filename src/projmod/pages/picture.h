/// The page with the picture that a module leaves beside its file.
#pragma once

#include "platform/forms/form.h"

namespace projmod {

class UCPicture_t_ final : public forms::Form {
    Q_OBJECT
public:
    explicit UCPicture_t_(QWidget* parent = nullptr);

    /// Whether the page waits for its picture.
    bool PicNoUpdate() const { return stale_; }
    void setPicNoUpdate(bool stale) { stale_ = stale; }
    void MakeUpdate(const QString& sModulPath);

private:
    forms::Picture* picture_;
    forms::Label* missing_;
    bool stale_ = false;
};

}  // namespace projmod
