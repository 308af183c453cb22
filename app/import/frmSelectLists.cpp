/*
 * Builds the roster update menu: a title, two notes, three coloured boxes of option buttons, and
 * EXIT under them. The blue box's option starts the downloader program from the program folder.
 * Each option of the red and green boxes opens one reader page by its registered name and then
 * closes this menu; an option stays disabled when the forms registry does not know its page. EXIT
 * shows frmZELKStart and closes this page, and Load clears every option's mark.
 */
#include "import/frmSelectLists.h"

#include "App.h"
#include "store/Files.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace zelk {

namespace {
// The page width, used both for the page size and for every control placed from the right edge, so
// the insets on the two sides match.
constexpr int Width = 11865;
constexpr const char* Downloader = "DIVERIZ.EXE";

// A box of thin lines in one colour: top, bottom, left, right.
void Box(std::initializer_list<QFrame*> lines, std::uint32_t colour)
{
    // Only the colour is set here: MakeLine has already placed each line, and each call passes the
    // four sides of one rectangle.
    for (QFrame* l : lines) SetForeColor(l, colour);
}
// The condensed face these lines were set in is rarely installed; the wider stand-in gets a size that
// keeps the whole line in view.
void FitToWidth(QLabel* label)
{
    QFont f = label->font();
    // Steps down by half a point until the text fits the label's width, never below 7 points: a
    // 12-point line that is still too wide at 7 is left at 7.
    while (f.pointSizeF() > 7 && QFontMetricsF(f).horizontalAdvance(label->text()) > label->width())
        f.setPointSizeF(f.pointSizeF() - 0.5);
    label->setFont(f);
}
}  // namespace

frmSelectLists::frmSelectLists(App& app) : Page(app, Name, QStringLiteral("SELECT ZELK LIST TO READ"), Width, 8070)
{
    Label1 = MakeLabel("Label1", QStringLiteral("Update ZELK data files"), 240, 120, Width - 480, 900);
    Label1->setFont(VbFont(QStringLiteral("Arial Black"), 36, true, true));
    Label1->setAlignment(Qt::AlignCenter);
    Line1 = MakeLine("Line1", 600, 1080, Width - 600, 1080);
    Line1->setLineWidth(4);
    // MakeLine places a line by its end points; its height is set here to the line width of 4.
    Line1->setGeometry(Line1->x(), Line1->y(), Line1->width(), 4);
    const QFont note = VbFont(QStringLiteral("Abadi MT Condensed"), 12, true);
    Label2 = MakeLabel("Label2",
                       QStringLiteral("Download and Save the files first - Then read the text-files to update the ZELK data files"),
                       240, 1200, Width - 480, 330);
    Label5 = MakeLabel("Label5",
                       QStringLiteral("Read only ZELKDATA.TXT - or - Read ZELKLIST.TXT and VALDORIANLIST.TXT and DESSANELIST.TXT"),
                       240, 1560, Width - 480, 330);
    for (QLabel* l : {Label2, Label5}) {
        l->setFont(note);
        l->setAlignment(Qt::AlignCenter);
        // Fitted after the font is set, since FitToWidth measures the text with the label's
        // current font.
        FitToWidth(l);
    }

    // First box (blue): the download.
    Label6 = MakeLabel("Label6", QStringLiteral(" DO THIS FIRST"), 600, 2040, 2400, 255);
    Label6->setFont(VbFont(QStringLiteral("MS Sans Serif"), 8.25, true, true));
    SetForeColor(Label6, Blue);
    Option3 = MakeOption("Option3", QStringLiteral("Download and Save all of the text files"), 840, 2340, 6600, 480);
    Option3->setFont(VbFont(QStringLiteral("Arial"), 15.75, true));
    Label3 = MakeLabel("Label3", QStringLiteral("ZELKDATA.TXT      VALDORIANLIST.TXT"), 7560, 2340, 3720, 240);
    Label4 = MakeLabel("Label4",
                       QStringLiteral("ZELKLIST.TXT        DESSANELIST.TXT                                       HALVERNLIST.TXT"),
                       7560, 2580, 3720, 480);
    // Label4 is twice Label3's height (480 against 240), and word wrap lets its padded file list
    // break onto the second line.
    Label4->setWordWrap(true);
    for (QLabel* l : {Label3, Label4}) l->setFont(VbFont(QStringLiteral("Arial"), 8.25, true));
    Box({MakeLine("Line2", 480, 2160, Width - 480, 2160), MakeLine("Line3", 480, 3120, Width - 480, 3120),
         MakeLine("Line4", 480, 2160, 480, 3120), MakeLine("Line5", Width - 480, 2160, Width - 480, 3120)},
        Blue);

    const QFont choice = VbFont(QStringLiteral("Arial"), 12, true);
    // Second box (red): the full data list.
    Label7 = MakeLabel("Label7", QStringLiteral(" FIRST CHOICE TO UPDATE YOUR FILES"), 600, 3360, 3600, 255);
    Label7->setFont(VbFont(QStringLiteral("MS Sans Serif"), 8.25, true, true));
    SetForeColor(Label7, Red);
    Option5 = MakeOption("Option5", QStringLiteral("Read zelkdata.txt and add new members and all dates to ZELK "), 840,
                         3660, Width - 1680, 420);
    Option5->setFont(choice);
    Box({MakeLine("Line6", 480, 3480, Width - 480, 3480), MakeLine("Line7", 480, 4260, Width - 480, 4260),
         MakeLine("Line8", 480, 3480, 480, 4260), MakeLine("Line9", Width - 480, 3480, Width - 480, 4260)},
        Red);

    // Third box (green): the roster list and the rank-date lists.
    Label8 = MakeLabel("Label8", QStringLiteral(" DO THIS IF YOU CANNOT READ ZELKDATA.TXT"), 600, 4500, 4200, 255);
    Label8->setFont(VbFont(QStringLiteral("MS Sans Serif"), 8.25, true, true));
    SetForeColor(Label8, Green);
    Option1 = MakeOption("Option1", QStringLiteral("Read ZELKLIST.TXT  and add only new members to ZELK "), 840, 4800,
                         Width - 1680, 420);
    Option2 = MakeOption("Option2", QStringLiteral("Read  VALDORIANLIST.TXT add Valdorian Start-Dates to ZELK"), 840, 5280,
                         Width - 1680, 420);
    Option4 = MakeOption("Option4", QStringLiteral("Read  DESSANELIST.TXT  and add Dessane Start-Dates to ZELK"), 840, 5760,
                         Width - 1680, 420);
    Option6 = MakeOption("Option6", QStringLiteral("Read  HALVERN.TXT and add Halvern Start-Dates to ZELK"), 840, 6240,
                         Width - 1680, 420);
    for (ActionOption* o : {Option1, Option2, Option4, Option6}) o->setFont(choice);
    Box({MakeLine("Line10", 480, 4620, Width - 480, 4620), MakeLine("Line11", 480, 6780, Width - 480, 6780),
         MakeLine("Line12", 480, 4620, 480, 6780), MakeLine("Line13", Width - 480, 4620, Width - 480, 6780)},
        Green);

    // Centred by halving the width left beside the button: (11865 - 1800) / 2 = 5032.
    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), (Width - 1800) / 2, 7020, 1800, 540);
    Command1->setFont(VbFont(QStringLiteral("Arial"), 12, true));
    SetCancelButton(Command1);

    // Each heading stands on its box's top line, over it, as a frame's title does.
    for (QLabel* heading : {Label6, Label7, Label8}) {
        // The width shrinks to the text, so the filled background covers only the stretch of the
        // top line behind the words.
        heading->resize(heading->sizeHint().width(), heading->height());
        heading->setAutoFillBackground(true);
        // Needed because the box lines were made after the headings and would otherwise be drawn
        // over them.
        heading->raise();
    }

    connect(Option3, &ActionOption::Chosen, this, &frmSelectLists::StartDownloader);
    // Each option is paired with the name of the page it opens. An option whose page the forms
    // registry does not know is disabled, so it cannot be chosen.
    const std::pair<ActionOption*, const char*> readers[] = {{Option5, "frmTextFileReader"},
                                                             {Option1, "frmZelkListReader"},
                                                             {Option2, "frmTextValdReader"},
                                                             {Option4, "frmTextDessReader"},
                                                             {Option6, "frmHalvernReadList"}};
    for (auto [option, name] : readers) {
        const QString page = QString::fromLatin1(name);
        option->setEnabled(app.forms().Known(page));
        // The page name is captured by value because the local QString ends with the loop.
        connect(option, &ActionOption::Chosen, this, [this, page] { OpenReader(page); });
    }
    // The start page is shown before this page closes.
    connect(Command1, &QPushButton::clicked, this, [this] {
        this->app().forms().Show(QStringLiteral("frmZELKStart"));
        close();
    });
}

void frmSelectLists::Load()
{
    // An ActionOption clears its own mark when clicked; this also clears any mark that is left
    // each time Load runs.
    for (ActionOption* o : {Option1, Option2, Option3, Option4, Option5, Option6}) o->setChecked(false);
}

void frmSelectLists::StartDownloader()
{
    // FindFile looks up the downloader's name in the program folder; the path it finds is checked
    // below before anything is started.
    const std::string path = FindFile(m().Folder(), Downloader);
    const QString program = QString::fromStdString(path);
    const QFileInfo info(program);
    // Checked before the executable test, so a missing file is reported as missing, not as one
    // that cannot be run.
    if (!info.isFile()) {
        messages().Show(QStringLiteral("The downloader %1 was not found in the program folder %2.")
                            .arg(QString::fromLatin1(Downloader), QString::fromStdString(m().Folder())),
                        Messages::Icon::Exclamation);
        return;
    }
    if (!info.isExecutable()) {
        messages().Show(QStringLiteral("The downloader %1 cannot be started: it is not marked as executable.").arg(program),
                        Messages::Icon::Exclamation);
        return;
    }
    QString error;
    // The launcher also gets the program folder. A false return comes with its reason in error,
    // which the message quotes.
    if (!services().launcher->Start(program, QString::fromStdString(m().Folder()), &error))
        messages().Show(QStringLiteral("The downloader %1 could not be started: %2").arg(program, error),
                        Messages::Icon::Exclamation);
}

void frmSelectLists::OpenReader(const QString& page)
{
    // The menu stays open when the reader page could not be shown, so another choice can be made.
    if (!app().forms().Show(page)) return;
    close();
}

}  // namespace zelk
