/*
 * Keeps what the hint line shows and draws it. The setters do the work of choosing: they record a
 * mode and prepare the text and the equipment marks once, when the item or magic changes, and
 * DrawHint then only paints the stored result every frame. The notice for music and effects runs
 * beside this with its own number and start time, so it neither replaces nor waits for the help.
 */
#include "player/game/menu/hintline.h"

#include "player/common/helpers.h"
#include "player/display/directdraw.h"
#include "player/display/graphiccontrol.h"
#include "player/game/menu/saveslots.h"
#include "player/game/records/item.h"
#include "player/game/records/magic.h"
#include "player/game/records/party.h"
#include "player/game/records/player.h"
#include "player/platform/sjis.h"

namespace vn {

namespace {

constexpr std::uint32_t kNoticeMs = 1000;

// Converted once; the texts are the game's own.
template <std::size_t N>
std::array<std::string, N> Convert(const std::array<const char*, N>& utf8) {
  std::array<std::string, N> out;
  for (std::size_t i = 0; i < N; ++i) out[i] = Sjis(utf8[i]);
  return out;
}

const std::string& NoticeText(int n) {
  static const auto texts = Convert<5>({"", "ＢＧＭオン", "ＢＧＭオフ", "効果音オン", "効果音オフ"});
  // Numbers outside the table fall back to entry 0, the empty text.
  return texts[static_cast<std::size_t>(n >= 0 && n < 5 ? n : 0)];
}

// Four bytes each; kinds without a name (12 and above) have none.
const std::string* KindName(int kind) {
  static const auto names = Convert<12>(
      {"×　", "武器", "鎧　", "盾　", "兜　", "指輪", "鍵　", "HP薬", "MP薬", "毒消", "ﾏﾋ薬", "魔法"});
  // The pointer goes into a static table and stays valid; null tells the caller to leave the kind
  // out.
  return kind >= 0 && kind < 12 ? &names[static_cast<std::size_t>(kind)] : nullptr;
}

// Eighteen bytes each; the trailing half-width spaces belong to the text.
const std::string& MagicDescription(int magic) {
  static const auto texts = Convert<kMagicCount>({
      "個人のＨＰを回復①", "個人のＨＰを回復②", "個人のＨＰを回復③", "全員のＨＰを回復①",
      "全員のＨＰを回復②", "テレポート        ", "気絶状態を回復    ", "毒、麻痺を回復    ",
      "相手を毒化する    ", "相手を麻痺させる  ", "相手の魔法を封じる", "相手を混乱させる  ",
      "相手を眠らせる    ", "相手を気絶させる  ", "攻撃力を上げる    ", "防御力を上げる    ",
      "すばやさを上げる  ", "攻撃力を下げる    ", "防御力を下げる    ", "すばやさを下げる  ",
      "個人にダメージＡ①", "個人にダメージＡ②", "個人にダメージＡ③", "全員にダメージＡ①",
      "全員にダメージＡ②", "全員にダメージＡ③", "個人にダメージＢ①", "個人にダメージＢ②",
      "個人にダメージＢ③", "全員にダメージＢ①", "全員にダメージＢ②", "全員にダメージＢ③",
  });
  return texts[static_cast<std::size_t>(magic)];
}

bool HoldsItem(int item) { return item >= 0 && item < kNoItem; }

// Relies on the equipment kinds being consecutive from weapon to ring.
bool IsEquipmentKind(int kind) { return kind >= kKindWeapon && kind <= kKindRing; }

// The mark glyph of one member.
std::string MarkGlyph(int mark) {
  // Both special marks are negative numbers, so they must be tested before the sign, or they would
  // show as a down arrow.
  if (mark == kCannotWear) return Sjis("×");
  if (mark == kWearsIt) return Sjis("Ｅ");
  if (mark > 0) return Sjis("↑");
  if (mark < 0) return Sjis("↓");
  return Sjis("→");
}

}  // namespace

std::string MagicHintText(int magic, bool withoutCost) {
  // Also catches magic items, whose number comes from the low byte of the item's value and can be
  // as high as 255.
  if (magic < 0 || magic >= kMagicCount) return {};
  const TVnMagic& m = MagicTable[static_cast<std::size_t>(magic)];
  std::string text = MagicDescription(magic);
  if (!withoutCost) text += Sjis("　魔法消費　") + FormatNumber(m.Cost, 2);
  // Teleport and the status magic have no strength.
  if (magic <= 4 || magic >= 14) text += Sjis("　ポイント　") + FormatNumber(m.Power, 4);
  return text;
}

void TVnHint::SetMagicHint(std::uint8_t magic) {
  if (Mode == kHintMagic && MagicNo == magic) return;
  Mode = kHintMagic;
  MagicNo = magic;
  Text = MagicHintText(magic, false);
}

void TVnHint::SetItemHint(int item) {
  // The item list calls this on every Run, so the early return saves rebuilding the text and
  // marks. ClearHint resets Mode, after which even the same item is computed afresh.
  if (Mode == kHintItem && ItemNo == item) return;
  Mode = kHintItem;
  ItemNo = item;
  Text.clear();
  // An empty slot keeps the item mode with no text. Marks and ItemKind stay from the item before,
  // which is why DrawHint asks HoldsItem again before it uses them.
  if (!HoldsItem(item)) return;
  const TVnItem& it = GetItem(item);
  Text = it.Name;
  if (const std::string* kind = KindName(it.Kind)) Text += Sjis("　") + *kind;
  if (it.Kind >= kKindWeapon && it.Kind <= kKindMpMedicine) {
    Text += Sjis("　強さ　") + FormatNumber(it.Value, 4);
  } else if (it.Kind == kKindMagic) {
    Text += Sjis("　") + MagicHintText(it.Value & 0xFF, true);
  }
  ItemKind = static_cast<std::int8_t>(it.Kind);
  for (int i = Party.MemberCount() - 1; i >= 0; --i) {
    // The player's number, which also indexes the item's Equippable table; i is only the place in
    // the party.
    const int number = Party.Members[static_cast<std::size_t>(i)];
    const TVnPlayer* member = FindPlayer(number);
    int& mark = Marks[static_cast<std::size_t>(i)];
    if (!member) {
      mark = kCannotWear;
      continue;
    }
    const int worn = member->GetEquipment(it.Kind);
    if (worn == item) {
      mark = kWearsIt;
    } else if (it.Equippable[static_cast<std::size_t>(number)]) {
      // A piece of value 30 against a worn one of 22 gives 8, an up arrow; equal values give 0,
      // the level arrow.
      mark = it.Value - GetItem(worn).Value;
    } else {
      mark = kCannotWear;
    }
  }
}

void TVnHint::SetSaveDataHint(int slot) {
  Mode = kHintSaveSlot;
  SlotIndex = slot;
}

void TVnHint::ClearHint() {
  Mode = kHintNone;
  Text.clear();
}

void TVnHint::ShowBgmToggle(bool on, std::uint32_t now) {
  // The numbers are positions in NoticeText's table.
  NoticeNo = on ? 1 : 2;
  NoticeTime = now;
}

void TVnHint::ShowSoundToggle(bool on, std::uint32_t now) {
  NoticeNo = on ? 3 : 4;
  NoticeTime = now;
}

void TVnHint::DrawHint(std::uint32_t now, TVnDisplayMode displayMode, bool helpOn) {
  TVnDirectDraw& display = GraphicControl->Display();
  // The unsigned difference stays right when the clock wraps: a start at 0xFFFFFF00 and a time of
  // 0x100 are 512 ms apart.
  if (now - NoticeTime < kNoticeMs) {
    display.PutTextWhite(32, 432, NoticeText(NoticeNo));
  } else {
    // Forgetting the number keeps an old notice from reappearing when the wrapped clock comes near
    // NoticeTime again.
    NoticeNo = 0;
  }
  // Stands after the notice, which therefore appears with the help switched off too.
  if (!helpOn) return;

  if (Mode == kHintItem && HoldsItem(ItemNo) && displayMode != kDisplayBattle && IsEquipmentKind(ItemKind)) {
    const bool blink = BlinkPhase(now);
    for (int i = Party.MemberCount() - 1; i >= 0; --i) {
      const TVnPlayer* member = FindPlayer(Party.Members[static_cast<std::size_t>(i)]);
      if (!member) continue;
      const int mark = Marks[static_cast<std::size_t>(i)];
      // Members stand 64 pixels apart, at 384, 448, 512 and 576. One who cannot wear the item
      // keeps 0 here while the others alternate with the blink.
      GraphicControl->DrawObject(384 + 64 * i, 400, member->Graphic, blink && mark != kCannotWear ? 1 : 0, true,
                                 false);
      display.RenderGlyphWhite(416 + 64 * i, 416, MarkGlyph(mark));
    }
  }
  if (Mode == kHintSaveSlot) {
    if (SlotIndex >= 0 && SlotIndex < kSaveSlotCount) {
      DrawSummary(SaveSummaries[static_cast<std::size_t>(SlotIndex)], now);
    }
  } else {
    // Without a mode this draws an empty text, since ClearHint empties it.
    display.PutTextWhite(32, 416, Text);
  }
}

}  // namespace vn
