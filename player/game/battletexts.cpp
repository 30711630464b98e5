/*
 * Converts each shared result line once, on first use, and hands out references that stay valid
 * until the program ends.
 */
#include "player/game/battletexts.h"

#include "player/platform/sjis.h"

namespace vn {

const std::string& FailText() {
  static const std::string text = Sjis("しかし、失敗してしまった！");
  return text;
}

const std::string& NothingText() {
  static const std::string text = Sjis("しかし、何も起きなかった！");
  return text;
}

}  // namespace vn
