/*
 * Creates the DX QSO award application as a text file. Load fills the applicant boxes from the
 * configuration and proposes a default path in the folder. CREATE FILE checks the path and runs
 * the QSO count with progress in three labels. It then builds the whole text and writes it in one
 * atomic step. The call captured at Load decides which contacts are counted, while the boxes only
 * supply the identity written into the file.
 */
#include "awards/dx/frmDXQSOApplicat.h"

#include "App.h"
#include "awards/dx/frmDXQsoRun.h"
#include "store/Files.h"
#include "store/TextFiles.h"
#include "platform/Controls.h"
#include "platform/QtText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zelk {

namespace {
constexpr int Width = 11880;
}  // namespace

frmDXQSOApplicat::frmDXQSOApplicat(App& app) : Page(app, Name, QStringLiteral("DX QSO AWARD"), Width, 7800)
{
    setFont(VbFont(QStringLiteral("Arial"), 12, true));

    Label1 = MakeLabel("Label1", QStringLiteral("CREATE THE ZELK DX QSO"), 0, 0, Width, 600);
    Label8 = MakeLabel("Label8", QStringLiteral("AWARD APPLICATION"), 0, 600, Width, 600);
    for (QLabel* l : {Label1, Label8}) {
        l->setFont(VbFont(QStringLiteral("Arial Black"), 24, true, true));
        l->setAlignment(Qt::AlignCenter);
        SetForeColor(l, Red);
    }

    const QFont boxFont = VbFont(QStringLiteral("Arial"), 15.75, true);
    // Each field is a label 270 high with its box 480 high right below: YOUR NAME has its label at
    // 1320 and its box from 1590 to 2070, and the next row starts at 2160.
    auto field = [&](const char* label, const char* caption, QLabel*& l, const char* box, QLineEdit*& t, int left,
                     int top, int width) {
        l = MakeLabel(label, QString::fromLatin1(caption), left, top, width, 270);
        t = MakeText(box, left, top + 270, width, 480);
        t->setFont(boxFont);
        SetForeColor(t, Blue);
    };
    field("Label2", "YOUR NAME", Label2, "Text1", Text1, 240, 1320, 4200);
    field("Label3", "YOUR CALLSIGN", Label3, "Text2", Text2, 4680, 1320, 3000);
    field("Label4", "YOUR ZELK#", Label4, "Text3", Text3, 7920, 1320, 3720);
    field("Label5", "YOUR ADDRESS", Label5, "Text4", Text4, 240, 2160, 11400);
    field("Label6", "FILE NAME  AND  PATH FOR YOUR TEXT-FILE APPLICATION", Label6, "Text5", Text5, 240, 3000, 11400);
    PathBox(Text5);

    Label7 = MakeLabel("Label7",
                       QStringLiteral("This will create an e-mailable text-file which can be used as your application "
                                      "for this award.  Attach this file to an e-mail to the adjudicator."),
                       240, 4020, Width - 480, 1200);
    Label7->setWordWrap(true);
    Label7->setAlignment(Qt::AlignCenter);

    Command2 = MakeButton("Command2", QStringLiteral("&CREATE FILE"), 240, 6600, 2640, 720);
    SetBackColor(Command2, PaleGreen);
    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), Width - 2160, 6600, 1920, 720);
    SetBackColor(Command1, PaleRed);
    for (QPushButton* b : {Command1, Command2}) b->setFont(VbFont(QStringLiteral("Arial"), 14.25, true));
    SetCancelButton(Command1);
    connect(Command2, &QPushButton::clicked, this, &frmDXQSOApplicat::CreateFile);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);

    Label9 = MakeLabel("Label9", QStringLiteral(" "), 3000, 6720, 2040, 480);
    Label10 = MakeLabel("Label10", QStringLiteral(" "), 5100, 6720, 2400, 480);
    Label11 = MakeLabel("Label11", QStringLiteral(" "), 7560, 6720, 1920, 480);
    for (QLabel* l : {Label9, Label10, Label11}) {
        l->setFont(VbFont(QStringLiteral("Arial"), 15.75, true));
        SetForeColor(l, Red);
    }
}

void frmDXQSOApplicat::Load()
{
    const ConfigValues config = ConfigForPage(*this);
    myCall_ = config.MyCall;
    ShowApplicant(config, Text1, Text2, Text3, Text4);
    Text5->setText(QString::fromStdString(JoinPath(m().Folder(), DxQsoFileName(config.MyCall))));
}

void frmDXQSOApplicat::CreateFile()
{
    // Stops before any work when PathNamed rejects the typed path.
    if (!PathNamed(*this, Text5, Label6, PathOf::File, QStringLiteral("The application was not written."))) return;
    // The applicant is taken from the boxes before the run, so edits made during the run are not
    // used.
    const DxApplicant applicant{FromQ(OneLineQ(Text1->text())), FromQ(OneLineQ(Text2->text())),
                                FromQ(OneLineQ(Text3->text())), FromQ(OneLineQ(Text4->text()))};
    // Kept as typed; TypedPath resolves it against the folder only after the run succeeds.
    const std::string typed = Text5->text().toStdString();
    // Label9 stays on WORKING for the whole run, while Label10 and Label11 show the progress.
    Label9->setText(QStringLiteral("WORKING:"));
    std::optional<DxQsoLines> list;
    {
        // The busy scope ends at the closing brace, so the page is no longer busy when the
        // messages below appear.
        BusyScope busy(*this);
        // The callback lets repaints happen during the run, so the progress labels update.
        list = RunDxQsos(*this, myCall_, DxQsoLayout::Application, Label10, Label11, [] { LetPaint(); });
    }
    auto clear = [this] {
        for (QLabel* l : {Label9, Label10, Label11}) l->setText(QStringLiteral(" "));
    };
    // A run that returns nothing clears the three labels, and no file is written.
    if (!list) {
        clear();
        return;
    }
    // The whole file is made before it is written: a failure leaves an earlier one as it was.
    const std::string text = DxQsoApplicationText(applicant, *list);
    const std::string path = TypedPath(m().Folder(), typed);
    try {
        WriteFileAtomic(path, text);
    } catch (const FileError& e) {
        clear();
        messages().Show(ErrorText(e) + QStringLiteral("\n\nThe application was not written."), Messages::Icon::Exclamation);
        return;
    }
    // FilePath changes only after a successful write.
    m().FilePath = path;
    Label9->setText(QStringLiteral(" "));
    Label11->setText(QStringLiteral(" "));
    // On success Label10 reads DONE while the other two labels are blanked.
    Label10->setText(QStringLiteral("<<DONE>>"));
}

}  // namespace zelk
