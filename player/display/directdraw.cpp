/*
 * Owns the two screen buffers, the palette and the surfaces behind text drawing, and keeps lists
 * of the palettes and surfaces registered with it. A frame travels from the back buffer to the
 * primary in Flip, then through the palette to the presenter in ShowFront, which sends only
 * changed rectangles when it knows what was shown last. A loss just marks surfaces; the next
 * CheckSurfaces restores them in list order, and their restore events redraw the content. The flag
 * `restoring_` keeps that pass from being entered again.
 */
#include "player/display/directdraw.h"

#include <algorithm>

#include "player/display/kanjitable.h"
#include "player/platform/dxform.h"
#include "player/platform/sdlpresenter.h"
#include "player/platform/sdlwindow.h"

namespace vn {

// The delegated constructor has already presented the first black frame when the form is told to
// stop painting. Only this path sets `form_`, which is why the destructor tests it.
TVnDirectDraw::TVnDirectDraw(TQDXForm& form, Clock& clock)
    : TVnDirectDraw(std::make_unique<SdlPresenter>(form.Window(), form.App()), form.App(), clock) {
  form_ = &form;
  form_->SetPaintedByGame(true);
}

TVnDirectDraw::TVnDirectDraw(std::unique_ptr<Presenter> presenter, Application& app, Clock& clock)
    : app_(app), clock_(clock), presenter_(std::move(presenter)) {
  presenter_->SetLossHandler([this] { LoseSurfaces(); });
  primary_.reset(new TVnDDSurface(*this, kScreenWidth, kScreenHeight, false, true));
  backBuffer_.reset(new TVnDDSurface(*this, kScreenWidth, kScreenHeight, true, true));
  palette_ = std::make_unique<TVnDDPalette>(*this);
  glyphScratch_ = std::make_unique<TVnDDSurface>(*this, 16, 16);
  kanjiCache_ = std::make_unique<TVnDDSurface>(*this, 640, 480);
  halfCache_ = std::make_unique<TVnDDSurface>(*this, 384, 64);
  iconSurface_ = std::make_unique<TVnDDSurface>(*this, 48, 32);
  for (TVnDDSurface* glyphs : {kanjiCache_.get(), halfCache_.get(), iconSurface_.get()}) glyphs->readByText_ = true;
  DrawIcons();
  iconSurface_->OnRestore = [this](TVnDDSurface&) { DrawIcons(); };
  kanjiTable_ = std::make_unique<TVnKanjiTable>();
  kanjiCache_->OnRestore = [this](TVnDDSurface&) { UploadKanjiCache(); };
  halfCache_->OnRestore = [this](TVnDDSurface&) { UploadHalfCache(); };
  ShowFront();  // the screen starts black
}

TVnDirectDraw::~TVnDirectDraw() {
  try {
    if (palette_) palette_->FadeOut();
  } catch (...) {
    // The party's mode comes from the game; the display goes regardless.
  }
  if (backBuffer_) {
    // Flip swaps pixels, so afterwards the back buffer holds the former front picture; the second
    // Clear wipes that one.
    backBuffer_->Clear(0);
    Flip();
    backBuffer_->Clear(0);
  }
  // Nothing waits to read the surfaces about to go.
  FinishWaitingText();
  palette_.reset();
  // An own surface is reset but not popped here, so the loop relies on its destruction to take it
  // off the list. A surface made by others is detached and popped, since its owner still holds it.
  while (!surfaces_.empty()) {
    TVnDDSurface* last = surfaces_.back();
    if (IsOwnSurface(last)) {
      for (auto* own : {&iconSurface_, &halfCache_, &kanjiCache_, &glyphScratch_, &backBuffer_, &primary_}) {
        if (own->get() == last) own->reset();
      }
    } else {
      last->Detach();
      surfaces_.pop_back();
    }
  }
  // The handler captures `this`, so it is taken away before the members go.
  presenter_->SetLossHandler(nullptr);
  if (form_) form_->SetPaintedByGame(false);
}

bool TVnDirectDraw::IsOwnSurface(const TVnDDSurface* surface) const {
  return surface == primary_.get() || surface == backBuffer_.get() || surface == glyphScratch_.get() ||
         surface == kanjiCache_.get() || surface == halfCache_.get() || surface == iconSurface_.get();
}

void TVnDirectDraw::RemoveSurface(TVnDDSurface* surface) {
  surfaces_.erase(std::remove(surfaces_.begin(), surfaces_.end(), surface), surfaces_.end());
}

void TVnDirectDraw::RemovePalette(TVnDDPalette* palette) {
  palettes_.erase(std::remove(palettes_.begin(), palettes_.end(), palette), palettes_.end());
}

bool TVnDirectDraw::CanDraw() { return !restoring_ && backBuffer_ && CheckSurfaces(); }

// LoseSurfaces marks all listed surfaces together, so the primary's flag speaks for the rest. The
// second test tells whether the restore worked.
bool TVnDirectDraw::CheckSurfaces() {
  if (restoring_ || !primary_) return false;
  if (!primary_->IsLost()) return true;
  RestoreSurfaces();
  return !primary_->IsLost();
}

void TVnDirectDraw::RestoreSurfaces() {
  if (restoring_) return;
  // Clears the flag on every way out, an exception from a restore event included; a flag left set
  // would make CheckSurfaces answer false for good.
  struct Guard {
    bool& flag;
    explicit Guard(bool& f) : flag(f) { flag = true; }
    ~Guard() { flag = false; }
  } guard(restoring_);
  // By index: a restore event may add surfaces.
  for (std::size_t i = 0; i < surfaces_.size(); ++i) surfaces_[i]->Restore();
}

void TVnDirectDraw::LoseSurfaces() {
  for (TVnDDSurface* s : surfaces_) s->lost_ = true;
  // The next ShowFront must send the whole frame, as the old keys no longer describe the picture
  // on screen.
  shownValid_ = false;
}

void TVnDirectDraw::SetDrawEverything(bool everything) {
  // Drawings still waiting were queued under the old mode, so they are done before it changes.
  if (backBuffer_) backBuffer_->FinishWaiting();
  drawEverything_ = everything;
  // Whatever was drawn meanwhile went by without keys.
  for (TVnDDSurface* s : {primary_.get(), backBuffer_.get()}) {
    if (s && s->cells_) s->cells_->Forget(keyCounter_);
  }
  shownValid_ = false;
}

void TVnDirectDraw::Flip() {
  // CheckSurfaces comes before the activity test, so lost surfaces are restored even while the
  // program is inactive.
  if (restoring_ || !CheckSurfaces() || !app_.Active() || !backBuffer_) return;
  // Waiting drawings must reach the pixels before the swap, or the frame shown would lack them.
  backBuffer_->FinishWaiting();
  primary_->SwapPixels(*backBuffer_);
  ShowFront();
}

void TVnDirectDraw::FlipToGDISurface() { presenter_->YieldToDialog(); }

std::function<void(SDL_Renderer*)> TVnDirectDraw::DialogBackground() {
  // The function holds a plain pointer to the presenter, so it must not be called after the
  // display is gone.
  Presenter* presenter = presenter_.get();
  return [presenter](SDL_Renderer* renderer) { presenter->DrawBehindDialog(renderer); };
}

void TVnDirectDraw::ShowFront() {
  if (!primary_ || !primary_->Exists() || !palette_) return;
  PresentedFrame frame{primary_->Row(0), primary_->pitch_, palette_->GetAllEntries(), palette_->Changes()};
  const CellKeys* keys = primary_->cells_.get();
  // With valid keys of the last frame only the differences are sent; otherwise the keys are copied
  // whole as the base for the next comparison.
  if (!drawEverything_ && shownValid_ && keys) {
    TakeChangedRects(*keys, shownKeys_, changedRects_);
    frame.changed = changedRects_;
  } else if (keys) {
    shownKeys_ = *keys;
  }
  presenter_->Present(frame);
  shownValid_ = keys != nullptr;
}

TVnDDPalette* TVnDirectDraw::GetPalette(int i) const {
  return i >= 0 && i < static_cast<int>(palettes_.size()) ? palettes_[static_cast<std::size_t>(i)] : nullptr;
}

TVnDDSurface* TVnDirectDraw::GetSurface(int i) const {
  return i >= 0 && i < SurfaceCount() ? surfaces_[static_cast<std::size_t>(i)] : nullptr;
}

void TVnDirectDraw::DrawIcons() {
  static constexpr const char* kIcons[] = {"TRIANGLE", "DROPDOWN", "SKULL"};
  // Icon i takes the column at 16 * i: SKULL (i = 2) fills x 32..47, normal at y 0..15 and
  // inverted at y 16..31.
  for (int i = 0; i < 3; ++i) {
    iconSurface_->DrawBitmapResource(16 * i, 0, kIcons[i], false);
    iconSurface_->DrawBitmapResource(16 * i, 16, kIcons[i], true);
  }
}

}  // namespace vn
