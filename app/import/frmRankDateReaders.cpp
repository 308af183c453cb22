/*
 * Builds one reader page shared by the Valdorian, Dessane and Halvern rank-date lists, and runs
 * ReadRankDates on the chosen list file. A three-row table of PageFacts supplies every text,
 * control name, colour, font size and caller code that differs between the pages, and FactsFor
 * picks the row for the page's list. The constructor lays out download instructions, a path box
 * that defaults to the list's name in the program folder, and status and counter labels. AddDates
 * checks the path and runs the reader with a throttled line callback. It then reports either the
 * failure or a done text plus any skipped lines.
 */
#include "import/frmRankDateReaders.h"

#include "App.h"
#include "store/Files.h"
#include "import/RosterText.h"
#include "import/frmRosterReader.h"
#include "platform/QtText.h"
#include "platform/Controls.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zelk {

namespace {

// Page width, also used for layout: most controls sit at 240 and span Width - 480, leaving 240 on
// each side.
constexpr int Width = 11640;

// What differs between the three pages: captions, texts, control names, colours and codes.
struct PageFacts {
    const char* caption;
    const char* subtitle;
    const char* downloadLine;
    const char* path;
    // The fields ending in Name are object names given to controls; the same slot is named
    // differently per page, e.g. Label8 or Label4 for the save line.
    const char* saveName;
    const char* saveLine;
    const char* runName;
    const char* runLine;
    const char* headingName;
    const char* heading;
    const char* descriptionName;
    const char* description;
    const char* statusName;
    const char* counterName;
    const char* runCaption;
    const char* doneText;
    // Colours in order: the two title labels, the rule line, the description and the status pair.
    std::uint32_t titleColour, ruleColour, descriptionColour, statusColour;
    double statusSize;
    // Stored in CallerCode before frmFileFinder opens: 6, 9 or 14, by row.
    int callerCode;
    // Only the Valdorian row sets this, so only that page makes EXIT its cancel button.
    bool escExits;
};

const PageFacts& FactsFor(RankList list)
{
    static const PageFacts facts[] = {
        {"READ VALDORIAN LIST - Add Valdorian Start-Dates", "VALDORIANLIST.TXT to ZELKDBx.TXT",
         "Download VALDORIANLIST.TXT from:", "/valdorianlist.txt", "Label8",
         "Next save VALDORIANLIST.TXT into the ZELK Folder at:", "Label9",
         "Then run this routine to add new Valdorians to the database - Click ADD DATES", "Label6",
         "SOURCE LOCATION    (VALDORIANLIST.TXT FILE)", "Label4",
         "READS VALDORIANLIST.TXT FILE,  GETS THE VALDORIAN  START-DATES THEN  ADDS THESE DATES TO  THE ZELKDBx.TXT FILES ",
         "Label5", "Label7", "ADD &DATES", "  Done...Click EXIT", Red, Blue, Blue, Red, 21.75, 6, true},
        {"Read DESSANELIST.TXT", "DESSANELIST.TXT  TO  ZELKDBx.TXT ", "Download DESSANELIST.TXT from:",
         "/dessanelist.txt", "Label4", "Next save DESSANELIST.TXT into the ZELK folder at:", "Label5",
         "Then run this routine to add new Dessane dates to the database - click ADD DATES", "Label7",
         "SOURCE LOCATION   (DESSANELIST.TXT )", "Label6",
         "Reads DESSANELIST.TXT file, gets the Dessane start-dates then adds these dates to the ZELKDBx.TXT data files.",
         "Label8", "Label9", "&ADD DATES", "Done......Click EXIT", Blue, Red, Red, Blue, 20.25, 9, false},
        {"Read halvernlist.txt", "HALVERN.TXT  TO  ZELKDBx.TXT ", "Download HALVERNLIST.TXT from:", "/halvern.txt",
         "Label4", "Next save HALVERNLIST.TXT into the ZELK folder at:", "Label5",
         "Then run this routine to add new Halvern dates to the database - click ADD DATES", "Label7",
         "SOURCE LOCATION   (HALVERN.TXT )", "Label6",
         "Reads HALVERNLIST.TXT file, gets the Halvern start-dates then adds these dates to the ZELKDBx.TXT data files.",
         "Label8", "Label9", "&ADD DATES", "Done......Click EXIT", Green, Red, Red, Blue, 20.25, 14, false},
    };
    // Indexes by the enum's integer value, so RankList must convert to 0, 1 and 2 in row order;
    // any other value would fall outside the three rows.
    return facts[static_cast<int>(list)];
}

}  // namespace

RankDateReaderPage::RankDateReaderPage(App& app, const char* name, RankList list)
    : Page(app, name, QString::fromLatin1(FactsFor(list).caption), Width, 9360), list_(list)
{
    const PageFacts& f = FactsFor(list);
    // The default path joins the list's file name, taken from FactsOf rather than this table, to
    // the program folder. It fills both Label11 and Text2.
    const QString defaultPath = QString::fromStdString(JoinPath(m().Folder(), FactsOf(list).listName));
    Label1 = MakeLabel("Label1", QStringLiteral("TEXT FILE READER"), 240, 60, Width - 480, 900);
    Label1->setFont(VbFont(QStringLiteral("Arial Black"), 36, true, true));
    Label2 = MakeLabel("Label2", QString::fromLatin1(f.subtitle), 240, 960, Width - 480, 660);
    Label2->setFont(VbFont(QStringLiteral("Arial Black"), 26.25, true, true));
    for (QLabel* l : {Label1, Label2}) {
        l->setAlignment(Qt::AlignCenter);
        SetForeColor(l, f.titleColour);
    }
    Line1 = MakeLine("Line1", 600, 1680, Width - 600, 1680);
    Line1->setLineWidth(4);
    // Height is set to 4 so the frame is exactly as tall as the line width set above.
    Line1->setGeometry(Line1->x(), Line1->y(), Line1->width(), 4);
    SetForeColor(Line1, f.ruleColour);

    const QFont instruction = VbFont(QStringLiteral("Arial"), 11.25, true);
    Label12 = MakeLabel("Label12",
                        QStringLiteral("If the auto - Download and Save All The Text-files   did not work do this:"), 240,
                        1800, Width - 480, 300);
    Label3 = MakeLabel("Label3", QString::fromLatin1(f.downloadLine), 240, 2160, 4200, 300);
    Text1 = MakeText("Text1", 4560, 2130, Width - 4800, 390);
    // DownloadAddress is given the row's path, e.g. /halvern.txt on the Halvern page.
    Text1->setText(QString::fromStdString(DownloadAddress(f.path)));
    Text1->setReadOnly(true);
    Text1->setFont(VbFont(QStringLiteral("Arial"), 14.25, true));
    SaveLine = MakeLabel(f.saveName, QString::fromLatin1(f.saveLine), 240, 2640, 6240, 300);
    // Where to save the list: a long program folder wraps or gets a smaller font rather than losing its end.
    Label11 = MakeLabel("Label11", defaultPath, 6600, 2640, Width - 6840, 360);
    Label11->setWordWrap(true);
    Label11->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    RunLine = MakeLabel(f.runName, QString::fromLatin1(f.runLine), 240, 3000, Width - 480, 300);
    for (QLabel* l : {Label12, Label3, SaveLine, Label11, RunLine}) l->setFont(instruction);

    PathHeading = MakeLabel(f.headingName, QString::fromLatin1(f.heading), 240, 3480, 7200, 300);
    PathHeading->setFont(VbFont(QStringLiteral("Arial"), 12, true));
    Text2 = PathBox(MakeText("Text2", 240, 3840, Width - 2760, 540));
    Text2->setText(defaultPath);
    Text2->setFont(VbFont(QStringLiteral("Arial"), 18, true));
    Command3 = MakeButton("Command3", QStringLiteral("&SEARCH"), Width - 2280, 3840, 2040, 540);
    Description = MakeLabel(f.descriptionName, QString::fromLatin1(f.description), 240, 4560, Width - 480, 1080);
    Description->setWordWrap(true);
    Description->setFont(VbFont(QStringLiteral("Arial"), 15.75, true));
    SetForeColor(Description, f.descriptionColour);

    Status = MakeLabel(f.statusName, QString(), 240, 5760, Width - 480, 600);
    Status->setFont(VbFont(QStringLiteral("Arial"), f.statusSize, true));
    Counter = MakeLabel(f.counterName, QString(), 240, 6420, Width - 480, 600);
    Counter->setFont(VbFont(QStringLiteral("Arial"), 20.25, true));
    for (QLabel* l : {Status, Counter}) {
        l->setAlignment(Qt::AlignCenter);
        SetForeColor(l, f.statusColour);
    }

    Command2 = MakeButton("Command2", QString::fromLatin1(f.runCaption), 1200, 7560, 3000, 840);
    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), Width - 4200, 7560, 3000, 840);
    for (QPushButton* b : {Command2, Command3, Command1}) b->setFont(VbFont(QStringLiteral("Arial"), 15.75, true));
    SetBackColor(Command2, LightGreen);
    SetBackColor(Command3, LightYellow);
    SetBackColor(Command1, LightRed);
    if (f.escExits) SetCancelButton(Command1);

    connect(Command2, &QPushButton::clicked, this, &RankDateReaderPage::AddDates);
    // The code is copied into the lambda, so a click does not look up the table again.
    connect(Command3, &QPushButton::clicked, this, [this, code = f.callerCode] {
        m().CallerCode = code;
        this->app().forms().Show(QStringLiteral("frmFileFinder"));
    });
    // EXIT returns to frmSelectLists before closing this page.
    connect(Command1, &QPushButton::clicked, this, [this] {
        this->app().forms().Show(QStringLiteral("frmSelectLists"));
        close();
    });
}

void RankDateReaderPage::AddDates()
{
    const PageFacts& f = FactsFor(list_);
    // A blank or spaces-only path stops here with a message, before any file is read.
    if (!ListNamed(messages(), Text2->text())) return;
    const std::string path = ListPath(m().Folder(), Text2->text().toStdString(), FactsOf(list_).listName);
    // lastLine keeps the last line number seen even when the throttle skips the repaint, so the
    // final count is exact.
    std::size_t lastLine = 0;
    Skipped skipped;
    {
        BusyScope busy(*this);
        Status->setText(QStringLiteral("<<< WORKING >>>"));
        LetPaint();
        PaintThrottle paint;
        RosterRunProgress progress;
        progress.skipped = &skipped;
        progress.line = [&](std::size_t n) {
            lastLine = n;
            // A repaint per line would cost more than the line.
            if (!paint.Due()) return;
            Counter->setText(QStringLiteral(" %1").arg(n));
            paint.Paint();
        };
        // On FileError the labels are cleared and ShowRosterFailure reports it; neither the done
        // text nor the skipped report is shown.
        try {
            ReadRankDates(m().Folder(), path, list_, progress);
        } catch (const FileError& e) {
            Status->clear();
            Counter->clear();
            ShowRosterFailure(messages(), e);
            return;
        }
    }
    // Halvern, or a run that saw no line, leaves a single space; otherwise the last line shows,
    // e.g. 1234 as " 1234".
    Counter->setText(list_ == RankList::Halvern || lastLine == 0 ? QStringLiteral(" ") : QStringLiteral(" %1").arg(lastLine));
    Status->setText(QString::fromLatin1(f.doneText));
    // Skipped lines are reported after the done text, as one information message.
    if (!skipped.empty())
        messages().Show(ToQ(skipped.Text("list line", "list lines") + "."), Messages::Icon::Information);
}

}  // namespace zelk
