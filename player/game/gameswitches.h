// Switches of the game's rules that the settings set when they are applied;
// their defaults are those of the settings.
#pragma once

namespace vn {

struct TVnGameSwitches {
  bool DrawEventsWhileScrolling = true;   // events move on while the screen scrolls
  bool ContinueAutoBattle = false;        // auto battle goes on round after round
  bool DiscardUnsellable = false;         // items that cannot be sold can be thrown away
  bool VehicleCommandMode = false;        // boarding and leaving vehicles by command
  bool BattlesOn = true;                  // random and event battles happen
  bool InnCure = false;                   // inns cure poison and paralysis
  bool CounterWhenDisabled = true;        // counter-attacks while asleep or paralysed
  bool LeftoverImagesEnabled = true;      // images events leave behind stay on the map
  bool HintOn = true;                     // the hint line below the game area
  int OneSecondMs = 1000;                 // the length of the script's one-second wait
  int TurnWaitMs = 100;                   // the wait of an event turning to face another way
};

// The switches in force; Reset puts them back to the defaults.
extern TVnGameSwitches GameSwitches;
void ResetGameSwitches();

}  // namespace vn
