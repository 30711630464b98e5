// A function of a library opened at run time, by name.
#pragma once

#include <dlfcn.h>

namespace vn {

// `slot` set to `name` in `library` (null when it is missing); whether found.
template <typename Fn>
bool FindSymbol(void* library, const char* name, Fn& slot) {
  slot = reinterpret_cast<Fn>(dlsym(library, name));
  return slot != nullptr;
}

}  // namespace vn
