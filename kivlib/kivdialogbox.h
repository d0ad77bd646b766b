// A plane laid over the room, 640 by 480 unless sized otherwise, with an
// optional title and the etched separator lines dialogs are drawn with.
// Each dialog class builds its contents in Init.
#pragma once

#include <cstdint>

#include "kivlib/kivplane.h"

class kivFeature;
class kivText;

class kivDialogBox : public kivPlane {
 public:
  // No parent means the shell's main plane.
  kivDialogBox(bool modal, kivPlane* parentPlane);
  ~kivDialogBox() override;

  virtual void Init();
  void HandleEvent(kivEvent& event) override;

  void MoveTo(int x, int y);
  // Centres the dialog's visible part on the main plane, moved by (dx, dy).
  void Center(int16_t dx, int16_t dy);
  void SetTitle(const char* text, int font, int x, int y);
  kivText* GetTitle() const { return m_poTitle; }
  void AddEtchedHLine(int x, int y, int length);
  void AddEtchedVLine(int x, int y, int length);
  void SetClaimsAllEvents(bool on) { m_bClaimsAllEvents = on; }
  bool ClaimsAllEvents() const { return m_bClaimsAllEvents; }

 protected:
  kivText* m_poTitle = nullptr;
  bool m_bClaimsAllEvents = false;
};

// Removes a feature from the plane's lists and deletes it (nothing for null).
void DeleteSetupFeature(kivFeature* feature, kivPlane* plane);
