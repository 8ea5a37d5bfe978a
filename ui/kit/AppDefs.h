#pragma once
// Message codes the kit itself sends.
#include "SupportDefs.h"

inline constexpr uint32 B_QUIT_REQUESTED = '_QRQ';
inline constexpr uint32 B_READY_TO_RUN = '_RTR';
inline constexpr uint32 B_ABOUT_REQUESTED = '_ABR';
