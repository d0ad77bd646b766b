#include "casino/blackjacksetuproom.h"

#include "kivlib/kivplane.h"
#include "kivlib/kivshell.h"

void BlackJackSetupRoom::Init() {
  Room::Init();
  if (kivPlane* plane = KIVshell ? KIVshell->pMainPlane : nullptr) plane->SetPicture(PICTURE, 0);
}
