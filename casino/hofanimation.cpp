/*
 * Plays the induction once and then puts itself away. Start prepares the picture and caption
 * hidden and attaches a script; its first state shows them and runs the cels, and the end of that
 * cycle brings on the second state, which stops the animation, through the room when the room
 * holds it. Stop can therefore run inside the script's own state, so it sets the script aside and
 * leaves its deletion to the next Start or the destructor.
 */
#include "casino/hofanimation.h"

#include "Card/cardtext.h"
#include "casino/casinoroom.h"
#include "casino/halloffame.h"
#include "kivlib/kivcycle.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/services.h"

// The room owns the animation: a room change must not delete it as a
// feature nobody set up.
HofAnimation::HofAnimation() { pendingFeatures.Delete(this); }

HofAnimation::~HofAnimation() {
  SetScript(nullptr);
  SetCycle(nullptr);
  delete m_poEndedScript;
  delete m_poCaption;
}

void HofAnimation::Start(kivPlane* plane, int record) {
  delete m_poEndedScript;
  m_poEndedScript = nullptr;
  m_bBusy = true;
  if (plane) SetPlane(plane);
  delete m_poCaption;
  m_poCaption = nullptr;
  if (record >= 0 && record < HOF_NUM_RECORDS) {
    m_poCaption = new kivText;
    if (plane) m_poCaption->SetPlane(plane);
    const std::string caption = FillTextFields(GetString("SID_CASINO_HOF_NEWRECORD_FORMAT"), {HallOfFame::GetTitle(record)});
    m_poCaption->Init(caption.c_str(), CAPTION_FONT, CAPTION_WIDTH, CAPTION_HEIGHT, CAPTION_X, CAPTION_Y, PRIORITY + 1,
                      JUSTIFY_CENTER | JUSTIFY_VCENTER, -1);
    m_poCaption->Hide();
  }
  SetViewAndInit(VIEW, 0, 0, PRIORITY, -1);
  Hide();
  SetCel(0);
  SetTicksPerCel(TICKS_PER_CEL);
  // Without the picture no script is set that could end the animation, so Stop is called here to
  // clear the busy flag set above.
  if (!GetImage()) {
    DebugPrintf("The hall of fame's induction picture %d is missing\n", VIEW);
    Stop();
    return;
  }
  SetScript(new HofAnimationScript);
}

void HofAnimation::Stop() {
  Hide();
  if (m_poCaption) m_poCaption->Hide();
  SetCycle(nullptr);
  if (m_poScript) {
    delete m_poEndedScript;
    m_poEndedScript = m_poScript;
    m_poScript = nullptr;
  }
  m_bBusy = false;
}

void HofAnimation::OnScriptState(kivScript& script, int state) {
  if (state == 0) {
    script.SetNextState(1);
    Show();
    if (m_poCaption) m_poCaption->Show();
    SetCycle(new kivCycleForwardToEnd(&script));
    return;
  }
  if (epoCasinoRoom && epoCasinoRoom->GetHofAnimation() == this)
    epoCasinoRoom->StopHofAnimation();
  else
    Stop();
}

void HofAnimationScript::DoState() {
  if (auto* animation = dynamic_cast<HofAnimation*>(GetClient())) animation->OnScriptState(*this, GetState());
}
