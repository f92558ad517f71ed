/*
 * Tests the startup dialog widget directly, building it from an options record and two
 * flat-coloured previews, without the entry point. The fixture shows the dialog, finds children by
 * object name, and clicks buttons where a player would. The tests check the tab order, which
 * controls are shown or hidden, control texts, the alignment of descriptions, and the texts of the
 * Keys, Rules, Credits and Licence tabs. They also cover preview switching and what Start, Exit
 * and the close box leave in the record. Start must write the visible controls into the record and
 * derive dependent fields, while hidden controls keep their design values and command-line choices
 * still pass through.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "dialog/startup_dialog_preview.h"
#include "dialog/startup_dialog_texts.h"
#include "dialog/startup_dialog_window.h"
#include "dialog_test_support.h"

namespace {

// A dialog built straight from an options record, with plain coloured previews.
class StartupDialogTest : public QtAppTest {
protected:
    // The first deck's preview is solid red and Royal's solid blue, so a single pixel tells which
    // picture a label holds. The preset is copied into the dialog, and tests read the result back
    // with Options().
    std::unique_ptr<StartupDialog> Open(const GameOptions& preset = GameOptions()) {
        QImage roya2(kPreviewWidth, kPreviewHeight, QImage::Format_RGB32);
        roya2.fill(Qt::red);
        QImage royal(kPreviewWidth, kPreviewHeight, QImage::Format_RGB32);
        royal.fill(Qt::blue);
        auto dialog = std::make_unique<StartupDialog>(preset, roya2, royal);
        // Showing the dialog makes isVisible reflect tab and deck switching; without it every
        // child would report not visible.
        dialog->show();
        return dialog;
    }

    template <typename T>
    static T* Find(const StartupDialog& dialog, const QString& name) {
        // EXPECT rather than ASSERT, so a missing widget records a failure but still returns null;
        // callers assert before using the pointer.
        T* widget = dialog.findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }

    static void Click(const StartupDialog& dialog, const QString& name) {
        auto* button = Find<QAbstractButton>(dialog, name);
        // In a void helper, ASSERT only returns from Click; the calling test goes on.
        ASSERT_NE(button, nullptr);
        // On the indicator (or the button's middle): a wide check box only reacts to its box and text.
        const bool wide = qobject_cast<QPushButton*>(button) == nullptr;
        const QPoint where = wide ? QPoint(8, button->height() / 2) : button->rect().center();
        QTest::mouseClick(button, Qt::LeftButton, {}, where);
    }

    // A missing label yields an empty string, so text checks fail instead of dereferencing null.
    static QString Text(const StartupDialog& dialog, const QString& name) {
        auto* label = Find<QLabel>(dialog, name);
        return label != nullptr ? label->text() : QString();
    }
};

TEST_F(StartupDialogTest, SixTabsInOrderStartingOnTheDeckTab) {
    auto dialog = Open();
    auto* tabs = Find<QTabWidget>(*dialog, QStringLiteral("Tabs"));
    ASSERT_NE(tabs, nullptr);
    const QStringList expected = {"Deck", "Keys", "Rules", "Credits", "Licence", "Options"};
    // The count is asserted first so the loop cannot index past the expected list.
    ASSERT_EQ(tabs->count(), expected.size());
    for (int i = 0; i < tabs->count(); ++i) {
        EXPECT_EQ(tabs->tabText(i), expected[i]) << "tab " << i;
    }
    EXPECT_EQ(tabs->currentIndex(), 0);
    // The dialog's own CurrentTab must agree with the tab widget and start at the Deck tab.
    EXPECT_EQ(dialog->CurrentTab(), 0);
    EXPECT_EQ(dialog->windowTitle(), "Zarn");
}

TEST_F(StartupDialogTest, ChoosingATabShowsOnlyItsPage) {
    auto dialog = Open();
    auto* tabs = Find<QTabWidget>(*dialog, QStringLiteral("Tabs"));
    ASSERT_NE(tabs, nullptr);
    // Visits the last, a middle and the first tab, so a page left shown by an earlier switch would
    // be caught.
    for (int tab : {5, 2, 0}) {
        tabs->setCurrentIndex(tab);
        EXPECT_EQ(dialog->CurrentTab(), tab);
        for (int i = 0; i < tabs->count(); ++i) {
            // Exactly one page, the current one, may be visible; every other page must be hidden.
            EXPECT_EQ(tabs->widget(i)->isVisible(), i == tab) << "tab " << tab << ", page " << i;
        }
    }
}

// Which controls the player sees, and the value the hidden ones keep.
struct ControlCase {
    const char* name;
    // shown is compared with !isHidden, which holds for a control whose tab page is not current.
    bool shown;
    bool checked;
};

TEST_F(StartupDialogTest, VisibleAndHiddenControlsWithTheirDesignValues) {
    // DeckOption2 is the checked default deck, NormalAnimation the default speed, and
    // ReguasPortuguese is checked although hidden.
    const ControlCase cases[] = {
        {"DeckOption2", true, true},         {"DeckOption4", true, false},
        {"DeckOption3", false, false},       {"DeckOption1", false, false},
        {"Windowed", false, false},          {"UseVidMem", false, false},
        {"SevenOfHeartsLead", false, false}, {"PartnershipGame", true, false},
        {"SlowAnimation", true, false},      {"ReglesFrancaises", false, false},
        {"ReguasPortuguese", false, true},   {"NormalAnimation", true, true},
        {"FastAnimation", true, false},      {"DealOn", true, false},
    };
    auto dialog = Open();
    for (const ControlCase& c : cases) {
        auto* control = Find<QAbstractButton>(*dialog, c.name);
        ASSERT_NE(control, nullptr);
        // isHidden rather than isVisible, so controls on the Options page count as shown even
        // while the Deck tab is current.
        EXPECT_EQ(!control->isHidden(), c.shown) << c.name;
        EXPECT_EQ(control->isChecked(), c.checked) << c.name;
    }
    // Each description follows its option: shown for the two visible decks and the visible
    // options, hidden for the two hidden decks and the seven of hearts.
    const std::pair<const char*, bool> labels[] = {
        {"DeckDescription2", true},          {"DeckDescription4", true},
        {"DeckDescription3", false},         {"DeckDescription1", false},
        {"SevenOfHeartsExplanation", false}, {"PartnershipExplanation", true},
        {"SlowAnimationExplanation", true},  {"NormalAnimationExplanation", true},
        {"FastAnimationExplanation", true},  {"DealOnExplanation", true},
    };
    for (const auto& [name, shown] : labels) {
        auto* label = Find<QLabel>(*dialog, name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(!label->isHidden(), shown) << name;
    }
}

TEST_F(StartupDialogTest, DeckOptionsAndCheckBoxesCarryTheirTexts) {
    const std::pair<const char*, const char*> texts[] = {
        {"DeckOption2", "Halkali Kagit San cards (Made in Turkey) [800x600 resolution]"},
        {"DeckOption4", "Moharrem Press cards (Made in Egypt) [800x600 resolution]"},
        {"DeckOption3", "Copag Da Amazonia cards (Made in Brazil) [800x600 resolution]"},
        {"DeckOption1", "Altenburg Stralsunder (Used) [1024x768 resolution]"},
        {"Windowed", "Windowed"},
        {"UseVidMem", "Use VidMem"},
        {"SevenOfHeartsLead", "Seven of Hearts Lead"},
        {"PartnershipGame", "Partnership game"},
        {"NormalAnimation", "Normal animation"},
        {"SlowAnimation", "Slow animation"},
        {"FastAnimation", "Fast animation"},
        {"DealOn", "Deal on by itself"},
        {"ReglesFrancaises", "Regles francaises"},
        {"ReguasPortuguese", "Reguas portuguese"},
        {"ExitButton", "Exit"},
        {"StartButton", "I have read the licence terms and I agree, let's play!"},
    };
    auto dialog = Open();
    // Hidden buttons must carry their texts too, so every listed name is looked up regardless of
    // visibility.
    for (const auto& [name, text] : texts) {
        auto* control = Find<QAbstractButton>(*dialog, name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->text().toStdString(), text) << name;
    }
    EXPECT_EQ(Text(*dialog, "DeckDescription2"), "French suited deck (Hungarian pattern).");
    EXPECT_EQ(Text(*dialog, "DeckDescription4"), "French suited deck (standard pattern).");
    // The third deck's description reads the same as the second visible deck's.
    EXPECT_EQ(Text(*dialog, "DeckDescription3"), "French suited deck (standard pattern).");
    EXPECT_EQ(Text(*dialog, "DeckDescription1"), "Old German-made French deck of early 1900's.");
}

TEST_F(StartupDialogTest, ThePlayAidKeysAreListedBelowTheFiveKeysLabels) {
    auto dialog = Open();
    // The Keys tab is made current so the labels' positions come from the laid-out page.
    Find<QTabWidget>(*dialog, "Tabs")->setCurrentIndex(1);
    const QStringList aids = startup_texts::PlayAidKeysLabels();
    ASSERT_EQ(aids.size(), 4);
    auto* fifth = Find<QLabel>(*dialog, QStringLiteral("KeysLabel4"));
    ASSERT_NE(fifth, nullptr);
    // The four play-aid labels are KeysLabel5 to KeysLabel8. Each must sit strictly lower than the
    // one before, starting below KeysLabel4.
    int lastY = fifth->y();
    for (int i = 0; i < aids.size(); ++i) {
        auto* label = Find<QLabel>(*dialog, QStringLiteral("KeysLabel%1").arg(5 + i));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), aids[i]);
        EXPECT_GT(label->y(), lastY);
        lastY = label->y();
    }
    for (const char* key : {"Left and Right", "Enter or Space", "key H", "key L", "key M"}) {
        // The aids are joined with spaces so each key only has to be named in one of the four
        // labels.
        EXPECT_TRUE(aids.join(' ').contains(QString::fromLatin1(key))) << key;
    }
}

TEST_F(StartupDialogTest, KeysAndOptionsExplanationsReadExactly) {
    auto dialog = Open();
    const QStringList keys = {
        "To select a contract: Use the menu that will appear on screen.",
        "To play a card: Left-click on the card.",
        "Pressing the key R after the deal you order your cards in hand.",
        "Pressing the key P at any time pauses the game. Press again to resume.",
        "Use the ESCAPE key to exit the game.",
    };
    Find<QTabWidget>(*dialog, "Tabs")->setCurrentIndex(1);
    // Starting at -1 lets a first label at y = 0 pass the strictly-greater check.
    int lastY = -1;
    for (int i = 0; i < keys.size(); ++i) {
        auto* label = Find<QLabel>(*dialog, QStringLiteral("KeysLabel%1").arg(i));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), keys[i]);
        EXPECT_GT(label->y(), lastY) << "the keys labels read from top to bottom";
        lastY = label->y();
    }
    EXPECT_EQ(Text(*dialog, "SevenOfHeartsExplanation"),
              "If checked, first kingdom is assigned to player who holds the Seven of Hearts.");
    EXPECT_EQ(Text(*dialog, "SlowAnimationExplanation"),
              "Click for slower card animation. Useful when learning the game, or in faster computers.");
    EXPECT_EQ(Text(*dialog, "PartnershipExplanation"),
              "Check to play in partnerships. Leave this unchecked for the cutthroat game.");
    EXPECT_EQ(Text(*dialog, "NormalAnimationExplanation"),
              "The cards move and the table pauses at the game's usual pace.");
    EXPECT_EQ(Text(*dialog, "FastAnimationExplanation"),
              "The cards move in half the time and the table pauses half as long between cards and after "
              "tricks: a brisker game once you know it.");
    EXPECT_EQ(Text(*dialog, "DealOnExplanation"),
              "The next deal starts about three seconds after a contract's score is shown, without a click. "
              "It waits while the review of the deal is open or the game is paused (P).");
}

TEST_F(StartupDialogTest, VersionRulesCreditsAndLicence) {
    auto dialog = Open();
    // The expected version comes from the build's project version definition.
    EXPECT_EQ(Text(*dialog, "VersionLabel"), QStringLiteral("Version ") + ZARN_TEST_PROJECT_VERSION);

    auto* rules = Find<QPlainTextEdit>(*dialog, "RulesText");
    ASSERT_NE(rules, nullptr);
    EXPECT_TRUE(rules->isReadOnly());
    const QString text = rules->toPlainText();
    // On failure, the first 60 characters are printed to show how the text actually begins.
    EXPECT_TRUE(text.startsWith("Zarn\n\nZarn is a trick-taking card game.")) << text.left(60).toStdString();
    // What a newcomer needs to learn the game.
    for (const char* topic :
         {"Four players", "partner", "52 cards", "kingdom", "Tricks", "Diamonds", "Queens", "King",
          "king of hearts", "jack", "follow suit", "lowest total", "200"}) {
        // Matching ignores case, so "Four players" also matches "four players".
        EXPECT_TRUE(text.contains(topic, Qt::CaseInsensitive)) << topic;
    }

    auto* licence = Find<QPlainTextEdit>(*dialog, "LicenceText");
    ASSERT_NE(licence, nullptr);
    EXPECT_TRUE(licence->isReadOnly());
    EXPECT_FALSE(licence->toPlainText().isEmpty());
    // CreditsLabel0 through CreditsLabel7 must all have text; the last one carries the link tested
    // below.
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(Text(*dialog, QStringLiteral("CreditsLabel%1").arg(i)).isEmpty()) << i;
    }
}

// What the Rules tab says about the game must be what the game does.
TEST(StartupDialogRules, RulesTextStatesTheGameAsItIsPlayed) {
    // simplified() turns every run of whitespace, line breaks included, into one space, so the
    // statements match across wrapped lines.
    const QString text = startup_texts::RulesText().simplified();
    const std::pair<const char*, const char*> statements[] = {
        {"turn order",
         "The turn passes from you to the player at the right, then to the top and to the left."},
        {"contract chosen once per match",
         "over a match every player chooses each of the five contracts exactly once"},
        {"first cards and first play",
         "The player after the owner receives the first cards and plays first."},
        {"tricks", "10 points for every trick you take (130 in a deal)"},
        {"diamonds", "15 points for every diamond you take (195 in a deal)"},
        {"queens", "25 points for every queen you take (100 in a deal)"},
        {"king", "75 points for taking the king of hearts"},
        {"jack opens a column", "A column is opened with its jack."},
        {"layout rewards",
         "earns 200 points, the second 150, the third 100, and the player left holding cards 50"},
        {"follow suit", "must follow suit"},
        {"no trumps", "There are no trumps: the highest card of the suit led wins the trick"},
        {"a tie for the lowest total wins", "you win when no one has a lower total than yours"},
        {"a partner sharing the highest total loses",
         "your side loses when you or your partner holds the highest total of the table, even when an "
         "opponent's total is as high"},
    };
    for (const auto& [rule, statement] : statements) {
        // Each statement must appear word for word in the simplified text; the rule name is
        // printed on failure.
        EXPECT_TRUE(text.contains(QString::fromUtf8(statement))) << rule;
    }
    // A later match starts inside the last kingdom of the one before, so a kingdom's own deals do not
    // always hold all five contracts.
    EXPECT_FALSE(text.contains("exactly once in his kingdom"));
    // Both phrasings describe the kingdom wrongly, given how matches overlap, so neither may
    // appear.
    EXPECT_FALSE(text.contains("the last deal of a kingdom has no choice left"));
}

TEST_F(StartupDialogTest, CreditsLinkPointsToTheWebBrowser) {
    auto dialog = Open();
    auto* label = Find<QLabel>(*dialog, "CreditsLabel7");
    ASSERT_NE(label, nullptr);
    QString shownText;
    QString shownTitle;
    // The message box runs its own modal loop and blocks the emit below. A zero-delay timer queued
    // beforehand fires inside that loop, reads the box and accepts it, so the emit returns.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shownText = box->text();
            shownTitle = box->windowTitle();
            box->accept();
        }
    });
    // The signal is emitted directly, as a click on the link would; the box must open while the
    // handler runs for the timer to find it.
    emit label->linkActivated(QStringLiteral("zarn:home"));
    // If no box opened, the captured strings stay empty and both checks fail.
    EXPECT_EQ(shownText, "Please use your installed Web browser to view this page.");
    EXPECT_EQ(shownTitle, "Zarn");
}

TEST_F(StartupDialogTest, DeckOptionSwitchesThePreview) {
    auto dialog = Open();
    auto* roya2 = Find<QLabel>(*dialog, "DeckPicture1");
    auto* royal = Find<QLabel>(*dialog, "DeckPicture0");
    ASSERT_TRUE(roya2 != nullptr && royal != nullptr);
    EXPECT_TRUE(Find<QRadioButton>(*dialog, "DeckOption2")->isChecked());
    EXPECT_TRUE(roya2->isVisible());
    EXPECT_FALSE(royal->isVisible());
    // A pixel well inside the image shows that the label holds the red picture given to the
    // constructor.
    EXPECT_EQ(roya2->pixmap().toImage().pixelColor(10, 10), QColor(Qt::red));

    Click(*dialog, "DeckOption4");
    EXPECT_TRUE(royal->isVisible());
    EXPECT_FALSE(roya2->isVisible());
    EXPECT_EQ(royal->pixmap().toImage().pixelColor(10, 10), QColor(Qt::blue));

    // Switching back must show the first preview again and hide Royal's.
    Click(*dialog, "DeckOption2");
    EXPECT_TRUE(roya2->isVisible());
    EXPECT_FALSE(royal->isVisible());
}

// The player's changes, and the record the start button must leave: design values elsewhere.
struct StartCase {
    const char* name;
    std::vector<const char*> clicks;
    // The whole record Start must leave: default values except for what the clicks change.
    GameOptions expected;
};

// Builds a default record and applies one change; the lambdas capture nothing, so they convert to
// this function pointer.
GameOptions With(void (*change)(GameOptions&)) {
    GameOptions o;
    change(o);
    return o;
}

TEST_F(StartupDialogTest, StartButtonWritesTheControlsIntoTheRecord) {
    const StartCase cases[] = {
        {"nothing changed", {}, GameOptions()},
        {"second deck", {"DeckOption4"}, With([](GameOptions& o) { o.DeckName = "Royal"; })},
        {"deck there and back", {"DeckOption4", "DeckOption2"}, GameOptions()},
        {"partnership", {"PartnershipGame"}, With([](GameOptions& o) { o.Partnership = true; })},
        {"slow", {"SlowAnimation"}, With([](GameOptions& o) { o.Animation = AnimationSpeed::Slow; })},
        {"slow and back to normal", {"SlowAnimation", "NormalAnimation"}, GameOptions()},
        {"slow then fast", {"SlowAnimation", "FastAnimation"}, With([](GameOptions& o) {
             o.Animation = AnimationSpeed::Fast;
         })},
        {"deal on", {"DealOn"}, With([](GameOptions& o) { o.DealOnByItself = true; })},
        {"deal on and off", {"DealOn", "DealOn"}, GameOptions()},
        {"expert players", {"ExpertPlayers"}, With([](GameOptions& o) { o.Players = PlayerLevel::Expert; })},
        {"all four", {"PartnershipGame", "DeckOption4", "SlowAnimation", "DealOn"}, With([](GameOptions& o) {
             o.DeckName = "Royal";
             o.Partnership = true;
             o.Animation = AnimationSpeed::Slow;
             o.DealOnByItself = true;
         })},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto dialog = Open();
        // Each case starts on the Deck tab with a fresh dialog, so no state carries over between
        // cases.
        Find<QTabWidget>(*dialog, "Tabs")->setCurrentIndex(0);
        for (const char* name : c.clicks) {
            // Deck options live on tab 0 and all other listed controls on tab 5; a control must be
            // on the current page to take a real click.
            if (QString(name).startsWith("Deck")) {
                Find<QTabWidget>(*dialog, "Tabs")->setCurrentIndex(0);
            } else {
                Find<QTabWidget>(*dialog, "Tabs")->setCurrentIndex(5);
            }
            Click(*dialog, name);
        }
        // The spy is attached before Start so it counts exactly the one accepted signal.
        QSignalSpy accepted(dialog.get(), &QDialog::accepted);
        // EndOnUnload is true until Start clears it; Exit and the close box leave it true.
        EXPECT_TRUE(dialog->EndOnUnload());
        Click(*dialog, "StartButton");
        EXPECT_EQ(accepted.count(), 1);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_FALSE(dialog->EndOnUnload());
        EXPECT_FALSE(dialog->isVisible());
        // Comparing the whole record shows clicks changed only their own fields; "deal on and off"
        // and "slow and back to normal" must end at defaults.
        ExpectSameOptions(dialog->Options(), c.expected);
    }
}

TEST_F(StartupDialogTest, StartDerivesScreenSizeAndPacketAfterTheirSources) {
    // A record whose derived fields are stale: the start button must set the resolution before the
    // screen size, and the rules before the packet size.
    GameOptions preset;
    preset.Resolution = "1024x768";
    preset.ScreenWidth = 1024;
    preset.ScreenHeight = 768;
    preset.PortugueseRules = false;
    preset.DealPacketSize = 1;
    auto dialog = Open(preset);
    Click(*dialog, "StartButton");
    // The preset's 1024x768 is replaced by the chosen deck's 800x600, and the screen size follows
    // that new resolution, not the preset's stale 1024 and 768.
    EXPECT_EQ(dialog->Options().Resolution, "800x600");
    EXPECT_EQ(dialog->Options().ScreenWidth, 800);
    EXPECT_EQ(dialog->Options().ScreenHeight, 600);
    EXPECT_FALSE(dialog->Options().PortugueseRules);
    // With French rules, Start derives a packet size of 13 from the rules rather than keeping the
    // preset's stale 1.
    EXPECT_EQ(dialog->Options().DealPacketSize, 13);
}

TEST_F(StartupDialogTest, CommandLinePresetsTheVisibleControls) {
    GameOptions preset;
    preset.DeckName = "Royal";
    preset.Partnership = true;
    preset.Animation = AnimationSpeed::Fast;
    preset.DealOnByItself = true;
    auto dialog = Open(preset);
    // The command line's deck, partnership, speed and deal-on choices must appear in the controls,
    // and the Royal preview must be the one shown.
    EXPECT_TRUE(Find<QRadioButton>(*dialog, "DeckOption4")->isChecked());
    EXPECT_FALSE(Find<QRadioButton>(*dialog, "DeckOption2")->isChecked());
    EXPECT_TRUE(Find<QLabel>(*dialog, "DeckPicture0")->isVisible());
    EXPECT_FALSE(Find<QLabel>(*dialog, "DeckPicture1")->isVisible());
    EXPECT_TRUE(Find<QCheckBox>(*dialog, "PartnershipGame")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>(*dialog, "FastAnimation")->isChecked());
    EXPECT_FALSE(Find<QRadioButton>(*dialog, "NormalAnimation")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(*dialog, "DealOn")->isChecked());

    // The player may still undo a command-line choice.
    Find<QTabWidget>(*dialog, "Tabs")->setCurrentIndex(5);
    // Unchecks the partnership box the preset had checked; the record must lose it while keeping
    // the other preset choices.
    Click(*dialog, "PartnershipGame");
    Click(*dialog, "StartButton");
    GameOptions expected;
    expected.DeckName = "Royal";
    expected.Animation = AnimationSpeed::Fast;
    expected.DealOnByItself = true;
    ExpectSameOptions(dialog->Options(), expected);
}

TEST_F(StartupDialogTest, CommandLineChoicesWithoutAVisibleControlSurviveTheStart) {
    GameOptions preset;
    preset.FullScreen = false;
    preset.SevenOfHeartsLead = true;
    preset.PortugueseRules = false;
    // ApplyRules makes the rule-dependent fields consistent, so after Start the record must equal
    // this preset exactly.
    ApplyRules(preset);
    auto dialog = Open(preset);
    for (const char* hidden : {"Windowed", "SevenOfHeartsLead", "ReglesFrancaises", "ReguasPortuguese"}) {
        // These controls are hidden whatever the preset says.
        EXPECT_TRUE(Find<QAbstractButton>(*dialog, hidden)->isHidden()) << hidden;
    }
    Click(*dialog, "StartButton");
    ExpectSameOptions(dialog->Options(), preset);
}

// The controls the player cannot see stay at their design values whatever the command line asks; the
// command line's choice reaches the record all the same, and so does a hidden control that is changed.
struct HiddenCase {
    const char* name;
    // Changes the preset before ApplyRules runs on it, as a command line would.
    void (*commandLine)(GameOptions&);
    const char* checkedByCode;  // a hidden control switched from its design value, or null
    // Applied to a default record before ApplyRules, to give the record Start must leave.
    void (*expected)(GameOptions&);
};

TEST_F(StartupDialogTest, HiddenControlsKeepTheirDesignValuesWhateverTheCommandLine) {
    const HiddenCase cases[] = {
        {"no command line", [](GameOptions&) {}, nullptr, [](GameOptions&) {}},
        {"windowed", [](GameOptions& o) { o.FullScreen = false; }, nullptr,
         [](GameOptions& o) { o.FullScreen = false; }},
        {"seven of hearts", [](GameOptions& o) { o.SevenOfHeartsLead = true; }, nullptr,
         [](GameOptions& o) { o.SevenOfHeartsLead = true; }},
        {"french rules", [](GameOptions& o) { o.PortugueseRules = false; }, nullptr,
         [](GameOptions& o) { o.PortugueseRules = false; }},
        {"video memory", [](GameOptions& o) { o.UseVidMem = true; }, nullptr,
         [](GameOptions& o) { o.UseVidMem = true; }},
        {"Windowed box checked", [](GameOptions&) {}, "Windowed",
         [](GameOptions& o) { o.FullScreen = false; }},
        {"Use VidMem box checked", [](GameOptions&) {}, "UseVidMem",
         [](GameOptions& o) { o.UseVidMem = true; }},
        {"Seven of Hearts Lead checked", [](GameOptions&) {}, "SevenOfHeartsLead",
         [](GameOptions& o) { o.SevenOfHeartsLead = true; }},
        {"Regles francaises chosen", [](GameOptions&) {}, "ReglesFrancaises",
         [](GameOptions& o) { o.PortugueseRules = false; }},
    };
    // The checked states the hidden controls show, whatever the preset says.
    const std::pair<const char*, bool> designValues[] = {
        {"Windowed", false},         {"UseVidMem", false},       {"SevenOfHeartsLead", false},
        {"ReglesFrancaises", false}, {"ReguasPortuguese", true},
    };
    for (const HiddenCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameOptions preset;
        c.commandLine(preset);
        ApplyRules(preset);
        auto dialog = Open(preset);
        for (const auto& [name, checked] : designValues) {
            // Even when the preset differs, the hidden controls show their design values.
            EXPECT_EQ(Find<QAbstractButton>(*dialog, name)->isChecked(), checked) << name;
        }
        if (c.checkedByCode != nullptr) {
            // A hidden control cannot take a mouse click, so it is switched from code to stand for
            // a change.
            Find<QAbstractButton>(*dialog, c.checkedByCode)->setChecked(true);
        }
        Click(*dialog, "StartButton");
        GameOptions expected;
        c.expected(expected);
        // ApplyRules here matches the derived fields Start sets, such as the packet size for the
        // chosen rules.
        ApplyRules(expected);
        ExpectSameOptions(dialog->Options(), expected);
    }
}

// A description is indented to start where the caption of its option starts.
TEST_F(StartupDialogTest, DescriptionsLineUpWithTheirOptionsCaptions) {
    const std::pair<const char*, const char*> pairs[] = {
        {"DeckOption2", "DeckDescription2"},
        {"DeckOption4", "DeckDescription4"},
        {"PartnershipGame", "PartnershipExplanation"},
        {"NormalAnimation", "NormalAnimationExplanation"},
        {"SlowAnimation", "SlowAnimationExplanation"},
        {"FastAnimation", "FastAnimationExplanation"},
        {"DealOn", "DealOnExplanation"},
    };
    auto dialog = Open();
    auto* tabs = Find<QTabWidget>(*dialog, "Tabs");
    for (const auto& [buttonName, labelName] : pairs) {
        tabs->setCurrentIndex(QString(buttonName).startsWith("Deck") ? 0 : 5);
        auto* button = Find<QAbstractButton>(*dialog, buttonName);
        auto* label = Find<QLabel>(*dialog, labelName);
        ASSERT_TRUE(button != nullptr && label != nullptr);
        // The style option is filled like the button's own painting, so subElementRect returns
        // where the caption sits after the indicator and spacing.
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
        const QRect contents = button->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, button);
        // Both edges are mapped to dialog coordinates so widgets with different parents compare,
        // within a tolerance of one pixel.
        const int captionLeft = button->mapTo(dialog.get(), QPoint(contents.left(), 0)).x();
        const int labelLeft = label->mapTo(dialog.get(), QPoint(label->contentsRect().left(), 0)).x();
        EXPECT_LE(std::abs(captionLeft - labelLeft), 1) << labelName;
    }
}

TEST_F(StartupDialogTest, ExitAndCloseBoxRejectWithoutTouchingTheRecord) {
    GameOptions preset;
    preset.Partnership = true;
    for (const bool useCloseBox : {false, true}) {
        SCOPED_TRACE(useCloseBox ? "close box" : "Exit");
        auto dialog = Open(preset);
        Find<QTabWidget>(*dialog, "Tabs")->setCurrentIndex(5);
        // A change made before quitting must not reach the record.
        Click(*dialog, "SlowAnimation");
        if (useCloseBox) {
            dialog->close();
        } else {
            Click(*dialog, "ExitButton");
        }
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_FALSE(dialog->isVisible());
        // Rejecting leaves EndOnUnload true, unlike Start, and leaves the record equal to the
        // preset.
        EXPECT_TRUE(dialog->EndOnUnload());
        ExpectSameOptions(dialog->Options(), preset);
    }
}

}  // namespace
