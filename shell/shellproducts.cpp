// The shell's answers about the product's collections (songs, card backs and
// fronts, backgrounds, portraits, characters) and the user's choices among
// them. While rewards are on, an item the catalogue sells is available only
// once the user has bought it.
#include "shell/shellproducts.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "kivlib/platform/globals.h"
#include "kivlib/platform/osutil.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/rewardcatalog.h"
#include "shell/rewards.h"
#include "shell/roomqueries.h"
#include "shell/shell.h"
#include "shell/util.h"

// The order here is the index order that GetCardBackId and GetCardBackIndex use, and it is not
// numeric: 3150673 stands at index 11, between 3150650 and 3150651. Names do not follow this
// order, because GetCardBackName works from the id itself.
const int32_t g_aShellCardBacks[35] = {3150640, 3150641, 3150642, 3150643, 3150644, 3150645, 3150646, 3150647, 3150648,
                                       3150649, 3150650, 3150673, 3150651, 3150652, 3150653, 3150654, 3150655, 3150656,
                                       3150674, 3150657, 3150658, 3150671, 3150659, 3150660, 3150661, 3150662, 3150663,
                                       3150664, 3150665, 3150672, 3150666, 3150667, 3150668, 3150669, 3150670};

// The backgrounds on offer, in index order. Each id here needs a row in kBackgroundNames, or its
// name and thumbnail lookups fail.
const int32_t g_aShellBackgrounds[47] = {
    2300101, 2300102, 2300103, 2300104, 2300105, 2300106, 2300107, 2300108, 2300164, 2300109, 2300110, 2300160,
    2300111, 2300112, 2300113, 2300114, 2300115, 2300116, 2300117, 2300120, 2300121, 2300163, 2300123, 2300124,
    2300125, 2300126, 2300127, 2300128, 2300129, 2300130, 2300131, 2300132, 2300133, 2300134, 2300135, 2300136,
    2300137, 2300138, 2300139, 2300150, 2300151, 2300152, 2300153, 2300154, 2300155, 2300156, 2300157};

namespace {

// Indexed by the offset of the id within its number range, not by the position in
// g_aShellCardBacks. Reordering that list leaves this table alone; reordering this one gives card
// backs the wrong names.
const char* const kCardBackKeys[35] = {
    "SID_CARD_CARDBACK_ARGYLE_BLUE",    "SID_CARD_CARDBACK_ARGYLE_RED",    "SID_CARD_CARDBACK_AUTUMN_LEAVES",
    "SID_CARD_CARDBACK_CAMOFLAGE",      "SID_CARD_CARDBACK_COLLAGE",       "SID_CARD_CARDBACK_CUBIST_CAFE",
    "SID_CARD_CARDBACK_DAISIES_BLUE",   "SID_CARD_CARDBACK_DAISIES_GREEN", "SID_CARD_CARDBACK_DAISIES_ORANGE",
    "SID_CARD_CARDBACK_DAISIES_PURPLE", "SID_CARD_CARDBACK_DAISIES_RED",   "SID_CARD_CARDBACK_EYEOFRA",
    "SID_CARD_CARDBACK_GREENTHUMB",     "SID_CARD_CARDBACK_GROOVYPAD",     "SID_CARD_CARDBACK_PELLORBLUE",
    "SID_CARD_CARDBACK_PELLORRED",      "SID_CARD_CARDBACK_BAROQUE",       "SID_CARD_CARDBACK_SILKROAD",
    "SID_CARD_CARDBACK_MIROESQUE",      "SID_CARD_CARDBACK_NORTHWEST",     "SID_CARD_CARDBACK_PARISIENNE",
    "SID_CARD_CARDBACK_PLANETS",        "SID_CARD_CARDBACK_PRAIRIE",       "SID_CARD_CARDBACK_PROGRESS",
    "SID_CARD_CARDBACK_RAINYDAY",       "SID_CARD_CARDBACK_ROSE",          "SID_CARD_CARDBACK_SCHPROCKETS",
    "SID_CARD_CARDBACK_STAYTUNED",      "SID_CARD_CARDBACK_STRIPES",       "SID_CARD_CARDBACK_TREASURE",
    "SID_CARD_CARDBACK_TROJAN_HORSE",   "SID_CARD_CARDBACK_MONSTERCASTLE", "SID_CARD_CARDBACK_SPADE",
    "SID_CARD_CARDBACK_DOTS",           "SID_CARD_CARDBACK_LOUNGE"};

// One row of a lookup table from a resource id to the key of its display string. FindKey scans the
// rows, so their order is free and gaps between ids cost nothing.
struct NamedId {
  int32_t id;
  const char* key;
};

// Names all 47 ids of g_aShellBackgrounds and four more that are not offered there: 2300100,
// 2300122, 2300161 and 2300162. Those four still get a name and a thumbnail when asked for by id.
const NamedId kBackgroundNames[] = {
    {2300100, "SID_SHELL_BACKGROUNDNAME_BEACH"},          {2300101, "SID_SHELL_BACKGROUNDNAME_INSPIRATION"},
    {2300102, "SID_SHELL_BACKGROUNDNAME_BRUSHEDMETAL"},   {2300103, "SID_SHELL_BACKGROUNDNAME_CITYSCAPE"},
    {2300104, "SID_SHELL_BACKGROUNDNAME_OSIRIS"},         {2300105, "SID_SHELL_BACKGROUNDNAME_AUTUMNLEAVES"},
    {2300106, "SID_SHELL_BACKGROUNDNAME_BLUEFELT"},       {2300107, "SID_SHELL_BACKGROUNDNAME_GREENFELT"},
    {2300108, "SID_SHELL_BACKGROUNDNAME_REDFELT"},        {2300109, "SID_SHELL_BACKGROUNDNAME_COFFEEHAUS"},
    {2300110, "SID_SHELL_BACKGROUNDNAME_REFLECTIONS"},    {2300111, "SID_SHELL_BACKGROUNDNAME_NOUVEAU"},
    {2300112, "SID_SHELL_BACKGROUNDNAME_QUILT"},          {2300113, "SID_SHELL_BACKGROUNDNAME_RAINYPANE"},
    {2300114, "SID_SHELL_BACKGROUNDNAME_STARRY_EMERALD"}, {2300115, "SID_SHELL_BACKGROUNDNAME_TIKI"},
    {2300116, "SID_SHELL_BACKGROUNDNAME_TROJANHORSE"},    {2300117, "SID_SHELL_BACKGROUNDNAME_FLOWERS"},
    {2300120, "SID_SHELL_BACKGROUNDNAME_SPACEDUST"},      {2300121, "SID_SHELL_BACKGROUNDNAME_LIGHTLINES"},
    {2300122, "SID_SHELL_BACKGROUNDNAME_NEWDECK"},        {2300123, "SID_SHELL_BACKGROUNDNAME_PURPLEFELT"},
    {2300124, "SID_SHELL_BACKGROUNDNAME_GREENSUNBURST"},  {2300125, "SID_SHELL_BACKGROUNDNAME_LEOPARD"},
    {2300126, "SID_SHELL_BACKGROUNDNAME_CHECKEREDBLUE"},  {2300127, "SID_SHELL_BACKGROUNDNAME_JAZZCOLLAGE"},
    {2300128, "SID_SHELL_BACKGROUNDNAME_SHADOWBRANCHES"}, {2300129, "SID_SHELL_BACKGROUNDNAME_NORTHWEST"},
    {2300130, "SID_SHELL_BACKGROUNDNAME_EVENINGSKY"},     {2300131, "SID_SHELL_BACKGROUNDNAME_OCEAN"},
    {2300132, "SID_SHELL_BACKGROUNDNAME_SHAGCARPET"},     {2300133, "SID_SHELL_BACKGROUNDNAME_CANDY"},
    {2300134, "SID_SHELL_BACKGROUNDNAME_RIPPLESWARM"},    {2300135, "SID_SHELL_BACKGROUNDNAME_RIPPLESCOOL"},
    {2300136, "SID_SHELL_BACKGROUNDNAME_STARRYBLUE"},     {2300137, "SID_SHELL_BACKGROUNDNAME_STREETWISE"},
    {2300138, "SID_SHELL_BACKGROUNDNAME_STRIPES_HORZ"},   {2300139, "SID_SHELL_BACKGROUNDNAME_STRIPES_HORZ2"},
    {2300150, "SID_SHELL_BACKGROUNDNAME_SHELL"},          {2300151, "SID_SHELL_BACKGROUNDNAME_FELTGOLD"},
    {2300152, "SID_SHELL_BACKGROUNDNAME_POLKADOTCANDY"},  {2300153, "SID_SHELL_BACKGROUNDNAME_STARRY_ANTIQUE"},
    {2300154, "SID_SHELL_BACKGROUNDNAME_STARRY_ROSE"},    {2300155, "SID_SHELL_BACKGROUNDNAME_STARRY_INDIGO"},
    {2300156, "SID_SHELL_BACKGROUNDNAME_STARRY_PINK"},    {2300157, "SID_SHELL_BACKGROUNDNAME_STRIPES_WRINKLED"},
    {2300160, "SID_SHELL_BACKGROUNDNAME_GREENPOND"},      {2300161, "SID_SHELL_BACKGROUNDNAME_REDVELVET"},
    {2300162, "SID_SHELL_BACKGROUNDNAME_OLDSHIP"},        {2300163, "SID_SHELL_BACKGROUNDNAME_DECK"},
    {2300164, "SID_SHELL_BACKGROUNDNAME_GARDEN"}};

const NamedId kSongNames[] = {
    {2405000, "SID_SHELL_BACKGROUNDMUSIC_OUTDOORS"},      {2405001, "SID_SHELL_BACKGROUNDMUSIC_STORM"},
    {2405002, "SID_SHELL_BACKGROUNDMUSIC_RIO"},           {2405003, "SID_SHELL_BACKGROUNDMUSIC_CRUISIN"},
    {2405004, "SID_SHELL_BACKGROUNDMUSIC_ANTICIPATION"},  {2405005, "SID_SHELL_BACKGROUNDMUSIC_DETECTIVE"},
    {2405006, "SID_SHELL_BACKGROUNDMUSIC_SNAKEYJAKE"},    {2405007, "SID_SHELL_BACKGROUNDMUSIC_EASTERN"},
    {2405008, "SID_SHELL_BACKGROUNDMUSIC_ORBIT"},         {2405015, "SID_SHELL_BACKGROUNDMUSIC_NEWAGE"},
    {2405016, "SID_SHELL_BACKGROUNDMUSIC_DIGITALDREAM"},  {2405017, "SID_SHELL_BACKGROUNDMUSIC_GROOVYMOOD"},
    {2405018, "SID_SHELL_BACKGROUNDMUSIC_JAZZMAN"},       {2405019, "SID_SHELL_BACKGROUNDMUSIC_OCEAN"},
    {2405500, "SID_SHELL_BACKGROUNDMUSIC_PIANOSOLO"},     {2405510, "SID_SHELL_BACKGROUNDMUSIC_FLOATING"},
    {2405540, "SID_SHELL_BACKGROUNDMUSIC_ELECTROMUSIC"},  {2405550, "SID_SHELL_BACKGROUNDMUSIC_MODERNGROOVE"},
    {2405560, "SID_SHELL_BACKGROUNDMUSIC_STRINGQUARTET"}, {2405570, "SID_SHELL_BACKGROUNDMUSIC_STEALTHMUSIC"},
    {2405580, "SID_SHELL_BACKGROUNDMUSIC_SWINGTOWN"},     {2405590, "SID_SHELL_BACKGROUNDMUSIC_VEGASLOUNGE"},
    {2405595, "SID_SHELL_BACKGROUNDMUSIC_SECRETAGENT"}};

// Indexed by character number, so entries can't be moved without renaming characters. The first
// 33, numbers 0 to 32, are those that GetCharacterMenuCommand gives a command. The array must be
// filled up to CHARACTER_NAME_COUNT, since GetCharacterNameId reads the first letter of an entry
// without a null test.
const char* const kCharacterNames[CHARACTER_NAME_COUNT] = {"SID_SHELL_BART",
                                                           "SID_SHELL_ELAYNE",
                                                           "SID_SHELL_GAX",
                                                           "SID_SHELL_HARLEY",
                                                           "SID_SHELL_JASPER",
                                                           "SID_SHELL_MAURICE",
                                                           "SID_SHELL_ETHEL",
                                                           "SID_SHELL_MARVIN",
                                                           "SID_SHELL_ROBIN",
                                                           "SID_SHELL_ROSWELL",
                                                           "SID_SHELL_TARDEE",
                                                           "SID_SHELL_SCURVY",
                                                           "SID_SHELL_RICK",
                                                           "SID_SHELL_CHLOE",
                                                           "SID_SHELL_HEDDA",
                                                           "SID_SHELL_JACK",
                                                           "SID_SHELL_RHETT",
                                                           "SID_SHELL_TASHA",
                                                           "SID_SHELL_TONY",
                                                           "SID_SHELL_ANNE",
                                                           "SID_SHELL_EDDIE",
                                                           "SID_SHELL_JESSICA",
                                                           "SID_SHELL_JOE",
                                                           "SID_SHELL_KELLY",
                                                           "SID_SHELL_MARCUS",
                                                           "SID_SHELL_MICHELE",
                                                           "SID_SHELL_NIGEL",
                                                           "SID_SHELL_TOMMY",
                                                           "SID_SHELL_YVONNE",
                                                           "SID_SHELL_PENNY",
                                                           "SID_SHELL_PEPPER",
                                                           "SID_SHELL_RED",
                                                           "SID_SHELL_GENIE",
                                                           "SID_SHELL_HUMAN_VOICE_MALE_1",
                                                           "SID_SHELL_HUMAN_VOICE_MALE_2",
                                                           "SID_SHELL_HUMAN_VOICE_MALE_3",
                                                           "SID_SHELL_HUMAN_VOICE_MALE_4",
                                                           "SID_SHELL_HUMAN_VOICE_MALE_5",
                                                           "SID_SHELL_HUMAN_VOICE_FEMALE_1",
                                                           "SID_SHELL_HUMAN_VOICE_FEMALE_2",
                                                           "SID_SHELL_HUMAN_VOICE_FEMALE_3",
                                                           "SID_SHELL_HUMAN_VOICE_FEMALE_4",
                                                           "SID_SHELL_HUMAN_VOICE_FEMALE_5",
                                                           ""};

// Returns the key of the first row with this id, or null when there is none. Callers take null as
// an unknown id.
const char* FindKey(const NamedId* table, size_t count, int32_t id) {
  for (size_t i = 0; i < count; ++i)
    if (table[i].id == id) return table[i].key;
  return nullptr;
}

// The ready-made portraits are numbered as the pictures that show them, the
// shell's from 1012012 and the product's after them; both sides of the table
// use the same picture.
constexpr int32_t FIRST_PORTRAIT_PICTURE = 1012012;

// Type and key get the same picture number and key2 stays 0, so index 3 gives 1012015 twice. The
// index is not checked here; GetPortrait does that first.
PortraitKey MakePortrait(int index) {
  PortraitKey key;
  key.type = FIRST_PORTRAIT_PICTURE + index;
  key.key = FIRST_PORTRAIT_PICTURE + index;
  key.key2 = 0;
  return key;
}

// Null while no user is signed in, so each caller has to choose its own answer for that case. The
// pointer leads into the user's own settings, and the setters below write straight through it.
GameSettings* UserSettings(Shell& shell) {
  Player* user = shell.GetUser();
  return user ? &user->GetSettings() : nullptr;
}

// A catalogue item with this view is for sale; while rewards are on the user
// must have bought it.
bool IsViewAvailable(Shell& shell, int32_t view) {
  // The tests run from the most general to the item itself: rewards off, no user, or a view the
  // catalogue does not list each make the item available without a purchase.
  if (!shell.AreRewardsEnabled()) return true;
  Player* user = shell.GetUser();
  if (!user) return true;
  CatalogItem item;
  if (!shell.GetCatalogItem(0, &item, view)) return true;
  Rewards* rewards = user->GetRewards();
  // A sold item needs at least one recorded trigger under its catalogue id. A user without a
  // rewards object has bought nothing, so the item is unavailable.
  return rewards && rewards->GetTriggerCount(item.m_nId) > 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Songs and music.

int Shell::GetNumSongs() { return 0; }
// With the song count of 0 above, IsMusicOn is false whatever the user's switch says, and the
// loops over songs do not run.
int32_t Shell::GetSongId(int) { return 0; }
// A song of 0 means no music: StartRoomMusic stops all music when it ends up with 0.
int32_t Shell::GetCreditsSong() { return 0; }
int32_t Shell::GetMainMenuSong() { return 0; }

int Shell::GetSongIndex(int32_t id) {
  for (int i = 0; i < GetNumSongs(); ++i)
    if (GetSongId(i) == id) return i;
  // An unknown id asserts and then yields 0, the same value as the first song, so the result alone
  // does not show that the search failed.
  Assert("false", __FILE__, __LINE__);
  return 0;
}

const char* Shell::GetSongName(int32_t id) {
  const char* key = FindKey(kSongNames, std::size(kSongNames), id);
  if (!key) {
    Assert("false", __FILE__, __LINE__);
    return nullptr;
  }
  return GetString(key);
}

// The song id doubles as the view number under which the catalogue would list the song.
bool Shell::IsSongAvailable(int index) { return IsViewAvailable(*this, GetSongId(index)); }

bool Shell::IsMusicOn() {
  GameSettings* settings = UserSettings(*this);
  // The product must have songs, and there must be a user whose switch is on. Without a user music
  // is off, unlike speech or win animations, which default to on.
  return GetNumSongs() > 0 && settings && settings->m_bMusicOn != 0;
}

int Shell::GetMusicVolume() {
  GameSettings* settings = UserSettings(*this);
  return settings ? settings->m_nMusicVolume : 5;
}

// The user's song, or a random one among those available; with none
// available, the product's first song.
int32_t Shell::ChooseGameSong() {
  GameSettings* settings = UserSettings(*this);
  // A stored song of -1 asks for a random one. Any other value is returned as stored, without
  // going through the availability check below.
  if (settings && settings->m_nSong != -1) return settings->m_nSong;
  std::vector<int32_t> available;
  for (int i = 0; i < GetNumSongs(); ++i)
    if (IsSongAvailable(i)) available.push_back(GetSongId(i));
  // Handled before the draw so that RandomNumber is not asked to pick from zero entries. A product
  // without songs gets 0, meaning no music.
  if (available.empty()) return GetNumSongs() > 0 ? GetSongId(0) : 0;
  // The draw is used directly as an index, so it relies on RandomNumber(n) giving 0 to n - 1.
  return available[static_cast<size_t>(RandomNumber(static_cast<int>(available.size())))];
}

void Shell::SetGameSong(int32_t id) {
  // Storing -1 turns the random choice back on. Without a user the choice is dropped.
  if (GameSettings* settings = UserSettings(*this)) settings->m_nSong = id;
}

void Shell::StartRoomMusic() {
  // Must come before anything that stops or starts music, so that a room with its own music keeps
  // it untouched.
  if (CurrentRoomPlaysOwnMusic()) return;
  int32_t song = 0;
  // Song stays 0 when music is off or the room is none of the three kinds below, and that leads to
  // the stop further down.
  if (IsMusicOn()) {
    if (m_nCurRoom == ROOM_CREDITS)
      song = GetCreditsSong();
    else if (m_nCurRoom == GetStartRoom())
      song = GetMainMenuSong();
    else if (IsGameRoom(-1))
      song = ChooseGameSong();
  }
  if (song == 0) {
    StopAllMusic();
    return;
  }
  // A song that is already playing goes on instead of starting over, for example between two rooms
  // that share it. With a random choice ChooseGameSong draws anew on each call, so the music may
  // change here.
  if (!IsMusicPlaying(song)) PlayMusic(song, 1.0f);
}

// ---------------------------------------------------------------------------
// Card backs and fronts.

int Shell::GetNumCardBacks() { return static_cast<int>(std::size(g_aShellCardBacks)); }

int32_t Shell::GetCardBackId(int index) {
  // An index outside the list asserts and gives 0, which is not the id of any card back in the
  // list.
  if (index < 0 || index >= static_cast<int>(std::size(g_aShellCardBacks))) {
    Assert("false", __FILE__, __LINE__);
    return 0;
  }
  return g_aShellCardBacks[index];
}

// Looks for the id first and then for the default card back. If neither is in the list the result
// is index 0, so callers get an index they can use in the list either way.
int Shell::GetCardBackIndex(int32_t id) {
  for (int i = 0; i < GetNumCardBacks(); ++i)
    if (GetCardBackId(i) == id) return i;
  Assert("false", __FILE__, __LINE__);
  int32_t fallback = GetDefaultCardBack();
  for (int i = 0; i < GetNumCardBacks(); ++i)
    if (GetCardBackId(i) == fallback) return i;
  Assert("false", __FILE__, __LINE__);
  return 0;
}

// As 0 is not in g_aShellCardBacks, the second search in GetCardBackIndex finds nothing with this
// default and falls through to index 0.
int32_t Shell::GetDefaultCardBack() { return 0; }
int32_t Shell::GetCardFrontViewBase() { return 0; }

const char* Shell::GetCardBackName(int32_t id) {
  int n = -1;
  // Two number ranges of 35 ids share one set of names: 3150640 and 3150740 both give offset 0. Id
  // 3150673 gives 33 and so the key SID_CARD_CARDBACK_DOTS, although it is at index 11 in the
  // list.
  if (id >= 3150640 && id < 3150640 + 35) n = id - 3150640;
  if (id >= 3150740 && id < 3150740 + 35) n = id - 3150740;
  if (n < 0) {
    Assert("false", __FILE__, __LINE__);
    return nullptr;
  }
  return GetString(kCardBackKeys[n]);
}

bool Shell::IsCardBackAvailable(int index) { return IsViewAvailable(*this, GetCardBackId(index)); }
// The limit also lets in the special ids 3150000 to 3150002, so a random or alternate card back
// counts as a picture card back too. Callers that treat those differently must test for them
// separately.
bool Shell::IsPictureCardBack(int32_t id) { return id > 3149999; }
bool Shell::IsRandomCardBack(int32_t id) { return id == 3150000; }
bool Shell::IsAlternateCardBack(int32_t id) { return id == 3150001 || id == 3150002; }
bool Shell::AllowsCardBackChoice() { return false; }
int Shell::GetNumCardFronts() { return 4; }

int Shell::GetCardFrontOffset(int front) {
  // One offset for each of the four fronts, in the same order as the names in GetCardFrontName. A
  // front out of range gets 0, just like front 0.
  static const int kOffsets[] = {0, -4, 20, 24};
  return front >= 0 && front < 4 ? kOffsets[front] : 0;
}

// Fronts 0 and 1 come with the product; 2 and 3 have to be bought while rewards are on.
bool Shell::IsCardFrontForSale(int front) { return front > 1; }

const char* Shell::GetCardFrontName(int front) {
  static const char* const kNames[] = {"SID_CARD_STANDARD", "SID_CARD_JUMBO_INDEX", "SID_CARD_HALLOWEEN",
                                       "SID_CARD_GENERIC"};
  return front >= 0 && front < 4 ? GetString(kNames[front]) : nullptr;
}

// Works like IsViewAvailable but without the catalogue: IsCardFrontForSale decides whether the
// front is sold.
bool Shell::IsCardFrontAvailable(int front) {
  if (!AreRewardsEnabled() || !IsCardFrontForSale(front)) return true;
  Player* user = GetUser();
  if (!user) return true;
  Rewards* rewards = user->GetRewards();
  // The purchase is recorded under a number derived from the front: 10037 for front 2 and 10038
  // for front 3.
  return rewards && rewards->GetTriggerCount(front + 10035) > 0;
}

int32_t Shell::GetCardBack() {
  // A nonzero override from the current room beats the user's choice, so the result may differ
  // from what SetCardBack stored. Zero means the room has no wish of its own.
  if (int32_t override = CurrentRoomCardBackOverride()) return override;
  GameSettings* settings = UserSettings(*this);
  return settings ? settings->m_nCardBack : GetDefaultCardBack();
}

void Shell::SetCardBack(int32_t id) {
  if (GameSettings* settings = UserSettings(*this)) settings->m_nCardBack = id;
}

int Shell::GetCardFront() {
  GameSettings* settings = UserSettings(*this);
  // Without a user the front is 1, SID_CARD_JUMBO_INDEX, and not 0.
  return settings ? settings->m_nCardFront : 1;
}

void Shell::SetCardFront(int front) {
  // The setting is written as a 16-bit number, so the front must fit in that range to be kept
  // unchanged.
  if (GameSettings* settings = UserSettings(*this)) settings->m_nCardFront = static_cast<int16_t>(front);
}

// ---------------------------------------------------------------------------
// Backgrounds.

int Shell::GetNumBackgrounds() { return static_cast<int>(std::size(g_aShellBackgrounds)); }

int32_t Shell::GetBackgroundId(int index) {
  // An index out of range gives -1 without an assert, where GetCardBackId asserts and gives 0. In
  // the settings -1 has another meaning: there it asks for a random background.
  return index >= 0 && index < static_cast<int>(std::size(g_aShellBackgrounds)) ? g_aShellBackgrounds[index] : -1;
}

int Shell::GetBackgroundIndex(int32_t id) {
  for (int i = 0; i < GetNumBackgrounds(); ++i)
    if (GetBackgroundId(i) == id) return i;
  Assert("false", __FILE__, __LINE__);
  return 0;
}

int32_t Shell::GetDefaultBackground() { return 0; }

// A random background among those available; with none available, the
// product's default. Checks of the real window compare pixels of the table,
// so they name one background in PELLOR_TABLE_BACKGROUND instead of the draw
// (an id this product lacks is not taken).
int32_t Shell::GetRandomBackground() {
  // Collected before the pinned id is looked at, because that id must be one of the available ones
  // too.
  std::vector<int32_t> available;
  for (int i = 0; i < GetNumBackgrounds(); ++i)
    if (IsBackgroundAvailable(i)) available.push_back(GetBackgroundId(i));
  if (const char* pinned = std::getenv("PELLOR_TABLE_BACKGROUND")) {
    // Text that does not begin with a number converts to 0, which matches no background, and the
    // normal draw follows.
    const int32_t id = static_cast<int32_t>(std::strtol(pinned, nullptr, 10));
    if (std::find(available.begin(), available.end(), id) != available.end()) return id;
  }
  // Keeps RandomNumber from being asked to pick from an empty list.
  if (available.empty()) return GetDefaultBackground();
  return available[static_cast<size_t>(RandomNumber(static_cast<int>(available.size())))];
}

const char* Shell::GetBackgroundName(int32_t id) {
  const char* key = FindKey(kBackgroundNames, std::size(kBackgroundNames), id);
  if (!key) {
    Assert("false", __FILE__, __LINE__);
    return nullptr;
  }
  return GetString(key);
}

int32_t Shell::GetBackgroundThumbnail(int32_t id) {
  // Any id with a name is accepted here, even one that g_aShellBackgrounds does not offer.
  if (!FindKey(kBackgroundNames, std::size(kBackgroundNames), id)) {
    Assert("false", __FILE__, __LINE__);
    return 0;
  }
  // Thumbnails are numbered 400 above their backgrounds, so 2300101 has its thumbnail at 2300501.
  return id + 400;
}

bool Shell::IsBackgroundAvailable(int index) { return IsViewAvailable(*this, GetBackgroundId(index)); }

int32_t Shell::GetBackground() {
  GameSettings* settings = UserSettings(*this);
  if (!settings) return GetDefaultBackground();
  // With -1 stored, a new background is drawn on each call and nothing is written back, so two
  // calls can give different pictures. A caller that needs the same one for longer has to keep the
  // result.
  return settings->m_nBackground == -1 ? GetRandomBackground() : settings->m_nBackground;
}

void Shell::SetBackground(int32_t id) {
  if (GameSettings* settings = UserSettings(*this)) settings->m_nBackground = id;
}

// ---------------------------------------------------------------------------
// Portraits.

int Shell::GetNumShellPortraits() { return SHELL_PORTRAIT_COUNT; }
int Shell::GetNumProductPortraits() { return PRODUCT_PORTRAIT_COUNT; }
// Portrait indexes run through the shell's portraits first and then the product's, as one unbroken
// range.
int Shell::GetNumPortraits() { return GetNumShellPortraits() + GetNumProductPortraits(); }

bool Shell::GetPortrait(PortraitKey& out, int index) {
  if (index < 0 || index >= GetNumPortraits()) {
    // The output is reset on failure too, so it never holds what the caller had in it before.
    // GetPortraitKey depends on this, as it ignores the result.
    out = PortraitKey();
    return false;
  }
  out = MakePortrait(index);
  return true;
}

// All three numbers must match, and since MakePortrait sets key2 to 0, any other key2 finds
// nothing. A failed search returns 0, the same as a match on the first portrait, and does not
// assert.
int Shell::FindPortrait(int32_t type, int32_t key, int32_t key2) {
  for (int i = 0; i < GetNumPortraits(); ++i) {
    PortraitKey portrait;
    GetPortrait(portrait, i);
    if (portrait.type == type && portrait.key == key && portrait.key2 == key2) return i;
  }
  return 0;
}

int32_t Shell::GetPortraitKey(int index, bool wantType) {
  PortraitKey portrait;
  GetPortrait(portrait, index);
  // For a valid index both numbers are equal. Out of range, the fields of a default PortraitKey
  // are returned.
  return wantType ? portrait.type : portrait.key;
}

// ---------------------------------------------------------------------------
// Characters.

const char* Shell::GetCharacterNameId(int32_t character) {
  // The range test has to come first, because the last test reads the table. An entry with no
  // letters counts as having no name and gives null.
  if (character < 0 || character >= CHARACTER_NAME_COUNT || !kCharacterNames[character][0]) return nullptr;
  return kCharacterNames[character];
}

// An unknown character gives empty text instead of null, so the result can go straight to a text
// field when the string lookup succeeds.
const char* Shell::GetCharacterName(int32_t character) {
  const char* id = GetCharacterNameId(character);
  return id ? GetString(id) : "";
}

// A miss returns -1 here, but 0 in FindAICharacterIndex, so the two results need different checks.
int Shell::GetCharacterIndex(int32_t character) {
  for (int i = 0; i < GetNumCharacters(); ++i)
    if (GetCharacterId(i) == character) return i;
  Assert("false", __FILE__, __LINE__);
  return -1;
}

int Shell::FindAICharacterIndex(int32_t character) {
  // Searches only the first GetNumAICharacters entries of the same order that GetCharacterIndex
  // uses. This works as long as GetCharacterId lists the AI characters before the others.
  for (int i = 0; i < GetNumAICharacters(); ++i)
    if (GetCharacterId(i) == character) return i;
  Assert("false", __FILE__, __LINE__);
  return 0;
}

// For callers that expect the character may be missing: it gives null and does not assert, unlike
// FindCharacterRow. The pointer leads into the shared table, not to a copy.
const CharacterRow* FindCharacterRowById(int32_t character) {
  for (const CharacterRow& row : g_aCharacterRows)
    if (row.character == character) return &row;
  return nullptr;
}

int Shell::FindCharacterRow(int32_t character) {
  for (int row = 0; row < CHARACTER_ROW_COUNT; ++row)
    if (g_aCharacterRows[row].character == character) return row;
  Assert("false", __FILE__, __LINE__);
  // Row 0 stands in for an unknown character, so the methods below can use the result as an index
  // without a check; they then answer with the first row's data.
  return 0;
}

int32_t Shell::GetCharacterViewNumber(int32_t character, bool plain) {
  const CharacterRow& row = g_aCharacterRows[FindCharacterRow(character)];
  // Only variant 1 shifts the view, and only if the plain one is not asked for. A base view of 100
  // with variant 1 gives 101, or 100 when plain is true; any other variant gives 100.
  return row.baseView + (row.variant == 1 && !plain ? 1 : 0);
}

int32_t Shell::GetCharacterResourceNumber(int32_t character, bool plain) {
  return GetCharacterViewNumber(character, plain);
}

int32_t Shell::GetCharacterVariant(int32_t character) { return g_aCharacterRows[FindCharacterRow(character)].variant; }

void Shell::GetCharacterNameCopy(int32_t character, char* out, int maxChars) {
  if (!out || maxChars <= 0) return;
  const char* name = GetCharacterName(character);
  // Writes at most maxChars - 1 characters and then the closing zero, so a long name is cut off: a
  // buffer of 8 holds 7 characters of it.
  std::snprintf(out, static_cast<size_t>(maxChars), "%s", name ? name : "");
}

// The characters fall into three runs of commands: 0 to 12 give 100080 to 100092, 13 to 18 give
// 100107 to 100112, and 19 to 32 give 100093 to 100106. Together they fill 100080 to 100112 with
// no gap or overlap, which is what makes the way back from a command unique.
int Shell::GetCharacterMenuCommand(int index) {
  if (index < 0 || index > 32) return -1;
  if (index <= 12) return 100080 + index;
  if (index <= 18) return 100107 + (index - 13);
  return 100093 + (index - 19);
}

int Shell::GetCharacterForMenuCommand(int command) {
  // Goes back by trying each index through GetCharacterMenuCommand, so a change to the runs there
  // needs no second change here. Command 100107 gives 13; a command outside the runs gives -1. The
  // upper bound of 32 must match the one above.
  for (int index = 0; index <= 32; ++index)
    if (GetCharacterMenuCommand(index) == command) return index;
  return -1;
}

// ---------------------------------------------------------------------------
// The user's switches; without a user, the defaults of a new profile.

bool Shell::IsCharacterSpeechOn() {
  GameSettings* settings = UserSettings(*this);
  return !settings || settings->m_bCharactersSpeak != 0;
}

bool Shell::IsCharacterSilenced(int32_t) { return false; }

int Shell::GetCharacterChattiness() {
  GameSettings* settings = UserSettings(*this);
  return settings ? settings->m_nChattiness : 5;
}

bool Shell::IsBackgroundNoiseOn() {
  GameSettings* settings = UserSettings(*this);
  // Without a user the product decides, where the other switches here fall back on a fixed value.
  return settings ? settings->m_bBackgroundNoise != 0 : ProductHasBackgroundNoise();
}

bool Shell::IsRewardTagOpen() {
  GameSettings* settings = UserSettings(*this);
  return !settings || settings->m_bRewardTagOpen != 0;
}

bool Shell::ShowsGettingStarted(int game) {
  // -1 stands for the current room. That number may itself lie outside the game rooms, so the
  // range is tested after this line and before the array is read.
  if (game == -1) game = m_nCurRoom;
  GameSettings* settings = UserSettings(*this);
  if (!settings || game < 0 || game >= GameSettings::GAME_ROOMS) return false;
  return settings->m_aShowGettingStarted[game] != 0;
}

bool Shell::IsWinAnimationOn() {
  // Low memory overrules the user's switch, so it is tested before the settings.
  if (g_bLowMemory) return false;
  GameSettings* settings = UserSettings(*this);
  return !settings || settings->m_bWinAnimation != 0;
}

// Turns the one speed setting into the form a caller needs, chosen by kind. With the default speed
// of 3, kind 1 gives 0, kind 2 gives 30, kind 3 gives 45 and any other kind gives 3 itself.
int Shell::GetGameSpeed(int kind) {
  GameSettings* settings = UserSettings(*this);
  int speed = settings ? settings->m_nGameSpeed : 3;
  switch (kind) {
    case 1:
      // A yes or no answer: 1 from speed 5 upwards, 0 below that.
      return speed > 4 ? 1 : 0;
    case 2:
      return speed * 10;
    case 3:
      // Fifteen for each step but not less than 45: speeds 1, 2 and 3 all give 45, and speed 5
      // gives 75.
      return speed > 2 ? speed * 15 : 45;
    default:
      return speed;
  }
}

// In this pair and the next, the view for off is numbered one above the view for on.
int32_t Shell::GetComputerCommentButtonView(bool on) { return on ? 2300632 : 2300633; }
int32_t Shell::GetHumanCommentButtonView(bool on) { return on ? 2300630 : 2300631; }
