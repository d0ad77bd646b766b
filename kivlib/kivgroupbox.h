// The group box: an etched frame, optionally filled, with a title set into
// its top edge, that dialogs draw around groups of controls. The frame is two
// outlines, a light one at the box's corner and a dark one a pixel right and
// below; the dark one carries the fill. The title's middle lies on the frame,
// which leaves a gap for it.
#pragma once

#include <cstdint>
#include <string>

#include "kivlib/kivfeature.h"
#include "kivlib/kivrect.h"

class kivGroupBox;
class kivText;

class kivGroupBoxOutline : public kivRect {
 public:
  explicit kivGroupBoxOutline(kivGroupBox* box);
  ~kivGroupBoxOutline() override;

  // The frame's top edge leaves a gap for the box's title.
  void Draw(const IntRect& update) override;

 protected:
  kivGroupBox* m_poBox;
};

class kivGroupBox : public kivFeature {
 public:
  kivGroupBox();
  ~kivGroupBox() override;

  // Lays the outlines and the title out from the box's place and size.
  void Init() override;
  void MoveTo(int x, int y) override;
  void SetSize(int width, int height) override;
  void SetPriority(int priority) override;
  void Show() override;
  void Hide() override;

  // font -1 keeps the text's default.
  void Init(const char* title, int font, int width, int height, int x, int y, int priority, int lightRed,
            int lightGreen, int lightBlue, int darkRed, int darkGreen, int darkBlue, bool filled, int id);
  // Null or empty: no title.
  void SetTitle(const char* text);
  kivText* GetTitle() const { return m_poTitle; }
  // The title's text; "" when there is none.
  const char* GetTitleString() const { return m_szTitle.c_str(); }
  bool HasTitle() const { return !m_szTitle.empty(); }
  void SetTitleFont(int font);
  void SetFillColor(int red, int green, int blue);
  void SetLightColor(int red, int green, int blue);
  void SetDarkColor(int red, int green, int blue);
  // Red in the low byte, then green, then blue.
  void SetFillColor(uint32_t rgb);
  void SetLightColor(uint32_t rgb);
  void SetDarkColor(uint32_t rgb);
  void SetFilled(bool filled);
  bool IsFilled() const { return m_bFilled; }
  kivGroupBoxOutline* GetLightOutline() const { return m_poLightOutline; }
  kivGroupBoxOutline* GetDarkOutline() const { return m_poDarkOutline; }

 protected:
  void SizeTitle();
  void ApplyColours();

  uint8_t m_aFillColor[3] = {221, 221, 221};
  uint8_t m_aLightColor[3] = {251, 251, 251};
  uint8_t m_aDarkColor[3] = {161, 161, 161};
  kivGroupBoxOutline* m_poLightOutline = nullptr;
  kivGroupBoxOutline* m_poDarkOutline = nullptr;
  kivText* m_poTitle = nullptr;
  std::string m_szTitle;
  int m_nTitleFont = -1;
  bool m_bFilled = true;
};
