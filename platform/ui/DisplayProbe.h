#pragma once
// Whether a window can be shown here, asked before the application is made:
// Qt ends a program whose display it cannot open, so a program that can do
// without one asks first.

namespace platform::ui {

// True when the platform that Qt will take (QtPlatforms.h: the first it has
// that opens) shows windows on a display that takes this client: X's, where
// the X server that DISPLAY names accepts it (it answers the connection setup
// with a whole success, given the user's cookie from the authority file, see
// XAuthority.h), or Wayland's, where the compositor that WAYLAND_DISPLAY
// names takes a connection. A server that refuses the client, closes the
// connection, answers in part or not at all within three seconds (for all
// the ways tried together) counts as none; so does a DISPLAY that is not of
// the form "[protocol/][host]:number[.screen]", and a platform that this Qt
// does not have.
bool displayReachable();

}  // namespace platform::ui
