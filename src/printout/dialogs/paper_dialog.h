/// Asks for the paper of a printer and the orientation of the pages.
#pragma once

class QPrinter;
class QWidget;

namespace printout {

/// True if the user has confirmed; the printer then has the chosen paper. A printer of the system brings its own
/// dialog; for the one that writes PDF files, which that dialog does not serve, a small one asks for the size of
/// the paper and its orientation and keeps the margins.
bool choosePaper(QPrinter& printer, QWidget* parent);

}  // namespace printout
