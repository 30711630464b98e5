/*
 * Builds the font choice: fontconfig lists the installed fonts, those without fixed pitch or
 * Japanese are dropped, and ListedName picks one name for each of the rest.
 */
#include "player/platform/fontlist.h"

#include <algorithm>
#include <optional>
#include <set>

#include "player/platform/fcobjects.h"
#include "player/platform/sjis.h"

namespace vn {

namespace {

// The CP932 form of a UTF-8 name, when CP932 holds every character of it.
std::optional<std::string> SjisName(const std::string& utf8) {
  // A character CP932 lacks does not survive the trip there and back, so a changed name means it
  // cannot be stored.
  std::string sjis = Sjis(utf8);
  if (SjisToUtf8(sjis) != utf8) return std::nullopt;
  return sjis;
}

std::optional<FontFamilyName> ListedName(const FcPattern* font) {
  const auto names = fc::FamilyNames(font);
  std::optional<FontFamilyName> first;
  for (const auto& n : names) {
    const auto sjis = SjisName(n.name);
    if (!sjis || n.name.empty() || n.name.front() == '@') continue;
    if (n.lang == "ja") return FontFamilyName{*sjis, n.name};
    // Kept as the fallback while the loop goes on looking for a Japanese name.
    if (!first) first = FontFamilyName{*sjis, n.name};
  }
  return first;
}

}  // namespace

std::vector<FontFamilyName> ListGlyphFontFamilies() {
  fc::Start();
  fc::Pattern pattern(FcPatternCreate());
  // The listed patterns carry just these properties; the name, pitch and language tests below read
  // all four.
  fc::ObjectSet objects(FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_SPACING, FC_LANG, nullptr));
  fc::FontSet fonts(FcFontList(nullptr, pattern.get(), objects.get()));
  std::vector<FontFamilyName> list;
  if (!fonts) return list;
  // Regular and bold faces of a family come as separate fonts with the same name; the first one is
  // kept.
  std::set<std::string> seen;
  for (int i = 0; i < fonts->nfont; ++i) {
    const FcPattern* font = fonts->fonts[i];
    if (!fc::IsFixedPitch(font) || !fc::CoversJapanese(font)) continue;
    auto name = ListedName(font);
    if (name && seen.insert(name->name).second) list.push_back(std::move(*name));
  }
  std::sort(list.begin(), list.end(),
            [](const FontFamilyName& a, const FontFamilyName& b) { return a.utf8 < b.utf8; });
  return list;
}

}  // namespace vn
