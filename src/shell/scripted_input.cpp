/*
 * Reads the test driver's command line into TestHooks and plays those hooks into the game loop
 * through ScriptedDriver's overrides of GameDriver. In each frame ScriptFrame sets scripted keys
 * and asks for a lost display. After each pass AfterPass moves the deal review's script through
 * Waiting, Open, Opening, Stepping and Holding by reading the game state, and ends the game once
 * the hold has lasted. Both methods share review_ and reviewKeyDown_, so each review key is
 * pressed in one frame and released in the next. ShownFrameRate turns the loop's counts into a
 * line once a second, and FileTextLog appends each newly drawn text to a file.
 */
#include "shell/scripted_input.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <utility>

#include "review/review_view.h"

// The options write into result.hooks through the captured reference, so any option not given
// keeps its default from TestHooks (-1, false, 0 or an empty path).
TestDriverCommandLine ParseTestDriverCommandLine(int argc, const char* const* argv) {
    TestDriverCommandLine result;
    TestHooks& hooks = result.hooks;
    result.parsed = ParseCommandLine(argc, argv, [&hooks](CLI::App& app) {
        app.name("zarn-test-driver");
        app.description(
            "Runs the game as zarn does, scripted by the test hooks below; for the tests and benchmarks.");
        app.add_option("--exit-after-frames", hooks.exitAfterFrames,
                       "Test hook: press ESCAPE for the game after N frames")
            ->type_name("N")
            ->check(CLI::NonNegativeNumber);
        app.add_option(
               "--lose-display-after-frames", hooks.loseDisplayAfterFrames,
               "Test hook: lose the display after N frames (it is restored and the pictures reloaded)")
            ->type_name("N")
            ->check(CLI::NonNegativeNumber);
        app.add_option("--hint-after-frames", hooks.hintAfterFrames,
                       "Test hook: press H (the hint) for the player after N frames")
            ->type_name("N")
            ->check(CLI::NonNegativeNumber);
        app.add_flag("--keep-demo", hooks.keepDemo,
                     "Test hook: the demo resumes, saves and records its match like a player's match");
        app.add_flag(
            "--fast-frames", hooks.fastFrames,
            "Test hook: no frame pacing, one frame in 16 drawn, the game's clock 50 ms ahead every frame");
        app.add_option("--text-log", hooks.textLogPath,
                       "Test hook: write each text the table draws to FILE, once, as it first appears")
            ->type_name("FILE");
        app.add_flag(
            "--report-frame-rate", hooks.reportFrameRate,
            "Test hook: tell on standard error, once a second, the frames run and shown and the rate "
            "of frames shown one after another");
        // PositiveNumber rejects 0, and AfterPass also needs a value above 0, so the default -1
        // never starts the review.
        app.add_option("--review-at-contract", hooks.reviewAtContract,
                       "Test hook: once contract N's score is shown, press V (the deal review opens)")
            ->type_name("N")
            ->check(CLI::PositiveNumber);
        app.add_option("--review-steps", hooks.reviewSteps,
                       "Test hook: with --review-at-contract, press Right S times once the review is open")
            ->type_name("S")
            ->check(CLI::NonNegativeNumber);
        app.add_option(
               "--review-hold-ms", hooks.reviewHoldMs,
               "Test hook: with --review-at-contract, end the game MS milliseconds after the last step")
            ->type_name("MS")
            ->check(CLI::NonNegativeNumber);
        app.add_flag("--report-scale", hooks.reportScale,
                     "Test hook: tell on standard error when the table is first shown at each new drawing "
                     "scale");
    });
    return result;
}

// With fast frames the game reads frameClock_, which AfterFrame moves kFastFrameMs (50 ms) every
// frame. Game time then follows the frames run, not the wall clock: 20 frames make one game
// second.
Clock& ScriptedDriver::GameClock() {
    return hooks_.fastFrames ? static_cast<Clock&>(frameClock_) : GameDriver::GameClock();
}

// Under fast frames the base class's BeforeFrame is skipped entirely, and that is how the help
// text's "no frame pacing" comes about.
void ScriptedDriver::BeforeFrame() {
    if (!hooks_.fastFrames) {
        GameDriver::BeforeFrame();
    }
}

// With kFastFramesDrawn at 16, frames 0, 16, 32 and so on are drawn and the other 15 of every 16
// are not.
bool ScriptedDriver::DrawsFrame(int64_t framesRun) const {
    return !hooks_.fastFrames || framesRun % kFastFramesDrawn == 0;
}

// Only these hooks touch the input or the display loss. The reports, the text log and keepDemo do
// not need ScriptFrame.
bool ScriptedDriver::ScriptsInput() const {
    return hooks_.exitAfterFrames >= 0 || hooks_.loseDisplayAfterFrames >= 0 || hooks_.hintAfterFrames >= 0 ||
           hooks_.fastFrames || hooks_.reviewAtContract >= 0;
}

FrameScript ScriptedDriver::ScriptFrame(int64_t framesRun, InputSnapshot& input) {
    // The >= test keeps ESCAPE pressed in every frame from N onward, whereas H below is set only
    // in the frame equal to N.
    if (hooks_.exitAfterFrames >= 0 && framesRun >= hooks_.exitAfterFrames) {
        input.Keys[kKeyEscape] = true;
    }
    // With the default -1, no non-negative frame count matches, so H is never pressed.
    if (framesRun == hooks_.hintAfterFrames) {
        input.Keys[kKeyH] = true;
    }
    // The pointer rests on the review's Forward button, off the cards it marks.
    if (review_ != ReviewScript::Waiting) {
        const ReviewBox forward = ReviewButtonBox(ReviewButton::Forward);
        input.MouseX = forward.x + forward.w / 2;
        input.MouseY = forward.y + forward.h / 2;
    }
    // One key of the review's at a time, pressed in one frame and let go in the next.
    if (std::exchange(reviewKeyDown_, false)) {
        return {.loseDisplay = framesRun == hooks_.loseDisplayAfterFrames};
    }
    // AfterPass sets Open. Pressing V here moves the script to Opening, where AfterPass waits for
    // state.Aids.ReviewOpen.
    if (review_ == ReviewScript::Open) {
        input.Keys[kKeyV] = true;
        reviewKeyDown_ = true;
        review_ = ReviewScript::Opening;
    } else if (review_ == ReviewScript::Stepping && reviewStepsLeft_ > 0) {
        input.Keys[kKeyRight] = true;
        reviewKeyDown_ = true;
        --reviewStepsLeft_;
    }
    return {.loseDisplay = framesRun == hooks_.loseDisplayAfterFrames};
}

// scaleShown_ starts at 0, so the first frame shown at any non-zero scale is reported.
void ScriptedDriver::FrameShown(int32_t scale) {
    if (hooks_.reportScale && scale != scaleShown_) {
        scaleShown_ = scale;
        std::fprintf(stderr, "zarn: drawing at scale %d\n", scaleShown_);
        std::fflush(stderr);
    }
}

// The only false return comes from the Holding stage, and returning false is how the review hook
// ends the game.
bool ScriptedDriver::AfterPass(const GameState& state, const LoopCounts& counts) {
    switch (review_) {
        case ReviewScript::Waiting:
            // The script waits until the end of the match phase is reached with exactly this many
            // contracts played.
            if (hooks_.reviewAtContract > 0 && state.Phase == Phase::EndOfMatch &&
                state.ContractsPlayed == hooks_.reviewAtContract) {
                review_ = ReviewScript::Open;
            }
            break;
        case ReviewScript::Opening:
            if (state.Aids.ReviewOpen) {
                review_ = ReviewScript::Stepping;
                reviewStepsLeft_ = hooks_.reviewSteps;
            }
            break;
        case ReviewScript::Stepping:
            // Holding starts only after the last Right has been let go, so the hold is timed from
            // the release.
            if (reviewStepsLeft_ == 0 && !reviewKeyDown_) {
                review_ = ReviewScript::Holding;
                holdStartUs_ = MonotonicMicroseconds();
            }
            break;
        case ReviewScript::Holding:
            // reviewHoldMs is widened to uint64_t before the multiply, so a large value cannot
            // overflow int. For example, 1500 ms becomes 1,500,000 µs.
            if (MonotonicMicroseconds() - holdStartUs_ >= static_cast<uint64_t>(hooks_.reviewHoldMs) * 1000) {
                return false;
            }
            break;
        case ReviewScript::Open:
            break;
    }
    if (hooks_.reportFrameRate) {
        if (const std::optional<std::string> line = frameRate_.Pass(counts, MonotonicMicroseconds())) {
            std::fprintf(stderr, "%s\n", line->c_str());
            std::fflush(stderr);
        }
    }
    return true;
}

// The first call only records the counts and time as the baseline and reports nothing.
std::optional<std::string> ShownFrameRate::Pass(const LoopCounts& counts, uint64_t nowUs) {
    if (!started_) {
        started_ = true;
        last_ = periodStart_ = counts;
        lastUs_ = periodStartUs_ = nowUs;
        return std::nullopt;
    }
    // A pass counts as shown only when it ran exactly one frame and presented. A wait or an
    // undrawn fast frame is not shown, and it breaks the back-to-back run.
    const bool shown = counts.framesRun == last_.framesRun + 1 && counts.presents > last_.presents;
    if (shown && lastShown_) {
        ++backToBack_;
        backToBackUs_ += nowUs - lastUs_;
    }
    lastShown_ = shown;
    last_ = counts;
    lastUs_ = nowUs;
    constexpr uint64_t kSecondUs = 1'000'000;
    // A period closes at the first pass at or after one second, so its length can run slightly
    // over 1.000 s.
    if (nowUs - periodStartUs_ < kSecondUs) {
        return std::nullopt;
    }
    // The rate is backToBack_ frames per ms, times 1000. For example, 30 frames in 500.0 ms give
    // 60.0 fps. The result is 0 when nothing was timed, which avoids dividing by zero.
    const double ms = static_cast<double>(backToBackUs_) / 1000.0;
    char line[200];
    std::snprintf(
        line, sizeof line,
        "zarn: frames over %.3f s: %lld run, %lld shown; %lld shown back to back in %.1f ms (%.1f fps)",
        static_cast<double>(nowUs - periodStartUs_) / 1e6,
        static_cast<long long>(counts.framesRun - periodStart_.framesRun),
        static_cast<long long>(counts.presents - periodStart_.presents), static_cast<long long>(backToBack_),
        ms, backToBackUs_ > 0 ? static_cast<double>(backToBack_) * 1000.0 / ms : 0.0);
    // Everything is reset to start the next period here, while last_ and lastShown_ carry over so
    // that runs span periods.
    periodStart_ = counts;
    periodStartUs_ = nowUs;
    backToBack_ = 0;
    backToBackUs_ = 0;
    return std::string(line);
}

void FileTextLog::Drawn(std::string_view text) {
    // std::less<> lets the set be searched with the string_view directly. Empty texts and repeats
    // are skipped.
    if (text.empty() || seen_.contains(text)) {
        return;
    }
    seen_.emplace(text);
    // The file is opened, appended to, flushed and closed for each new text, so the lines are on
    // disk even if the process is killed.
    std::ofstream(path_, std::ios::app) << text << '\n' << std::flush;
}
