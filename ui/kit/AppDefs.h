#pragma once
// Message codes the kit itself sends.
#include "ui/kit/SupportDefs.h"

inline constexpr uint32 B_QUIT_REQUESTED = '_QRQ';
inline constexpr uint32 B_READY_TO_RUN = '_RTR';
inline constexpr uint32 B_ABOUT_REQUESTED = '_ABR';
// The window has the keyboard again, back from another program: what it shows of the
// world (files, say) may want another look.
inline constexpr uint32 B_WINDOW_ACTIVATED = '_ACT';
