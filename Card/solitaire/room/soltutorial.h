// The tutorial panel's record of each solitaire variant: its title and the
// four topics (summary, how to play, rules, options) with their texts.
#pragma once

struct CardTutorialRecord;

namespace sol {

// The record of the id (of id 0 outside 0-49).
const CardTutorialRecord& GetSolitaireTutorialRecord(int id);

}  // namespace sol
