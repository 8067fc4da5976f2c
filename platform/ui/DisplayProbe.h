#pragma once
// Whether a window can be shown here, asked before the application is made:
// Qt ends a program whose display it cannot open, so a program that can do
// without one asks first.

namespace platform::ui {

// True when the X server that DISPLAY names accepts this client (it answers
// the connection setup with success, given the user's cookie from the
// authority file, see XAuthority.h), or when the Wayland compositor that
// WAYLAND_DISPLAY names takes a connection. A server that refuses the client,
// closes the connection or does not answer within three seconds (for all
// the ways tried together) counts as none. A DISPLAY not of the form
// "[protocol/][host]:number[.screen]" is left to the platform to judge.
bool displayReachable();

}  // namespace platform::ui
