// The drawing export of a net tells in its header how far the drawing reaches: a CAD program that zooms to the
// header's extents on opening shows the whole net, not an empty or inverted window.
#include "random_edits.h"

#include <QFile>
#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

class DxfExtents : public netview_tests::RandomEdits {
protected:
    struct Written {
        std::array<double, 3> extMin{}, extMax{};
        /// The x and y of every point of every LINE, POINT and TEXT.
        std::vector<std::array<double, 2>> points;
        int entities = 0;
    };

    Written exported() {
        EXPECT_TRUE(view().link().exportDxf());
        QFile file(base + "_rc.dxf");
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        Written out;
        QString variable, entity;
        bool entities = false;
        double x = 0;
        for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
            const int code = lines[i].trimmed().toInt();
            const QByteArray value = lines[i + 1].trimmed();
            if (code == 2 && value == "ENTITIES")
                entities = true;
            if (code == 9)
                variable = QString::fromLatin1(value);
            if (code == 0) {
                entity = QString::fromLatin1(value);
                out.entities += entities && (entity == "LINE" || entity == "POINT" || entity == "TEXT");
            }
            if (!entities && (variable == "$EXTMIN" || variable == "$EXTMAX") && code >= 10 && code <= 30 &&
                code % 10 == 0)
                (variable == "$EXTMIN" ? out.extMin : out.extMax)[std::size_t(code / 10 - 1)] = value.toDouble();
            const bool drawn = entities && (entity == "LINE" || entity == "POINT" || entity == "TEXT");
            if (drawn && (code == 10 || code == 11))
                x = value.toDouble();
            if (drawn && (code == 20 || code == 21))
                out.points.push_back({x, value.toDouble()});
        }
        return out;
    }
};

TEST_F(DxfExtents, TheHeaderEnclosesEveryEntityOfTheExampleNet) {
    for (const char* suffix : {"_rcd.zq3", "_rc_pic.zq3", "_rcf.zq3"}) {
        const QString path = folder.filePath(QStringLiteral("beispiel") + suffix);
        ASSERT_TRUE(QFile::copy(QStringLiteral(":/netview_tests/stored_bytes/example") + suffix, path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
    open("beispiel");
    ASSERT_FALSE(netElements().empty());

    const Written written = exported();
    ASSERT_GT(written.entities, 10);
    // Both corners are set and span the drawing: the unset box (1e20 up to -1e20) would be inverted.
    EXPECT_LT(written.extMin[0], written.extMax[0]);
    EXPECT_LT(written.extMin[1], written.extMax[1]);
    EXPECT_LT(std::abs(written.extMin[0]), 1e6);
    EXPECT_LT(std::abs(written.extMax[1]), 1e6);
    // Written with six decimals, the corners may lie half a unit of the last one inside a point.
    constexpr double written6 = 0.5e-6;
    std::array<double, 2> low{1e20, 1e20}, high{-1e20, -1e20};
    for (const auto& p : written.points) {
        for (std::size_t k = 0; k < 2; ++k) {
            EXPECT_GE(p[k], written.extMin[k] - written6);
            EXPECT_LE(p[k], written.extMax[k] + written6);
            low[k] = std::min(low[k], p[k]);
            high[k] = std::max(high[k], p[k]);
        }
    }
    // And they are the drawing's own, not a box drawn wide: the lines and texts reach them, up to a text's height.
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_NEAR(written.extMin[k], low[k], 1.0);
        EXPECT_NEAR(written.extMax[k], high[k], 1.0);
    }
}

}  // namespace
