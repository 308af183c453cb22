#pragma once
// Everything outside the program, each behind an interface: Qt implementations for the program,
// scripted ones (tests/testkit) for tests.
#include "store/Date.h"
#include "store/SerialPort.h"

#include <QString>
#include <QTime>
#include <memory>

namespace zelk {

// Message boxes without a title (unless one is given).
class Messages {
public:
    enum class Icon { None, Information, Exclamation, Critical, Question };
    virtual ~Messages() = default;
    virtual void Show(const QString& text, Icon icon = Icon::None, const QString& title = {}) = 0;
    virtual bool OkCancel(const QString& text, Icon icon = Icon::None, const QString& title = {}) = 0;  // true: OK
    virtual bool YesNo(const QString& text, Icon icon = Icon::None, const QString& title = {}) = 0;     // true: Yes
};

// What became of a printed document.
struct PrintResult {
    bool ok = false;
    QString pdfPath;  // set when no printer was set up and the pages went to a PDF instead
    QString error;    // why nothing was printed
};

// A line printer in the manner of the default printer: fonts, lines, page breaks, end of document.
class LinePrinter {
public:
    virtual ~LinePrinter() = default;
    virtual void SetFont(const QString& name, double size, bool bold = false) = 0;
    virtual void PrintLine(const QString& text) = 0;
    virtual void NewPage() = 0;
    virtual PrintResult EndDoc() = 0;  // produces the document; nothing is printed before this
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual Date Today() = 0;
    virtual QTime TimeOfDay() = 0;
};

// Starts an outside program: directly (no shell), without arguments, not waited for.
class Launcher {
public:
    virtual ~Launcher() = default;
    // False, with the reason in error, when it could not be started.
    virtual bool Start(const QString& program, const QString& workingFolder, QString* error) = 0;
};

struct Services {
    std::unique_ptr<Messages> messages;
    std::unique_ptr<LinePrinter> printer;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<SerialPorts> serialPorts;
    std::unique_ptr<Launcher> launcher;
};

// The Qt services; a PDF that stands in for a missing printer goes into pdfFolder.
std::unique_ptr<Services> MakeQtServices(const QString& pdfFolder);

// The text a page shows after printing: its success text; where no printer is set up, that the
// pages went to a PDF and its path; or the failure.
QString PrintOutcomeText(const PrintResult& result, const QString& successText);

}  // namespace zelk
