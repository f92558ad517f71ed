/*
 * Tests the startup dialog as the game's entry point runs it. RunStartupDialog creates its own Qt
 * application, shows the dialog, and passes it to a callback that drives it like a player. It then
 * returns an outcome, having either filled the options record or left it alone. Every run must
 * leave no QApplication behind. ShowStartupError must report both on standard error and in a
 * message box. With the display variables cleared by NoDisplay, it must still print, while both
 * windowed entry points throw.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "archive/pak_archive.h"
#include "archive/resource_set.h"
#include "dialog/archive_browser.h"
#include "dialog/program_icon.h"
#include "dialog/startup_dialog.h"
#include "dialog/startup_dialog_window.h"
#include "dialog_test_support.h"

namespace {

// The entry point the game's main calls: it owns its Qt application, so no application exists
// around these tests.
class RunStartupDialogTest : public DeckArchiveTest {
protected:
    // Runs the entry point with the fixture's resources and then checks that the application it
    // made has been destroyed. The dialog exists only during the call, so onShown is the only
    // place a test can click it, and it must end the dialog for the call to return.
    DialogOutcome Run(GameOptions& options, const std::function<void(StartupDialog&)>& onShown) {
        const DialogOutcome outcome = RunStartupDialog(TestArgc(), TestArgv(), options, resources_, onShown);
        EXPECT_EQ(QApplication::instance(), nullptr) << "the Qt application must be gone before SDL starts";
        return outcome;
    }

    static void Click(StartupDialog& dialog, const char* name) {
        auto* button = dialog.findChild<QAbstractButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        // On the indicator (or the button's middle): a wide check box only reacts to its box and text.
        const bool wide = qobject_cast<QPushButton*>(button) == nullptr;
        // A check or radio box is clicked at x = 8, on its indicator, and halfway down. A box 24
        // pixels high is clicked at (8, 12). A push button is clicked at its centre.
        const QPoint where = wide ? QPoint(8, button->height() / 2) : button->rect().center();
        QTest::mouseClick(button, Qt::LeftButton, {}, where);
    }
};

TEST_F(RunStartupDialogTest, StartButtonFillsTheOptionsAndStarts) {
    GameOptions options;
    const DialogOutcome outcome = Run(options, [](StartupDialog& dialog) {
        // Chooses the second visible deck, which the record must then name "Royal".
        Click(dialog, "DeckOption4");
        // Index 5 is the Options tab; the partnership box is on that page and must be shown to
        // take a real click.
        dialog.findChild<QTabWidget*>("Tabs")->setCurrentIndex(5);
        Click(dialog, "PartnershipGame");
        Click(dialog, "StartButton");
    });
    EXPECT_EQ(outcome, DialogOutcome::Start);
    GameOptions expected;
    expected.DeckName = "Royal";
    expected.Partnership = true;
    // Only the deck and partnership may differ from a default record; every other field keeps its
    // default.
    ExpectSameOptions(options, expected);
}

// The dialog's window carries the program's icon, and the desktop can match it to the menu entry.
TEST_F(RunStartupDialogTest, TheWindowCarriesTheProgramsIcon) {
    GameOptions options;
    Run(options, [](StartupDialog& dialog) {
        const QImage expected = ProgramIconImage();
        // The pixel comparison below only holds at the icon's own size of 64x64.
        ASSERT_EQ(expected.size(), QSize(64, 64));
        const QImage shown =
            dialog.windowIcon().pixmap(expected.size()).toImage().convertToFormat(expected.format());
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral(ZARN_TEST_APP_ID));
        // Ends the dialog so that RunStartupDialog returns.
        Click(dialog, "ExitButton");
    });
}

TEST_F(RunStartupDialogTest, EveryOtherWayOutQuitsAndLeavesTheOptions) {
    const std::pair<const char*, std::function<void(StartupDialog&)>> ways[] = {
        {"Exit button", [](StartupDialog& d) { Click(d, "ExitButton"); }},
        {"close box", [](StartupDialog& d) { d.close(); }},
        {"Escape key", [](StartupDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
    };
    for (const auto& [name, way] : ways) {
        SCOPED_TRACE(name);
        GameOptions options;
        // A non-default preset shows whether a quitting path writes the record: Animation must
        // stay Slow even though the deck was changed first.
        options.Animation = AnimationSpeed::Slow;
        // way is captured by reference; ways lives for the whole test, so it outlasts the call.
        const DialogOutcome outcome = Run(options, [&way](StartupDialog& dialog) {
            Click(dialog, "DeckOption4");
            way(dialog);
        });
        EXPECT_EQ(outcome, DialogOutcome::Quit);
        GameOptions expected;
        expected.Animation = AnimationSpeed::Slow;
        ExpectSameOptions(options, expected);
    }
}

// Share of the picture's pixels close to a colour.
double ShareOf(const QImage& image, const QColor& colour) {
    int near = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // A pixel is near when each channel differs by less than 40. For example, (250, 30,
            // 10) is near (220, 20, 20) because its differences of 30, 10 and 10 are all under 40.
            if (std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40 &&
                std::abs(c.blue() - colour.blue()) < 40) {
                ++near;
            }
        }
    }
    // The count is divided by the pixel count to give a share between 0 and 1.
    return static_cast<double>(near) / (image.width() * image.height());
}

TEST_F(RunStartupDialogTest, PreviewsShowTheCardsOfEachDeck) {
    GameOptions options;
    QImage roya2;
    QImage royal;
    // The images are copied out inside the callback because the labels are destroyed with the
    // dialog.
    Run(options, [&](StartupDialog& dialog) {
        // DeckPicture1 is the preview of the first, default deck and DeckPicture0 that of "Royal",
        // matching the red and blue previews in the dialog tests.
        roya2 = dialog.findChild<QLabel*>("DeckPicture1")->pixmap().toImage();
        royal = dialog.findChild<QLabel*>("DeckPicture0")->pixmap().toImage();
        Click(dialog, "ExitButton");
    });
    const QColor red(220, 20, 20);
    const QColor blue(20, 20, 220);
    const QColor magenta(255, 0, 255);
    // More than 15% of the first deck's preview must be near red with none near blue, and the
    // reverse for Royal.
    EXPECT_GT(ShareOf(roya2, red), 0.15);
    EXPECT_EQ(ShareOf(roya2, blue), 0.0);
    EXPECT_GT(ShareOf(royal, blue), 0.15);
    EXPECT_EQ(ShareOf(royal, red), 0.0);
    // Magenta is the key colour, so no pixel near it may reach either preview.
    EXPECT_EQ(ShareOf(roya2, magenta), 0.0) << "the key colour must not show";
    EXPECT_EQ(ShareOf(royal, magenta), 0.0) << "the key colour must not show";
}

TEST_F(RunStartupDialogTest, ADeckWithoutPicturesStillOpens) {
    // An empty ResourceSet holds no pictures; the dialog must still open and start.
    resources_ = ResourceSet();
    GameOptions options;
    const DialogOutcome outcome = Run(options, [](StartupDialog& dialog) { Click(dialog, "StartButton"); });
    EXPECT_EQ(outcome, DialogOutcome::Start);
}

TEST(ShowStartupError, ReportsOnStandardErrorAndInAMessageBox) {
    const std::string text = "Cannot find res118.pak. Looked in:\n/usr/share/zarn/res118.pak";
    QString shownText;
    QString shownTitle;
    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
    testing::internal::CaptureStderr();
    // The callback gets the box before it waits for the user, and accepting it lets the call
    // return.
    ShowStartupError(TestArgc(), TestArgv(), text, [&](QMessageBox& box) {
        shownText = box.text();
        shownTitle = box.windowTitle();
        shownIcon = box.icon();
        box.accept();
    });
    const std::string printed = testing::internal::GetCapturedStderr();
    // The full text must appear somewhere in what was printed.
    EXPECT_NE(printed.find(text), std::string::npos) << printed;
    EXPECT_EQ(shownText.toStdString(), text);
    EXPECT_EQ(shownTitle, "Zarn");
    EXPECT_EQ(shownIcon, QMessageBox::Critical);
    // Like the dialog, the error path creates and destroys its own application.
    EXPECT_EQ(QApplication::instance(), nullptr);
}

// Clears the variables that name a display for the lifetime of the object.
class NoDisplay {
public:
    // Stores each variable's value, or nullopt when unset, then unsets it so that Qt finds no
    // platform or display to use.
    NoDisplay() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    // Restores only the variables that had a value; those that were unset before stay unset.
    ~NoDisplay() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name, value->c_str(), 1);
            }
        }
    }

private:
    static constexpr const char* kNames[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST(WithoutADisplay, TheErrorGoesToStandardErrorAndTheWindowsRefuseToOpen) {
    const NoDisplay noDisplay;
    testing::internal::CaptureStderr();
    // No callback is given; without a display no box can appear, but the text must still reach
    // standard error.
    ShowStartupError(TestArgc(), TestArgv(), "res118.pak is damaged");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("res118.pak is damaged"), std::string::npos);

    GameOptions options;
    // Without a display, both entry points must throw runtime_error and leave no application
    // behind.
    EXPECT_THROW(RunStartupDialog(TestArgc(), TestArgv(), options, ResourceSet()), std::runtime_error);
    EXPECT_THROW(RunArchiveBrowser(TestArgc(), TestArgv()), std::runtime_error);
    EXPECT_EQ(QApplication::instance(), nullptr);
}

}  // namespace
