// The games the program builds: one line each, and the only list of them.
// The program registers every line's game, the simulator plays them, the
// record fuzzing reads their saved states, and the build makes their
// simulator test rows from the same lines (cmake/Pellor.cmake reads this
// file, so each line stays on one line in exactly this form).
//
//   PELLOR_CARD_GAME(family, number, simGames, simSeconds)
//
// family      the game's folder, Card/<family>/;
// number      its row of the game registry (the Games menu lists the rows
//             in number order), and its --game in pellor-cardsim;
// simGames    whole games pellor-cardsim plays on every test run (0: the
//             simulator does not play the game);
// simSeconds  the time limit of the simulator's 10,000-game long run.
//
// A line's family supplies, by its folder's name:
//   void <family>Register(CardShell&)   its room library: registers the
//       game's descriptor (and any rooms of its own) at its number;
//   bool <family>RecordCheck(const uint8_t*, size_t)   its rules library:
//       reads the bytes as the game's saved state, as a restore does, and
//       gives false only when a state it accepts does not write back to the
//       bytes it reads as (refusing the bytes is no fault);
//   std::unique_ptr<CardSimGame> <family>CardSim()   tools/cardsim/
//       <family>cardsim.cpp, when simGames is not 0.
//
//   PELLOR_CARD_RULES(family, number, simGames, simSeconds)
//
// A game whose rules are built but not yet its table: a line as above that
// the simulator plays and the record fuzzing reads, but that the program
// does not register (its family needs no <family>Register yet). Its line
// becomes a PELLOR_CARD_GAME one when its room is registered.
//
// (No include guard: each reader defines PELLOR_CARD_GAME and includes it;
// a reader that treats the two kinds of line apart defines PELLOR_CARD_RULES
// too, and for every other reader a rules line is a game line.)
#ifndef PELLOR_CARD_RULES
#define PELLOR_CARD_RULES PELLOR_CARD_GAME
#define PELLOR_CARD_RULES_AS_GAME
#endif

// A rubber of bridge takes its computers about two seconds of thought: ten
// thousand take hours.
PELLOR_CARD_GAME(bridge, 1, 1, 43200)
PELLOR_CARD_GAME(canasta, 2, 45, 3600)
PELLOR_CARD_GAME(crazy, 3, 5, 3600)
PELLOR_CARD_GAME(cribbage, 4, 10, 3600)
PELLOR_CARD_GAME(euchre, 5, 10, 3600)
PELLOR_CARD_GAME(gin, 6, 5, 3600)
PELLOR_CARD_GAME(gofish, 7, 200, 3600)
PELLOR_CARD_GAME(hearts, 8, 5, 3600)
PELLOR_CARD_GAME(oldmaid, 10, 300, 3600)
// Poker: games of fifty hands between eight computer players.
PELLOR_CARD_GAME(poker, 13, 20, 3600)
// Skat: three computer seats through the game flow, the Ramsch
// version turning game by game.
PELLOR_CARD_GAME(skat, 15, 300, 3600)
PELLOR_CARD_GAME(solitaire, 16, 0, 0)
PELLOR_CARD_GAME(rummy, 14, 60, 3600)
PELLOR_CARD_GAME(spades, 17, 20, 3600)
// War: a game stopped after 100,000 battles (one of about thirty plays
// round in circles) counts as won by nobody.
PELLOR_CARD_GAME(war, 20, 40, 3600)
// Crook: two, three and four seats in turn, quick play and tournament.
PELLOR_CARD_GAME(crook, 19, 300, 3600)
PELLOR_CARD_GAME(pitch, 12, 200, 3600)
PELLOR_CARD_GAME(spite, 18, 30, 3600)
// Memory Match: no computer player; a random and a perfect-memory clicker.
PELLOR_CARD_GAME(memory, 9, 300, 3600)
PELLOR_CARD_GAME(pinochle, 11, 10, 3600)

#ifdef PELLOR_CARD_RULES_AS_GAME
#undef PELLOR_CARD_RULES
#undef PELLOR_CARD_RULES_AS_GAME
#endif
