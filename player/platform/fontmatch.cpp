/*
 * Turns a family name, or the need for a Japanese font, into a font file and face index. Both
 * searches build a request with MakeRequest, add their own properties, run Complete and let
 * fontconfig choose; FileOf then reads the result. Properties must be added before Complete, since
 * the substitutions work on what the request already holds.
 */
#include "player/platform/fontmatch.h"

#include "player/platform/fcobjects.h"

namespace vn {

namespace {

fc::Pattern MakeRequest(bool bold) {
  fc::Start();
  fc::Pattern p(FcPatternCreate());
  FcPatternAddInteger(p.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(p.get(), FC_SLANT, FC_SLANT_ROMAN);
  return p;
}

// The request completed with the user's configuration and the defaults, as
// fontconfig expects before matching.
void Complete(FcPattern* request) {
  FcConfigSubstitute(nullptr, request, FcMatchPattern);
  FcDefaultSubstitute(request);
}

std::optional<FontFile> FileOf(const FcPattern* font) {
  FcChar8* path = nullptr;
  // The string belongs to the pattern, so it is copied into `file` before the caller frees the
  // pattern.
  if (FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch) return std::nullopt;
  FontFile file;
  file.path = reinterpret_cast<const char*>(path);
  // A pattern without an index leaves the default face 0.
  FcPatternGetInteger(font, FC_INDEX, 0, &file.index);
  const auto names = fc::FamilyNames(font);
  if (!names.empty()) file.family = names.front().name;
  return file;
}

// Family names compare as fontconfig compares them: ASCII case and blanks
// do not count.
std::string FamilyKey(std::string_view name) {
  // "IPA Gothic" and "ipagothic" both give "ipagothic"; bytes outside ASCII are kept as they are.
  std::string key;
  for (char c : name) {
    if (c == ' ') continue;
    key += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
  }
  return key;
}

bool HasFamilyName(const FcPattern* font, const std::string& name) {
  const std::string wanted = FamilyKey(name);
  for (const auto& n : fc::FamilyNames(font)) {
    if (FamilyKey(n.name) == wanted) return true;
  }
  return false;
}

}  // namespace

std::optional<FontFile> FindFontFamily(std::string_view utf8Name, bool bold) {
  const std::string name(utf8Name);
  if (name.empty()) return std::nullopt;
  fc::Pattern request = MakeRequest(bold);
  FcPatternAddString(request.get(), FC_FAMILY, fc::Str(name.c_str()));
  Complete(request.get());
  FcResult result;
  fc::Pattern match(FcFontMatch(nullptr, request.get(), &result));
  // fontconfig always offers its nearest font; only the family itself counts.
  if (!match || !HasFamilyName(match.get(), name)) return std::nullopt;
  return FileOf(match.get());
}

std::optional<FontFile> FindJapaneseStandIn(bool bold) {
  if (auto ipa = FindFontFamily("IPAGothic", bold)) return ipa;

  fc::Pattern request = MakeRequest(bold);
  FcPatternAddString(request.get(), FC_LANG, fc::Str("ja"));
  FcPatternAddString(request.get(), FC_FAMILY, fc::Str("monospace"));
  FcPatternAddInteger(request.get(), FC_SPACING, FC_MONO);
  Complete(request.get());
  FcResult result;
  // Trimming is off (FcFalse), so fonts that add no new characters stay in the list, nearest
  // first, and can still be tested for pitch.
  fc::FontSet sorted(FcFontSort(nullptr, request.get(), FcFalse, nullptr, &result));
  if (!sorted) return std::nullopt;
  const FcPattern* anyJapanese = nullptr;
  for (int i = 0; i < sorted->nfont; ++i) {
    const FcPattern* font = sorted->fonts[i];
    if (!fc::CoversJapanese(font)) continue;
    if (fc::IsFixedPitch(font)) return FileOf(font);
    // The nearest proportional font is remembered, but the search goes on, as a fixed-pitch font
    // further down is preferred. The pointer is valid while `sorted` lives.
    if (!anyJapanese) anyJapanese = font;
  }
  if (anyJapanese) return FileOf(anyJapanese);
  return std::nullopt;
}

}  // namespace vn
