#pragma once
// The icon window managers show for every window of the program (title bar, task list,
// window switcher).

namespace kit::fltk {

// Makes the program's embedded icon the one of every window shown from now on.
void UseProgramIcon();

}  // namespace kit::fltk
