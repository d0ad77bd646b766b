/*
 * Loads one scrambled page at a time from a folder, hands its text to the renderer for layout and
 * draws the part the scroll bar has moved to. A load runs from ReadPage through ShowText, which
 * lays out the text, fits the bar and returns to the top. Update copies the bar's position into
 * m_scroll, which Draw passes to the renderer. Mouse presses go to the bar or to the link under
 * them, and a followed link that loads puts the former page on a history that GoBack unwinds.
 */
#include "bonus/ui/htmlview.h"

#include <algorithm>
#include <cstring>

#include "bonus/engine/blitters.h"
#include "bonus/engine/datafile.h"
#include "bonus/engine/dictionary.h"
#include "bonus/engine/filekeys.h"
#include "bonus/engine/imagepack.h"
#include "host/host.h"

// Inserted texts go straight to out and are not scanned again, so a "%s" inside one stays as it
// is. For "a%sb%d" and a first text "X" the result is "aXb%d"; a fifth "%s" is copied unchanged.
bool FillPageFormat(const std::string& page, const char* const texts[4], size_t limit, std::string& out) {
  out.clear();
  int used = 0;
  for (size_t i = 0; i < page.size(); ++i) {
    if (used < 4 && page[i] == '%' && i + 1 < page.size() && page[i + 1] == 's') {
      out += texts[used++];
      ++i;
    } else {
      out += page[i];
    }
    if (out.size() > limit) {
      out.clear();
      return false;
    }
  }
  return true;
}

void CHtmlView::Create(CImagePack* pack, CFontSet* fonts, const CRect& view, int16_t px, int16_t py,
                       const int16_t images[5], int16_t barX, int16_t barY, int32_t shadowOffset, int32_t centred) {
  m_pack = pack;
  m_view = view;
  x = CFixed(px);
  y = CFixed(py);
  m_background = images[0];
  m_shadow = shadowOffset;
  m_centred = centred;
  m_bar.Init(pack, barX, barY, images[1], images[2], images[3], images[4], 0, 10, 5, 1);
  m_bar.Hide();
  m_style = std::make_unique<CFontStyle>(fonts);
  m_context.reset(CDrawContext::Create(view.Width(), view.Height(), pack, m_style.get()));
  m_renderer = std::make_unique<CHtmlRenderer>(m_context.get(), m_style.get());
  m_folder.clear();
  m_lastLink.clear();
  m_pageName.clear();
  m_scroll = 0;
  kind = KIND_CUSTOM;
  hitRect.SetPosSize(px, py, view.Width(), view.Height());
  rect = hitRect;
  CControl::SetNormal();
  MarkWhole();
}

void CHtmlView::MarkWhole() { MarkChanged(); }

bool CHtmlView::NeedsScrolling() const {
  return m_renderer &&
         m_renderer->GetPageHeight() >= m_view.Height() - m_renderer->marginTop - m_renderer->marginBottom;
}

bool CHtmlView::ReadPage(const char* name, std::string& text) const {
  if (!name || !*name) return false;
  const std::string path = m_folder + "/" + name;
  int32_t size = 0;
  char* bytes = LoadFile(path.c_str(), &size);
  if (!bytes) return false;
  // The buffer is unscrambled in place and belongs to this method, which frees it once text has
  // its copy.
  UnscrambleBuffer(reinterpret_cast<uint8_t*>(bytes), size, filekeys::PAGE);
  text.assign(bytes, static_cast<size_t>(size));
  delete[] bytes;
  return true;
}

void CHtmlView::ShowText(const char* name, const std::string& text) {
  if (!m_renderer) return;
  m_pageName = name;
  char* buffer = m_renderer->SetTextCapacity(static_cast<int32_t>(text.size()) + 1);
  std::memcpy(buffer, text.data(), text.size());
  buffer[text.size()] = '\0';
  m_lastLink.clear();
  m_renderer->Layout();
  // Fitting needs the page height from the layout and may wrap the text again, so the range is set
  // only afterwards. With a view 200 high, margins 7 and 5 and a page of 500, the range is 0 to
  // 313.
  FitScrollBar();
  const int32_t shown = m_view.Height() - m_renderer->marginTop - m_renderer->marginBottom;
  m_bar.SetRange(0, m_renderer->GetPageHeight() - shown + 1);
  m_bar.SetPosition(0);
  m_bar.SetStep(std::max(m_style->GetHeight(), 1));
  m_scroll = 0;
  MarkWhole();
}

bool CHtmlView::LoadPage(const char* name) {
  std::string text;
  if (!m_renderer || !ReadPage(name, text)) return false;
  ShowText(name, text);
  return true;
}

bool CHtmlView::LoadFormattedPage(const char* name, const char* text1, const char* text2, const char* text3,
                                  const char* text4) {
  const char* const texts[4] = {text1, text2, text3, text4};
  // FillPageFormat appends the texts without a null test, so a null one is refused here. Each
  // failure comes before ShowText, which leaves the old page in place.
  for (const char* t : texts)
    if (!t) return false;
  std::string page, filled;
  if (!m_renderer || !ReadPage(name, page)) return false;
  if (!FillPageFormat(page, texts, kMaxFormatted, filled)) return false;
  ShowText(name, filled);
  return true;
}

void CHtmlView::FitScrollBar() {
  if (m_renderer->GetPageHeight() > m_view.Height()) {
    // The text makes room for the bar and wraps again.
    m_renderer->marginRight = m_bar.hitRect.Width();
    m_renderer->Layout();
    m_bar.SetNormal();
  } else {
    m_bar.Hide();
  }
  hitRect.SetPosSize(PosX(), PosY(), m_view.Width(), m_view.Height());
  if (!m_bar.IsHidden()) UnionRect(hitRect, hitRect, m_bar.hitRect);
}

void CHtmlView::Update() {
  CRect area;
  area.SetPosSize(PosX(), PosY(), m_view.Width(), m_view.Height());
  if (!m_bar.IsHidden() && m_bar.hitRect.Width() > 0 && m_bar.hitRect.Height() > 0) {
    UnionRect(rect, area, m_bar.hitRect);
  } else {
    rect = area;
  }
  m_bar.Update();
  const int16_t scroll = static_cast<int16_t>(NeedsScrolling() ? m_bar.GetPosition() : 0);
  if (scroll != m_scroll) {
    m_scroll = scroll;
    MarkWhole();
  }
}

void CHtmlView::Draw(CImage* target, const CRect& clip) {
  if (IsHidden() || !visible || !m_context) return;
  m_context->SetTarget(target);
  m_context->SetOrigin(PosX(), PosY());
  if (m_background >= 0 && m_pack) DrawControlPicture(target, m_pack->GetImage(m_background), PosX(), PosY(), 255, &clip);
  if (!m_bar.IsHidden()) {
    if (IsDisabled()) {
      m_bar.SetDisabled();
    } else {
      m_bar.SetNormal();
    }
    m_bar.Draw(target, clip);
  }
  m_context->SetSize(m_view.Width(), m_view.Height());
  CRect area, cut;
  area.SetPosSize(PosX(), PosY(), m_view.Width(), m_view.Height());
  if (IntersectRect(cut, area, clip)) {
    m_context->SetClip(&cut);
    // The shadow is drawn first so the text lies over it. A scroll smaller by m_shadow puts it
    // lower: at scroll 10 and shadow 2 it is drawn from 8, and 2 pixels to the right.
    if (m_shadow > 0) m_renderer->Draw(m_scroll - m_shadow, m_shadow, true, m_centred != 0);
    m_renderer->Draw(m_scroll, 0, false, m_centred != 0);
  }
  m_context->SetClip(nullptr);
  m_context->SetTarget(nullptr);
}

void CHtmlView::Reset() {
  if (m_renderer) m_renderer->FreeText();
  MarkWhole();
}

void CHtmlView::Hide() {
  CControl::Hide();
  MarkWhole();
}

void CHtmlView::SetNormal() {
  CControl::SetNormal();
  MarkWhole();
}

void CHtmlView::SetHighlighted() {
  CControl::SetHighlighted();
  MarkWhole();
}

void CHtmlView::SetPressed() {
  CControl::SetPressed();
  MarkWhole();
}

void CHtmlView::SetDisabled() {
  CControl::SetDisabled();
  MarkWhole();
}

int32_t CHtmlView::OnKeyDown(int32_t key) { return m_bar.IsHidden() ? 0 : m_bar.OnKeyDown(key); }

// The target is tried as a page first; only when that fails is it taken as a way back, if it
// begins with "goback", or as a web address.
void CHtmlView::FollowLink(int32_t index) {
  SetValue(1);
  // The name of the page being left is copied first, because a load overwrites m_pageName.
  const std::string left = m_pageName;
  const std::string target = m_renderer->LinkTarget(index).substr(0, kMaxTarget);
  if (LoadPage(target.c_str())) {
    // A page name is kept once in m_visited, and m_back holds indices into it: going A, B, A, C
    // gives m_visited A, B and m_back 0, 1, 0.
    auto at = std::find(m_visited.begin(), m_visited.end(), left);
    if (at == m_visited.end()) at = m_visited.insert(at, left);
    m_back.push_back(static_cast<int16_t>(at - m_visited.begin()));
  } else if (target.compare(0, 6, "goback") != 0) {
    // Only web addresses leave the program; any other target (a program, a
    // file of the disk) is not opened.
    if (host::IsWebAddress(target)) OpenWithShell(target.c_str());
  } else {
    GoBack();
  }
  // Set last, since ShowText clears it when a page loads.
  m_lastLink = target;
}

void CHtmlView::GoBack() {
  if (m_back.empty()) return;
  SetValue(1);
  const size_t index = static_cast<size_t>(m_back.back());
  // The entry is taken off before the load, and the page being left is not pushed, so repeated
  // calls walk further back.
  m_back.pop_back();
  if (index < m_visited.size()) LoadPage(m_visited[index].c_str());
}

int32_t CHtmlView::OnLButtonDown(int16_t px, int16_t py) {
  if (IsHidden()) return 0;
  if (!m_bar.IsHidden() && m_bar.hitRect.Contains(px, py)) {
    m_bar.OnLButtonDown(px, py);
    m_capture = 1;
    return 1;
  }
  const int32_t link = m_renderer ? m_renderer->HitTestLink(px - PosX(), py - PosY()) : -1;
  if (link >= 0) FollowLink(link);
  if (!m_bar.IsHidden()) m_bar.SetNormal();
  return 0;
}

int32_t CHtmlView::OnMouseMove(int16_t px, int16_t py) {
  if (IsHidden()) return 0;
  const CRect& bar = m_bar.hitRect;
  // The bar's rectangle grown by its own width and height on each side: a bar 16 wide still gets
  // moves up to 16 pixels to its left or right. Farther out it gets none, but m_capture stays set,
  // so coming back resumes them.
  CRect near(static_cast<int16_t>(bar.left - bar.Width()), static_cast<int16_t>(bar.top - bar.Height()),
             static_cast<int16_t>(bar.right + bar.Width()), static_cast<int16_t>(bar.bottom + bar.Height()));
  if (m_capture && near.Contains(px, py)) {
    m_bar.OnMouseMove(px, py);
  } else if (!m_bar.IsHidden()) {
    m_bar.SetNormal();
  }
  return 1;
}

int32_t CHtmlView::OnLButtonUp(int16_t px, int16_t py) {
  m_capture = 0;
  if (!m_bar.IsHidden()) m_bar.OnLButtonUp(px, py);
  return 1;
}
