/*
 * Binds the music library at run time and adapts a game's sound definitions to it. The
 * constructors fill a table of function pointers and a version number; the wrappers forward to
 * that table and give 0 for an empty slot. ConvertSoundFile goes by the version to decide whether
 * a copy is needed, then passes the text line by line through ConvertSoundLine, which splits a
 * line, changes one number and joins it again. A caller that wants the library to load the copy
 * must convert before calling Load.
 */
#include "player/music/sonnik.h"

#include <dlfcn.h>

#include <cstdio>
#include <vector>

#include "player/common/librarysymbol.h"
#include "player/platform/gamefile.h"
#include "player/platform/programfolder.h"
#include "player/platform/wholefile.h"

namespace vn {

namespace {

// Comma text as the game's tools wrote it: items separated by commas and by
// runs of blanks and control characters; "..." groups them ("" is a quote);
// an empty item between two commas counts.
std::vector<std::string> SplitCommaText(const std::string& text) {
  std::vector<std::string> items;
  std::size_t p = 0;
  const auto blank = [&](std::size_t i) {
    return i < text.size() && static_cast<unsigned char>(text[i]) <= ' ' && text[i] != '\0';
  };
  while (blank(p)) ++p;
  // A NUL ends the text here, which is why `blank` does not count it as a blank.
  while (p < text.size() && text[p] != '\0') {
    std::string item;
    if (text[p] == '"') {
      ++p;
      while (p < text.size()) {
        if (text[p] == '"') {
          if (p + 1 < text.size() && text[p + 1] == '"') {
            item += '"';
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        item += text[p++];
      }
    } else {
      const std::size_t start = p;
      while (p < text.size() && static_cast<unsigned char>(text[p]) > ' ' && text[p] != ',') ++p;
      item = text.substr(start, p - start);
    }
    items.push_back(item);
    while (blank(p)) ++p;
    // One comma is eaten per item, so "a,,b" gives "a", "" and "b", while "a," gives just "a": the
    // text ends before another item starts.
    if (p < text.size() && text[p] == ',') {
      do {
        ++p;
      } while (blank(p));
    }
  }
  return items;
}

std::string JoinCommaText(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ',';
    const std::string& s = items[i];
    // Blanks, control characters, commas and quotes would split or change an item when read back,
    // so an item holding one is quoted and its inner quotes doubled.
    bool quote = false;
    for (char c : s) quote |= static_cast<unsigned char>(c) <= ' ' || c == ',' || c == '"';
    if (!quote) {
      out += s;
      continue;
    }
    out += '"';
    for (char c : s) {
      out += c;
      if (c == '"') out += '"';
    }
    out += '"';
  }
  return out;
}

// An integer as the game's tools read one (decimal with a sign, or $/0x hex);
// anything else gives -1.
int IntegerOrMinusOne(const std::string& s) {
  // "$1F" and "0x1F" give 31, "-0" gives 0, and a prefix without digits gives -1. A real -1 looks
  // the same as an error, which does no harm to a caller that compares with 0.
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  int base = 10;
  if (i < s.size() && s[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i >= s.size()) return -1;
  long long value = 0;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : 99;
    if (d >= base) return -1;
    value = value * base + d;
    // Checked after each digit, so `value` cannot overflow however long the text is.
    if (value > 0xFFFFFFFFLL) return -1;
  }
  return static_cast<int>(negative ? -value : value);
}

bool StartsWithSoundKeyword(const std::string& item) {
  static const char kKeyword[] = "SOUND:";
  // The item must be the keyword alone, in either case: "SOUND:5" without a blank or comma after
  // the colon does not match.
  if (item.size() != 6) return false;
  for (std::size_t i = 0; i < 6; ++i) {
    char c = item[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (c != kKeyword[i]) return false;
  }
  return true;
}

}  // namespace

Sonnik::Sonnik(const std::string& path) {
  if (!path.empty()) {
    module_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  } else {
    module_ = dlopen((ExecutableFolder() + "libsonnik.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module_) module_ = dlopen("libsonnik.so", RTLD_NOW | RTLD_LOCAL);
  }
  // Version 0 also counts as needing the rewrite, so ConvertSoundFile still does its work without
  // a library.
  if (!module_) return;
  FindSymbol(module_, "Initialize", entries_.Initialize);
  FindSymbol(module_, "Finalize", entries_.Finalize);
  FindSymbol(module_, "Load", entries_.Load);
  FindSymbol(module_, "PlayBGM", entries_.PlayBGM);
  FindSymbol(module_, "StopBGM", entries_.StopBGM);
  FindSymbol(module_, "ResumeBGM", entries_.ResumeBGM);
  FindSymbol(module_, "PlaySound", entries_.PlaySound);
  FindSymbol(module_, "StopSound", entries_.StopSound);
  FindSymbol(module_, "SetBGMVolume", entries_.SetBGMVolume);
  FindSymbol(module_, "GetBGMVolume", entries_.GetBGMVolume);
  FindSymbol(module_, "SetSoundVolume", entries_.SetSoundVolume);
  FindSymbol(module_, "GetSoundVolume", entries_.GetSoundVolume);
  FindSymbol(module_, "Store", entries_.Store);
  int (*getVersion)() = nullptr;
  FindSymbol(module_, "GetVersion", getVersion);
  // 60 lies below kLastVersionNeedingRewrite, so a library that cannot tell its version gets the
  // rewritten file.
  version_ = getVersion ? static_cast<unsigned>(getVersion()) : 60;
}

Sonnik::Sonnik(const SonnikEntryPoints& entries, unsigned version) : entries_(entries), version_(version) {}

// Finalize is not called here; it has to be called, where needed, while the object still exists.
// With given entry points module_ is null and nothing is closed.
Sonnik::~Sonnik() {
  if (module_) dlclose(module_);
}

int Sonnik::Initialize(void* window, int threaded) {
  return entries_.Initialize ? entries_.Initialize(window, threaded) : 0;
}
int Sonnik::Finalize() { return entries_.Finalize ? entries_.Finalize() : 0; }
int Sonnik::Load(const std::string& fileName) { return entries_.Load ? entries_.Load(fileName.c_str()) : 0; }
int Sonnik::PlayBGM() { return entries_.PlayBGM ? entries_.PlayBGM() : 0; }
int Sonnik::StopBGM() { return entries_.StopBGM ? entries_.StopBGM() : 0; }
int Sonnik::ResumeBGM() { return entries_.ResumeBGM ? entries_.ResumeBGM() : 0; }
int Sonnik::PlaySound(int n) { return entries_.PlaySound ? entries_.PlaySound(n) : 0; }
int Sonnik::StopSound() { return entries_.StopSound ? entries_.StopSound() : 0; }
int Sonnik::SetBGMVolume(int centibels) { return entries_.SetBGMVolume ? entries_.SetBGMVolume(centibels) : 0; }
int Sonnik::SetSoundVolume(int centibels) {
  return entries_.SetSoundVolume ? entries_.SetSoundVolume(centibels) : 0;
}

std::string Sonnik::ConvertSoundLine(const std::string& line) {
  std::vector<std::string> items = SplitCommaText(line);
  if (items.size() < 2 || !StartsWithSoundKeyword(items[0])) return line;
  // An empty second item, or too few items for the tone unit, would have
  // stopped the whole rewrite; such a line is kept as it is.
  if (items[1].empty()) return line;
  // A second item starting with '@' moves the tone unit one place on: it is item 2 in "SOUND:
  // 5,0,3" but item 3 in "SOUND: @a,5,0".
  const std::size_t unit = items[1][0] == '@' ? 3 : 2;
  if (unit >= items.size() || IntegerOrMinusOne(items[unit]) != 0) return line;
  items[unit] = "1";
  std::string out = JoinCommaText(items);
  // The join put a comma after the six-character keyword, at index 6; a blank belongs there.
  // "SOUND: 5,0,3" becomes "SOUND:,5,1,3" and then "SOUND: 5,1,3".
  out[6] = ' ';
  return out;
}

bool Sonnik::ConvertSoundFile(const std::string& gameFolder, const std::string& programFolder) const {
  if (!NeedsRewrittenSoundFile()) return true;
  const std::string copy = programFolder + "Sound.dat";
  std::string text;
  if (ReadWholeFile(FindGameFile(gameFolder, "Sound.dat"), text) != FileRead::Ok) {
    std::remove(copy.c_str());
    return false;
  }
  // Lines end at CR, LF or CR LF; the copy ends each with CR LF but the last.
  std::string out;
  std::size_t p = 0;
  bool first = true;
  while (p < text.size()) {
    std::size_t end = text.find_first_of("\r\n", p);
    if (end == std::string::npos) end = text.size();
    // The line end goes before each line but the first, so blank lines survive and a line end
    // closing the source is dropped. A flag is needed because `out` is still empty after an empty
    // first line.
    if (!first) out += "\r\n";
    out += ConvertSoundLine(text.substr(p, end - p));
    first = false;
    p = end;
    if (p < text.size()) p += (text[p] == '\r' && p + 1 < text.size() && text[p + 1] == '\n') ? 2 : 1;
  }
  try {
    ReplaceFile(copy, out);
    return true;
  } catch (const FileWriteError& e) {
    // The game still opens, without its sound effects: say why.
    std::fprintf(stderr, "varnelwin: the sound effects stay silent: %s\n", e.what());
    return false;
  }
}

}  // namespace vn
