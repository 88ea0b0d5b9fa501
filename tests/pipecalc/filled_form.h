/// An element's data form as the editor fills it, for tests that read what the form shows.
#pragma once

#include "bldmodel/document/data_container.h"
#include "datalink/source/datasource.h"
#include "pipecalc/elements/element_base.h"
#include "pipecalc/net/mask_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace pipecalc_tests {

/// A source of `columns` text columns and two rows, the shape in which the form hands its values over.
inline std::unique_ptr<datalink::CZQCMDatasource> formSource(int columns) {
    std::vector<datalink::ColumnSettings> settings(std::size_t(columns), {.type = datalink::TypA});
    auto s = std::make_unique<datalink::CZQCMDatasource>(std::move(settings), datalink::dstVariantArray);
    s->InitVariantArray(2, false);
    return s;
}

/// The common and the kind's own part of the form, filled from one element.
struct FilledForm {
    FilledForm(pipecalc::RcElementsABC_t_& e, bldmodel::ZqDataContainer_t_& container) {
        bldmodel::ZqMaskPair_t_ pair{common.get(), specific.get()};
        e.copyMaskData(&container, &pair, true, 0, nullptr);
        layout = pipecalc::describeMask(e, container);
    }

    /// What the kind's own part shows under `label`; a form without that row fails the test and shows nothing.
    core::Variant shown(const QString& label) const {
        const auto at = std::ranges::find(layout.specific, label, &pipecalc::RcMaskColumn::label);
        EXPECT_NE(at, layout.specific.end()) << label.toStdString();
        return at == layout.specific.end() ? core::Variant() : specific->VA(at->column, at->row);
    }

    std::unique_ptr<datalink::CZQCMDatasource> common = formSource(8);
    std::unique_ptr<datalink::CZQCMDatasource> specific = formSource(40);
    pipecalc::RcMaskLayout layout;
};

}  // namespace pipecalc_tests
