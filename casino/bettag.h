// A small amount or hint shown over the table: a light text over a dark
// shadow two pixels down and right, the shadow shown only while the text is
// fully opaque. The bet area tags its stacks with it, the betting controls'
// eraser its hint.
#pragma once

#include "kivlib/kivtext.h"

class kivRect;

class BetTag : public kivText {
 public:
  ~BetTag() override;
  void Show() override;
  void Hide() override;
  void MoveTo(int x, int y) override;
  void SetTagAlpha(int alpha);
  kivRect* GetShadow() const { return m_poShadow; }

 private:
  kivRect* m_poShadow = nullptr;
};
