/// Makes the net window (the view with its status bar and the members and events through which a host drives it)
/// the 3D window that programs create by the class name "pipecalc.Zq3dWin". The calculation library knows no
/// widgets, so the view's library installs itself there; a program does it once at its start.
#pragma once

namespace netview {

void installNetWindowClass();

}  // namespace netview
