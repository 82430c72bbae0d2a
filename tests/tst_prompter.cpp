// The real prompter: real message boxes, input boxes and save dialogs, answered
// the way a person would answer them.
#include "core/seams.h"
#include "filedialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

using namespace kv;
using kv::test::FileDialogAnswer;
using kv::test::FileNameBox;
using kv::test::TypeFileNameAndAccept;

// Registers the two enums with QVariant so QTest data columns can hold them and QFETCH can read
// them back; without this, addColumn<MsgButtons> would not compile.
Q_DECLARE_METATYPE(kv::MsgButtons)
Q_DECLARE_METATYPE(kv::MsgAnswer)

namespace {

// Polls until a top-level widget of type T is shown, then hands it to act (once).
template <class T>
QPointer<QTimer> WhenShown(std::function<void(T*)> act)
{
    // The timer has no parent. It frees itself with deleteLater once it has acted, and a caller
    // that must stop it early deletes it through the returned QPointer, which turns null once the
    // timer is gone.
    auto* timer = new QTimer;
    // Polling is needed because the prompter call made after arming blocks in the dialog's own
    // modal loop, and this timer keeps firing inside that nested loop until the dialog is up.
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* t = qobject_cast<T*>(w);
            // Widgets of type T that exist but are not yet shown are skipped, so act never runs on
            // a box that is still being built.
            if (!t || !t->isVisible()) continue;
            // Stopped before act runs, because clicks and key presses inside act can spin the
            // event loop, and a live timer could then act a second time on the same box.
            timer->stop();
            timer->deleteLater();
            act(t);
            return;
        }
    });
    // Started before the caller opens the dialog; the function returns at once and the work
    // happens later, on a timeout.
    timer->start();
    return timer;
}

} // namespace

// Every test arms WhenShown before calling prompter(), since each prompter call only returns after
// the armed action has answered the dialog; the lambdas capture locals by reference, which holds
// because those calls block.
class TestPrompter : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function, so prompter() reaches real widgets in every test.
    void init() { InstallRealServices(); }

    // Every button of every button set, the close box and Escape, give their own answer.
    void messageAnswers_data()
    {
        QTest::addColumn<MsgButtons>("buttons");
        QTest::addColumn<QString>("press"); // "button", "close" or "escape"
        QTest::addColumn<int>("button");    // the standard button pressed
        QTest::addColumn<MsgAnswer>("answer");
        // Rows that press the close box or Escape press no standard button, so their button column
        // is NoButton and is never read.
        const int none = QMessageBox::NoButton;
        QTest::newRow("OK: OK") << MsgButtons::Ok << "button" << int(QMessageBox::Ok) << MsgAnswer::Ok;
        // Closing a box or pressing Escape gives the answer of its cancelling choice: Ok when Ok
        // is the only button, Cancel when there is one, and No for Yes/No.
        QTest::newRow("OK: close box") << MsgButtons::Ok << "close" << none << MsgAnswer::Ok;
        QTest::newRow("OK: Escape") << MsgButtons::Ok << "escape" << none << MsgAnswer::Ok;
        QTest::newRow("OK/Cancel: OK") << MsgButtons::OkCancel << "button" << int(QMessageBox::Ok) << MsgAnswer::Ok;
        QTest::newRow("OK/Cancel: Cancel")
            << MsgButtons::OkCancel << "button" << int(QMessageBox::Cancel) << MsgAnswer::Cancel;
        QTest::newRow("OK/Cancel: close box") << MsgButtons::OkCancel << "close" << none << MsgAnswer::Cancel;
        QTest::newRow("OK/Cancel: Escape") << MsgButtons::OkCancel << "escape" << none << MsgAnswer::Cancel;
        QTest::newRow("Yes/No: Yes") << MsgButtons::YesNo << "button" << int(QMessageBox::Yes) << MsgAnswer::Yes;
        QTest::newRow("Yes/No: No") << MsgButtons::YesNo << "button" << int(QMessageBox::No) << MsgAnswer::No;
        QTest::newRow("Yes/No: close box") << MsgButtons::YesNo << "close" << none << MsgAnswer::No;
        QTest::newRow("Yes/No/Cancel: Yes")
            << MsgButtons::YesNoCancel << "button" << int(QMessageBox::Yes) << MsgAnswer::Yes;
        QTest::newRow("Yes/No/Cancel: No")
            << MsgButtons::YesNoCancel << "button" << int(QMessageBox::No) << MsgAnswer::No;
        QTest::newRow("Yes/No/Cancel: Cancel")
            << MsgButtons::YesNoCancel << "button" << int(QMessageBox::Cancel) << MsgAnswer::Cancel;
        QTest::newRow("Yes/No/Cancel: close box") << MsgButtons::YesNoCancel << "close" << none << MsgAnswer::Cancel;
    }
    // One row per way of leaving the box; it checks both the answer returned and the set of
    // standard buttons the box actually showed.
    void messageAnswers()
    {
        QFETCH(MsgButtons, buttons);
        QFETCH(QString, press);
        QFETCH(int, button);
        QFETCH(MsgAnswer, answer);
        QMessageBox::StandardButtons shownButtons;
        WhenShown<QMessageBox>([&](QMessageBox* box) {
            shownButtons = box->standardButtons();
            if (press == QLatin1String("close")) {
                box->close();
            } else if (press == QLatin1String("escape")) {
                QTest::keyClick(box, Qt::Key_Escape);
            } else if (QAbstractButton* b = box->button(QMessageBox::StandardButton(button))) {
                QTest::mouseClick(b, Qt::LeftButton);
            }
            // A box that refused to close is closed by its last button, which no row expects.
            if (box->isVisible()) box->buttons().constLast()->click();
        });
        // Returns only after the armed action has closed the box, so shownButtons has been filled
        // by then.
        const MsgAnswer got = prompter().message(QStringLiteral("Change Filter?"), QStringLiteral("text"), buttons);
        QCOMPARE(int(got), int(answer));
        // Built from the requested set alone, whichever button was pressed, so a box that shows an
        // extra or missing button fails every row of that set.
        const QMessageBox::StandardButtons expected =
            buttons == MsgButtons::Ok         ? QMessageBox::StandardButtons(QMessageBox::Ok)
            : buttons == MsgButtons::OkCancel ? QMessageBox::Ok | QMessageBox::Cancel
            : buttons == MsgButtons::YesNo    ? QMessageBox::Yes | QMessageBox::No
                                              : QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        QCOMPARE(shownButtons, expected);
    }

    // A box given no title shows the program's title; a given title, stored text and
    // markup show as written.
    void messageTitleAndText_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shownTitle");
        // A null title stands for no title; the box then shows the program's own name.
        QTest::newRow("untitled") << QString() << "Kestrava";
        QTest::newRow("own title") << "Backup Data?" << "Backup Data?";
    }
    void messageTitleAndText()
    {
        QFETCH(QString, title);
        QFETCH(QString, shownTitle);
        QString seenTitle, seenText;
        // Starts at AutoText, a value the check below rejects, so only a box that really reports
        // PlainText passes.
        Qt::TextFormat format = Qt::AutoText;
        WhenShown<QMessageBox>([&](QMessageBox* box) {
            seenTitle = box->windowTitle();
            seenText = box->text();
            format = box->textFormat();
            // The first button ends the box; only the seen title, text and format matter here.
            box->buttons().constFirst()->click();
        });
        // Bold tags and an ampersand: with plain text they appear literally, neither drawn as
        // markup nor taken as an entity.
        const QString text = QStringLiteral("<b>Grandma & Grandpa</b>");
        prompter().message(title, text);
        QCOMPARE(seenTitle, shownTitle);
        QCOMPARE(seenText, text);
        QCOMPARE(format, Qt::PlainText);
    }

    // Whatever the text, the box stays on the screen with its button; a text cut to
    // fit says so, and one that fits is shown whole.
    void messageNeverGrowsPastTheScreen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("cut");
        QString lines;
        // Each line is about twenty characters, so this text runs to several million characters,
        // far more than any screen holds.
        for (int i = 0; i < 300000; ++i) lines += QStringLiteral("\"entry %1.kvb\",\n").arg(i);
        QTest::newRow("300,000 lines") << lines << true;
        // A single word with no break point, so wrapping alone cannot keep the box narrow.
        QTest::newRow("one endless word") << QString(200000, QLatin1Char('w')) << true;
        // 22 characters times 3000 gives 66,000 characters of ordinary wrapping text, still too
        // tall to show whole.
        QTest::newRow("a long paragraph") << QStringLiteral("All work and no play. ").repeated(3000) << true;
        // Short lines with an empty one between them must come back unchanged, blank line
        // included.
        QTest::newRow("a few lines") << QStringLiteral("Line one.\nLine two.\n\nLine four.") << false;
        // Cut at whole characters: never half of one written in two units.
        for (int letters = 0; letters < 4; ++letters) {
            // Each emoji takes two UTF-16 units; zero to three leading letters shift every pair to
            // both even and odd offsets, so wherever the cut falls, some row cuts in the middle of
            // a pair.
            const QString before(letters, QLatin1Char('a'));
            QTest::addRow("%d letters and endless emoji", letters)
                << before + QStringLiteral("\U0001F600").repeated(100000) << true;
            // Three emoji and a blank make seven units a word, mixing break points between words
            // with pairs inside them.
            QTest::addRow("%d letters and emoji words", letters)
                << before + QStringLiteral("\U0001F600\U0001F600\U0001F600 ").repeated(20000) << true;
        }
        // 13 characters times 60 makes a 780-character path with no blanks; it is expected to fit
        // once it may wrap anywhere, so it must not be cut.
        QTest::newRow("a long path")
            << QStringLiteral("/home/parent/").repeated(60) +
                   QStringLiteral("Kestrava Data 7-4-2026.kvz cannot be restored.")
            << false;
    }
    void messageNeverGrowsPastTheScreen()
    {
        QFETCH(QString, text);
        QFETCH(bool, cut);
        QString shown;
        QRect frame, button, screen;
        WhenShown<QMessageBox>([&](QMessageBox* box) {
            shown = box->text();
            frame = box->frameGeometry();
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            // The button's rectangle is mapped to global coordinates so it can be compared with
            // the screen geometry, which is global too.
            button = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
            // The available geometry leaves out panels and task bars, so the box must fit the part
            // of the screen a window can use.
            screen = box->screen()->availableGeometry();
            ok->click();
        });
        QCOMPARE(int(prompter().message(QString(), text)), int(MsgAnswer::Ok));
        // On failure the message gives the frame size and the screen size, so the overflow can be
        // read straight from the log.
        QVERIFY2(frame.height() <= screen.height() && frame.width() <= screen.width(),
                 qPrintable(QStringLiteral("%1x%2 on %3x%4").arg(frame.width()).arg(frame.height())
                                .arg(screen.width()).arg(screen.height())));
        // Fitting in size is not enough: the Ok button itself must lie wholly on the screen, where
        // it can be clicked.
        QVERIFY(screen.contains(button));
        // Long words may break anywhere.
        shown.remove(QChar(0x200B));
        // A high surrogate passes only when a low surrogate follows it, and i then skips that low
        // half; a cut that split the last pair would leave a high surrogate with nothing after it,
        // and the failing index is reported.
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const bool high = shown.at(i).isHighSurrogate();
            const bool lowNext = i + 1 < shown.size() && shown.at(i + 1).isLowSurrogate();
            QVERIFY2(high == lowNext || (!high && !shown.at(i).isLowSurrogate()), qPrintable(QString::number(i)));
            if (high) ++i;
        }
        // A cut text is shorter and ends with a line break and an ellipsis; with those two
        // characters chopped off, what remains must be an exact prefix of the original.
        if (cut) {
            QVERIFY(shown.size() < text.size());
            QVERIFY(shown.endsWith(QStringLiteral("\n\u2026")));
            QVERIFY(text.startsWith(shown.chopped(2)));
        } else {
            // Compared after the zero-width spaces are removed, so break points the box inserts do
            // not count as changes.
            QCOMPARE(shown, text);
        }
    }

    // Accepting returns the typed text in place of the default; rejecting returns no value at all,
    // so Cancel stays distinct from an empty answer.
    void inputTitleAndAnswers()
    {
        QString seenTitle;
        WhenShown<QInputDialog>([&](QInputDialog* d) {
            seenTitle = d->windowTitle();
            d->setTextValue(QStringLiteral("typed"));
            d->accept();
        });
        // A null title again gives the program's name, as it does for message boxes.
        const auto typed = prompter().input(QString(), QStringLiteral("Name?"), QStringLiteral("default"));
        QCOMPARE(seenTitle, QStringLiteral("Kestrava"));
        QVERIFY(typed.has_value());
        QCOMPARE(*typed, QStringLiteral("typed"));

        // No text is set before rejecting; the empty optional below comes from the reject alone.
        WhenShown<QInputDialog>([](QInputDialog* d) { d->reject(); });
        QVERIFY(!prompter().input(QStringLiteral("Rename"), QStringLiteral("Name?")).has_value());
    }

    // The save dialog takes an existing file without asking: the program's own
    // overwrite question is the only one.
    void saveDialogAsksNothingAboutAnExistingFile()
    {
        // The directory and everything in it is removed when dir goes out of scope at the end of
        // the test.
        QTemporaryDir dir;
        const QString existing = dir.filePath(QStringLiteral("report.rtf"));
        {
            // Scoped so the file is closed and written to disk before the dialog looks in the
            // directory.
            QFile f(existing);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        bool dontConfirm = false;
        bool asked = false;
        QString proposed;
        QPointer<QTimer> watcher;
        // The callback gets the open save dialog and answers it; answered() below tells whether it
        // ever ran.
        FileDialogAnswer answer([&](QFileDialog& d) {
            // Read before anything is typed, so it records the option the prompter set when it
            // built the dialog.
            dontConfirm = d.testOption(QFileDialog::DontConfirmOverwrite);
            // The text proposed in the file-name box before typing: the given path's base name,
            // without its directory.
            proposed = FileNameBox(d)->text();
            // A question the dialog asks itself would appear while Save is pressed.
            watcher = WhenShown<QMessageBox>([&](QMessageBox* box) {
                asked = true;
                box->buttons().constFirst()->click();
            });
            // Types the name of the file made above, so accepting the dialog picks a file that
            // already exists.
            TypeFileNameAndAccept(d, QStringLiteral("report.rtf"));
        });
        // The suggested path has no extension; the filter names the only file type offered.
        const QString chosen =
            prompter().saveFile(QStringLiteral("Save Report"), dir.filePath(QStringLiteral("report")),
                                QStringLiteral("Rich Text (*.rtf)"));
        // If no question ever appeared, the watcher would go on polling into later tests; deleting
        // it through the QPointer does nothing when it has already fired and freed itself.
        delete watcher;
        QVERIFY(answer.answered());
        QCOMPARE(proposed, QStringLiteral("report"));
        QVERIFY(dontConfirm);
        QVERIFY(!asked);
        // The result is the full path of the existing file, so the typed name was joined to the
        // dialog's directory.
        QCOMPARE(chosen, existing);
    }
};

QTEST_MAIN(TestPrompter)
#include "tst_prompter.moc"
