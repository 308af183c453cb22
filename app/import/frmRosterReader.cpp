/*
 * Holds the parts the member-list readers share: a throttled progress label, the failure message
 * for file errors, the empty-path check, and MemberListReaderPage, one page driven by a
 * MemberListReader record. The page's constructor takes its texts and defaults from that record.
 * AddMembers checks the path and runs reader_.run with callbacks for line numbers and the saving
 * phase. It then reports the number added, skipped lines and lost lines.
 */
#include "import/frmRosterReader.h"

#include "App.h"
#include "store/Files.h"
#include "import/MemberFileSet.h"
#include "import/RosterText.h"
#include "platform/Controls.h"
#include "platform/QtText.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

namespace zelk {

namespace {
constexpr int Width = 11640;
}

RosterProgressLabel::RosterProgressLabel(QLabel* label, int blanks, std::size_t every)
    : label_(label), blanks_(blanks), every_(every)
{
}

void RosterProgressLabel::Line(std::size_t n)
{
    // Shows n only on every every_-th line, and then only when the paint throttle is due; an
    // every_ of 0 or 1 passes all lines on to the throttle.
    if (every_ > 1 && n % every_ != 0) return;
    if (!paint_.Due()) return;
    // Pads with blanks_ spaces plus one more, so blanks_ 3 and n 300 give "    300".
    label_->setText(QString(blanks_, QLatin1Char(' ')) + QStringLiteral(" %1").arg(n));
    paint_.Paint();
}

void ShowRosterFailure(Messages& messages, const FileError& e)
{
    QString text = ErrorText(e) + QStringLiteral("\n\n");
    // Only an ImportWriteError with a non-empty written list names files. Any other FileError, or
    // one that wrote nothing, ends with the no-change line.
    if (const auto* w = dynamic_cast<const ImportWriteError*>(&e); w && !w->written().empty()) {
        QStringList names;
        for (const auto& path : w->written()) names << QString::fromStdString(path);
        text += QStringLiteral("Already written: ") + names.join(QStringLiteral(", "));
    } else {
        text += QStringLiteral("No member file was changed.");
    }
    messages.Show(text, Messages::Icon::Exclamation);
}

bool ListNamed(Messages& messages, const QString& path)
{
    // A path of only spaces counts as empty.
    if (!path.trimmed().isEmpty()) return true;
    messages.Show(QStringLiteral("No list file is named. Type its path or choose it with SEARCH.\n\nNo member file was changed."),
                  Messages::Icon::Exclamation);
    return false;
}

// The Page base is built before reader_, so reader.caption is read before reader is moved into
// reader_.
MemberListReaderPage::MemberListReaderPage(App& app, const char* name, MemberListReader reader)
    : Page(app, name, QString::fromLatin1(reader.caption), Width, 8400), reader_(std::move(reader))
{
    // The list's name in the program folder, shown both as where to save it and in the path box.
    const QString defaultPath = QString::fromStdString(JoinPath(m().Folder(), reader_.listName));
    Label1 = MakeLabel("Label1", QString::fromLatin1(reader_.title), 240, 120, Width - 480, 600);
    Label1->setFont(VbFont(QStringLiteral("Arial Black"), 18, true, true));
    SetForeColor(Label1, Red);
    Label11 = MakeLabel("Label11", QString::fromLatin1(reader_.fallback), 240, 840, Width - 480, 300);
    Label7 = MakeLabel("Label7", QString::fromLatin1(reader_.downloadLine), 240, 1200, 3600, 300);
    Text3 = MakeText("Text3", 3960, 1170, Width - 4920, 360);
    Text3->setText(QString::fromStdString(reader_.address));
    Text3->setReadOnly(true);
    Text3->setFont(VbFont(QStringLiteral("Arial"), 9.75, true));
    // This small button with a blank caption opens frmFileConverter.
    Command4 = MakeButton("Command4", QStringLiteral(" "), Width - 840, 1170, 360, 360);
    Label3 = MakeLabel("Label3", QString::fromLatin1(reader_.saveLine), 240, 1620, 5640, 300);
    // Where to save the list: a long program folder wraps or gets a smaller font rather than losing its end.
    Label10 = MakeLabel("Label10", defaultPath, 6000, 1620, Width - 6240, 420);
    Label10->setWordWrap(true);
    Label10->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label8 = MakeLabel("Label8",
                       QStringLiteral("Then run this routine to add new members to the database - Click ADD MBRS"), 240,
                       2040, Width - 480, 300);
    for (QLabel* l : {Label11, Label7, Label3, Label10, Label8}) l->setFont(VbFont(QStringLiteral("Arial"), 11.25, true));

    Label2 = MakeLabel("Label2", QString::fromLatin1(reader_.sourceHeading), 240, 2520, 6000, 300);
    Label2->setFont(VbFont(QStringLiteral("Arial"), 12, true));
    Text1 = PathBox(MakeText("Text1", 240, 2880, Width - 2760, 480));
    Text1->setText(defaultPath);
    Text1->setFont(VbFont(QStringLiteral("Arial"), 12, true));
    Command3 = MakeButton("Command3", QStringLiteral("&SEARCH"), Width - 2280, 2880, 2040, 480);
    Label4 = MakeLabel("Label4", QString::fromLatin1(reader_.description), 240, 3540, Width - 480, 900);
    Label4->setWordWrap(true);
    Label4->setFont(VbFont(QStringLiteral("Arial"), 12, true));
    SetForeColor(Label4, Red);

    Label6 = MakeLabel("Label6", QString(), 240, 4560, Width - 480, 720);
    Label6->setFont(VbFont(QStringLiteral("Arial"), 27.75, true));
    Label9 = MakeLabel("Label9", QString(), 240, 5340, Width - 480, 480);
    Label5 = MakeLabel("Label5", QString(), 240, 5880, Width - 480, 480);
    for (QLabel* l : {Label6, Label9, Label5}) {
        l->setAlignment(Qt::AlignCenter);
        SetForeColor(l, Blue);
    }
    for (QLabel* l : {Label9, Label5}) l->setFont(VbFont(QStringLiteral("Arial"), 15.75, true));

    Command2 = MakeButton("Command2", QStringLiteral("&ADD MBRS"), 1800, 6720, 3000, 720);
    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), Width - 4800, 6720, 3000, 720);
    for (QPushButton* b : {Command2, Command3, Command1}) b->setFont(VbFont(QStringLiteral("Arial"), 15.75, true));
    SetBackColor(Command2, LightGreen);
    SetBackColor(Command3, LightYellow);
    SetBackColor(Command1, LightRed);
    SetCancelButton(Command1);

    connect(Command2, &QPushButton::clicked, this, &MemberListReaderPage::AddMembers);
    connect(Command3, &QPushButton::clicked, this, [this] {
        m().CallerCode = reader_.callerCode;
        this->app().forms().Show(QStringLiteral("frmFileFinder"));
    });
    connect(Command4, &QPushButton::clicked, this, [this] { this->app().forms().Show(QStringLiteral("frmFileConverter")); });
    // EXIT goes to the page named in the record's exitTo, then closes this one.
    connect(Command1, &QPushButton::clicked, this, [this] {
        this->app().forms().Show(QString::fromLatin1(reader_.exitTo));
        close();
    });
}

void MemberListReaderPage::AddMembers()
{
    if (!ListNamed(messages(), Text1->text())) return;
    // ListPath gets the program folder, the typed text and the expected list name.
    const std::string list = ListPath(m().Folder(), Text1->text().toStdString(), reader_.listName);
    long added = 0;
    Skipped skipped;
    // lost is filled through a pointer in the progress record; a non-zero value adds a second
    // paragraph to the final message.
    long lost = 0;
    {
        BusyScope busy(*this);
        Label6->setText(QStringLiteral("<<< WORKING >>>"));
        Label9->setText(QStringLiteral("ADDING TO DATABASE"));
        LetPaint();
        // Built with two arguments, so every_ takes its declared default.
        RosterProgressLabel progressLabel(Label5, reader_.progressBlanks);
        RosterRunProgress progress;
        progress.line = [&](std::size_t n) { progressLabel.Line(n); };
        progress.skipped = &skipped;
        progress.lostLines = &lost;
        // When the saving callback runs, Label9 changes its text and Label5's line count is
        // blanked.
        progress.saving = [this] {
            Label9->setText(QStringLiteral("    SAVING THE FILES"));
            Label5->setText(QStringLiteral(" "));
            LetPaint();
        };
        // A FileError leaves added at zero and shows the failure instead of the done line.
        try {
            added = reader_.run(m().Folder(), list, progress);
        } catch (const FileError& e) {
            Label6->setText(QStringLiteral(" "));
            Label9->clear();
            Label5->clear();
            ShowRosterFailure(messages(), e);
            return;
        }
    }
    Label6->setText(QStringLiteral(" "));
    // E.g. 12 added shows "DONE. . . .  12 MBRS ADDED. Click EXIT".
    Label5->setText(QStringLiteral("DONE. . . .  %1 MBRS ADDED. Click EXIT").arg(added));
    Label9->setText(QStringLiteral("  "));
    // The report joins the skipped text and the lost-line text with a blank line. Either may be
    // missing, and with neither no message opens.
    std::string told = skipped.empty() ? std::string() : skipped.Text("list line", "list lines") + ".";
    if (lost) told += (told.empty() ? "" : "\n\n") + LostText(lost, "list line", "list lines");
    if (!told.empty()) messages().Show(ToQ(told), Messages::Icon::Information);
}

}  // namespace zelk
