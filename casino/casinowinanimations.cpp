#include "casino/casinowinanimations.h"

namespace {

// The animation number's main view, where it stands, its ticks per cel and
// its sound (0: none).
const WinAnimationVariant kCasinoVariants[CASINO_WIN_ANIMATIONS] = {
    {2400015, 120, 103, 15, 8001}, {2400010, 144, 40, 8, 8004}, {2400014, 0, 107, 8, 8004},
    {2400013, 181, 27, 8, 8004},   {2400004, 0, 0, 4, 8007},    {2400005, 0, 0, 8, 8012},
    {2400008, 0, 0, 5, 8013},      {2400032, 0, 0, 8, 8005},    {2400042, 0, 0, 15, 0},
    {2400044, 0, 0, 8, 8023},      {2400048, 0, 0, 8, 8022},    {2400049, 0, 0, 8, 0},
    {2400054, 0, 0, 8, 0},         {2400058, 0, 0, 8, 0},       {2400060, 0, 0, 8, 0},
    {2400069, 0, 0, 8, 8041}};

// The card games' stage fills the casino's window: every place moves 80
// left and 60 up. The name is written in the casino's font; the stage's
// curtains are the casino's narrower ones; the walker and the parade have
// no drapes; the streamers and balloons start at the window's foot.
const WinAnimationSet kCasinoSet = {kCasinoVariants,
                                    CASINO_WIN_ANIMATIONS,
                                    -80,
                                    -60,
                                    31,
                                    258,
                                    352,
                                    260,
                                    220,
                                    0,
                                    0,
                                    2400005,
                                    2400006,
                                    2400044,
                                    2400049,
                                    2400038,
                                    {0, 0, -43, 43},
                                    {149, -43, 0, 0},
                                    3,
                                    false,
                                    540,
                                    150,
                                    120};

}  // namespace

const WinAnimationSet& CasinoWinAnimations() { return kCasinoSet; }
