/*
 * Stores the player's settings in a Qt INI file and converts them to and from the game's options
 * and the spoken-play choice. LoadSettings first checks the format version, then has
 * SettingsReader read each key into a fresh PlayerSettings; a key that is absent keeps its
 * default. Any problem leaves the defaults in place and moves the file aside. The two key tables
 * drive both loading and saving through pointers to members, so each key is read and written by
 * the same entry. Saving clears the file and writes every field again.
 */
#include "dialog/settings_store.h"

#include <iterator>

#include <QSettings>
#include <QString>

#include "i18n/language.h"
#include "persistence/player_files.h"

namespace {

// The version SaveSettings writes. A file with a higher number counts as newer, not damaged.
constexpr int kSettingsVersion = 1;
constexpr int kLargestWindowSide = 16384;
constexpr int kSmallestWindowWidth = 200;
constexpr int kSmallestWindowHeight = 150;

// Every key of the file, each spelled once: reading and writing both go through these tables.
constexpr const char* kVersionKey = "format/version";
constexpr const char* kDeckKey = "game/deck";
constexpr const char* kLanguageKey = "display/language";
constexpr const char* kSpeedKey = "game/animationSpeed";
constexpr const char* kOldSlowKey = "game/slowAnimation";  // all older versions knew of the speed

// The animation speeds as the file spells them, in the order of AnimationSpeed.
constexpr const char* kSpeedNames[] = {"normal", "slow", "fast"};

// Pairs a key with a pointer to a bool member, so the load loop and the save loop reach the same
// field through `.*`.
struct FlagKey {
    const char* key;
    bool PlayerSettings::*field;
};
constexpr FlagKey kFlagKeys[] = {
    {"game/partnership", &PlayerSettings::Partnership},
    {"game/dealOn", &PlayerSettings::DealOnByItself},
    {"game/sevenOfHeartsLead", &PlayerSettings::SevenOfHeartsLead},
    {"game/frenchRules", &PlayerSettings::FrenchRules},
    {"window/windowed", &PlayerSettings::Windowed},
    {"sound/muted", &PlayerSettings::SoundMuted},
    {"game/expertPlayers", &PlayerSettings::ExpertPlayers},
    {"speech/enabled", &PlayerSettings::Speech},
};

// The lo and hi bounds are inclusive and are checked only on reading. Zero is accepted as well: a
// stored width of 150 fails, while 0 passes.
struct NumberKey {
    const char* key;
    int PlayerSettings::*field;
    int lo;
    int hi;
};
constexpr NumberKey kNumberKeys[] = {
    {"window/width", &PlayerSettings::WindowWidth, kSmallestWindowWidth, kLargestWindowSide},
    {"window/height", &PlayerSettings::WindowHeight, kSmallestWindowHeight, kLargestWindowSide},
    {"speech/verbosity", &PlayerSettings::SpeechVerbosity, 0, 2},
    {"speech/rate", &PlayerSettings::SpeechRate, -100, 100},
};

// The texts of this file, in one place.
constexpr const char* kSettingsFileName = "settings file";
constexpr const char* kNotReadable = "it is not a settings file Zarn can read";
constexpr const char* kNoVersion = "it has no format version";
constexpr const char* kVersionDamaged = "its format version is damaged";
constexpr const char* kValueDamaged = "the value of {key} is not one it can have";
constexpr const char* kDefaultsThisRun = "this run uses the default settings";
constexpr const char* kNoFolder = "no folder for the settings (neither XDG_CONFIG_HOME nor HOME is set)";
constexpr const char* kCannotWrite = "cannot write {path}";

// A value of the file; a missing key keeps the default, a value of the wrong kind is damage.
class SettingsReader {
public:
    explicit SettingsReader(QSettings& store) : store_(store) {}

    // Only the exact texts "true" and "false" are accepted, so "1" or "yes" counts as damage.
    void Flag(const char* key, bool& value) {
        if (!store_.contains(key)) {
            return;
        }
        const QString text = store_.value(key).toString();
        if (text == "true" || text == "false") {
            value = text == "true";
        } else {
            Fail(key);
        }
    }
    // Text that does not parse whole, such as "800px", fails toInt and counts as damage.
    void Number(const char* key, int& value, int lo, int hi) {
        if (!store_.contains(key)) {
            return;
        }
        bool ok = false;
        const int v = store_.value(key).toString().toInt(&ok);
        // 0 stands for "not remembered yet".
        if (ok && (v == 0 || (v >= lo && v <= hi))) {
            value = v;
        } else {
            Fail(key);
        }
    }
    void Deck(const char* key, std::string& value) {
        if (!store_.contains(key)) {
            return;
        }
        const QString text = store_.value(key).toString();
        if (text == "Roya2" || text == "Royal") {
            value = text.toStdString();
        } else {
            Fail(key);
        }
    }
    // The speed by its name; without one, the older versions' flag (true: slow).
    void Speed(AnimationSpeed& value) {
        // An unknown speed name fails at once, without falling back to the older flag.
        if (store_.contains(kSpeedKey)) {
            const QString text = store_.value(kSpeedKey).toString();
            for (size_t i = 0; i < std::size(kSpeedNames); ++i) {
                if (text == kSpeedNames[i]) {
                    value = static_cast<AnimationSpeed>(i);
                    return;
                }
            }
            Fail(kSpeedKey);
            return;
        }
        // Without the speed key the older flag decides. A malformed flag is recorded by Flag and
        // the speed stays Normal.
        bool slow = false;
        Flag(kOldSlowKey, slow);
        value = slow ? AnimationSpeed::Slow : AnimationSpeed::Normal;
    }
    // A language this version does not ship (a newer one's, or one taken out) is no damage: the
    // desktop's language stands in for it.
    void Language(const char* key, std::string& value) {
        if (!store_.contains(key)) {
            return;
        }
        const std::string text = store_.value(key).toString().toStdString();
        // The conditional binds looser than ||, so this reads as (en or shipped) ? text : "". For
        // example, "xx" becomes "" with no failure.
        value = text == "en" || IsShippedLanguage(text) ? text : std::string();
    }
    const std::string& Problem() const { return problem_; }

private:
    // Only the first bad key is kept. The message therefore names the earliest one in the read
    // order: deck, language, speed, the flags, then the numbers.
    void Fail(const char* key) {
        if (problem_.empty()) {
            problem_ = FillText(kValueDamaged, {{"key", key}});
        }
    }

    QSettings& store_;
    std::string problem_;
};

}  // namespace

// Empty when no configuration folder is known. LoadSettings then returns the defaults, and
// SaveSettings reports kNoFolder.
std::filesystem::path SettingsPath() {
    const std::filesystem::path folder = ConfigFolder();
    return folder.empty() ? folder : folder / "zarn.conf";
}

LoadedSettings LoadSettings(const std::filesystem::path& file) {
    LoadedSettings loaded;
    std::error_code error;
    // A missing file, or an error while checking for it, gives the defaults with found false and
    // no message.
    if (file.empty() || !std::filesystem::exists(file, error)) {
        return loaded;
    }
    std::string problem;
    PlayerSettings read;
    {
        QSettings store(QString::fromStdString(file.string()), QSettings::IniFormat);
        if (store.status() != QSettings::NoError) {
            problem = kNotReadable;
        } else if (!store.contains(kVersionKey)) {
            problem = kNoVersion;
        } else {
            bool ok = false;
            const int version = store.value(kVersionKey).toString().toInt(&ok);
            // A version that does not parse, or is 0 or negative, is damage. "abc" and "0" both
            // land here.
            if (!ok || version < 1) {
                problem = kVersionDamaged;
            } else if (version > kSettingsVersion) {
                // Not damage: the newer game's file stays as it is, and this run does without it.
                loaded.newerVersion = true;
                loaded.message = NewerFileMessage(kSettingsFileName, file, kDefaultsThisRun);
                // Returning here skips MoveAside, so a newer file keeps its place.
                return loaded;
            }
        }
        if (problem.empty()) {
            SettingsReader in(store);
            in.Deck(kDeckKey, read.DeckName);
            in.Language(kLanguageKey, read.Language);
            in.Speed(read.Animation);
            for (const FlagKey& flag : kFlagKeys) {
                in.Flag(flag.key, read.*flag.field);
            }
            for (const NumberKey& number : kNumberKeys) {
                in.Number(number.key, read.*number.field, number.lo, number.hi);
            }
            // Read after every key, so a bad deck does not stop the remaining keys from being
            // checked.
            problem = in.Problem();
        }
    }
    if (problem.empty()) {
        // The values read are copied only when nothing failed. A half-read file never mixes with
        // the defaults.
        loaded.settings = read;
        loaded.found = true;
        return loaded;
    }
    // The file is moved aside before the message is built, and MoveAside's result goes into that
    // message.
    loaded.message = DamagedFileMessage(kSettingsFileName, file, problem, MoveAside(file));
    return loaded;
}

bool SaveSettings(const std::filesystem::path& file, const PlayerSettings& settings, std::string* error) {
    if (file.empty()) {
        if (error != nullptr) {
            *error = kNoFolder;
        }
        return false;
    }
    std::error_code ignored;
    // A failure to create the folder is not reported here; it surfaces through the status after
    // sync.
    std::filesystem::create_directories(file.parent_path(), ignored);
    QSettings store(QString::fromStdString(file.string()), QSettings::IniFormat);
    // Clearing drops any keys this version does not write, so the file holds exactly the keys
    // below.
    store.clear();
    store.setValue(kVersionKey, kSettingsVersion);
    store.setValue(kDeckKey, QString::fromStdString(settings.DeckName));
    store.setValue(kLanguageKey, QString::fromStdString(settings.Language));
    // Indexing by the enum's value relies on kSpeedNames following AnimationSpeed's order; for
    // example, Slow maps to "slow".
    store.setValue(kSpeedKey, kSpeedNames[static_cast<size_t>(settings.Animation)]);
    store.setValue(kOldSlowKey, settings.Animation == AnimationSpeed::Slow);
    for (const FlagKey& flag : kFlagKeys) {
        store.setValue(flag.key, settings.*flag.field);
    }
    for (const NumberKey& number : kNumberKeys) {
        store.setValue(number.key, settings.*number.field);
    }
    // QSettings writes through a temporary file that it renames over the old one.
    store.sync();
    // Write errors show in the status only after sync, which is why the check comes last.
    if (store.status() != QSettings::NoError) {
        if (error != nullptr) {
            *error = FillText(kCannotWrite, {{"path", file.string()}});
        }
        return false;
    }
    return true;
}

// Two flags are inverted on the way: FrenchRules becomes !PortugueseRules and Windowed becomes
// !FullScreen. Window size, sound, language and speech do not go into the options. ApplyRules runs
// last, so it sees every field already set.
void ApplySettings(const PlayerSettings& settings, GameOptions& options) {
    options.DeckName = settings.DeckName;
    options.Partnership = settings.Partnership;
    options.Animation = settings.Animation;
    options.DealOnByItself = settings.DealOnByItself;
    options.SevenOfHeartsLead = settings.SevenOfHeartsLead;
    options.PortugueseRules = !settings.FrenchRules;
    options.FullScreen = !settings.Windowed;
    options.Players = settings.ExpertPlayers ? PlayerLevel::Expert : PlayerLevel::Classic;
    ApplyRules(options);
}

// The inverse of ApplySettings for the same fields, undoing both inversions. Expert maps to true
// and any other level to false.
void TakeChoices(const GameOptions& options, PlayerSettings& settings) {
    settings.DeckName = options.DeckName;
    settings.Partnership = options.Partnership;
    settings.Animation = options.Animation;
    settings.DealOnByItself = options.DealOnByItself;
    settings.SevenOfHeartsLead = options.SevenOfHeartsLead;
    settings.FrenchRules = !options.PortugueseRules;
    settings.Windowed = !options.FullScreen;
    settings.ExpertPlayers = options.Players == PlayerLevel::Expert;
}

// Copies the three speech fields unchanged; their ranges were checked when the file was read.
SpokenPlayChoice SpokenPlayOf(const PlayerSettings& settings) {
    return {.on = settings.Speech, .verbosity = settings.SpeechVerbosity, .rate = settings.SpeechRate};
}

void TakeSpokenPlay(const SpokenPlayChoice& choice, PlayerSettings& settings) {
    settings.Speech = choice.on;
    settings.SpeechVerbosity = choice.verbosity;
    settings.SpeechRate = choice.rate;
}
