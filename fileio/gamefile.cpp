/*
 * Resolves a name from the folder down, one part between slashes at a time. Each part is looked up
 * in the path built so far, so the spelling matched for a subfolder carries into the search below
 * it. The file type checks are separate: a returned path may name nothing.
 */
#include "fileio/gamefile.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>

namespace vn::fileio {

namespace {

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto fold = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; };
    if (fold(static_cast<unsigned char>(a[i])) != fold(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// lstat does not follow links, so a dangling link counts as an exact match.
bool Exists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

// `dir` ends with '/'. Returns the entry name to use for `part`.
std::string MatchEntry(const std::string& dir, std::string_view part) {
  std::string exact(part);
  if (Exists(dir + exact)) return exact;
  std::unique_ptr<DIR, int (*)(DIR*)> d(opendir(dir.empty() ? "." : dir.c_str()), closedir);
  if (!d) return exact;
  while (dirent* e = readdir(d.get())) {
    // When several entries differ only in case, the first in readdir's order wins, and that order
    // is unspecified.
    if (EqualsIgnoringAsciiCase(e->d_name, part)) return e->d_name;
  }
  return exact;
}

}  // namespace

std::string FindGameFile(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && path.back() != '/') path += '/';
  while (!name.empty()) {
    const std::size_t slash = name.find('/');
    const std::string_view part = name.substr(0, slash);
    // An empty part, as in "a//b", skips the lookup but keeps its slash.
    if (!part.empty()) path += MatchEntry(path, part);
    if (slash == std::string_view::npos) break;
    path += '/';
    name.remove_prefix(slash + 1);
  }
  return path;
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace vn::fileio
