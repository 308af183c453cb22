/*
 * Writes an ADIF file from one of five numbered ZELK data files chosen by radio option, and marks
 * each file written while the page is open. The options, their captions and names, and the CREATED
 * labels are parallel arrays indexed the same way, with entry i standing for file i + 1.
 * CreateAdif passes that number and today's date to WriteAdifFile, then clears the choice and
 * shows the record count.
 */
#include "import/frmCreateADIF.h"

#include "App.h"
#include "store/FileError.h"
#include "store/Files.h"
#include "store/MemberLine.h"
#include "import/AdifWriter.h"
#include "platform/QtText.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace zelk {

namespace {
const char* const OptionCaptions[5] = {
    "ZELKDB1.TXT       QXVuroduz_ZELKDB1.ADI", "ZELKDB2.TXT       QXVuroduz_ZELKDB2.ADI",
    "ZELKDB3.TXT        QXVuroduz_ZELKDB3.ADI", "ZELKDB4.TXT        QXVuroduz_ZELKDB4.ADI",
    "ZELKDB5.TXT        QXVuroduz_ZELKDB5.ADI"};
// Object names match the public member names of each row.
const char* const OptionNames[5] = {"Option1", "Option2", "Option3", "Option4", "Option5"};
const char* const CreatedNames[5] = {"Label3", "Label4", "Label5", "Label6", "Label7"};
}  // namespace

frmCreateADIF::frmCreateADIF(App& app) : Page(app, Name, QStringLiteral("Create ADIF"), 12000, 6600)
{
    Label1 = MakeLabel("Label1", QStringLiteral("CREATE  ADIF  FILES"), 120, 120, 11640, 480);
    Label1->setFont(VbFont(QStringLiteral("Arial"), 18, true));
    Label1->setAlignment(Qt::AlignCenter);
    Line1 = MakeLine("Line1", 120, 660, 11760, 660);
    Label9 = MakeLabel("Label9", QStringLiteral("Make selection, then click CREATE ADIF button "), 240, 780, 11400, 300);
    Label9->setFont(VbFont(QStringLiteral("Arial"), 9.75, true));
    Label2 = MakeLabel("Label2",
                       QStringLiteral("SOURCE") + QString(60, QLatin1Char(' ')) + QStringLiteral("DESTINATION") +
                           QString(49, QLatin1Char(' ')) + QStringLiteral("CREATED"),
                       240, 1200, 11400, 300);
    Label2->setFont(VbFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    Line2 = MakeLine("Line2", 120, 1530, 11760, 1530);

    // Row i sits 420 below row i - 1, starting at 1680: the third option, i = 2, is at 2520, with
    // its CREATED label on the same line.
    for (int i = 0; i < 5; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(OptionCaptions[i]), this);
        option->setObjectName(QString::fromLatin1(OptionNames[i]));
        option->setFont(VbFont(QStringLiteral("Courier New"), 9.75, true));
        Place(option, 240, 1680 + i * 420, 8400, 330);
        // A click only names the chosen file in Label8; nothing is written until CREATE ADIF is
        // clicked.
        connect(option, &QRadioButton::clicked, this, [this, i] {
            Label8->setText(QStringLiteral("ZELKDB%1.TXT Selected...").arg(i + 1));
        });
        options_[static_cast<std::size_t>(i)] = option;
        QLabel* created = MakeLabel(CreatedNames[i], QStringLiteral("NO"), 10200, 1680 + i * 420, 1200, 330);
        created->setFont(VbFont(QStringLiteral("Arial"), 9.75, true));
        created_[static_cast<std::size_t>(i)] = created;
    }
    // The public names point at the same widgets as the arrays, which the page's own code uses.
    Option1 = options_[0];
    Option2 = options_[1];
    Option3 = options_[2];
    Option4 = options_[3];
    Option5 = options_[4];
    Label3 = created_[0];
    Label4 = created_[1];
    Label5 = created_[2];
    Label6 = created_[3];
    Label7 = created_[4];

    Label10 = MakeLabel("Label10", QStringLiteral(" "), 240, 3840, 11400, 330);
    Label10->setFont(VbFont(QStringLiteral("Arial"), 9.75, true));
    Label8 = MakeLabel("Label8", QStringLiteral(" "), 240, 4260, 11400, 600);
    Label8->setFont(VbFont(QStringLiteral("Arial"), 12, true));
    Label8->setWordWrap(true);

    Command2 = MakeButton("Command2", QStringLiteral("CREATE ADIF"), 2400, 5100, 2400, 600);
    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), 7200, 5100, 2400, 600);
    for (QPushButton* b : {Command1, Command2}) b->setFont(VbFont(QStringLiteral("Arial"), 12, true));
    SetCancelButton(Command1);
    connect(Command2, &QPushButton::clicked, this, &frmCreateADIF::CreateAdif);
    // Exit closes the page without showing another.
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
}

void frmCreateADIF::Load()
{
    for (QRadioButton* option : options_) option->setChecked(false);
}

// The first checked option gives the file number; with none checked, the click does nothing.
void frmCreateADIF::CreateAdif()
{
    int fileNo = 0;
    for (int i = 0; i < 5 && fileNo == 0; ++i)
        if (options_[static_cast<std::size_t>(i)]->isChecked()) fileNo = i + 1;
    if (fileNo == 0) return;
    Command2->setFocus();
    Label8->setText(QStringLiteral("Working on %1").arg(fileNo));
    long long records = 0;
    try {
        // WriteAdifFile returns the record count shown below; on a FileError the message says no
        // ADIF file was written.
        records = WriteAdifFile(m().Folder(), fileNo, services().clock->Today());
    } catch (const FileError& e) {
        Label8->setText(QStringLiteral(" "));
        messages().Show(ErrorText(e) + QStringLiteral("\n\nNo ADIF file was written."), Messages::Icon::Exclamation);
        return;
    }
    // An exclusive group refuses to clear its last choice; the next file needs a new one.
    QRadioButton* chosen = options_[static_cast<std::size_t>(fileNo - 1)];
    chosen->setAutoExclusive(false);
    chosen->setChecked(false);
    chosen->setAutoExclusive(true);
    // Once set to YES, the label stays; nothing on the page sets it back to NO.
    created_[static_cast<std::size_t>(fileNo - 1)]->setText(QStringLiteral("YES"));
    Label8->setText(QStringLiteral("Done...File has  %1 entries.").arg(records));
    // The folder line uses x in place of the file number because it stands for all five files.
    Label10->setText(QStringLiteral("Files are located at:  ") +
                     QString::fromStdString(JoinPath(m().Folder(), "QXVuroduz_ZELKDBx.ADI")));
}

}  // namespace zelk
