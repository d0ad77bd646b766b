// The rich-text view of a dialog: one page of a folder with an optional
// background picture, a scroll bar shown when the page is taller than the
// view, links to other pages with a way back, web links handed to the
// desktop, and an optional drop shadow under the text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bonus/ui/control.h"
#include "bonus/ui/drawcontext.h"
#include "bonus/ui/htmlrenderer.h"
#include "bonus/ui/scrollbar.h"

class CFontSet;

class CHtmlView : public CControl {
 public:
  static constexpr int32_t kMaxTarget = 1023;  // a link target is followed up to here
  // The page text with the four texts in it is at most this long.
  static constexpr int32_t kMaxFormatted = 1 << 20;

  // images: background, then the scroll bar's track, thumb, first arrow and
  // second arrow (-1 for none).
  void Create(CImagePack* pack, CFontSet* fonts, const CRect& view, int16_t px, int16_t py, const int16_t images[5],
              int16_t barX, int16_t barY, int32_t shadowOffset, int32_t centred);

  void Update() override;
  void Draw(CImage* target, const CRect& clip) override;
  void Reset() override;
  void Hide() override;
  void SetNormal() override;
  void SetHighlighted() override;
  void SetPressed() override;
  void SetDisabled() override;
  int32_t OnKeyDown(int32_t key) override;
  int32_t OnLButtonDown(int16_t px, int16_t py) override;
  int32_t OnLButtonUp(int16_t px, int16_t py) override;
  int32_t OnMouseMove(int16_t px, int16_t py) override;

  virtual CString GetLastLink() const { return CString(m_lastLink.c_str()); }
  // The page "folder/name"; false, with the view as it was, when it cannot
  // be read.
  virtual bool LoadPage(const char* name);
  virtual void SetFolder(const char* name) { m_folder = name ? name : ""; }
  // The page with its first four "%s" replaced by the texts, in order.
  bool LoadFormattedPage(const char* name, const char* text1, const char* text2, const char* text3, const char* text4);

  const std::string& GetPageName() const { return m_pageName; }
  const std::string& GetFolder() const { return m_folder; }
  int32_t GetScroll() const { return m_scroll; }
  bool NeedsScrolling() const;
  CScrollBar& GetScrollBar() { return m_bar; }
  CHtmlRenderer* GetRenderer() { return m_renderer.get(); }
  const std::vector<std::string>& GetVisited() const { return m_visited; }
  size_t GetBackDepth() const { return m_back.size(); }

 private:
  // The page file unscrambled, or false.
  bool ReadPage(const char* name, std::string& text) const;
  void ShowText(const char* name, const std::string& text);
  void FollowLink(int32_t index);
  void GoBack();
  void FitScrollBar();
  void MarkWhole();

  std::unique_ptr<CFontStyle> m_style;
  std::unique_ptr<CDrawContext> m_context;
  std::unique_ptr<CHtmlRenderer> m_renderer;
  CScrollBar m_bar;
  int16_t m_scroll = 0;
  CRect m_view;
  std::string m_folder, m_lastLink, m_pageName;
  int16_t m_background = -1;
  CImagePack* m_pack = nullptr;
  std::vector<std::string> m_visited;
  std::vector<int16_t> m_back;
  int32_t m_capture = 0;
  int32_t m_shadow = 0;
  int32_t m_centred = 0;
};

// A page's text with its first four "%s" replaced by the texts in order;
// every other "%" stays as it is. Empty when the result would pass limit.
bool FillPageFormat(const std::string& page, const char* const texts[4], size_t limit, std::string& out);
