#pragma once
// Small shared helpers without state: paths, dates, fonts, button colours, sounds,
// links, centring and text margins.
#include <QDate>
#include <QEvent>
#include <QString>

class QWidget;
class QUrl;

namespace kv {

// Pixels for a length in twips at the desktop's logical DPI (15 twips a pixel at 96).
int TwipsToPixels(int twips);
int PixelsToTwips(int pixels);

// The folder the program runs from, with no trailing separator.
QString ProgramFolder();
// A shipped file beside the program.
QString ProgramFile(const QString& name);

QString GetMyDocumentsPath();      // the documents folder, or the home folder
QString GetTempFolder();           // this run's private temporary folder, with trailing '/'; empty on failure
QString GetFileBaseName(const QString& path);
QString GetFolderOfPath(const QString& path);
QDate LastDayOfMonth(const QDate& d);
// The days the calendar shows, and so the range of the date fields whose days it shows.
inline const QDate FirstCalendarDay(1950, 1, 1);
inline const QDate LastCalendarDay(2049, 12, 31);
bool IsSmallFonts();
QString GetOSVersion();
void ApplyFormBackColors(QWidget* window);
bool PlayWav(const QString& path);
// Plays the click sound, then opens a web or mail link (http, https, mailto only).
void OpenWithClick(const QString& target);
// The link a target opens, or an invalid URL when it is not an http, https or mailto link.
QUrl SafeLink(const QString& target);
void CenterFormOn(QWidget* form, const QWidget* other);
// What a person does to a window (clicks, keys, wheel, touch, drops): what the
// report's and the hand-off's waits keep from reaching the windows they hold.
bool IsUserInputEvent(QEvent::Type t);
// The inner left or right margin of a line box, a combo box's line box, or a
// rich or plain multi-line box, in pixels beside the box's own padding; any
// other control is left as it is.
void SetLeftMargin(QWidget* edit, int pixels);
void SetRightMargin(QWidget* edit, int pixels);
// Stored text as the caption of a button, option, check box, group box, tab or
// menu item: every "&" doubled, so it shows as typed and makes no shortcut.
QString CaptionFromStored(const QString& stored);
// A name from outside (an archive's entry, a table in a file) as a message shows
// it: line breaks, tabs and the other control and format characters (a
// right-to-left mark) written as escapes ("\\n", "\\u200F"), so the name can
// neither break the message into lines nor turn its text around.
QString VisibleName(const QString& name);
// The text with every before (not empty) replaced by after, in one pass over the
// text. QString::replace moves the rest of the text again for every thousand
// matches, which on a text of megabytes with a line break every line costs
// seconds.
QString ReplacedAll(const QString& text, QStringView before, QStringView after);
// The first units UTF-16 units of text, one fewer where the last would be the
// first half of a surrogate pair: a cut never keeps half a character.
QString LeftWholeCharacters(const QString& text, qsizetype units);
// The start of a stored text, as much as one place on screen (a grid cell, a day
// line, a caption) can ever show: a longer text is cut at a whole character and
// ends with "…". Such places measure and lay out only this, however long
// the stored text is; the record keeps the whole text.
constexpr qsizetype ShownTextLimit = 4096;
QString ShownStart(const QString& text);
// The same for a place that draws one line (a label, a combo or list item, a
// caption, a menu entry): a stored text's line breaks show as blanks, CR LF as
// one, so a name brought in with a break neither grows its control into many
// lines nor shows two clipped half-lines.
QString ShownLine(const QString& text);
// A text with its breaks as blanks, CR LF as one: how a line box takes a
// pasted text.
QString BreaksAsBlanks(const QString& text);
// The text without the halves of characters that have lost their other half: a
// lone surrogate is stored by the data file as bytes that are no UTF-8 text.
QString WithoutLoneHalves(const QString& text);
// The widest a control or menu that grows with the start of a stored text it
// shows may become: half the screen. A shown start holds thousands of
// characters; past this the control clips it instead of pushing its dialog or
// menu over the screen's edge.
int StoredTextWidthLimit();

} // namespace kv
