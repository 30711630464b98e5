#include "tools/demo/demopeople.h"

#include <array>

#include "tools/demo/canvas.h"
#include "tools/demo/democolours.h"
#include "tools/demo/demoterrain.h"
#include "tools/gamefolder/pictures.h"

namespace demo {

namespace {

constexpr int kSize = 32;
constexpr int kUp = 0, kRight = 1, kDown = 2, kLeft = 3;

enum class Head { Hair, Helmet, Hat };

struct Look {
  std::uint8_t hair;
  std::uint8_t tunic;
  std::uint8_t legs = kDarkBrown;
  Head head = Head::Hair;
  bool apron = false;
  bool spear = false;
  bool beard = false;
  bool horns = false;
};

void DrawHead(Canvas& c, const Look& look, int facing) {
  c.Ellipse(10, 3, 12, 12, kSkin);
  const std::uint8_t top = look.head == Head::Helmet ? std::uint8_t{kGrey} : look.hair;
  if (facing == kUp) {
    c.Ellipse(9, 2, 14, 13, top);
  } else {
    c.Ellipse(9, 2, 14, 7, top);
    if (facing == kDown) {
      c.Fill(9, 5, 2, 5, top);
      c.Fill(21, 5, 2, 5, top);
      c.Fill(13, 9, 1, 2, kInk);  // eyes
      c.Fill(18, 9, 1, 2, kInk);
      if (look.beard) c.Ellipse(11, 10, 10, 7, kWhite);
    } else {  // facing left; right is drawn mirrored
      c.Fill(16, 4, 7, 8, top);
      c.Fill(12, 9, 1, 2, kInk);
      if (look.beard) c.Ellipse(9, 10, 8, 6, kWhite);
    }
  }
  if (look.head == Head::Helmet) c.Row(12, 16, 3, kLightGrey);  // a shine
  if (look.horns) {
    for (int y = 0; y < 6; ++y) {
      c.Row(8 + y / 2, 9 + y / 2, y, kWhite);
      c.Row(22 - y / 2, 23 - y / 2, y, kWhite);
    }
  }
  if (look.head == Head::Hat) {
    c.Fill(11, 0, 10, 5, look.hair);
    c.Row(7, 24, 5, look.hair);
    c.Row(11, 20, 4, kRed);  // the band
  }
}

void DrawBody(Canvas& c, const Look& look, int facing, int phase) {
  const bool side = facing == kLeft;
  // Legs: a step forward in one phase, the other foot in the other.
  if (side) {
    if (phase == 0) {
      c.Fill(13, 23, 6, 7, look.legs);
    } else {
      c.Fill(10, 23, 4, 7, look.legs);
      c.Fill(18, 23, 4, 7, look.legs);
    }
  } else {
    c.Fill(11, 23, 4, phase == 0 ? 7 : 5, look.legs);
    c.Fill(17, 23, 4, phase == 0 ? 5 : 7, look.legs);
  }
  // The tunic with rounded shoulders and a belt.
  c.Fill(10, 15, 12, 9, look.tunic);
  c.Set(10, 15, kClear);
  c.Set(21, 15, kClear);
  c.Row(10, 21, 21, kDarkBrown);
  if (look.apron && facing != kUp) c.Fill(side ? 10 : 12, 17, side ? 5 : 8, 7, kWhite);
  // Arms swinging with the step.
  if (side) {
    const int x = phase == 0 ? 15 : 13;
    c.Fill(x, 16, 3, 6, look.tunic);
    c.Fill(x, 22, 3, 2, kSkin);
  } else {
    const int swing = phase == 0 ? 1 : -1;
    c.Fill(8, 16 + swing, 2, 6, look.tunic);
    c.Fill(8, 22 + swing, 2, 2, kSkin);
    c.Fill(22, 16 - swing, 2, 6, look.tunic);
    c.Fill(22, 22 - swing, 2, 2, kSkin);
  }
  if (look.spear) {
    const int x = side ? 8 : 25;
    c.Fill(x, 4, 1, 27, kBrown);
    c.Fill(x - 1, 0, 3, 4, kLightGrey);
  }
}

Canvas Person(const Look& look, int facing, int phase) {
  if (facing == kRight) return Person(look, kLeft, phase).Mirrored();
  Canvas c(kSize, kSize, kClear);
  DrawBody(c, look, facing, phase);
  DrawHead(c, look, facing);
  c.Outline(kClear, kInk);
  return c;
}

// The people of the village come first; the others vary hair and clothes.
Look LookOf(int character) {
  switch (character) {
    case 0: return {kBrown, kBlue};                                            // the hero
    case 1: return {kDarkBrown, kGreen};                                       // a villager
    case 2: return {kTan, kRed, kDarkBrown, Head::Hair, true};                 // the innkeeper
    case 3: return {kBrown, kYellow, kDarkBrown, Head::Hat};                   // the shopkeeper
    case 4: return {kGrey, kGrey, kGrey, Head::Helmet, false, true};           // a guard
    case 7: return {kWhite, kLightGrey, kGrey, Head::Hair, false, false, true};  // the elder
    case 8: return {kBlue, kBlue, kBlue, Head::Hat, false, false, true};         // the wizard
    case 9: return {kLightBlue, kLightBlue, kDarkBrown, Head::Hat};               // his apprentice
    case 10: return {kRed, kRed, kGrey, Head::Helmet, false, true};               // the knight
    case 11: return {kRed, kRed, kDarkBrown, Head::Hat};                          // Mira, a mage
    case 12: return {kDarkBrown, kGrey, kDarkBrown, Head::Helmet, false, true};    // Gord, a warrior
    case 13: return {kYellow, kLightBlue, kBlue};                                  // Lina, a sailor
    case 14: return {kInk, kTan, kInk, Head::Hair, false, true, false, true};     // the demon king
    case 15: return {kLightGrey, kBrown, kBrown, Head::Hat, false, false, true};   // a hermit
  }
  static constexpr std::array<std::uint8_t, 5> kHair = {kDarkBrown, kBrown, kTan, kYellow, kRed};
  static constexpr std::array<std::uint8_t, 7> kTunics = {kGreen, kBlue, kRed, kYellow, kLightBlue, kBrown, kLightGrey};
  return {kHair[static_cast<std::size_t>(character) % kHair.size()],
          kTunics[static_cast<std::size_t>(character) % kTunics.size()]};
}

// A boat with a sail, seen from the side facing left; from the front or the
// back when going up or down.
Canvas Ship(int facing, int phase) {
  if (facing == kRight) return Ship(kLeft, phase).Mirrored();
  Canvas c(kSize, kSize, kClear);
  const int bob = phase;  // the boat rocks on the waves
  if (facing == kLeft) {
    for (int y = 0; y < 8; ++y) c.Row(2 + y, 29 - y / 2, 20 + y + bob, y < 2 ? kDarkBrown : kBrown);
    c.Fill(15, 3 + bob, 2, 17, kDarkBrown);  // the mast
    for (int y = 0; y < 14; ++y) c.Row(17, 18 + y, 4 + y + bob, kWhite);
    c.Fill(15, 2 + bob, 6, 2, kRed);  // a pennant
  } else {
    c.Ellipse(7, 19 + bob, 18, 11, kBrown);
    c.Row(8, 23, 21 + bob, kDarkBrown);
    c.Fill(15, 3 + bob, 2, 18, kDarkBrown);
    c.Fill(6, 6 + bob, 20, 12, kWhite);
    c.Row(6, 25, 11 + bob, kLightGrey);
  }
  c.Outline(kClear, kInk);
  return c;
}

// A balloon over a small gondola, the same from every side.
Canvas Airship(int phase) {
  Canvas c(kSize, kSize, kClear);
  const int lift = phase;
  c.Ellipse(3, 0 + lift, 26, 17, kRed);
  for (int x : {9, 15, 21}) c.Fill(x, 1 + lift, 2, 15, kYellow);  // the stripes
  c.Ellipse(7, 3 + lift, 6, 5, kWhite);                           // a shine
  for (int y = 17; y < 23; ++y) {
    c.Set(9 + (y - 17) / 2, y + lift, kDarkBrown);  // ropes
    c.Set(22 - (y - 17) / 2, y + lift, kDarkBrown);
  }
  c.Fill(10, 23 + lift, 12, 6, kBrown);
  c.Row(10, 21, 23 + lift, kDarkBrown);
  c.Outline(kClear, kInk);
  return c;
}

// Characters 5 and 6 are a chest and a door, 58 the locked door of the cave
// (the same picture in every frame); 62 and 63 are the ship and the airship.
Canvas Frame(int character, int facing, int phase) {
  if (character == 5) return ChestSprite();
  if (character == 6 || character == 58) return DoorSprite();
  if (character == 62) return Ship(facing, phase);
  if (character == 63) return Airship(phase);
  return Person(LookOf(character), facing, phase);
}

}  // namespace

void WriteDemoPeople(const std::string& folder) {
  using gamefolder::PictureKind;
  for (int n = 0; n < kCharacterPictures; ++n) {
    // Frame f: facing f div 2, walking phase f mod 2.
    gamefolder::Bytes frames;
    for (int f = 0; f < 8; ++f) Frame(n, f / 2, f % 2).AppendPart(frames, 0, 0, kSize, kSize);
    gamefolder::WritePicture(folder, gamefolder::CharacterFileName(n), PictureKind::Character, frames);
  }
  // The object sheets show events that do not turn: everyone facing down,
  // sheet A in one walking phase and sheet B in the other.
  for (int sheet = 0; sheet < 2; ++sheet) {
    gamefolder::Bytes objects;
    for (int n = 0; n < kCharacterPictures; ++n) Frame(n, kDown, sheet).AppendPart(objects, 0, 0, kSize, kSize);
    gamefolder::WritePicture(folder, gamefolder::ObjectSheetFileName(sheet), PictureKind::CharacterSet, objects);
  }
}

}  // namespace demo
