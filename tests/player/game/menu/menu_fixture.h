// The field with a party of three, a few items and magic of known strength,
// and helpers to drive the command menu with keys.
#pragma once

#include <string>

#include "player/game/gamewindows.h"
#include "player/game/menu/commandtask.h"
#include "player/game/menu/messagetask.h"
#include "player/game/records/item.h"
#include "player/game/records/magic.h"
#include "player/game/records/player.h"
#include "player/game/world/field_fixture.h"
#include "player/platform/sjis.h"

namespace vn::testing {

// Items of the fixture.
inline constexpr int kHerb = 0, kEther = 1, kAntidote = 2, kUnparalyse = 3, kHealScroll = 4, kWarpWing = 5,
                     kReviveScroll = 6, kCureScroll = 7, kPartyScroll = 8, kFireScroll = 9, kBrokenScroll = 10,
                     kSword = 11, kAxe = 12, kShield = 13, kRope = 14;

class MenuTest : public FieldTest {
 protected:
  MenuTest() {
    const std::array<std::uint8_t, kPartySize> members{0, 1, 2, kNoMember};
    Party.SetMembers(members);
    const char* names[] = {"アレン", "ベス", "カイ"};
    for (int i = 0; i < 3; ++i) {
      TVnPlayer& p = Players[static_cast<std::size_t>(i)];
      p.Name = Sjis(names[i]);
      p.Weapon = p.Armour = p.Shield = p.Helmet = p.Ring = kNoItem;
      p.HP = p.GetMaxHP();
      p.MP = p.GetMaxMP();
      p.Poisoned = p.Paralysed = false;
    }
    Item(kHerb, "やくそう", 8, kKindHpMedicine, 20);
    Item(kEther, "まほうのみず", 30, kKindMpMedicine, 10);
    Item(kAntidote, "どくけし", 5, kKindAntidote, 0);
    Item(kUnparalyse, "まひなおし", 5, kKindParalysisCure, 0);
    Item(kHealScroll, "いやしのふだ", 50, kKindMagic, 1);
    Item(kWarpWing, "かえりのはね", 40, kKindMagic, 5);
    Item(kReviveScroll, "いのちのふだ", 90, kKindMagic, 6);
    Item(kCureScroll, "きよめのふだ", 60, kKindMagic, 7);
    Item(kPartyScroll, "みんなのふだ", 70, kKindMagic, 3);
    Item(kFireScroll, "ほのおのふだ", 70, kKindMagic, 20);
    Item(kBrokenScroll, "こわれたふだ", 70, kKindMagic, 40);
    Item(kSword, "つるぎ", 100, kKindWeapon, 12, 0b111);
    Item(kAxe, "おの", 80, kKindWeapon, 9, 0b001);
    Item(kShield, "たて", 60, kKindShield, 4, 0b111);
    Item(kRope, "ロープ", 0, kKindNone, 0);
    const char* magicNames[] = {"ヒール", "ヒールラ", "ヒールガ", "ケアル", "ケアルラ", "リターン", "レイズ", "キュア"};
    for (int m = 0; m < kMagicCount; ++m) {
      TVnMagic& magic = MagicTable[static_cast<std::size_t>(m)];
      magic.Name = Sjis(m < 8 ? magicNames[m] : "ファイア");
      magic.Cost = 2 + m;
      magic.Power = 10 * (m + 1);
    }
    Belongings.ClearBelongings();
  }

  static void Item(int n, const char* name, int price, int kind, int value, int mask = 0) {
    TVnItem& it = ItemTable[static_cast<std::size_t>(n)];
    it.Name = Sjis(name);
    it.Price = price;
    it.Kind = static_cast<std::uint8_t>(kind);
    it.Value = value;
    for (int i = 0; i < 8; ++i) it.Equippable[static_cast<std::size_t>(i)] = (mask >> i) & 1;
  }

  static TVnPlayer& Member(int row) { return Players[static_cast<std::size_t>(Party.Members[static_cast<std::size_t>(row)])]; }

  static int CountOf(int item) {
    int n = 0;
    for (int i = 0; i < kBelongingSlots; ++i) {
      if (Belongings.ItemIds[static_cast<std::size_t>(i)] == item) n += Belongings.Counts[static_cast<std::size_t>(i)];
    }
    return n;
  }

  // The command menu over the map, opened as the player opens it.
  void OpenMenu() {
    Period();
    Period({dik::kEscape});
    ASSERT_NE(Top<TVnCommandMenuTask>(), nullptr);
    Frame();
  }
  // From the map to the choice of who puts on the first piece of the
  // inventory: 装備, 装備する, the first piece.
  void ChooseWhoPutsOnTheFirstPiece() {
    OpenMenu();
    Press(dik::kDown, 2);
    Press(dik::kReturn);
    Press(dik::kReturn);
    Press(dik::kReturn);
  }

  // A key pressed in one frame and released in the next.
  void Press(std::uint8_t key, int times = 1) {
    for (int i = 0; i < times; ++i) {
      Frame({key});
      Frame();
    }
  }

  // The message task being shown (it may wait under its key wait); null
  // when there is none.
  TVnMessageTask* MessageTask() {
    const auto& tasks = game->TaskStack().Tasks();
    for (auto it = tasks.rbegin(); it != tasks.rend(); ++it) {
      if (auto* m = dynamic_cast<TVnMessageTask*>(*it)) return m;
    }
    return nullptr;
  }

  // The text the message task has still to write, in UTF-8.
  std::string PendingMessage() {
    auto* m = MessageTask();
    return m ? SjisToUtf8(m->Text) : "";
  }

  // Presses 決定 until the messages are read, then lets the task below
  // take its next step.
  void ReadMessages() {
    for (int i = 0; i < 10 && MessageTask(); ++i) Press(dik::kReturn);
    Frame();
  }

  // The message window's lines joined by line feeds, in UTF-8.
  static std::string Shown() {
    std::string text;
    for (const std::string& line : Windows().MessageWindow.Lines) text += (text.empty() ? "" : "\n") + SjisToUtf8(line);
    return text;
  }
};

}  // namespace vn::testing
