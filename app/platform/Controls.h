#pragma once
// Small behaviours several pages share.
#include "store/Config.h"
#include "platform/Services.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;

namespace zelk {

class App;
class Page;

// Band boxes: a box that is not exactly eight blanks counts as worked.
void ShowWorkedBands(const std::vector<QLineEdit*>& boxes);    // worked boxes light green
void ShowUnworkedBands(const std::vector<QLineEdit*>& boxes);  // eight-blank boxes in the window-background colour

// The date typing aid of a box of MM-DD-YY (at most 8 characters) or MM-DD-YYYY (10). It acts on what is
// typed or pasted at the end of the text, or in place of the whole text: after the month's and the day's
// two digits it adds "-", a "-" typed just after that one adds nothing, and a whole date pasted as digits
// alone gets its dashes; a box of MM-DD-YY takes a whole date with a year of 2000-2099 as the year's last
// two digits (05-20-2015 gives 05-20-15), any other year stays as typed. A deletion, or an edit with text
// after it, is left as the user made it. The line breaks that end pasted text go first; what is typed or
// pasted into a box showing only blanks, or its hint, takes their place. The box holds at most 10
// characters, MM-DD-YY boxes so that a four-digit year can be typed out. The whole dates and blanks the
// pages set pass unchanged.
void AddDateTypingAid(QLineEdit* box, const QString& hint = {});

// The member page hand-over: the callsign into frmOneMember.Text1, its SEARCH pressed, the page shown.
// False when the member page cannot be opened.
bool HandOverToMemberPage(App& app, const QString& call);

// ZELK.CFG for a page that shows or uses its values: a missing file gives empty values; one that exists
// but cannot be read is said in a message naming it and the reason, and gives empty values too.
ConfigValues ConfigForPage(Page& page);

// The applicant's own details from ZELK.CFG into an application writer's name, call, number and address boxes.
void ShowApplicant(const ConfigValues& config, QLineEdit* name, QLineEdit* call, QLineEdit* number, QLineEdit* address);

// A caption in bold Arial of size points.
QLabel* BoldCaption(QLabel* label, double size);

// A decorative line drawn solid in a colour, thickness pixels wide.
QFrame* ColourRule(QFrame* line, int thickness, std::uint32_t bbggrr);

// A box whose text names a folder or file: a line break that reaches it (pasted, dropped, or in a name the
// file picker hands over) becomes a blank as it arrives, as OneLineQ makes it, so the box, the path taken
// from it and a message naming that path stay on one line; the breaks that end what arrived go, so a path
// copied with the end of its line still names its folder.
QLineEdit* PathBox(QLineEdit* box);

// What a path box names for its page.
enum class PathOf { File, Folder };

// Whether a path box names a path. One empty or of blanks alone names none: used as typed it would be the
// program folder itself, or a file or folder named by the blanks there. The page then says so, naming the
// box by its caption as the page shows it and ending with notDone (what was therefore not done), and the
// box takes the focus.
bool PathNamed(Page& page, QLineEdit* box, const QLabel* caption, PathOf what, const QString& notDone);

// A long action's progress repainted at most once every everyMs: a repaint costs more than the work
// between two. A loop asks Due(), sets its texts, then Paint()s.
class PaintThrottle {
public:
    explicit PaintThrottle(int everyMs = 100) : everyMs_(everyMs) { since_.start(); }
    bool Due() const { return since_.elapsed() >= everyMs_; }
    // Lets the page repaint (Page::LetPaint) and starts the wait again.
    void Paint();
    // Starts the wait again after a repaint made another way.
    void Restart() { since_.restart(); }

private:
    QElapsedTimer since_;
    int everyMs_;
};

// Prints lines in one font as one document.
PrintResult PrintLines(LinePrinter& printer, const QStringList& lines, const QString& font = QStringLiteral("Courier New"),
                       double size = 12, bool bold = false);

// Fills a list with lines of a fixed-pitch font in one step. Every row takes the size of the longest,
// so a list of a hundred thousand lines opens at once and scrolls sideways as far as its longest line.
void FillFixedPitchList(QListWidget* list, const QStringList& lines);

}  // namespace zelk
