/*
 * Starts fontconfig and answers questions about a font by reading its pattern's properties.
 */
#include "player/platform/fcobjects.h"

#include <cstdlib>

namespace vn::fc {

void Start() {
  // The static initializer runs once, even when several threads call Start together.
  static const bool started = [] {
    FcInit();
    std::atexit([] { FcFini(); });
    return true;
  }();
  (void)started;
}

std::vector<FamilyName> FamilyNames(const FcPattern* font) {
  std::vector<FamilyName> names;
  FcChar8* name = nullptr;
  // Names and languages are parallel lists: entry i of one belongs to entry i of the other.
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    FcChar8* lang = nullptr;
    const bool hasLang = FcPatternGetString(font, FC_FAMILYLANG, i, &lang) == FcResultMatch;
    names.push_back({reinterpret_cast<const char*>(name), hasLang ? reinterpret_cast<const char*>(lang) : ""});
  }
  return names;
}

bool CoversJapanese(const FcPattern* font) {
  FcLangSet* langs = nullptr;
  // Another territory's variant of the language also counts as covering it.
  return FcPatternGetLangSet(font, FC_LANG, 0, &langs) == FcResultMatch &&
         FcLangSetHasLang(langs, Str("ja")) != FcLangDifferentLang;
}

bool IsFixedPitch(const FcPattern* font) {
  int spacing = FC_PROPORTIONAL;
  // A font that states no spacing counts as proportional.
  if (FcPatternGetInteger(font, FC_SPACING, 0, &spacing) != FcResultMatch) return false;
  return spacing == FC_MONO || spacing == FC_DUAL || spacing == FC_CHARCELL;
}

}  // namespace vn::fc
