#pragma once
// The editor's own message codes.
#include <SupportDefs.h>

inline constexpr uint32 kOkPressed = 'bSTR';      // the "OK" button
inline constexpr uint32 kCancelPressed = 'bEND';  // the "Cancel" button
// Carried by every text field, check box and menu item of the pages; nothing handles it.
inline constexpr uint32 kFieldMessage = 'defM';
