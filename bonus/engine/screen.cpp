/*
 * Ties a screen to the lists, image pack and back buffer it borrows, and steps or edits the shared
 * draw list. Attach stores the pointers before it calls OnAttach, so an override can already use
 * them; the other methods accept a missing list or buffer.
 */
#include "bonus/engine/screen.h"

#include "bonus/engine/application.h"
#include "bonus/engine/blitters.h"

int CScreen::Attach(CApplication* app, CImagePack* pack, CObjectList* objects, CRectList* dirty) {
  application = app;
  imagePack = pack;
  drawList = objects;
  dirtyList = dirty;
  backBuffer = app ? app->GetBackBuffer() : nullptr;
  return OnAttach();
}

int CScreen::Update() {
  if (!drawList) return 1;
  for (int32_t i = 0; i < drawList->GetCount(); ++i) (*drawList->GetAt(i))->Update();
  return 1;
}

bool CScreen::AddObject(CScreenObject* object) { return drawList && drawList->Add(object) >= 0; }

void CScreen::RemoveObject(CScreenObject* object) {
  if (!drawList) return;
  for (int32_t i = 0; i < drawList->GetCount(); ++i) {
    if (*drawList->GetAt(i) == object) {
      drawList->RemoveRange(i, 1);
      // One slot is removed per call, even if the object is listed twice.
      return;
    }
  }
}

void CScreen::FillBackground(bool lock) {
  if (!backBuffer) return;
  if (lock) backBuffer->Lock();
  if (fillBackground == 1) FillImage(backBuffer, backgroundColour);
  if (lock) backBuffer->Unlock();
}
