/*
 * Checks the default GameOptions values and the two functions that derive fields from others:
 * ApplyResolution sets the screen size from the resolution text, and ApplyRules sets the deal
 * packet size from the rules choice.
 */
#include <gtest/gtest.h>

#include "cards/game_options.h"

namespace {

TEST(GameOptions, ARunWithNothingChangedGetsTheDialogValues) {
    const GameOptions o;
    EXPECT_EQ(o.PakFileName, "res118.pak");
    EXPECT_EQ(o.DeckName, "Roya2");
    EXPECT_EQ(o.Resolution, "800x600");
    EXPECT_EQ(o.ScreenWidth, 800);
    EXPECT_EQ(o.ScreenHeight, 600);
    EXPECT_FALSE(o.UseVidMem);
    EXPECT_TRUE(o.FullScreen);
    EXPECT_FALSE(o.SevenOfHeartsLead);
    EXPECT_FALSE(o.Partnership);
    EXPECT_EQ(o.Animation, AnimationSpeed::Normal);
    EXPECT_FALSE(o.DealOnByItself);
    EXPECT_TRUE(o.PortugueseRules);
    EXPECT_EQ(o.DealPacketSize, 1);
}

TEST(GameOptions, ResolutionAndRulesDeriveTheirValues) {
    GameOptions o;
    o.Resolution = "1024x768";
    ApplyResolution(o);
    EXPECT_EQ(o.ScreenWidth, 1024);
    EXPECT_EQ(o.ScreenHeight, 768);
    // Text that does not parse leaves the size from the step before, 1024 wide.
    o.Resolution = "anything";
    ApplyResolution(o);
    EXPECT_EQ(o.ScreenWidth, 1024);
    o.Resolution = "800x600";
    ApplyResolution(o);
    EXPECT_EQ(o.ScreenHeight, 600);
    // Without Portuguese rules cards are dealt 13 at a time; with them, one at a time.
    o.PortugueseRules = false;
    ApplyRules(o);
    EXPECT_EQ(o.DealPacketSize, 13);
    o.PortugueseRules = true;
    ApplyRules(o);
    EXPECT_EQ(o.DealPacketSize, 1);
}

}  // namespace
