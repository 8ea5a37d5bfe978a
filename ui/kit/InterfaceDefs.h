#pragma once
// Constants of the interface classes. The values are the layer's own; what matters is
// that they are distinct where they are combined.
#include "ui/kit/SupportDefs.h"

// Resizing modes.
inline constexpr uint32 B_FOLLOW_NONE = 0;
inline constexpr uint32 B_FOLLOW_LEFT = 0x0202;
inline constexpr uint32 B_FOLLOW_RIGHT = 0x0404;
inline constexpr uint32 B_FOLLOW_TOP = 0x1010;
inline constexpr uint32 B_FOLLOW_BOTTOM = 0x2020;
inline constexpr uint32 B_FOLLOW_ALL = B_FOLLOW_LEFT | B_FOLLOW_RIGHT | B_FOLLOW_TOP | B_FOLLOW_BOTTOM;

// View flags.
inline constexpr uint32 B_FULL_UPDATE_ON_RESIZE = 0x80000000u;
inline constexpr uint32 B_WILL_DRAW = 0x20000000u;
inline constexpr uint32 B_FRAME_EVENTS = 0x04000000u;
inline constexpr uint32 B_NAVIGABLE = 0x02000000u;
inline constexpr uint32 B_NAVIGABLE_JUMP = 0x01000000u;

// Window types, flags and workspaces.
enum window_type { B_TITLED_WINDOW = 1, B_MODAL_WINDOW = 3 };
inline constexpr uint32 B_NOT_RESIZABLE = 0x00000002u;
inline constexpr uint32 B_CURRENT_WORKSPACE = 0;

enum alignment { B_ALIGN_LEFT, B_ALIGN_RIGHT, B_ALIGN_CENTER };
enum menu_layout { B_ITEMS_IN_ROW, B_ITEMS_IN_COLUMN };
// Widths of alert buttons and of tabs.
enum button_width { B_WIDTH_AS_USUAL, B_WIDTH_FROM_WIDEST, B_WIDTH_FROM_LABEL };
enum alert_type { B_EMPTY_ALERT, B_INFO_ALERT, B_IDEA_ALERT, B_WARNING_ALERT, B_STOP_ALERT };

// The key that an alert's SetShortcut can give a button.
inline constexpr char B_ESCAPE = 0x1b;

inline constexpr int32 B_CONTROL_OFF = 0;
inline constexpr int32 B_CONTROL_ON = 1;
