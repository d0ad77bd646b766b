#include "host/stillnap.h"

namespace host {

void StillNap::Frame(bool drew, bool newScreen, uint32_t drawnArea, bool timedStep) {
  if ((drew && !timedStep) || newScreen) {
    m_onBeat = !newScreen && drawnArea != 0 && drawnArea == m_lastDrawnArea && m_still >= kStillFramesBeforeNap &&
               m_still == m_lastStillRun;
    m_lastStillRun = newScreen ? 0 : m_still;
    m_lastDrawnArea = newScreen ? 0 : drawnArea;
    m_still = 0;
  } else if (m_still < kMaxStillCount) {
    ++m_still;
  }
}

void StillNap::Input() {
  m_still = 0;
  m_lastStillRun = 0;
  m_lastDrawnArea = 0;
  m_onBeat = false;
}

int32_t StillNap::FramesToSleep(int32_t dueIn) const {
  if (m_still < kStillFramesBeforeNap && !m_onBeat) return 1;
  // The next change, if it keeps the last one's beat, is due in the frame
  // after as many still frames again.
  const int32_t beatIn = m_lastStillRun + 1 - m_still;
  int32_t nap = beatIn >= 1 && beatIn < kMaxNapFrames ? beatIn : kMaxNapFrames;
  if (dueIn < nap) nap = dueIn < 1 ? 1 : dueIn;
  return nap;
}

}  // namespace host
