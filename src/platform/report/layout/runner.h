/// Walks through the bands of a report, raises their events, and fills a document with the result.
#pragma once

namespace report {

class Report;
struct Document;

void layOut(Report& report, Document& document);

}  // namespace report
