// What a figure says and whether: a game's request weighed by the player's
// chattiness and the line's importance, handed now and then to another
// opponent who talks about this one, and the comment buttons by which a
// person talks back. Every request that ends without a line lets the
// waiting script go on after its ticks.
#include <string>

#include "kivlib/kivshell.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"
#include "shell/character.h"
#include "shell/characterlines.h"
#include "shell/facecreator.h"
#include "shell/player.h"
#include "shell/room.h"
#include "shell/shell.h"

namespace {

// This situation is spoken even while character speech is switched off.
constexpr int CHOOSE_VOICE_SITUATION = 6000;
// One draw in four hands a line over, provided the situation has an entry for the voice.
constexpr int HAND_OVER_CHANCE = 4;
constexpr int HAND_OVER_TRIES = 20;
constexpr int POSITIVE_SITUATION = 1028;
constexpr int NEGATIVE_SITUATION = 1026;
constexpr int MANY_HAPPY_SITUATION = 1179;
constexpr int MANY_SAD_SITUATION = 1180;
constexpr int LOVE_ME_SITUATION = 1181;
constexpr int HATE_ME_SITUATION = 1182;
constexpr int GOOD_FOR_ME_SITUATION = 1183;
constexpr int BAD_FOR_ME_SITUATION = 1184;
constexpr int LOVE_MYSELF_SITUATION = 1185;
constexpr int HATE_MYSELF_SITUATION = 1186;
// Comments count towards an answer within five minutes.
constexpr int COMMENT_WINDOW_TICKS = 18000;

// Serves the debug output. Negative numbers are answered before the table is searched, since -1 is
// an ordinary value for a missing situation.
const char* SituationName(int situation) {
  if (situation < 0) return "NO_SITUATION";
  const Situation& row = CharacterLines::FindSituation(situation);
  if (row.id != situation) Assert("false", __FILE__, __LINE__);
  return row.name;
}

// The voice a player speaks in: a person's created face, else the figure.
int32_t VoiceOf(Player* player) {
  // A person without a face file, or with an empty name for it, falls through to the figure's
  // number.
  if (player->IsHuman() && player->GetFaceFile() && player->GetFaceFile()[0]) return GetFaceVoice(player->GetFaceFile());
  return player->GetCharacterNumber();
}

// Chooses a line of the situation in that voice and says it through the
// figure; nothing when the voice has none.
void SayOneLine(Character* figure, int32_t voice, int situation) {
  Shell* shell = GetShell();
  // Asking HasAnyLine first keeps ChooseLine from asserting on a voice that lacks the situation.
  if (!figure || situation < 0 || !shell->HasAnyLine(voice, situation)) return;
  const int32_t line = shell->ChooseLine(voice, situation);
  // No script is passed, so nothing waits for this line to end.
  if (line >= 0) figure->SayLine(line, -1, nullptr, 0, true);
}

}  // namespace

// Tells whether this figure may take part in comments. A computer's figure needs an active person
// to talk with; of the others only a created face qualifies, and its file is loaded anew on each
// call to ask whether it can speak.
bool Character::CanSpeak() const {
  Shell* shell = GetShell();
  Room* room = GetCurrentRoom();
  if (!shell || !m_poPlayer || !shell->ProductHasCommentButtons() || (room && !room->CommentsAllowed()))
    return false;
  if (m_poPlayer->IsComputer()) return shell->GetActiveHumanSeat() >= 0;
  if (m_poPlayer->GetType() != PLAYER_FACE) return false;
  FaceCreatorFace face;
  return face.Load(m_poPlayer->GetFaceFile()) && face.CanSpeak();
}

// A request passes the speech settings, the mapping and a draw on chattiness before a situation, a
// voice and a line are chosen. Each way out must settle the cue once: through CueLater, through
// another figure that took the request over, or through SayLine. A missing exit would leave the
// script waiting, a double one would cue it twice.
void Character::DoLipSyncComplete(const LipSyncRequest& request, kivScript* cueScript, int cueValue,
                                  int speakerVoice, bool allowCharacterToCharacter) {
  // Counted and stored before any test, so refused requests are recorded too, and in the form the
  // game sent them.
  ++m_nRequests;
  m_oLastRequest = request;
  Shell* shell = GetShell();
  Room* room = GetCurrentRoom();
  if (!shell || !m_poPlayer) return CueLater(cueScript, cueValue);
  DebugPrintf("DoLipSyncComplete() called.\t");
  // A spoken tutorial gets past both the speech switch and the standings display.
  const bool tutorial = room && room->IsTutorialActive() && shell->SpeaksDuringTutorial();
  const bool speechOn = shell->IsCharacterSpeechOn() || request.situation == CHOOSE_VOICE_SITUATION;
  if (!tutorial && (!speechOn || (room && room->IsShowingStandings()))) {
    DebugPrintf("\n");
    return CueLater(cueScript, cueValue);
  }
  DebugPrintf("     situation: %s.\t", SituationName(request.situation));
  DebugPrintf(" situation: %s.\n", SituationName(request.alternativeSituation));

  // The mapping works on a copy, leaving the caller's request and m_oLastRequest unchanged.
  LipSyncRequest mapped = request;
  const bool primaryMapped = shell->MapSituation(mapped);
  const bool alternativeMapped = shell->MapAlternateSituation(mapped);
  if (primaryMapped || alternativeMapped) {
    DebugPrintf("MAPPED TO: %s, %s\n", SituationName(mapped.situation), SituationName(mapped.alternativeSituation));
    // A mapping may empty the request, which ends it quietly; an unmapped request that arrives
    // empty reaches the assert below instead.
    if (mapped.situation == -1 && mapped.alternativeSituation == -1) return CueLater(cueScript, cueValue);
  }
  // Only people are held to CanSpeak here. A computer's figure answers game requests even where
  // comment buttons are not offered.
  if (m_poPlayer->IsHuman() && !CanSpeak()) return CueLater(cueScript, cueValue);
  if (mapped.situation == -1 && mapped.alternativeSituation == -1) {
    Assert("false", __FILE__, __LINE__);
    return CueLater(cueScript, cueValue);
  }

  // The player's chattiness, raised towards 1 by an important line and
  // lowered towards 0 by an unimportant one.
  double ratio = shell->GetCharacterChattiness() / 10.0;
  DebugPrintf("     attitudeRatio: %f\t importance: %f\t", ratio, mapped.importance);
  // With chattiness 4 the ratio starts at 0.4. Importance 0.75 gives f = 0.5 and a ratio of 0.7;
  // importance 0.25 also gives f = 0.5 but a ratio of 0.2. At 0.5 nothing changes, and at 1.0 the
  // ratio becomes 1.
  if (mapped.importance > 0.5) {
    const double f = (mapped.importance - 0.5) / 0.5;
    ratio += (1.0 - ratio) * f;
    DebugPrintf("     increment ratio: %f\t incremented attitudeRatio: %f\n", f, ratio);
  } else {
    const double f = (0.5 - mapped.importance) / 0.5;
    ratio -= ratio * f;
    DebugPrintf("     decrement ratio: %f\t decremented attitudeRatio: %f\n", f, ratio);
  }
  // The draw runs from 0 to 255. A ratio of 0.7 gives 179.2, so 180 of the 256 draws pass; a ratio
  // of 1 passes them all, and a ratio of 0 still passes the draw of 0.
  if (RandomNumber(256) > ratio * 256) {
    DebugPrintf("DoLipSyncComplete() exit early based on line importance.\n");
    return CueLater(cueScript, cueValue);
  }

  int situation = mapped.situation;
  // The alternative is taken when there is no first situation, when the figure has no line for it,
  // or by chance. A chance of 1.0 always wins, as the draw reaches 255/256 at most.
  if (mapped.alternativeSituation != -1 &&
      (situation == -1 || !shell->HasAnyLine(m_poPlayer->GetCharacterNumber(), situation) ||
       RandomNumber(256) / 256.0 <= mapped.alternativeChance))
    situation = mapped.alternativeSituation;

  // A caller's voice of 0 or more overrides the player's own.
  const int32_t voice = speakerVoice >= 0 ? speakerVoice : VoiceOf(m_poPlayer);
  if (!shell->HasAnyLine(voice, situation)) {
    DebugPrintf("DoLipSyncComplete() exit early because no line is available.\n");
    return CueLater(cueScript, cueValue);
  }
  if (allowCharacterToCharacter) {
    const int32_t handOver = shell->GetCharacterSituationEntry(situation, voice);
    // The hand-over comes before ChooseLine so that a line given away does not use up one of this
    // voice's own. Once it returns true the cue belongs to the other figure.
    if (RandomNumber(HAND_OVER_CHANCE) == 0 && handOver != -1 &&
        DoLipSyncCharacterToCharacter(handOver, cueScript, cueValue))
      return;
  }
  const int32_t line = shell->ChooseLine(voice, situation);
  if (line == -1) {
    Assert("false", __FILE__, __LINE__);
    return CueLater(cueScript, cueValue);
  }
  // Only a computer's figure takes its speech mode from the room, or 0 when there is none.
  if (m_poPlayer->IsComputer()) m_nSpeakView = room ? room->GetSpeechMode(this, situation) : 0;
  SayLine(line, situation, cueScript, cueValue, true);
}

// True means the other figure has taken the cue, even if it then finds nothing to say; false
// leaves the cue with the caller.
bool Character::DoLipSyncCharacterToCharacter(int situation, kivScript* cueScript, int cueValue) {
  Shell* shell = GetShell();
  if (situation == -1 || !shell || !m_poPlayer) return false;
  Room* room = GetCurrentRoom();
  const int partner = room ? room->GetPartnerSeat(m_poPlayer->GetSeat()) : -1;
  const int seats = shell->GetMaxPlayersInAnyGame();
  // Seats are drawn at random up to a limit, so a table with no suitable opponent ends in false
  // instead of looping, and the caller then speaks for itself.
  for (int attempt = 0; attempt < HAND_OVER_TRIES; ++attempt) {
    const int seat = RandomNumber(seats);
    Player* other = shell->GetPlayer(seat);
    // The seat must hold another computer player with a figure, and not this player's partner.
    if (!other || !other->IsComputer() || other == m_poPlayer || seat == partner || !other->GetCharacter())
      continue;
    DebugPrintf("DoLipSyncCharacterToCharacter() transferring line to ctc character.\n");
    LipSyncRequest request;
    request.seat = seat;
    // With no first situation the alternative is certain to be used, and importance 1.0 lifts the
    // ratio to 1, so chattiness cannot refuse the line.
    request.situation = -1;
    request.alternativeSituation = situation;
    request.alternativeChance = 1.0;
    request.importance = 1.0;
    // Hand-overs stay allowed, yet the entries GetCharacterSituationEntry returns are not among
    // the situations it accepts, so an unmapped request is not passed on a second time.
    other->GetCharacter()->DoLipSyncComplete(request, cueScript, cueValue, -1, true);
    return true;
  }
  return false;
}

// On a person's own plaque the person speaks and the comment is counted. On an opponent's plaque
// the active person speaks about that opponent, who may then answer.
void Character::OnCommentButton(int kind) {
  Shell* shell = GetShell();
  Room* room = GetCurrentRoom();
  if (!shell || !m_poPlayer) return;
  const bool positive = kind == 1;
  const std::string caption = shell->GetSpeechCaptionKey();
  if (!shell->IsCharacterSpeechOn()) {
    ShowMessageBox(GetString("SID_SHELL_SPEECHOFF"), GetString(caption.c_str()), 0);
    return;
  }
  // Refused without a message, ahead of the test that would show one.
  if (room && shell->RoomMaySuppressComments() && room->SuppressComments()) return;
  if (!CanSpeak()) {
    ShowMessageBox(GetString((caption + "_CANNOT_SPEAK").c_str()), GetString(caption.c_str()), 0);
    return;
  }
  // Done only after all refusals, so a press that leads to nothing does not cut off anyone's line.
  shell->StopAllTalking();
  if (m_poPlayer->IsHuman()) {
    m_nMouthMood = positive ? 1 : 2;
    SayOneLine(this, VoiceOf(m_poPlayer), positive ? POSITIVE_SITUATION : NEGATIVE_SITUATION);
    // Comments count only for a seated person with at least one computer opponent to answer them.
    if (m_poPlayer->GetSeat() == -1 || shell->NumComputerPlayersInGame() <= 0) return;
    CountComment(kind);
    return;
  }
  // Where the product has the revenge button, half of the negative presses bring that reaction in
  // place of the spoken exchange.
  if (!positive && RandomNumber(2) == 0 && shell->ProductHasRevengeButton()) {
    PlayRevengeReaction(nullptr, true);
    return;
  }
  // CanSpeak has already required an active human seat for a computer's figure.
  Player* human = shell->GetPlayer(shell->GetActiveHumanSeat());
  if (Character* speaker = human ? human->GetCharacter() : nullptr) {
    // The entry is the one about this opponent: a positive press on character 19 looks up 1185 and
    // yields 6001, spoken in the person's voice.
    const int situation = shell->GetCharacterSituationEntry(positive ? LOVE_MYSELF_SITUATION : HATE_MYSELF_SITUATION,
                                                            m_poPlayer->GetCharacterNumber());
    if (positive || shell->ProductHasCharacterComments()) speaker->SetMouthMood(positive ? 1 : 2);
    SayOneLine(speaker, VoiceOf(human), situation);
  }
  if (!shell->CanCommentNow()) return;
  const bool alternate = shell->UseAlternateCommentLines();
  const int answer = positive ? (alternate ? GOOD_FOR_ME_SITUATION : LOVE_ME_SITUATION)
                              : (alternate ? BAD_FOR_ME_SITUATION : HATE_ME_SITUATION);
  SayOneLine(this, m_poPlayer->GetCharacterNumber(), answer);
}

void Character::ResetComments() {
  m_nCommentCount = 0;
  // The threshold is drawn anew as 2, 3 or 4, so the number of comments that earns an answer
  // varies.
  m_nCommentThreshold = 2 + RandomNumber(3);
  m_nCommentStamp = KIVshell ? KIVshell->GetGameTicks() : 0;
}

// A person's run of comments of one kind: enough of them in five minutes
// and an opponent answers (many happy or many sad).
void Character::CountComment(int kind) {
  Shell* shell = GetShell();
  const int now = KIVshell ? KIVshell->GetGameTicks() : 0;
  // A change of kind clears the run, and the comment that changed it is not counted. With a
  // threshold of 2 after the reset, one happy comment followed by sad ones is answered on the
  // third sad one.
  if (kind != m_nLastCommentKind && m_nCommentCount != 0)
    ResetComments();
  else
    ++m_nCommentCount;
  m_nLastCommentKind = static_cast<uint8_t>(kind);
  // The window is measured from the last reset, not from the first comment of the run. A comment
  // after it has passed only starts a new window.
  if (m_nCommentCount >= m_nCommentThreshold && now - m_nCommentStamp <= COMMENT_WINDOW_TICKS) {
    const int occupied = shell->NumPlayersInGame();
    Player* answer = nullptr;
    // The draw may hit people or empty seats, hence the many tries; none are made when no computer
    // player is left.
    for (int attempt = 0; attempt < 1000 && !answer && shell->NumComputerPlayersInGame() > 0; ++attempt) {
      Player* player = shell->GetPlayer(RandomNumber(occupied));
      if (player && !player->IsEmpty() && !player->IsHuman()) answer = player;
    }
    if (answer) {
      Player* first = shell->GetPlayer(0);
      DebugPrintf(">>>>> %s responds to %s\n", answer->GetName(), first ? first->GetName() : "");
      SayOneLine(answer->GetCharacter(), answer->GetCharacterNumber(),
                 kind == 1 ? MANY_HAPPY_SITUATION : MANY_SAD_SITUATION);
    }
    // The run is cleared even when no opponent was found to answer.
    ResetComments();
  } else if (now - m_nCommentStamp > COMMENT_WINDOW_TICKS) {
    ResetComments();
  }
}
