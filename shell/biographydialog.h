// A computer opponent's biography, opened from a seat's button on the
// settings dialog's players page: the figure in its frame, greeting, and
// two short paragraphs about it. A click on the figure makes it talk; any
// button closes the dialog through the settings dialog.
#pragma once

#include <cstdint>
#include <string>

#include "kivlib/kivdialogbox.h"
#include "shell/player.h"
#include "shell/settingsdialogstyle.h"

class kivEvent;

class AIBiographyDialog : public kivDialogBox {
 public:
  // Character numbers with a biography; each has its name's two keys.
  static constexpr int LAST_CHARACTER = 28;

  explicit AIBiographyDialog(int32_t character);
  ~AIBiographyDialog() override;

  void Init() override;
  void HandleEvent(kivEvent& event) override;
  void ButtonClicked(int id) override;

  int32_t GetCharacter() const { return m_nCharacter; }
  Player& GetPlayer() { return m_oPlayer; }

  // "SID_SHELL_BIO_" + the character's name + the paragraph (1 or 2); empty
  // for a number without a biography or a paragraph it does not have.
  static std::string BiographyKey(int32_t character, int paragraph);

 private:
  // The figure says a line of the situation (the biography's greeting or
  // its answer to a click).
  void Speak(int situation);
  void AddParagraphs(const BiographyLayout& layout);

  Player m_oPlayer;
  int32_t m_nCharacter;
};
