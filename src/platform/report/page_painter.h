/// Replays the display items of a page on a screen, a printer or a PDF.
#pragma once

#include "platform/report/document.h"

class QPainter;

namespace report {

/// The painter's unit is the twip, and its origin the corner of the paper.
void paintPage(QPainter& painter, const Page& page);
void paintItem(QPainter& painter, const Item& item);

/// The part `area` of the page on white.
QImage renderPage(const Page& page, const Box& area, double dotsPerInch);

}  // namespace report
