/*
 * Plays one seeded match frame by frame, with the autoplayer supplying every input, and feeds each
 * table to a deal recorder. Each deal the recorder finishes is paired with a copy of the table
 * from that frame. Frames before startFrame still run but are not observed, so the recorder first
 * meets the game mid-match.
 */
#include "recorded_matches.h"

#include <gtest/gtest.h>

#include "cards/seams.h"
#include "flow/autoplayer.h"
#include "flow/game_frame.h"
#include "review/deal_recorder.h"

std::vector<RecordedDeal> RecordMatch(uint32_t seed, bool partnership, ComputerSeats* seats,
                                      int64_t startFrame) {
    ManualClock clock;
    SeededRandom random(seed);
    NullSound sound;
    GameServices services{random, sound, clock, seats};
    GameState s;
    s.Options.Partnership = partnership;
    StartNewGame(s, services);
    AutoPlayer player(AutoPlayerOptions{0, true, seats});
    DealRecorder recorder;
    std::vector<RecordedDeal> deals;
    // The bound only stops a broken game from hanging the test; a match needs far fewer frames.
    for (int64_t frame = 0; !s.MatchOver && frame < 20000000; ++frame) {
        RunGameFrame(s, player.NextInput(s), services, nullptr);
        clock.Advance(17);
        if (frame < startFrame) {
            continue;
        }
        recorder.Observe(s);
        if (auto deal = recorder.TakeFinished()) {
            deals.push_back({std::move(deal), s});
        }
    }
    EXPECT_TRUE(s.MatchOver);
    // Once the match is over, the recorder must hold no finished deal that was not handed over.
    EXPECT_EQ(recorder.TakeFinished(), nullptr);
    return deals;
}
