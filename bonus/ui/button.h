// Picture buttons with a caption and an optional icon, and the check boxes
// (radio buttons within a group) built on them.
#pragma once

#include <cstdint>

#include "bonus/ui/control.h"

class CFont;

class CButton : public CControl {
 public:
  struct Look {
    int16_t images[4] = {-1, -1, -1, -1};  // normal, highlighted, pressed, disabled
    int32_t colors[4] = {};                // caption colour per state
  };
  struct Placement {
    int32_t captionCode = 1;
    int16_t captionOffset = 0;
    int16_t icon = -1;
    int32_t iconCode = 1;
    int16_t iconOffset = 0;
  };

  // kind 15 draws picture, icon and caption; with drawByScreen the screen
  // draws only the picture of the state.
  void Init(const char* caption, CImagePack* pack, const CFont* font, int16_t px, int16_t py, const Look& look,
            const Placement& placement, bool pixelExact, bool drawByScreen);

  void Update() override;
  void Draw(CImage* target, const CRect& clip) override;
  void SetCaption(const char* text) override;
  void SetNormal() override;
  void SetHighlighted() override;
  void SetPressed() override;
  void SetDisabled() override;
  CRect GetRect() const override { return m_activeRect; }
  void SetRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2) override { m_activeRect.Set(x1, y1, x2, y2); }
  bool HitTest(int16_t px, int16_t py) const override;
  void MoveTo(int16_t px, int16_t py) override;
  int32_t OnKeyDown(int32_t key) override;
  int32_t OnKeyUp(int32_t key) override;
  int32_t OnLButtonUp(int16_t px, int16_t py) override;

  void SetImagesAndColors(const int16_t images[4], const int32_t colors[4]);
  void SetIcon(int16_t picture);
  const CRect& GetTextRect() const { return m_textRect; }
  const CRect& GetIconRect() const { return m_iconRect; }
  const Look& GetLook() const { return m_look; }
  const CFont* GetFont() const { return m_font; }
  int16_t GetIcon() const { return m_iconImage; }

 protected:
  // The state's picture and caption colour, opaque, redrawn.
  void ShowState(int32_t state, int32_t index);
  const CImage* FramePicture() const;
  // textRect from the caption, placed in hitRect; grow: hitRect takes in a
  // caption placed outside.
  void LayOutCaption(bool grow);
  void SizeToPicture(int16_t picture);

  Look m_look;
  int16_t m_iconImage = -1;
  int16_t m_iconOffset = 0;
  int32_t m_iconPlacement = 1;
  int16_t m_captionOffset = 0;
  CImagePack* m_pack = nullptr;
  const CFont* m_font = nullptr;
  CRect m_textRect, m_activeRect, m_iconRect;
  bool m_pixelExact = false;

 private:
  // What the screen cannot see change by itself (it compares frame, place,
  // transparency and visibility): the button is redrawn when one of these
  // differs from the last frame's.
  struct DrawnLook {
    CString caption;
    int32_t colour = 0;
    int16_t icon = -1;
    const CFont* font = nullptr;
    CRect hit, text, iconRect;
    bool operator==(const DrawnLook&) const = default;
  };
  DrawnLook CurrentLook() const;
  DrawnLook m_drawn;
  bool m_bDrawnOnce = false;
};

class CCheckBox : public CButton {
 public:
  // Seven pictures from first: unchecked normal, highlighted, pressed, then
  // checked normal, highlighted, pressed, and disabled.
  void Init(const char* caption, CImagePack* pack, const CFont* font, int16_t px, int16_t py, int16_t first,
            const int32_t colors[4], const Placement& placement);
  // Any pictures: the button's look and the six check pictures (unchecked
  // normal, highlighted, pressed, then checked).
  void Init(const char* caption, CImagePack* pack, const CFont* font, int16_t px, int16_t py, const Look& look,
            const int16_t checks[6], const Placement& placement);

  void SetNormal() override;
  void SetHighlighted() override;
  void SetPressed() override;
  void SetDisabled() override;
  int32_t OnKeyUp(int32_t key) override;
  int32_t OnLButtonUp(int16_t px, int16_t py) override;
  bool IsChecked() const override { return m_checked != 0; }
  void SetChecked(int32_t flag) override;

 private:
  // The frame of the current check in the state's look (0 normal, 1
  // highlighted, 2 pressed).
  void ShowCheck(int32_t look);
  // The click completed: a command and the check turned over.
  int32_t Toggle();

  int32_t m_checked = 0;
  int16_t m_checkImages[6] = {-1, -1, -1, -1, -1, -1};
};
