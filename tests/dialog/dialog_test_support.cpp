/*
 * Shared helpers for the dialog tests. QtAppTest gives each test a fresh QApplication, built from
 * argument storage that outlives it. Card bitmaps are drawn in memory and packed into a deck
 * archive inside a temporary directory; DeckArchiveTest writes that archive and loads it into a
 * ResourceSet before each test. The remaining helpers compare two GameOptions field by field, list
 * focusable controls that lack an accessible name or description, and send a key press to
 * whichever widget holds the focus.
 */
#include <gtest/gtest.h>

#include "dialog_test_support.h"

#include <QAccessible>
#include <QBuffer>
#include <QImage>
#include <QTest>

#include "archive/pak_archive.h"
#include "dialog/startup_dialog_preview.h"

// Static because QApplication keeps references to argc and argv for its whole life; locals would
// dangle once this function returned.
int& TestArgc() {
    static int argc = 1;
    return argc;
}

char** TestArgv() {
    static char name[] = "dialog_test";
    static char* argv[] = {name, nullptr};
    return argv;
}

void QtAppTest::SetUp() {
    // One application per test; TearDown destroys it so the next test can create its own, since Qt
    // allows only one at a time.
    app_ = std::make_unique<QApplication>(TestArgc(), TestArgv());
}

void QtAppTest::TearDown() {
    app_.reset();
}

std::vector<uint8_t> MakeCardBmp(const QColor& colour) {
    // 99 by 153 pixels, with a 4-pixel magenta border left round the coloured face.
    QImage card(99, 153, QImage::Format_RGB32);
    card.fill(QColor(255, 0, 255));
    for (int y = 4; y < card.height() - 4; ++y) {
        for (int x = 4; x < card.width() - 4; ++x) {
            card.setPixelColor(x, y, colour);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Qt's BMP writer encodes the card; its bytes become an archive entry's data.
    card.save(&buffer, "BMP");
    return {bytes.begin(), bytes.end()};
}

std::vector<PakInput> MakeDeckEntries() {
    std::vector<PakInput> entries;
    for (const std::string& name : PreviewCardNames()) {
        // Two decks per preview card name, told apart by prefix and colour, red for one and blue
        // for the other, so a test can see which deck a preview drew from.
        entries.push_back({"Xoya2_" + name, MakeCardBmp(QColor(220, 20, 20))});
        entries.push_back({"Xoyal_" + name, MakeCardBmp(QColor(20, 20, 220))});
    }
    return entries;
}

std::string WriteArchive(const QTemporaryDir& dir, const std::string& name,
                         const std::vector<PakInput>& entries) {
    // The archive lies inside dir, so it goes when that temporary directory does.
    const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
    WritePak(path, entries);
    return path;
}

void ExpectSameOptions(const GameOptions& actual, const GameOptions& expected) {
    // One EXPECT_EQ per field, so a failure names every field that differs rather than stopping at
    // the first.
    EXPECT_EQ(actual.PakFileName, expected.PakFileName);
    EXPECT_EQ(actual.DeckName, expected.DeckName);
    EXPECT_EQ(actual.Resolution, expected.Resolution);
    EXPECT_EQ(actual.ScreenWidth, expected.ScreenWidth);
    EXPECT_EQ(actual.ScreenHeight, expected.ScreenHeight);
    EXPECT_EQ(actual.UseVidMem, expected.UseVidMem);
    EXPECT_EQ(actual.FullScreen, expected.FullScreen);
    EXPECT_EQ(actual.SevenOfHeartsLead, expected.SevenOfHeartsLead);
    EXPECT_EQ(actual.Partnership, expected.Partnership);
    EXPECT_EQ(actual.Animation, expected.Animation);
    EXPECT_EQ(actual.DealOnByItself, expected.DealOnByItself);
    EXPECT_EQ(actual.PortugueseRules, expected.PortugueseRules);
    EXPECT_EQ(actual.DealPacketSize, expected.DealPacketSize);
    EXPECT_EQ(actual.Players, expected.Players);
}

QStringList ControlsWithoutWords(const QWidget& window) {
    QStringList missing;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // Only visible controls reached by Tab and belonging to this very window are checked;
        // widgets of other windows are skipped.
        if (!widget->isVisible() || (widget->focusPolicy() & Qt::TabFocus) == 0 ||
            widget->window() != &window) {
            continue;
        }
        // Class and object name lead each message, so a failure shows which control lacks its
        // text.
        const QString who = QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') +
                            widget->objectName() + QStringLiteral(": ");
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        if (face == nullptr) {
            missing << who + QStringLiteral("no accessible interface");
            continue;
        }
        if (face->text(QAccessible::Name).trimmed().isEmpty()) {
            missing << who + QStringLiteral("no name");
        }
        // A row of tabs has no description of its own in Qt: each tab has its own (its tip).
        const bool tabRow = face->role() == QAccessible::PageTabList;
        // Runs only for a tab row: every child that is a tab must carry a description.
        for (int i = 0; tabRow && i < face->childCount(); ++i) {
            QAccessibleInterface* tab = face->child(i);
            if (tab->role() == QAccessible::PageTab &&
                tab->text(QAccessible::Description).trimmed().isEmpty()) {
                missing << who + QStringLiteral("no description for the tab ") + tab->text(QAccessible::Name);
            }
        }
        // Any control that is not a tab row needs a description of its own.
        if (!tabRow && face->text(QAccessible::Description).trimmed().isEmpty()) {
            missing << who + QStringLiteral("no description");
        }
    }
    return missing;
}

void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* focus = QApplication::focusWidget();
    // On failure the ASSERT returns from this function, so no key is sent when nothing has the
    // focus.
    ASSERT_NE(focus, nullptr) << "no widget has the keyboard focus";
    QTest::keyClick(focus, key, modifiers);
}

void DeckArchiveTest::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    PakArchive archive;
    // The archive takes the default pak file name of GameOptions before it is opened and loaded.
    archive.OpenQ2Pak(WriteArchive(dir_, "res118.pak", MakeDeckEntries()));
    resources_ = ResourceSet::FromArchive(archive);
}
