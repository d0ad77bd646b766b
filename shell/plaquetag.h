// A badge on a seat's name plaque (a dealer button, a partner mark, a reward
// ribbon), shown by its picture; given a text, a pale balloon with that text
// opens beside the table while the pointer rests on the badge.
#pragma once

#include <cstdint>
#include <string>

#include "kivlib/kivview.h"

class Plaque;
class kivRect;
class kivText;

class PlaqueTag : public kivView {
 public:
  explicit PlaqueTag(Plaque* plaque);
  ~PlaqueTag() override;

  // Shows the view at cel 0 just above the plaque; with a text, also makes
  // the balloon. The tag starts hidden.
  void Setup(int32_t view, const char* text);
  void MouseMove(kivEvent& event) override;
  // Hides the tag and its balloon.
  void Hide() override;
  // Shows the tag only; the balloon waits for the pointer.
  void Show() override;
  void ShowBalloon();
  void HideBalloon();

  Plaque* GetPlaque() const { return m_poPlaque; }
  kivRect* GetBalloonRect() const { return m_poBalloonRect; }
  kivText* GetBalloonText() const { return m_poBalloonText; }
  // The balloon's height for a text of that many characters: one 20-pixel
  // line per 23 characters, and one more.
  static int BalloonHeight(int length);

 private:
  Plaque* m_poPlaque;
  std::string m_szText;
  kivRect* m_poBalloonRect = nullptr;
  kivText* m_poBalloonText = nullptr;
};
