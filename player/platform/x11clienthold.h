// A connection to the local X server held while SDL's video starts.
//
// SDL opens a connection, closes it and opens another. An X server whose last
// client has just left resets and drops a connection being made meanwhile
// (on an idle Xvfb, 21 of 500 such second connections failed), so on a server
// with no other client (a bare Xvfb, a session started by xinit) the start
// failed now and then. Held, ours keeps the server from resetting.
#pragma once

namespace vn {

class X11ClientHold {
 public:
  // Connects to the display in DISPLAY when SDL would start on X11 there and
  // it is local (an unreachable remote one is not waited for twice).
  X11ClientHold();
  ~X11ClientHold();
  X11ClientHold(const X11ClientHold&) = delete;
  X11ClientHold& operator=(const X11ClientHold&) = delete;

  bool Held() const { return display_ != nullptr; }

 private:
  // Xlib's, from the libX11 SDL loads (the program does not link it).
  void* library_ = nullptr;
  void* display_ = nullptr;  // an Xlib Display
};

}  // namespace vn
