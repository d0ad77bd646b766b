// The program's eleven bitmap fonts, made from the glyph sheets of the
// interface pack, and the fonts' work image: a black picture of the window's
// size that the dialogs use for their shade.
#pragma once

#include <cstdint>

#include "bonus/engine/font.h"

class CImagePack;

class CFontSet {
 public:
  static constexpr int32_t kMaxFonts = 11;
  static constexpr int32_t kNone = 0x8000;  // an index with bit 15 set names nothing

  // Makes every font of the table from the pack's sheet of its name, in the
  // table's order; false (the font left out) for a sheet the pack lacks.
  bool Init(CImagePack* pack);
  // False once the set holds all it can.
  bool Add(const CFont& font);
  // The font of that name, or null.
  const CFont* FindFont(const char* name) const;
  // The font at the index, or null (bit 15 set, or not below the count).
  const CFont* GetFont(int32_t index) const;
  int32_t GetCount() const { return m_count; }

  // A black picture of width x height with a clear alpha plane in the pack's
  // dynamic slots (the same slot again when there is one); nothing when the
  // pack cannot give one.
  void CreateWorkImage(int16_t width, int16_t height);
  // The work image's dynamic slot, or kNone.
  int32_t GetWorkImage() const { return m_workImage; }

  static const char* GetDefaultFontName() { return "BROADWAY_15"; }
  static const char* GetInterfaceFolder() { return "800x600/INTERFACE"; }
  static const char* GetTitle() { return "SELVO SOLITAIRE"; }

 private:
  CFont m_fonts[kMaxFonts];
  int32_t m_count = 0;
  CImagePack* m_pack = nullptr;
  int32_t m_workImage = kNone;
};
