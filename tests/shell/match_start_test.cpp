// The player's files around a run: what the command line changes for one run is never remembered, and
// a saved match is resumed or recorded as abandoned as the start asks.
#include "shell/match_start.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "flow/game_frame.h"
#include "persistence/statistics.h"

namespace {

namespace fs = std::filesystem;

// A match a few contracts in, saved by a game that then ended.
void SaveAMatch(int contractsPlayed) {
    // Opens the run files as a bare start with only the program name would, so the keeper writes
    // to the player's usual save path, the one later tests check for.
    RunFiles files = OpenRunFiles(ParseCommandLine(1, std::vector<const char*>{"zarn"}.data()).line);
    GameState s;
    SeededRandom random(1);
    NullSound sound;
    ManualClock clock;
    GameServices services{random, sound, clock};
    StartNewGame(s, services);
    // Set after StartNewGame so the abandoned record written later carries this count, for example
    // the 3 checked in the statistics.
    s.ContractsPlayed = static_cast<int16_t>(contractsPlayed);
    files.keeper.Save(s, random, 0);
}

// The program name is put first so callers list only the arguments that follow it; only the parsed
// line is kept from the result.
CommandLine Parse(std::initializer_list<const char*> args) {
    std::vector<const char*> argv{"zarn"};
    argv.insert(argv.end(), args);
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data()).line;
}

// Each test starts with no files in the temporary home the test main made.
class MatchStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"}) {
            // Removing each "zarn" folder under the three directories leaves no settings, saved
            // match or statistics from an earlier test to change this one's outcome.
            fs::remove_all(fs::path(std::getenv(variable)) / "zarn");
        }
    }
};

// The settings file is written first so there is a remembered choice for the command line to
// override or leave standing.
TEST_F(MatchStartTest, CommandLineChoicesAreForThisRunOnly) {
    PlayerSettings remembered;
    remembered.DeckName = "Royal";
    remembered.Animation = AnimationSpeed::Slow;
    remembered.DealOnByItself = true;
    ASSERT_TRUE(SaveSettings(SettingsPath(), remembered, nullptr));

    // The command line's lower-case "roya2" is expected to come out of the options as "Roya2".
    const CommandLine line = Parse({"--deck", "roya2", "--partnership", "--windowed", "--players", "expert"});
    RunFiles files = OpenRunFiles(line);
    GameOptions options;
    // Settings go in before the command line, so a name given on the command line wins and unnamed
    // choices keep their remembered value.
    ApplySettings(files.settings, options);
    ApplyCommandLine(line, options);
    EXPECT_EQ(options.DeckName, "Roya2");
    EXPECT_TRUE(options.Partnership);
    EXPECT_EQ(options.Animation, AnimationSpeed::Slow) << "a remembered choice the command line did not name";
    EXPECT_TRUE(options.DealOnByItself) << "a remembered choice the command line did not name";
    EXPECT_FALSE(options.FullScreen);
    EXPECT_EQ(options.Players, PlayerLevel::Expert);

    // These two stand for choices changed in the dialog during the run, which unlike the
    // command-line ones must be remembered.
    options.Animation = AnimationSpeed::Fast;  // changed in the dialog
    options.DealOnByItself = false;
    RememberChoices(files, line, options);
    SessionFiles session = StartSessionFiles(files, line);
    session.rememberWindow(true, 1600, 1200);  // --windowed: the window is not remembered either

    // Read back from disk: the deck, partnership and expert players return to what was remembered
    // before this run, while the two dialog changes are kept.
    const PlayerSettings next = LoadSettings(SettingsPath()).settings;
    EXPECT_EQ(next.DeckName, "Royal");
    EXPECT_FALSE(next.Partnership);
    EXPECT_EQ(next.Animation, AnimationSpeed::Fast);
    EXPECT_FALSE(next.DealOnByItself);
    EXPECT_FALSE(next.Windowed);
    EXPECT_FALSE(next.ExpertPlayers);
    EXPECT_EQ(next.WindowWidth, 0) << "no size remembered yet: the game chooses";
}

TEST_F(MatchStartTest, TheWindowIsRememberedWhenTheCommandLineLeftItAlone) {
    const CommandLine line = Parse({});
    RunFiles files = OpenRunFiles(line);
    SessionFiles session = StartSessionFiles(files, line);
    // With no window flag on the command line, the state and size handed over are written and read
    // back unchanged.
    session.rememberWindow(true, 1024, 700);
    const PlayerSettings next = LoadSettings(SettingsPath()).settings;
    EXPECT_TRUE(next.Windowed);
    EXPECT_EQ(next.WindowWidth, 1024);
    EXPECT_EQ(next.WindowHeight, 700);
}

TEST_F(MatchStartTest, TheSoundSwitchComesBackOnTheNextStart) {
    const CommandLine line = Parse({});
    {
        RunFiles files = OpenRunFiles(line);
        const SessionFiles session = StartSessionFiles(files, line);
        // Nothing has been saved yet, so sound starts unmuted.
        EXPECT_FALSE(session.soundMuted);
        session.rememberSound(true);
    }
    RunFiles files = OpenRunFiles(line);
    const SessionFiles session = StartSessionFiles(files, line);
    EXPECT_TRUE(session.soundMuted);
    // Switching back off is also written, so the muted state does not stick once set.
    session.rememberSound(false);
    EXPECT_FALSE(LoadSettings(SettingsPath()).settings.SoundMuted);
}

TEST_F(MatchStartTest, ASeedOrNewMatchReplacesTheSaveAndRecordsItAsAbandoned) {
    // Both starting flags are checked on a fresh save each; each pass adds one record, hence the
    // size of 2 and the check on the second.
    for (const bool seed : {false, true}) {
        SaveAMatch(3);
        const CommandLine line = seed ? Parse({"--seed", "5"}) : Parse({"--new-match"});
        RunFiles files = OpenRunFiles(line);
        // The save is still found and not yet removed, but resume is off and the offer does not
        // default to resuming.
        ASSERT_NE(files.keeper.SavedMatch(), nullptr);
        EXPECT_FALSE(files.resume);
        EXPECT_FALSE(MakeMatchOffer(files, line).resumeByDefault);
        // The save is deleted and recorded only here, when the session files start, not when the
        // run files open.
        StartSessionFiles(files, line);
        EXPECT_FALSE(fs::exists(files.keeper.SavePath()));
    }
    const LoadedStatistics statistics = LoadStatistics(StatisticsPath());
    ASSERT_EQ(statistics.records.size(), 2U);
    EXPECT_EQ(statistics.records[1].Outcome, MatchOutcome::Abandoned);
    EXPECT_EQ(statistics.records[1].ContractsPlayed, 3);
}

// The session's reviewed deals reach the keeper: the points given away go into the match's record.
TEST_F(MatchStartTest, TheSessionsPointsGivenAwayGoIntoTheMatchsRecord) {
    // A bare start with a save present resumes it, as the assert on files.resume below checks.
    SaveAMatch(3);
    {
        const CommandLine line = Parse({});
        RunFiles files = OpenRunFiles(line);
        ASSERT_TRUE(files.resume);
        SessionFiles session = StartSessionFiles(files, line);
        GameState s;
        SeededRandom random(1);
        files.keeper.Resume(s, random, 0);
        // Queens gets 2.5 and then 1.25, 3.75 points in all, expected as 38 tenths; Tricks gets
        // 0.0, which still counts as one reviewed deal with nothing given away.
        session.noteGivenAway(kQueens, 2.5);
        session.noteGivenAway(kTricks, 0.0);
        session.noteGivenAway(kQueens, 1.25);
        // Saved again after the notes so the match on disk carries the reviews into the abandoned
        // record.
        files.keeper.Save(s, random, 0);
    }
    const CommandLine line = Parse({"--new-match"});
    RunFiles files = OpenRunFiles(line);
    StartSessionFiles(files, line);  // the saved match is recorded as abandoned, with its reviews
    const LoadedStatistics statistics = LoadStatistics(StatisticsPath());
    ASSERT_EQ(statistics.records.size(), 1U);
    const ContractTally& tally = statistics.records[0].Tally;
    // By the expected arrays, the Tricks notes land at index 1 and the Queens notes at index 3.
    EXPECT_EQ(tally.Reviewed, (std::array<int32_t, 6>{0, 1, 0, 2, 0, 0}));
    EXPECT_EQ(tally.GivenAwayTenths, (std::array<int32_t, 6>{0, 0, 0, 38, 0, 0}));
}

// `zarn --statistics` prints every figure, the points given away among them, from records of both line
// versions: the first version's counts as a match with nothing reviewed.
TEST_F(MatchStartTest, TheStatisticsPrintThePointsGivenAwayOfTheReviewedMatchesOnly) {
    // Four contracts of each kind are played, but King has none reviewed, so its average prints
    // "-" rather than 0.0 even though contracts were played.
    MatchRecord reviewed;
    reviewed.Outcome = MatchOutcome::Won;
    reviewed.ContractsPlayed = 20;
    reviewed.Tally.Contracts = {0, 4, 4, 4, 4, 4};
    reviewed.Tally.Reviewed = {0, 4, 4, 4, 0, 4};
    // Tricks 20/4 = 5 tenths prints 0.5; Diamonds 0/4 prints 0.0; Queens 300/4 = 75 tenths prints
    // 7.5; Zarn 28/4 = 7 tenths prints 0.7.
    reviewed.Tally.GivenAwayTenths = {0, 20, 0, 300, 0, 28};
    fs::create_directories(StatisticsPath().parent_path());
    // One older record line and one encoded current record go into the same file, so "Won alone:
    // 2" counts both matches while the averages come from the reviewed one alone.
    std::ofstream(StatisticsPath())
        << "zarn-match 1 1765380000 0 1 0 won 20 80 150 200 90 4 40 4 60 4 100 4 0 4 -400 4d50008b\n"
        << EncodeMatchRecord(reviewed);
    ::testing::internal::CaptureStdout();
    // Stdout is captured around the call so the printed lines can be searched as text.
    const int exitCode = PrintStatistics();
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(exitCode, 0);
    // Per contract: 20 + 0 + 300 + 28 = 348 tenths over 4 + 4 + 4 + 4 = 16 reviewed contracts is
    // 21.75 tenths, expected as 2.2.
    for (const char* line :
         {"Won alone: 2\n", "Average points given away in Tricks: 0.5\n",
          "Average points given away in Diamonds: 0.0\n", "Average points given away in Queens: 7.5\n",
          "Average points given away in King: -\n", "Average points given away in Zarn: 0.7\n",
          "Average points given away per contract: 2.2\n", "Contracts reviewed: 16\n"}) {
        // Each line is looked for anywhere in the output, so the order of the printed lines is not
        // checked.
        EXPECT_NE(out.find(line), std::string::npos) << line << out;
    }
}

TEST_F(MatchStartTest, TheDemoReadsAndWritesNothingOfThePlayers) {
    // A save is present beforehand so the test can show the demo neither resumes it nor deletes
    // it.
    SaveAMatch(1);
    const CommandLine line = Parse({"--autoplay"});
    RunFiles files = OpenRunFiles(line);
    EXPECT_EQ(files.keeper.SavedMatch(), nullptr);
    EXPECT_FALSE(files.resume);
    const SessionFiles session = StartSessionFiles(files, line);
    // The window and sound are handed over as a player's run would, yet no settings file may
    // appear.
    session.rememberWindow(true, 1000, 700);
    session.rememberSound(true);
    EXPECT_TRUE(fs::exists(files.keeper.SavePath())) << "the player's saved match is left as it was";
    EXPECT_FALSE(fs::exists(SettingsPath()));
    // No abandoned record is written for the existing save either.
    EXPECT_TRUE(LoadStatistics(StatisticsPath()).records.empty());
}

TEST_F(MatchStartTest, EverySettingComesBackAsItWasSaved) {
    // Every field is set away from what the test expects as its default, so a field the loader
    // skips would compare unequal.
    PlayerSettings saved;
    saved.DeckName = "Royal";
    saved.Partnership = true;
    saved.Animation = AnimationSpeed::Fast;
    saved.DealOnByItself = true;
    saved.SevenOfHeartsLead = true;
    saved.FrenchRules = true;
    saved.Windowed = true;
    saved.WindowWidth = 1234;
    saved.WindowHeight = 567;
    saved.SoundMuted = true;
    saved.ExpertPlayers = true;
    saved.Language = "pt_BR";
    saved.Speech = true;
    saved.SpeechVerbosity = 2;
    saved.SpeechRate = -40;
    // The save must succeed, or the comparisons below would test nothing.
    ASSERT_TRUE(SaveSettings(SettingsPath(), saved, nullptr));
    const LoadedSettings loaded = LoadSettings(SettingsPath());
    EXPECT_TRUE(loaded.found);
    // An empty message means the file loaded without any complaint.
    EXPECT_TRUE(loaded.message.empty()) << loaded.message;
    const PlayerSettings& read = loaded.settings;
    EXPECT_EQ(read.DeckName, saved.DeckName);
    EXPECT_EQ(read.Partnership, saved.Partnership);
    EXPECT_EQ(read.Animation, saved.Animation);
    EXPECT_EQ(read.DealOnByItself, saved.DealOnByItself);
    EXPECT_EQ(read.SevenOfHeartsLead, saved.SevenOfHeartsLead);
    EXPECT_EQ(read.FrenchRules, saved.FrenchRules);
    EXPECT_EQ(read.Windowed, saved.Windowed);
    EXPECT_EQ(read.WindowWidth, saved.WindowWidth);
    EXPECT_EQ(read.WindowHeight, saved.WindowHeight);
    EXPECT_EQ(read.SoundMuted, saved.SoundMuted);
    EXPECT_EQ(read.ExpertPlayers, saved.ExpertPlayers);
    EXPECT_EQ(read.Language, saved.Language);
    EXPECT_EQ(read.Speech, saved.Speech);
    EXPECT_EQ(read.SpeechVerbosity, saved.SpeechVerbosity);
    EXPECT_EQ(read.SpeechRate, saved.SpeechRate);
}

// Spoken play as the player leaves it comes back; switched on by --speech it is that run's only, but the
// level and rate chosen in it are kept.
TEST_F(MatchStartTest, SpokenPlayComesBackAsThePlayerLeftIt) {
    struct Case {
        bool speechFlag;
        SpeechChoices left;
        bool keptOn;
    };
    // The first case has no flag and is kept on; the other two have --speech and are kept off
    // whether the run left speech on or off, while each keeps its verbosity and rate.
    const Case cases[] = {
        {false, {.on = true, .verbosity = Verbosity::Terse, .rate = 30}, true},
        {true, {.on = true, .verbosity = Verbosity::Detailed, .rate = -20}, false},
        {true, {.on = false, .verbosity = Verbosity::Normal, .rate = 0}, false},
    };
    for (const Case& c : cases) {
        // Removed each round so one case's file cannot supply the next case's values.
        std::filesystem::remove(SettingsPath());
        const CommandLine line = c.speechFlag ? Parse({"--speech"}) : Parse({});
        {
            RunFiles files = OpenRunFiles(line);
            const SessionFiles session = StartSessionFiles(files, line);
            EXPECT_EQ(session.speech.on, c.speechFlag) << "--speech switches it on for the run";
            session.rememberSpeech(c.left);
        }
        const PlayerSettings next = LoadSettings(SettingsPath()).settings;
        EXPECT_EQ(next.Speech, c.keptOn);
        // Verbosity is stored in the settings as its integer value.
        EXPECT_EQ(next.SpeechVerbosity, static_cast<int>(c.left.verbosity));
        EXPECT_EQ(next.SpeechRate, c.left.rate);
        // A later bare start must see exactly what the file now holds.
        RunFiles files = OpenRunFiles(Parse({}));
        const SessionFiles session = StartSessionFiles(files, Parse({}));
        EXPECT_EQ(session.speech.on, c.keptOn);
        EXPECT_EQ(session.speech.verbosity, c.left.verbosity);
        EXPECT_EQ(session.speech.rate, c.left.rate);
    }
}

TEST_F(MatchStartTest, ASettingsFileWrittenBeforeTheKeyTablesStillLoads) {
    fs::create_directories(SettingsPath().parent_path());
    // The text uses only the older slowAnimation flag for speed, and every value in it must still
    // be read.
    std::ofstream(SettingsPath()) << "[format]\nversion=1\n\n[game]\ndeck=Royal\npartnership=true\n"
                                     "slowAnimation=false\nsevenOfHeartsLead=true\nfrenchRules=false\n"
                                     "expertPlayers=true\n\n[sound]\nmuted=true\n\n[window]\n"
                                     "windowed=true\nwidth=1024\nheight=700\n";
    const LoadedSettings loaded = LoadSettings(SettingsPath());
    ASSERT_TRUE(loaded.found) << loaded.message;
    EXPECT_EQ(loaded.settings.DeckName, "Royal");
    EXPECT_TRUE(loaded.settings.Partnership);
    EXPECT_TRUE(loaded.settings.SevenOfHeartsLead);
    EXPECT_TRUE(loaded.settings.ExpertPlayers);
    EXPECT_TRUE(loaded.settings.SoundMuted);
    EXPECT_TRUE(loaded.settings.Windowed);
    EXPECT_EQ(loaded.settings.WindowWidth, 1024);
    EXPECT_EQ(loaded.settings.WindowHeight, 700);
}

// The speed by its name, and the flag of the versions that knew only normal and slow: read alone it still
// means what it meant, and it is written next to the name so those versions read the choice too.
TEST_F(MatchStartTest, TheAnimationSpeedReadsFromItsNameOrTheOlderSlowFlag) {
    struct Case {
        const char* lines;  // of the [game] group
        AnimationSpeed speed;
        bool damaged;
    };
    // An unknown value under either key marks the file as damaged: not found, with a message, and
    // the speed left at Normal; when both keys are present, the named speed wins over the flag.
    const Case cases[] = {
        {"slowAnimation=true\n", AnimationSpeed::Slow, false},
        {"slowAnimation=false\n", AnimationSpeed::Normal, false},
        {"", AnimationSpeed::Normal, false},
        {"animationSpeed=fast\nslowAnimation=false\n", AnimationSpeed::Fast, false},
        {"animationSpeed=normal\nslowAnimation=true\n", AnimationSpeed::Normal, false},
        {"animationSpeed=slow\n", AnimationSpeed::Slow, false},
        {"animationSpeed=quick\n", AnimationSpeed::Normal, true},
        {"slowAnimation=maybe\n", AnimationSpeed::Normal, true},
    };
    for (const Case& c : cases) {
        // The whole folder is cleared and remade so each case reads only its own text.
        fs::remove_all(SettingsPath().parent_path());
        fs::create_directories(SettingsPath().parent_path());
        std::ofstream(SettingsPath()) << "[format]\nversion=1\n\n[game]\ndeck=Royal\n" << c.lines;
        const LoadedSettings loaded = LoadSettings(SettingsPath());
        EXPECT_EQ(loaded.found, !c.damaged) << c.lines;
        EXPECT_EQ(loaded.message.empty(), !c.damaged) << c.lines << loaded.message;
        EXPECT_EQ(loaded.settings.Animation, c.speed) << c.lines;
    }
    // Fast is written with the flag false, so an older version reads a fast choice as normal
    // speed.
    for (const AnimationSpeed speed : {AnimationSpeed::Normal, AnimationSpeed::Slow, AnimationSpeed::Fast}) {
        PlayerSettings saved;
        saved.Animation = speed;
        ASSERT_TRUE(SaveSettings(SettingsPath(), saved, nullptr));
        EXPECT_EQ(LoadSettings(SettingsPath()).settings.Animation, speed);
        std::ifstream file(SettingsPath());
        // The whole file is read as text to look for the flag line beside the name.
        const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        EXPECT_NE(text.find(speed == AnimationSpeed::Slow ? "slowAnimation=true" : "slowAnimation=false"),
                  std::string::npos)
            << "what an older version reads: " << text;
    }
}

TEST_F(MatchStartTest, ASettingsFileOfANewerZarnIsLeftAloneAndThisRunUsesTheDefaults) {
    fs::create_directories(SettingsPath().parent_path());
    // The higher format version and the unknown key are there to make this file one this version
    // must not use or overwrite.
    const std::string newer = "[format]\nversion=2\n\n[game]\ndeck=Royal\nsomethingNew=42\n";
    std::ofstream(SettingsPath()) << newer;
    const CommandLine line = Parse({});
    RunFiles files = OpenRunFiles(line);
    // The player is told why their choices are missing, and the run falls back to the defaults.
    EXPECT_NE(files.notice.find("made by a newer version of Zarn"), std::string::npos) << files.notice;
    EXPECT_EQ(files.settings.DeckName, PlayerSettings().DeckName) << "the defaults, not the newer file's";

    // Nothing this run chooses is written over the newer file.
    GameOptions options;
    ApplySettings(files.settings, options);
    // A changed choice, a window and a sound setting are all offered for saving, and none of them
    // may reach the file.
    options.Partnership = true;
    RememberChoices(files, line, options);
    const SessionFiles session = StartSessionFiles(files, line);
    session.rememberWindow(true, 1000, 700);
    session.rememberSound(true);
    std::ifstream in(SettingsPath());
    // The {} builds the end-of-stream iterator, so the whole file is compared with the text
    // written.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), newer);
    // The newer file is also not set aside under another name.
    EXPECT_FALSE(fs::exists(SettingsPath().string() + ".bad"));
}

}  // namespace
