// The dialog's saved-match choice and Statistics tab, and the remembered settings behind the dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "archive/pak_archive.h"
#include "archive/resource_set.h"
#include "dialog/settings_store.h"
#include "dialog/startup_dialog.h"
#include "dialog/startup_dialog_preview.h"
#include "dialog/startup_dialog_window.h"
#include "dialog_test_support.h"
#include "persistence/statistics.h"

namespace {

namespace fs = std::filesystem;

// Six contracts played makes the offer read "Contract 7 of 20"; PortugueseRules false shows as
// French rules. Opponent slot 0 is empty, and the totals line still reads "you" for seat 0.
SavedMatchSummary SevenContractsIn() {
    GameState s;
    s.OpponentName = {"", "Anna", "Bert", "Cleo"};
    s.ContractsPlayed = 6;
    s.FirstSeat = 3;  // Bert, seat 2, deals this kingdom; Cleo plays first
    s.TotalScore = {120, 85, -40, 300};
    s.Options.Partnership = true;
    s.Options.PortugueseRules = false;
    // The dialog only ever sees the summary, not the GameState.
    return SummarizeSavedMatch(s);
}

// A finished match with the given first total. Tally index 0 is unused; kinds 1 to 5 have four
// contracts each, and the fourth kind (King) holds 75 points, which the Statistics tab averages.
MatchRecord Finished(MatchOutcome outcome, int32_t total) {
    MatchRecord r;
    r.Outcome = outcome;
    r.ContractsPlayed = 20;
    r.Totals = {total, 1, 2, 3};
    r.Tally.Contracts = {0, 4, 4, 4, 4, 4};
    r.Tally.Points = {0, 20, 30, 50, 75, -500};
    return r;
}

class MatchPanelTest : public QtAppTest {
protected:
    // Both preview pictures are one green image of the preview size. The caller owns the returned
    // dialog, which goes at the end of each test or loop pass.
    std::unique_ptr<StartupDialog> Open(const MatchOffer& offer, const GameOptions& preset = GameOptions()) {
        QImage picture(kPreviewWidth, kPreviewHeight, QImage::Format_RGB32);
        picture.fill(Qt::green);
        auto dialog = std::make_unique<StartupDialog>(preset, picture, picture);
        dialog->AddMatchPanel(offer);
        dialog->show();
        return dialog;
    }

    // The value shown beside a caption of the Statistics tab (in either of its columns).
    static QString Figure(const StartupDialog& dialog, const QString& caption) {
        auto* table = dialog.findChild<QWidget*>("StatisticsTable");
        // Every form layout under the table is searched, so captions in either column are found; a
        // label must read the caption followed by a colon.
        for (const QFormLayout* form : table->findChildren<QFormLayout*>()) {
            for (int row = 0; row < form->rowCount(); ++row) {
                auto* label = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget());
                if (label != nullptr && label->text() == caption + ":") {
                    return qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::FieldRole)->widget())->text();
                }
            }
        }
        // A caption with no row returns this text, so the calling EXPECT_EQ fails with the caption
        // in its message.
        return QStringLiteral("(no row %1)").arg(caption);
    }

    // Answers the next question box with `button`.
    static void AnswerNextQuestion(QMessageBox::StandardButton button) {
        // The zero-delay timer fires only once an event loop runs, which happens inside the
        // question box's own modal loop after the click opens it; so the answer must be queued
        // before the click.
        QTimer::singleShot(0, [button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // A failing ASSERT here ends only the lambda, not the test.
            ASSERT_NE(box, nullptr);
            box->button(button)->click();
        });
    }

    // Each test's files go here and are removed with the fixture.
    QTemporaryDir dir_;
};

TEST_F(MatchPanelTest, ASavedMatchIsOfferedWithItsContractKingdomTotalsAndRules) {
    MatchOffer offer;
    offer.savedMatch = SevenContractsIn();
    const auto dialog = Open(offer);
    const QString text = dialog->findChild<QLabel*>("SavedMatchText")->text();
    EXPECT_TRUE(text.contains("Contract 7 of 20")) << text.toStdString();
    EXPECT_TRUE(text.contains("kingdom of Bert")) << text.toStdString();
    EXPECT_TRUE(text.contains("you 120, Anna 85, Bert -40, Cleo 300")) << text.toStdString();
    const QString rules = dialog->findChild<QLabel*>("SavedMatchRules")->text();
    // Partnership true and PortugueseRules false from the helper show as these two rules.
    EXPECT_TRUE(rules.contains("keeps the rules it was started with: partnership game, French rules"))
        << rules.toStdString();
    // Resume is preselected; clicking NewMatch turns ResumeChosen false.
    EXPECT_TRUE(dialog->findChild<QRadioButton*>("ResumeMatch")->isChecked());
    EXPECT_TRUE(dialog->ResumeChosen());
    dialog->findChild<QRadioButton*>("NewMatch")->click();
    EXPECT_FALSE(dialog->ResumeChosen());
}

// The saved match's line names the kingdom's owner: the human's seat reads "your kingdom", another
// seat "the kingdom of" its name.
TEST_F(MatchPanelTest, TheSavedMatchLineReadsRightForTheHumansKingdomAndAnOpponents) {
    struct Case {
        int ownerSeat;
        const char* expected;
    };
    // Seat 0 reads "your kingdom" even though its name is "you"; seat 2 reads its name, Bert.
    const Case cases[] = {
        {0, "Contract 3 of 20, in your kingdom. Totals: you 120, Anna 85, Bert -40, Cleo 300."},
        {2, "Contract 3 of 20, in the kingdom of Bert. Totals: you 120, Anna 85, Bert -40, Cleo 300."},
    };
    for (const Case& c : cases) {
        SavedMatchSummary summary;
        summary.ContractNumber = 3;
        summary.Names = {"you", "Anna", "Bert", "Cleo"};
        summary.Totals = {120, 85, -40, 300};
        summary.KingdomOwner = summary.Names[c.ownerSeat];
        summary.KingdomOwnerSeat = c.ownerSeat;
        MatchOffer offer;
        offer.savedMatch = summary;
        const auto dialog = Open(offer);
        EXPECT_EQ(dialog->findChild<QLabel*>("SavedMatchText")->text().toStdString(), c.expected)
            << "seat " << c.ownerSeat;
    }
}

TEST_F(MatchPanelTest, NewMatchOnTheCommandLinePreselectsANewMatch) {
    MatchOffer offer;
    offer.savedMatch = SevenContractsIn();
    // False here stands for a new match asked for on the command line.
    offer.resumeByDefault = false;
    const auto dialog = Open(offer);
    EXPECT_TRUE(dialog->findChild<QRadioButton*>("NewMatch")->isChecked());
    EXPECT_FALSE(dialog->ResumeChosen());
}

TEST_F(MatchPanelTest, WithoutASaveThereIsNoChoiceAndADamagedFileIsMentioned) {
    MatchOffer offer;
    // An offer with a notice but no saved match.
    offer.notice =
        "zarn: the saved match /x/match.sav is damaged (it is empty); it was moved to /x/match.sav.bad.";
    const auto dialog = Open(offer);
    // With no SavedMatch group there is nothing to choose, so ResumeChosen is false.
    EXPECT_EQ(dialog->findChild<QGroupBox*>("SavedMatch"), nullptr);
    EXPECT_FALSE(dialog->ResumeChosen());
    EXPECT_TRUE(dialog->findChild<QLabel*>("FilesNotice")->text().contains("match.sav.bad"));
}

TEST_F(MatchPanelTest, StatisticsTabFollowsTheSixOthersWithTheFiguresAndAResetThatAsksFirst) {
    const fs::path file = fs::path(dir_.path().toStdString()) / "statistics";
    MatchOffer offer;
    offer.statisticsFile = file;
    // Each record is appended to the file and also put in the offer: the tab's figures come from
    // offer.records, and the reset has a file to empty.
    for (const MatchRecord& r : {Finished(MatchOutcome::Won, 200), Finished(MatchOutcome::Lost, 640),
                                 Finished(MatchOutcome::Won, 150), Finished(MatchOutcome::Abandoned, 0)}) {
        ASSERT_TRUE(AppendMatchRecord(file, r, nullptr));
        offer.records.push_back(r);
    }
    const auto dialog = Open(offer);
    auto* tabs = dialog->findChild<QTabWidget*>("Tabs");
    // Statistics comes seventh, index 6, after the six other tabs.
    ASSERT_EQ(tabs->count(), 7);
    EXPECT_EQ(tabs->tabText(6), "Statistics");
    tabs->setCurrentIndex(6);
    // The abandoned match is left out of the three played; two wins of three show as 67%.
    EXPECT_EQ(Figure(*dialog, "Matches played alone"), "3");
    EXPECT_EQ(Figure(*dialog, "Won alone"), "2");
    EXPECT_EQ(Figure(*dialog, "Win rate alone"), "67%");
    EXPECT_EQ(Figure(*dialog, "Matches abandoned (not counted)"), "1");
    // Lower totals are better: best is 150, the smaller winning total, worst the lost 640.
    EXPECT_EQ(Figure(*dialog, "Best total"), "150");
    EXPECT_EQ(Figure(*dialog, "Worst total"), "640");
    // In the order Won, Lost, Won the loss breaks the run, so the current and the longest streak
    // are both 1.
    EXPECT_EQ(Figure(*dialog, "Current winning streak"), "1");
    EXPECT_EQ(Figure(*dialog, "Longest winning streak"), "1");
    // Each counted match has 75 points over 4 King contracts: 225 over 12 is 18.75, shown as 18.8.
    EXPECT_EQ(Figure(*dialog, "Average points in King"), "18.8");

    auto* reset = dialog->findChild<QPushButton*>("ResetStatistics");
    // No keeps both the shown figures and the file's four records.
    AnswerNextQuestion(QMessageBox::No);
    reset->click();
    EXPECT_EQ(Figure(*dialog, "Matches played alone"), "3");
    EXPECT_EQ(LoadStatistics(file).records.size(), 4U);

    // Yes empties the file and the tab shows zero.
    AnswerNextQuestion(QMessageBox::Yes);
    reset->click();
    EXPECT_EQ(Figure(*dialog, "Matches played alone"), "0");
    EXPECT_TRUE(LoadStatistics(file).records.empty());
}

// The points given away in reviewed deals, per contract kind and over all: the matches recorded before
// the reviews (here one read from a line of the first version) count in none of them.
TEST_F(MatchPanelTest, StatisticsTabShowsThePointsGivenAwayOfTheReviewedMatches) {
    const fs::path file = fs::path(dir_.path().toStdString()) / "statistics";
    // A prepared record line, written straight to the file, for a match that has no reviews.
    std::ofstream(file)
        << "zarn-match 1 1765380000 0 1 0 won 20 80 150 200 90 4 40 4 60 4 100 4 0 4 -400 4d50008b\n";
    MatchRecord reviewed = Finished(MatchOutcome::Lost, 300);
    // Reviewed contracts per kind, index 0 unused; the last kind, Zarn, has one reviewed contract
    // fewer than played.
    reviewed.Tally.Reviewed = {0, 4, 4, 4, 4, 3};
    // Tenths of a point: Tricks 92 over 4 reviewed is 2.3, Queens 412 over 4 is 10.3, King 8 over
    // 4 is 0.2, Zarn 150 over 3 is 5.0.
    reviewed.Tally.GivenAwayTenths = {0, 92, 0, 412, 8, 150};
    ASSERT_TRUE(AppendMatchRecord(file, reviewed, nullptr));
    MatchOffer offer;
    offer.statisticsFile = file;
    // Both records are read back from the file, so the prepared line goes through the same loader
    // as the appended one.
    offer.records = LoadStatistics(file).records;
    ASSERT_EQ(offer.records.size(), 2U);
    const auto dialog = Open(offer);
    auto* tabs = dialog->findChild<QTabWidget*>("Tabs");
    tabs->setCurrentIndex(6);
    // Per contract, 92 + 0 + 412 + 8 + 150 tenths is 66.2 points over 19 reviewed contracts, 3.48,
    // shown as 3.5; the last-ten figure agrees, since one match has reviews. The reviewed record
    // adds 20 Tricks points over its 4 contracts to the older record's.
    const std::pair<const char*, const char*> rows[] = {
        {"Average points given away in Tricks", "2.3"},
        {"Average points given away in Diamonds", "0.0"},
        {"Average points given away in Queens", "10.3"},
        {"Average points given away in King", "0.2"},
        {"Average points given away in Zarn", "5.0"},
        {"Average points given away per contract", "3.5"},
        {"Given away per contract, last 10 matches", "3.5"},
        {"Contracts reviewed", "19"},
        {"Matches played alone", "2"},
        {"Average points in Tricks", "7.5"},
    };
    for (const auto& [caption, value] : rows) {
        EXPECT_EQ(Figure(*dialog, caption).toStdString(), value) << caption;
    }

    // The reviews' figures stand beside the matches', so the tab is no taller than before them.
    const QLabel* zarn = dialog->findChild<QLabel*>("StatisticsValue17");
    // The value labels are found by their numbered object names.
    const QLabel* reviewedCount = dialog->findChild<QLabel*>("StatisticsValue25");
    ASSERT_NE(zarn, nullptr);
    ASSERT_NE(reviewedCount, nullptr);
    EXPECT_EQ(zarn->text().toStdString(), "-112.5");       // the matches' last figure
    EXPECT_EQ(reviewedCount->text().toStdString(), "19");  // the reviews' last
    const QPoint zarnAt = zarn->mapTo(dialog.get(), QPoint());
    const QPoint reviewedAt = reviewedCount->mapTo(dialog.get(), QPoint());
    // Right of and above the matches' last value: the reviews' figures form a column of their own.
    EXPECT_GT(reviewedAt.x(), zarnAt.x());
    EXPECT_LT(reviewedAt.y(), zarnAt.y());

    // Reset, nothing is reviewed any more.
    AnswerNextQuestion(QMessageBox::Yes);
    dialog->findChild<QPushButton*>("ResetStatistics")->click();
    // With no reviewed contracts left an average shows "-" rather than a number, while the count
    // shows 0.
    EXPECT_EQ(Figure(*dialog, "Average points given away in Queens"), "-");
    EXPECT_EQ(Figure(*dialog, "Contracts reviewed"), "0");
}

TEST_F(MatchPanelTest, SettingsComeBackOnTheNextStart) {
    // The zarn subdirectory is not in the fresh temporary directory, so saving has to succeed with
    // it not there yet.
    const fs::path file = fs::path(dir_.path().toStdString()) / "zarn" / "zarn.conf";
    PlayerSettings chosen;
    chosen.DeckName = "Royal";
    chosen.Partnership = true;
    chosen.Animation = AnimationSpeed::Fast;
    chosen.DealOnByItself = true;
    chosen.Windowed = true;
    chosen.WindowWidth = 1024;
    chosen.WindowHeight = 700;
    chosen.SoundMuted = true;
    chosen.ExpertPlayers = true;
    std::string error;
    // On failure error holds the reason, printed with the assertion.
    ASSERT_TRUE(SaveSettings(file, chosen, &error)) << error;

    const LoadedSettings loaded = LoadSettings(file);
    EXPECT_TRUE(loaded.found);
    EXPECT_TRUE(loaded.message.empty()) << loaded.message;
    EXPECT_EQ(loaded.settings.WindowWidth, 1024);
    EXPECT_EQ(loaded.settings.WindowHeight, 700);
    EXPECT_TRUE(loaded.settings.SoundMuted);
    EXPECT_TRUE(loaded.settings.ExpertPlayers);
    GameOptions options;
    // Copies the remembered choices into the options the dialog opens with.
    ApplySettings(loaded.settings, options);
    const auto dialog = Open({}, options);
    // The fifth deck button, DeckOption4, is the one expected checked for the Royal deck.
    EXPECT_TRUE(dialog->findChild<QRadioButton*>("DeckOption4")->isChecked());
    EXPECT_TRUE(dialog->findChild<QAbstractButton*>("PartnershipGame")->isChecked());
    EXPECT_TRUE(dialog->findChild<QAbstractButton*>("FastAnimation")->isChecked());
    EXPECT_FALSE(dialog->findChild<QAbstractButton*>("NormalAnimation")->isChecked());
    EXPECT_TRUE(dialog->findChild<QAbstractButton*>("DealOn")->isChecked());
    GameOptions filled = options;
    // FillOptions writes the dialog's state back over the options; FullScreen stays false because
    // the windowed choice was remembered.
    dialog->FillOptions(filled);
    EXPECT_FALSE(filled.FullScreen) << "the window state stays what was remembered";
    PlayerSettings again;
    // Copying the options back into settings closes the round trip from file to dialog and back.
    TakeChoices(filled, again);
    EXPECT_EQ(again.DeckName, "Royal");
    EXPECT_TRUE(again.Partnership);
    EXPECT_TRUE(again.Windowed);
    EXPECT_TRUE(again.ExpertPlayers);
}

// Spoken play's three values come back from the file and into the Options tab, ends of the ranges too.
TEST_F(MatchPanelTest, SpokenPlayComesBackOnTheNextStart) {
    const fs::path file = fs::path(dir_.path().toStdString()) / "zarn.conf";
    // Both ends of verbosity (0 and 2) and of rate (-100 and 100), a middle value and the off
    // state.
    const SpokenPlayChoice cases[] = {
        {.on = true, .verbosity = 0, .rate = -100},
        {.on = false, .verbosity = 2, .rate = 100},
        {.on = true, .verbosity = 1, .rate = 0},
        {.on = true, .verbosity = 2, .rate = -30},
    };
    for (const SpokenPlayChoice& chosen : cases) {
        // Names the case in failure messages, for instance "1/0/-100".
        const std::string name = std::to_string(chosen.on) + "/" + std::to_string(chosen.verbosity) + "/" +
                                 std::to_string(chosen.rate);
        PlayerSettings settings;
        TakeSpokenPlay(chosen, settings);
        // Every case overwrites the same file.
        ASSERT_TRUE(SaveSettings(file, settings, nullptr)) << name;
        const LoadedSettings loaded = LoadSettings(file);
        EXPECT_TRUE(loaded.message.empty()) << name << ": " << loaded.message;
        // First the round trip through the file, then the one through SetSpokenPlay and
        // SpokenPlay.
        EXPECT_EQ(SpokenPlayOf(loaded.settings), chosen) << name;
        const auto dialog = Open({});
        dialog->SetSpokenPlay(SpokenPlayOf(loaded.settings));
        EXPECT_EQ(dialog->SpokenPlay(), chosen) << name;
    }
}

TEST_F(MatchPanelTest, DamagedSettingsAreReportedSetAsideAndTheDefaultsUsed) {
    const fs::path file = fs::path(dir_.path().toStdString()) / "zarn.conf";
    PlayerSettings chosen;
    chosen.DeckName = "Royal";
    ASSERT_TRUE(SaveSettings(file, chosen, nullptr));
    // The bytes of a valid file, the base for the cut and flipped cases.
    std::string good;
    {
        std::ifstream in(file, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    struct Case {
        std::string name;
        std::string text;
    };
    // Each named case is a damage that must be reported: a missing or unreadable version, values
    // out of range or of the wrong kind, bytes that are not text, a deck name a megabyte long, and
    // a width beyond range added after a good file.
    std::vector<Case> cases{
        {"empty", ""},
        {"wrong version", "[format]\nversion=zero\n"},
        {"no version", "[game]\ndeck=Royal\n"},
        {"wrong value", good + "[window]\nwidth=99999999999\n"},
        {"unknown deck", "[format]\nversion=1\n[game]\ndeck=Tarot\n"},
        {"not a flag", "[format]\nversion=1\n[game]\npartnership=perhaps\n"},
        {"binary", std::string("\x00\xff\x13[format\x01", 9)},
        {"huge", "[format]\nversion=1\n[game]\ndeck=" + std::string(1 << 20, 'R') + "\n"},
        {"speech not a flag", "[format]\nversion=1\n[speech]\nenabled=yes\n"},
        {"verbosity above detailed", "[format]\nversion=1\n[speech]\nverbosity=3\n"},
        {"verbosity below terse", "[format]\nversion=1\n[speech]\nverbosity=-1\n"},
        {"verbosity not a number", "[format]\nversion=1\n[speech]\nverbosity=normal\n"},
        {"rate above the fastest", "[format]\nversion=1\n[speech]\nrate=101\n"},
        {"rate below the slowest", "[format]\nversion=1\n[speech]\nrate=-101\n"},
        {"rate not a number", "[format]\nversion=1\n[speech]\nrate=fast\n"},
    };
    // Marks where the named cases end, since generated ones follow.
    const size_t named = cases.size();
    // Prefixes of the good file at every eleventh length, starting at one byte.
    for (size_t length = 1; length < good.size(); length += 11) {
        cases.push_back({"cut at " + std::to_string(length), good.substr(0, length)});
    }
    for (size_t at = 0; at < good.size(); at += 9) {
        std::string flipped = good;
        // XOR 0x20 changes the case of an ASCII letter and turns every other byte into a different
        // one; one byte in nine is flipped.
        flipped[at] ^= 0x20;
        cases.push_back({"flipped at " + std::to_string(at), flipped});
    }
    for (const Case& c : cases) {
        // The file and any earlier .bad copy are removed, so each case starts with nothing left
        // over.
        fs::remove(file);
        fs::remove(file.string() + ".bad");
        std::ofstream(file, std::ios::binary) << c.text;
        const LoadedSettings loaded = LoadSettings(file);
        const PlayerSettings& s = loaded.settings;
        // Whatever the damage, the deck ends as the default Roya2 or the saved Royal, never a
        // damaged value.
        EXPECT_TRUE(s.DeckName == "Roya2" || s.DeckName == "Royal") << c.name;
        if (loaded.message.empty()) {
            // Some cuts and flips still leave a readable file (a shorter deck line, a key that changed
            // case and is no longer ours): it is used as it reads, defaults for the rest.
            EXPECT_TRUE(loaded.found) << c.name;
            EXPECT_TRUE(fs::exists(file)) << c.name;
            continue;
        }
        // A reported damage: the file does not count as found, the message is one line naming the
        // settings file, and the file has been moved to the .bad name.
        EXPECT_FALSE(loaded.found) << c.name;
        EXPECT_EQ(loaded.message.find('\n'), std::string::npos) << c.name;
        EXPECT_NE(loaded.message.find("settings file"), std::string::npos)
            << c.name << ": " << loaded.message;
        EXPECT_FALSE(fs::exists(file)) << c.name;
        EXPECT_TRUE(fs::exists(file.string() + ".bad")) << c.name;
    }
    // The named damages are all caught.
    for (size_t i = 0; i < named; ++i) {
        // The loop above accepts a clean read for any case; rerunning the named ones alone
        // requires a message for each.
        fs::remove(file);
        fs::remove(file.string() + ".bad");
        std::ofstream(file, std::ios::binary) << cases[i].text;
        EXPECT_FALSE(LoadSettings(file).message.empty()) << cases[i].name;
    }
}

TEST_F(MatchPanelTest, SettingsOfANewerVersionAreLeftInPlaceAndTheDefaultsUsed) {
    const fs::path file = fs::path(dir_.path().toStdString()) / "zarn.conf";
    // A version above the one this build reads.
    const std::string newer = "[format]\nversion=2\n[game]\ndeck=Royal\n";
    std::ofstream(file, std::ios::binary) << newer;
    const LoadedSettings loaded = LoadSettings(file);
    // Unlike damage, a newer file is not moved aside: its bytes stay as written and no .bad copy
    // appears, while the defaults are used.
    EXPECT_TRUE(loaded.newerVersion);
    EXPECT_FALSE(loaded.found);
    EXPECT_EQ(loaded.settings.DeckName, PlayerSettings().DeckName);
    EXPECT_NE(loaded.message.find("made by a newer version of Zarn"), std::string::npos) << loaded.message;
    EXPECT_EQ(loaded.message.find('\n'), std::string::npos);
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), newer);
    EXPECT_FALSE(fs::exists(file.string() + ".bad"));
}

// The entry point the game's main calls: the start button resumes or not as chosen.
TEST(RunStartupDialogWithOffer, StartTellsWhetherToResume) {
    QTemporaryDir dir;
    PakArchive archive;
    // The same deck archive the fixture builds, made here since this test has no QtAppTest and
    // hands TestArgc and TestArgv to RunStartupDialog.
    archive.OpenQ2Pak(WriteArchive(dir, "res118.pak", MakeDeckEntries()));
    const ResourceSet resources = ResourceSet::FromArchive(archive);
    MatchOffer offer;
    offer.savedMatch = SevenContractsIn();
    for (const bool chooseNew : {false, true}) {
        GameOptions options;
        // Starts as the opposite of the expected value, so the later check shows the dialog set
        // it.
        bool resume = !chooseNew;
        const DialogOutcome outcome = RunStartupDialog(
            TestArgc(), TestArgv(), options, resources, offer, resume, [chooseNew](StartupDialog& d) {
                if (chooseNew) {
                    d.findChild<QRadioButton*>("NewMatch")->click();
                }
                d.findChild<QPushButton*>("StartButton")->click();
            });
        EXPECT_EQ(outcome, DialogOutcome::Start);
        EXPECT_EQ(resume, !chooseNew);
    }
}

}  // namespace
