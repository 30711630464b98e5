/*
 * Runs Dear ImGui on the game's SDL window for one modal dialog at a time, with a queue of message
 * boxes drawn over it. The constructor takes over the renderer's scaling, the cursor and a
 * listener for events, and the destructor undoes this. Each frame goes from BeginFrame, which
 * handles events and renews a stale font atlas, through the dialog's own drawing to EndFrame or
 * DiscardFrame. Joystick presses are caught by the listener and handed over at the next
 * BeginFrame, so they last one frame as key presses do.
 */
#include "player/platform/imguisession.h"

#include <imgui.h>
#include <imgui_internal.h>  // ImTextCharFromUtf8
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "player/platform/fontmatch.h"

namespace vn {

namespace {

constexpr float kFontSize = 16.0f;
// Also the popup's ImGui identifier: IsPopupOpen, OpenPopup and BeginPopupModal must all get the
// same string.
constexpr const char* kMessageTitle = "Varnel7 for Windows";

// A static inside the function exists from its first call, whatever order the program's globals
// are initialised in.
std::function<DialogJoystickButtons()>& ButtonsSource() {
  static std::function<DialogJoystickButtons()> source;
  return source;
}

std::function<void(const ImGuiSession&)>& FrameObserver() {
  static std::function<void(const ImGuiSession&)> observer;
  return observer;
}

ImGuiSession* openSession = nullptr;
unsigned endedSessions = 0;

// The dark style with solid backgrounds: the game must not show through a
// dialog's lists and texts. A message over a dialog does not dim it.
void UseOpaqueStyle() {
  ImGui::StyleColorsDark();
  ImVec4* colours = ImGui::GetStyle().Colors;
  colours[ImGuiCol_WindowBg].w = 1.0f;
  colours[ImGuiCol_PopupBg].w = 1.0f;
  colours[ImGuiCol_ModalWindowDimBg] = ImVec4(0, 0, 0, 0);
}

}  // namespace

void ImGuiSession::SetFrameObserver(std::function<void(const ImGuiSession&)> observer) {
  FrameObserver() = std::move(observer);
}

void SetDialogJoystickButtonsSource(std::function<DialogJoystickButtons()> source) {
  ButtonsSource() = std::move(source);
}

unsigned EndedSessionCount() { return endedSessions; }

ImGuiSession* ImGuiSession::Open() { return openSession; }

// Control characters are left out because a line break needs no glyph and would make Covers fail.
// A length of zero or less ends the loop, which could not advance otherwise.
std::set<unsigned> CodePoints(std::string_view utf8) {
  std::set<unsigned> points;
  const char* p = utf8.data();
  const char* end = p + utf8.size();
  while (p < end) {
    unsigned c = 0;
    const int length = ImTextCharFromUtf8(&c, p, end);
    if (length <= 0) break;
    if (c != IM_UNICODE_CODEPOINT_INVALID && c >= 0x20) points.insert(c);
    p += length;
  }
  return points;
}

ImGuiSession::ImGuiSession(SdlWindow& window, Application& app, std::string_view texts)
    : window_(window), app_(app) {
  // Tested before anything shared is touched, so the throw leaves the open session's context and
  // scaling as they were.
  if (openSession) throw std::logic_error("a dialog is open already");
  // Read once per session: a button map changed while the dialog is open counts from the next
  // session on.
  if (ButtonsSource()) buttons_ = ButtonsSource()();
  background_ = window_.Backdrop();
  IMGUI_CHECKVERSION();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini beside the game
  UseOpaqueStyle();
  // Printable ASCII always (typed names, numbers), then what the dialog shows.
  for (unsigned c = 0x20; c < 0x7F; ++c) covered_.insert(c);
  for (unsigned c : CodePoints(texts)) covered_.insert(c);
  RebuildFont();
  // ImGui draws in window pixels; the game's whole-factor scaling is off meanwhile.
  SDL_RenderGetLogicalSize(window_.Renderer(), &logicalWidth_, &logicalHeight_);
  SDL_RenderSetLogicalSize(window_.Renderer(), 0, 0);
  ImGui_ImplSDL2_InitForSDLRenderer(window_.Window());
  ImGui_ImplSDLRenderer_Init(window_.Renderer());
  SDL_ShowCursor(SDL_ENABLE);
  // A joystick for 決定 and キャンセル, also before the game has opened one.
  if (SDL_WasInit(SDL_INIT_JOYSTICK) == 0) joystickStarted_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
  // SDL counts the opens of a device, so closing this handle later does not take the joystick from
  // a game that has it open too.
  if (SDL_NumJoysticks() > 0) joystick_ = SDL_JoystickOpen(0);
  listener_ = app_.AddEventListener([this](const SDL_Event& e) {
    // A key held from before the session (the one that opened it) repeats:
    // that is no new press. ImGui times its own repeats.
    if (e.type == SDL_KEYDOWN && e.key.repeat) return;
    ImGui_ImplSDL2_ProcessEvent(&e);
    if (e.type == SDL_JOYBUTTONDOWN) {
      if (buttons_.decide >= 0 && e.jbutton.button == buttons_.decide) decideButtonNext_ = true;
      if (buttons_.cancel >= 0 && e.jbutton.button == buttons_.cancel) cancelButtonNext_ = true;
    }
  });
  openSession = this;
}

// The listener goes first, so no event reaches a context being torn down. Both backends shut down
// before DestroyContext because they keep their state in that context.
ImGuiSession::~ImGuiSession() {
  openSession = nullptr;
  ++endedSessions;
  app_.RemoveEventListener(listener_);
  if (joystick_) SDL_JoystickClose(joystick_);
  if (joystickStarted_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  SDL_ShowCursor(SDL_DISABLE);
  ImGui_ImplSDLRenderer_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(context_);
  SDL_RenderSetLogicalSize(window_.Renderer(), logicalWidth_, logicalHeight_);
}

// Clear frees the old fonts, so font_ must not outlive it. Code points above ImGui's limit are
// skipped, since the cast to ImWchar could cut them down to a different character. FontNo picks
// the face inside a font collection file.
void ImGuiSession::RebuildFont() {
  ImGuiIO& io = ImGui::GetIO();
  io.Fonts->Clear();
  font_ = nullptr;
  ImFontGlyphRangesBuilder builder;
  for (unsigned c : covered_) {
    if (c <= IM_UNICODE_CODEPOINT_MAX) builder.AddChar(static_cast<ImWchar>(c));
  }
  ImVector<ImWchar> ranges;
  builder.BuildRanges(&ranges);
  if (const auto file = FindJapaneseStandIn(false)) {
    ImFontConfig config;
    config.FontNo = file->index;
    font_ = io.Fonts->AddFontFromFileTTF(file->path.c_str(), kFontSize, &config, ranges.Data);
  }
  if (!font_) font_ = io.Fonts->AddFontDefault();
  // The atlas reads the ranges only while it is built.
  io.Fonts->Build();
  fontStale_ = false;
}

void ImGuiSession::CoverText(std::string_view utf8) {
  for (unsigned c : CodePoints(utf8)) {
    // Only a character not seen before marks the atlas stale, so showing the same text every frame
    // costs no rebuild.
    if (covered_.insert(c).second) fontStale_ = true;
  }
}

// FindGlyphNoFallback returns null where FindGlyph would give the replacement glyph. Text just
// passed to CoverText is reported as missing until BeginFrame has rebuilt the atlas.
bool ImGuiSession::Covers(std::string_view utf8) const {
  if (!font_) return false;
  for (unsigned c : CodePoints(utf8)) {
    if (c > IM_UNICODE_CODEPOINT_MAX || !font_->FindGlyphNoFallback(static_cast<ImWchar>(c))) return false;
  }
  return true;
}

void ImGuiSession::BeginFrame(unsigned waitMs) {
  app_.ProcessEvents(waitMs);
  // The atlas is rebuilt only here, between frames: ImGui locks it while a
  // frame is open.
  if (fontStale_) {
    // The texture holds the old atlas's pixels, so it is dropped before the rebuild and made again
    // after it.
    ImGui_ImplSDLRenderer_DestroyFontsTexture();
    RebuildFont();
    ImGui_ImplSDLRenderer_CreateFontsTexture();
  }
  // Set after the rebuild, when the characters of every queued message are in the atlas. A message
  // raised in the middle of a frame therefore waits for the next one.
  for (Message& m : messages_) m.ready = true;
  decideButton_ = std::exchange(decideButtonNext_, false);
  cancelButton_ = std::exchange(cancelButtonNext_, false);
  ImGui_ImplSDLRenderer_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
}

// The message is submitted last, after the dialog's own windows. The clear to black shows where no
// background is drawn, and the observer runs once the frame has been presented.
void ImGuiSession::EndFrame() {
  DrawMessage();
  ImGui::Render();
  SDL_Renderer* r = window_.Renderer();
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  if (background_) background_(r);
  ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
  SDL_RenderPresent(r);
  window_.MarkDrawnOver();
  if (FrameObserver()) FrameObserver()(*this);
}

// Closes the ImGui frame so that the next NewFrame is valid. DrawMessage is not called, so a
// discarded frame does not count in a message's framesDrawn.
void ImGuiSession::DiscardFrame() { ImGui::EndFrame(); }

void ImGuiSession::ShowMessage(std::string_view utf8) {
  CoverText(utf8);
  CoverText("OK");
  messages_.push_back({std::string(utf8)});
}

void ImGuiSession::DrawMessage() {
  if (messages_.empty() || !messages_.front().ready) return;
  Message& message = messages_.front();
  // Closing a message closes the popup, so the next one in the queue opens it anew in a later
  // frame.
  if (!ImGui::IsPopupOpen(kMessageTitle)) ImGui::OpenPopup(kMessageTitle);
  const ImGuiIO& io = ImGui::GetIO();
  ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f), ImGuiCond_Always,
                          ImVec2(0.5f, 0.5f));
  // EndPopup may be called only when BeginPopupModal returned true, hence the early return.
  if (!ImGui::BeginPopupModal(kMessageTitle, nullptr,
                              ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                  ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings)) {
    return;
  }
  ImGui::Dummy(ImVec2(240, 4));
  ImGui::TextUnformatted(message.text.c_str());
  ImGui::Dummy(ImVec2(0, 8));
  const float buttonWidth = 90;
  ImGui::SetCursorPosX(std::max(8.0f, (ImGui::GetWindowWidth() - buttonWidth) * 0.5f));
  bool close = ImGui::Button("OK", ImVec2(buttonWidth, 0));
  // Keys go down in the frame the box first appears in only if they were on
  // their way before it showed (the 決定 that led to it): not an answer.
  if (message.framesDrawn++ > 0) close = close || DecideKey(true) || CancelKey(true);
  if (close) {
    ImGui::CloseCurrentPopup();
    // This destroys the object `message` refers to; nothing below may use it.
    messages_.pop_front();
  }
  ImGui::EndPopup();
}

void ImGuiSession::RunMessages() {
  // The wait of 50 ms bounds how long a frame sleeps without input. When the application ends,
  // messages still queued stay unshown.
  while (!messages_.empty() && !app_.Terminated()) {
    BeginFrame(50);
    EndFrame();
  }
}

// The false turns off ImGui's key repeat: a key held down counts once.
bool ImGuiSession::KeyPressed(int scancode) const { return ImGui::IsKeyPressed(scancode, false); }

bool ImGuiSession::DecideKey(bool withLetters) const {
  if (decideButton_ || KeyPressed(SDL_SCANCODE_RETURN) || KeyPressed(SDL_SCANCODE_KP_ENTER)) return true;
  return withLetters && (KeyPressed(SDL_SCANCODE_SPACE) || KeyPressed(SDL_SCANCODE_Z));
}

bool ImGuiSession::CancelKey(bool withLetters) const {
  if (cancelButton_ || KeyPressed(SDL_SCANCODE_ESCAPE)) return true;
  return withLetters && (KeyPressed(SDL_SCANCODE_X) || KeyPressed(SDL_SCANCODE_N));
}

// The box is removed in EndFrame, after the dialog has asked for its keys, so the key that closes
// a message does not act on the dialog in that frame. DrawMessage calls DecideKey and CancelKey
// directly because these two answer false while it shows.
bool ImGuiSession::DecidePressed(bool withLetters) const { return !MessageShowing() && DecideKey(withLetters); }

bool ImGuiSession::CancelPressed(bool withLetters) const { return !MessageShowing() && CancelKey(withLetters); }

}  // namespace vn
