/*
 * Sets up a run's settings and saved-match keeper, and hands the game callbacks that write the
 * player's later choices back to the settings. OpenRunFiles loads the settings, claims the keeper
 * and decides whether to resume. MakeMatchOffer and StartSessionFiles read the resulting RunFiles,
 * while RememberChoices and the session's lambdas change its settings and save them through
 * SaveRemembered. The lambdas capture the RunFiles (and the CommandLine) by reference, so both
 * must outlive the SessionFiles. A setting given on the command line is never overwritten by a
 * choice made in the game.
 */
#include "shell/match_start.h"

#include <algorithm>
#include <cstdio>

#include "i18n/translation.h"
#include "persistence/statistics.h"

namespace {

// The texts of this file, in one place.
constexpr const char* kSettingsNotSaved = N_("zarn: the settings could not be saved: {reason}");
constexpr const char* kResuming = N_("zarn: resuming the saved match (contract {number} of 20).");

// A settings file of a newer version is never written over: this run's choices are not remembered.
void SaveRemembered(const RunFiles& files) {
    if (!files.rememberSettings) {
        return;
    }
    std::string error;
    // On failure the reason is only printed; the caller goes on with the settings it holds in
    // memory.
    if (!SaveSettings(SettingsPath(), files.settings, &error)) {
        std::fprintf(stderr, "%s\n", FillText(Tr(kSettingsNotSaved), {{"reason", error}}).c_str());
    }
}

}  // namespace

int PrintStatistics() {
    const LoadedStatistics loaded = LoadStatistics(StatisticsPath());
    if (!loaded.message.empty()) {
        std::fprintf(stderr, "%s\n", loaded.message.c_str());
    }
    std::fputs(StatisticsText(loaded.records).c_str(), stdout);
    // The records are printed even when loading reported a message, but the exit status is then 1.
    return loaded.message.empty() ? 0 : 1;
}

RunFiles OpenRunFiles(const CommandLine& line, bool keepDemo) {
    // Keeping is off in the pak browser, and for an autoplay demo unless keepDemo is set: autoplay
    // with keepDemo false gives (false || false), so keep is false.
    RunFiles files((!line.autoplay || keepDemo) && !line.pakBrowser);
    const LoadedSettings loaded = LoadSettings(SettingsPath());
    files.settings = loaded.settings;
    files.rememberSettings = !loaded.newerVersion;
    files.notice = loaded.message;
    // Claim runs before TakeMessages, so its messages join the settings message in one notice,
    // separated by newlines with no leading one.
    files.keeper.Claim();
    for (const std::string& message : files.keeper.TakeMessages()) {
        files.notice += (files.notice.empty() ? "" : "\n") + message;
    }
    if (!files.notice.empty()) {
        std::fprintf(stderr, "%s\n", files.notice.c_str());
    }
    // Resuming needs a saved match, and neither a new match nor a seed asked for on the command
    // line.
    files.resume = files.keeper.SavedMatch() != nullptr && !line.newMatch && !line.seed;
    return files;
}

MatchOffer MakeMatchOffer(const RunFiles& files, const CommandLine& line) {
    MatchOffer offer;
    if (const GameState* saved = files.keeper.SavedMatch()) {
        offer.savedMatch = SummarizeSavedMatch(*saved);
    }
    // This default does not depend on a saved match existing; without one, savedMatch is simply
    // left empty.
    offer.resumeByDefault = !line.newMatch && !line.seed;
    offer.statisticsFile = StatisticsPath();
    // The statistics are read again here, and any load message is dropped.
    offer.records = LoadStatistics(offer.statisticsFile).records;
    offer.notice = files.notice;
    return offer;
}

void RememberChoices(RunFiles& files, const CommandLine& line, const GameOptions& chosen) {
    if (!files.keep) {
        return;
    }
    PlayerSettings& settings = files.settings;
    // The choices are applied to a copy, so only fields the command line did not fix are copied
    // back.
    PlayerSettings taken = settings;
    TakeChoices(chosen, taken);
    if (!line.deckName) {
        settings.DeckName = taken.DeckName;
    }
    if (!line.partnership) {
        settings.Partnership = taken.Partnership;
    }
    // Either animation switch fixes Animation.
    if (!line.slowAnimation && !line.fastAnimation) {
        settings.Animation = taken.Animation;
    }
    if (!line.dealOn) {
        settings.DealOnByItself = taken.DealOnByItself;
    }
    if (!line.sevenOfHeartsLead) {
        settings.SevenOfHeartsLead = taken.SevenOfHeartsLead;
    }
    if (!line.frenchRules) {
        settings.FrenchRules = taken.FrenchRules;
    }
    if (!line.windowed) {
        settings.Windowed = taken.Windowed;
    }
    if (!line.players) {
        settings.ExpertPlayers = taken.ExpertPlayers;
    }
    SaveRemembered(files);
}

SessionFiles StartSessionFiles(RunFiles& files, const CommandLine& line) {
    const GameState* saved = files.keeper.SavedMatch();
    // Not resuming discards the saved match; resuming with no saved match prints nothing.
    if (!files.resume) {
        files.keeper.Abandon();
    } else if (saved != nullptr) {
        std::fprintf(
            stderr, "%s\n",
            FillText(Tr(kResuming), {{"number", std::to_string(SummarizeSavedMatch(*saved).ContractNumber)}})
                .c_str());
    }
    SessionFiles session;
    session.keeper = &files.keeper;
    session.resume = files.resume;
    // Each reviewed deal's points given away go into the match's tally, and with it into the statistics.
    session.noteGivenAway = [&files](int contract, double givenAway) {
        files.keeper.NoteGivenAway(contract, givenAway);
    };
    session.windowWidth = files.settings.WindowWidth;
    session.windowHeight = files.settings.WindowHeight;
    session.soundMuted = files.settings.SoundMuted;
    session.rememberSound = [&files](bool muted) {
        // A demo reads the switch but leaves the player's settings alone.
        if (!files.keep || muted == files.settings.SoundMuted) {
            return;
        }
        files.settings.SoundMuted = muted;
        SaveRemembered(files);
    };
    session.speech = SpeechChoices{
        .on = files.speechThisRun.value_or(files.settings.Speech || line.speech),
        .verbosity = static_cast<Verbosity>(std::clamp(files.settings.SpeechVerbosity, 0, 2)),
        .rate = files.settings.SpeechRate,
    };
    session.rememberSpeech = [&files, &line](const SpeechChoices& speech) {
        PlayerSettings& kept = files.settings;
        // Switched on by the command line and left on, it stays the command line's, not the settings'.
        const bool on = line.speech && speech.on ? kept.Speech : speech.on;
        const int verbosity = static_cast<int>(speech.verbosity);
        // Saving happens only when something differs from the kept settings, so repeated calls
        // with the same values write nothing.
        if (!files.keep ||
            (on == kept.Speech && verbosity == kept.SpeechVerbosity && speech.rate == kept.SpeechRate)) {
            return;
        }
        kept.Speech = on;
        kept.SpeechVerbosity = verbosity;
        kept.SpeechRate = speech.rate;
        SaveRemembered(files);
    };
    session.rememberWindow = [&files, &line](bool windowed, int width, int height) {
        // A demo, or a screen mode chosen on the command line, is not remembered.
        if (!files.keep || line.windowed) {
            return;
        }
        files.settings.Windowed = windowed;
        // Full screen, or a zero size, keeps the last windowed size for the next windowed start.
        if (windowed && width > 0 && height > 0) {
            files.settings.WindowWidth = width;
            files.settings.WindowHeight = height;
        }
        SaveRemembered(files);
    };
    return session;
}
