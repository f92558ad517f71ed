// The real game and the player's files: --statistics, resuming or not with --no-dialog, damaged files,
// and a second game while the first holds the saved match.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <span>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "game_process.h"
#include "persistence/byte_codec.h"
#include "persistence/player_files.h"
#include "persistence/saved_match.h"
#include "persistence/statistics.h"
#include "player_home.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Each test gets its own PlayerHome named after the test. Every launched process receives env_, so
// all player files land under that home.
class PlayerFilesE2e : public ::testing::Test {
protected:
    fs::path SaveFile() const { return home_.SaveFile(); }
    fs::path StatisticsFile() const { return home_.StatisticsFile(); }

    // A kept demo that plays a few tricks and is closed with ESCAPE, leaving a saved match.
    ProcessResult PlayAndClose(std::vector<std::string> extra, int frames = 1500) {
        std::vector<std::string> args{"--no-dialog",         "--autoplay", "--keep-demo",
                                      "--fast-frames",       "--windowed", "--exit-after-frames",
                                      std::to_string(frames)};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunTestDriver(args, env_, 120s);
    }

    // The read is capped at 1U << 22 bytes. If the file cannot be read, the EXPECT records the
    // failure and a default GameState is returned, so later comparisons on it fail instead of
    // crashing.
    GameState Saved() const {
        GameState s;
        const auto bytes = ReadPlayerFile(SaveFile(), 1U << 22);
        EXPECT_TRUE(bytes.has_value());
        if (bytes) {
            DecodeSavedMatch(*bytes, s);
        }
        return s;
    }

    PlayerHome home_{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    // This is a reference into home_'s map, so it relies on home_ being declared, and so
    // constructed, before it.
    const std::map<std::string, std::string>& env_ = home_.Env();
};

// Each run builds on the one before in the same home. Seed 11 leaves a save. A bare run must
// resume it: more save points, same opponent. --new-match must not resume, and it must leave
// exactly one statistics record, marked abandoned. The last run uses RunGame, the player's
// executable rather than the test driver.
TEST_F(PlayerFilesE2e, NoDialogResumesUnlessANewMatchOrASeedIsAsked) {
    ProcessResult r = PlayAndClose({"--seed", "11"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const GameState first = Saved();
    EXPECT_GT(first.SavePoints, 0U);

    r = PlayAndClose({});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("resuming the saved match (contract"), std::string::npos) << r.output;
    const GameState resumed = Saved();
    EXPECT_GT(resumed.SavePoints, first.SavePoints);
    EXPECT_EQ(resumed.OpponentName, first.OpponentName);

    // The 50-frame run only needs to replace the saved match; the checks below are about that
    // replacement and the statistics it leaves.
    r = PlayAndClose({"--new-match"}, 50);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("resuming"), std::string::npos) << r.output;
    // The replaced match is recorded as abandoned.
    const LoadedStatistics statistics = LoadStatistics(StatisticsFile());
    ASSERT_EQ(statistics.records.size(), 1U);
    EXPECT_EQ(statistics.records[0].Outcome, MatchOutcome::Abandoned);

    r = RunGame({"--statistics"}, env_, 30s);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Matches played alone: 0\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Matches abandoned (not counted): 1\n"), std::string::npos) << r.output;
}

// Without --keep-demo the autoplayed demo must not create any of the three XDG folders under the
// test's home.
TEST_F(PlayerFilesE2e, ADemoLeavesThePlayersFilesAlone) {
    const ProcessResult r = RunTestDriver(
        {"--no-dialog", "--autoplay", "--fast-frames", "--exit-after-frames", "1500"}, env_, 120s);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"}) {
        EXPECT_FALSE(fs::exists(home_.Folder(variable))) << variable;
    }
}

// Each of the three files holds content its loader cannot parse. The game must still exit 0, name
// each file in its output, and leave a .bad copy of each.
TEST_F(PlayerFilesE2e, DamagedFilesAreReportedSetAsideAndTheGameGoesOn) {
    fs::create_directories(SaveFile().parent_path());
    fs::create_directories(StatisticsFile().parent_path());
    fs::create_directories(home_.SettingsFile().parent_path());
    std::ofstream(SaveFile()) << "ZARNSAVE but not much else";
    std::ofstream(StatisticsFile()) << "zarn-match 1 this is not a record\n";
    std::ofstream(home_.SettingsFile()) << "[format]\nversion=not a number\n";
    const ProcessResult r = PlayAndClose({}, 300);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (const char* what : {"the saved match", "the statistics file", "the settings file"}) {
        EXPECT_NE(r.output.find(what), std::string::npos) << what << ": " << r.output;
    }
    EXPECT_TRUE(fs::exists(SaveFile().string() + ".bad"));
    EXPECT_TRUE(fs::exists(StatisticsFile().string() + ".bad"));
    EXPECT_TRUE(fs::exists(home_.SettingsFile().string() + ".bad"));
}

// Reads the file as raw bytes, so the before-and-after comparison is exact.
std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(PlayerFilesE2e, FilesOfANewerZarnAreLeftAsTheyAreAndTold) {
    fs::create_directories(SaveFile().parent_path());
    fs::create_directories(StatisticsFile().parent_path());
    fs::create_directories(home_.SettingsFile().parent_path());
    // A save of format 3: the magic, then the version; what follows is the newer game's business.
    std::ofstream(SaveFile(), std::ios::binary) << std::string("ZARNSAVE\x03\0\0\0", 12) << "newer payload";
    // The record carries a correct CRC32 of its body, so the only thing the loader can object to
    // is its format number 3.
    const std::string body = "zarn-match 3 1700000000 newer fields";
    // Eight hex digits plus the terminating null.
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x",
                  Crc32(std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size())));
    std::ofstream(StatisticsFile()) << body << ' ' << crc << '\n';
    std::ofstream(home_.SettingsFile()) << "[format]\nversion=2\n[game]\ndeck=Royal\n";
    // A snapshot of all three files, taken so each can be shown untouched after the run.
    const std::map<fs::path, std::string> before{{SaveFile(), Contents(SaveFile())},
                                                 {StatisticsFile(), Contents(StatisticsFile())},
                                                 {home_.SettingsFile(), Contents(home_.SettingsFile())}};

    const ProcessResult r = PlayAndClose({}, 600);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (const char* what : {"the saved match", "the statistics file", "the settings file"}) {
        // A space is added after each name; counting the exact phrase below must then come to
        // exactly 3, one per file.
        EXPECT_NE(r.output.find(std::string(what) + " "), std::string::npos) << what << ": " << r.output;
    }
    size_t told = 0;
    for (size_t at = r.output.find("made by a newer version of Zarn"); at != std::string::npos;
         at = r.output.find("made by a newer version of Zarn", at + 1)) {
        ++told;
    }
    EXPECT_EQ(told, 3U) << r.output;
    // A newer file must be reported as newer, never as damaged.
    EXPECT_EQ(r.output.find("damaged"), std::string::npos) << r.output;
    for (const auto& [file, contents] : before) {
        EXPECT_EQ(Contents(file), contents) << file << " was changed";
        EXPECT_FALSE(fs::exists(file.string() + ".bad")) << file;
    }
}

TEST_F(PlayerFilesE2e, ASecondGamePlaysUnsaved) {
    ASSERT_EQ(PlayAndClose({"--seed", "3"}).exitCode, 0);
    const GameState before = Saved();
    // The first game holds the saved match while the second one runs to its end.
    ProcessResult second;
    {
        // The lock is an flock on the state folder's lock file; hold it as a running game would.
        const fs::path lockFile = SaveFile().parent_path() / "zarn.lock";
        // O_CREAT makes the lock file if no earlier game left one. PlayAndClose above has already
        // made the state folder.
        const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        // LOCK_NB makes the assertion fail at once if the lock is already taken, instead of
        // blocking the test.
        ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        // The second game runs entirely while this descriptor holds the exclusive lock; closing it
        // afterwards releases the lock.
        second = PlayAndClose({}, 800);
        ::close(fd);
    }
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("another Zarn game is running"), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("resuming"), std::string::npos) << second.output;
    // The save point count from before the locked run must be unchanged.
    EXPECT_EQ(Saved().SavePoints, before.SavePoints) << "the second game left the save alone";
}

}  // namespace
