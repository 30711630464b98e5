// Owning handles and small queries for fontconfig objects.
#pragma once

#include <fontconfig/fontconfig.h>

#include <memory>
#include <string>
#include <vector>

namespace vn::fc {

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
struct ObjectSetDeleter {
  void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;
using FontSet = std::unique_ptr<FcFontSet, FontSetDeleter>;
using ObjectSet = std::unique_ptr<FcObjectSet, ObjectSetDeleter>;

// Starts fontconfig once per process and has it release its configuration
// at exit (without that, leak checkers report its caches). Call before any
// other fontconfig use.
void Start();

inline const FcChar8* Str(const char* s) { return reinterpret_cast<const FcChar8*>(s); }

// Every family name of a font with the language fontconfig gives it ("" when
// it gives none), in the font's order.
struct FamilyName {
  std::string name;
  std::string lang;
};
std::vector<FamilyName> FamilyNames(const FcPattern* font);

// True when the font's language set covers Japanese.
bool CoversJapanese(const FcPattern* font);

// True when the font is fixed-pitch, dual-width or a character-cell font.
bool IsFixedPitch(const FcPattern* font);

}  // namespace vn::fc
