/*
 * Implements the award-file dialog. SEARCH sets CallerCode to 4 before it shows the shared picker,
 * which reads that code to choose the box for its pick. CONTINUE resolves the typed text against
 * the program folder, stores the typed text in FilePath whatever the file's state, opens the text
 * viewer only when the file is present, and closes the dialog in every case.
 */
#include "db/frmFindValdorianFile.h"

#include "App.h"
#include "store/TextFiles.h"
#include "platform/Controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zelk {

frmFindValdorianFile::frmFindValdorianFile(App& app) : Page(app, Name, QStringLiteral(" FIND TEXT-FILE"), 9000, 3840)
{
    Label2 = MakeLabel("Label2", QString(), 120, 180, 8760, 480);
    Label2->setFont(VbFont(QStringLiteral("Arial"), 15.75, true));
    Label2->setAlignment(Qt::AlignCenter);
    SetForeColor(Label2, Blue);

    Label1 = MakeLabel("Label1", QStringLiteral("ENTER FILE NAME AND PATH"), 240, 900, 8520, 300);
    Label1->setFont(VbFont(QStringLiteral("Arial"), 9.75, true));
    Text1 = PathBox(MakeText("Text1", 240, 1230, 8520, 450));
    Text1->setFont(VbFont(QStringLiteral("Arial"), 11.25, true));

    Command2 = MakeButton("Command2", QStringLiteral("&SEARCH"), 1800, 2280, 2400, 600);
    Command1 = MakeButton("Command1", QStringLiteral("&CONTINUE"), 4800, 2280, 2400, 600);
    for (QPushButton* b : {Command1, Command2}) b->setFont(VbFont(QStringLiteral("Arial"), 12, true));
    SetCancelButton(Command1);

    connect(Command2, &QPushButton::clicked, this, [this] {
        m().CallerCode = 4;
        this->app().forms().Show(QStringLiteral("frmFileFinder"));
    });
    connect(Command1, &QPushButton::clicked, this, &frmFindValdorianFile::OpenAwardFile);
}

void frmFindValdorianFile::OpenAwardFile()
{
    // FilePath receives the text as typed, not the path that TypedPath resolves from it.
    std::string typed = Text1->text().toStdString();
    switch (AwardFileState(TypedPath(m().Folder(), typed))) {
    case FileState::Present:
        m().FilePath = typed;
        app().forms().Show(QStringLiteral("frmlistValdText"));
        break;
    case FileState::Missing:
        m().FilePath = typed;
        // Only a missing file is reported; an unopenable one closes the dialog without a message.
        messages().Show(QStringLiteral("  THIS FILE HAS NOT YET BEEN CREATED!                "), Messages::Icon::Exclamation);
        break;
    case FileState::Unopenable:
        m().FilePath = typed;
        break;
    }
    close();
}

}  // namespace zelk
