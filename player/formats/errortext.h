// The text shown for a failure that reaches the top of a frame or of the
// program, for every kind of exception the player throws.
#pragma once

#include <exception>
#include <string>

namespace vn {

// Call inside a catch block: the message (UTF-8) of the exception in flight.
std::string CurrentErrorText();

}  // namespace vn
