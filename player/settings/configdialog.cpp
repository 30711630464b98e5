/*
 * Runs the options dialog as a modal loop inside the game window. Each frame draws the page tabs,
 * the active page and the footer, and the widgets edit the form's public fields directly or call
 * its handlers where a change has further effects. Reading, writing and applying settings stay
 * with the form, so this code holds little beyond the wait for a hot key. Each text has to be
 * given to the session before it is drawn so that its font has the glyphs, which is why labels go
 * through small covering helpers. The first pass over the pages is never shown and serves only to
 * collect those texts.
 */
#include "player/settings/configdialog.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <vector>

#include "player/music/music.h"
#include "player/platform/glyphfont.h"
#include "player/platform/imguisession.h"
#include "player/platform/messagebox.h"
#include "player/platform/programfolder.h"
#include "player/platform/sjis.h"
#include "player/settings/shortcut.h"

namespace vn {

std::unique_ptr<TConfigForm> ConfigForm;

namespace {

constexpr int kSampleWidth = 336, kSampleHeight = 24;

// The sample line in the chosen fonts, as the game draws text: full-width
// characters in 16-pixel cells, half-width ones in 8-pixel cells.
class SamplePainter {
 public:
  // Streaming access because Paint rewrites the pixels at every call. If creation fails the
  // pointer stays null, Paint returns null and the page simply leaves the sample out.
  explicit SamplePainter(SDL_Renderer* renderer) {
    texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kSampleWidth,
                                 kSampleHeight);
  }
  ~SamplePainter() {
    if (texture_) SDL_DestroyTexture(texture_);
  }
  // The destructor frees the texture, so a copy would free it a second time.
  SamplePainter(const SamplePainter&) = delete;
  SamplePainter& operator=(const SamplePainter&) = delete;

  // Renders the glyphs into a buffer of one byte per pixel and then turns that into black on white
  // in the texture. The painter keeps ownership of the returned texture, and the next call
  // overwrites it.
  SDL_Texture* Paint(const TVnOption& o) {
    if (!texture_) return nullptr;
    full_.SetFont(o.FontName, o.FontBold);
    half_.SetFont(o.HalfFontName, o.HalfFontBold);
    static const std::string text = Sjis("ＲＰＧ紡～ぐVarnel7 for Windows Ver.2.01");
    std::vector<std::uint8_t> cells(kSampleWidth * kSampleHeight, 0);
    // In Shift-JIS the byte count is also the width in 8-pixel cells: six full-width characters
    // and 28 half-width ones make 40 bytes, or 320 pixels, so the text starts at x = 8.
    int x = (kSampleWidth - 8 * static_cast<int>(text.size())) / 2;
    const int y = (kSampleHeight - 16) / 2;
    for (std::size_t i = 0; i < text.size();) {
      const auto c = static_cast<unsigned char>(text[i]);
      // Bytes 0x81..0x9F and from 0xE0 up start a two-byte character; those between are
      // single-byte half-width katakana. The length test keeps a lead byte at the very end from
      // taking a second byte that is not there.
      const bool wide = ((c >= 0x81 && c <= 0x9F) || c >= 0xE0) && i + 1 < text.size();
      const int w = wide ? 16 : 8;
      // A character that would cross an edge is left out whole, because writing it would run into
      // the neighbouring pixel row. x still advances, so the others keep their places.
      if (x >= 0 && x + w <= kSampleWidth) {
        (wide ? full_ : half_)
            .Render(std::string_view(text).substr(i, wide ? 2 : 1), w, &cells[static_cast<std::size_t>(y * kSampleWidth + x)],
                    kSampleWidth, 1, 0);
      }
      x += w;
      i += wide ? 2 : 1;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return nullptr;
    for (int row = 0; row < kSampleHeight; ++row) {
      // The pitch is in bytes and may exceed the width of a row, so the row address is computed in
      // bytes before the cast to pixels.
      auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + row * pitch);
      for (int col = 0; col < kSampleWidth; ++col) out[col] = cells[static_cast<std::size_t>(row * kSampleWidth + col)] ? 0xFF000000u : 0xFFFFFFFFu;
    }
    SDL_UnlockTexture(texture_);
    return texture_;
  }

 private:
  SDL_Texture* texture_ = nullptr;
  GlyphFont full_, half_;
};

// What every page draws with: the session (whose font takes in each text as
// it is drawn), the sample, and whether the hot-key box waits for a key.
struct PageContext {
  ImGuiSession& session;
  SamplePainter& sample;
  // While this is true, Footer does not take the session's cancel input as closing the dialog. It
  // starts false at each showing, since the context is made anew.
  bool listening = false;
};

// Returns its argument so that it can wrap a label inside a widget call; the text is then covered
// before the widget draws it.
const char* Covered(PageContext& c, const char* text) {
  c.session.CoverText(text);
  return text;
}
void Label(PageContext& c, const char* text) { ImGui::TextUnformatted(Covered(c, text)); }
bool Check(PageContext& c, const char* label, bool* value) { return ImGui::Checkbox(Covered(c, label), value); }

// An editable font box: typed text, or a family picked from the list that
// drops down under the box, as wide as the box and its arrow.
void FontBox(PageContext& c, TConfigForm& form, const char* id, ConfigFontBox& box) {
  constexpr float kTextWidth = 220;
  char buffer[256];
  // The input widget edits a fixed buffer, refilled from the box in each frame. Only a real edit
  // goes back, through SetFontText, so the form can keep text and list index in step.
  std::snprintf(buffer, sizeof buffer, "%s", box.text.c_str());
  c.session.CoverText(box.text);
  // Both font boxes use the same inner names, and this id keeps their widgets and popups apart.
  ImGui::PushID(id);
  ImGui::SetNextItemWidth(kTextWidth);
  if (ImGui::InputText("##text", buffer, sizeof buffer)) form.SetFontText(box, buffer);
  // Must be read before the arrow button is drawn, since the item rectangle is that of the last
  // widget. The arrow's right edge then gives the popup its width.
  const ImVec2 below(ImGui::GetItemRectMin().x, ImGui::GetItemRectMax().y);
  ImGui::SameLine(0, 0);
  if (ImGui::ArrowButton("##open", ImGuiDir_Down)) ImGui::OpenPopup("fonts");
  const float width = ImGui::GetItemRectMax().x - below.x;
  ImGui::SetNextWindowPos(below);
  ImGui::SetNextWindowSizeConstraints(ImVec2(width, 0), ImVec2(width, 16 * ImGui::GetTextLineHeightWithSpacing()));
  if (ImGui::BeginPopup("fonts")) {
    for (std::size_t i = 0; i < form.FontList().size(); ++i) {
      const std::string& name = form.FontList()[i].utf8;
      c.session.CoverText(name);
      // An index of -1, for a text that names no listed family, matches no row, so nothing is
      // highlighted.
      if (ImGui::Selectable(name.c_str(), box.index == static_cast<int>(i))) form.SelectFont(box, static_cast<int>(i));
    }
    ImGui::EndPopup();
  }
  ImGui::PopID();
}

bool Bar(PageContext& c, const char* label, const char* id, ConfigScrollBar& bar, const char* rightNote = nullptr) {
  Label(c, label);
  ImGui::SameLine(200);
  ImGui::SetNextItemWidth(220);
  const bool changed = ImGui::SliderInt(id, &bar.position, bar.min, bar.max);
  // Ctrl+click on a slider lets the player type a number beyond its ends, and Set brings it back:
  // 300 typed for the 60..240 speed bar becomes 240.
  if (changed) bar.Set(bar.position);
  if (rightNote) {
    ImGui::SameLine();
    Label(c, rightNote);
  }
  return changed;
}

// The shortcut's hot key: click, then press a key; it always goes with
// Ctrl+Alt. Backspace or Delete clears it.
void HotKeyEdit(PageContext& c, int& hotKey) {
  bool& listening = c.listening;
  const std::string shown = listening ? "キーを押してください" : hotKey ? HotKeyText(hotKey) : "なし";
  c.session.CoverText(shown);
  if (ImGui::Button((shown + "##hotkey").c_str(), ImVec2(220, 0))) listening = true;
  // A message over the dialog takes the keys.
  if (!listening || c.session.MessageShowing()) return;
  // Letters and digits have their ASCII codes as virtual-key codes, so k = 2 stores 'C' with both
  // flags. The false argument ignores key repeat.
  for (int k = 0; k < 26; ++k) {
    if (ImGui::IsKeyPressed(SDL_SCANCODE_A + k, false)) hotKey = ('A' + k) | kHotKeyCtrl | kHotKeyAlt, listening = false;
  }
  for (int k = 0; k < 10; ++k) {
    // SDL lists 1..9 before 0.
    if (ImGui::IsKeyPressed(SDL_SCANCODE_1 + k, false)) hotKey = ('1' + (k == 9 ? -1 : k)) | kHotKeyCtrl | kHotKeyAlt, listening = false;
  }
  for (int k = 0; k < 12; ++k) {
    // Virtual-key codes for function keys run on from 0x70 for F1, so k = 11 gives 0x7B, F12.
    if (ImGui::IsKeyPressed(SDL_SCANCODE_F1 + k, false)) hotKey = (0x70 + k) | kHotKeyCtrl | kHotKeyAlt, listening = false;
  }
  if (ImGui::IsKeyPressed(SDL_SCANCODE_BACKSPACE, false) || ImGui::IsKeyPressed(SDL_SCANCODE_DELETE, false)) {
    hotKey = 0;
    listening = false;
  }
  // Ends the waiting and leaves the earlier hot key as it was.
  if (ImGui::IsKeyPressed(SDL_SCANCODE_ESCAPE, false)) listening = false;
}

void ShowPage(PageContext& c, TConfigForm& form) {
  Label(c, "フォント");
  Label(c, "全角フォント:");
  ImGui::SameLine(130);
  FontBox(c, form, "full", form.FontBox);
  ImGui::SameLine();
  // The part after ## is not displayed; it gives the two bold boxes separate ids under the same
  // visible label.
  Check(c, "ボールド##full", &form.FontBold);
  Check(c, "半角文字を別のフォントにする(E)", &form.EnableAscii);
  ImGui::BeginDisabled(!form.EnableAscii);
  Label(c, "半角フォント:");
  ImGui::SameLine(130);
  FontBox(c, form, "half", form.AsciiBox);
  ImGui::SameLine();
  Check(c, "ボールド##half", &form.AsciiBold);
  ImGui::EndDisabled();
  ImGui::Separator();
  Label(c, "サンプル");
  // Collect is asked again in each frame, so the sample follows changes that OK has not yet
  // written.
  if (SDL_Texture* t = c.sample.Paint(form.Collect())) {
    // On whole pixels, one texel to a pixel, as the game shows its text.
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::SetCursorScreenPos(ImVec2(std::floor(at.x), std::floor(at.y)));
    ImGui::Image(t, ImVec2(kSampleWidth, kSampleHeight));
  }
}

void WorkPage(PageContext& c, TConfigForm& form) {
  static const char* kRates[] = {"オート", "30fps", "60fps"};
  Label(c, "フレームレート(R):");
  ImGui::SameLine(200);
  ImGui::SetNextItemWidth(120);
  // The combo draws its entries only while its list is open, so all of them are covered here
  // beforehand.
  for (const char* rate : kRates) c.session.CoverText(rate);
  ImGui::Combo("##rate", &form.FrameRateIndex, kRates, 3);
  Bar(c, "移動速度(S):", "##speed", form.Speed, "速い→");
  Check(c, "スナップショットにヒント領域を含める(H)", &form.SnapshotHint);
  Bar(c, "「一秒待つ」の長さ(O):", "##wait", form.Wait, "長い→");
  Bar(c, "「振り向く」のウェイト(T):", "##turn", form.Turn);
}

void JoystickPage(PageContext& c, TConfigForm& form) {
  static const char* kButtons[] = {"決定(R):", "キャンセル(E):", "シフト(S):", "コントロール(C):", "ストップ(T):"};
  Label(c, "ボタン配置");
  ImGui::BeginDisabled(!form.HasJoystick);
  // Holds pointers into the form's strings, so it is rebuilt in each frame and must not outlive a
  // change to JoystickItems.
  std::vector<const char*> items;
  for (const std::string& s : form.JoystickItems) {
    c.session.CoverText(s);
    items.push_back(s.c_str());
  }
  for (int i = 0; i < TConfigForm::kJoystickBoxes; ++i) {
    Label(c, kButtons[i]);
    ImGui::SameLine(200);
    ImGui::SetNextItemWidth(220);
    ImGui::PushID(i);
    ImGui::Combo("##button", &form.JoystickIndex[static_cast<std::size_t>(i)], items.data(), static_cast<int>(items.size()));
    ImGui::PopID();
  }
  ImGui::EndDisabled();
}

void SoundPage(PageContext& c, TConfigForm& form) {
  // Disabled blocks nest: with the group off, the inner blocks cannot enable anything again. With
  // it on, each volume bar follows its own check box within the same frame.
  ImGui::BeginDisabled(!form.SoundGroupEnabled);
  Check(c, "起動時にBGMを有効にする(B)", &form.BgmOn);
  ImGui::BeginDisabled(!form.BgmOn);
  if (Bar(c, "BGMの音量(V):", "##bgm", form.Bgm, "大→")) form.BGMScrollBarChange(form.Bgm.position);
  ImGui::EndDisabled();
  Check(c, "起動時に効果音を有効にする(S)", &form.SoundOn);
  ImGui::BeginDisabled(!form.SoundOn);
  if (Bar(c, "効果音の音量(O):", "##se", form.Sound, "大→")) form.SoundScrollBarChange(form.Sound.position);
  ImGui::EndDisabled();
  ImGui::EndDisabled();
  ImGui::Separator();
  const std::string version = "Sonnik.DLL  " + form.VersionText;
  Label(c, version.c_str());
}

void AdditionPage(PageContext& c, TConfigForm& form) {
  Check(c, "アイテムや魔法などのヒント表示を有効にする(H)", &form.Hint);
  Check(c, "スクロール時にイベントを表示する(E)", &form.Scroll);
  Check(c, "乗り物を利用中もコマンドモードを使用可能にする(C)", &form.CommandMode);
  Check(c, "宿屋で状態も回復する(S)", &form.Inn);
  Check(c, "自動戦闘をキャンセルするまで継続させる(A)", &form.AutoBattle);
  Check(c, "イベントを振り向かせる(T)", &form.TurnEvents);
  Check(c, "戦闘をスキップする(B)", &form.SkipBattles);
}

void BugPage(PageContext& c, TConfigForm& form) {
  Check(c, "特定条件下でイベントの画像が消えずに残るバグを再現する(G)", &form.Garbage);
  Check(c, "コマンドモードで魔法を使うと画面演出が元に戻るバグを再現する(E)", &form.Effect);
  Check(c, "睡眠や麻痺状態でも反撃するバグを再現する(C)", &form.Counter);
  Check(c, "売れないアイテムも捨てることができるバグを再現する(D)", &form.Discard);
}

void OtherPage(PageContext& c, TConfigForm& form) {
  Label(c, "簡易設定");
  if (ImGui::Button("Varnel7", ImVec2(100, 0))) form.Varnel7ButtonClick();
  ImGui::SameLine();
  Label(c, "Varnel7と同じ設定にする");
  if (ImGui::Button(Covered(c, "デフォルト##preset"), ImVec2(100, 0))) form.DefaultButtonClick();
  ImGui::SameLine();
  Label(c, "デフォルトの設定に戻す");
  ImGui::Separator();
  Label(c, "ショートカット");
  char title[256];
  std::snprintf(title, sizeof title, "%s", form.Title.c_str());
  c.session.CoverText(form.Title);
  Label(c, "タイトル(T):");
  ImGui::SameLine(130);
  ImGui::SetNextItemWidth(220);
  // Stored at once, so the ShortCutEnabled test below already sees an emptied or newly typed title
  // in this frame.
  if (ImGui::InputText("##title", title, sizeof title)) form.Title = title;
  Label(c, "ホットキー(H):");
  ImGui::SameLine(130);
  HotKeyEdit(c, form.HotKey);
  ImGui::BeginDisabled(!form.ShortCutEnabled());
  if (ImGui::Button(Covered(c, "作成(M)"))) {
    // Caught here so that a failed write becomes a message and the dialog goes on; an exception
    // passing through would also skip EndDisabled.
    try {
      form.ShortCutButtonClick();
      ShowMessage("デスクトップに\nショートカットを作成しました。");
    } catch (const std::exception& e) {
      ShowMessage(e.what());
    }
  }
  // Refers to the last widget drawn, so it has to follow the button directly.
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", Covered(c, "デスクトップにショートカットを作成します。"));
  ImGui::EndDisabled();
}

using Page = void (*)(PageContext&, TConfigForm&);
// Parallel to kPageNames and indexed by ActivePage. A new page needs an entry in both, and the
// count of 7 in PageTabs and ShowConfigDialog raised with them.
constexpr Page kPages[] = {ShowPage, WorkPage, JoystickPage, SoundPage, AdditionPage, BugPage, OtherPage};
constexpr const char* kPageNames[] = {"表示", "動作", "ジョイスティック", "サウンド", "追加機能", "バグ", "その他"};

// The page tabs; the page used last comes back at the next showing.
void PageTabs(PageContext& c, TConfigForm& form) {
  for (int page = 0; page < 7; ++page) {
    if (page) ImGui::SameLine(0, 2);
    // Taken before the button, whose click may change ActivePage. The page drawn afterwards
    // already follows the click, while the tab colour changes in the next frame.
    const bool active = page == form.ActivePage;
    ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(active ? ImGuiCol_ButtonActive : ImGuiCol_Tab));
    if (ImGui::Button(Covered(c, kPageNames[page]))) form.ActivePage = page;
    ImGui::PopStyleColor();
  }
  ImGui::Separator();
}

// The check box and the buttons below the pages; true once the dialog closes.
bool Footer(PageContext& c, TConfigForm& form) {
  Check(c, "デフォルト", &form.DefaultChecked);
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", Covered(c, "現在の設定をデフォルトの設定にします。"));
  ImGui::SameLine(ImGui::GetWindowWidth() - 200);
  if (ImGui::Button("OK", ImVec2(90, 0))) {
    try {
      form.OkButtonClick();
      return true;
    } catch (const std::exception& e) {
      // The settings could not be written: nothing is applied, the dialog stays.
      ShowMessage(e.what());
    }
  }
  ImGui::SameLine();
  if (ImGui::Button(Covered(c, "キャンセル"), ImVec2(90, 0)) || (!c.listening && c.session.CancelPressed(false))) {
    form.CancelButtonClick();
    return true;
  }
  return false;
}

}  // namespace

void ShowConfigDialog(SdlWindow& window, Application& app, ConfigDialogTarget target,
                      std::function<void(SDL_Renderer*)> background) {
  // The form outlives the dialog, so only the first showing lists the fonts and asks for the music
  // version. FormShow below runs every time and refills the controls.
  if (!ConfigForm) {
    ConfigForm = std::make_unique<TConfigForm>(ListGlyphFontFamilies(), SoundControl ? SoundControl->GetVersion() : 0);
    ConfigForm->ExecutableFolder = ExecutableFolder();
  }
  TConfigForm& form = *ConfigForm;
  form.FormShow(target.GameFolder, target.ProgramFolder, std::move(target.ApplySettings));

  // The literal holds the characters of the window title and the footer, because the learning pass
  // draws the pages but not Footer.
  ImGuiSession session(window, app, "オプション設定デフォルトキャンセル現在の設定をデフォルトの設定にします。");
  for (const FontFamilyName& name : form.FontList()) session.CoverText(name.utf8);
  if (background) session.SetBackground(std::move(background));
  SamplePainter sample(window.Renderer());
  PageContext context{session, sample};
  // The first frame draws every page only to learn their characters, so that
  // every frame shown has all its glyphs.
  bool learning = true;
  for (bool done = false; !done;) {
    // Tested before BeginFrame, so leaving the loop here does not abandon a frame half built.
    if (app.Terminated()) {
      form.CancelButtonClick();
      break;
    }
    session.BeginFrame(learning ? 0 : 16);
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    // Shrinks on a small display and keeps a margin: 640x480 gives 600x440, 400x300 gives 392x292.
    ImGui::SetNextWindowSize(ImVec2(std::min(600.0f, io.DisplaySize.x - 8), std::min(440.0f, io.DisplaySize.y - 8)));
    ImGui::Begin("オプション設定", nullptr, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove);
    const float footer = ImGui::GetFrameHeightWithSpacing() + 8;
    // A negative height means all the remaining space less that amount, which reserves the strip
    // for Footer.
    ImGui::BeginChild("pages", ImVec2(0, -footer));
    PageTabs(context, form);
    if (learning) {
      for (Page page : kPages) page(context, form);
    } else if (form.ActivePage >= 0 && form.ActivePage < 7) {
      kPages[form.ActivePage](context, form);
    }
    ImGui::EndChild();
    if (learning) {
      // Footer, which otherwise handles cancelling, does not run in this pass, so a cancel
      // arriving now is taken here.
      if (session.CancelPressed(false)) {
        form.CancelButtonClick();
        done = true;
      }
    } else {
      done = Footer(context, form);
    }
    ImGui::End();
    if (learning) {
      session.DiscardFrame();
      learning = false;
    } else {
      session.EndFrame();
    }
  }
  // A message of the closing OK (from the game applying the settings).
  session.RunMessages();
}

}  // namespace vn
