#include "player/platform/imguisession.h"

#include <imgui.h>
#include <imgui_internal.h>  // ImTextCharFromUtf8
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <utility>

#include "player/platform/fontmatch.h"

namespace vn {

namespace {

constexpr float kFontSize = 16.0f;

std::function<DialogJoystickButtons()>& ButtonsSource() {
  static std::function<DialogJoystickButtons()> source;
  return source;
}

std::function<void(const ImGuiSession&)>& FrameObserver() {
  static std::function<void(const ImGuiSession&)> observer;
  return observer;
}

}  // namespace

void ImGuiSession::SetFrameObserver(std::function<void(const ImGuiSession&)> observer) {
  FrameObserver() = std::move(observer);
}

void SetDialogJoystickButtonsSource(std::function<DialogJoystickButtons()> source) {
  ButtonsSource() = std::move(source);
}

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
    : window_(window), app_(app), outer_(ImGui::GetCurrentContext()) {
  if (ButtonsSource()) buttons_ = ButtonsSource()();
  background_ = window_.Backdrop();
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini beside the game
  ImGui::StyleColorsDark();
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
  if (SDL_NumJoysticks() > 0) joystick_ = SDL_JoystickOpen(0);
  listener_ = app_.AddEventListener([this](const SDL_Event& e) {
    ImGui_ImplSDL2_ProcessEvent(&e);
    if (e.type == SDL_JOYBUTTONDOWN) {
      if (buttons_.decide >= 0 && e.jbutton.button == buttons_.decide) decideButtonNext_ = true;
      if (buttons_.cancel >= 0 && e.jbutton.button == buttons_.cancel) cancelButtonNext_ = true;
    }
  });
}

ImGuiSession::~ImGuiSession() {
  app_.RemoveEventListener(listener_);
  if (joystick_) SDL_JoystickClose(joystick_);
  if (joystickStarted_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  SDL_ShowCursor(SDL_DISABLE);
  ImGui_ImplSDLRenderer_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  ImGui::SetCurrentContext(outer_);
  SDL_RenderSetLogicalSize(window_.Renderer(), logicalWidth_, logicalHeight_);
}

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
    if (covered_.insert(c).second) fontStale_ = true;
  }
}

bool ImGuiSession::Covers(std::string_view utf8) const {
  if (!font_) return false;
  for (unsigned c : CodePoints(utf8)) {
    if (c > IM_UNICODE_CODEPOINT_MAX || !font_->FindGlyphNoFallback(static_cast<ImWchar>(c))) return false;
  }
  return true;
}

void ImGuiSession::BeginFrame(unsigned waitMs) {
  app_.ProcessEvents(waitMs);
  if (fontStale_) {
    ImGui_ImplSDLRenderer_DestroyFontsTexture();
    RebuildFont();
    ImGui_ImplSDLRenderer_CreateFontsTexture();
  }
  decideButton_ = std::exchange(decideButtonNext_, false);
  cancelButton_ = std::exchange(cancelButtonNext_, false);
  ImGui_ImplSDLRenderer_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
}

void ImGuiSession::EndFrame() {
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

void ImGuiSession::DiscardFrame() { ImGui::EndFrame(); }

bool ImGuiSession::KeyPressed(int scancode) const { return ImGui::IsKeyPressed(scancode, false); }

bool ImGuiSession::DecidePressed(bool withLetters) const {
  if (decideButton_ || KeyPressed(SDL_SCANCODE_RETURN) || KeyPressed(SDL_SCANCODE_KP_ENTER)) return true;
  return withLetters && (KeyPressed(SDL_SCANCODE_SPACE) || KeyPressed(SDL_SCANCODE_Z));
}

bool ImGuiSession::CancelPressed(bool withLetters) const {
  if (cancelButton_ || KeyPressed(SDL_SCANCODE_ESCAPE)) return true;
  return withLetters && (KeyPressed(SDL_SCANCODE_X) || KeyPressed(SDL_SCANCODE_N));
}

}  // namespace vn
