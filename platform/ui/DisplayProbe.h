#pragma once
// Whether the platform that Qt will take can open, asked before the
// application is made: Qt ends a program whose platform cannot open (a
// display it cannot reach, a platform it does not have), so a program that
// can do without one asks first.

namespace platform::ui {

// True when one of the platforms that Qt tries (QtPlatforms.h) is there and
// opens. X's opens where the X server that DISPLAY names accepts this client
// (it answers the connection setup with a whole success, given the user's
// cookie from the authority file, see XAuthority.h) and lists the screen
// that DISPLAY names, 0 where it names none; Wayland's where the compositor
// that WAYLAND_DISPLAY names takes a connection. A server that refuses the
// client, closes the connection, answers in part or not at all within three
// seconds (for all the ways tried together) opens none; nor does a DISPLAY
// that is not of the form "[protocol/][host]:number[.screen]". Qt's other
// platforms (offscreen, minimal, a frame buffer, a remote viewer) show no
// window on a display and always open; a platform that this Qt does not have
// never does.
bool platformOpens();

}  // namespace platform::ui
