// The game's main loop on SDL's dummy display: a table waiting for the player costs no presents, and
// the player's click is answered in the next frame; the deal review opened from a contract's score
// shows and says its figures as they come without the loop spinning, and every deal's points given away reach
// the statistics before the match is recorded.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "archive/pak_archive.h"
#include "archive/resource_set.h"
#include "flow/autoplayer.h"
#include "flow/frame_wake.h"
#include "flow/game_frame.h"
#include "flow/play_aids.h"
#include "flow/scoring.h"
#include "match_runs.h"
#include "persistence/match_keeper.h"
#include "players/seat_player.h"
#include "presentation/review_drawing.h"
#include "review/deal_reviewer.h"
#include "review/review_texts.h"
#include "shell/game_session.h"
#include "speech/queued_speech.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto kWaitingSpan = 5s;

// The game's one window (only one exists at a time).
SDL_Window* GameWindow() {
    for (Uint32 id = 1; id < 1000; ++id) {
        if (SDL_Window* window = SDL_GetWindowFromID(id)) {
            return window;
        }
    }
    return nullptr;
}

void PushButton(SDL_Window* window, Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(window);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// The player's driver, watching the loop: once the table waits for the player, counts what the loop does
// for five seconds, then clicks where a person would (a contract button or a card) and sees whether the
// next frame run presented a picture.
class WaitingTableWatcher final : public GameDriver {
public:
    bool AfterPass(const GameState& state, const LoopCounts& counts) override {
        const auto now = Clock::now();
        if (now - started_ > 90s) {
            return false;  // the checks below then fail
        }
        if (!waiting_) {
            if (state.AwaitingHuman && !state.Paused && TableAtRest(state)) {
                waiting_ = true;
                waitStart_ = now;
                atWaitStart_ = counts;
                tableWaits.store(true);
            }
            return true;
        }
        if (!clicked_) {
            if (now - waitStart_ < kWaitingSpan) {
                return true;
            }
            secondsWaited = std::chrono::duration<double>(now - waitStart_).count();
            presentsWhileWaiting = counts.presents - atWaitStart_.presents;
            framesWhileWaiting = counts.framesRun - atWaitStart_.framesRun;
            AutoPlayer person;
            const InputSnapshot click = person.NextInput(state);
            SDL_Window* window = GameWindow();
            if (window == nullptr || !click.Buttons[0]) {
                return false;
            }
            SDL_Event move{};
            move.type = SDL_MOUSEMOTION;
            move.motion.windowID = SDL_GetWindowID(window);
            move.motion.x = click.MouseX;
            move.motion.y = click.MouseY;
            SDL_PushEvent(&move);
            PushButton(window, SDL_MOUSEBUTTONDOWN, click.MouseX, click.MouseY);
            PushButton(window, SDL_MOUSEBUTTONUP, click.MouseX, click.MouseY);
            clicked_ = true;
            atClick_ = counts;
            clickNote = "phase " + std::to_string(static_cast<int>(state.Phase)) + " click at (" +
                        std::to_string(click.MouseX) + ", " + std::to_string(click.MouseY) + ")";
            return true;
        }
        if (counts.framesRun > atClick_.framesRun) {
            presentedAfterClick = counts.presents > atClick_.presents;
            int moving = 0;
            for (const CardRecord& card : state.Hand[kHumanSeat]) {
                moving += card.Moving ? 1 : 0;
            }
            clickNote += ", card taken " + std::to_string(state.CardUnderMouse) + ", cards moving " +
                         std::to_string(moving) + ", then phase " +
                         std::to_string(static_cast<int>(state.Phase)) + ", frames " +
                         std::to_string(counts.framesRun - atClick_.framesRun);
            clickAnswered = true;
            return false;
        }
        return true;
    }

    std::atomic<bool> tableWaits{false};
    double secondsWaited = 0;
    int64_t presentsWhileWaiting = -1;
    int64_t framesWhileWaiting = -1;
    bool clickAnswered = false;
    bool presentedAfterClick = false;
    std::string clickNote;

private:
    Clock::time_point started_ = Clock::now();
    bool waiting_ = false;
    bool clicked_ = false;
    Clock::time_point waitStart_;
    LoopCounts atWaitStart_;
    LoopCounts atClick_;
};

// A game in a window of SDL's dummy display, with the game's own files in a folder of the test's and the
// archive read as the game reads it.
class GameLoop : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(home_);
        fs::create_directories(home_);
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"}) {
            setenv(name, home_.c_str(), 1);
        }
        PakArchive archive;
        archive.OpenQ2Pak(ZARN_ARCHIVE);
        resources_.emplace(ResourceSet::FromArchive(archive));
        state_.Options.FullScreen = false;
        line_.windowed = true;
        line_.seed = 4;
    }
    void TearDown() override { fs::remove_all(home_); }

    const fs::path home_ = fs::temp_directory_path() / ("zarn_loop_" + std::to_string(::getpid()));
    std::optional<ResourceSet> resources_;
    GameState state_;
    CommandLine line_;
};

TEST_F(GameLoop, AWaitingTablePresentsNothingNewAndAClickIsAnsweredInTheNextFrame) {
    WaitingTableWatcher watcher;
    std::atomic<bool> done{false};
    // The loop may sleep until the clock's next minute: an event wakes it when the span is over.
    std::thread waker([&] {
        while (!done.load() && !watcher.tableWaits.load()) {
            std::this_thread::sleep_for(10ms);
        }
        const auto until = Clock::now() + kWaitingSpan + 50ms;
        while (!done.load() && Clock::now() < until) {
            std::this_thread::sleep_for(10ms);
        }
        if (!done.load()) {
            SDL_Event wake{};
            wake.type = SDL_USEREVENT;
            SDL_PushEvent(&wake);
        }
    });
    const int exitCode = RunGame(
        {.state = state_, .resources = *resources_, .line = line_, .files = {}, .scaledArchivePath = {}},
        watcher);
    done.store(true);
    waker.join();

    EXPECT_EQ(exitCode, 0);
    ASSERT_TRUE(watcher.tableWaits.load()) << "the table never waited for the player";
    ASSERT_GE(watcher.secondsWaited, 5.0);
    EXPECT_LE(watcher.presentsWhileWaiting, static_cast<int64_t>(2 * watcher.secondsWaited))
        << "over " << watcher.secondsWaited << " s";
    EXPECT_LE(watcher.framesWhileWaiting, static_cast<int64_t>(2 * watcher.secondsWaited))
        << "over " << watcher.secondsWaited << " s";
    EXPECT_TRUE(watcher.clickAnswered);
    EXPECT_TRUE(watcher.presentedAfterClick) << watcher.clickNote;
}

// A computer player whose every decision fails.
class FailingPlayer final : public SeatPlayer {
public:
    int16_t Contract(const GameState&, int) override { throw std::runtime_error("the player broke"); }
    int16_t TrickCard(const GameState&, int) override { throw std::runtime_error("the player broke"); }
    int16_t LayoutSlot(const GameState&, int) override { throw std::runtime_error("the player broke"); }
};

// Seats failing computer players, and gives up after a minute should the failure never arrive.
class FailingComputersDriver final : public GameDriver {
public:
    std::unique_ptr<ThinkingSeats> MakeComputerSeats(uint64_t, bool seat0) override {
        ++seated;
        return std::make_unique<ThinkingSeats>(std::make_unique<FailingPlayer>(), seat0);
    }
    bool AfterPass(const GameState& state, const LoopCounts&) override {
        opponents = state.OpponentName;
        return Clock::now() - started_ < 60s;
    }

    int seated = 0;
    std::array<std::string, kSeats> opponents{};

private:
    Clock::time_point started_ = Clock::now();
};

TEST_F(GameLoop, AComputerPlayerThatFailsEndsTheGameWithAnErrorAndTheMatchKept) {
    state_.Options.Players = PlayerLevel::Expert;
    line_.autoplay = true;  // every seat asks the computer players, so the failure comes without a click
    int exitCode = -1;
    FailingComputersDriver driver;
    {
        MatchKeeper keeper(home_ / "state", home_ / "statistics", true);
        ASSERT_TRUE(keeper.Claim());
        SessionFiles files;
        files.keeper = &keeper;
        exitCode = RunGame({.state = state_,
                            .resources = *resources_,
                            .line = line_,
                            .files = files,
                            .scaledArchivePath = {}},
                           driver);
    }
    MatchKeeper next(home_ / "state", home_ / "statistics", true);

    EXPECT_EQ(driver.seated, 1);
    EXPECT_EQ(exitCode, 1) << "the failure did not end the game as a fault";
    EXPECT_TRUE(next.Claim());
    ASSERT_NE(next.SavedMatch(), nullptr) << "the match was not kept";
    EXPECT_EQ(next.SavedMatch()->OpponentName, driver.opponents);
}

// Fails as the game sets up, before any match is dealt or resumed.
class FailingSetUpDriver final : public GameDriver {
public:
    std::unique_ptr<ThinkingSeats> MakeComputerSeats(uint64_t, bool) override {
        throw std::runtime_error("no worker thread");
    }
};

TEST_F(GameLoop, AFaultBeforeTheMatchStartsLeavesTheSavedMatchAsItWas) {
    // A match of its own in the player's save.
    GameState kept;
    SeededRandom keptRandom(11);
    {
        ManualClock clock;
        NullSound sound;
        GameServices services{keptRandom, sound, clock, nullptr};
        StartNewGame(kept, services);
        MatchKeeper keeper(home_ / "state", home_ / "statistics", true);
        ASSERT_TRUE(keeper.Claim());
        keeper.Save(kept, keptRandom, 0);
    }
    state_.Options.Players = PlayerLevel::Expert;
    FailingSetUpDriver driver;
    int exitCode = -1;
    {
        MatchKeeper keeper(home_ / "state", home_ / "statistics", true);
        ASSERT_TRUE(keeper.Claim());
        SessionFiles files;
        files.keeper = &keeper;
        exitCode = RunGame({.state = state_,
                            .resources = *resources_,
                            .line = line_,
                            .files = files,
                            .scaledArchivePath = {}},
                           driver);
    }
    MatchKeeper next(home_ / "state", home_ / "statistics", true);

    EXPECT_EQ(exitCode, 1);
    ASSERT_TRUE(next.Claim());
    ASSERT_NE(next.SavedMatch(), nullptr);
    EXPECT_EQ(next.SavedMatch()->OpponentName, kept.OpponentName) << "the saved match was replaced";
}

// Holds the human's seat's decisions (the hint's) until the test lets them go; the other seats decide at
// once. Once let go, it stays open.
struct HintGate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    std::atomic<bool> asked{false};  // the hint was asked for and is awaited
    std::atomic<bool> answering{false};
    std::atomic<int> wakesAfterOpen{0};  // events pushed to wake the loop since the gate opened

    void Open() {
        {
            std::lock_guard lock(mutex);
            open = true;
        }
        answering.store(true);
        opened.notify_all();
    }
    void Wait() {
        std::unique_lock lock(mutex);
        opened.wait(lock, [&] { return open; });
    }
};

// Sees every event pushed to SDL's queue, from whichever thread.
int CountWakes(void* data, SDL_Event* event) {
    auto* gate = static_cast<HintGate*>(data);
    if (event->type == SDL_USEREVENT && gate->answering.load()) {
        ++gate->wakesAfterOpen;
    }
    return 0;
}

class GatedSeatZero final : public SeatPlayer {
public:
    explicit GatedSeatZero(HintGate& gate) : gate_(gate) {}
    int16_t Contract(const GameState& s, int seat) override {
        Hold(seat);
        return classic_.Contract(s, seat);
    }
    int16_t TrickCard(const GameState& s, int seat) override {
        Hold(seat);
        return classic_.TrickCard(s, seat);
    }
    int16_t LayoutSlot(const GameState& s, int seat) override {
        Hold(seat);
        return classic_.LayoutSlot(s, seat);
    }

private:
    void Hold(int seat) {
        if (seat == kHumanSeat) {
            gate_.Wait();
        }
    }
    HintGate& gate_;
    ClassicPlayer classic_;
};

// The player's loop at the Expert level: H is pressed once the table waits for the player, and the loop's
// frames are counted until the hint shows; then the game ends.
class HintWatcher final : public GameDriver {
public:
    explicit HintWatcher(HintGate& gate) : gate_(gate) {}
    std::unique_ptr<ThinkingSeats> MakeComputerSeats(uint64_t, bool seat0) override {
        return std::make_unique<ThinkingSeats>(std::make_unique<GatedSeatZero>(gate_), seat0);
    }
    FrameScript ScriptFrame(int64_t, InputSnapshot& input) override {
        if (pressH_) {
            input.Keys[kKeyH] = true;
            pressH_ = false;
        }
        return {};
    }
    bool AfterPass(const GameState& state, const LoopCounts& counts) override {
        if (Clock::now() - started_ > 90s) {
            return false;  // the checks then fail
        }
        if (!pressed_) {
            if (state.AwaitingHuman && !state.Paused && TableAtRest(state)) {
                pressed_ = pressH_ = true;
                SDL_AddEventWatch(CountWakes, &gate_);  // SDL is up now, and drops the watch as it quits
                SDL_Event wake{};
                wake.type = SDL_USEREVENT;
                SDL_PushEvent(&wake);
            }
            return true;
        }
        if (!gate_.asked.load()) {
            if (!state.Aids.HintAwaited) {
                return false;  // H was not taken as a question to the thinking seats
            }
            atAsk_ = counts;
            askedAt_ = Clock::now();
            gate_.asked.store(true);
            return true;
        }
        if (state.Aids.HintAwaited) {
            return true;
        }
        wakesAfterAnswer = gate_.wakesAfterOpen.load();
        secondsThinking = std::chrono::duration<double>(Clock::now() - askedAt_).count();
        framesWhileThinking = counts.framesRun - atAsk_.framesRun;
        shown = AwaitingHumanContract(state) ? state.Aids.HintButton : state.Aids.HintSlot;
        wanted = AwaitingHumanContract(state) ? ComputerChoiceButtonForHuman(state)
                                              : ComputerChoiceSlotForHuman(state);
        return false;
    }

    double secondsThinking = 0;
    int64_t framesWhileThinking = -1;
    int wakesAfterAnswer = 0;
    int16_t shown = -1;
    int16_t wanted = -2;

private:
    HintGate& gate_;
    bool pressed_ = false;
    bool pressH_ = false;
    LoopCounts atAsk_;
    Clock::time_point askedAt_;
    Clock::time_point started_ = Clock::now();
};

// While the computer players work the hint out, the table at rest runs no frames; their answer wakes the
// loop, whose next frame shows it.
TEST_F(GameLoop, TheHintOfTheExpertLevelIsAwaitedAtRestAndItsAnswerWakesTheLoop) {
    state_.Options.Players = PlayerLevel::Expert;
    HintGate gate;
    HintWatcher watcher(gate);
    std::atomic<bool> done{false};
    constexpr auto kThinking = 1s;
    std::thread answerer([&] {
        while (!done.load() && !gate.asked.load()) {
            std::this_thread::sleep_for(10ms);
        }
        const auto until = Clock::now() + kThinking;
        while (!done.load() && Clock::now() < until) {
            std::this_thread::sleep_for(10ms);
        }
        gate.Open();
    });
    const int exitCode = RunGame(
        {.state = state_, .resources = *resources_, .line = line_, .files = {}, .scaledArchivePath = {}},
        watcher);
    done.store(true);
    gate.Open();
    answerer.join();

    EXPECT_EQ(exitCode, 0);
    ASSERT_TRUE(gate.asked.load()) << "the hint was never awaited";
    EXPECT_GE(watcher.secondsThinking, 1.0);
    // The frame that takes the answer, and at most the clock's minute turning meanwhile.
    EXPECT_GE(watcher.framesWhileThinking, 1);
    EXPECT_LE(watcher.framesWhileThinking, 2) << "over " << watcher.secondsThinking << " s";
    EXPECT_GE(watcher.wakesAfterAnswer, 1) << "the answer did not wake the loop";
    EXPECT_GE(watcher.shown, 0);
    EXPECT_EQ(watcher.shown, watcher.wanted);
}

// A speech service that does not answer: Open waits until the test lets it go (or fails at once).
struct StuckService {
    std::mutex mutex;
    std::condition_variable released;
    bool letGo = false;
    std::atomic<int> opens{0};

    void LetGo() {
        {
            std::lock_guard lock(mutex);
            letGo = true;
        }
        released.notify_all();
    }
};

class StuckEngine final : public SpeechEngine {
public:
    StuckEngine(std::shared_ptr<StuckService> service, bool answers)
        : service_(std::move(service)), answers_(answers) {}
    bool Open() override {
        ++service_->opens;
        if (!answers_) {
            return false;
        }
        std::unique_lock lock(service_->mutex);
        service_->released.wait(lock, [&] { return service_->letGo; });
        return true;
    }
    bool Speak(const std::string&, SpeechPriority) override { return true; }
    void Cancel() override {}
    void SetRate(int) override {}
    void SetLanguage(const std::string&) override {}

private:
    std::shared_ptr<StuckService> service_;
    bool answers_;
};

class TextsSeen final : public DrawnTextLog {
public:
    void Drawn(std::string_view text) override { texts.emplace_back(text); }
    bool Saw(std::string_view part) const {
        for (const std::string& text : texts) {
            if (text.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    std::vector<std::string> texts;
};

// Holds the reviewer's worker at each figure until it is let go.
class FigureGate {
public:
    void WaitWhileHeld() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !held_; });
    }
    void LetGo() {
        {
            std::lock_guard lock(mutex_);
            held_ = false;
        }
        changed_.notify_all();
    }
    void Hold() {
        std::lock_guard lock(mutex_);
        held_ = true;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = true;
};

// Spoken play's texts as the game hands them over.
class SaidTexts final : public SpeechOutput {
public:
    explicit SaidTexts(std::vector<std::string>& said) : said_(said) {}
    void Say(const Utterance& utterance) override { said_.push_back(utterance.text); }
    void StopSpeaking() override {}
    void SetRate(int) override {}
    void SetLanguage(const std::string&) override {}
    std::string TakeNotice() override { return {}; }

private:
    std::vector<std::string>& said_;
};

// Plays seat 0 as a person would, through the scripted input, on a clock moved 17 ms a frame. The
// reviewer's figures are held back from the start (the first is worked out, and held). At the score of
// the first contract with enough decisions of the player's it presses V; once the review is open it
// scripts nothing, and a second later lets the figures go; once the deal's figures are complete it
// closes the review with Esc and plays the match to its end, the figures held back again from the last
// deal on for two seconds. Every deal the reviewer keeps is noted, to be reviewed again by the test.
class ReviewingDriver final : public GameDriver {
public:
    enum class Stage { Playing, Waiting, Closing };
    // The review opens on the first deal with at least this many decisions of the player's.
    static constexpr size_t kDecisionsReviewed = 6;

    explicit ReviewingDriver(const GameState& state) : state_(state) {}
    ~ReviewingDriver() override {
        gate_.LetGo();
        for (std::thread& releaser : releasers_) {
            releaser.join();
        }
    }

    ::Clock& GameClock() override { return clock_; }
    void BeforeFrame() override {}
    void AfterFrame() override { clock_.Advance(17); }
    bool DrawsFrame(int64_t framesRun) const override {
        return stage_ != Stage::Playing || framesRun % 16 == 0;
    }
    bool ScriptsInput() const override { return stage_ != Stage::Waiting; }
    DrawnTextLog* TextLog() override { return &seen; }
    std::unique_ptr<SpeechOutput> MakeSpeech(std::function<void()>) override {
        return std::make_unique<SaidTexts>(said);
    }
    std::unique_ptr<DealReviewer> MakeReviewer(uint64_t seed, std::function<void()> ready) override {
        seed_ = seed;
        auto reviewer = std::make_unique<DealReviewer>(seed, FastExpertSettings(), [this, ready] {
            gate_.WaitWhileHeld();
            ++figures_;
            ready();
        });
        reviewer_ = reviewer.get();
        return reviewer;
    }

    FrameScript ScriptFrame(int64_t, InputSnapshot& input) override {
        if (stage_ == Stage::Closing) {
            // A frame drawn with every figure, then Esc.
            input.Keys[kKeyEscape] = closingFrames_++ == 1;
            return {};
        }
        if (stage_ == Stage::Playing && !opened_ && state_.Phase == Phase::EndOfMatch &&
            !reviewer_->RecentDeals().empty() &&
            reviewer_->RecentDeals().back()->decisions.size() >= kDecisionsReviewed) {
            input.Keys[kKeyV] = true;
            return {};
        }
        const InputSnapshot person = person_.NextInput(state_);
        for (size_t k = 0; k < input.Keys.size(); ++k) {
            input.Keys[k] = input.Keys[k] || person.Keys[k];
        }
        input.MouseX = person.MouseX;
        input.MouseY = person.MouseY;
        input.Buttons = person.Buttons;
        return {};
    }

    void LetGoAfter(std::chrono::seconds span) {
        releasers_.emplace_back([this, span] {
            std::this_thread::sleep_for(span);
            gate_.LetGo();
        });
    }

    bool AfterPass(const GameState& state, const LoopCounts& counts) override {
        for (const auto& deal : reviewer_->RecentDeals()) {
            deals.emplace(deal->id, deal);
        }
        if (stage_ == Stage::Playing && !opened_ && state.Aids.ReviewOpen) {
            opened_ = true;
            stage_ = Stage::Waiting;
            reviewedDeal = reviewer_->RecentDeals().back();
            atOpen_ = counts;
            figuresAtOpen_ = figures_.load();
            openedAt_ = Clock::now();
            LetGoAfter(1s);
        } else if (stage_ == Stage::Waiting && reviewer_->Status(reviewedDeal->id).complete) {
            secondsWaited = std::chrono::duration<double>(Clock::now() - openedAt_).count();
            framesWhileWaiting = counts.framesRun - atOpen_.framesRun;
            figuresWhileWaiting = figures_.load() - figuresAtOpen_;
            const auto kept = reviewer_->RecentDeals();
            reviewedLines = ReviewLines(*reviewedDeal, reviewer_->Status(reviewedDeal->id), 0,
                                        static_cast<int>(kept.size()) - 1, static_cast<int>(kept.size()));
            stage_ = Stage::Closing;
        } else if (stage_ == Stage::Closing && !state.Aids.ReviewOpen) {
            stage_ = Stage::Playing;
        }
        if (!lastHeld_ && state.ContractsPlayed == kContractsPerMatch - 1 &&
            state.Phase == Phase::DealingCards) {
            // The last deal's figures are held until well after the match ends: the game waits for them.
            lastHeld_ = true;
            gate_.Hold();
            LetGoAfter(2s);
        }
        matchFinished = state.MatchOver && state.ContractsPlayed >= kContractsPerMatch;
        const bool goOn = !matchFinished && Clock::now() - started_ < 120s;
        if (!goOn) {
            gate_.LetGo();  // the reviewer's worker must not be held as the game ends
        }
        return goOn;
    }

    uint64_t seed_ = 0;
    TextsSeen seen;
    std::vector<std::string> said;
    std::vector<std::string> reviewedLines;  // the review's lines once its figures were complete
    std::map<uint64_t, std::shared_ptr<const DealRecord>> deals;
    std::shared_ptr<const DealRecord> reviewedDeal;
    double secondsWaited = 0;
    int64_t framesWhileWaiting = -1;
    int figuresWhileWaiting = -1;
    bool matchFinished = false;

private:
    const GameState& state_;
    ManualClock clock_;
    AutoPlayer person_{AutoPlayerOptions{.ScoreSheetFrames = 5}};
    DealReviewer* reviewer_ = nullptr;
    FigureGate gate_;
    std::atomic<int> figures_{0};
    std::vector<std::thread> releasers_;
    bool lastHeld_ = false;
    Stage stage_ = Stage::Playing;
    bool opened_ = false;
    int closingFrames_ = 0;
    LoopCounts atOpen_;
    int figuresAtOpen_ = 0;
    Clock::time_point openedAt_;
    Clock::time_point started_ = Clock::now();
};

TEST_F(GameLoop, TheReviewShowsItsFiguresAsTheyComeAndEveryDealsPointsGivenAwayAreNotedBeforeTheRecord) {
    const fs::path statistics = home_ / "statistics";
    ReviewingDriver driver(state_);
    std::vector<std::pair<int, double>> noted;
    bool notedAfterRecord = false;
    int exitCode = -1;
    {
        MatchKeeper keeper(home_ / "state", statistics, true);
        ASSERT_TRUE(keeper.Claim());
        SessionFiles files;
        files.keeper = &keeper;
        files.speech.on = true;
        files.noteGivenAway = [&](int contract, double givenAway) {
            notedAfterRecord = notedAfterRecord || fs::exists(statistics);
            noted.emplace_back(contract, givenAway);
        };
        exitCode = RunGame({.state = state_,
                            .resources = *resources_,
                            .line = line_,
                            .files = files,
                            .scaledArchivePath = {}},
                           driver);
    }
    EXPECT_EQ(exitCode, 0);
    ASSERT_TRUE(driver.matchFinished) << "the match did not end in time";
    EXPECT_TRUE(fs::exists(statistics)) << "the match was not recorded";
    EXPECT_FALSE(notedAfterRecord) << "a deal was noted after the match was recorded";

    // The open review waited for its figures without running frames but for them, then showed them and
    // said them.
    ASSERT_NE(driver.reviewedDeal, nullptr) << "the review never opened";
    ASSERT_FALSE(driver.reviewedLines.empty());
    const std::string& summary = driver.reviewedLines.back();
    for (const std::string& row : ReviewRows({summary})) {
        EXPECT_TRUE(driver.seen.Saw(row)) << row;
    }
    EXPECT_TRUE(std::any_of(driver.said.begin(), driver.said.end(), [&](const std::string& text) {
        return text.find(summary) != std::string::npos;
    })) << summary;
    EXPECT_GE(driver.secondsWaited, 1.0);
    EXPECT_GT(driver.figuresWhileWaiting, 0);
    EXPECT_LE(driver.framesWhileWaiting, driver.figuresWhileWaiting + 4);

    // Every deal of the match noted once, with the reviewer's figure: the same deals reviewed again on
    // the same seed give the same points given away.
    ASSERT_EQ(driver.deals.size(), static_cast<size_t>(kContractsPerMatch));
    DealReviewer again(driver.seed_, FastExpertSettings());
    for (const auto& [id, deal] : driver.deals) {
        again.Submit(deal);
        again.WaitUntilIdle();
    }
    std::vector<std::pair<int, double>> expected;
    for (const DealReviewer::Completed& done : again.TakeCompleted()) {
        expected.emplace_back(done.deal->contract, done.status.bestOnKnowledge - done.status.points);
    }
    std::sort(expected.begin(), expected.end());
    std::sort(noted.begin(), noted.end());
    EXPECT_EQ(noted, expected);
}

// The demo on a fast clock with spoken play's voice given by the test; it ends after `frames` frames,
// or as soon as the table has shown `until`.
class SpeakingDriver final : public GameDriver {
public:
    SpeakingDriver(std::shared_ptr<StuckService> service, bool answers, int64_t frames,
                   std::string until = {})
        : service_(std::move(service)), answers_(answers), frames_(frames), until_(std::move(until)) {}

    ::Clock& GameClock() override { return clock_; }
    void BeforeFrame() override {}
    void AfterFrame() override { clock_.Advance(17); }
    bool ScriptsInput() const override { return true; }
    DrawnTextLog* TextLog() override { return &seen; }
    std::unique_ptr<SpeechOutput> MakeSpeech(std::function<void()> noticeReady) override {
        ++made;
        return std::make_unique<QueuedSpeech>(std::make_unique<StuckEngine>(service_, answers_),
                                              std::move(noticeReady));
    }
    bool AfterPass(const GameState&, const LoopCounts& counts) override {
        framesRun = counts.framesRun;
        if (!until_.empty() && seen.Saw(until_)) {
            return false;
        }
        return counts.framesRun < frames_ && Clock::now() - started_ < 60s;
    }

    TextsSeen seen;
    int made = 0;
    int64_t framesRun = 0;

private:
    std::shared_ptr<StuckService> service_;
    bool answers_;
    int64_t frames_;
    std::string until_;
    ManualClock clock_;
    Clock::time_point started_ = Clock::now();
};

TEST_F(GameLoop, ASpeechServiceThatNeverAnswersHoldsUpNoFrame) {
    line_.autoplay = true;
    auto service = std::make_shared<StuckService>();
    SpeakingDriver driver(service, true, 3000);
    SessionFiles files;
    files.speech.on = true;
    const int exitCode = RunGame(
        {.state = state_, .resources = *resources_, .line = line_, .files = files, .scaledArchivePath = {}},
        driver);
    // Still stuck as the game ended: every frame ran without it.
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(driver.framesRun, 3000);
    EXPECT_EQ(driver.made, 1);
    EXPECT_EQ(service->opens.load(), 1);
    service->LetGo();
}

TEST_F(GameLoop, NoSpeechServiceIsToldOnceOnStandardErrorAndOverTheTable) {
    line_.autoplay = true;
    auto service = std::make_shared<StuckService>();
    const std::string notice = "No speech service answered";
    const std::string tableNotice = "Spoken play: no speech service answered.";
    SpeakingDriver driver(service, false, 1000000, tableNotice);
    SessionFiles files;
    files.speech.on = true;
    ::testing::internal::CaptureStderr();
    const int exitCode = RunGame(
        {.state = state_, .resources = *resources_, .line = line_, .files = files, .scaledArchivePath = {}},
        driver);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(driver.seen.Saw(tableNotice)) << "not shown after " << driver.framesRun << " frames";
    const size_t first = errors.find(notice);
    ASSERT_NE(first, std::string::npos) << errors;
    EXPECT_EQ(errors.find(notice, first + 1), std::string::npos) << "told twice: " << errors;
}

TEST_F(GameLoop, SpeechSwitchedOffNeverStartsTheSpeechService) {
    line_.autoplay = true;
    auto service = std::make_shared<StuckService>();
    SpeakingDriver driver(service, true, 600);
    const int exitCode = RunGame(
        {.state = state_, .resources = *resources_, .line = line_, .files = {}, .scaledArchivePath = {}},
        driver);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(driver.made, 0);
    EXPECT_EQ(service->opens.load(), 0);
}

// Notes each new scale the frames are shown at, and ends the game once a frame at `endAt` was shown (at
// the first pass for 0), or after a minute should it never be.
class ScaleWatcher final : public GameDriver {
public:
    explicit ScaleWatcher(int32_t endAt) : endAt_(endAt) {}
    void FrameShown(int32_t scale) override {
        if (scales.empty() || scales.back() != scale) {
            scales.push_back(scale);
        }
    }
    bool AfterPass(const GameState&, const LoopCounts&) override {
        return endAt_ != 0 && (scales.empty() || scales.back() != endAt_) && Clock::now() - started_ < 60s;
    }

    std::vector<int32_t> scales;

private:
    int32_t endAt_;
    Clock::time_point started_ = Clock::now();
};

// At a fixed scale of 3 the first frame is shown at scale 1 and the sharp frames follow once their
// pictures are read, without an event from outside (or the first frame is already sharp, when they were
// read before it: never anything after 3); a game that ends while they are read ends at once and cleanly
// (the sanitizer builds check that nothing is left behind).
TEST_F(GameLoop, TheSharpFramesFollowTheFirstByThemselvesAndAGameEndedWhileTheyAreReadEndsCleanly) {
    line_.scale = 3;
    for (const int32_t endAt : {3, 0}) {
        ScaleWatcher watcher(endAt);
        const int exitCode = RunGame({.state = state_,
                                      .resources = *resources_,
                                      .line = line_,
                                      .files = {},
                                      .scaledArchivePath = ZARN_SCALED_ARCHIVE},
                                     watcher);
        EXPECT_EQ(exitCode, 0);
        if (endAt == 3) {
            EXPECT_TRUE(watcher.scales == (std::vector<int32_t>{1, 3}) ||
                        watcher.scales == (std::vector<int32_t>{3}))
                << watcher.scales.size() << " scales, the first " << watcher.scales.front();
        } else {
            EXPECT_LE(watcher.scales.size(), 1U);
        }
    }
}

}  // namespace
