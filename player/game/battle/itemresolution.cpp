#include "player/game/battle/itemresolution.h"

#include <string>

#include "player/game/battle/battlemessages.h"
#include "player/game/battle/battletask.h"
#include "player/game/records/battlerandom.h"
#include "player/game/records/character.h"
#include "player/game/records/item.h"
#include "player/game/records/magic.h"
#include "player/platform/sjis.h"

namespace vn {

namespace {

constexpr int kMagicEffectStep = 3;  // where a magic item goes on in ResolveMagic

// Step 0: the use is announced, or the item is gone.
void AnnounceUse(TVnCharacter& u, const TVnItem& item, int itemNo, TVnTaskStack& stack, int& step) {
  std::string text;
  if (Belongings.FindItem(itemNo) >= 0) {
    // A magic item is used up whatever its magic does.
    if (item.Kind == kKindMagic) Belongings.RemoveItem(itemNo);
    text = u.Name + Sjis("は#") + item.Name + Sjis("を使った！");
  } else {
    // Another member used the last one earlier in the round.
    text = item.Name + Sjis("を持っていない！");
    step = 2;
  }
  PushAppendedMessage(stack, text);
}

std::string Recovered(const TVnCharacter& t, std::string_view what, int v) {
  return t.Name + Sjis(what) + std::to_string(v) + Sjis(" p.回復した！");
}

// Step 1: the item's effect; false when the action became a magic.
bool ApplyItem(TVnCharacter& u, TVnCharacter* t, const TVnItem& item, int itemNo, TVnTaskStack& stack, int& step) {
  const int kind = item.Kind;
  std::string text = NothingText();  // kept unless it worked
  const bool medicine = kind >= kKindHpMedicine && kind <= kKindParalysisCure;
  if (medicine && (!t || t->HP == 0)) {
    // Nothing happens to a fainted member.
  } else if (kind == kKindHpMedicine) {
    const int v = BattleVary(item.Value);
    t->SetHP(t->HP + v);
    Belongings.RemoveItem(itemNo);
    text = Recovered(*t, "のＨＰが", v);
  } else if (kind == kKindMpMedicine) {
    const int v = BattleVary(item.Value);
    t->SetMP(t->MP + v);
    Belongings.RemoveItem(itemNo);
    text = Recovered(*t, "のＭＰが", v);
  } else if (kind == kKindAntidote) {
    if (t->Poisoned) {
      t->SetPoisoned(false);
      Belongings.RemoveItem(itemNo);
      text = NameAnd(*t, "の毒が消えた！");
    }
  } else if (kind == kKindParalysisCure) {
    if (t->Paralysed) {
      t->Paralysed = false;
      Belongings.RemoveItem(itemNo);
      text = NameAnd(*t, "の麻痺が回復した！");
    }
  } else if (kind == kKindMagic && item.Value < kMagicCount) {
    // A value that names no magic (a damaged record) does nothing.
    u.Action = BattleAction::Magic;
    u.ActionArg = (u.ActionArg & ~0xFF) | item.Value;
    step = kMagicEffectStep;
    return false;
  }
  PushAppendedMessage(stack, text);
  return true;
}

}  // namespace

bool ResolveItem(TVnCharacter& user, TVnCharacter* target, TVnTaskStack& stack, int item, int& step) {
  const TVnItem& entry = GetItem(item);
  switch (step++) {
    case 0: AnnounceUse(user, entry, item, stack, step); break;
    case 1:
      if (!ApplyItem(user, target, entry, item, stack, step)) return true;
      break;
    case 2: ClosingMessage(stack); break;
    default: break;
  }
  return step <= 2;
}

}  // namespace vn
