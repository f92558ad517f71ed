/*
 * Builds the starting inputs for fuzzing three file readers, each seed a name paired with the
 * bytes a reader would be given. Saved-match seeds are encoded from snapshots of one seeded,
 * autoplayed partnership match. Statistics seeds are three made-up match records, plus a copy cut
 * short, an empty file and two lines in the first version's layout. Settings seeds are
 * hand-written texts.
 */
#include "player_file_seeds.h"

#include "cards/seams.h"
#include "flow/autoplayer.h"
#include "flow/game_frame.h"
#include "persistence/saved_match.h"
#include "persistence/statistics.h"

namespace {

// Copies the characters byte for byte, with no terminator and no change of encoding.
std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

}  // namespace

FuzzSeeds MakeSavedMatchSeeds() {
    FuzzSeeds seeds;
    GameState s;
    s.Options.Partnership = true;
    // Run before StartNewGame so the deal packet size already matches the rules option when the
    // match starts.
    ApplyRules(s.Options);
    SeededRandom random(77);
    NullSound sound;
    ManualClock clock(1000);
    GameServices services{random, sound, clock};
    AutoPlayer player;
    StartNewGame(s, services);
    // A tally with reviewed contracts, so the reviews' fields hold figures too.
    ContractTally tally;
    // Each tally array is indexed by contract 1..5, with slot 0 left at zero. Reviewed and
    // GivenAwayTenths are set so the encoded reviews carry nonzero figures.
    tally.Contracts = {0, 2, 1, 1, 0, 0};
    tally.Points = {0, 20, 10, 25, 0, 0};
    tally.Reviewed = {0, 2, 1, 0, 0, 0};
    tally.GivenAwayTenths = {0, 43, 7, 0, 0, 0};
    int next = 0;
    // The 60000-frame bound ends the loop even if the match never finishes.
    for (int frame = 0; frame < 60000 && !s.MatchOver; ++frame) {
        RunGameFrame(s, player.NextInput(s), services, nullptr);
        clock.Advance(17);
        if (frame == next) {
            seeds.emplace_back("match-" + std::to_string(frame),
                               EncodeSavedMatch(s, TakeExtras(s, random, clock.GetTickCount(), tally)));
            // Snapshots grow further apart: frames 0, 97, 291, 679, 1455, 3007, 6111, 12319,
            // 24735, 49567. The next one, 99231, lies past the bound, so there are at most ten
            // seeds, and fewer if the match ends earlier.
            next = next * 2 + 97;
        }
    }
    return seeds;
}

FuzzSeeds MakeStatisticsSeeds() {
    FuzzSeeds seeds;
    seeds.emplace_back("empty", std::vector<uint8_t>{});
    std::string text;
    for (int i = 0; i < 3; ++i) {
        MatchRecord r;
        r.EndTime = 1765000000 + i;
        r.Outcome = static_cast<MatchOutcome>(i);
        r.Partnership = i == 1;
        r.ContractsPlayed = 20;
        // Only the first seat's total changes between records: -50, 70 and 190 for i = 0, 1, 2.
        r.Totals = {120 * i - 50, 300, 410, 90};
        r.Tally.Contracts = {0, 4, 4, 4, 4, 4};
        r.Tally.Points = {0, 30, 45, 75, 75, -300};
        r.Tally.Reviewed = {0, 4, 4, i, 0, 4};
        r.Tally.GivenAwayTenths = {0, 25, 0, 100 * i, 0, 912};
        text += EncodeMatchRecord(r);
    }
    seeds.emplace_back("three", Bytes(text));
    // Drops the last 9 characters, so the text stops partway through the third record.
    seeds.emplace_back("cut", Bytes(text.substr(0, text.size() - 9)));
    // Lines of the first version, before the reviews, as the game wrote them then.
    seeds.emplace_back("version-1",
                       Bytes("zarn-match 1 1765380000 0 1 0 won 20 80 150 200 90 4 40 4 60 4 100 4 0 4 -400 "
                             "4d50008b\n"
                             "zarn-match 1 1765390000 1 0 1 lost 20 300 120 250 40 5 55 3 70 4 92 4 0 4 -352 "
                             "3ec486ef\n"));
    return seeds;
}

FuzzSeeds MakeSettingsSeeds() {
    FuzzSeeds seeds;
    seeds.emplace_back(
        "written", Bytes("[format]\nversion=1\n\n[game]\ndeck=Royal\nfrenchRules=false\npartnership=true\n"
                         "sevenOfHeartsLead=false\nslowAnimation=true\n\n[window]\nheight=600\nwidth=800\n"
                         "windowed=true\n"));
    seeds.emplace_back("paced", Bytes("[format]\nversion=1\n\n[game]\nanimationSpeed=fast\ndealOn=true\n"
                                      "slowAnimation=false\n"));
    // A version header with nothing after it; "quoted" then gives values in unusual notations.
    seeds.emplace_back("newer", Bytes("[format]\nversion=2\n"));
    seeds.emplace_back("quoted",
                       Bytes("[format]\nversion=1\n[game]\ndeck=\"Roya2\"\n[window]\nwidth=@Variant(\\0)\n"));
    return seeds;
}
