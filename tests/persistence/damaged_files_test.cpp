// Damaged, cut, foreign and hostile files: each is reported in one line, moved aside as NAME.bad, and
// the game goes on with a new match or with the good records. Files of a newer version are no damage:
// they are left where they are.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "flow_harness.h"
#include "persistence/byte_codec.h"
#include "persistence/match_keeper.h"
#include "persistence/player_files.h"
#include "persistence/statistics.h"
#include "player_folder.h"
#include "temp_dir.h"

namespace {

// A saved match a few tricks in; `tweak` may put a value into it that the game never writes.
std::vector<uint8_t> SavedMatchBytes(const std::function<void(GameState&)>& tweak = {}) {
    // Seed 5 with default options. The tweak runs after the third save point and before encoding,
    // so the encoder writes the odd value and the checksum matches it. Only a damaging decoder
    // check can then reject the file.
    FlowHarness h(5);
    h.Start();
    if (!h.PlayUntil([](const GameState& s) { return s.SavePoints >= 3; })) {
        ADD_FAILURE() << "the game never reached its third save point";
    }
    if (tweak) {
        tweak(h.s);
    }
    // Only the generator's state goes into the extras; every other extra keeps its default.
    SavedMatchExtras extras;
    extras.RandomState = h.random.State();
    return EncodeSavedMatch(h.s, extras);
}

// Writes `v` least significant byte first: 0x01020304 becomes 04 03 02 01 at `at`..`at`+3. The
// caller must make sure those four bytes exist.
void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
    }
}

// Sets the checksum right again, so that the damage behind it is what the loader meets.
void Reseal(std::vector<uint8_t>& bytes) {
    // The last four bytes hold a CRC32 of every byte before them. The vector must hold at least
    // four bytes.
    const size_t end = bytes.size() - 4;
    PutU32(bytes, end, Crc32(std::span(bytes).first(end)));
}

// One kind of damage: `name` labels failures and `apply` turns the good bytes into the damaged
// ones. An empty `reason` skips the message check.
struct Damage {
    std::string name;
    std::function<std::vector<uint8_t>(std::vector<uint8_t>)> apply;
    std::string reason;  // part of the message
};

std::vector<Damage> SavedMatchDamages() {
    std::vector<Damage> cases;
    // These two cases ignore the good bytes and build a file from nothing.
    cases.push_back({"empty", [](auto) { return std::vector<uint8_t>{}; }, "it is empty"});
    cases.push_back({"not ours", [](auto) { return std::vector<uint8_t>(200, 'x'); }, "not a saved match"});
    // Offset 8 holds the version. Resealing makes the version, and not the checksum, what the
    // loader rejects.
    cases.push_back({"version 0",
                     [](auto b) {
                         PutU32(b, 8, 0);
                         Reseal(b);
                         return b;
                     },
                     "unknown format"});
    cases.push_back({"version far beyond any",
                     [](auto b) {
                         PutU32(b, 8, kMaxSavedMatchVersion + 1);
                         Reseal(b);
                         return b;
                     },
                     "unknown format"});
    // Flips bits in the stored checksum itself, leaving the body intact.
    cases.push_back({"wrong checksum",
                     [](auto b) {
                         b.back() ^= 0x55;
                         return b;
                     },
                     "checksum"});
    // Offset 12 holds the body length. The checksum is left stale, yet the message must name the
    // length, so the length is judged before the checksum.
    cases.push_back({"huge length",
                     [](auto b) {
                         PutU32(b, 12, 0xFFFFFFF0U);
                         return b;
                     },
                     "length"});
    // The cases built through `SavedMatchBytes` all carry a correct checksum, so only the field
    // checks can catch them.
    cases.push_back(
        {"huge text inside",
         [](auto) { return SavedMatchBytes([](GameState& s) { s.OpponentName[2].assign(100000, 'a'); }); },
         "text claims"});
    cases.push_back({"value out of range",
                     [](auto) { return SavedMatchBytes([](GameState& s) { s.Hand[1][4].Card = 999; }); },
                     "outside"});
    cases.push_back({"seat out of range",
                     [](auto) { return SavedMatchBytes([](GameState& s) { s.CurrentSeat = 4; }); },
                     "outside"});
    cases.push_back(
        {"unknown phase",
         [](auto) { return SavedMatchBytes([](GameState& s) { s.Phase = static_cast<Phase>(77); }); },
         "phase"});
    // An extra zero byte is not resealed, so the message must name the trailing bytes rather than
    // the checksum.
    cases.push_back({"bytes after the end",
                     [](auto b) {
                         b.push_back(0);
                         return b;
                     },
                     "after its end"});
    return cases;
}

// The keeper finds a damaged save: one line, the file aside, and a new match can start.
void ExpectSetAside(const std::vector<uint8_t>& bytes, const std::string& reason, const std::string& label) {
    PlayerFolder folder;
    // The keeper is built before the damaged file is written, so `Claim` is what first reads it.
    MatchKeeper keeper(folder.State(), folder.Data() / "statistics", true);
    const std::filesystem::path save = keeper.SavePath();
    std::filesystem::create_directories(save.parent_path());
    WriteBytes(save.string(), bytes);
    // `Claim` still succeeds on damage; only a newer-version save makes it fail.
    ASSERT_TRUE(keeper.Claim()) << label;
    EXPECT_EQ(keeper.SavedMatch(), nullptr) << label;
    const std::vector<std::string> messages = keeper.TakeMessages();
    ASSERT_EQ(messages.size(), 1U) << label;
    // The message must fit in one line, with no line break anywhere in it.
    EXPECT_EQ(messages[0].find('\n'), std::string::npos) << label;
    EXPECT_NE(messages[0].find("saved match"), std::string::npos) << messages[0];
    if (!reason.empty()) {
        EXPECT_NE(messages[0].find(reason), std::string::npos) << label << ": " << messages[0];
    }
    EXPECT_FALSE(std::filesystem::exists(save)) << label;
    // The damaged file is renamed, not rewritten: the `.bad` copy must equal the written bytes
    // exactly.
    std::filesystem::path bad = save;
    bad += ".bad";
    ASSERT_TRUE(std::filesystem::exists(bad)) << label;
    EXPECT_EQ(ReadBytes(bad.string()), bytes) << label << ": the bad file keeps every byte";

    // The game goes on with a new match, which is saved again.
    FlowHarness h(9);
    h.Start();
    ASSERT_TRUE(h.PlayUntil([](const GameState& s) { return s.SavePoints >= 1; })) << label;
    keeper.AfterFrame(h.s, h.random, h.clock.GetTickCount());
    EXPECT_TRUE(std::filesystem::exists(save)) << label;
}

TEST(DamagedSavedMatch, EachDamageIsReportedAndSetAside) {
    const std::vector<uint8_t> good = SavedMatchBytes();
    // `apply` takes the bytes by value, so every case starts from the same unchanged `good`.
    for (const Damage& damage : SavedMatchDamages()) {
        ExpectSetAside(damage.apply(good), damage.reason, damage.name);
    }
}

TEST(DamagedSavedMatch, CutShortAtManyLengths) {
    const std::vector<uint8_t> good = SavedMatchBytes();
    // The step is size/23 + 1, about two dozen cuts. For 460 bytes it is 21, giving lengths 1, 22,
    // 43 and so on. The reason is left empty because a cut can fail at different checks.
    for (size_t length = 1; length < good.size(); length += good.size() / 23 + 1) {
        ExpectSetAside(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(length)), "",
                       "cut at " + std::to_string(length));
    }
}

TEST(DamagedSavedMatch, FlippedBytesNeverPassTheChecksum) {
    const std::vector<uint8_t> good = SavedMatchBytes();
    GameState scratch;
    // Every 37th byte gets one bit flipped. The decoder must throw `FileFormatError` for each,
    // including flips in the header and in the checksum.
    for (size_t at = 0; at < good.size(); at += 37) {
        std::vector<uint8_t> bytes = good;
        bytes[at] ^= 0x10;
        EXPECT_THROW(DecodeSavedMatch(bytes, scratch), FileFormatError) << "flipped at " << at;
    }
    std::vector<uint8_t> bytes = good;
    // One bit in the middle, through the keeper, must be reported as a checksum fault.
    bytes[good.size() / 2] ^= 0x01;
    ExpectSetAside(bytes, "checksum", "flipped bit");
}

TEST(DamagedSavedMatch, ASecondBadFileDoesNotReplaceTheFirst) {
    TempDir dir;
    const std::string path = dir / "match.sav";
    WriteBytes(path, {1});
    // `MoveAside` returns the path it moved to. A second bad file gets `.2` and the first keeps
    // its byte.
    EXPECT_EQ(MoveAside(path).filename(), "match.sav.bad");
    WriteBytes(path, {2});
    EXPECT_EQ(MoveAside(path).filename(), "match.sav.bad.2");
    EXPECT_EQ(ReadBytes(dir / "match.sav.bad"), std::vector<uint8_t>{1});
}

// A line with a good checksum over `body`, whatever its fields.
std::string SealedLine(const std::string& body) {
    // Eight hex digits plus the terminator. The line is the body, a space, the lower-case CRC of
    // the body and a newline.
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x",
                  Crc32(std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size())));
    return body + " " + crc + "\n";
}

std::string GoodStatistics() {
    // Three records ending at times 1000 to 1002; only the second is won.
    std::string text;
    for (int i = 0; i < 3; ++i) {
        MatchRecord record;
        record.EndTime = 1000 + i;
        record.Outcome = i == 1 ? MatchOutcome::Won : MatchOutcome::Lost;
        record.ContractsPlayed = 20;
        record.Totals = {100 * i, 200, 300, 400};
        text += EncodeMatchRecord(record);
    }
    return text;
}

TEST(DamagedStatistics, DamageIsReportedTheFileSetAsideAndTheGoodRecordsKept) {
    const std::string good = GoodStatistics();
    // The index of the first character of the second record's line.
    const size_t secondLine = good.find('\n') + 1;
    struct Case {
        std::string name;
        std::string text;
        size_t goodRecords;
    };
    std::string flipped = good;
    // Damages the second line, so only the other two records survive.
    flipped[secondLine + 20] ^= 0x04;
    std::string newer = good;
    // Overwrites the first 12 characters of the second line with a version tag.
    newer.replace(secondLine, 12, "zarn-match 9");
    std::vector<Case> cases{
        {"flipped byte", flipped, 2},
        {"newer version", newer, 2},
        {"garbage line", good + "\x01\x02garbage\n", 3},
        // The fields of one version on a line of the other: with a good checksum, still damage.
        {"version 2 without the reviews",
         good + SealedLine("zarn-match 2 1000 0 0 0 won 20 1 2 3 4 4 0 4 0 4 0 4 0 4 0"), 3},
        {"version 1 with the reviews",
         good + SealedLine("zarn-match 1 1000 0 0 0 won 20 1 2 3 4 4 0 4 0 4 0 4 0 4 0 4 5 4 5 4 5 4 5 4 5"),
         3},
        {"given away below zero",
         good + SealedLine("zarn-match 2 1000 0 0 0 won 20 1 2 3 4 4 0 4 0 4 0 4 0 4 0 4 -5 4 5 4 5 4 5 4 5"),
         3},
        {"huge number",
         good + "zarn-match 1 99999999999999999999999999 0 0 0 won 20 1 2 3 4 0 0 0 0 0 0 0 0 0 0 00000000\n",
         3},
    };
    // The expected count is the number of newlines in the cut text, so a partly written last line
    // is dropped. A cut right after a newline counts as a whole file.
    for (size_t length = 1; length < good.size(); length += 13) {
        const std::string cut = good.substr(0, length);
        cases.push_back({"cut at " + std::to_string(length), cut,
                         static_cast<size_t>(std::count(cut.begin(), cut.end(), '\n'))});
    }
    for (const Case& c : cases) {
        PlayerFolder folder;
        const std::filesystem::path file = folder.Data() / "statistics";
        std::filesystem::create_directories(file.parent_path());
        WriteBytes(file.string(), std::vector<uint8_t>(c.text.begin(), c.text.end()));
        // Damage is judged by the parser itself. The test only checks that loading agrees with it
        // and handles it.
        const bool damaged = ParseStatistics(c.text).problem.size() > 0;
        const LoadedStatistics loaded = LoadStatistics(file);
        EXPECT_EQ(loaded.records.size(), c.goodRecords) << c.name;
        if (!damaged) {
            // A cut exactly at a line's end is a whole file.
            EXPECT_TRUE(loaded.message.empty()) << c.name;
            continue;
        }
        EXPECT_NE(loaded.message.find("statistics file"), std::string::npos)
            << c.name << ": " << loaded.message;
        EXPECT_EQ(loaded.message.find('\n'), std::string::npos) << c.name;
        std::filesystem::path bad = file;
        bad += ".bad";
        EXPECT_TRUE(std::filesystem::exists(bad)) << c.name;
        // The next read finds only the good records, with nothing to report.
        const LoadedStatistics again = LoadStatistics(file);
        EXPECT_TRUE(again.message.empty()) << c.name << ": " << again.message;
        EXPECT_EQ(again.records.size(), c.goodRecords) << c.name;
    }
}

TEST(DamagedStatistics, AnEmptyFileIsAnEmptyRecordAndAHugeOneIsSetAside) {
    PlayerFolder folder;
    const std::filesystem::path file = folder.Data() / "statistics";
    std::filesystem::create_directories(file.parent_path());
    // An empty file is not damage and gives no message.
    WriteBytes(file.string(), {});
    EXPECT_TRUE(LoadStatistics(file).message.empty());
    // 64 << 20 is 67108864. The file grows one byte past that, filled with zero bytes, and must be
    // refused as too large without reading any record.
    std::filesystem::resize_file(file, (64U << 20) + 1);
    const LoadedStatistics loaded = LoadStatistics(file);
    EXPECT_NE(loaded.message.find("far more"), std::string::npos) << loaded.message;
    EXPECT_TRUE(loaded.records.empty());
}

// A whole statistics line of a newer version, with a good checksum.
std::string NewerStatisticsLine() {
    // Version 3, with a correct checksum, so only the version tells it apart from a good line.
    return SealedLine("zarn-match 3 1700000000 a field this version does not know");
}

std::filesystem::path Bad(std::filesystem::path file) {
    file += ".bad";
    return file;
}

TEST(NewerVersion, ASaveIsLeftAsItIsAndTheMatchPlayedUnsaved) {
    std::vector<uint8_t> newer = SavedMatchBytes();
    // A version one past the current one, resealed so that only the version is new.
    PutU32(newer, 8, kSavedMatchVersion + 1);
    Reseal(newer);
    PlayerFolder folder;
    MatchKeeper keeper(folder.State(), folder.Data() / "statistics", true);
    std::filesystem::create_directories(keeper.SavePath().parent_path());
    WriteBytes(keeper.SavePath().string(), newer);
    // `Claim` fails and saving is switched off. The newer file must not be read, moved or
    // replaced.
    EXPECT_FALSE(keeper.Claim());
    EXPECT_FALSE(keeper.Saving());
    const std::vector<std::string> messages = keeper.TakeMessages();
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_NE(messages[0].find("made by a newer version of Zarn"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("will not be saved"), std::string::npos) << messages[0];

    FlowHarness h(9);
    h.Start();
    // `AfterFrame` runs in every step of the wait, reaching three save points, yet none of them
    // may write the save.
    ASSERT_TRUE(h.PlayUntil([&](const GameState& s) {
        keeper.AfterFrame(s, h.random, h.clock.GetTickCount());
        return s.SavePoints >= 3;
    }));
    // Neither abandoning nor a final save may touch the newer file; its bytes stay identical and
    // no `.bad` appears.
    keeper.Abandon();
    keeper.Save(h.s, h.random, 0);
    EXPECT_EQ(ReadBytes(keeper.SavePath().string()), newer);
    EXPECT_FALSE(std::filesystem::exists(Bad(keeper.SavePath())));
}

TEST(NewerVersion, StatisticsLinesAreKeptAndTheOthersCounted) {
    const std::string good = GoodStatistics();
    const std::string newer = NewerStatisticsLine();
    PlayerFolder folder;
    const std::filesystem::path file = folder.Data() / "statistics";
    std::filesystem::create_directories(file.parent_path());
    // The newer line sits between the first and second good lines.
    const std::string text = good.substr(0, good.find('\n') + 1) + newer + good.substr(good.find('\n') + 1);
    WriteBytes(file.string(), std::vector<uint8_t>(text.begin(), text.end()));

    const LoadedStatistics loaded = LoadStatistics(file);
    // Three records load, so the newer line is not counted among them.
    EXPECT_EQ(loaded.records.size(), 3U);
    EXPECT_NE(loaded.message.find("made by a newer version of Zarn"), std::string::npos) << loaded.message;
    // The whole file, newer line included, is left byte for byte as written.
    EXPECT_EQ(ReadBytes(file.string()), std::vector<uint8_t>(text.begin(), text.end()));
    EXPECT_FALSE(std::filesystem::exists(Bad(file)));

    // This version's records still go in, after the newer one's.
    MatchRecord record;
    record.EndTime = 5000;
    // Appending after the newer line must work, and the next load then counts four records.
    ASSERT_TRUE(AppendMatchRecord(file, record, nullptr));
    EXPECT_EQ(LoadStatistics(file).records.size(), 4U);

    // Damage beside a newer line: the file is set aside, and the fresh one keeps the newer line too.
    const std::string damaged = text + "garbage\n";
    WriteBytes(file.string(), std::vector<uint8_t>(damaged.begin(), damaged.end()));
    const LoadedStatistics set = LoadStatistics(file);
    EXPECT_EQ(set.records.size(), 3U);
    EXPECT_TRUE(std::filesystem::exists(Bad(file)));
    const std::vector<uint8_t> fresh = ReadBytes(file.string());
    EXPECT_NE(std::string(fresh.begin(), fresh.end()).find(newer), std::string::npos);
}

}  // namespace
