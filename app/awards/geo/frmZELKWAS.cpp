/*
 * A writer page for the WAS or WASV application, chosen by the award value. It holds fields for
 * the operator's name, call, number, address, output path and band title. Load copies the
 * configuration into the model, fills the applicant fields and takes the stored band. TakeBand
 * then rewrites the title, the explanation and the default path. CreateFile checks the name and
 * path, selects the states worked on band_, writes the application lines, and reports the count
 * worked.
 */
#include "awards/geo/frmZELKWAS.h"

#include "App.h"
#include "store/Config.h"
#include "store/FileError.h"
#include "store/Files.h"
#include "store/TextFiles.h"
#include "platform/Controls.h"
#include "platform/QtText.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zelk {

WasWriterPage::WasWriterPage(App& app, WasAward award, const char* name)
    : Page(app, name,
           award == WasAward::Was ? QStringLiteral("ZELK WORKED ALL STATES") : QStringLiteral("ZELK WAS Valdorian"),
           award == WasAward::Was ? 11880 : 11610, award == WasAward::Was ? 7980 : 7860),
      award_(award)
{
    // A 360-twip margin on each side: 11880 - 720 = 11160 for WAS, and 10890 for WASV.
    const int inner = (award == WasAward::Was ? 11880 : 11610) - 720;
    const QFont prompt = VbFont(QStringLiteral("Arial"), 12, true);
    const QFont box = VbFont(QStringLiteral("Arial"), 20.25, true);
    const QFont small = VbFont(QStringLiteral("Arial"), 14.25, true);

    Label1 = MakeLabel("Label1",
                       award == WasAward::Was ? QStringLiteral("ZELK Worked All States")
                                              : QStringLiteral("ZELK  WAS  Valdorian"),
                       240, 60, inner + 240, 1140);
    Label1->setFont(VbFont(QStringLiteral("Arial"), 48, true, true));
    Label1->setAlignment(Qt::AlignCenter);
    SetForeColor(Label1, Red);
    Line1 = MakeLine("Line1", 240, 1260, 240 + inner + 240, 1260);
    Line1->setFixedHeight(3);
    Line1->setStyleSheet(QStringLiteral("background-color: #0000ff; border: none;"));

    Label2 = MakeLabel("Label2", QStringLiteral("ENTER YOUR NAME (First + Last)"), 360, 1380, 5400, 300);
    Text1 = MakeText("Text1", 360, 1680, 5400, 495);
    Label3 = MakeLabel("Label3", QStringLiteral("ENTER YOUR CALLSIGN"), 5940, 1380, 3000, 300);
    Text2 = MakeText("Text2", 5940, 1680, 3000, 495);
    // The number field fills the space from 9120 to the right margin at inner + 360.
    Label7 = MakeLabel("Label7", QStringLiteral("YOUR ZELK#"), 9120, 1380, inner + 360 - 9120, 300);
    Text3 = MakeText("Text3", 9120, 1680, inner + 360 - 9120, 495);
    Label8 = MakeLabel("Label8", QStringLiteral("ENTER YOUR ADDRESS  (Address, city, state)"), 360, 2280, inner, 300);
    Text4 = MakeText("Text4", 360, 2580, inner, 495);
    Label9 = MakeLabel("Label9", QStringLiteral("ENTER NAME AND PATH FOR YOUR TEXT FILE"), 360, 3180, inner, 300);
    Text5 = PathBox(MakeText("Text5", 360, 3480, inner, 450));
    Text6 = MakeText("Text6", 360, 4020, 4800, 450);
    for (QLabel* l : {Label2, Label3, Label7, Label8, Label9}) l->setFont(prompt);
    for (QLineEdit* t : {Text1, Text2, Text3, Text4}) t->setFont(box);
    for (QLineEdit* t : {Text5, Text6}) t->setFont(VbFont(QStringLiteral("Arial"), 18, true));

    Label4 = MakeLabel("Label4", QString(), 360, 4560, inner, 1440);
    Label4->setWordWrap(true);
    Label4->setFont(small);

    Command2 = MakeButton("Command2", QStringLiteral("&CREATE FILE"), 1200, 6120, 3600, 600);
    // EXIT's left edge is inner - 4080, which is 7080 on the WAS page.
    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), inner - 4080, 6120, 3600, 600);
    SetBackColor(Command2, PaleGreen);
    SetBackColor(Command1, PaleRed);
    SetCancelButton(Command1);
    connect(Command2, &QPushButton::clicked, this, &WasWriterPage::CreateFile);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);

    Label6 = MakeLabel("Label6", QStringLiteral(" "), 360, 6840, 5400, 420);
    Label5 = MakeLabel("Label5", QString(), 5940, 6840, inner + 360 - 5940, 420);
    for (QWidget* w : std::initializer_list<QWidget*>{Command1, Command2, Label5, Label6}) w->setFont(small);
}

void WasWriterPage::Load()
{
    const ConfigValues config = ConfigForPage(*this);
    // Overwrites the model's configuration part with the values just read, so other pages see them
    // too.
    static_cast<ConfigValues&>(m()) = config;
    ShowApplicant(config, Text1, Text2, Text3, Text4);
    // Takes the band index the WAS or WASV page stored, which refreshes every band-dependent text.
    TakeBand(award_ == WasAward::Was ? m().BandIndex : m().WASVBandIndex);
}

void WasWriterPage::TakeBand(int bandValue)
{
    // An index outside 1 to 13 becomes 1. Asking again for the current band changes nothing, so a
    // typed path survives repeated calls.
    const int band = bandValue >= 1 && bandValue <= 13 ? bandValue : 1;
    if (band == band_) return;
    // Paths are file-system names (UTF-8), not 8-bit member text.
    const bool typedPath = band_ != 0 && Text5->text().toStdString() != defaultPath_;
    band_ = band;
    Text6->setText(QString::fromLatin1(WasBandTitle(award_, band)));
    Label4->setText(QString::fromStdString(WasExplanation(award_, m().Folder(), band)));
    defaultPath_ = m().ProgramFile(WasFileName(award_, band));
    if (!typedPath) Text5->setText(QString::fromStdString(defaultPath_));
}

void WasWriterPage::CreateFile()
{
    // A name shorter than two characters makes the click do nothing, with no message.
    if (Text1->text().size() < 2) return;
    // PathNamed reports its own problem; the text passed is the message to show when nothing is
    // written.
    if (!PathNamed(*this, Text5, Label9, PathOf::File, QStringLiteral("No application file was written."))) return;
    const QString typed = Text5->text();
    const WasForm form{FromQ(Text1->text()), FromQ(Text2->text()), FromQ(Text3->text()), FromQ(Text4->text())};
    const std::string path = TypedPath(m().Folder(), typed.toStdString());
    WasStates states;
    try {
        // The busy state lasts for the selection and the write. LetPaint lets the page redraw
        // before the work begins.
        BusyScope busy(*this);
        LetPaint();
        // If either the selection or the write throws, the result labels keep their previous text.
        states = SelectWasStates(m().Folder(), award_, band_);
        WriteTextLines(path, WasApplicationLines(award_, form, states, services().clock->Today()));
    } catch (const FileError& e) {
        messages().Show(ErrorText(e) + QStringLiteral("\n\nNo application file was written."),
                        Messages::Icon::Exclamation);
        return;
    }
    // Only after a successful write do the labels show the count worked and the done notice.
    Label6->setText(QString::fromLatin1(WasWorkedText(states.worked)));
    Label5->setText(QStringLiteral("DONE........Click EXIT"));
}

}  // namespace zelk
