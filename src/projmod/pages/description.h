/// The page with the description of a project or of a module file.
#pragma once

#include "projmod/pages/record_page.h"

namespace projmod {

class Beschreibung final : public RecordPage {
    Q_OBJECT
public:
    explicit Beschreibung(QWidget* parent = nullptr);

    void SetRS(const corelib::RecordsetPtr& rs);
};

}  // namespace projmod
