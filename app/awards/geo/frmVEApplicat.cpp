/*
 * Builds the Ombel Leaf application page: applicant boxes, a frame of level boxes, a QRP
 * endorsement box, a path box and CREATE. A level click runs ChooseLevel, which records the
 * level's line and, when the level has a band, that band. It stores the band in the shared
 * SelectedBand and rewrites the path from MyCall, the level and the QRP tick. derivedPath_
 * remembers the path the page itself last wrote. A QRP toggle therefore rebuilds an untouched path
 * but only marks a typed one. CreateFile scans the provinces worked on band_ and writes the
 * application lines to the typed path.
 */
#include "awards/geo/frmVEApplicat.h"

#include "App.h"
#include "awards/geo/OmbelAward.h"
#include "store/Config.h"
#include "store/FileError.h"
#include "store/Files.h"
#include "store/TextFiles.h"
#include "platform/BandBoxes.h"
#include "platform/Controls.h"
#include "platform/QtText.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zelk {

namespace {
constexpr int Width = 11880;

// The level frame (twips): Yellow, Orange (two rows), Red and Purple sections, rules between them.
constexpr int FrameLeft = 240, FrameRight = 11640, FrameTop = 3300, FrameBottom = 5940;
// Tops of the Yellow, Orange, Red and Purple rows. The Orange label is dropped 210 so that it sits
// between its two box rows, which are 420 apart.
constexpr int SectionTop[4] = {3420, 3960, 4980, 5520};
// Heights of Line6 to Line8, the rules that separate the four sections.
constexpr int RuleAt[3] = {3840, 4860, 5400};
// Box k of an Orange row sits at BoxLeft + k * BoxStep. The ninth box starts at 2760 + 8 * 975 =
// 10560 and, at 945 wide, ends at 11505, inside FrameRight 11640.
constexpr int BoxLeft = 2760, BoxStep = 975;
// The Orange rows, left to right: 160M, 80M, 60M, 40M, 30M, 20M, 17M, 15M, 12M; then 10M, 6M, 2M.
constexpr int OrangeRow1[9] = {2, 3, 13, 4, 5, 6, 7, 8, 9};
// The Orange box numbers skip 11 and 12, which are the Red and QRP boxes. The Orange bands
// therefore run 2 to 10 and 13 to 15.
constexpr int OrangeRow2[3] = {10, 14, 15};
}  // namespace

frmVEApplicat::frmVEApplicat(App& app) : Page(app, Name, QStringLiteral("VE Ombel Leaf Application"), Width, 8520)
{
    setFont(VbFont(QStringLiteral("Arial"), 15.75, true, true));
    const QFont prompt = VbFont(QStringLiteral("Arial"), 12, true, true);
    const QFont box = VbFont(QStringLiteral("Arial"), 15.75, true);

    Label1 = MakeLabel("Label1", QStringLiteral("ZELK VE Ombel Leaf Application"), 0, 60, Width, 840);
    Label1->setFont(VbFont(QStringLiteral("Arial"), 36, true));
    Label1->setAlignment(Qt::AlignCenter);
    SetForeColor(Label1, Blue);
    // Nine slots so that Line[n] matches its object name Line1 to Line8; slot 0 stays null.
    Line.assign(9, nullptr);
    Line[1] = ColourRule(MakeLine("Line1", 240, 960, Width - 240, 960), 5, Red);
    Label2 = MakeLabel("Label2", QStringLiteral("Creates a Text-File To E-mail"), 0, 1020, Width, 300);
    Label2->setFont(VbFont(QStringLiteral("Arial"), 11.25, true, true));
    Label2->setAlignment(Qt::AlignCenter);
    SetForeColor(Label2, Blue);

    Label3 = MakeLabel("Label3", QStringLiteral("ENTER YOUR NAME"), 240, 1380, 4320, 360);
    Text1 = MakeText("Text1", 240, 1740, 4320, 480);
    Label4 = MakeLabel("Label4", QStringLiteral("ENTER YOUR CALL"), 4800, 1380, 3120, 360);
    Text2 = MakeText("Text2", 4800, 1740, 3120, 480);
    Label5 = MakeLabel("Label5", QStringLiteral("YOUR ZELK#"), 8160, 1380, 3480, 360);
    Text3 = MakeText("Text3", 8160, 1740, 3480, 480);
    Label6 = MakeLabel("Label6", QStringLiteral("ENTER YOUR ADDRESS"), 240, 2280, 11400, 360);
    Text4 = MakeText("Text4", 240, 2640, 11400, 480);
    for (QLabel* l : {Label3, Label4, Label5, Label6}) l->setFont(prompt);
    for (QLineEdit* t : {Text1, Text2, Text3, Text4}) {
        t->setFont(box);
        t->setText(QStringLiteral(" "));
    }

    Line[2] = ColourRule(MakeLine("Line2", FrameLeft, FrameTop, FrameRight, FrameTop), 2, Red);
    Line[3] = ColourRule(MakeLine("Line3", FrameLeft, FrameBottom, FrameRight, FrameBottom), 2, Red);
    Line[4] = ColourRule(MakeLine("Line4", FrameLeft, FrameTop, FrameLeft, FrameBottom), 2, Red);
    Line[5] = ColourRule(MakeLine("Line5", FrameRight, FrameTop, FrameRight, FrameBottom + 30), 2, Red);
    for (int r = 0; r < 3; ++r) {
        const QByteArray name = QStringLiteral("Line%1").arg(6 + r).toLatin1();
        Line[static_cast<std::size_t>(6 + r)] =
            ColourRule(MakeLine(name.constData(), FrameLeft, RuleAt[r], FrameRight, RuleAt[r]), 2, Red);
    }
    Label11 = MakeLabel("Label11", QStringLiteral("Select Here First"), 480, FrameTop - 150, 2160, 300);
    Label11->setFont(VbFont(QStringLiteral("Arial"), 11.25, true, true));
    Label11->setAutoFillBackground(true);  // it sits on the frame's top line
    SetForeColor(Label11, Red);

    const QFont boxFont = VbFont(QStringLiteral("Arial"), 12, true);
    Label7 = MakeLabel("Label7", QStringLiteral("Yellow Ombel"), 480, SectionTop[0], 2160, 360);
    Label8 = MakeLabel("Label8", QStringLiteral("Orange Ombel"), 480, SectionTop[1] + 210, 2160, 360);
    Label9 = MakeLabel("Label9", QStringLiteral("Red Ombel"), 480, SectionTop[2], 2160, 360);
    Label10 = MakeLabel("Label10", QStringLiteral("Purple Ombel "), 480, SectionTop[3], 2160, 360);
    for (QLabel* l : {Label7, Label8, Label9, Label10}) l->setFont(boxFont);

    // Sixteen slots indexed by box number: 1 is all bands, 2 to 10 and 13 to 15 are the Orange
    // bands, 11 is Red and 12 is the QRP box. Slot 0 stays null.
    Check.assign(16, nullptr);
    Check[1] = MakeCheck("Check1", QStringLiteral("ALL BANDS     (Basic Award)"), BoxLeft, SectionTop[0], 5400, 360);
    auto bandBox = [&](int n, int left, int top) {
        const QByteArray name = QStringLiteral("Check%1").arg(n).toLatin1();
        Check[static_cast<std::size_t>(n)] =
            MakeCheck(name.constData(), QString::fromLatin1(OmbelLevelOfBox(n)->band), left, top, 945, 360);
    };
    for (int k = 0; k < 9; ++k) bandBox(OrangeRow1[k], BoxLeft + k * BoxStep, SectionTop[1]);
    for (int k = 0; k < 3; ++k) bandBox(OrangeRow2[k], BoxLeft + k * BoxStep, SectionTop[1] + 420);
    Check[11] = MakeCheck("Check11", QStringLiteral("ALL PROVINCES ON ALL BANDS"), BoxLeft, SectionTop[2], 5400, 360);
    Check[12] = MakeCheck("Check12", QStringLiteral("QRP ENDORSEMENT"), BoxLeft, SectionTop[3], 5400, 360);
    for (std::size_t n = 1; n <= 15; ++n) {
        Check[n]->setFont(boxFont);
        SetForeColor(Check[n], n == 1 || n == 11 || n == 12 ? Red : DarkRed);
    }
    // A copy with the QRP box set to null, so BandBoxes does not treat it as a level. Its tick is
    // handled on its own by ToggleQrpEndorsement.
    std::vector<QCheckBox*> levelBoxes = Check;
    levelBoxes[OmbelQrpBox] = nullptr;
    Levels = new BandBoxes(*this, levelBoxes, [this](int n) { ChooseLevel(n); });
    connect(Check[OmbelQrpBox], &QCheckBox::clicked, this, &frmVEApplicat::ToggleQrpEndorsement);

    Label13 = MakeLabel("Label13", QStringLiteral("NAME AND PATH FOR YOUR TEXTFILE"), 240, 6060, 11400, 360);
    Label13->setFont(prompt);
    Text5 = PathBox(MakeText("Text5", 240, 6420, 11400, 480));
    Text5->setFont(box);
    // A path changed after CREATE is not the file that was written.
    connect(Text5, &QLineEdit::textEdited, this, [this] { Label14->setText(QStringLiteral(" ")); });
    Label12 = MakeLabel("Label12",
                        QStringLiteral("Creates a text file for your Ombel Leaf award application which can be "
                                       "E-mailed. The text file contains qsos recorded in this program. "),
                        240, 6960, 11400, 600);
    Label12->setWordWrap(true);
    Label12->setFont(VbFont(QStringLiteral("Arial"), 9.75, true));

    Command2 = MakeButton("Command2", QStringLiteral("&CREATE FILE"), 240, 7680, 2880, 600);
    Label14 = MakeLabel("Label14", QStringLiteral(" "), 3360, 7740, 5160, 480);
    SetForeColor(Label14, Blue);
    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), 8760, 7680, 2880, 600);
    SetBackColor(Command2, PaleGreen);
    SetBackColor(Command1, PaleRed);
    SetDefaultButton(Command1);
    SetCancelButton(Command1);
    connect(Command2, &QPushButton::clicked, this, &frmVEApplicat::CreateFile);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
}

void frmVEApplicat::Load()
{
    // Assigning through the ConfigValues base replaces only the configuration part of the shared
    // model, with values read just now. This keeps the MyCall used in DerivedPath in step with the
    // applicant boxes.
    const ConfigValues config = ConfigForPage(*this);
    static_cast<ConfigValues&>(m()) = config;
    ShowApplicant(config, Text1, Text2, Text3, Text4);
    // The menu's band is recorded so that TakeBand can ignore the same band handed again.
    handedBand_ = m().SelectedBand;
    const OmbelLevel* level = OmbelLevelOfBand(handedBand_);
    // A band with no level opens on box 1, the all-bands level.
    Levels->Open(level ? level->box : 1);
    // The Red and QRP boxes start unticked on every load, and qrpInName_ is reset to match.
    Check[11]->setChecked(false);
    Check[OmbelQrpBox]->setChecked(false);
    qrpInName_ = false;
}

void frmVEApplicat::TakeBand(const std::string& band)
{
    // A repeated band changes nothing, so a level the user picked since then stays chosen.
    if (band == handedBand_) return;
    handedBand_ = band;
    const OmbelLevel* level = OmbelLevelOfBand(band);
    const int n = level ? level->box : 1;
    QCheckBox* box = Check[static_cast<std::size_t>(n)];
    if (box->isChecked()) return;  // already the writer's level: a path typed beside it stays
    box->setChecked(true);
    // setChecked emits no clicked signal, so the click is passed to Levels by hand. This runs
    // ChooseLevel as a real click would.
    Levels->Clicked(n);
}

std::string frmVEApplicat::DerivedPath()
{
    // The file goes in the program folder, named from MyCall, the last clicked level and the QRP
    // tick as it stands at the moment of the call.
    return JoinPath(m().Folder(),
                    OmbelFileName(m().MyCall, *OmbelLevelOfBox(levelBox_), Check[OmbelQrpBox]->isChecked()));
}

void frmVEApplicat::ChooseLevel(int box)
{
    // The result is dereferenced without a check, so box must be one of the level boxes.
    const OmbelLevel& level = *OmbelLevelOfBox(box);
    levelBox_ = box;
    levelLine_ = level.levelLine;
    // Red lists the provinces of the band chosen before it.
    if (level.band) band_ = level.band;
    // Every level click writes band_ into the shared SelectedBand. Choosing a level then always
    // replaces the path box with the derived path, dropping any typed path, and clears the Done
    // text.
    m().SelectedBand = band_;
    derivedPath_ = DerivedPath();
    Text5->setText(QString::fromStdString(derivedPath_));
    Label14->setText(QStringLiteral(" "));
}

void frmVEApplicat::ToggleQrpEndorsement()
{
    const bool qrp = Check[OmbelQrpBox]->isChecked();
    // Unticking QRP ticks the first level box when none is ticked, so there is a level for the
    // derived name.
    if (!qrp) Levels->TickFirstWhenNoneTicked();
    const std::string typed = Text5->text().toStdString();
    // A path the page wrote itself is rebuilt whole from the new tick. A typed path keeps its text
    // and only gains or loses the QRP mark through WithQrpMark.
    if (typed == derivedPath_) {
        derivedPath_ = DerivedPath();
        Text5->setText(QString::fromStdString(derivedPath_));
    } else {
        Text5->setText(QString::fromStdString(WithQrpMark(typed, qrp)));
    }
    // qrpInName_ records the tick that the path's name now reflects.
    qrpInName_ = qrp;
    Label14->setText(QStringLiteral(" "));
}

void frmVEApplicat::CreateFile()
{
    Label14->setText(QStringLiteral(" "));
    // PathNamed reports an unusable path itself, pointing at Label13, and the write stops there.
    if (!PathNamed(*this, Text5, Label13, PathOf::File, QStringLiteral("No application file was written."))) return;
    const QString typed = Text5->text();
    // Each applicant box is reduced to one line before it goes into the form.
    const OmbelForm form{FromQ(OneLineQ(Text1->text())), FromQ(OneLineQ(Text2->text())),
                         FromQ(OneLineQ(Text3->text())), FromQ(OneLineQ(Text4->text()))};
    const std::string path = TypedPath(m().Folder(), typed.toStdString());
    // SelectedBand is set again because the shared value may have been changed elsewhere since the
    // level was chosen.
    m().SelectedBand = band_;
    try {
        BusyScope busy(*this);
        // The scan finishes before WriteTextLines runs, so a scan that throws writes no file at
        // all.
        const ProvincesWorked worked = ScanProvincesIn(m().Folder(), band_, true);
        WriteTextLines(path, OmbelApplicationLines(form, levelLine_, worked));
    } catch (const FileError& e) {
        messages().Show(ErrorText(e) + QStringLiteral("\n\nNo application file was written."),
                        Messages::Icon::Exclamation);
        return;
    }
    Label14->setText(QStringLiteral("Done...Click EXIT"));
}

}  // namespace zelk
