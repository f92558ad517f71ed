/*
 * Tests the player's command-line parser and the test driver's parser. Each test puts a program
 * name before its arguments and calls ParseCommandLine or ParseTestDriverCommandLine. It then
 * checks one of two things: the exit code and output for help, version and usage errors, or the
 * parsed line, often after ApplyCommandLine has copied it onto a GameOptions record. The
 * kTestHooks names must be refused by the player's parser, left out of its option list and its
 * help, and listed in the driver's help. NamesInHelp pulls option names out of help text, so the
 * help and CommandLineOptionNames can be compared both ways.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <regex>
#include <string>
#include <vector>

#include "shell/scripted_input.h"

namespace {

// Puts "zarn" in argv[0] so the given arguments start at argv[1], as the parser expects from a
// real command line.
ParsedCommandLine Parse(const std::vector<const char*>& args) {
    std::vector<const char*> argv{"zarn"};
    argv.insert(argv.end(), args.begin(), args.end());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// An empty exitCode means parsing went on rather than ending the run; the options then keep the
// defaults checked here, such as deck "Roya2" and a packet size of 1.
TEST(ParseCommandLine, NothingGivenMeansTheDialogsDefaults) {
    const ParsedCommandLine p = Parse({});
    ASSERT_FALSE(p.exitCode);
    GameOptions options;
    ApplyCommandLine(p.line, options);
    EXPECT_TRUE(options.FullScreen);
    EXPECT_EQ(options.DeckName, "Roya2");
    EXPECT_FALSE(options.Partnership);
    EXPECT_EQ(options.Animation, AnimationSpeed::Normal);
    EXPECT_FALSE(options.DealOnByItself);
    EXPECT_FALSE(options.SevenOfHeartsLead);
    EXPECT_TRUE(options.PortugueseRules);
    EXPECT_EQ(options.DealPacketSize, 1);
    EXPECT_FALSE(p.line.seed);
    EXPECT_FALSE(p.line.autoplay);
    EXPECT_FALSE(p.line.noDialog);
}

// All game options at once. The deck given as "royal" comes back in its listed case "Royal",
// --french clears PortugueseRules, and the packet size with this set of flags is 13.
TEST(ParseCommandLine, EveryGameOptionReachesTheOptionsRecord) {
    const ParsedCommandLine p = Parse({"--windowed", "--deck", "royal", "--partnership", "--slow", "--french",
                                       "--seven-hearts", "--deal-on"});
    ASSERT_FALSE(p.exitCode) << p.output;
    GameOptions options;
    ApplyCommandLine(p.line, options);
    EXPECT_FALSE(options.FullScreen);
    EXPECT_EQ(options.DeckName, "Royal");
    EXPECT_TRUE(options.Partnership);
    EXPECT_EQ(options.Animation, AnimationSpeed::Slow);
    EXPECT_TRUE(options.DealOnByItself);
    EXPECT_TRUE(options.SevenOfHeartsLead);
    EXPECT_FALSE(options.PortugueseRules);
    EXPECT_EQ(options.DealPacketSize, 13);
}

// The speed named on the command line replaces the remembered one; naming none keeps it.
TEST(ParseCommandLine, TheAnimationSpeedOverTheRememberedOne) {
    struct Case {
        std::vector<const char*> args;
        AnimationSpeed remembered;
        AnimationSpeed expected;
    };
    // Remembered speed against the flag: with no flag, Slow stays Slow; --fast beats both Normal
    // and Slow; --slow beats Fast.
    const Case cases[] = {
        {{}, AnimationSpeed::Slow, AnimationSpeed::Slow},
        {{"--fast"}, AnimationSpeed::Normal, AnimationSpeed::Fast},
        {{"--fast"}, AnimationSpeed::Slow, AnimationSpeed::Fast},
        {{"--slow"}, AnimationSpeed::Fast, AnimationSpeed::Slow},
    };
    for (const Case& c : cases) {
        const ParsedCommandLine p = Parse(c.args);
        ASSERT_FALSE(p.exitCode) << p.output;
        GameOptions options;
        options.Animation = c.remembered;
        ApplyCommandLine(p.line, options);
        // The argument count is streamed to tell the failing case apart, since the cases share
        // their expectations' shape.
        EXPECT_EQ(options.Animation, c.expected) << c.args.size();
    }
}

// 4294967295 is the largest unsigned 32-bit value and must be accepted; the usage-error test
// refuses one more, 4294967296.
TEST(ParseCommandLine, RunOptions) {
    const ParsedCommandLine p = Parse({"--seed", "4294967295", "--autoplay", "--no-dialog", "--screenshot",
                                       "shot.png", "--data", "/opt/zarn"});
    ASSERT_FALSE(p.exitCode) << p.output;
    ASSERT_TRUE(p.line.seed);
    EXPECT_EQ(*p.line.seed, 4294967295u);
    EXPECT_TRUE(p.line.autoplay);
    EXPECT_TRUE(p.line.noDialog);
    EXPECT_EQ(p.line.screenshotPath, "shot.png");
    EXPECT_EQ(p.line.dataDir, "/opt/zarn");
    // --pak-browser is parsed on its own, once for acceptance and once for the flag it sets.
    EXPECT_FALSE(Parse({"--pak-browser"}).exitCode);
    EXPECT_TRUE(Parse({"--pak-browser"}).line.pakBrowser);
}

// Any letter case of a deck name gives the listed spelling, both as "--deck name" and as
// "--deck=name".
TEST(ParseCommandLine, DeckNameIgnoresCase) {
    for (const char* name : {"ROYA2", "Roya2", "roya2"}) {
        const ParsedCommandLine p = Parse({"--deck", name});
        ASSERT_FALSE(p.exitCode) << name;
        EXPECT_EQ(p.line.deckName, "Roya2");
    }
    EXPECT_EQ(Parse({"--deck=RoyaL"}).line.deckName, "Royal");
}

struct UsageErrorCase {
    const char* name;
    std::vector<const char*> args;
};

// Every case must stop with exit code 2, an error flag and a non-empty message. Two speeds at
// once, a value on a plain flag, a stray argument and the driver's hooks are all refused here.
TEST(ParseCommandLine, UsageErrorsExitWithTwoOnStandardError) {
    const UsageErrorCase cases[] = {
        {"UnknownOption", {"--fullscreen"}},
        {"UnknownDeck", {"--deck", "roya3"}},
        {"MissingDeck", {"--deck"}},
        {"SeedNotANumber", {"--seed", "abc"}},
        {"NegativeSeed", {"--seed", "-1"}},
        {"SeedTooLarge", {"--seed", "4294967296"}},
        {"StrayArgument", {"res118.pak"}},
        {"FlagWithValue", {"--windowed=maybe"}},
        {"SlowAndFast", {"--slow", "--fast"}},
        // The test hooks are the test driver's, not the player's.
        {"TestHook", {"--exit-after-frames", "5"}},
        {"TestHookFlag", {"--fast-frames"}},
    };
    for (const UsageErrorCase& c : cases) {
        const ParsedCommandLine p = Parse(c.args);
        ASSERT_TRUE(p.exitCode) << c.name;
        EXPECT_EQ(*p.exitCode, 2) << c.name;
        EXPECT_TRUE(p.outputIsError) << c.name;
        EXPECT_FALSE(p.output.empty()) << c.name;
    }
}

// Options only the test driver's parser takes; the player's parser refuses them and its help must
// not name them.
const std::vector<std::string> kTestHooks = {"--exit-after-frames",  "--lose-display-after-frames",
                                             "--hint-after-frames",  "--keep-demo",
                                             "--fast-frames",        "--report-scale",
                                             "--review-at-contract", "--review-steps",
                                             "--review-hold-ms"};

// The option names --help shows, in the order it shows them.
std::vector<std::string> NamesInHelp(const std::string& help) {
    std::vector<std::string> names;
    // Matches "--", a lowercase letter, then letters, digits or hyphens, so "--deck=royal" yields
    // "--deck" and names in prose count too; duplicates are kept.
    const std::regex option("--[a-z][a-z0-9-]*");
    for (auto it = std::sregex_iterator(help.begin(), help.end(), option); it != std::sregex_iterator();
         ++it) {
        names.push_back(it->str());
    }
    return names;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Help ends with code 0 on standard output. The lower bound of 18 keeps the two-way checks from
// passing vacuously on an empty list.
TEST(ParseCommandLine, HelpListsEveryOptionAndNoTestHookAndExitsWithZero) {
    const ParsedCommandLine p = Parse({"--help"});
    ASSERT_TRUE(p.exitCode);
    EXPECT_EQ(*p.exitCode, 0);
    EXPECT_FALSE(p.outputIsError);
    const std::vector<std::string> options = CommandLineOptionNames();
    ASSERT_GE(options.size(), 18U) << "the player's options were not all found";
    const std::vector<std::string> inHelp = NamesInHelp(p.output);
    for (const std::string& option : options) {
        EXPECT_TRUE(Contains(inHelp, option)) << option << " is missing from --help";
    }
    for (const std::string& name : inHelp) {
        EXPECT_TRUE(Contains(options, name)) << "--help names " << name << ", which is no option";
    }
    for (const std::string& hook : kTestHooks) {
        EXPECT_FALSE(Contains(options, hook)) << hook;
    }
    std::string lower = p.output;
    // The lambda takes unsigned char because std::tolower on a negative char value is undefined;
    // lowercasing lets one find catch "hook" in any case.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    EXPECT_EQ(lower.find("hook"), std::string::npos) << p.output;
}

// Guards against an option being listed but refused by the parser.
TEST(ParseCommandLine, EveryOptionIsParsed) {
    // Each option of the player's command line, given alone, is taken (none is listed but refused).
    for (const std::string& option : CommandLineOptionNames()) {
        // --help and --version are skipped because they end the run with code 0 on purpose, which
        // the exitCode check below would count as a failure.
        if (option == "--help" || option == "--version") {
            continue;
        }
        // The strings are all added before argv is built: a reallocation could move short strings
        // and leave earlier c_str pointers dangling.
        std::vector<std::string> args{"zarn", option};
        // Each option that takes a value gets one the parser accepts; for example "2" serves both
        // --seed and --scale.
        if (option == "--deck") {
            args.emplace_back("royal");
        } else if (option == "--players") {
            args.emplace_back("expert");
        } else if (option == "--seed" || option == "--scale") {
            args.emplace_back("2");
        } else if (option == "--screenshot" || option == "--data") {
            args.emplace_back("x");
        }
        std::vector<const char*> argv;
        for (const std::string& a : args) {
            argv.push_back(a.c_str());
        }
        const ParsedCommandLine p = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_FALSE(p.exitCode) << option << ": " << p.output;
    }
}

// Same as Parse but for the driver's parser, with its own argv[0].
TestDriverCommandLine ParseDriver(std::initializer_list<const char*> args) {
    std::vector<const char*> argv{"zarn-test-driver"};
    argv.insert(argv.end(), args);
    return ParseTestDriverCommandLine(static_cast<int>(argv.size()), argv.data());
}

// With no arguments the numeric hooks read -1, meaning unset, and every hook flag is false; the
// player's options are taken alongside the hooks.
TEST(ParseTestDriverCommandLine, TakesThePlayersOptionsAndTheHooks) {
    const TestDriverCommandLine none = ParseDriver({});
    ASSERT_FALSE(none.parsed.exitCode) << none.parsed.output;
    EXPECT_EQ(none.hooks.exitAfterFrames, -1);
    EXPECT_EQ(none.hooks.loseDisplayAfterFrames, -1);
    EXPECT_EQ(none.hooks.hintAfterFrames, -1);
    EXPECT_FALSE(none.hooks.keepDemo || none.hooks.fastFrames || none.hooks.reportScale);

    const TestDriverCommandLine d = ParseDriver({"--seed", "7", "--autoplay", "--exit-after-frames", "3000",
                                                 "--lose-display-after-frames", "100", "--hint-after-frames",
                                                 "1300", "--keep-demo", "--fast-frames", "--report-scale"});
    ASSERT_FALSE(d.parsed.exitCode) << d.parsed.output;
    EXPECT_EQ(d.parsed.line.seed, 7U);
    EXPECT_TRUE(d.parsed.line.autoplay);
    EXPECT_EQ(d.hooks.exitAfterFrames, 3000);
    EXPECT_EQ(d.hooks.loseDisplayAfterFrames, 100);
    EXPECT_EQ(d.hooks.hintAfterFrames, 1300);
    EXPECT_TRUE(d.hooks.keepDemo);
    EXPECT_TRUE(d.hooks.fastFrames);
    EXPECT_TRUE(d.hooks.reportScale);
    // This checks the unset default on the empty parse, not on d.
    EXPECT_EQ(none.hooks.reviewAtContract, -1);

    const TestDriverCommandLine review =
        ParseDriver({"--review-at-contract", "3", "--review-steps", "5", "--review-hold-ms", "2500"});
    ASSERT_FALSE(review.parsed.exitCode) << review.parsed.output;
    EXPECT_EQ(review.hooks.reviewAtContract, 3);
    EXPECT_EQ(review.hooks.reviewSteps, 5);
    EXPECT_EQ(review.hooks.reviewHoldMs, 2500);

    // Every numeric hook refuses -1 with code 2.
    for (const char* wrong : {"--exit-after-frames", "--lose-display-after-frames", "--hint-after-frames",
                              "--review-at-contract", "--review-steps", "--review-hold-ms"}) {
        const TestDriverCommandLine negative = ParseDriver({wrong, "-1"});
        ASSERT_TRUE(negative.parsed.exitCode) << wrong;
        EXPECT_EQ(*negative.parsed.exitCode, 2) << wrong;
    }
    // --review-at-contract also refuses 0, since its contracts are numbered from 1.
    const TestDriverCommandLine noContract = ParseDriver({"--review-at-contract", "0"});
    ASSERT_TRUE(noContract.parsed.exitCode) << "contracts count from 1";
}

// The driver's help is a superset: each player option and each hook name must appear in it.
TEST(ParseTestDriverCommandLine, HelpListsThePlayersOptionsAndEveryHook) {
    const TestDriverCommandLine d = ParseDriver({"--help"});
    ASSERT_EQ(d.parsed.exitCode, 0);
    const std::vector<std::string> inHelp = NamesInHelp(d.parsed.output);
    for (const std::string& option : CommandLineOptionNames()) {
        EXPECT_TRUE(Contains(inHelp, option)) << option;
    }
    for (const std::string& hook : kTestHooks) {
        EXPECT_TRUE(Contains(inHelp, hook)) << hook;
    }
}

TEST(ParseCommandLine, VersionPrintsTheVersion) {
    const ParsedCommandLine p = Parse({"--version"});
    ASSERT_TRUE(p.exitCode);
    EXPECT_EQ(*p.exitCode, 0);
    // The version output contains VersionText, and rfind at position 0 checks that text begins
    // with "zarn ".
    EXPECT_NE(p.output.find(VersionText()), std::string::npos);
    EXPECT_EQ(VersionText().rfind("zarn ", 0), 0u);
}

}  // namespace

namespace {

// Without --players the level is Classic; the level name ignores case, and an unknown name ends
// with code 2.
TEST(ParseCommandLine, PlayersChoosesTheComputerPlayersLevel) {
    struct Case {
        std::vector<const char*> args;
        PlayerLevel level;
    };
    const std::vector<Case> cases = {
        {{}, PlayerLevel::Classic},
        {{"--players", "classic"}, PlayerLevel::Classic},
        {{"--players", "expert"}, PlayerLevel::Expert},
        {{"--players", "EXPERT"}, PlayerLevel::Expert},
    };
    for (const Case& c : cases) {
        const ParsedCommandLine p = Parse(c.args);
        ASSERT_FALSE(p.exitCode) << p.output;
        GameOptions options;
        ApplyCommandLine(p.line, options);
        EXPECT_EQ(options.Players, c.level) << (c.args.empty() ? "(none)" : c.args.back());
    }
    // Built by hand because Parse is not used here; the count of 3 must match the array.
    const char* wrong[] = {"zarn", "--players", "grandmaster"};
    const ParsedCommandLine refused = ParseCommandLine(3, wrong);
    ASSERT_TRUE(refused.exitCode);
    EXPECT_EQ(*refused.exitCode, 2);
}

}  // namespace
