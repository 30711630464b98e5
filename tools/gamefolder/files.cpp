/*
 * Creates folders, writes whole files and joins paths, reporting file system failures as
 * std::runtime_error.
 */
#include "tools/gamefolder/files.h"

#include <sys/stat.h>

#include <fstream>
#include <stdexcept>

namespace gamefolder {

void MakeFolder(const std::string& path) {
  for (std::size_t i = 1; i <= path.size(); ++i) {
    // Parents come first: a/b makes a, then a/b. The result is ignored because mkdir also fails on
    // existing folders; the stat below decides.
    if (i == path.size() || path[i] == '/') mkdir(path.substr(0, i).c_str(), 0755);
  }
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) throw std::runtime_error("cannot create " + path);
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so the test below also catches late write errors.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

}  // namespace gamefolder
