#include "kivlib/kivtext.h"

#include <cstdio>

#include "kivlib/kivplane.h"

kivText::kivText() { SetFont(31, -1, 0x7F7F7F); }

kivText::~kivText() = default;

void kivText::SetNumber(int value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%i", value);
  SetText(buffer);
}

void kivText::SetText(const char* text) {
  if (m_bHasText && text && m_szText == text) return;
  m_bHasText = text != nullptr;
  m_szText = text ? text : "";
  Invalidate();
}

const char* kivText::GetText() { return m_bHasText ? m_szText.c_str() : ""; }

bool kivText::CanDraw() { return m_bHasText && m_poPlane && !m_bHidden; }

bool kivText::HasFocus() { return m_poPlane && m_poPlane->GetFocus() == this; }

void kivText::Init() {
  kivFeature::Init();
  Invalidate();
}

void kivText::Init(const char* text, int fontNumber, int width, int height, int x, int y, int priority,
                   int justification, int id) {
  InitAt(x, y, priority, id);
  SetFont(fontNumber, -1, 0x7F7F7F);
  SetText(text);
  SetWidth(width);
  SetHeight(height);
  SetJustification(justification);
}

void kivText::SetWidth(int width) {
  Invalidate();
  kivFeature::SetWidth(width);
  Invalidate();
}

void kivText::SetHeight(int height) {
  Invalidate();
  kivFeature::SetHeight(height);
  Invalidate();
}

void kivText::SetJustification(int flags) {
  m_nJustification = flags;
  Invalidate();
}

void kivText::SetLeftTopMargin(int left, int top) {
  m_nLeftMargin = left;
  m_nTopMargin = top;
  Invalidate();
}

void kivText::SetBackgroundColor(int red, int green, int blue) {
  SetFillColor(red, green, blue);
  Invalidate();
}

void kivText::SetBackgroundColor(uint32_t rgb) { SetBackgroundColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

void kivText::SetFont(int fontNumber, int, uint32_t) { m_nFont = fontNumber; }
