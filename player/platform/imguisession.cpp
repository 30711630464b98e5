#include "player/platform/imguisession.h"

#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include "player/platform/fontmatch.h"


namespace vn {

ImGuiSession::ImGuiSession(SdlWindow& window, Application& app) : window_(window), app_(app) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini beside the game
  ImGui::StyleColorsDark();
  if (const auto font = FindJapaneseStandIn(false)) {
    ImFontConfig config;
    config.FontNo = font->index;
    // Japanese and the arrows the dialogs' labels use; the atlas reads the
    // ranges when it is built, so they outlive this call.
    static const ImVector<ImWchar> ranges = [&io] {
      ImFontGlyphRangesBuilder builder;
      builder.AddRanges(io.Fonts->GetGlyphRangesJapanese());
      builder.AddText("←↑→↓");
      ImVector<ImWchar> r;
      builder.BuildRanges(&r);
      return r;
    }();
    io.Fonts->AddFontFromFileTTF(font->path.c_str(), 16.0f, &config, ranges.Data);
  }
  // ImGui draws in window pixels; the game's whole-factor scaling is off meanwhile.
  SDL_RenderGetLogicalSize(window_.Renderer(), &logicalWidth_, &logicalHeight_);
  SDL_RenderSetLogicalSize(window_.Renderer(), 0, 0);
  ImGui_ImplSDL2_InitForSDLRenderer(window_.Window());
  ImGui_ImplSDLRenderer_Init(window_.Renderer());
  SDL_ShowCursor(SDL_ENABLE);
  listener_ = app_.AddEventListener([](const SDL_Event& e) { ImGui_ImplSDL2_ProcessEvent(&e); });
}

ImGuiSession::~ImGuiSession() {
  app_.RemoveEventListener(listener_);
  SDL_ShowCursor(SDL_DISABLE);
  ImGui_ImplSDLRenderer_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  SDL_RenderSetLogicalSize(window_.Renderer(), logicalWidth_, logicalHeight_);
}

void ImGuiSession::BeginFrame(unsigned waitMs) {
  app_.ProcessEvents(waitMs);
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
}

}  // namespace vn
