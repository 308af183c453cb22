/*
 * Offers the five member files as options. Choosing one stores its number, 1 to 5, in FileNo and
 * opens the database view; EXIT returns to the start page. Either way the next page is shown first
 * and this page then closes, so FileNo is already set when frmViewDB appears.
 */
#include "db/frmChooseDisplay.h"

#include "App.h"

#include <QLabel>
#include <QPushButton>

namespace zelk {

namespace {
// Multiplies a pixel measure by 15 into the units Page and the Make helpers take; for example,
// T(520) is 7800.
constexpr int T(int px) { return px * 15; }
}  // namespace

frmChooseDisplay::frmChooseDisplay(App& app) : Page(app, Name, QStringLiteral("SELECT FILE TO DISPLAY"), T(520), T(400))
{
    const QFont font = VbFont(QStringLiteral("Arial"), 12, true);

    auto* title = MakeLabel("lblTitle", QStringLiteral("ZELK DATABASE FILES"), 0, T(14), T(520), T(40));
    title->setFont(VbFont(QStringLiteral("Arial"), 20.25, true));
    title->setAlignment(Qt::AlignCenter);
    SetForeColor(title, Blue);
    auto* prompt = MakeLabel("lblSelect", QStringLiteral("MAKE SELECTION:"), T(90), T(70), T(340), T(26));
    prompt->setFont(font);

    static constexpr const char* names[] = {"Option1", "Option2", "Option3", "Option4", "Option5"};
    // The letters are in file order: option i shows letters[i] and chooses file i + 1, so "N" at i
    // = 2 chooses file 3.
    static constexpr const char* letters[] = {"A", "K", "N", "W", "DX"};
    for (int i = 0; i < 5; ++i) {
        ActionOption* o = MakeOption(names[i], QStringLiteral("\"%1\" ZELK DATABASE FILE").arg(QLatin1String(letters[i])),
                                     T(110), T(104 + i * 40), T(340), T(32));
        o->setFont(font);
        // i is captured by value, so each option keeps its own file number.
        connect(o, &ActionOption::Chosen, this, [this, i] { Choose(i + 1); });
        Options[static_cast<std::size_t>(i)] = o;
    }

    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), T(180), T(322), T(160), T(44));
    Command1->setFont(font);
    SetCancelButton(Command1);
    connect(Command1, &QPushButton::clicked, this, &frmChooseDisplay::Exit);
}

void frmChooseDisplay::Choose(int fileNo)
{
    m().FileNo = fileNo;
    app().forms().Show(QStringLiteral("frmViewDB"));
    close();
}

void frmChooseDisplay::Exit()
{
    app().forms().Show(QStringLiteral("frmZELKStart"));
    close();
}

}  // namespace zelk
