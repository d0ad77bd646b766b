/*
 * Fills a fixed array with fonts made from the sheets of one image pack, and looks them up by name
 * or index. Init stores the pack, so CreateWorkImage does nothing before it. The pointers handed
 * out lead into the set's own array and live no longer than the set.
 */
#include "bonus/ui/fontset.h"

#include <cstring>

#include "bonus/engine/fontlist.h"
#include "bonus/engine/imagepack.h"

bool CFontSet::Init(CImagePack* pack) {
  m_pack = pack;
  bool all = true;
  for (const SelvoFontRow& row : SELVO_FONTS) {
    const int32_t slot = pack ? pack->FindImage(row.name, 0, kNone) : -1;
    const CImage* sheet = slot >= 0 ? pack->GetImage(slot) : nullptr;
    // A missing sheet takes no place in the array, so every later font gets an index one lower
    // than its row.
    if (!sheet) {
      all = false;
      continue;
    }
    CFont font;
    font.Init(sheet, row.space, 255, 32);
    font.SetName(row.name);
    // Add stands first so that it still runs after an earlier sheet was missing.
    all = Add(font) && all;
  }
  return all;
}

bool CFontSet::Add(const CFont& font) {
  if (m_count >= kMaxFonts) return false;
  m_fonts[m_count++] = font;
  return true;
}

const CFont* CFontSet::FindFont(const char* name) const {
  if (!name) return nullptr;
  for (int32_t i = 0; i < m_count; ++i) {
    if (std::strcmp(m_fonts[i].GetName().GetText(), name) == 0) return &m_fonts[i];
  }
  return nullptr;
}

const CFont* CFontSet::GetFont(int32_t index) const {
  if (index < 0 || (index & kNone) || index >= m_count) return nullptr;
  return &m_fonts[index];
}

void CFontSet::CreateWorkImage(int16_t width, int16_t height) {
  if (!m_pack) return;
  const int32_t slot = m_pack->CreateDynamicImage(width, height, 0, 2, nullptr, nullptr, m_workImage);
  if (slot < 0) return;
  m_workImage = slot;
  CImage* image = m_pack->GetDynamicImage(slot);
  if (image->pixels) std::memset(image->pixels->data, 0, static_cast<size_t>(image->pixels->size));
  if (image->alpha) std::memset(image->alpha->data, 0, static_cast<size_t>(image->alpha->size));
}
