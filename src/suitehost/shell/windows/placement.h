/// The main window's place on the screen, kept in the section "Start" of the user's ini file.
#pragma once

class QWidget;

namespace suitehost {

/// Maximises the window if nothing is remembered or the place lies off every screen.
void restorePlacement(QWidget& window);
void savePlacement(const QWidget& window);

}  // namespace suitehost
