#pragma once
// The editor's own message codes.
#include <SupportDefs.h>

inline constexpr uint32 kOkPressed = 'bSTR';      // the "OK" button
inline constexpr uint32 kCancelPressed = 'bEND';  // the "Cancel" button
// Carried by every text field, check box and menu item of the pages; nothing handles it.
inline constexpr uint32 kFieldMessage = 'defM';
// Posted by the window to itself when reading the resource file stopped at an error, so
// that the user is told once the window is shown.
inline constexpr uint32 kReadStopped = 'rSTP';
// Sent when the user asks for a blank image for a drive's path field.
inline constexpr uint32 kBlankImageA = 'nImA';
inline constexpr uint32 kBlankImageB = 'nImB';
inline constexpr uint32 kBlankImageC = 'nImC';
// Sent by a path field each time the user changes its text, so that its mark is checked
// again; posted by the window to itself to check every path field once it is shown.
inline constexpr uint32 kPathEdited = 'pEdt';
inline constexpr uint32 kCheckPaths = 'pChk';
// Posted when the path checks have answers for the window to show.
inline constexpr uint32 kPathsChecked = 'pAns';
// Sent when the user takes Drive C's suggestion of its image's size.
inline constexpr uint32 kUseImageSize = 'uSiz';
