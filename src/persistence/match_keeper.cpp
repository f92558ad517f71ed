/*
 * Keeps the running match on disk between runs and records finished matches in the statistics
 * file. Claim takes the lock file in the state folder, retries records that waited, and reads any
 * save into saved_, which Resume or Abandon then uses up once. AfterFrame runs each frame: it
 * tallies each contract as ContractsPlayed rises, records a finished match once and removes its
 * save, and otherwise saves whenever SavePoints changes. Problems go to Note; TakeMessages fetches
 * the notes, and saving trouble also yields a short table line through SaveTrouble.
 */
#include "persistence/match_keeper.h"

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "cards/card_tables.h"
#include "flow/scoring.h"
#include "persistence/byte_codec.h"
#include "persistence/player_files.h"
#include "persistence/statistics.h"

namespace {

// Far above any saved match (a few tens of kilobytes): a larger file is damage, not a match.
constexpr size_t kMaxSaveFileBytes = 4U << 20;

// The texts of this file, in one place.
constexpr const char* kLockHeld =
    N_("zarn: another Zarn game is running and keeps the saved match; this match will not be saved.");
constexpr const char* kLockCannotBeMade = N_(
    "zarn: the saved match cannot be kept because the lock file {path} cannot be made ({reason}); this match "
    "will not be saved.");
constexpr const char* kSaveUnreadable = N_(
    "zarn: the saved match {path} exists but cannot be read ({reason}); it is left as it is and this match "
    "will not be saved.");
constexpr const char* kSavedMatchName = N_("saved match");
constexpr const char* kPlayedUnsaved = N_("this match will not be saved");
constexpr const char* kSaveFailed = N_(
    "zarn: the match could not be saved ({reason}); the last save is kept, and the game tries again at each "
    "save point.");
constexpr const char* kSavedAgain = N_("zarn: the match is saved again.");
constexpr const char* kNotRecorded =
    N_("zarn: a finished match could not be recorded in the statistics ({reason});");
// These two texts start with a space because one of them is appended to the kNotRecorded sentence.
// Which one depends on whether the waiting record reached the disk.
constexpr const char* kKeptPending = N_(" it waits in {path} and is recorded at the next chance.");
constexpr const char* kKeptInMemory =
    N_(" it could not be kept on the disk either ({reason}), so it waits only while this game runs.");
constexpr const char* kRecordedAfterAll =
    N_("zarn: the finished matches that waited are now recorded in the statistics.");
// The table's line while saving fails: at most 44 characters, so it fits the 800-pixel table.
// TRANSLATORS: a line on the table, at most 44 characters.
constexpr const char* kTroubleDiskFull = N_("Match not saved: the disk is full");
// TRANSLATORS: a line on the table, at most 44 characters.
constexpr const char* kTroubleReadOnly = N_("Match not saved: the disk is read-only");
// TRANSLATORS: a line on the table, at most 44 characters.
constexpr const char* kTroubleNoPermission = N_("Match not saved: no permission to write");
// TRANSLATORS: a line on the table, at most 44 characters.
constexpr const char* kTroubleOther = N_("Match not saved: the disk reports an error");

// MatchOver alone is not enough; the full number of contracts must also have been played.
bool MatchFinished(const GameState& s) {
    return s.MatchOver && s.ContractsPlayed >= kContractsPerMatch;
}

}  // namespace

// With keep false, Claim, AfterFrame and Record all return at once.
MatchKeeper::MatchKeeper(std::filesystem::path stateFolder, std::filesystem::path statisticsFile, bool keep,
                         DiskWrites& disk)
    : stateFolder_(std::move(stateFolder)),
      statisticsFile_(std::move(statisticsFile)),
      keep_(keep),
      disk_(&disk) {}

// An empty state folder turns keeping off, since the lock file is made inside it.
MatchKeeper MatchKeeper::ForPlayer(bool keep) {
    const std::filesystem::path state = StateFolder();
    return MatchKeeper(state, StatisticsPath(), keep && !state.empty());
}

// Returns false when keeping is off or the lock is not taken. Only a lock that cannot be made sets
// saveTrouble_, so the table shows a line; a lock held by another game leaves the table quiet.
bool MatchKeeper::Claim() {
    if (!keep_) {
        return false;
    }
    LockAttempt attempt = MatchLock::TryAcquire(stateFolder_ / "zarn.lock");
    switch (attempt.outcome) {
        case LockAttempt::Outcome::HeldByAnotherGame:
            Note(Tr(kLockHeld));
            return false;
        case LockAttempt::Outcome::CannotCreate:
            Note(FillText(Tr(kLockCannotBeMade),
                          {{"path", (stateFolder_ / "zarn.lock").string()}, {"reason", attempt.reason}}));
            saveTrouble_ = attempt.code;
            return false;
        case LockAttempt::Outcome::Taken:
            break;
    }
    lock_ = std::move(attempt.lock);
    // A damaged record is set aside now, before this game appends to it; then the matches that waited
    // for the disk at the last game's end are recorded.
    const LoadedStatistics statistics = LoadStatistics(statisticsFile_);
    if (!statistics.message.empty()) {
        Note(statistics.message);
    }
    WriteRecords({});
    ReadSave();
    return Saving();
}

// An absent file leaves saved_ empty with no message. saved_ is set only after both decoding and
// the random state check pass. A newer format or an unexplained read error leaves the file in
// place with saveLeftAlone_ set, while a damaged file is moved aside.
void MatchKeeper::ReadSave() {
    const std::filesystem::path path = SavePath();
    try {
        const auto bytes = ReadPlayerFile(path, kMaxSaveFileBytes);
        if (bytes) {
            GameState s;
            InitCardTables(s);
            savedExtras_ = DecodeSavedMatch(*bytes, s);
            // A throwaway generator: SetState only checks that the saved random state can be
            // loaded.
            SeededRandom check(0);
            if (!check.SetState(savedExtras_.RandomState)) {
                throw FileFormatError("its random generator state is damaged");
            }
            saved_ = std::move(s);
        }
    } catch (const NewerFormatError&) {
        Note(NewerFileMessage(Tr(kSavedMatchName), path, Tr(kPlayedUnsaved)));
        saveLeftAlone_ = true;
    } catch (const FileFormatError& e) {
        Note(DamagedFileMessage(Tr(kSavedMatchName), path, e.what(), MoveAside(path)));
    } catch (const std::exception& e) {
        // Not known to be damage: the file may be whole behind a passing fault, so it is never replaced.
        Note(FillText(Tr(kSaveUnreadable), {{"path", path.string()}, {"reason", e.what()}}));
        saveLeftAlone_ = true;
    }
}

// contractsSeen_ and savePointsSeen_ take the resumed values, so the next AfterFrame neither
// counts the restored contracts again nor saves at once. saved_ is cleared, so a second call does
// nothing.
void MatchKeeper::Resume(GameState& s, SeededRandom& random, uint32_t now) {
    if (!saved_) {
        return;
    }
    // The same bytes again, this time over this run's tables and options.
    const SavedMatchExtras extras =
        RestoreSavedMatch(EncodeSavedMatch(*saved_, savedExtras_), s, random, now);
    tally_ = extras.Tally;
    contractsSeen_ = s.ContractsPlayed;
    savePointsSeen_ = s.SavePoints;
    recorded_ = false;
    saved_.reset();
}

// The saved match goes into the statistics as abandoned, with its own tally, and its file is
// removed.
void MatchKeeper::Abandon() {
    if (!saved_) {
        return;
    }
    Record(*saved_, MatchOutcome::Abandoned, savedExtras_.Tally);
    RemoveSave();
    saved_.reset();
}

void MatchKeeper::AfterFrame(const GameState& s, const SeededRandom& random, uint32_t now) {
    if (!keep_) {
        return;
    }
    // ContractsPlayed only falls when a new match starts, so the tally restarts and the new match
    // can be recorded.
    if (s.ContractsPlayed < contractsSeen_) {
        // A new match began after the last one ended.
        tally_ = {};
        recorded_ = false;
    }
    // The tally keeps the human's points with the sign turned: a deal score of -20 adds 20.
    if (s.ContractsPlayed > contractsSeen_ && s.Contract >= kTricks && s.Contract <= kLayoutContract) {
        ++tally_.Contracts[s.Contract];
        tally_.Points[s.Contract] -= s.DealScore[kHumanSeat];
    }
    contractsSeen_ = s.ContractsPlayed;
    // recorded_ makes the record happen once per match, although every later frame still finds the
    // match finished. savePointsSeen_ is kept in step so that no save follows once the match ends.
    if (MatchFinished(s)) {
        if (!recorded_) {
            recorded_ = true;
            Record(s, HumanSideWins(s) ? MatchOutcome::Won : MatchOutcome::Lost, tally_);
            if (Saving()) {
                RemoveSave();
            }
        }
        savePointsSeen_ = s.SavePoints;
        return;
    }
    if (s.SavePoints != savePointsSeen_) {
        savePointsSeen_ = s.SavePoints;
        Save(s, random, now);
    }
}

// Once the match is recorded its tally is final, so points given away later are ignored.
void MatchKeeper::NoteGivenAway(int contract, double points) {
    if (recorded_) {
        return;
    }
    AddGivenAway(tally_, contract, points);
}

void MatchKeeper::Save(const GameState& s, const SeededRandom& random, uint32_t now) {
    // Each save point is also a retry for records that waited on the disk.
    if (keep_ && !pendingRecords_.empty()) {
        WriteRecords({});
    }
    // Nothing to keep before the first deal, and a finished match is in the statistics already.
    if (!Saving() || s.Phase == Phase::None || MatchFinished(s)) {
        return;
    }
    try {
        // A DiskWriteError brings its own error code. Any other exception is reported as EIO,
        // which SaveTrouble shows as the generic disk line.
        WriteFileAtomically(SavePath(), EncodeSavedMatch(s, TakeExtras(s, random, now, tally_)), *disk_);
    } catch (const DiskWriteError& e) {
        SaveFailed(e.Code(), e.what());
        return;
    } catch (const std::exception& e) {
        SaveFailed(EIO, e.what());
        return;
    }
    // The first good save after trouble clears it and the list of causes told, so a later failure
    // is reported again.
    if (saveTrouble_ != 0) {
        saveTrouble_ = 0;
        causesTold_.clear();
        Note(Tr(kSavedAgain));
    }
}

// Each cause is told once while saving keeps failing: ENOSPC twice gives one message, and a later
// EACCES gives a second one.
void MatchKeeper::SaveFailed(int code, const std::string& reason) {
    saveTrouble_ = code;
    if (std::find(causesTold_.begin(), causesTold_.end(), code) == causesTold_.end()) {
        causesTold_.push_back(code);
        Note(FillText(Tr(kSaveFailed), {{"reason", reason}}));
    }
}

// 0 means no trouble, and quota exhaustion shares the disk-full line. Codes not listed here fall
// to the generic line.
std::optional<std::string> MatchKeeper::SaveTrouble() const {
    switch (saveTrouble_) {
        case 0:
            return std::nullopt;
        case ENOSPC:
        case EDQUOT:
            return Tr(kTroubleDiskFull);
        case EROFS:
            return Tr(kTroubleReadOnly);
        case EACCES:
        case EPERM:
            return Tr(kTroubleNoPermission);
        default:
            return Tr(kTroubleOther);
    }
}

std::vector<std::string> MatchKeeper::TakeMessages() {
    return std::exchange(messages_, {});
}

void MatchKeeper::Record(const GameState& s, MatchOutcome outcome, const ContractTally& tally) {
    if (!keep_ || statisticsFile_.empty()) {
        return;
    }
    MatchRecord record;
    record.EndTime =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    record.Partnership = s.Options.Partnership;
    // The record stores a French rules flag, which is the opposite of the option.
    record.FrenchRules = !s.Options.PortugueseRules;
    record.SevenOfHeartsLead = s.Options.SevenOfHeartsLead;
    record.Outcome = outcome;
    record.ContractsPlayed = s.ContractsPlayed;
    for (int seat = 0; seat < kSeats; ++seat) {
        record.Totals[seat] = s.TotalScore[seat];
    }
    record.Tally = tally;
    WriteRecords({EncodeMatchRecord(record)});
}

void MatchKeeper::WriteRecords(const std::vector<std::string>& lines) {
    if (statisticsFile_.empty()) {
        return;
    }
    // Without a state folder, an empty path is handed over as the pending file.
    const std::filesystem::path pending =
        stateFolder_.empty() ? std::filesystem::path() : PendingRecordsPath();
    const RecordsWritten written =
        WriteMatchRecords(statisticsFile_, pending, pendingRecords_, lines, *disk_);
    // Whatever could not be written, new lines or old, becomes the list retried at the next call.
    pendingRecords_ = written.unwritten;
    if (pendingRecords_.empty()) {
        if (recordTroubleTold_) {
            recordTroubleTold_ = false;
            Note(Tr(kRecordedAfterAll));
        }
        return;
    }
    // Told when a record first has to wait, not at every try after it.
    if (!recordTroubleTold_ || !lines.empty()) {
        recordTroubleTold_ = true;
        Note(FillText(Tr(kNotRecorded), {{"reason", written.error}}) +
             (written.kept ? FillText(Tr(kKeptPending), {{"path", pending.string()}})
                           : FillText(Tr(kKeptInMemory), {{"reason", written.keepError}})));
    }
}

void MatchKeeper::RemoveSave() {
    // Errors from removing the save are dropped, including a missing file.
    std::error_code ignored;
    std::filesystem::remove(SavePath(), ignored);
}
