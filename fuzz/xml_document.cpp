// The document: loads it, then visits and edits every branch and leaf.
#include "corelib/xml/document.h"
#include "fuzz_support.h"

#include <exception>

namespace {

// Reads the leaves of the branch the document currently stands on, then calls itself for each
// child. No branch is passed along, because the position is held by the document itself.
void visit(corelib::CZqXml& xml, int depth) {
    xml.forEachLeave([](const QString&, const core::Variant& value) { value.toString(); });
    xml.leaveNumber("V");
    xml.leaveInt("V");
    xml.leaveBool("V");
    xml.getBranchCount();
    // Bounds the recursion for deeply nested input. The test follows the leaf reads, so a branch
    // at depth 65 still has its leaves read but its children are not entered.
    if (depth > 64)
        return;
    xml.forEachBranch({}, [&] {
        xml.getCurBranchName();
        xml.getCurBranchID();
        visit(xml, depth + 1);
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietUi();
    try {
        corelib::CZqXml xml;
        if (!xml.initXML(fuzz::text(data, size), 100))
            return 0;
        visit(xml, 0);
        xml.getCurBranchXML();
        // Edits need a branch to stand on; deletion comes last because the calls before it use
        // that branch.
        if (xml.takeFirstBranch()) {
            xml.copyCurBranch();
            xml.moveCurBranch(-1);
            xml.getCurBranchXML();
            xml.delCurBranch();
        }
        xml.reset();
        xml.getBranchNo(-1, {});
        corelib::CZqXml copy(xml);
        copy.getCurBranchXML();
    } catch (const std::exception&) {
    }
    return 0;
}
