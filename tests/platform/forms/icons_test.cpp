#include "platform/forms/icons.h"

#include <gtest/gtest.h>

#include <QImage>

namespace forms {
namespace {

// The suite's icons read their drawing once; they must draw it as Qt's own reading of the file does.
TEST(Icons, DrawAsTheFileReadDirectlyInEveryModeAndSize) {
    const QIcon direct(":/forms/icons/folder.svg");
    const QIcon deferred = icon("folder");
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Selected})
        for (const int size : {16, 24, 48}) {
            EXPECT_EQ(deferred.actualSize({size, size}, mode), direct.actualSize({size, size}, mode)) << size;
            EXPECT_EQ(deferred.pixmap(size, mode).toImage(), direct.pixmap(size, mode).toImage()) << mode << size;
        }
    const QPixmap sharp = deferred.pixmap({24, 24}, 2.0);
    EXPECT_EQ(sharp.toImage(), direct.pixmap({24, 24}, 2.0).toImage());
    EXPECT_EQ(sharp.deviceIndependentSize(), QSizeF(24, 24));
    EXPECT_TRUE(icon("no such picture").isNull());
}

}  // namespace
}  // namespace forms
