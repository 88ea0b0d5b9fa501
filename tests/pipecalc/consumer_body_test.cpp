/// A consumer's body read from a net text stands at its connections, also where the text does not say where.
#include "pipecalc/automation/exchange/asc_text.h"
#include "pipecalc/automation/objects/asc_net.h"
#include "pipecalc/automation/objects/element_object.h"
#include "pipecalc/elements/element_base.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/elements/shapes.h"

#include <QRegularExpression>

#include <array>

#include <gtest/gtest.h>

using namespace pipecalc;

namespace {

/// A radiator of 1 m × 0.1 m × 0.6 m whose corner stands `x` m along the net, its connections on its ends 0.1 m up.
CRc3dElem_t_ radiatorAt(double x) {
    CRc3dElem_t_ radiator(RcElem_RHK);
    radiator.putId(7);
    radiator.PutXbase(1, 0, 0);
    radiator.PutYbase(0, 1, 0);
    radiator.PutOpenPos(0, x, 0.05, 0.1);
    radiator.PutOpenPos(1, x + 1, 0.05, 0.1);
    radiator.setCubePos(x, 0, 0);
    dynamic_cast<ZqCubeLikeABC_t_&>(radiator.element()).CubeSize = corelib::ZqVectorLong_t_(2000, 200, 1200);
    return radiator;
}

QByteArray written(CRc3dElem_t_& element) {
    ZQ_writeAsc_t_ writer(ascHeaderText, ascVersion);
    writeAscNet(writer, {}, {&element.element()});
    return QByteArray::fromStdString(writer.text());
}

/// The body's corner in metres as read back from the text.
std::array<double, 3> bodyOf(const QByteArray& text) {
    ZQ_readAsc_t_ reader(text);
    RcAscNet net;
    EXPECT_TRUE(reader.readHeader(ascHeaderText, ascVersion) && readAscNet(reader, net)) << text.toStdString();
    if (net.elements.size() != 1)
        return {};
    const auto& at = dynamic_cast<ZqCubeLikeABC_t_&>(*net.elements[0]).CubePos;
    return {at.x / 2000.0, at.y / 2000.0, at.z / 2000.0};
}

}  // namespace

TEST(ConsumerBody, AConsumerWithoutItsPlaceStandsAtItsConnectionsAndOneAtTheOriginStaysThere) {
    static const QRegularExpression place(R"(\t*RefPos\r\n\t*\{\r\n(?:[^\r\n]*\r\n){3}\t*\}\r\n)");
    auto far = radiatorAt(40);
    auto atOrigin = radiatorAt(0);
    const QByteArray farText = written(far);
    ASSERT_TRUE(farText.contains("RefPos")) << farText.toStdString();
    ASSERT_FALSE(written(atOrigin).contains("RefPos"));
    const struct {
        const char* what;
        QByteArray text;
        std::array<double, 3> body;
    } cases[] = {
        {"as written", farText, {40, 0, 0}},
        // Dropped, the place would be the origin, 40 m from the connections: the body stands between them instead,
        // up from the lower one.
        {"without its place", QString::fromLatin1(farText).remove(place).toLatin1(), {40, 0, 0.1}},
        {"at the origin", written(atOrigin), {0, 0, 0}},
    };
    for (const auto& [what, text, body] : cases) {
        ASSERT_EQ(text.contains("RefPos"), std::string_view(what) == "as written") << what;
        const auto read = bodyOf(text);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(read[c], body[c], 1e-3) << what << " " << c;
    }
}
