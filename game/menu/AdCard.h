#pragma once
// The full-screen page of our own advertisement provider: an animated card of the game (its name
// bouncing over a wave of coins, gems, trophies and crowns, sparkles turning), the "Ad" tag, a countdown
// badge and bar, the reward line of rewarded ads, and the close control that appears when the countdown
// ends. Drawn over everything, in rounds as in the menu.
namespace romp {

class AdCardPage;
class SceneObject;

// Builds the page on a new child of parent (the advertisement manager's object, so the page lives as
// long as it does) and returns its driver.
AdCardPage& BuildAdCardPage(SceneObject& parent);

}  // namespace romp
